#include "corvane/platform/qt_image_list.h"

#include <QColor>
#include <memory>
#include <stdexcept>
#include <string>

#include "corvane/platform/qt_picture.h"

namespace corvane {
namespace {

constexpr QImage::Format ListFormat = QImage::Format_ARGB32_Premultiplied;

// The fully saturated colours form a wheel of 6 x 255 steps: red, yellow,
// green, cyan, blue, magenta and back to red, one channel moving at a time.
constexpr int WheelSteps = 6 * 255;
static_assert(MaxSolidColorImages <= WheelSteps);

QColor WheelColor(int step) {
    const int rising = step % 255;
    const int falling = 255 - rising;
    switch (step / 255) {
        case 0:
            return QColor(255, rising, 0);
        case 1:
            return QColor(falling, 255, 0);
        case 2:
            return QColor(0, 255, rising);
        case 3:
            return QColor(0, falling, 255);
        case 4:
            return QColor(rising, 0, 255);
        default:
            return QColor(255, 0, falling);
    }
}

// 947 / 1530 is near the golden ratio's 0.618 and shares no factor with
// 1530, so the stride visits every colour of the wheel once, each new one
// more than a third of the wheel away from the one before.
QColor DistinctColor(int index) {
    constexpr int stride = 947;
    return WheelColor(index * stride % WheelSteps);
}

}  // namespace

QtImageList::QtImageList(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("image list size must be positive");
}

int QtImageList::count() const {
    return static_cast<int>(images_.size());
}

int QtImageList::width() const {
    return width_;
}

int QtImageList::height() const {
    return height_;
}

int QtImageList::add(const QImage& picture) {
    if (picture.isNull()) throw std::invalid_argument("cannot add an empty picture to an image list");
    QImage image = picture.size() == QSize(width_, height_)
                       ? picture
                       : picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    images_.push_back(image.convertToFormat(ListFormat));
    return count() - 1;
}

PicturePtr QtImageList::picture(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return std::make_shared<QtPicture>("idx:" + std::to_string(index),
                                       images_[static_cast<std::size_t>(index)]);
}

QImage QtImageList::image(int index) const {
    if (index < 0 || index >= count()) return QImage();
    return images_[static_cast<std::size_t>(index)];
}

QtImageList SolidColorImages(int width, int height, int count) {
    if (count < 0 || count > MaxSolidColorImages) {
        throw std::invalid_argument("solid colour image count must be 0 to " +
                                    std::to_string(MaxSolidColorImages));
    }
    QtImageList list(width, height);
    QImage picture(width, height, ListFormat);
    if (picture.isNull()) throw std::invalid_argument("solid colour images too large to allocate");
    for (int index = 0; index < count; ++index) {
        picture.fill(DistinctColor(index));
        list.add(picture);
    }
    return list;
}

}  // namespace corvane
