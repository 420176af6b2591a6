// Realised fonts are shared by every canvas of the application; the cache
// must give the same metrics as a fresh font and never pull a font away from
// a canvas that still holds it.
#include "corvane/qt/font_cache.h"

#include <gtest/gtest.h>

#include <QImage>

namespace corvane {
namespace {

Font SizedFont(std::int32_t height) {
    Font font;
    font.name = "DejaVu Sans";
    font.height = height;
    return font;
}

class FontCacheTest : public ::testing::Test {
protected:
    QImage device_{10, 10, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(FontCacheTest, SameTypefaceGivesTheSameFontWhateverTheColour) {
    Font red = SizedFont(-13);
    red.color = clRed;
    Font blue = SizedFont(-13);
    blue.color = clBlue;
    EXPECT_EQ(RealizeFont(red, &device_), RealizeFont(blue, &device_));
    Font bold = blue;
    bold.style.add(FontStyle::Bold);
    EXPECT_NE(RealizeFont(bold, &device_), RealizeFont(blue, &device_));
    EXPECT_NE(RealizeFont(SizedFont(-14), &device_), RealizeFont(blue, &device_));
}

TEST_F(FontCacheTest, AdvancesAreThoseOfTheFontMetrics) {
    std::shared_ptr<RealizedFont> font = RealizeFont(SizedFont(-15), &device_);
    for (const char* text : {"Golf", "W", "", "caf\xc3\xa9", "a b"}) {
        EXPECT_EQ(font->advance(text), font->metrics().horizontalAdvance(QString::fromUtf8(text))) << text;
        EXPECT_EQ(font->advance(text), font->advance(text)) << "asked again: " << text;
    }
    EXPECT_EQ(font->advance("a\tb"), font->metrics().size(TabbedLine, QStringLiteral("a\tb")).width());
}

TEST_F(FontCacheTest, AHeldFontOutlivesTheCacheForgettingIt) {
    std::shared_ptr<RealizedFont> held = RealizeFont(SizedFont(-12), &device_);
    const int width = held->advance("held");
    // Far more fonts than the cache keeps: it forgets, the holder keeps hers.
    for (std::int32_t height = -20; height > -420; --height) RealizeFont(SizedFont(height), &device_);
    EXPECT_EQ(held->advance("held"), width);
    EXPECT_EQ(held->qfont().pixelSize(), 12);
}

}  // namespace
}  // namespace corvane
