// Images to draw on and ways to read them back, for the tests of the Qt
// platform layer.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "corvane/qt/colors.h"
#include "corvane/qt/qt_canvas.h"

namespace corvane {

constexpr QRgb Paper = 0xFFFFFFFF;
constexpr QImage::Format Premultiplied = QImage::Format_ARGB32_Premultiplied;

inline QImage BlankImage(QSize size) {
    QImage image(size, Premultiplied);
    image.fill(Paper);
    return image;
}

inline Font MakeFont(std::int32_t height, FontStyles style = {}, std::string name = "MS Sans Serif") {
    Font font;
    font.name = std::move(name);
    font.height = height;
    font.style = style;
    font.color = clBlack;
    return font;
}

inline FontStyles Styles(std::initializer_list<FontStyle> list) {
    FontStyles styles;
    for (FontStyle style : list) styles.add(style);
    return styles;
}

inline QRgb ToQRgb(TColor color) {
    return ToQColor(color).rgb();
}

// A white image with a canvas on it that draws black text on a clear brush,
// so that any pixel that is not white was put there by the canvas.
class Sheet {
public:
    explicit Sheet(QSize size = {240, 60}) : image_(BlankImage(size)), painter_(&image_), canvas_(painter_) {
        canvas_.font = MakeFont(-11);
        canvas_.brush.setClear();
    }

    QtCanvas& canvas() { return canvas_; }
    QPainter& painter() { return painter_; }

    const QImage& finish() {
        if (painter_.isActive()) painter_.end();
        return image_;
    }

private:
    QImage image_;
    QPainter painter_;
    QtCanvas canvas_;
};

inline int CountPixels(const QImage& image, const std::function<bool(QPoint, QRgb)>& counted) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (counted(QPoint(x, y), image.pixel(x, y))) ++count;
        }
    }
    return count;
}

inline QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != Paper) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline int InkCount(const QImage& image) {
    return CountPixels(image, [](QPoint, QRgb pixel) { return pixel != Paper; });
}

inline QRect ToQRect(const TRect& rect) {
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

// One run drawn in the sheet's font unless another is given.
inline QImage DrawnText(std::string_view text, TRect rect, std::optional<Font> font = std::nullopt) {
    Sheet sheet;
    if (font) sheet.canvas().font = *font;
    sheet.canvas().drawText(text, rect);
    return sheet.finish();
}

}  // namespace corvane
