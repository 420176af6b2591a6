// Text, tree lines, column lines and the focus frame stay readable under
// light and dark palettes, the application's or the control's own, on the
// rows and on the selection; with ReadableColors off the markup's colours
// are drawn exactly as given.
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

struct PaletteColors {
    QColor base, window, text, highlight, highlightedText, dark;
};

QPalette MakePalette(const PaletteColors& colors) {
    QPalette palette;
    palette.setColor(QPalette::Base, colors.base);
    for (const auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, colors.window);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, colors.text);
    }
    palette.setColor(QPalette::Highlight, colors.highlight);
    palette.setColor(QPalette::HighlightedText, colors.highlightedText);
    palette.setColor(QPalette::Dark, colors.dark);
    palette.setColor(QPalette::Mid, colors.dark);
    return palette;
}

// A light desktop, and dark ones whose lines sit close to their base, as in
// common dark themes: one of KDE's colours, and one of GTK's dark theme with
// its deep blue selection.
QPalette LightPalette() {
    return MakePalette(
        {Qt::white, Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), Qt::white, QColor(0xa0, 0xa0, 0xa0)});
}
QPalette DarkPalette() {
    const QColor base(0x23, 0x26, 0x29), text(0xef, 0xf0, 0xf1);
    return MakePalette({base, base, text, QColor(0x3d, 0xae, 0xe9), text, QColor(0x19, 0x1b, 0x1d)});
}
QPalette GtkDarkPalette() {
    return MakePalette({QColor(0x24, 0x24, 0x24), QColor(0x35, 0x35, 0x35), Qt::white,
                        QColor(0x15, 0x53, 0x9e), Qt::white, QColor(0x1b, 0x1b, 0x1b)});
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
        return paint();
    }
    QImage paint() {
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

    // The glyph pixel that stands out most from the ground: antialiasing
    // blends the edges of the strokes, their cores are the colour drawn.
    static TColor strongestPixel(const std::vector<TColor>& pixels, TColor background) {
        return *std::max_element(pixels.begin(), pixels.end(), [background](TColor a, TColor b) {
            return ContrastRatio(a, background) < ContrastRatio(b, background);
        });
    }

    static double strongestContrast(const std::vector<TColor>& pixels, TColor background) {
        return ContrastRatio(strongestPixel(pixels, background), background);
    }

    static bool holds(const std::vector<TColor>& pixels, TColor color) {
        return std::find(pixels.begin(), pixels.end(), color) != pixels.end();
    }

    // A parent with two children under the kinds' rows, expanded, for the
    // tree's lines and its button.
    void addBranches() {
        const NodeId parent = tree->addRoot("parent");
        tree->addChild(parent, "child");
        tree->addChild(parent, "child");
        tree->setExpanded(parent, true);
    }

    // The lines and frames of a painted control, as pixels: the dotted lines
    // to the children's rows, the left side of the parent's button frame
    // (the leftmost pixels in its branch column that are not the ground),
    // the first column line below the rows, and the focus frame's top edge
    // on the selected row.
    struct Lines {
        std::vector<TColor> treeLines, buttonFrame, columnLine, focusFrame;
    };
    static Lines linesOf(const QImage& image, TColor ground) {
        constexpr int ParentTop = 32;
        Lines lines;
        for (int y = ParentTop + 16; y < ParentTop + 48; ++y) {
            for (int x = 0; x < 38; ++x) lines.treeLines.push_back(ToTColor(image.pixelColor(x, y)));
        }
        for (int x = 0; x < 19 && lines.buttonFrame.empty(); ++x) {
            for (int y = ParentTop + 2; y < ParentTop + 14; ++y) {
                const TColor pixel = ToTColor(image.pixelColor(x, y));
                if (pixel != ground) lines.buttonFrame.push_back(pixel);
            }
        }
        for (int y = 100; y < 190; ++y)
            lines.columnLine.push_back(ToTColor(image.pixelColor(ColumnWidth - 2, y)));
        for (int x = 40; x < 400; ++x) lines.focusFrame.push_back(ToTColor(image.pixelColor(x, 16)));
        return lines;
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
                         testing::Values(PaletteCase{"Light", LightPalette}, PaletteCase{"Dark", DarkPalette},
                                         PaletteCase{"GtkDark", GtkDarkPalette}),
                         CaseName<PaletteCase>);

// Measured on the pixels: the strongest glyph pixel of each cell against the
// row's colour and the selection's.
TEST_P(ReadableColorsUnder, EveryTextStandsAtTextContrast) {
    const QPalette palette = GetParam().palette();
    const QImage image = paint(palette);
    const TColor rowGround = ToTColor(palette.color(QPalette::Base));
    const TColor selectionGround = ToTColor(palette.color(QPalette::Highlight));
    for (int column = 0; column < KindColumns; ++column) {
        EXPECT_GE(strongestContrast(cellPixels(image, column, 0), rowGround), TextContrast)
            << "column " << column << " on the row";
        EXPECT_GE(strongestContrast(cellPixels(image, column, 16), selectionGround), TextContrast)
            << "column " << column << " on the selection";
    }
}

// Blue links and navy text, of one hue, stay two colours wherever they are
// made readable.
TEST_P(ReadableColorsUnder, LinksAndNavyStayApart) {
    const QPalette palette = GetParam().palette();
    const QImage image = paint(palette);
    const TColor ground = ToTColor(palette.color(QPalette::Base));
    const TColor link = strongestPixel(cellPixels(image, 1, 0), ground);
    const TColor navy = strongestPixel(cellPixels(image, 3, 0), ground);
    EXPECT_GE(ContrastRatio(link, navy), 1.1) << std::hex << "link " << link << ", navy " << navy;
}

TEST_P(ReadableColorsUnder, LinesFramesAndButtonsStandAtLineContrast) {
    addBranches();
    tree->setFocus();
    ASSERT_TRUE(tree->hasFocus());
    const QPalette palette = GetParam().palette();
    const TColor ground = ToTColor(palette.color(QPalette::Base));
    const Lines lines = linesOf(paint(palette), ground);
    ASSERT_GE(lines.buttonFrame.size(), 5u) << "no button frame found";
    EXPECT_GE(strongestContrast(lines.treeLines, ground), LineContrast);
    EXPECT_GE(strongestContrast(lines.buttonFrame, ground), LineContrast);
    EXPECT_GE(strongestContrast(lines.columnLine, ground), LineContrast);
    EXPECT_GE(strongestContrast(lines.focusFrame, ToTColor(palette.color(QPalette::Highlight))),
              LineContrast);
}

// Where the markup's colours are readable they stay exactly as given.
TEST_F(ReadableColors, ReadableMarkupColoursKeepTheirValues) {
    const QImage image = paint(LightPalette());
    for (const int column : {1, 3, 4}) {
        EXPECT_TRUE(holds(cellPixels(image, column, 0), *KindColors[column])) << "column " << column;
    }
}

TEST_F(ReadableColors, OffDrawsTheMarkupColoursExactly) {
    tree->setReadableColors(false);
    for (const PaletteCase c : {PaletteCase{"Light", LightPalette}, PaletteCase{"GtkDark", GtkDarkPalette}}) {
        SCOPED_TRACE(c.name);
        const QImage image = paint(c.palette());
        for (int column = 1; column < KindColumns; ++column) {
            EXPECT_TRUE(holds(cellPixels(image, column, 0), *KindColors[column])) << "column " << column;
            EXPECT_TRUE(holds(cellPixels(image, column, 16), *KindColors[column])) << "column " << column;
        }
    }
    // The faults readable colours mend: navy and maroon vanish in the dark.
    const QImage image = paint(DarkPalette());
    const TColor rowGround = ToTColor(DarkPalette().color(QPalette::Base));
    EXPECT_LT(strongestContrast(cellPixels(image, 3, 0), rowGround), LineContrast);
    EXPECT_LT(strongestContrast(cellPixels(image, 4, 0), rowGround), LineContrast);
}

// Off, the lines and button frames are the palette's own, nearly the base.
TEST_F(ReadableColors, OffDrawsThePalettesLines) {
    addBranches();
    tree->setReadableColors(false);
    const QPalette palette = DarkPalette();
    const TColor ground = ToTColor(palette.color(QPalette::Base));
    const Lines lines = linesOf(paint(palette), ground);
    ASSERT_GE(lines.buttonFrame.size(), 5u) << "no button frame found";
    EXPECT_LT(strongestContrast(lines.treeLines, ground), LineContrast);
    EXPECT_LT(strongestContrast(lines.buttonFrame, ground), LineContrast);
}

// A control given a dark palette of its own in a light application: its
// rows take its own window colour, and its text and lines are judged
// against that.
TEST_F(ReadableColors, TheControlsOwnPaletteCounts) {
    addBranches();
    QApplication::setPalette(LightPalette());
    const QPalette own = GtkDarkPalette();
    tree->setPalette(own);
    const QImage image = paint();
    const TColor ground = ToTColor(own.color(QPalette::Base));
    EXPECT_EQ(ToTColor(image.pixelColor(560, 8)), ground) << "the row in the control's own colour";
    for (int column = 0; column < KindColumns; ++column) {
        EXPECT_GE(strongestContrast(cellPixels(image, column, 0), ground), TextContrast)
            << "column " << column;
    }
    const Lines lines = linesOf(image, ground);
    ASSERT_GE(lines.buttonFrame.size(), 5u) << "no button frame found";
    EXPECT_GE(strongestContrast(lines.treeLines, ground), LineContrast);
    EXPECT_GE(strongestContrast(lines.columnLine, ground), LineContrast);
}

}  // namespace
}  // namespace corvane
