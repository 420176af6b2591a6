// Text, tree lines and the focus frame stay readable under light and dark
// palettes, on the rows and on the selection; with ReadableColors off the
// markup's colours are drawn exactly as given.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <algorithm>
#include <optional>

#include "control_fixture.h"
#include "corvane/qt/colors.h"
#include "corvane/renderer/contrast.h"

namespace corvane {
namespace {

TColor ToTColor(const QColor& color) {
    return RGBColor(color.red(), color.green(), color.blue());
}

QPalette MakePalette(QColor base, QColor text, QColor highlight, QColor highlightedText, QColor dark) {
    QPalette palette;
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) palette.setColor(role, base);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    palette.setColor(QPalette::Dark, dark);
    palette.setColor(QPalette::Mid, dark);
    return palette;
}

// A light desktop, and a dark one whose lines sit close to its base, as in
// common dark themes.
QPalette LightPalette() {
    return MakePalette(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), Qt::white, QColor(0xa0, 0xa0, 0xa0));
}
QPalette DarkPalette() {
    return MakePalette(QColor(0x23, 0x26, 0x29), QColor(0xef, 0xf0, 0xf1), QColor(0x3d, 0xae, 0xe9),
                       QColor(0xef, 0xf0, 0xf1), QColor(0x19, 0x1b, 0x1d));
}

// The kinds of text the demo's rows hold: plain, a link, red, navy and maroon,
// each in its own column of 100 pixels.
const char* const DemoKindsRow =
    "<B>MMMM</B>;<A href=\"https://www.audi.com\"><B>MMMM</B></A>;<FONT color=\"clred\"><B>MMMM</B></FONT>;"
    "<FONT color=\"clnavy\"><B>MMMM</B></FONT>;<FONT color=\"clmaroon\"><B>MMMM</B></FONT>";
constexpr int KindColumns = 5;
constexpr int ColumnWidth = 100;
// What the markup asks for in each column; none for the plain text, whose
// colour is the row's.
const std::optional<TColor> KindColors[KindColumns] = {std::nullopt, clBlue, clRed, clNavy, clMaroon};

class ReadableColors : public testing::Test {
protected:
    void SetUp() override {
        saved = QApplication::palette();
        form.resize(700, 300);
        tree = new TCorvane(&form);
        tree->SetBounds(8, 24, 600, 200);
        Font font;
        font.name = "MS Sans Serif";
        font.height = -11;
        font.color = clWindowText;
        for (int column = 0; column < KindColumns; ++column) {
            TColumnItem& item = tree->columns().Add();
            item.setWidth(ColumnWidth);
            item.setFont(font);
        }
        plainRow = tree->addRoot(DemoKindsRow);
        selectedRow = tree->addRoot(DemoKindsRow);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        tree->selectNode(selectedRow);
    }

    void TearDown() override { QApplication::setPalette(saved); }

    QImage paint(const QPalette& palette) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
        return tree->viewport()->grab().toImage();
    }

    // The pixels of cell `column` of the row at `top`, clear of the column
    // line and of the row's edges, where the focus frame runs.
    static std::vector<TColor> cellPixels(const QImage& image, int column, int top) {
        std::vector<TColor> pixels;
        const int left = column == 0 ? 19 : column * ColumnWidth;
        for (int y = top + 1; y < top + 15; ++y) {
            for (int x = left + 1; x < (column + 1) * ColumnWidth - 4; ++x) {
                pixels.push_back(ToTColor(image.pixelColor(x, y)));
            }
        }
        return pixels;
    }

    static double strongestContrast(const std::vector<TColor>& pixels, TColor background) {
        double strongest = 1;
        for (TColor pixel : pixels) strongest = std::max(strongest, ContrastRatio(pixel, background));
        return strongest;
    }

    static bool holds(const std::vector<TColor>& pixels, TColor color) {
        return std::find(pixels.begin(), pixels.end(), color) != pixels.end();
    }

    QPalette saved;
    QWidget form;
    TCorvane* tree = nullptr;
    NodeId plainRow = NoNode;
    NodeId selectedRow = NoNode;
};

struct PaletteCase {
    const char* name;
    QPalette (*palette)();
};

class ReadableColorsUnder : public ReadableColors, public testing::WithParamInterface<PaletteCase> {};

INSTANTIATE_TEST_SUITE_P(Palettes, ReadableColorsUnder,
                         testing::Values(PaletteCase{"Light", LightPalette},
                                         PaletteCase{"Dark", DarkPalette}),
                         CaseName<PaletteCase>);

TEST_P(ReadableColorsUnder, EveryTextStandsAtThreeToOne) {
    const QPalette palette = GetParam().palette();
    const QImage image = paint(palette);
    const TColor rowGround = ToTColor(palette.color(QPalette::Base));
    const TColor selectionGround = ToTColor(palette.color(QPalette::Highlight));
    for (int column = 0; column < KindColumns; ++column) {
        EXPECT_GE(strongestContrast(cellPixels(image, column, 0), rowGround), ReadableContrast)
            << "column " << column << " on the row";
        EXPECT_GE(strongestContrast(cellPixels(image, column, 16), selectionGround), ReadableContrast)
            << "column " << column << " on the selection";
    }
}

// Where the markup's colours are readable they stay exactly as given.
TEST_F(ReadableColors, ReadableMarkupColoursKeepTheirValues) {
    const QImage image = paint(LightPalette());
    for (int column = 1; column < KindColumns; ++column) {
        EXPECT_TRUE(holds(cellPixels(image, column, 0), *KindColors[column])) << "column " << column;
    }
}

TEST_F(ReadableColors, OffDrawsTheMarkupColoursExactly) {
    tree->setReadableColors(false);
    const QImage image = paint(DarkPalette());
    for (int column = 1; column < KindColumns; ++column) {
        EXPECT_TRUE(holds(cellPixels(image, column, 0), *KindColors[column])) << "column " << column;
        EXPECT_TRUE(holds(cellPixels(image, column, 16), *KindColors[column])) << "column " << column;
    }
    // The faults readable colours mend: navy and maroon vanish in the dark.
    const TColor rowGround = ToTColor(DarkPalette().color(QPalette::Base));
    EXPECT_LT(strongestContrast(cellPixels(image, 3, 0), rowGround), ReadableContrast);
    EXPECT_LT(strongestContrast(cellPixels(image, 4, 0), rowGround), ReadableContrast);
}

// The dotted lines of the children's rows and the frame of their parent's
// button: the frame's left side, found as the leftmost pixels that are not
// the base in the parent's branch column.
TEST_F(ReadableColors, TreeLinesAndButtonFramesStandOutInTheDark) {
    const NodeId parent = tree->addRoot("parent");
    tree->addChild(parent, "child");
    tree->addChild(parent, "child");
    tree->setExpanded(parent, true);
    const int parentTop = 32;
    const QPalette palette = DarkPalette();
    const TColor ground = ToTColor(palette.color(QPalette::Base));
    const auto measure = [&](std::vector<TColor>& lines, std::vector<TColor>& frame) {
        const QImage image = paint(palette);
        for (int y = parentTop + 16; y < parentTop + 48; ++y) {
            for (int x = 0; x < 38; ++x) lines.push_back(ToTColor(image.pixelColor(x, y)));
        }
        for (int x = 0; x < 19 && frame.empty(); ++x) {
            for (int y = parentTop + 2; y < parentTop + 14; ++y) {
                if (image.pixelColor(x, y) != palette.color(QPalette::Base)) {
                    frame.push_back(ToTColor(image.pixelColor(x, y)));
                }
            }
        }
    };
    std::vector<TColor> lines, frame;
    measure(lines, frame);
    ASSERT_GE(frame.size(), 5u) << "no button frame found";
    EXPECT_GE(strongestContrast(lines, ground), ReadableContrast);
    EXPECT_GE(strongestContrast(frame, ground), ReadableContrast);

    tree->setReadableColors(false);
    std::vector<TColor> paletteLines, paletteFrame;
    measure(paletteLines, paletteFrame);
    EXPECT_LT(strongestContrast(paletteLines, ground), ReadableContrast)
        << "the palette's own, nearly the base";
    EXPECT_LT(strongestContrast(paletteFrame, ground), ReadableContrast);
}

TEST_F(ReadableColors, TheFocusFrameStandsOutOnTheSelection) {
    tree->setFocus();
    ASSERT_TRUE(tree->hasFocus());
    const QPalette palette = DarkPalette();
    const QImage image = paint(palette);
    std::vector<TColor> frame;
    for (int x = 40; x < 400; ++x) frame.push_back(ToTColor(image.pixelColor(x, 16)));
    EXPECT_GE(strongestContrast(frame, ToTColor(palette.color(QPalette::Highlight))), ReadableContrast);
}

}  // namespace
}  // namespace corvane
