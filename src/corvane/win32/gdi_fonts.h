// Fonts realised by GDI, kept while the program runs: every paint makes a new
// canvas, and creating a font and reading its metrics costs more than drawing
// a run, for the same few fonts at every repaint. Only the thread that paints
// uses the cache.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "corvane/win32/windows_api.h"
#include "corvane/renderer/font.h"

namespace corvane {

class GdiFont {
public:
    // The font at the device's vertical resolution (its height is taken at
    // 96 pixels per inch, as the Font's size in points is), turned by
    // `rotation` degrees counter-clockwise. Bitmap fonts cannot turn: a
    // turned font is a TrueType one, of the same family when the face asked
    // for is a bitmap font. `dc` gives the resolution and the metrics; the
    // font selected into it stays.
    GdiFont(const Font& font, int rotation, HDC dc);
    ~GdiFont();
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;

    HFONT handle() const { return handle_; }
    // The height of the character cell, and of a line with the external
    // leading below it.
    int height() const { return metrics_.tmHeight; }
    int lineHeight() const { return metrics_.tmHeight + metrics_.tmExternalLeading; }

    // The characters to draw for markup bytes in this font: the markup's own
    // reading in any face but "Symbol"; in "Symbol" the characters of the
    // Symbol encoding, or the bytes themselves when the font found is
    // symbol-encoded (GDI finds its glyphs by the byte codes then).
    std::wstring text(std::string_view bytes) const;

private:
    void realize(const LOGFONTW& logFont, HDC dc);

    enum class Reading { Markup, SymbolCharacters, SymbolBytes };

    HFONT handle_;
    TEXTMETRICW metrics_{};
    Reading reading_ = Reading::Markup;
};

// The font for the device's resolution and the rotation; colour plays no
// part. The cache forgets fonts when it grows too large, but a font still
// held lives on. Throws std::bad_alloc when GDI cannot make the font.
std::shared_ptr<const GdiFont> RealizeGdiFont(const Font& font, int rotation, HDC dc);

}  // namespace corvane
