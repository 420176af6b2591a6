// A list of same-size pictures that markup can show by index.
#pragma once

#include "corvane/renderer/picture.h"

namespace corvane {

class ImageList {
public:
    virtual ~ImageList() = default;
    virtual int count() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Null for an index outside the list, which draws nothing.
    virtual PicturePtr picture(int index) const = 0;

protected:
    ImageList() = default;
    ImageList(const ImageList&) = default;
    ImageList& operator=(const ImageList&) = default;
};

}  // namespace corvane
