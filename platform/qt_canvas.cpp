#include "platform/qt_canvas.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/colors.h"
#include "renderer/pixels.h"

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

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {}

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
    const QRect visible = cell & bounds;
    if (visible.isEmpty()) return;

    if (const std::optional<TColor> background = brush.textBackground()) {
        painter_.fillRect(visible, ToQColor(*background));
    }
    // Setting the same font again still makes the painter resolve it anew.
    if (painter_.font() != realized.qfont()) painter_.setFont(realized.qfont());
    painter_.setPen(ToQColor(font.color));
    const QString text = ToQString(bytes);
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

}  // namespace corvane
