// Fonts realised for painting, kept while the application runs. Every paint
// makes a new canvas, and realising a QFont or shaping a run costs
// microseconds each time, for the same few fonts and texts at every repaint.
// Only the GUI thread paints, and only it may use the cache.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "corvane/renderer/font.h"

class QPaintDevice;

namespace corvane {

class RealizedFont {
public:
    RealizedFont(const Font& font, const QPaintDevice* device);

    const QFont& qfont() const { return qfont_; }
    const QFontMetrics& metrics() const { return metrics_; }
    // The line height including the external leading.
    int lineHeight() const { return lineHeight_; }
    // The advance of the text; tabs expand as they do when drawn.
    int advance(std::string_view bytes);
    // The characters to draw for the bytes in this font: ToQString in any
    // face but "Symbol"; in "Symbol" the characters of the Symbol encoding,
    // or the bytes themselves where the font found keeps its glyphs there.
    QString text(std::string_view bytes) const;

private:
    enum class Reading { Markup, SymbolCharacters, SymbolBytes };

    QFont qfont_;
    QFontMetrics metrics_;
    int lineHeight_;
    Reading reading_;
    std::unordered_map<std::string, int> advances_;
};

// The font realised for the device's resolution. Colour plays no part. The
// cache forgets fonts when it grows too large, but never one still held.
std::shared_ptr<RealizedFont> RealizeFont(const Font& font, const QPaintDevice* device);

// The font as Qt takes it, realised for the device's resolution when one is
// given. Colour and charset play no part.
QFont ToQFont(const Font& font, const QPaintDevice* device = nullptr);

// A Qt widget font as the renderer takes it, in the window text colour.
Font ToFont(const QFont& qfont);

// How a byte string reads as characters, and the flags that draw a line with
// its tabs expanded the same way they were measured.
QString ToQString(std::string_view bytes);
constexpr int TabbedLine =
    Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextDontClip;

}  // namespace corvane
