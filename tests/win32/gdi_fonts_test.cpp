// Fonts realised by GDI: the characters they are given for markup bytes.
#include "corvane/win32/gdi_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "surface.h"

namespace corvane::testing {
namespace {

// Whatever font "Symbol" finds (symbol-encoded, or an ordinary font standing
// in), the characters it is given for Symbol bytes are ones it has glyphs
// for: Greek letters for Latin ones, and the list bullet.
TEST(GdiFonts, SymbolBytesBecomeCharactersTheFontHas) {
    const Surface surface;
    const std::shared_ptr<const GdiFont> symbol = RealizeGdiFont(TestFont("Symbol"), 0, surface.dc());
    const std::wstring text = symbol->text("abgdpW\xB7");
    ASSERT_EQ(text.size(), 7u);
    SelectObject(surface.dc(), symbol->handle());
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(surface.dc(), text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        EXPECT_NE(glyphs[index], 0xFFFF)
            << "character " << index << " is U+" << std::hex << static_cast<unsigned>(text[index]);
    }
}

TEST(GdiFonts, SameFontIsRealisedOnce) {
    const Surface surface;
    const Font font = TestFont("Tahoma", -15);
    Font recolored = font;
    recolored.color = clRed;
    EXPECT_EQ(RealizeGdiFont(font, 0, surface.dc()), RealizeGdiFont(recolored, 0, surface.dc()));
    EXPECT_EQ(RealizeGdiFont(font, 90, surface.dc()), RealizeGdiFont(font, 450, surface.dc()));
    EXPECT_NE(RealizeGdiFont(font, 0, surface.dc()), RealizeGdiFont(font, 90, surface.dc()));
}

}  // namespace
}  // namespace corvane::testing
