// How rows are painted as cells: the rectangle and font of every cell handed
// to the renderer, the column lines, the selection and the plain text the
// tree takes for its own use.
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <stdexcept>

#include "control_fixture.h"
#include "corvane/core/control/error_report.h"
#include "corvane/core/model/outline_file.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/colors.h"
#include "corvane/renderer/contrast.h"

namespace corvane {
namespace {

struct DrawnCell {
    NodeId node;
    std::string markup;
    TRect rect;
    Font font;
    std::optional<TColor> background;
};

// Records every cell the rows hand to the renderer; a cell holding "boom"
// fails the way a picture file that cannot be read does.
class RecordingCorvane : public TCorvane {
public:
    using TCorvane::displayText;
    using TCorvane::labelWidthFromText;
    using TCorvane::TCorvane;
    std::vector<DrawnCell> cells;
    NodeId painting = NoNode;

protected:
    void paintRow(QPainter& painter, const RowPaint& row) override {
        painting = row.node;
        TCorvane::paintRow(painter, row);
    }
    DrawMarkupResult drawCell(Canvas& canvas, std::string_view markup, const TRect& rect,
                              const DrawMarkupOptions& options) override {
        cells.push_back({painting, std::string(markup), rect, canvas.font, canvas.brush.textBackground()});
        if (markup == "boom") throw std::runtime_error("Bitmap image is not valid");
        return TCorvane::drawCell(canvas, markup, rect, options);
    }
};

// Columns 100, 50 and 50 on a control 513 wide, indent 19: the layout the
// cell rectangles below are worked out for.
class RowPainting : public testing::Test {
protected:
    void SetUp() override {
        form.resize(600, 420);
        tree = new RecordingCorvane(&form);
        tree->SetBounds(8, 24, 513, 337);
        tree->setIndent(19);
        for (int width : {100, 50, 50}) tree->columns().Add().setWidth(width);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Paints the viewport and returns the cells drawn for the node.
    std::vector<DrawnCell> cellsOf(NodeId node) {
        tree->cells.clear();
        tree->viewport()->repaint();
        std::vector<DrawnCell> found;
        for (const DrawnCell& cell : tree->cells) {
            if (cell.node == node) found.push_back(cell);
        }
        return found;
    }

    static std::vector<std::pair<int, int>> spans(const std::vector<DrawnCell>& cells) {
        std::vector<std::pair<int, int>> result;
        for (const DrawnCell& cell : cells) result.emplace_back(cell.rect.left, cell.rect.right);
        return result;
    }

    // Pixels of the column-line colour in the viewport column x: silver,
    // darkened on a light ground to stand out from it.
    int silverIn(int x) {
        const TColor line = tree->readableColors()
                                ? ReadableColor(clSilver, ColorToRGB(tree->color()), LineContrast)
                                : clSilver;
        const QImage image = tree->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) count += image.pixelColor(x, y) == ToQColor(line);
        return count;
    }

    QWidget form;
    RecordingCorvane* tree = nullptr;
};

using Spans = std::vector<std::pair<int, int>>;

TEST_F(RowPainting, CellsStandInTheirColumnsLessTheGap) {
    const NodeId golf = tree->addRoot("Golf;1400;55");
    const std::vector<DrawnCell> cells = cellsOf(golf);
    EXPECT_EQ(spans(cells), (Spans{{19, 98}, {100, 148}, {150, 511}}));
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].markup, "Golf");
    EXPECT_EQ(cells[2].markup, "55");
    EXPECT_EQ(cells[0].rect.top, 0);
    EXPECT_EQ(cells[0].rect.bottom, 16);
    EXPECT_GT(silverIn(98), 100);
    EXPECT_GT(silverIn(148), 100);
    EXPECT_EQ(silverIn(97) + silverIn(99) + silverIn(147) + silverIn(149), 0);
}

TEST_F(RowPainting, ADeepNodeLosesItsFirstCellOnly) {
    NodeId node = tree->addRoot("0");
    for (int level = 1; level <= 5; ++level) node = tree->addChild(node, level == 5 ? "Golf;1400;55" : "x");
    tree->expandAll();
    EXPECT_EQ(spans(cellsOf(node)), (Spans{{100, 148}, {150, 511}}));
}

TEST_F(RowPainting, TreePicturesMoveTheFirstCell) {
    TImageList pictures(16, 16);
    QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    pictures.add(red);
    tree->setImages(&pictures);
    const NodeId withPicture = tree->addRoot("Golf;1400");
    tree->setNodeImageIndex(withPicture, 0);
    const NodeId without = tree->addRoot("Polo;1200");
    EXPECT_EQ(spans(cellsOf(withPicture)), (Spans{{35, 98}, {100, 148}}));
    const QImage image = tree->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(19 + 8, 8), QColor(Qt::red)) << "the node's picture at 19";
    EXPECT_NE(image.pixelColor(19 + 8, 16 + 8), QColor(Qt::red)) << "no picture for image index -1";
    const Spans withoutSpans = spans(cellsOf(without));
    ASSERT_FALSE(withoutSpans.empty());
    EXPECT_EQ(withoutSpans.front().first, 35);
    tree->setImages(nullptr);
}

// On a screen with twice the device pixels the node's picture comes from the
// image list's twice-size source, in the same logical place.
TEST_F(RowPainting, TreePicturesOnAHighResolutionScreen) {
    TImageList pictures(16, 16);
    QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    QImage blue(32, 32, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    pictures.add(red, blue);
    tree->setImages(&pictures);
    tree->setNodeImageIndex(tree->addRoot("Golf;1400"), 0);
    QImage screen(tree->viewport()->size() * 2, QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(2);
    tree->viewport()->render(&screen);
    for (const QPoint& logical : {QPoint(19, 0), QPoint(34, 15)}) {
        EXPECT_EQ(screen.pixelColor(logical * 2), QColor(Qt::blue)) << logical.x() << ", " << logical.y();
    }
    EXPECT_NE(screen.pixelColor(35 * 2, 8 * 2), QColor(Qt::blue)) << "the picture ends at 35";
    tree->setImages(nullptr);
}

TEST_F(RowPainting, WithoutReadableColoursTheLinesAreSilver) {
    tree->setReadableColors(false);
    tree->addRoot("Golf;1400;55");
    EXPECT_GT(silverIn(98), 100);
    EXPECT_GT(silverIn(148), 100);
}

// Scrolled sideways, the columns, their lines and their cells move with the
// rows; the last column still reaches the control's end.
TEST_F(RowPainting, ScrollingMovesTheColumnsAndTheirLines) {
    const NodeId golf = tree->addRoot("Golf;1400;55");
    NodeId deep = tree->addRoot("deep");
    for (int level = 0; level < 30; ++level) deep = tree->addChild(deep, "deeper");
    tree->expandAll();
    ASSERT_GE(tree->horizontalScrollBar()->maximum(), 30);
    tree->horizontalScrollBar()->setValue(30);
    EXPECT_EQ(spans(cellsOf(golf)), (Spans{{-11, 68}, {70, 118}, {120, 511}}));
    EXPECT_GT(silverIn(68), 100);
    EXPECT_GT(silverIn(118), 100);
    EXPECT_EQ(silverIn(98) + silverIn(148), 0);
}

// Whether a pixel is near the colour, as the edges of smoothed text are.
bool Near(const QColor& pixel, const QColor& color) {
    return std::abs(pixel.red() - color.red()) < 60 && std::abs(pixel.green() - color.green()) < 60 &&
           std::abs(pixel.blue() - color.blue()) < 60;
}

int CountColor(const QImage& image, const QColor& color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += Near(image.pixelColor(x, y), color);
    }
    return count;
}

// A column widened past the right edge makes the horizontal range reach the
// columns' end; the bar, Shift with the wheel and a sideways wheel bring the
// last column's text into view, and the header's sections follow the
// columns.
TEST_F(RowPainting, AWidenedColumnScrollsIntoViewWithTheHeader) {
    tree->setReadableColors(false);
    tree->columns().Items(1).setWidth(700);
    tree->columns().Items(2).setHeader("<FONT color=\"clred\">Last</FONT>");
    tree->addRoot("Golf;1400;<FONT color=\"clred\">LAST</FONT>");
    QScrollBar* scroll = tree->horizontalScrollBar();
    const int view = tree->viewport()->width();
    ASSERT_NE(tree->HeaderControl(), nullptr);
    HeaderBase& header = *tree->HeaderControl();
    const QColor red(Qt::red);
    const auto redInRows = [&] { return CountColor(tree->viewport()->grab().toImage(), red); };
    const auto redInHeader = [&] { return CountColor(header.grab().toImage(), red); };
    EXPECT_EQ(scroll->maximum(), 100 + 700 + 50 - view) << "every column's width can be seen";
    EXPECT_EQ(redInRows(), 0);
    EXPECT_EQ(redInHeader(), 0);
    const auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(50, 8), tree->viewport()->mapToGlobal(QPointF(50, 8)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(tree->viewport(), &event);
    };
    struct Way {
        const char* name;
        std::function<void()> scrollRight;
    };
    const Way ways[] = {
        {"the bar", [&] { scroll->setValue(scroll->maximum()); }},
        {"Shift and the wheel", [&] { wheel(QPoint(0, -120 * 10), Qt::ShiftModifier); }},
        {"a sideways wheel", [&] { wheel(QPoint(-120 * 10, 0), Qt::NoModifier); }},
    };
    const auto headerEdge = [&](int column) {
        const QPoint edge = header.mapTo(&form, header.sectionRect(column).topRight() + QPoint(1, 0));
        return tree->viewport()->mapFrom(&form, edge).x();
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        scroll->setValue(0);
        way.scrollRight();
        EXPECT_EQ(scroll->value(), scroll->maximum());
        EXPECT_GT(redInRows(), 10);
        EXPECT_GT(redInHeader(), 10);
        EXPECT_EQ(tree->ColumnRight(1), 800 - scroll->value());
        EXPECT_NEAR(headerEdge(1), tree->ColumnRight(1) - 2, 1) << "the header's edge over the line";
        EXPECT_GT(silverIn(tree->ColumnRight(1) - 2), 100);
    }
    // A vertical wheel without Shift does not scroll sideways.
    scroll->setValue(0);
    wheel(QPoint(0, -120), Qt::NoModifier);
    EXPECT_EQ(scroll->value(), 0);
}

// A selected node indented past a narrowed first column: the cells left of
// its indent stand on the selection, so that their text in the selection's
// colour (here the tree's own colour) shows, and neither its row nor an
// unselected one shows the tree's lines or buttons right of the first
// column.
TEST_F(RowPainting, ADeepSelectedNodeKeepsItsCellsReadableAndTheTreeStaysInTheFirstColumn) {
    tree->setReadableColors(false);
    tree->setSelectionColor(clGreen);
    tree->setSelectionFontColor(tree->color());
    tree->columns().Items(0).setWidth(40);
    NodeId node = tree->addRoot("r");
    for (int level = 1; level <= 3; ++level) node = tree->addChild(node, "x");
    const NodeId parent = tree->nodes().parent(node);
    tree->setNodeText(node, "x;1781;10");
    const NodeId below = tree->addChild(parent, "y;;");
    tree->addChild(below, "z");  // a button in the unselected row
    tree->expandAll();
    tree->selectNode(node);
    ASSERT_EQ(tree->labelRect(node).left(), 76);
    tree->viewport()->repaint();
    const QImage image = tree->viewport()->grab().toImage();
    const QColor ground = ToQColor(tree->color());
    const QColor green(0, 128, 0);
    struct Seen {
        int ground = 0, selection = 0, grey = 0;
    };
    // Between the first column's end and the node's indent, in a row.
    const auto seen = [&](int row) {
        Seen found;
        for (int y = row * 16; y < row * 16 + 16; ++y) {
            for (int x = 40; x < 76; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                found.ground += Near(pixel, ground);
                found.selection += pixel == green;
                found.grey +=
                    pixel.red() == pixel.green() && pixel.green() == pixel.blue() && pixel != ground;
            }
        }
        return found;
    };
    const Seen selected = seen(3);
    EXPECT_GT(selected.selection, 300) << "the selection under the cells";
    EXPECT_GT(selected.ground, 5) << "the text, in the tree's colour, on it";
    EXPECT_EQ(selected.grey, 0) << "no tree lines";
    const Seen plain = seen(4);
    EXPECT_EQ(plain.ground, 16 * 36) << "no lines or button in the other row";
}

// The horizontal range reaches the widest visible row's end: its indent and
// its plain text in the control's font, as the tree view measures rows.
TEST_F(RowPainting, TheHorizontalRangeReachesTheWidestVisibleRow) {
    const std::string wide(90, 'w');
    const NodeId root = tree->addRoot("root");
    const NodeId child = tree->addChild(root, "<FONT color=\"clred\">" + wide + "</FONT>;1");
    QScrollBar* scroll = tree->horizontalScrollBar();
    const int view = tree->viewport()->width();
    // Each character's advance, added up as a desktop tree view measures.
    const auto reach = [this](int level, const std::string& plain) {
        int width = (level + 1) * 19;
        for (char character : plain) width += tree->fontMetrics().horizontalAdvance(QChar(character));
        return width;
    };
    EXPECT_EQ(scroll->maximum(), 0) << "the collapsed root fits";
    tree->setExpanded(root, true);
    ASSERT_GT(reach(1, wide + ";1"), view) << "the child must be wider than the view";
    EXPECT_EQ(scroll->maximum(), reach(1, wide + ";1") - view);
    tree->setNodeText(child, wide + wide);
    EXPECT_EQ(scroll->maximum(), reach(1, wide + wide) - view) << "a wider text widens the range";
    tree->setNodeText(child, "short");
    EXPECT_EQ(scroll->maximum(), 0) << "the widest row narrowed";
    tree->setNodeText(child, wide);
    tree->setExpanded(root, false);
    EXPECT_EQ(scroll->maximum(), 0) << "collapsed, the wide row counts no more";
    tree->setExpanded(root, true);
    const int before = scroll->maximum();
    QFont larger = tree->font();
    larger.setPixelSize(2 * QFontInfo(larger).pixelSize());
    tree->setFont(larger);
    EXPECT_EQ(scroll->maximum(), reach(1, wide) - view) << "measured again in the new font";
    EXPECT_GT(scroll->maximum(), before);
}

// A label's width is added up from the markup's pieces, without building its
// plain text: each must measure as its plain text does, cut where the plain
// text is cut. A text that is not all ASCII is left to be measured whole.
TEST_F(RowPainting, ALabelMeasuresAsItsPlainText) {
    struct Case {
        std::string text;
        bool quick;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"<B>bold</B> and <FONT color=\"clred\">red</FONT>;;<A href=\"x\">link</A>", true},
        {"a<br>b<BR>c<hr>d<HR>e", true},              // line-end tags
        {"a<B <br> c>d", true},                       // a break inside another tag
        {"a < b", true},                              // a "<" without an end
        {"a<B <br>c", true},                          // ... with a break behind it
        {"x > y <B>z", true},                         // a stray ">"
        {"x &lt;y&gt; R&amp;D", false},               // entities, read as one character each
        {std::string(300, 'm'), true},                // cut
        {std::string(258, 'm') + "<B>ww</B>", true},  // cut inside a piece
        {std::string(257, 'm') + "<br>x", true},      // cut inside a line end
        {"Zo\xc3\xab <B>und</B> \xc3\x84rger", false},
        {std::string(258, 'm') + "\xc3\xa9", false},  // a character across the cut
        {"tab\there", false},
    };
    LabelWidths fromPieces(tree->font());
    LabelWidths fromPlainText(tree->font());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const NodeId node = tree->addRoot(c.text);
        const std::optional<long long> quick = tree->labelWidthFromText(c.text, fromPieces);
        ASSERT_EQ(quick.has_value(), c.quick);
        if (quick) {
            EXPECT_EQ(LabelWidths::Kept(*quick), fromPlainText.measure(tree->displayText(node)));
        }
    }
}

// A loaded outline's roots are measured while they are built: the range is
// the one the same rows give when added one by one.
TEST_F(RowPainting, ALoadedOutlineHasTheRangeOfItsRows) {
    const std::string wide(60, 'w');
    const std::string outlines[] = {
        "<B>" + wide + "</B>;1\nshort",
        "short\n\t<B>" + wide + wide + "</B>\nZo\xc3\xab " + wide,
        "Zo\xc3\xab " + wide + wide + "\nshort",
    };
    for (const std::string& outline : outlines) {
        SCOPED_TRACE(testing::PrintToString(outline));
        LoadOutline(tree->model(), outline);
        const int loaded = tree->horizontalScrollBar()->maximum();
        tree->clearNodes();
        NodeId previous = NoNode;
        for (std::size_t start = 0; start < outline.size();) {
            const std::size_t end = std::min(outline.find('\n', start), outline.size());
            const std::string line = outline.substr(start, end - start);
            previous = line[0] == '\t' ? tree->addChild(previous, line.substr(1)) : tree->addRoot(line);
            start = end + 1;
        }
        EXPECT_GT(loaded, 0);
        EXPECT_EQ(tree->horizontalScrollBar()->maximum(), loaded);
    }
}

struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::string> markups;
    Spans spans;
};

class NodeTexts : public RowPainting, public testing::WithParamInterface<SplitCase> {};

TEST_P(NodeTexts, SplitIntoColumns) {
    const NodeId node = tree->addRoot(GetParam().text);
    const std::vector<DrawnCell> cells = cellsOf(node);
    std::vector<std::string> markups;
    for (const DrawnCell& cell : cells) markups.push_back(cell.markup);
    EXPECT_EQ(markups, GetParam().markups);
    EXPECT_EQ(spans(cells), GetParam().spans);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTexts,
    testing::Values(
        SplitCase{"TwoSeparatorsInARow", "Golf;;55", {"Golf", "", "55"}, {{19, 98}, {100, 148}, {150, 511}}},
        SplitCase{"TrailingSeparator", "Golf;", {"Golf"}, {{19, 98}}},
        SplitCase{"EmptyText", "", {""}, {{19, 98}}},
        SplitCase{"SeparatorFirst", ";1400", {"", "1400"}, {{19, 98}, {100, 148}}},
        SplitCase{"EntityBeforeTheSeparator", "R&amp;D;1", {"R&amp;D", "1"}, {{19, 98}, {100, 148}}},
        // cells past the last column start at the control's width, out of sight
        SplitCase{"FiveCellsThreeColumns",
                  "a;b;c;d;e",
                  {"a", "b", "c", "d", "e"},
                  {{19, 98}, {100, 148}, {150, 511}, {513, 1024}, {1026, 1537}}}),
    CaseName<SplitCase>);

TEST_F(RowPainting, WithoutColumnsTheFirstCellSpansTheControl) {
    tree->columns().Clear();
    const NodeId node = tree->addRoot("all;of;it");
    const std::vector<DrawnCell> cells = cellsOf(node);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells[0].rect.left, 19);
    EXPECT_EQ(cells[0].rect.right, 511);
    EXPECT_EQ(silverIn(98), 0);
}

TEST_F(RowPainting, ColumnLinesOffDrawsNone) {
    tree->addRoot("Golf;1400;55");
    tree->setColumnLines(false);
    tree->viewport()->repaint();
    EXPECT_EQ(silverIn(98), 0);
    EXPECT_EQ(silverIn(148), 0);
}

// Each cell in its column's font; a selected row in the selection's text
// colour, on the selection colour.
TEST_F(RowPainting, FontsAndColoursOfTheCells) {
    Font wide = MakeFont("DejaVu Serif", -15, clRed);
    tree->columns().Items(1).setFont(wide);
    const NodeId plain = tree->addRoot("a;b;c;d");
    const NodeId selected = tree->addRoot("a;b");
    tree->selectNode(selected);
    std::vector<DrawnCell> cells = cellsOf(plain);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1].font, wide);
    EXPECT_EQ(cells[3].font, tree->controlFont()) << "past the last column: the control's font";
    EXPECT_EQ(cells[0].background, tree->color());
    cells = cellsOf(selected);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].font.color, tree->selectionFontColor());
    EXPECT_EQ(cells[1].font.name, "DejaVu Serif");
    EXPECT_EQ(cells[0].background, tree->selectionColor());
}

// Real pixels: the selected row filled with the selection colour and its text
// in the selection's text colour; another row with its cells' own colours. A
// FONT colour inside a cell still wins over either.
TEST_F(RowPainting, SelectedAndPlainRowsOnScreen) {
    tree->setSelectionColor(clNavy);
    tree->setSelectionFontColor(clYellow);
    tree->addRoot("<FONT color=\"clred\">WWWW</FONT>;<B>MMMM</B>");
    const NodeId selected = tree->addRoot("WWWW;<B>MMMM</B>");
    tree->selectNode(selected);
    tree->viewport()->repaint();
    const QImage image = tree->viewport()->grab().toImage();
    auto count = [&](int top, QColor color) {
        int found = 0;
        for (int y = top; y < top + 16; ++y) {
            for (int x = 30; x < 300; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                found += std::abs(pixel.red() - color.red()) < 60 &&
                         std::abs(pixel.green() - color.green()) < 60 &&
                         std::abs(pixel.blue() - color.blue()) < 60;
            }
        }
        return found;
    };
    const QColor navy(0, 0, 128), yellow(255, 255, 0), red(255, 0, 0);
    EXPECT_GT(count(16, navy), 2000) << "the selected row is filled";
    EXPECT_GT(count(16, yellow), 10) << "its text in the selection's text colour";
    EXPECT_GT(count(0, red), 10) << "the plain row keeps its cells' colours";
    EXPECT_EQ(count(0, navy), 0);
    EXPECT_EQ(count(0, yellow), 0);
}

// A selected row of a focused control gets the dotted focus frame around the
// part right of its indent; without focus the same row has none.
TEST_F(RowPainting, FocusFrameOnlyWithFocus) {
    tree->setSelectionColor(clNavy);
    const NodeId node = tree->addRoot("x");
    tree->selectNode(node);
    auto topEdge = [&] {
        tree->viewport()->repaint();
        const QImage image = tree->viewport()->grab().toImage();
        std::vector<QRgb> pixels;
        // Left of the first column line.
        for (int x = 19; x < 97; ++x) pixels.push_back(image.pixel(x, 0));
        return pixels;
    };
    tree->clearFocus();
    const std::vector<QRgb> unfocused = topEdge();
    for (QRgb pixel : unfocused) ASSERT_EQ(QColor(pixel), QColor(0, 0, 128)) << "plain selection fill";
    tree->setFocus();
    ASSERT_TRUE(tree->hasFocus());
    const std::vector<QRgb> focused = topEdge();
    int dots = 0;
    for (QRgb pixel : focused) dots += QColor(pixel) != QColor(0, 0, 128);
    // Dotted: a third to a half of the frame's pixels differ from the fill.
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 50);
}

TEST_F(RowPainting, TheTreeTakesThePlainTextCutToItsBuffer) {
    const NodeId bold = tree->addRoot("<B>Golf</B>;1400;<A href=\"x\">55</A>");
    tree->selectNode(NoNode);
    tree->setFocus();
    QTest::keyClicks(tree, "golf;1");
    EXPECT_EQ(tree->selectedNode(), bold) << "keyboard search reads the plain text, separators kept";
    std::string longText(300, 'x');
    longText[258] = '\xc3';  // a two-byte character across the cut
    longText[259] = '\xa9';
    const NodeId node = tree->addRoot(longText);
    tree->selectNode(node);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(tree, std::string(258, 'x').c_str());
    EXPECT_EQ(tree->selectedNode(), node);
}

TEST_F(RowPainting, ACellThatCannotBeDrawnIsReportedOnceAndTheRowGoesOn) {
    std::vector<std::string> reports;
    const ErrorReporter previous =
        SetErrorReporter([&](const std::string& message) { reports.push_back(message); });
    const NodeId node = tree->addRoot("first;boom;last");
    std::vector<DrawnCell> cells = cellsOf(node);
    EXPECT_EQ(cells.size(), 3u) << "the row goes on with its next cell";
    cellsOf(node);
    QTest::qWait(20);
    EXPECT_EQ(reports, std::vector<std::string>{"Bitmap image is not valid."});
    SetErrorReporter(previous);
}

}  // namespace
}  // namespace corvane
