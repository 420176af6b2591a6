#include "corvane/qt/qt_canvas.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "corvane/qt/colors.h"
#include "corvane/qt/font_cache.h"
#include "corvane/qt/picture_file.h"
#include "corvane/qt/qt_picture.h"
#include "corvane/qt/system_icons.h"
#include "corvane/renderer/pixels.h"

namespace corvane {
namespace {

// Run rectangles can lie anywhere; Qt keeps text positions in 26.6 fixed
// point, so coordinates are held far beyond any device but within that range.
constexpr std::int64_t CoordinateLimit = std::int64_t{1} << 24;

// Colour changes only what is drawn, so it does not ask for a new font.
bool SameTypeface(const Font& a, const Font& b) {
    return a.height == b.height && a.style == b.style && a.name == b.name;
}

int ClampCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp(value, -CoordinateLimit, CoordinateLimit));
}

// Edges are exclusive on the right and bottom, as in TRect.
QRect ToQRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return QRect(QPoint(ClampCoordinate(left), ClampCoordinate(top)),
                 QPoint(ClampCoordinate(right) - 1, ClampCoordinate(bottom) - 1));
}

// Whether the glyphs of a text drawn in the cell may leave the bounds: the
// cell covers the advance and the font's height; a glyph can still overhang
// its advance, which the first and last characters' bearings tell.
bool InkFits(const QFontMetrics& metrics, const QString& text, const QRect& cell, const QRect& bounds) {
    const int overhangLeft = std::max(0, -metrics.leftBearing(text.front()));
    const int overhangRight = std::max(0, -metrics.rightBearing(text.back()));
    return bounds.contains(cell.adjusted(-overhangLeft, 0, overhangRight, 0));
}

// The pixels from one end up to the other, that one excluded: [a, b) going
// right or down, (b, a] going left or up.
using Span = std::pair<std::int64_t, std::int64_t>;

Span HalfOpenSpan(std::int64_t a, std::int64_t b) {
    return a < b ? Span{a, b} : Span{b + 1, a + 1};
}

// System colours follow the palette of the widget painted on, which may be
// its own; on an image, the application's.
QPalette PaletteOf(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Widget)
        return static_cast<const QWidget*>(device)->palette();
    return QGuiApplication::palette();
}

std::string TwiceSizeName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t at = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
    return std::string(name.substr(0, at)) + "@2x" + std::string(name.substr(at));
}

}  // namespace

// A canvas of its own paint keeps its budget in place: a hit test makes one
// at every move of the mouse.
QtCanvas::QtCanvas(QPainter& painter, PictureDecodeBudget* budget)
    : painter_(painter), budget_(budget ? *budget : ownBudget_.emplace()), palette_(PaletteOf(painter)) {}

int QtCanvas::textHeight(std::string_view) {
    return realizedFont().metrics().height();
}

int QtCanvas::textWidth(std::string_view text) {
    return realizedFont().advance(text);
}

TRect QtCanvas::measureText(std::string_view text, TRect rect) {
    RealizedFont& realized = realizedFont();
    rect.right = AddPixels(rect.left, realized.advance(text));
    rect.bottom = AddPixels(rect.top, realized.lineHeight());
    return rect;
}

void QtCanvas::drawText(std::string_view bytes, const TRect& rect) {
    RealizedFont& realized = realizedFont();
    const std::int64_t height = realized.metrics().height();
    const std::int64_t left = rect.left;
    const QRect cell = ToQRect(left, rect.bottom - height, left + realized.advance(bytes), rect.bottom);
    const QRect bounds = ToQRect(rect.left, rect.top, rect.right, rect.bottom);
    // Setting the same font again still makes the painter resolve it anew.
    if (painter_.font() != realized.qfont()) painter_.setFont(realized.qfont());
    painter_.setPen(ToQColor(font.color, palette_));
    const QString text = realized.text(bytes);
    if (rotation % 360 != 0) {
        paintRotatedText(text, cell, bounds);
        return;
    }
    const QRect visible = cell & bounds;
    if (visible.isEmpty()) return;
    if (const std::optional<TColor> background = brush.textBackground()) {
        painter_.fillRect(visible, ToQColor(*background, palette_));
    }
    if (InkFits(realized.metrics(), text, cell, bounds)) {
        paintText(text, cell);
        return;
    }
    // Clipping costs more than the text itself, so only runs that overflow
    // their rectangle pay for it.
    painter_.save();
    painter_.setClipRect(bounds, Qt::IntersectClip);
    paintText(text, cell);
    painter_.restore();
}

RealizedFont& QtCanvas::realizedFont() {
    if (!realized_ || !SameTypeface(realizedFor_, font)) {
        realized_ = RealizeFont(font, painter_.device());
        realizedFor_ = font;
    }
    return *realized_;
}

void QtCanvas::paintText(const QString& text, const QRect& cell) {
    if (text.contains(u'\t')) {
        painter_.drawText(cell, TabbedLine, text);
        return;
    }
    const int baseline = cell.bottom() + 1 - realized_->metrics().descent();
    painter_.drawText(QPoint(cell.left(), baseline), text);
}

// Turned about the middle of the cell it would have unturned, so that it
// stays where the line left room for it, its background turned with it; it
// may reach above and below the line, but not past the rectangle's right.
void QtCanvas::paintRotatedText(const QString& text, const QRect& cell, const QRect& bounds) {
    const QPointF middle = QRectF(cell).center();
    painter_.save();
    painter_.setClipRect(
        ToQRect(-CoordinateLimit, -CoordinateLimit, std::int64_t{bounds.right()} + 1, CoordinateLimit),
        Qt::IntersectClip);
    painter_.translate(middle);
    // Qt turns clockwise on a screen whose y runs down.
    painter_.rotate(-static_cast<double>(rotation % 360));
    painter_.translate(-middle);
    if (const std::optional<TColor> background = brush.textBackground()) {
        painter_.fillRect(cell, ToQColor(*background, palette_));
    }
    paintText(text, cell);
    painter_.restore();
}

void QtCanvas::fillRect(const TRect& rect, TColor color) {
    if (color == clNone) return;
    const QRect area = ToQRect(rect.left, rect.top, rect.right, rect.bottom);
    if (rect.left < rect.right && rect.top < rect.bottom) painter_.fillRect(area, ToQColor(color, palette_));
}

// Rows and columns of pixels are exact as filled rectangles; other lines go
// through the painter with a flat cap, which leaves the end point out.
void QtCanvas::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    if (color == clNone || (x1 == x2 && y1 == y2)) return;
    if (y1 == y2 || x1 == x2) {
        const auto [left, right] = y1 == y2 ? HalfOpenSpan(x1, x2) : Span{x1, std::int64_t{x1} + 1};
        const auto [top, bottom] = x1 == x2 ? HalfOpenSpan(y1, y2) : Span{y1, std::int64_t{y1} + 1};
        painter_.fillRect(ToQRect(left, top, right, bottom), ToQColor(color, palette_));
        return;
    }
    painter_.save();
    painter_.setPen(QPen(ToQColor(color, palette_), 1, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(QPoint(ClampCoordinate(x1), ClampCoordinate(y1)),
                      QPoint(ClampCoordinate(x2), ClampCoordinate(y2)));
    painter_.restore();
}

PicturePtr QtCanvas::loadPictureFile(std::string_view path) {
    return OpenPictureFile(path, budget_);
}

// A screen with more device pixels than logical ones also gets the program's
// picture at twice the size when it has one, named as Qt names such pictures:
// "flag.png" beside "flag@2x.png", "FLAG" beside "FLAG@2x".
PicturePtr QtCanvas::loadPictureResource(std::string_view name) {
    QImage image = LoadPictureResource(name);
    if (image.isNull()) return nullptr;
    QImage twice;
    if (DevicePixelRatio(painter_) > 1) {
        try {
            twice = LoadPictureResource(TwiceSizeName(name));
        } catch (const InvalidPictureError&) {
            // The picture itself is there to draw.
        }
    }
    return std::make_shared<QtPicture>("res://" + std::string(name), std::move(image), std::move(twice));
}

const QImage* QtCanvas::imageOf(const Picture& picture) {
    if (const auto* file = dynamic_cast<const FilePicture*>(&picture)) return file->pixels(budget_);
    const auto* own = dynamic_cast<const QtPicture*>(&picture);
    if (own == nullptr || own->image().isNull()) return nullptr;
    return &own->imageFor(DevicePixelRatio(painter_));
}

void QtCanvas::drawPicture(const Picture& picture, const TRect& rect) {
    const QImage* pixels = imageOf(picture);
    if (pixels == nullptr) return;
    const qreal ratio = DevicePixelRatio(painter_);
    if (ratio != 1) {
        DrawOnScaledDevice(painter_, ToQRect(rect.left, rect.top, rect.right, rect.bottom), *pixels);
        return;
    }
    const QImage& image = *pixels;
    if (rect.width() == image.width() && rect.height() == image.height()) {
        painter_.drawImage(QPoint(ClampCoordinate(rect.left), ClampCoordinate(rect.top)), image);
        return;
    }
    StretchDrawBitmapBits(painter_, rect, image);
}

void QtCanvas::tilePicture(const Picture& picture, const TRect& area) {
    if (area.left >= area.right || area.top >= area.bottom) return;
    const QImage* pixels = imageOf(picture);
    if (pixels == nullptr) return;
    const QRect target = ToQRect(area.left, area.top, area.right, area.bottom);
    painter_.save();
    painter_.setBrushOrigin(target.topLeft());
    painter_.fillRect(target, QBrush(*pixels));
    painter_.restore();
}

IconSize QtCanvas::drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw, bool stretch,
                                  double scale) {
    return DrawSystemIcon(&painter_, x, y, source, large, draw, stretch, scale);
}

}  // namespace corvane
