// An image list on Win32: a comctl32 image list (ILC_COLOR32 | ILC_MASK),
// which a tree view can show and ImageList_Draw draws, with each picture's
// premultiplied pixels kept beside it for drawing it scaled.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "corvane/win32/gdi_picture.h"
#include "corvane/win32/windows_api.h"
#include "corvane/renderer/image_list.h"

namespace corvane {

using SharedImageList = std::shared_ptr<std::remove_pointer_t<HIMAGELIST>>;

// A picture of a Win32ImageList; it keeps the list's handle alive. A canvas
// draws it at the list's size with ImageList_Draw, and scaled from its pixels.
class ImageListPicture : public GdiPicture {
public:
    ImageListPicture(std::string name, DibSection pixels, SharedImageList list, int index);
    HIMAGELIST list() const { return list_.get(); }
    int index() const { return index_; }

private:
    SharedImageList list_;
    int index_;
};

class Win32ImageList : public ImageList {
public:
    // Throws std::invalid_argument unless both sides are positive, and
    // std::bad_alloc when comctl32 cannot make the list.
    Win32ImageList(int width, int height);

    int count() const override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    // Null outside the list; named "idx:INDEX".
    PicturePtr picture(int index) const override;

    // Appends a picture and returns its index. A picture of another size is
    // scaled to the list's size rather than refused, so that the indexes that
    // markup names keep pointing at the pictures added in that order. Throws
    // std::bad_alloc when comctl32 cannot take it.
    int add(const GdiPicture& picture);

    // The list for a control to show; it stays the list's.
    HIMAGELIST handle() const { return list_.get(); }

private:
    DibSection fitted(const GdiPicture& picture) const;

    int width_;
    int height_;
    SharedImageList list_;
    std::vector<std::shared_ptr<const ImageListPicture>> pictures_;
};

}  // namespace corvane
