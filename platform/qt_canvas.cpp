#include "platform/qt_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/colors.h"
#include "renderer/pixels.h"
#include "renderer/text_encoding.h"

namespace corvane {
namespace {

// Markup can ask for any font size, but Qt keeps font metrics in 26.6 fixed
// point: a font 20000 pixels high reports a negative height. Sizes stop far
// above any cell and far below that.
constexpr std::int64_t MaxPixelSize = 4096;
// Height 0 asks for the default size, 8 points at 96 pixels per inch.
constexpr int DefaultPixelSize = 11;
// Run rectangles can lie anywhere; Qt keeps text positions in 26.6 fixed
// point, so coordinates are held far beyond any device but within that range.
constexpr std::int64_t CoordinateLimit = std::int64_t{1} << 24;

// The flags that expand tabs the same way when measuring and drawing.
constexpr int TabbedLine =
    Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip;

QString ToQString(std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::u32string characters = DecodeMarkupText(bytes);
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

// A negative height is the character height and a positive one the cell
// height. Qt sizes a font by its em, which is about the character height, so
// a positive height gives a line somewhat taller than asked.
int PixelSize(std::int32_t height) {
    if (height == 0) return DefaultPixelSize;
    const std::int64_t magnitude = std::abs(std::int64_t{height});
    return static_cast<int>(std::min(magnitude, MaxPixelSize));
}

QFont ToQFont(const Font& font, const QPaintDevice* device) {
    QFont qfont(ToQString(font.name));
    qfont.setPixelSize(PixelSize(font.height));
    qfont.setBold(font.style.has(FontStyle::Bold));
    qfont.setItalic(font.style.has(FontStyle::Italic));
    qfont.setUnderline(font.style.has(FontStyle::Underline));
    qfont.setStrikeOut(font.style.has(FontStyle::StrikeOut));
    // Realised for the device's resolution, the painter takes the font over
    // without resolving it again on every run.
    return device != nullptr ? QFont(qfont, device) : qfont;
}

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
    return realizedFont().metrics.height();
}

int QtCanvas::textWidth(std::string_view text) {
    return shaped(text).advance;
}

TRect QtCanvas::measureText(std::string_view text, TRect rect) {
    const int width = shaped(text).advance;
    const RealizedFont& realized = realizedFont();
    const int lineHeight = realized.metrics.height() + std::max(0, realized.metrics.leading());
    rect.right = AddPixels(rect.left, width);
    rect.bottom = AddPixels(rect.top, lineHeight);
    return rect;
}

void QtCanvas::drawText(std::string_view bytes, const TRect& rect) {
    const ShapedText& text = shaped(bytes);
    const RealizedFont& realized = realizedFont();
    const std::int64_t height = realized.metrics.height();
    const std::int64_t left = rect.left;
    const QRect cell = ToQRect(left, rect.bottom - height, left + text.advance, rect.bottom);
    const QRect bounds = ToQRect(rect.left, rect.top, rect.right, rect.bottom);
    const QRect visible = cell & bounds;
    if (visible.isEmpty()) return;

    if (const std::optional<TColor> background = brush.textBackground()) {
        painter_.fillRect(visible, ToQColor(*background));
    }
    // Setting the same font again still makes the painter resolve it anew.
    if (painter_.font() != realized.qfont) painter_.setFont(realized.qfont);
    painter_.setPen(ToQColor(font.color));
    if (InkFits(realized.metrics, text.text, cell, bounds)) {
        paintText(realized, text.text, cell);
        return;
    }
    // Clipping costs more than the text itself, so only runs that overflow
    // their rectangle pay for it.
    painter_.save();
    painter_.setClipRect(bounds, Qt::IntersectClip);
    paintText(realized, text.text, cell);
    painter_.restore();
}

const QtCanvas::RealizedFont& QtCanvas::realizedFont() {
    if (!realized_ || !SameTypeface(realized_->font, font)) {
        QFont qfont = ToQFont(font, painter_.device());
        QFontMetrics metrics(qfont);
        realized_.emplace(RealizedFont{font, std::move(qfont), std::move(metrics)});
        lastShaped_.reset();
    }
    return *realized_;
}

const QtCanvas::ShapedText& QtCanvas::shaped(std::string_view bytes) {
    const RealizedFont& realized = realizedFont();
    if (!lastShaped_ || lastShaped_->bytes != bytes) {
        QString text = ToQString(bytes);
        const int advance = text.contains(u'\t') ? realized.metrics.size(TabbedLine, text).width()
                                                 : realized.metrics.horizontalAdvance(text);
        lastShaped_.emplace(ShapedText{std::string(bytes), std::move(text), advance});
    }
    return *lastShaped_;
}

void QtCanvas::paintText(const RealizedFont& realized, const QString& text, const QRect& cell) {
    if (text.contains(u'\t')) {
        painter_.drawText(cell, TabbedLine, text);
        return;
    }
    const int baseline = cell.bottom() + 1 - realized.metrics.descent();
    painter_.drawText(QPoint(cell.left(), baseline), text);
}

}  // namespace corvane
