// The header base: sections and their widths, the client area inside the
// frame, resizing sections by dragging their borders, and the plain painting.
#include "corvane/qt/header_base.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// The limits of int serve as section widths, to show that sums of widths saturate instead of
// wrapping round.
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// Reads through sectionWidth, so the last entry is what remains of the client width and not the
// width that was stored.
std::vector<int> SectionWidths(const HeaderBase& header) {
    std::vector<int> widths;
    for (int index = 0; index < header.sectionCount(); ++index) widths.push_back(header.sectionWidth(index));
    return widths;
}

// Sections with the given widths and empty captions.
void SetSections(HeaderBase& header, const std::vector<int>& widths) {
    // Clearing first makes the call a full reset, so tests that loop over cases can reuse one
    // header.
    header.clearSections();
    for (std::size_t index = 0; index < widths.size(); ++index) {
        header.addSection("");
        // Replaces the default width that addSection gave. For the last section the value is
        // stored but does not show when read back.
        header.setSectionWidth(static_cast<int>(index), widths[index]);
    }
}

// One recorded OnSized call. The sender is compared by address, so a match means that this very
// header made the call.
struct SizedCall {
    const HeaderBase* sender;
    int section;
    int width;

    bool operator==(const SizedCall& other) const {
        return sender == other.sender && section == other.section && width == other.width;
    }
};

// The section and the width that a sized signal carried.
std::pair<int, int> Arguments(const QList<QVariant>& signal) {
    // QList::value gives an empty QVariant for a missing argument, which reads as 0 instead of
    // failing.
    return {signal.value(0).toInt(), signal.value(1).toInt()};
}

// GoogleTest finds this through the argument's namespace and uses it to print calls when an
// expectation fails.
void PrintTo(const SizedCall& call, std::ostream* out) {
    *out << "OnSized(" << call.sender << ", " << call.section << ", " << call.width << ")";
}

// A header in a window, 512 x 20 client pixels inside a single frame, with
// sections 100, 50 and 50 wide, whose OnSized calls are recorded.
class HeaderBaseTest : public testing::Test {
protected:
    HeaderBaseTest() {
        window.resize(600, 100);
        // The frame takes one pixel on each side, so 514 x 22 leaves 512 x 20 for the client area.
        // The last section then reads 512 - 150 = 362.
        header.setGeometry(20, 30, 514, 22);
        SetSections(header, {100, 50, 50});
        header.OnSized = [this](HeaderBase& sender, int section, int width) {
            sized.push_back({&sender, section, width});
        };
    }

    // Client coordinates to the widget's, half-way down the header.
    QPoint at(int clientX) const {
        // Positions outside the client area work as well: at(-1) is the frame's left column, and
        // at(900) lies beyond the widget.
        return header.clientRect().topLeft() + QPoint(clientX, header.clientHeight() / 2);
    }

    QWidget window;
    // Declared after the window so that it is destroyed first and leaves its parent; otherwise the
    // window would try to delete a child that is not on the heap.
    HeaderBase header{&window};
    std::vector<SizedCall> sized;
};

// The same on screen, for what needs a window: the pointer without a button
// pressed, and repainting.
class ShownHeaderBaseTest : public HeaderBaseTest {
protected:
    void SetUp() override {
        window.show();
        // A fatal failure in SetUp skips the test body, so no test hovers over a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Moves the pointer there with no button pressed.
    void hover(int clientX) { QTest::mouseMove(&header, at(clientX)); }

    // A widget without a cursor of its own reports its parent's, so the attribute is checked as
    // well as the shape.
    bool showsSizingCursor() const {
        return header.testAttribute(Qt::WA_SetCursor) && header.cursor().shape() == Qt::SplitHCursor;
    }
};

// ---- sections and the client area ----

TEST(HeaderBase, StartsEmptyAndResizableWithASingleFrame) {
    HeaderBase header;
    EXPECT_EQ(header.size(), QSize(250, 25));
    EXPECT_EQ(header.sectionCount(), 0);
    EXPECT_TRUE(header.allowResize());
    EXPECT_EQ(header.borderStyle(), bsSingle);
    // The frame's one pixel on each side turns 250 x 25 into a client area of 248 x 23 starting at
    // (1, 1).
    EXPECT_EQ(header.clientRect(), QRect(1, 1, 248, 23));
    EXPECT_EQ(header.clientWidth(), 248);
    EXPECT_EQ(header.clientHeight(), 23);
    // Without mouse tracking Qt sends move events only while a button is held, and the cursor
    // could not change over a border.
    EXPECT_TRUE(header.hasMouseTracking());
    // -1 stands for no drag in progress; 0 would be the first section.
    EXPECT_EQ(header.draggedSection(), -1);
}

TEST(HeaderBase, KeepsCaptionBytesInOrderAndGivesNewSectionsTheDefaultWidth) {
    HeaderBase header;
    // Captions are plain bytes: the second is not valid UTF-8, yet it must read back unchanged, as
    // must markup and the empty string.
    const std::vector<std::string> captions = {"<B>Name</B>", "caf\xE9", "", "\xC3\xA9t\xC3\xA9"};
    for (const std::string& caption : captions) header.addSection(caption);

    ASSERT_EQ(header.sectionCount(), 4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(header.sectionCaption(index), captions[static_cast<std::size_t>(index)]) << index;
    }
    // Stops before the fourth section, which is the last and so reads the rest of the client
    // width, not the default.
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(header.sectionWidth(index), HeaderBase::DefaultSectionWidth) << index;
    }
}

TEST(HeaderBase, ClearingRemovesEverySection) {
    HeaderBase header;
    SetSections(header, {100, 50});
    header.clearSections();
    EXPECT_EQ(header.sectionCount(), 0);
    EXPECT_EQ(header.sectionWidth(0), 0);

    // Two sections are added because a lone one would read the whole client width. The first must
    // have the default width, not the 100 stored before the clearing.
    header.addSection("again");
    header.addSection("");
    EXPECT_EQ(header.sectionCaption(0), "again");
    EXPECT_EQ(header.sectionWidth(0), HeaderBase::DefaultSectionWidth);
}

// Holds the widths as stored beside the widths as read back; the two can differ in the last entry.
struct WidthCase {
    const char* name;
    BorderStyle style;
    int widgetWidth;
    std::vector<int> written;
    std::vector<int> read;
};

TEST(HeaderBase, TheLastSectionReadsTheRestOfTheClientWidth) {
    // The last width is the client width less all the others. With 402 framed that is 400 - 600 =
    // -200, which is not raised to 0, and a width of -40 leaves 512 + 40 = 552. In the extreme
    // case 512 less twice IntMax is below the range of int, so the result stops at IntMin.
    const WidthCase cases[] = {
        {"single frame", bsSingle, 514, {100, 50, 50}, {100, 50, 362}},
        {"no frame", bsNone, 512, {100, 50, 50}, {100, 50, 362}},
        {"others wider than the header", bsSingle, 402, {300, 300, 50}, {300, 300, -200}},
        {"others exactly as wide", bsNone, 512, {512, 7}, {512, 0}},
        {"one section", bsSingle, 514, {80}, {512}},
        {"a negative width", bsNone, 512, {-40, 50}, {-40, 552}},
        {"extreme widths", bsNone, 512, {IntMax, IntMax, 1}, {IntMax, IntMax, IntMin}},
    };
    for (const WidthCase& test : cases) {
        SCOPED_TRACE(test.name);
        HeaderBase header;
        header.setBorderStyle(test.style);
        header.resize(test.widgetWidth, 20);
        SetSections(header, test.written);
        EXPECT_EQ(SectionWidths(header), test.read);
    }
}

TEST_F(HeaderBaseTest, ChangingTheBorderStyleMovesTheClientEdges) {
    header.setBorderStyle(bsNone);
    // Without a frame the client area is the whole widget, so the last section gains the two frame
    // columns: 514 - 150 = 364.
    EXPECT_EQ(header.clientRect(), QRect(0, 0, 514, 22));
    EXPECT_EQ(SectionWidths(header), (std::vector<int>{100, 50, 364}));

    header.setBorderStyle(bsSingle);
    EXPECT_EQ(header.clientRect(), QRect(1, 1, 512, 20));
    EXPECT_EQ(SectionWidths(header), (std::vector<int>{100, 50, 362}));
}

TEST_F(HeaderBaseTest, TheLastSectionsStoredWidthCountsOnceAnotherFollows) {
    // The 30 is stored although the section, being last, still reads 362. It shows once a fourth
    // section follows, which then reads 512 - 180 = 332.
    header.setSectionWidth(2, 30);
    EXPECT_EQ(header.sectionWidth(2), 362);

    header.addSection("fourth");
    EXPECT_EQ(SectionWidths(header), (std::vector<int>{100, 50, 30, 332}));
}

TEST_F(HeaderBaseTest, IndexesOutOfRangeAreIgnored) {
    header.addSection("last");
    // Four sections make 0 to 3 valid, so 4 is the first index past the end.
    for (int index : {-1, 4, IntMax, IntMin}) {
        SCOPED_TRACE(index);
        header.setSectionWidth(index, 77);
        EXPECT_EQ(header.sectionWidth(index), 0);
        EXPECT_EQ(header.sectionCaption(index), "");
        EXPECT_TRUE(header.sectionRect(index).isEmpty());
    }
    // None of the writes of 77 left a trace: the last section still reads 512 - 200 = 312.
    EXPECT_EQ(SectionWidths(header), (std::vector<int>{100, 50, 50, 312}));

    // With no sections even index 0 is out of range, and writing to it must not create one.
    HeaderBase empty;
    empty.setSectionWidth(0, 10);
    EXPECT_EQ(empty.sectionCount(), 0);
    EXPECT_EQ(empty.sectionWidth(0), 0);
}

// A null rectangle in rects means that the section must have no visible area.
struct RectCase {
    const char* name;
    int clientWidth;
    std::vector<int> widths;
    std::vector<QRect> rects;
};

TEST(HeaderBase, SectionRectsLieInTheClientAreaAndTheLastReachesItsEnd) {
    // Rectangles are the sections' spans clipped to the client area. With 300 and 300 in 400
    // pixels the second keeps 100 and the third, starting at 600, has nothing left. After a width
    // of -40 the next section starts at -40 and is cut to begin at 0. IntMin + IntMax is -1, so
    // the last section there starts just outside and fills the whole width.
    const RectCase cases[] = {
        {"sections that fit", 512, {100, 50, 50}, {{0, 0, 100, 20}, {100, 0, 50, 20}, {150, 0, 362, 20}}},
        {"cut at the right end", 400, {300, 300, 50}, {{0, 0, 300, 20}, {300, 0, 100, 20}, QRect()}},
        {"a negative width", 512, {-40, 50}, {QRect(), {0, 0, 512, 20}}},
        {"a section of no width", 512, {100, 0, 50}, {{0, 0, 100, 20}, QRect(), {100, 0, 412, 20}}},
        {"extreme widths", 512, {IntMin, IntMax, 5}, {QRect(), QRect(), {0, 0, 512, 20}}},
    };
    for (const RectCase& test : cases) {
        SCOPED_TRACE(test.name);
        HeaderBase header;
        // Adds the frame's two columns back, and 22 rows leave a client height of 20. The
        // rectangles are in client coordinates, so the first starts at x 0 despite the frame.
        header.resize(test.clientWidth + 2, 22);
        SetSections(header, test.widths);
        for (int index = 0; index < header.sectionCount(); ++index) {
            const QRect expected = test.rects[static_cast<std::size_t>(index)];
            // An invisible section may return any empty rectangle, so only the emptiness is
            // compared, not the coordinates.
            if (expected.isNull()) {
                EXPECT_TRUE(header.sectionRect(index).isEmpty()) << index;
            } else {
                EXPECT_EQ(header.sectionRect(index), expected) << index;
            }
        }
    }
}

// ---- repainting ----

class PaintCountingHeader : public HeaderBase {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        // Counts the event and then hands it on, so the header still paints as usual.
        ++paints;
        HeaderBase::paintEvent(event);
    }
};

TEST(HeaderBase, ChangesRepaintTheHeader) {
    // Each change differs from the starting state of 100 and 50 in a single frame. The last
    // section's stored width asks for a repaint too, although its width as read stays the same.
    const std::pair<const char*, std::function<void(HeaderBase&)>> changes[] = {
        {"a section's width", [](HeaderBase& header) { header.setSectionWidth(0, 120); }},
        {"the last section's width", [](HeaderBase& header) { header.setSectionWidth(1, 10); }},
        {"a new section", [](HeaderBase& header) { header.addSection("new"); }},
        {"clearing", [](HeaderBase& header) { header.clearSections(); }},
        {"the border style", [](HeaderBase& header) { header.setBorderStyle(bsNone); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        PaintCountingHeader header;
        SetSections(header, {100, 50});
        header.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
        ASSERT_TRUE(QTest::qWaitFor([&] { return header.paints > 0; }, 1000));
        // Showing the window may cause more than one paint. Pending events are handled before the
        // count is reset, so that those paints are not credited to the change.
        QCoreApplication::processEvents();
        header.paints = 0;

        change(header);
        // A repaint may come later through the event loop, so the test waits up to a second for
        // it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return header.paints > 0; }, 1000));
    }
}

// ---- the pointer over borders ----

struct CursorCase {
    int clientX;
    bool sizing;
};

TEST_F(ShownHeaderBaseTest, ShowsTheSizingCursorNearTheBordersOfAllButTheLastSection) {
    // Borders stand at 100 and 150 and catch the pointer up to 3 pixels away on either side: 97
    // and 103 count, 96 and 104 do not. The last section's end at 512 is no border to drag, so 508
    // and 511 show nothing, nor does the frame at -1.
    const CursorCase cases[] = {
        {50, false},  {96, false},  {97, true},  {100, true}, {103, true},  {104, false},
        {125, false}, {147, true},  {150, true}, {153, true}, {154, false}, {200, false},
        {508, false}, {511, false}, {0, false},  {-1, false}, {100, true},  {300, false},
    };
    for (const CursorCase& test : cases) {
        hover(test.clientX);
        EXPECT_EQ(showsSizingCursor(), test.sizing) << "x " << test.clientX;
    }
}

TEST_F(ShownHeaderBaseTest, ShowsNoSizingCursorWhileResizingIsOff) {
    hover(100);
    // The cursor must be showing first, so that the next check proves that turning resizing off
    // removes it at once, without a pointer move.
    ASSERT_TRUE(showsSizingCursor());

    header.setAllowResize(false);
    EXPECT_FALSE(showsSizingCursor());
    for (int x : {97, 100, 103, 150, 50}) {
        hover(x);
        EXPECT_FALSE(showsSizingCursor()) << "x " << x;
    }
}

TEST_F(ShownHeaderBaseTest, GivesBackTheWidgetsOwnCursorAwayFromBorders) {
    hover(100);
    hover(50);
    // The header had no cursor of its own, so leaving the border must unset the cursor, not merely
    // set another shape.
    EXPECT_FALSE(header.testAttribute(Qt::WA_SetCursor));

    // Set while the pointer is away from a border. The sizing cursor then covers it at 150, and it
    // must come back at 50.
    header.setCursor(Qt::PointingHandCursor);
    hover(150);
    EXPECT_TRUE(showsSizingCursor());
    hover(50);
    EXPECT_EQ(header.cursor().shape(), Qt::PointingHandCursor);
}

// ---- dragging ----

TEST_F(HeaderBaseTest, DraggingABorderResizesItsSectionAndReportsOnRelease) {
    QSignalSpy signal(&header, &HeaderBase::sized);
    // The border at 100 belongs to the section on its left, so section 0 is the one dragged.
    QTest::mousePress(&header, Qt::LeftButton, {}, at(100));
    EXPECT_EQ(header.draggedSection(), 0);

    QTest::mouseMove(&header, at(115));
    EXPECT_EQ(header.sectionWidth(0), 115);
    QTest::mouseMove(&header, at(130));
    // The widths follow each move and the last section gives up the space, 512 - 180 = 332, but
    // nothing is reported before the release.
    EXPECT_EQ(SectionWidths(header), (std::vector<int>{130, 50, 332}));
    EXPECT_TRUE(sized.empty());
    EXPECT_EQ(signal.count(), 0);

    QTest::mouseRelease(&header, Qt::LeftButton, {}, at(130));
    EXPECT_EQ(sized, (std::vector<SizedCall>{{&header, 0, 130}}));
    ASSERT_EQ(signal.count(), 1);
    EXPECT_EQ(Arguments(signal.at(0)), std::make_pair(0, 130));
    EXPECT_EQ(header.draggedSection(), -1);

    // After the release the pointer no longer counts: the width stays at 130 and no second call
    // arrives.
    QTest::mouseMove(&header, at(160));
    EXPECT_EQ(header.sectionWidth(0), 130);
    EXPECT_EQ(sized.size(), 1u);
}

TEST_F(HeaderBaseTest, WithoutOnSizedTheSignalStillReports) {
    // An empty callback must not be called, and the signal must not depend on it.
    header.OnSized = nullptr;
    QSignalSpy signal(&header, &HeaderBase::sized);
    QTest::mousePress(&header, Qt::LeftButton, {}, at(150));
    // There is no move between press and release, so the release itself has to apply the final
    // position: 50 + 20 = 70.
    QTest::mouseRelease(&header, Qt::LeftButton, {}, at(170));
    ASSERT_EQ(signal.count(), 1);
    EXPECT_EQ(Arguments(signal.at(0)), std::make_pair(1, 70));
}

// The section is the one that the press must pick up, and its entry in after is also the width
// that must be reported.
struct DragCase {
    const char* name;
    std::vector<int> widths;
    int pressX;
    int releaseX;
    std::vector<int> after;
    int section;
};

TEST_F(HeaderBaseTest, DraggedWidthsFollowThePointerAndStopAtZero) {
    // The distance from the press to the border is kept: pressed at 102 and released at 132, the
    // border goes to 130. Pressed at 103 between borders at 100 and 104, the nearer wins and 4
    // grows to 14. When two borders coincide at 100, the later section is taken, so one of no
    // width can be opened. In the extreme case the border lies at -1, IntMax + 40 stays at IntMax,
    // and the last section reads 512 + 1 = 513.
    const DragCase cases[] = {
        {"to the right", {100, 50, 50}, 100, 130, {130, 50, 332}, 0},
        {"grabbed right of the border", {100, 50, 50}, 102, 132, {130, 50, 332}, 0},
        {"grabbed left of the border", {100, 50, 50}, 97, 57, {60, 50, 402}, 0},
        {"to the left", {100, 50, 50}, 100, 40, {40, 50, 422}, 0},
        {"the second border", {100, 50, 50}, 150, 190, {100, 90, 322}, 1},
        {"past the section's left edge", {100, 50, 50}, 150, 60, {100, 0, 412}, 1},
        {"out of the widget on the left", {100, 50, 50}, 100, -300, {0, 50, 462}, 0},
        {"out of the widget on the right", {100, 50, 50}, 150, 900, {100, 800, -388}, 1},
        {"a section of no width opens again", {100, 0, 50}, 100, 120, {100, 20, 392}, 1},
        {"the nearer of two borders", {100, 4, 50}, 103, 113, {100, 14, 398}, 1},
        {"extreme widths saturate", {IntMin, IntMax, 5}, 0, 40, {IntMin, IntMax, 513}, 1},
    };
    for (const DragCase& test : cases) {
        SCOPED_TRACE(test.name);
        SetSections(header, test.widths);
        // Calls from the previous case would otherwise make the comparison below fail.
        sized.clear();

        QTest::mousePress(&header, Qt::LeftButton, {}, at(test.pressX));
        // A stop half-way applies an intermediate width, which must not affect the final one.
        QTest::mouseMove(&header, at((test.pressX + test.releaseX) / 2));
        QTest::mouseRelease(&header, Qt::LeftButton, {}, at(test.releaseX));

        EXPECT_EQ(SectionWidths(header), test.after);
        const int width = test.after[static_cast<std::size_t>(test.section)];
        // One call per drag, carrying the width after it was limited: 0 for a drag past the left
        // edge, not a negative number.
        EXPECT_EQ(sized, (std::vector<SizedCall>{{&header, test.section, width}}));
    }
}

struct PressCase {
    const char* name;
    Qt::MouseButton button;
    int clientX;
    bool allowResize;
};

TEST_F(HeaderBaseTest, PressesAwayFromResizableBordersStartNoDrag) {
    // The grab distance is 3, so 104 is one pixel too far from the border at 100. Position 511 is
    // near the last section's end, which cannot be dragged, and the last two cases press right on
    // a border to show that the button and the setting matter.
    const PressCase cases[] = {
        {"inside a section", Qt::LeftButton, 50, true},
        {"inside the last section", Qt::LeftButton, 300, true},
        {"at the last section's right end", Qt::LeftButton, 511, true},
        {"just beyond the grab distance", Qt::LeftButton, 104, true},
        {"on the frame", Qt::LeftButton, -1, true},
        {"with the right button", Qt::RightButton, 100, true},
        {"with resizing off", Qt::LeftButton, 100, false},
    };
    QSignalSpy signal(&header, &HeaderBase::sized);
    for (const PressCase& test : cases) {
        SCOPED_TRACE(test.name);
        header.setAllowResize(test.allowResize);

        QTest::mousePress(&header, test.button, {}, at(test.clientX));
        EXPECT_EQ(header.draggedSection(), -1);
        // Had a drag begun, these 30 pixels would have changed a width, so the check of the widths
        // below would notice it.
        QTest::mouseMove(&header, at(test.clientX + 30));
        QTest::mouseRelease(&header, test.button, {}, at(test.clientX + 30));

        EXPECT_EQ(SectionWidths(header), (std::vector<int>{100, 50, 362}));
    }
    // Checked after the loop, so a report from any of the cases is caught.
    EXPECT_TRUE(sized.empty());
    EXPECT_EQ(signal.count(), 0);
}

// The ending is what code does to the header in the middle of a drag; after holds the widths
// expected once the button is released.
struct EndingCase {
    const char* name;
    std::function<void(HeaderBase&)> ending;
    std::vector<int> after;
};

TEST_F(HeaderBaseTest, ADragThatCodeEndsReportsNothing) {
    // Turning resizing off keeps the width reached so far, 130, and does not go back to 100.
    // Clearing leaves no section that a later move could touch.
    const EndingCase cases[] = {
        {"sections cleared", [](HeaderBase& ended) { ended.clearSections(); }, {}},
        {"resizing turned off", [](HeaderBase& ended) { ended.setAllowResize(false); }, {130, 50, 332}},
    };
    for (const EndingCase& test : cases) {
        SCOPED_TRACE(test.name);
        SetSections(header, {100, 50, 50});
        // The header is shared by the cases and one of them turns resizing off, so it is switched
        // on again before each press.
        header.setAllowResize(true);

        QTest::mousePress(&header, Qt::LeftButton, {}, at(100));
        QTest::mouseMove(&header, at(130));
        test.ending(header);
        EXPECT_EQ(header.draggedSection(), -1);
        // The button is still down as far as the user is concerned; the move to 160 and the
        // release must neither resize nor report.
        QTest::mouseMove(&header, at(160));
        QTest::mouseRelease(&header, Qt::LeftButton, {}, at(160));

        EXPECT_EQ(SectionWidths(header), test.after);
    }
    EXPECT_TRUE(sized.empty());
}

// ---- painting ----

constexpr QRgb Face = 0xFFC0C0C0;
// The light edge runs along the top and left of a section and the dark edge along its bottom and
// right, which gives the raised look.
constexpr QRgb LightEdge = 0xFFFFFFFF;
constexpr QRgb DarkEdge = 0xFF808080;
constexpr QRgb FrameLine = 0xFF000000;
constexpr QRgb CaptionText = 0xFF0000FF;

// Palette roles in colours that tell them apart in a picture.
void UseTestPalette(QWidget& widget) {
    // palette() gives a palette to copy and change; the widget sees the new colours only once it
    // is set back.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Button, Face);
    palette.setColor(QPalette::Light, LightEdge);
    palette.setColor(QPalette::Dark, DarkEdge);
    palette.setColor(QPalette::Shadow, FrameLine);
    palette.setColor(QPalette::ButtonText, CaptionText);
    widget.setPalette(palette);
}

QImage Picture(HeaderBase& header) {
    // grab() renders the widget without showing it. RGB32 pixels read back with alpha 0xFF, which
    // the colour constants carry too, so they can be compared exactly.
    return header.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct PixelCase {
    QPoint at;
    QRgb color;
};

void ExpectPixels(const QImage& picture, std::initializer_list<PixelCase> pixels) {
    for (const PixelCase& pixel : pixels) {
        EXPECT_EQ(picture.pixel(pixel.at), pixel.color) << pixel.at.x() << "," << pixel.at.y();
    }
}

// The match is exact, so a single smoothed text pixel is enough to fail. Both the area's last row
// and last column are included.
bool AllFace(const QImage& picture, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.pixel(x, y) != Face) return false;
        }
    }
    return true;
}

// A single frame of 202 x 20 pixels: the client area is 200 x 18 at (1, 1).
class PaintedHeaderTest : public testing::Test {
protected:
    PaintedHeaderTest() {
        header.resize(202, 20);
        UseTestPalette(header);
    }

    HeaderBase header;
};

TEST_F(PaintedHeaderTest, PaintsARaisedBevelAroundEverySectionInsideTheFrame) {
    SetSections(header, {100, 50});
    const QImage picture = Picture(header);
    ASSERT_EQ(picture.size(), QSize(202, 20));
    // Client x 0 is picture x 1, so the first section covers 1 to 100 and the next starts at 101.
    // Being the last, it runs on to 200 although its stored width is 50. Rows 1 and 18 are the top
    // and bottom edges.
    ExpectPixels(picture, {
                              {{0, 0}, FrameLine},
                              {{201, 19}, FrameLine},
                              {{0, 10}, FrameLine},
                              {{150, 19}, FrameLine},
                              {{1, 1}, LightEdge},
                              {{50, 1}, LightEdge},
                              {{1, 10}, LightEdge},
                              {{50, 18}, DarkEdge},
                              {{100, 10}, DarkEdge},
                              {{101, 10}, LightEdge},
                              {{150, 1}, LightEdge},
                              {{150, 18}, DarkEdge},
                              {{200, 10}, DarkEdge},
                          });
    EXPECT_TRUE(AllFace(picture, QRect(QPoint(2, 2), QPoint(99, 17))));
    EXPECT_TRUE(AllFace(picture, QRect(QPoint(102, 2), QPoint(199, 17))));
}

TEST_F(PaintedHeaderTest, WithoutSectionsPaintsOneEmptySectionOverTheWholeWidth) {
    const QImage framed = Picture(header);
    // The bevel surrounds the whole 200 x 18 client area. In the bottom left corner the dark edge
    // wins: (1, 17) is still light, (1, 18) is dark.
    ExpectPixels(framed, {{{0, 0}, FrameLine},
                          {{1, 1}, LightEdge},
                          {{1, 17}, LightEdge},
                          {{199, 1}, LightEdge},
                          {{1, 18}, DarkEdge},
                          {{200, 10}, DarkEdge},
                          {{201, 19}, FrameLine}});
    EXPECT_TRUE(AllFace(framed, QRect(QPoint(2, 2), QPoint(199, 17))));

    header.setBorderStyle(bsNone);
    const QImage unframed = Picture(header);
    // Without the frame the same bevel moves out to the widget's own edges, columns 0 and 201.
    ExpectPixels(unframed, {{{0, 0}, LightEdge}, {{201, 19}, DarkEdge}, {{201, 10}, DarkEdge}});
    EXPECT_TRUE(AllFace(unframed, QRect(QPoint(1, 1), QPoint(200, 18))));
}

TEST_F(PaintedHeaderTest, DrawsEachCaptionInsideItsOwnSection) {
    // Forty wide letters need far more than 100 pixels, so the caption would run into the next
    // section if it were not held back.
    header.addSection(std::string(40, 'W'));
    // A second section must follow, since a lone one would take the whole width and ignore the 100
    // set below.
    header.addSection("");
    header.setSectionWidth(0, 100);

    const QImage picture = Picture(header);
    // Client x 2 to 97 may hold the caption; its margin and the next section
    // stay untouched.
    EXPECT_FALSE(AllFace(picture, QRect(QPoint(3, 3), QPoint(98, 16))));
    // Picture column 99 is client x 98, the margin between the caption and the dark edge at 100.
    EXPECT_TRUE(AllFace(picture, QRect(QPoint(99, 2), QPoint(99, 17))));
    EXPECT_TRUE(AllFace(picture, QRect(QPoint(102, 2), QPoint(199, 17))));
}

TEST_F(PaintedHeaderTest, PaintsWhateverTheWidths) {
    // Different sections reach the right end here: the first is cut there when it is huge, while
    // with {0, 0, 0} or {-100, 50, 30} the last one stretches over the whole client area.
    const std::vector<int> cases[] = {
        {IntMax, 5}, {-100, 50, 30}, {IntMin, IntMax, 1}, {1000, 1000, 1000}, {0, 0, 0},
    };
    for (const std::vector<int>& widths : cases) {
        SCOPED_TRACE(testing::PrintToString(widths));
        SetSections(header, widths);
        const QImage picture = Picture(header);
        // However the sections fall, the client area is covered to its right
        // end, where a section's dark edge stands.
        ExpectPixels(picture, {{{1, 1}, LightEdge}, {{200, 10}, DarkEdge}, {{0, 0}, FrameLine}});
    }
}

TEST(HeaderBase, PaintsAtAnySize) {
    // A frame needs 2 pixels each way, so up to 2 x 2 no client area is left, and 5 x 1 lacks the
    // height.
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 2), QSize(3, 3), QSize(4, 4), QSize(5, 1)}) {
        SCOPED_TRACE(testing::PrintToString(std::make_pair(size.width(), size.height())));
        HeaderBase header;
        UseTestPalette(header);
        SetSections(header, {100, 50});
        header.resize(size);
        const QImage picture = Picture(header);
        EXPECT_EQ(picture.size(), size);
        // At 4 x 4 the client area is 2 x 2, enough for the light and dark edges to have pixels of
        // their own; at 3 x 3 they would share a single one.
        if (size.width() >= 4 && size.height() >= 4) {
            EXPECT_EQ(picture.pixel(1, 1), LightEdge);
        }
    }
}

}  // namespace
}  // namespace corvane
