// The control's procedures apart from any window system, on a host of fixed
// geometry and fixed metrics: the settings' writers, links under points and
// the pointer over them, presses and keys, a row of cells painted, errors
// reported once, cut cells, and the header's sections.
#include "corvane/core/control/control_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/control/fixed_host.h"
#include "corvane/core/control/error_report.h"
#include "corvane/core/model/node_model.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/renderer/contrast.h"
#include "corvane/renderer/fixed_canvas.h"

namespace corvane {
namespace {

// Columns 100, 50 and 50; 8-point text is 8 pixels a character and 16 high.
class ControlCoreTest : public testing::Test {
protected:
    ControlCoreTest() {
        for (int width : {100, 50, 50}) host.columns().Add().setWidth(width);
        host.columnChanges = 0;
    }
    std::vector<std::string> take() { return std::exchange(host.events, {}); }

    FixedHost host;
};

using Strings = std::vector<std::string>;

TEST_F(ControlCoreTest, WritersStoreTheValueAndTellWhetherItChanged) {
    host.setSeparator("|");
    host.setSeparator("|");
    host.setURLColor(clRed);
    host.setSelectionColor(clHighlight);
    host.setAnchorHint(true);
    EXPECT_EQ(host.separator(), "|");
    EXPECT_EQ(host.urlColor(), clRed);
    EXPECT_TRUE(host.anchorHint());
    const std::vector<std::pair<ControlSetting, bool>> expected = {{ControlSetting::Separator, true},
                                                                   {ControlSetting::Separator, false},
                                                                   {ControlSetting::URLColor, true},
                                                                   {ControlSetting::SelectionColor, false},
                                                                   {ControlSetting::AnchorHint, true}};
    EXPECT_EQ(host.written, expected);
}

// A new control has lines and a gap of 2; only the writer ties the two.
TEST_F(ControlCoreTest, ColumnLinesTieTheCellGapAndAnUnchangedValueDoesNothing) {
    EXPECT_TRUE(host.columnLines());
    EXPECT_EQ(host.cellGap(), 2);
    host.setColumnLines(true);
    EXPECT_TRUE(host.written.empty());
    host.setColumnLines(false);
    EXPECT_EQ(host.cellGap(), 2);
    host.setColumnLines(true);
    EXPECT_EQ(host.cellGap(), 4);
    EXPECT_EQ(host.written.size(), 2u);
}

TEST_F(ControlCoreTest, ColumnWidthsAndFontsPastTheLastColumnAreTheControls) {
    EXPECT_EQ(host.GetColumnWidth(0), 100);
    EXPECT_EQ(host.GetColumnWidth(1), 50);
    EXPECT_EQ(host.GetColumnWidth(2), 513);
    EXPECT_EQ(host.GetColumnWidth(3), 513);
    Font font;
    font.name = "Control";
    host.setControlFont(font);
    EXPECT_EQ(host.GetColumnFont(5).name, "Control");
    EXPECT_EQ(host.columns().Add().font().name, "Control");
    EXPECT_EQ(host.columnChanges, 1);
}

Font Named(const char* name) {
    Font font;
    font.name = name;
    return font;
}

// The desktop's font is followed, by the control and the columns without a
// font of their own, until the program sets one or changes it in place.
TEST_F(ControlCoreTest, TheDesktopsFontIsFollowedUntilTheProgramSetsOne) {
    host.columns().Items(1).setFont(Named("Own"));
    host.followFont(Named("Desktop"));
    EXPECT_EQ(host.controlFont().name, "Desktop");
    EXPECT_EQ(host.GetColumnFont(0).name, "Desktop");
    EXPECT_EQ(host.GetColumnFont(1).name, "Own");
    EXPECT_EQ(host.GetColumnFont(5).name, "Desktop");
    EXPECT_FALSE(host.controlFontSet());
    host.followFont(Named("Desktop"));
    const std::vector<std::pair<ControlSetting, bool>> told = {{ControlSetting::ControlFont, true},
                                                               {ControlSetting::ControlFont, false}};
    EXPECT_EQ(host.written, told);

    struct Case {
        const char* name;
        void (*set)(FixedHost&);
    };
    const Case cases[] = {
        {"set", [](FixedHost& control) { control.setControlFont(Named("Program")); }},
        {"set to the desktop's", [](FixedHost& control) { control.setControlFont(control.controlFont()); }},
        {"changed in place", [](FixedHost& control) { control.writableControlFont().height = -20; }},
    };
    for (const Case& c : cases) {
        FixedHost set;
        set.followFont(Named("Desktop"));
        c.set(set);
        const Font font = set.controlFont();
        set.followFont(Named("Later"));
        EXPECT_EQ(set.controlFont(), font) << c.name;
        EXPECT_TRUE(set.controlFontSet()) << c.name;
    }
}

// A line of the caption fits below its 2-pixel inset and above the bevel,
// inside the frame; never lower than 18, which fits 8 points of
// "MS Sans Serif" (13 pixels).
TEST(HeaderHeight, FitsACaptionLineOfTheFont) {
    const std::pair<int, int> cases[] = {{0, 18}, {10, 18}, {13, 18}, {14, 19}, {29, 34}};
    for (const auto& [line, height] : cases) EXPECT_EQ(FittingHeaderHeight(line), height) << line;
}

// On the fixed canvas a line of S points is 2 x S pixels high.
TEST_F(ControlCoreTest, TheHeaderFitsTheFontOnTheProbeCanvas) {
    const std::pair<int, int> cases[] = {{16, 37}, {8, 21}, {4, 18}};
    for (const auto& [points, height] : cases) {
        Font font;
        font.setSize(points);
        EXPECT_EQ(host.fittingHeaderHeight(font), height) << points;
    }
}

// "site" in cell 1 is laid out from x 101, one pixel in, and its 32 pixels
// are hit from 101 through 133, its right edge.
TEST_F(ControlCoreTest, TheLinkUnderAPointIsFoundInItsCell) {
    const NodeId golf = host.addRoot("Golf;<A href=\"https://golf\">site</A>;55");
    struct Case {
        int x, y;
        const char* anchor;
    };
    const Case cases[] = {{101, 8, "https://golf"},
                          {133, 15, "https://golf"},
                          {100, 8, ""},
                          {134, 8, ""},
                          {50, 8, ""},
                          {110, 16, ""}};
    for (const Case& c : cases) EXPECT_EQ(host.AnchorAtPoint(golf, c.x, c.y), c.anchor) << c.x << "," << c.y;
    EXPECT_EQ(host.AnchorAtPoint(golf + 1, 110, 8), "") << "no such node";
}

TEST_F(ControlCoreTest, ThePointerOverLinksRaisesTheEventsAndTheHand) {
    host.addRoot("Golf;<A href=\"https://golf\">site</A>");
    host.addRoot("Polo;<A href=\"https://polo\">site</A>");
    host.pointerMoved(110, 8);
    host.pointerMoved(112, 9);
    EXPECT_EQ(take(), (Strings{"enter 0 https://golf", "hand"}));
    host.pointerMoved(110, 24);
    EXPECT_EQ(take(), (Strings{"exit 1 https://golf", "enter 1 https://polo"}));
    EXPECT_EQ(host.LastAnchor(), "https://polo");
    EXPECT_TRUE(host.onLink());
    host.pointerMoved(110, 100);
    EXPECT_EQ(take(), (Strings{"exit 1 https://polo", "arrow"})) << "below the rows";
    host.pointerMoved(50, 8);
    host.pointerLeft();
    EXPECT_EQ(take(), Strings{});
}

// The rows moving under a pointer that stays: the host moves it to where it
// was seen, and leaving the rows forgets it.
TEST_F(ControlCoreTest, ThePointerIsRememberedUntilItLeavesTheRows) {
    EXPECT_FALSE(host.pointerPosition());
    host.addRoot("Golf");
    host.pointerMoved(110, 8);
    ASSERT_TRUE(host.pointerPosition());
    EXPECT_EQ(host.pointerPosition()->x, 110);
    EXPECT_EQ(host.pointerPosition()->y, 8);
    host.pointerMoved(30, 300);
    ASSERT_TRUE(host.pointerPosition()) << "below the rows, still over the tree";
    EXPECT_EQ(host.pointerPosition()->y, 300);
    host.pointerLeft();
    EXPECT_FALSE(host.pointerPosition());
}

// A double click on a link leaves the node as it was; anywhere else the
// tree's own handling goes on, and off the button the node is activated. A
// right press selects the node under it and clicks no link.
TEST_F(ControlCoreTest, DoubleClicksOnLinksAndRightPressesAreNotTheTreesOwn) {
    host.addRoot("Golf;<A href=\"https://golf\">site</A>");
    host.addRoot("Polo");
    EXPECT_FALSE(host.leftDoubleClicked(110, 8, false));
    EXPECT_TRUE(host.leftDoubleClicked(50, 8, false));
    EXPECT_TRUE(host.leftDoubleClicked(110, 24, false));
    EXPECT_TRUE(host.leftDoubleClicked(10, 24, true)) << "on the button";
    EXPECT_TRUE(host.leftDoubleClicked(110, 300, false));
    EXPECT_EQ(take(), (Strings{"activated 0", "activated 1"}));
    EXPECT_EQ(host.rightPressed(110, 8), NodeId{0});
    EXPECT_EQ(host.rightPressed(50, 24), NodeId{1});
    EXPECT_EQ(host.rightPressed(50, 300), NoNode);
    EXPECT_EQ(take(), (Strings{"select 0", "select 1"}));
}

TEST_F(ControlCoreTest, APressSelectsTheNodeAndClicksALinkUnderIt) {
    host.addRoot("Golf;<A href=\"https://golf\">site</A>");
    host.addRoot("Polo");
    host.leftPressed(110, 8);
    host.leftPressed(110, 24);
    host.leftPressed(110, 40);
    EXPECT_EQ(take(), (Strings{"select 0", "click 0 https://golf", "select 1"}));
}

// Fields past the last column are never shown: their links are out of reach.
TEST_F(ControlCoreTest, EnterClicksTheFirstReachableLinkAndCtrlCCopiesTheRow) {
    EXPECT_FALSE(host.enterPressed()) << "nothing selected";
    EXPECT_FALSE(host.copyPressed());
    const NodeId golf =
        host.addRoot("<B>Golf</B>;;<A href=\"https://one\">1</A>;<A href=\"https://four\">4</A>");
    host.selected = golf;
    EXPECT_TRUE(host.enterPressed());
    EXPECT_EQ(take(), (Strings{"click 0 https://one", "activated 0"}));
    EXPECT_TRUE(host.copyPressed());
    EXPECT_EQ(host.copied, "Golf\t\t1\t4\nhttps://one");
    host.columns().Delete(2);
    EXPECT_FALSE(host.enterPressed()) << "a row without links is activated, the key handed on";
    EXPECT_EQ(take(), Strings{"activated 0"});
    EXPECT_TRUE(host.copyPressed());
    EXPECT_EQ(host.copied, "Golf\t\t1\t4");
}

// The texts a painted row left on the canvas, with their rectangles' left
// edges and colours.
struct DrawnText {
    std::string text;
    int left;
    TColor color;
    bool operator==(const DrawnText& other) const {
        return text == other.text && left == other.left && color == other.color;
    }
};

std::vector<DrawnText> Texts(const FixedCanvas& canvas) {
    std::vector<DrawnText> texts;
    for (const CanvasOperation& operation : canvas.operations()) {
        if (operation.kind == CanvasOperation::Kind::Text)
            texts.push_back({operation.text, operation.rect.left, operation.font.color});
    }
    return texts;
}

TEST_F(ControlCoreTest, ASelectedFocusedRowIsFilledFramedAndItsCellsStandInTheirColumns) {
    host.setReadableColors(false);
    const NodeId golf = host.addRoot("Golf;1400;55");
    FixedCanvas canvas;
    std::vector<TRect> frames;
    host.beginPaint({});
    host.paintCellRow(canvas, {golf, {0, 0, 513, RowHeight}, 19, true, true, true}, clWindow,
                      [&](const TRect& rect, const FixedHost::FocusFrameLook& look) {
                          frames.push_back(rect);
                          EXPECT_TRUE(look.inverted);
                      });
    ASSERT_FALSE(canvas.operations().empty());
    const CanvasOperation& fill = canvas.operations().front();
    EXPECT_EQ(fill.kind, CanvasOperation::Kind::Fill);
    EXPECT_EQ(fill.rect, (TRect{19, 0, 513, RowHeight}));
    EXPECT_EQ(fill.color, clHighlight);
    EXPECT_EQ(frames, (std::vector<TRect>{{19, 0, 513, RowHeight}}));
    // Lines start one pixel into their rectangle.
    EXPECT_EQ(Texts(canvas), (std::vector<DrawnText>{{"Golf", 20, clHighlightText},
                                                     {"1400", 101, clHighlightText},
                                                     {"55", 151, clHighlightText}}));
}

// A node indented past the first column's end has no first cell; the
// ground begins at that end, so the cells left of the node's indent stand on
// the selection too (their text in the selection's colour would vanish on
// the tree's), and the tree's lines and buttons there are covered.
TEST_F(ControlCoreTest, ADeepSelectedRowsGroundBeginsAtTheFirstColumnsEnd) {
    host.setReadableColors(false);
    NodeId node = host.addRoot("0");
    for (int level = 1; level <= 5; ++level) node = host.addChild(node, "x");
    host.setNodeText(node, "Golf;1781;10");
    struct Case {
        int firstCellLeft;
        int groundLeft;
    };
    for (const Case& c : {Case{114, 100}, Case{60, 60}, Case{100, 100}}) {
        SCOPED_TRACE(c.firstCellLeft);
        FixedCanvas canvas;
        std::vector<TRect> frames;
        host.beginPaint({});
        host.paintCellRow(
            canvas, {node, {0, 0, 513, RowHeight}, c.firstCellLeft, true, true, true}, clWindow,
            [&](const TRect& rect, const FixedHost::FocusFrameLook&) { frames.push_back(rect); });
        const CanvasOperation& fill = canvas.operations().front();
        EXPECT_EQ(fill.kind, CanvasOperation::Kind::Fill);
        EXPECT_EQ(fill.rect, (TRect{c.groundLeft, 0, 513, RowHeight}));
        EXPECT_EQ(fill.color, clHighlight);
        EXPECT_EQ(frames, (std::vector<TRect>{{c.groundLeft, 0, 513, RowHeight}}));
        for (const DrawnText& text : Texts(canvas)) EXPECT_GE(text.left, c.groundLeft) << text.text;
    }
}

// Scrolled sideways, the columns, their lines and their cells move left with
// the rows; the last column still reaches the control's end.
TEST_F(ControlCoreTest, ScrolledColumnsMoveWithTheRows) {
    host.setReadableColors(false);
    host.scroll = 30;
    const NodeId golf = host.addRoot("Golf;1400;55");
    FixedCanvas canvas;
    host.beginPaint({});
    host.paintCellRow(canvas, {golf, {0, 0, 513, RowHeight}, host.firstCellLeftOf(golf), false, false, true},
                      clWindow, [](const TRect&, const FixedHost::FocusFrameLook&) {});
    EXPECT_EQ(Texts(canvas),
              (std::vector<DrawnText>{
                  {"Golf", -10, clWindowText}, {"1400", 71, clWindowText}, {"55", 121, clWindowText}}));
    EXPECT_EQ(host.cellGeometry().cell(2, 0, 0, RowHeight), (TRect{120, 0, 511, RowHeight}));
    FixedCanvas lines;
    host.paintColumnLines(lines, 200, clWindow);
    std::vector<TRect> drawn;
    for (const CanvasOperation& operation : lines.operations()) drawn.push_back(operation.rect);
    EXPECT_EQ(drawn, (std::vector<TRect>{{68, 0, 68, 200}, {118, 0, 118, 200}}));
}

// The range reaches every column's stored width, the last one's too.
TEST_F(ControlCoreTest, TheColumnsWidthCountsEveryStoredWidth) {
    EXPECT_EQ(host.columnsWidth(), 200);
    host.columns().Items(2).setWidth(900);
    EXPECT_EQ(host.columnsWidth(), 1050);
    host.columns().Items(0).setWidth(-2000);
    EXPECT_EQ(host.columnsWidth(), 0);
}

// Readable colours keep navy text off the navy selection, and draw the focus
// frame's dots in a colour that stands out.
TEST_F(ControlCoreTest, ReadableColorsLightenTextOnTheSelectionAndColourTheFrame) {
    const NodeId golf = host.addRoot("<FONT color=\"clNavy\">Golf</FONT>");
    host.setSelectionFontColor(clNavy);
    FixedCanvas canvas;
    host.beginPaint({});
    host.paintCellRow(canvas, {golf, {0, 0, 513, RowHeight}, 19, true, false, true}, clWindow,
                      [](const TRect&, const FixedHost::FocusFrameLook&) { ADD_FAILURE() << "no focus"; });
    const std::vector<DrawnText> texts = Texts(canvas);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GE(ContrastRatio(texts[0].color, RGBColor(0, 0, 128)), TextContrast);
    const FixedHost::FocusFrameLook look = host.focusFrameLook();
    EXPECT_FALSE(look.inverted);
    EXPECT_GE(ContrastRatio(look.color, RGBColor(0, 0, 128)), LineContrast);
}

TEST_F(ControlCoreTest, ColumnLinesStandTwoPixelsLeftOfTheEdges) {
    FixedCanvas canvas;
    host.setReadableColors(false);
    host.paintColumnLines(canvas, 200, clWindow);
    std::vector<TRect> lines;
    for (const CanvasOperation& operation : canvas.operations()) lines.push_back(operation.rect);
    EXPECT_EQ(lines, (std::vector<TRect>{{98, 0, 98, 200}, {148, 0, 148, 200}}));
    EXPECT_EQ(canvas.operations().front().color, clSilver);
}

// A picture file that is no picture fails its cell, not the paint: the other
// cells are drawn, and the error is reported once, after the event.
TEST_F(ControlCoreTest, AnErrorInACellIsReportedOnceAfterThePaint) {
    std::vector<std::string> reported;
    const ErrorReporter before =
        SetErrorReporter([&](const std::string& message) { reported.push_back(message); });
    const NodeId node = host.addRoot("<IMG src=\"file://broken.bmp\">;next");
    for (int paint = 0; paint < 3; ++paint) {
        FixedCanvas canvas;
        canvas.metrics().addBrokenPictureFile("broken.bmp");
        host.beginPaint({});
        host.paintCellRow(canvas, {node, {0, 0, 513, RowHeight}, 19, false, false, true}, clWindow,
                          [](const TRect&, const FixedHost::FocusFrameLook&) {});
        EXPECT_EQ(Texts(canvas).size(), 1u) << "the next cell is drawn";
    }
    EXPECT_EQ(host.scheduledReports, 1);
    EXPECT_TRUE(reported.empty()) << "nothing during the paint";
    host.reportPendingErrors();
    EXPECT_EQ(reported, Strings{"Bitmap image is not valid."});
    host.reportPendingErrors();
    EXPECT_EQ(reported.size(), 1u);
    SetErrorReporter(before);
}

// "A much longer first cell" does not fit between 19 and 98.
TEST_F(ControlCoreTest, ACutCellIsKnownFromItsPaint) {
    const NodeId node = host.addRoot("A much <B>longer</B> first cell;x");
    EXPECT_EQ(host.cutCellAt(node, 30, 8, "\n"), std::nullopt) << "before any paint";
    FixedCanvas canvas;
    host.beginPaint({});
    host.paintCellRow(canvas, {node, {0, 0, 513, RowHeight}, 19, false, false, true}, clWindow,
                      [](const TRect&, const FixedHost::FocusFrameLook&) {});
    const std::optional<FixedHost::CutCellTip> tip = host.cutCellAt(node, 30, 8, "\n");
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->text, "A much longer first cell");
    EXPECT_EQ(tip->rect, (TRect{19, 0, 98, RowHeight}));
    EXPECT_EQ(host.cutCellAt(node, 110, 8, "\n"), std::nullopt) << "the second cell fits";
}

// "3.0 quattro" is 88 pixels; the first cell, 19 to 98, has 78. Cut, it ends
// in an ellipsis where it fits, and keeps its tip; without eliding the
// second word goes to a line below the row, out of sight.
TEST_F(ControlCoreTest, ACellThatDoesNotFitEndsInAnEllipsisAndKeepsItsTip) {
    const NodeId node = host.addRoot("3.0 quattro;x");
    const auto paint = [&] {
        FixedCanvas canvas;
        host.beginPaint({});
        host.paintCellRow(canvas, {node, {0, 0, 513, RowHeight}, 19, false, false, true}, clWindow,
                          [](const TRect&, const FixedHost::FocusFrameLook&) {});
        return Texts(canvas);
    };
    host.setReadableColors(false);
    EXPECT_TRUE(host.elideCells()) << "on for a control made in code";
    EXPECT_EQ(paint(), (std::vector<DrawnText>{{"3.0 ", 20, clWindowText},
                                               {"quat\xE2\x80\xA6", 52, clWindowText},
                                               {"x", 101, clWindowText}}));
    ASSERT_TRUE(host.cutCellAt(node, 30, 8, "\n").has_value());
    EXPECT_EQ(host.cutCellAt(node, 30, 8, "\n")->text, "3.0 quattro");

    host.written.clear();
    host.setElideCells(false);
    host.setElideCells(false);
    EXPECT_EQ(host.written,
              (std::vector<std::pair<ControlSetting, bool>>{{ControlSetting::ElideCells, true}}));
    EXPECT_EQ(paint(), (std::vector<DrawnText>{{"3.0 ", 20, clWindowText}, {"x", 101, clWindowText}}));
    ASSERT_TRUE(host.cutCellAt(node, 30, 8, "\n").has_value());
}

// The link under the pointer is where the cut line draws it: not on the part
// the ellipsis stands for.
TEST_F(ControlCoreTest, LinksAreFoundOnTheCutLineAsItIsDrawn) {
    const NodeId node = host.addRoot("ab <A href=\"u\">cdefghijkl</A>;x");
    EXPECT_EQ(host.AnchorAtPoint(node, 60, 8), "u");
    EXPECT_EQ(host.AnchorAtPoint(node, 95, 8), "") << "cut away";
    host.setElideCells(false);
    EXPECT_EQ(host.AnchorAtPoint(node, 95, 8), "u") << "clipped at the cell's edge, but there";
}

// Presses on a header of sections 100, 50 and the rest.
TEST(HeaderSections, APressFallsOnTheSectionThroughItsRightEdge) {
    const std::vector<HeaderSection> sections = {{100, "a"}, {50, "b"}, {362, "c"}};
    const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {100, 0}, {101, 1}, {150, 1}, {151, 2}, {9999, 2}};
    for (const auto& [x, section] : cases) EXPECT_EQ(SectionAt(sections, x), section) << x;
    EXPECT_EQ(SectionAt({}, 50), -1);
}

// A painted section: its area's left and right, and its caption's.
struct Span {
    int left, right, captionLeft, captionRight;
    bool operator==(const Span& other) const {
        return left == other.left && right == other.right && captionLeft == other.captionLeft &&
               captionRight == other.captionRight;
    }
};

struct PaintedCase {
    const char* name;
    int clientWidth;
    std::vector<int> widths;
    std::vector<Span> spans;
};

TEST(HeaderSections, SectionsArePaintedLeftToRightAndTheLastReachesTheEnd) {
    const PaintedCase cases[] = {
        {"three sections", 512, {100, 50, 50}, {{0, 100, 2, 98}, {100, 150, 102, 148}, {150, 512, 152, 510}}},
        {"cut at the end", 400, {300, 300, 50}, {{0, 300, 2, 298}, {300, 400, 302, 398}}},
        {"none", 300, {}, {{0, 300, 2, 298}}},
        {"within a pixel of the end", 300, {299, 50}, {{0, 300, 2, 298}}},
        // A pixel beyond the left end at most; the caption keeps its place.
        {"a negative width", 300, {-50, 100}, {{0, -1, 2, -52}, {-1, 300, -48, 298}}},
    };
    for (const PaintedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HeaderSection> sections;
        for (int width : c.widths) sections.push_back({width, "x"});
        std::vector<Span> spans;
        ForEachPaintedSection(sections, c.clientWidth, 18, [&](const PaintedSection& section) {
            spans.push_back(
                {section.area.left, section.area.right, section.captionRect.left, section.captionRect.right});
            EXPECT_EQ(section.captionRect.top, CaptionInset);
            EXPECT_EQ(section.captionRect.bottom, 18 - CaptionInset);
        });
        EXPECT_EQ(spans, c.spans);
    }
}

// Each caption two pixels inside its filled section, links in the link
// colour; a caption that fails is reported and the sections after it still
// paint.
TEST_F(ControlCoreTest, HeaderSectionsAreFilledCaptionedAndBevelled) {
    std::vector<std::string> reported;
    const ErrorReporter before =
        SetErrorReporter([&](const std::string& message) { reported.push_back(message); });
    host.setURLColor(clRed);
    FixedCanvas canvas;
    canvas.metrics().addBrokenPictureFile("broken.bmp");
    std::vector<int> bevels;
    host.paintHeaderSections(
        canvas, {{100, "<A href=\"x\">Make</A>"}, {50, "<IMG src=\"file://broken.bmp\">"}, {362, "C"}}, 512,
        18, clBtnFace, true, [&](const PaintedSection& section) { bevels.push_back(section.area.left); });
    EXPECT_EQ(bevels, (std::vector<int>{0, 100, 150}));
    EXPECT_EQ(Texts(canvas),
              (std::vector<DrawnText>{{"Make", 3, clRed}, {"C", 153, host.controlFont().color}}));
    std::vector<TRect> fills;
    for (const CanvasOperation& operation : canvas.operations()) {
        if (operation.kind == CanvasOperation::Kind::Fill && operation.color == clBtnFace)
            fills.push_back(operation.rect);
    }
    EXPECT_EQ(fills, (std::vector<TRect>{{0, 0, 100, 18}, {100, 0, 150, 18}, {150, 0, 512, 18}}));
    EXPECT_EQ(host.scheduledReports, 1);
    host.reportPendingErrors();
    EXPECT_EQ(reported, Strings{"Bitmap image is not valid."});
    SetErrorReporter(before);
}

// Column 0 keeps room for the indent and the node pictures; the width goes
// into the column untold, so that the header is not rebuilt under the drag.
TEST_F(ControlCoreTest, ADraggedSectionStoresItsWidthAndColumnZeroKeepsRoomForTheTree) {
    struct Case {
        int imageWidth, section, dragged, stored;
    };
    const Case cases[] = {{0, 0, 10, 19}, {16, 0, 10, 35}, {16, 0, 60, 60}, {16, 1, 3, 3}, {0, 5, 3, 3}};
    for (const Case& c : cases) {
        host.imageWidth = c.imageWidth;
        EXPECT_EQ(host.sectionDragged(c.section, c.dragged), c.stored) << c.section << " to " << c.dragged;
        if (c.section < host.columns().Count()) {
            EXPECT_EQ(host.columns().Items(c.section).width(), c.stored);
        }
    }
    EXPECT_EQ(host.columnChanges, 0);
}

TEST(HeaderPlacement, TheHeaderStandsAboveTheTreeOnePixelNarrower) {
    EXPECT_EQ(HeaderAbove({8, 24, 521, 124}, 18), (TRect{8, 8, 520, 26}));
    EXPECT_EQ(HeaderAbove({10, 30, 410, 230}, 24), (TRect{10, 8, 409, 32}));
}

}  // namespace
}  // namespace corvane
