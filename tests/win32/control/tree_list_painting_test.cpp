// TreeList's rows as the tree view paints them through custom draw into a
// device context (WM_PRINTCLIENT): cells in their columns, the selection,
// the column lines; and errors of painting reported once, after the paint.
#include <string>
#include <vector>

#include "corvane/core/control/cell_cache.h"
#include "corvane/core/control/error_report.h"
#include "corvane/renderer/picture.h"
#include "test_files.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Silver = 0xC0C0C0;
constexpr std::uint32_t Green = 0x008000;
constexpr std::uint32_t Yellow = 0xFFFF00;

using TreeListPainting = TreeListTest;

TEST_F(TreeListPainting, RedFontCellIsDrawnInsideItsCell) {
    list().setReadableColors(false);  // red on white, 4 to 1, would be darkened
    load("First;<font color=\"clred\">RRRR</font>;last\nNext;a;b\n");
    const auto surface = print();
    const TRect cell = list().cellRect(node({0}), 1);
    const TRect red = surface->bounds([](std::uint32_t pixel) { return pixel == Red; });
    ASSERT_LT(red.left, red.right) << "no red drawn";
    EXPECT_TRUE(Contains(cell, red)) << red.left << "," << red.top << "," << red.right << "," << red.bottom;
    // Black text stands in the other cells of the row.
    const TRect first = list().cellRect(node({0}), 0);
    EXPECT_GT(surface->count([&](int x, int y, std::uint32_t pixel) {
        return pixel == Black && x >= first.left && x < first.right && y >= first.top && y < first.bottom;
    }),
              0);
}

// A repaint replays the cells the first paint laid out, pixel for pixel; a
// cell of the image list's pictures too.
TEST_F(TreeListPainting, ARepaintReplaysTheCellsItLaidOutBefore) {
    load("First;<font color=\"clred\">RRRR</font>;last\nNext;<B>a</B>;b\n");
    list().cellCache().clear();
    const auto first = print();
    ASSERT_GT(list().cellCache().cells(), 0u);
    const std::size_t kept = list().cellCache().cells();
    const auto again = print();
    EXPECT_EQ(list().cellCache().cells(), kept) << "nothing laid out anew";
    EXPECT_EQ(again->count([&](int x, int y, std::uint32_t pixel) { return pixel != first->pixel(x, y); }),
              0);
}

// The tree's own label would show the node's plain text, separators and
// all, from the label's start; the cells cover it. Here every cell past the
// first is empty, so nothing but the column lines shows right of "a".
TEST_F(TreeListPainting, TreesOwnLabelDoesNotShow) {
    load("a" + std::string(80, ';') + "\n");
    list().setReadableColors(false);  // the lines in their own silver
    ASSERT_EQ(list().selectedNode(), NoNode);
    const auto surface = print();
    const int start = list().cellRect(node({0}), 0).left + 20;
    EXPECT_EQ(surface->count([&](int x, int y, std::uint32_t pixel) {
        return x >= start && y < RowHeight && pixel != White && pixel != Silver;
    }),
              0);
}

TEST_F(TreeListPainting, ColumnLinesStandTwoPixelsLeftOfTheEdges) {
    load("a;b;c\n");
    list().setReadableColors(false);        // the lines in their own silver
    const int below = client().bottom - 3;  // under the last row too
    struct Case {
        bool lines;
        std::uint32_t at98;
    };
    for (const Case& c : {Case{true, Silver}, Case{false, White}}) {
        list().setColumnLines(c.lines);
        const auto surface = print();
        EXPECT_EQ(surface->pixel(98, below), c.at98);
        EXPECT_EQ(surface->pixel(148, below), c.at98);
        EXPECT_EQ(surface->pixel(99, below), White);
        EXPECT_EQ(surface->pixel(300, below), White);
    }
}

TEST_F(TreeListPainting, SelectedRowIsFilledAndItsTextTakesTheSelectionColour) {
    load("one;plain text;x\ntwo;plain text;x\n");
    list().setSelectionColor(clGreen);
    list().setSelectionFontColor(clYellow);
    list().selectNode(node({1}));
    const auto surface = print();
    // The row's end, past every cell's text.
    EXPECT_EQ(surface->pixel(380, RowHeight + 8), Green);
    EXPECT_EQ(surface->pixel(380, 8), White);
    const TRect cell = list().cellRect(node({1}), 1);
    const int yellowInCell = surface->count([&](int x, int y, std::uint32_t pixel) {
        return pixel == Yellow && x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
    });
    EXPECT_GT(yellowInCell, 0);
    EXPECT_EQ(
        surface->count([](int, int y, std::uint32_t pixel) { return pixel == Yellow && y < RowHeight; }), 0);
}

// A selected node indented past a narrowed first column: the cells left of
// its label stand on the selection, so that their text in the selection's
// colour (here the tree's own) shows, and neither its row nor an unselected
// one shows the tree's lines or buttons right of the first column.
TEST_F(TreeListPainting, ADeepSelectedNodeKeepsItsCellsReadableAndTheTreeStaysInTheFirstColumn) {
    list().setReadableColors(false);
    list().setSelectionColor(clGreen);
    list().setSelectionFontColor(list().color());
    list().columns().Items(0).setWidth(40);
    load("r\n\tx\n\t\tx\n\t\t\tx;1781;10\n\t\t\ty;;\n\t\t\t\tz\n");
    expandDown(node({0, 0, 0}));
    list().selectNode(node({0, 0, 0, 0}));
    const int labelLeft = list().cellRect(node({0, 0, 0, 0}), 0).left;
    ASSERT_GT(labelLeft, 60) << "the label starts past the first column";
    const auto surface = print();
    struct Seen {
        int ground = 0, selection = 0, grey = 0;
    };
    // Between the first column's end and the label's start, in a row.
    const auto seen = [&](int row) {
        Seen found;
        for (int y = row * RowHeight; y < (row + 1) * RowHeight; ++y) {
            for (int x = 40; x < labelLeft; ++x) {
                const std::uint32_t pixel = surface->pixel(x, y);
                const std::uint32_t red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
                found.ground += pixel == White;
                found.selection += pixel == Green;
                found.grey += red == green && green == blue && pixel != White;
            }
        }
        return found;
    };
    const Seen selected = seen(3);
    EXPECT_GT(selected.selection, 200) << "the selection under the cells";
    EXPECT_GT(selected.ground, 5) << "the text, in the tree's colour, on it";
    EXPECT_EQ(selected.grey, 0) << "no tree lines";
    const Seen plain = seen(4);
    EXPECT_EQ(plain.ground, RowHeight * (labelLeft - 40)) << "no lines or button in the other row";
}

// Scrolled sideways, the columns, their lines and the header's sections move
// with the rows.
TEST_F(TreeListPainting, ScrolledSidewaysTheColumnsAndTheHeaderFollow) {
    list().setReadableColors(false);
    list().columns().Items(1).setHeader("<a href=\"x\">Lk</a>");
    list().setURLColor(clLime);
    std::string outline = "a;1;2\n";
    for (int level = 1; level <= 30; ++level) outline += std::string(std::size_t(level), '\t') + "deeper\n";
    load(outline);
    std::vector<int> path{0};
    for (int level = 1; level < 30; ++level) path.push_back(0);
    expandDown(node(path));
    SendMessageW(tree(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), 0);
    ASSERT_EQ(GetScrollPos(tree(), SB_HORZ), 30);
    const auto surface = print();
    const int below = client().bottom - 3;
    EXPECT_EQ(surface->pixel(68, below), Silver);
    EXPECT_EQ(surface->pixel(118, below), Silver);
    EXPECT_EQ(surface->pixel(98, below), White);
    EXPECT_EQ(list().cellRect(node({0}), 1).left, 70);
    RECT header{};
    GetClientRect(list().headerWindow(), &header);
    Surface caption(header.right, header.bottom);
    SendMessageW(list().headerWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(caption.dc()), PRF_CLIENT);
    const TRect link = caption.bounds([](std::uint32_t pixel) { return pixel == 0x00FF00; });
    ASSERT_LT(link.left, link.right) << "no caption drawn";
    EXPECT_TRUE(Contains(TRect{72, 2, 118, header.bottom - 2}, link)) << link.left;
}

// Blinking text shows and hides in turn on a clock of half the desktop's
// cursor blink time, which runs while the tree on screen shows some.
TEST_F(TreeListPainting, BlinkingTextShowsAndHidesInTurn) {
    const UINT blinkTime = GetCaretBlinkTime();
    ASSERT_TRUE(blinkTime > 0 && blinkTime < 2000) << blinkTime;
    const DWORD wait = 2 * blinkTime;
    load("b;<blink>BLINK</blink>;x\n");
    const TRect cell = list().cellRect(node({0}), 1);
    const auto inkInCell = [&] {
        return print()->count([&](int x, int y, std::uint32_t pixel) {
            return pixel != White && x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
        });
    };
    ShowWindow(form(), SW_SHOWNOACTIVATE);
    // Readable colours must not bring hidden text back into sight.
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable ? "readable colours" : "colours as given");
        list().setReadableColors(readable);
        EXPECT_GT(inkInCell(), 0);
        UpdateWindow(tree());
        ASSERT_TRUE(DispatchTimerOf(tree(), wait));
        EXPECT_EQ(inkInCell(), 0);
        ASSERT_TRUE(DispatchTimerOf(tree(), wait));
        EXPECT_GT(inkInCell(), 0);
    }
    // Without blinking text in view the clock stops.
    load("plain\n");
    UpdateWindow(tree());
    EXPECT_FALSE(DispatchTimerOf(tree(), blinkTime));
}

// Each distinct error is reported once, and only after the message that
// met it, when the posted report runs.
TEST_F(TreeListPainting, BrokenPictureIsReportedOnceAfterThePaint) {
    std::vector<std::string> reports;
    const ErrorReporter previous =
        SetErrorReporter([&reports](const std::string& message) { reports.push_back(message); });
    TemporaryFolder folder;
    const std::string path = folder.write("broken.bmp", "not a picture at all");
    load("pic;<img src=\"file://" + path + "\"> after;x\n");
    print();
    print();
    SendMessageW(tree(), WM_MOUSEMOVE, 0, Point(110, 5));
    EXPECT_TRUE(reports.empty()) << "reported inside the paint";
    PumpMessages();
    SetErrorReporter(previous);
    EXPECT_EQ(reports, std::vector<std::string>{std::string(InvalidPictureMessage) + "."});
}

}  // namespace
}  // namespace corvane::testing
