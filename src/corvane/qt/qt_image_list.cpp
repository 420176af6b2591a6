#include "corvane/qt/qt_image_list.h"

#include <QColor>
#include <memory>
#include <stdexcept>
#include <string>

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
    return static_cast<int>(pictures_.size());
}

int QtImageList::width() const {
    return width_;
}

int QtImageList::height() const {
    return height_;
}

int QtImageList::add(const QImage& picture, const QImage& twice) {
    if (picture.isNull()) throw std::invalid_argument("cannot add an empty picture to an image list");
    const std::string name = "idx:" + std::to_string(count());
    pictures_.emplace_back(name, fitted(picture, 1), twice.isNull() ? QImage() : fitted(twice, 2));
    picturesChanged();
    return count() - 1;
}

QImage QtImageList::fitted(const QImage& picture, int scale) const {
    const QSize size(width_ * scale, height_ * scale);
    const QImage image = picture.size() == size
                             ? picture
                             : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(ListFormat);
}

// Copies share the pixels.
PicturePtr QtImageList::picture(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return std::make_shared<QtPicture>(pictures_[static_cast<std::size_t>(index)]);
}

QImage QtImageList::image(int index, qreal devicePixelRatio) const {
    if (index < 0 || index >= count()) return QImage();
    return pictures_[static_cast<std::size_t>(index)].imageFor(devicePixelRatio);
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
