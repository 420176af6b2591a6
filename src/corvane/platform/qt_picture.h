// A picture of the Qt platform: the QImage a Qt canvas draws.
#pragma once

#include <QImage>
#include <string>
#include <utility>

#include "corvane/renderer/picture.h"

namespace corvane {

class QtPicture : public Picture {
public:
    QtPicture(std::string name, QImage image) : Picture(std::move(name)), image_(std::move(image)) {}
    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

}  // namespace corvane
