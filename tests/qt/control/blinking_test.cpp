// Text after BLINK tags in cells and header captions: shown and hidden in
// turn, the timer that turns the phase running only while such text is in
// sight, each tick repainting only the rows and sections that blink, and a
// desktop without a cursor blink keeping the text shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "control_fixture.h"
#include "corvane/qt/colors.h"
#include "corvane/renderer/blink_tag.h"

namespace corvane {
namespace {

// ---- finding the tag ----

struct TagCase {
    const char* name;
    std::string_view markup;
    bool holds;
};

void PrintTo(const TagCase& test, std::ostream* out) {
    *out << test.name;
}

class BlinkTag : public testing::TestWithParam<TagCase> {};

TEST_P(BlinkTag, FoundInAnyCaseAnywhere) {
    EXPECT_EQ(HoldsBlinkTag(GetParam().markup), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, BlinkTag,
    testing::Values(TagCase{"UpperCase", "<BLINK>x</BLINK>", true}, TagCase{"LowerCase", "<blink>x", true},
                    TagCase{"MixedCase", "<bLiNk>x", true},
                    TagCase{"AfterOtherText", "a;b<B>c</B><BLINK", true},
                    TagCase{"WithAttributes", "<BLINKING x=1>", true}, TagCase{"Empty", "", false},
                    TagCase{"NoTag", "plain;text", false}, TagCase{"ClosingTagOnly", "x</BLINK>", false},
                    TagCase{"WordWithoutBracket", "BLINK", false}, TagCase{"CutShort", "<BLIN", false},
                    TagCase{"BoldThenLink", "<B>LINK", false}),
    CaseName<TagCase>);

// ---- in the control ----

// Pixels in the part of the image that stand out from the ground around
// them: text of any colour, readable colours' too.
int InkIn(const QImage& image, const QRect& part, TColor groundColor) {
    const QColor ground = ToQColor(groundColor);
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - ground.red()) + std::abs(pixel.green() - ground.green()) +
                         std::abs(pixel.blue() - ground.blue()) >
                     120;
        }
    }
    return count;
}

// Gathers the regions of the paint events a widget receives.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

    QRegion region;
};

constexpr int FlashTime = 1000;

// The control 515 wide with columns 200 and 200 (cells from 19 to 196 and
// from 200 to 396) on a shown form, on a desktop whose cursor flashes every
// second unless a test says otherwise.
class Blinking : public ControlTest {
protected:
    void SetUp() override {
        QApplication::setCursorFlashTime(FlashTime);
        control->SetBounds(10, 40, 515, 200);
        addColumns({200, 200});
        ASSERT_NO_FATAL_FAILURE(showForm());
    }

    void TearDown() override { QApplication::setCursorFlashTime(savedFlashTime); }

    // The text pixels of the node's first and second cell, as painted now.
    std::pair<int, int> cellInk(NodeId node) {
        const QImage image = control->viewport()->grab().toImage();
        const QRect row = control->rowRect(node);
        return {InkIn(image, QRect(QPoint(19, row.top()), QPoint(196, row.bottom())), clWindow),
                InkIn(image, QRect(QPoint(200, row.top()), QPoint(396, row.bottom())), clWindow)};
    }

    // The text pixels inside the header's first and second section.
    std::pair<int, int> captionInk() {
        TCVHeader* target = header();
        if (target == nullptr) return {};
        const QImage image = target->grab().toImage();
        const QPoint client = target->clientRect().topLeft();
        return {InkIn(image, target->sectionRect(0).translated(client).adjusted(2, 2, -2, -2), clBtnFace),
                InkIn(image, target->sectionRect(1).translated(client).adjusted(2, 2, -2, -2), clBtnFace)};
    }

    // Ticks the phase through hidden and back: the blinking part has text in
    // the visible phase only, the steady part in both.
    static void expectBlink(BlinkPhase& phase, const std::function<std::pair<int, int>()>& ink) {
        ASSERT_TRUE(phase.visible()) << "blinking text starts shown";
        for (bool visible : {true, false, true}) {
            SCOPED_TRACE(visible ? "visible" : "hidden");
            ASSERT_EQ(phase.visible(), visible);
            const auto [blinking, steady] = ink();
            if (visible) {
                EXPECT_GT(blinking, 20);
            } else {
                EXPECT_EQ(blinking, 0);
            }
            EXPECT_GT(steady, 20);
            phase.tick();
        }
    }

    bool rowsBlink() const { return control->blinkPhase().timer().isActive(); }
    bool captionsBlink() const {
        TCVHeader* target = header();
        return target != nullptr && target->blinkPhase().timer().isActive();
    }

    const int savedFlashTime = QApplication::cursorFlashTime();
};

// With readable colours as well: hidden text stays out of sight.
TEST_F(Blinking, BlinkingCellTextShowsInOnePhaseOnly) {
    const NodeId node = control->addRoot("<BLINK>WWWW</BLINK>;MMMM");
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable ? "readable colours" : "colours as given");
        control->setReadableColors(readable);
        expectBlink(control->blinkPhase(), [&] { return cellInk(node); });
        control->blinkPhase().tick();  // shown again
    }
}

TEST_F(Blinking, BlinkingCaptionTextShowsInOnePhaseOnly) {
    control->columns().Items(0).setHeader("<blink>WWWW</blink>");
    control->columns().Items(1).setHeader("MMMM");
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    expectBlink(target->blinkPhase(), [&] { return captionInk(); });
}

// The timer runs while a row in view holds a BLINK tag, before and after a
// change of the rows; the change is left out where nothing changes.
struct TimerCase {
    const char* name;
    void (*arrange)(TCorvane&);
    bool runsBefore;
    void (*change)(TCorvane&);
    bool runsAfter;
};

void PrintTo(const TimerCase& test, std::ostream* out) {
    *out << test.name;
}

// A root with a child of the given text, collapsed or expanded.
void AddParentOf(TCorvane& control, std::string_view childText, bool expanded) {
    const NodeId parent = control.addRoot("parent;plain");
    control.addChild(parent, childText);
    control.setExpanded(parent, expanded);
}

void AddPlainRows(TCorvane& control) {
    for (int i = 0; i < 100; ++i) control.addRoot("plain;" + std::to_string(i));
}

void ScrollToEnd(TCorvane& control) {
    control.verticalScrollBar()->setValue(control.verticalScrollBar()->maximum());
}

class BlinkTimer : public Blinking, public testing::WithParamInterface<TimerCase> {};

TEST_P(BlinkTimer, RunsWhileBlinkingTextIsInView) {
    const TimerCase& test = GetParam();
    test.arrange(*control);
    settle();
    EXPECT_EQ(rowsBlink(), test.runsBefore);
    if (test.change) {
        test.change(*control);
        settle();
        EXPECT_EQ(rowsBlink(), test.runsAfter);
    }
    EXPECT_FALSE(captionsBlink()) << "captions without BLINK";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlinkTimer,
    testing::Values(TimerCase{"NoBlinkingRows", [](TCorvane& c) { c.addRoot("<B>bold</B>;plain"); }, false,
                              nullptr, false},
                    TimerCase{"BlinkingRowTextChanged",
                              [](TCorvane& c) { c.addRoot("plain;<BLINK>x</BLINK>"); }, true,
                              [](TCorvane& c) { c.setNodeText(c.nodeAtRow(0), "plain;x"); }, false},
                    TimerCase{"PlainRowTextChanged", [](TCorvane& c) { c.addRoot("plain"); }, false,
                              [](TCorvane& c) { c.setNodeText(c.nodeAtRow(0), "<blink>x"); }, true},
                    TimerCase{"NodesCleared", [](TCorvane& c) { c.addRoot("<blink>x"); }, true,
                              [](TCorvane& c) { c.clearNodes(); }, false},
                    TimerCase{"ScrolledOutOfView",
                              [](TCorvane& c) {
                                  c.addRoot("<BLINK>x");
                                  AddPlainRows(c);
                              },
                              true, ScrollToEnd, false},
                    TimerCase{"ScrolledIntoView",
                              [](TCorvane& c) {
                                  AddPlainRows(c);
                                  c.addRoot("<BLINK>x");
                              },
                              false, ScrollToEnd, true},
                    TimerCase{"CollapsedAway", [](TCorvane& c) { AddParentOf(c, "<BLINK>x", true); }, true,
                              [](TCorvane& c) { c.collapseAll(); }, false},
                    TimerCase{"ExpandedIntoView", [](TCorvane& c) { AddParentOf(c, "<BLINK>x", false); },
                              false, [](TCorvane& c) { c.expandAll(); }, true},
                    TimerCase{"ControlHidden", [](TCorvane& c) { c.addRoot("<BLINK>x"); }, true,
                              [](TCorvane& c) { c.setVisible(false); }, false}),
    CaseName<TimerCase>);

TEST_F(Blinking, CaptionTimerRunsWhileACaptionBlinks) {
    control->addRoot("<BLINK>x");
    settle();
    EXPECT_FALSE(captionsBlink()) << "a blinking row does not make the captions blink";
    control->columns().Items(1).setHeader("<BLINK>C1</BLINK>");
    settle();
    EXPECT_TRUE(captionsBlink());
    control->columns().Items(1).setHeader("C1");
    settle();
    EXPECT_FALSE(captionsBlink());
    control->columns().Items(0).setHeader("<blink>C0");
    settle();
    EXPECT_TRUE(captionsBlink());
    control->setVisible(false);
    EXPECT_FALSE(captionsBlink()) << "the header hides with the control";
    EXPECT_FALSE(rowsBlink());
}

// A tick repaints the rows and sections that blink and nothing else.
TEST_F(Blinking, ATickRepaintsOnlyWhatBlinks) {
    addColumns({100});
    control->columns().Items(1).setHeader("<BLINK>C1");
    const NodeId rows[] = {control->addRoot("plain"), control->addRoot("<BLINK>x"), control->addRoot("plain"),
                           control->addRoot("plain;<BLINK>x;plain"), control->addRoot("plain")};
    settle();
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    PaintedRegion cells(control->viewport());
    PaintedRegion captions(target);

    control->blinkPhase().tick();
    settle();
    EXPECT_EQ(cells.region, QRegion(control->rowRect(rows[1])) + control->rowRect(rows[3]));
    EXPECT_TRUE(captions.region.isEmpty());

    cells.region = QRegion();
    target->blinkPhase().tick();
    settle();
    EXPECT_EQ(captions.region, QRegion(target->sectionRect(1).translated(target->clientRect().topLeft())));
    EXPECT_TRUE(cells.region.isEmpty());
}

// The timer itself turns the phase, every half of the cursor's flash time.
TEST_F(Blinking, TheTimerTurnsThePhaseAtTheCursorRate) {
    QApplication::setCursorFlashTime(40);
    control->addRoot("<BLINK>x");
    settle();
    const BlinkPhase& phase = control->blinkPhase();
    ASSERT_TRUE(phase.timer().isActive());
    EXPECT_EQ(phase.timer().interval(), 20);
    ASSERT_TRUE(phase.visible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !phase.visible(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return phase.visible(); }, 5000));
}

// Repaints between ticks do not start the phase over, or a control that
// repaints more often than it blinks would never blink; a new flash time
// counts from the next paint.
TEST_F(Blinking, FrequentRepaintsDoNotHoldTheBlinkBack) {
    QApplication::setCursorFlashTime(40);
    control->addRoot("<BLINK>x");
    settle();
    const BlinkPhase& phase = control->blinkPhase();
    QElapsedTimer clock;
    clock.start();
    while (phase.visible() && clock.elapsed() < 5000) {
        control->viewport()->repaint();
        QTest::qWait(5);
    }
    EXPECT_FALSE(phase.visible()) << "repainted every 5 ms, a 20 ms phase still ends";
    QApplication::setCursorFlashTime(600);
    control->viewport()->repaint();
    EXPECT_EQ(phase.timer().interval(), 300);
    EXPECT_TRUE(phase.timer().isActive());
}

// Hidden, nothing blinks, and text caught in the hidden phase is shown
// again; a grab of the hidden control starts nothing either.
TEST_F(Blinking, AHiddenControlShowsItsTextAndRunsNoTimer) {
    const NodeId node = control->addRoot("<BLINK>WWWW</BLINK>;MMMM");
    settle();
    control->blinkPhase().tick();
    ASSERT_FALSE(control->blinkPhase().visible());
    control->setVisible(false);
    EXPECT_FALSE(rowsBlink());
    EXPECT_TRUE(control->blinkPhase().visible());
    control->viewport()->grab();
    EXPECT_FALSE(rowsBlink());
    control->setVisible(true);
    settle();
    EXPECT_TRUE(rowsBlink());
    EXPECT_GT(cellInk(node).first, 20);
}

// A desktop whose cursor does not blink blinks no text: shown, no timer. A
// flash time of 1 leaves no whole millisecond to a phase, which would make a
// timer spin. When the flash time goes while text is hidden, that text is
// repainted shown at the next paint of anything.
TEST_F(Blinking, WithoutACursorBlinkTheTextStaysShown) {
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    for (int flashTime : {0, 1}) {
        SCOPED_TRACE(flashTime);
        control->clearNodes();
        control->columns().Items(0).setHeader("<BLINK>WWWW</BLINK>");
        control->columns().Items(1).setHeader("MMMM");
        control->addRoot("plain");
        const NodeId node = control->addRoot("<BLINK>WWWW</BLINK>;MMMM");
        QApplication::setCursorFlashTime(FlashTime);
        settle();
        ASSERT_TRUE(rowsBlink());
        control->blinkPhase().tick();
        target->blinkPhase().tick();
        settle();

        QApplication::setCursorFlashTime(flashTime);
        PaintedRegion cells(control->viewport());
        control->viewport()->update(control->rowRect(control->nodeAtRow(0)));
        target->update();
        settle();
        EXPECT_FALSE(rowsBlink());
        EXPECT_FALSE(captionsBlink());
        EXPECT_TRUE(control->blinkPhase().visible());
        EXPECT_TRUE(target->blinkPhase().visible());
        EXPECT_TRUE(cells.region.contains(control->rowRect(node))) << "the hidden text is repainted";
        EXPECT_GT(cellInk(node).first, 20);
        EXPECT_GT(captionInk().first, 20);
    }
}

}  // namespace
}  // namespace corvane
