// Text in the "Symbol" face on the Qt canvas, whatever font fontconfig finds
// for that name. CTest runs these tests twice: with the machine's fonts, where
// "Symbol" is the URW font Standard Symbols PS and keeps its glyphs at the
// byte codes, and with ordinary_symbol_fonts.conf, where it is DejaVu Sans.
// CORVANE_SYMBOL_FONT names the run; every test first checks that the run
// really has the font it names, so that neither passes on the wrong machine.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/qt/qt_canvas.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/recording_canvas.h"
#include "corvane/renderer/symbol_encoding.h"
#include "image_support.h"

namespace corvane {
namespace {

using Kind = CanvasOperation::Kind;
constexpr TRect Block{0, 0, 240, 60};
// How far a glyph may reach past its advance, as the last one of "abg" in
// Standard Symbols PS does by a pixel.
constexpr int Overhang = 2;

struct FontSituation {
    const char* name;    // as CORVANE_SYMBOL_FONT gives it
    const char* family;  // of the font found for "Symbol"
    bool glyphsAtByteCodes;
    const char* missing;  // why the font is not there
};

constexpr FontSituation Situations[] = {
    {"symbol-encoded", "Standard Symbols PS", true,
     "fonts-urw-base35 is not installed; scripts/install-deps.sh installs it"},
    {"ordinary", "DejaVu Sans", false, "FONTCONFIG_FILE does not name ordinary_symbol_fonts.conf"},
};

// Markup with one run in the "Symbol" face, its bytes and the characters
// they stand for.
struct SymbolRun {
    const char* markup;
    std::string_view bytes;
    std::u32string_view characters;
};

const SymbolRun Runs[] = {
    // The list bullet.
    {"<UL><LI>x</UL>", "\xB7", U"\u2022"},
    // Alpha, beta, gamma.
    {"<FONT face=\"Symbol\">abg</FONT>", "abg", U"\u03B1\u03B2\u03B3"},
    // For all, exists, infinity, between other runs.
    {"a<FONT face=\"symbol\">\"$\xA5</FONT>b", "\"$\xA5", U"\u2200\u2203\u221E"},
};

struct PaintedRun {
    CanvasOperation op;
    QRect area;
};

// The pixels of the image within the area, cropped to their ink.
QImage InkWithin(const QImage& image, QRect area) {
    const QImage part = image.copy(area);
    return part.copy(InkBounds(part));
}

// The text drawn black by QPainter alone, cropped to its ink.
QImage InkOfText(const QFont& font, const QString& text) {
    QImage image = BlankImage(QSize(Block.right, Block.bottom));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(20, 40), text);
    painter.end();
    return image.copy(InkBounds(image));
}

class SymbolFace : public ::testing::Test {
protected:
    void SetUp() override {
        const QString name = qEnvironmentVariable("CORVANE_SYMBOL_FONT");
        for (const FontSituation& situation : Situations) {
            if (name == situation.name) situation_ = &situation;
        }
        ASSERT_NE(situation_, nullptr) << "CORVANE_SYMBOL_FONT is \"" << name.toStdString()
                                       << "\", not symbol-encoded or ordinary; CTest sets it";
        found_ = QFontInfo(QFont("Symbol")).family();
        ASSERT_TRUE(found_.startsWith(situation_->family))
            << "\"Symbol\" is " << found_.toStdString() << ", not " << situation_->family << ": "
            << situation_->missing;
    }

    // The markup in black 13-pixel DejaVu Sans on white; returns the run in
    // the "Symbol" face and where it stands, up to the next run.
    PaintedRun paintSymbolRun(std::string_view markup) {
        QPainter painter(&image_);
        QtCanvas target(painter);
        RecordingCanvas canvas(target);
        canvas.font = MakeFont(-13, {}, "DejaVu Sans");
        canvas.brush.setColor(clWhite);
        DrawMarkupResult result;
        DrawMarkup(canvas, markup, Block, DrawMarkupOptions::Painting(nullptr, clBlue), result);
        const std::vector<CanvasOperation>& ops = canvas.operations();
        const auto symbol = std::find_if(ops.begin(), ops.end(), [](const CanvasOperation& op) {
            return op.kind == Kind::Text && IsSymbolFace(op.font.name);
        });
        if (symbol == ops.end()) {
            ADD_FAILURE() << "no run in the Symbol face: " << markup;
            return {};
        }
        const int end = symbol + 1 != ops.end() ? (symbol + 1)->rect.left : Block.right;
        const QRect area(symbol->rect.left, symbol->rect.top, end - symbol->rect.left, symbol->rect.height());
        return {*symbol, area};
    }

    // What the run must look like: the font found, in its size, showing the
    // bytes where it keeps its glyphs there and the characters otherwise.
    QImage expectedInk(const SymbolRun& run, const Font& font) const {
        QFont qfont(found_);
        qfont.setPixelSize(-font.height);
        const QString text =
            situation_->glyphsAtByteCodes
                ? QString::fromLatin1(run.bytes.data(), static_cast<qsizetype>(run.bytes.size()))
                : QString::fromUcs4(run.characters.data(), static_cast<qsizetype>(run.characters.size()));
        return InkOfText(qfont, text);
    }

    const FontSituation* situation_ = nullptr;
    QString found_;
    QImage image_ = BlankImage(QSize(Block.right, Block.bottom));
};

TEST_F(SymbolFace, RunsShowWhatTheirBytesStandFor) {
    for (const SymbolRun& run : Runs) {
        SCOPED_TRACE(run.markup);
        image_.fill(Paper);
        const PaintedRun painted = paintSymbolRun(run.markup);
        EXPECT_EQ(painted.op.text, run.bytes);
        const QImage drawn = InkWithin(image_, painted.area);
        EXPECT_GT(InkCount(drawn), 8) << "ink where the run is drawn";
        EXPECT_EQ(drawn, expectedInk(run, painted.op.font)) << "drawn in " << found_.toStdString();
    }
}

TEST_F(SymbolFace, MeasuringAgreesWithDrawing) {
    for (const SymbolRun& run : Runs) {
        SCOPED_TRACE(run.markup);
        Sheet sheet;
        sheet.canvas().font = MakeFont(-13, {}, "Symbol");
        const TRect measured = sheet.canvas().measureText(run.bytes, TRect{20, 10, 20, 10});
        EXPECT_GT(measured.right - measured.left, 0);
        // Drawn in a rectangle wider than the text, so nothing clips it.
        sheet.canvas().drawText(run.bytes, TRect{measured.left, measured.top, 240, measured.bottom});
        const QRect ink = InkBounds(sheet.finish());
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(ToQRect(measured).adjusted(-Overhang, 0, Overhang, 0).contains(ink))
            << "ink from " << ink.left() << " to " << ink.right() << ", measured " << measured.left << " to "
            << measured.right - 1;
        EXPECT_GE(ink.right(), measured.right - 4) << "the text fills its width";
    }
}

}  // namespace
}  // namespace corvane
