// An image list on Qt: same-size pictures with transparency, held as
// QImages in the premultiplied ARGB format that QPainter draws fastest.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "corvane/qt/qt_picture.h"
#include "corvane/renderer/image_list.h"

namespace corvane {

class QtImageList : public ImageList {
public:
    // Throws std::invalid_argument unless both sides are positive.
    QtImageList(int width, int height);

    int count() const override;
    int width() const override;
    int height() const override;
    // Shares the picture's pixels; named "idx:INDEX".
    PicturePtr picture(int index) const override;

    // Appends a picture and returns its index. A picture of another size is
    // scaled to the list's size rather than refused, so that indexes that
    // markup names keep pointing at the pictures added in that order. A null
    // image (one that failed to load) throws std::invalid_argument.
    //
    // `twice`, when given, is the same picture drawn at twice the list's size
    // (scaled to it if it has another), for screens with a device pixel ratio
    // above 1; without it such screens get the picture smoothly scaled.
    int add(const QImage& picture, const QImage& twice = QImage());

    // The picture to draw on a device of the given pixel ratio (see
    // QtPicture::imageFor); a null image when the index is out of range,
    // which draws nothing.
    QImage image(int index, qreal devicePixelRatio = 1) const;

private:
    QImage fitted(const QImage& picture, int scale) const;

    int width_;
    int height_;
    std::vector<QtPicture> pictures_;
};

// Count pictures of the given size, each filled with one opaque colour, no
// two alike and neighbours far apart in hue; for trying out markup that shows
// pictures without picture files. There are as many pictures at most as
// fully saturated colours; a larger or negative count, or a non-positive
// size, throws std::invalid_argument.
constexpr int MaxSolidColorImages = 1530;
QtImageList SolidColorImages(int width, int height, int count);

}  // namespace corvane
