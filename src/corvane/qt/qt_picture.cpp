/*
 * Chooses between a picture's plain and double-size pixels by the device's pixel ratio, and draws
 * images smoothly scaled.
 */
#include "corvane/qt/qt_picture.h"

#include <QPaintEngine>

namespace corvane {

QtPicture::QtPicture(std::string name, QImage image, QImage twice)
    : Picture(std::move(name)), image_(std::move(image)), twice_(AsTwiceSize(std::move(twice))) {}

const QImage& QtPicture::imageFor(qreal devicePixelRatio) const {
    // A ratio of 1.25 already picks the double-size image, if there is one.
    return devicePixelRatio > 1 && !twice_.isNull() ? twice_ : image_;
}

QImage AsTwiceSize(QImage image) {
    if (!image.isNull()) image.setDevicePixelRatio(2);
    return image;
}

qreal DevicePixelRatio(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : painter.device();
    return device != nullptr ? device->devicePixelRatioF() : 1;
}

void DrawOnScaledDevice(QPainter& painter, const QRect& target, const QImage& image) {
    // Saving and restoring keeps the smoothing hint from leaking into the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

}  // namespace corvane
