// A picture of the Qt platform: the QImage a Qt canvas draws, and, when the
// program provides it, the same picture at twice the size for screens with
// more device pixels than logical ones.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <string>
#include <utility>

#include "corvane/renderer/picture.h"

namespace corvane {

class QtPicture : public Picture {
public:
    // `twice`, when not null, is marked as a picture of device pixel ratio 2.
    QtPicture(std::string name, QImage image, QImage twice = QImage());
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    const QImage& image() const { return image_; }
    // The source to draw on a device of the given pixel ratio: the picture at
    // twice the size above 1 when there is one, else the picture.
    const QImage& imageFor(qreal devicePixelRatio) const;

private:
    QImage image_;
    QImage twice_;
};

// Marks an image as twice the size of its logical one.
QImage AsTwiceSize(QImage image);

// The pixel ratio of the device the painter's pixels end up on: also of the
// image a widget is rendered into, where the painter's own device is the
// widget.
qreal DevicePixelRatio(const QPainter& painter);

// Draws the image into the target on a device whose pixel ratio is not 1,
// smoothly scaled from whatever size it has to the target's device pixels.
void DrawOnScaledDevice(QPainter& painter, const QRect& target, const QImage& image);

}  // namespace corvane
