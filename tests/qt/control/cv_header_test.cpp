// The header above the tree: the section under a press and the events that
// report it, the painting of sections and captions, and resizing sections
// by dragging, as it reaches the control's columns.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "control_fixture.h"
#include "corvane/qt/colors.h"

namespace corvane {
namespace {

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// The control 515 wide, so that its header is 514 wide and has 512 client
// pixels inside its frame, on a shown form.
class HeaderTest : public ControlTest {
protected:
    void SetUp() override {
        control->SetBounds(10, 40, 515, 200);
        ASSERT_NO_FATAL_FAILURE(showForm());
        ASSERT_NE(header(), nullptr);
        ASSERT_EQ(header()->clientWidth(), 512);
    }

    // The header's widget point at client x, half-way down.
    QPoint at(int clientX) const {
        const TCVHeader* target = header();
        return target->clientRect().topLeft() + QPoint(clientX, target->clientHeight() / 2);
    }

    void drag(int fromClientX, int toClientX) {
        TCVHeader* target = header();
        QTest::mousePress(target, Qt::LeftButton, {}, at(fromClientX));
        QTest::mouseMove(target, at((fromClientX + toClientX) / 2));
        QTest::mouseMove(target, at(toClientX));
        QTest::mouseRelease(target, Qt::LeftButton, {}, at(toClientX));
    }
};

struct Click {
    QObject* sender;
    int section;

    bool operator==(const Click& other) const { return sender == other.sender && section == other.section; }
};

void PrintTo(const Click& click, std::ostream* out) {
    *out << "(" << click.sender << ", " << click.section << ")";
}

// ---- the section under a press ----

// Sections 100, 50 and 50 wide, the last reaching the header's end: each
// section counts from just right of its left edge through its right edge.
TEST_F(HeaderTest, PressesReportTheSectionUnderThem) {
    addColumns({100, 50, 50});
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    std::vector<Click> left;
    std::vector<Click> right;
    target->OnClick = [&](QObject* sender, int section) { left.push_back({sender, section}); };
    target->OnRightClick = [&](QObject* sender, int section) { right.push_back({sender, section}); };
    QSignalSpy clicked(target, &TCVHeader::clicked);
    QSignalSpy rightClicked(target, &TCVHeader::rightClicked);

    const std::vector<std::pair<int, int>> presses = {{0, -1},  {1, 0},   {99, 0},  {100, 0}, {101, 1},
                                                      {150, 1}, {151, 2}, {300, 2}, {511, 2}};
    for (const auto& [x, section] : presses) {
        SCOPED_TRACE(x);
        left.clear();
        right.clear();
        QTest::mouseClick(target, Qt::LeftButton, {}, at(x));
        QTest::mouseClick(target, Qt::RightButton, {}, at(x));
        EXPECT_EQ(left, (std::vector<Click>{{target, section}}));
        EXPECT_EQ(right, (std::vector<Click>{{target, section}}));
        ASSERT_EQ(clicked.size(), 1);
        EXPECT_EQ(clicked.takeFirst().value(0).toInt(), section);
        ASSERT_EQ(rightClicked.size(), 1);
        EXPECT_EQ(rightClicked.takeFirst().value(0).toInt(), section);
    }
    // Presses on borders started drags that ended where they began.
    EXPECT_EQ(sectionWidths(*target), (std::vector<int>{100, 50, 362}));
}

TEST_F(HeaderTest, WithoutSectionsEveryPressIsLeftOfAllSections) {
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    QSignalSpy clicked(target, &TCVHeader::clicked);
    QSignalSpy rightClicked(target, &TCVHeader::rightClicked);
    for (int x : {0, 1, 100, 256, 511}) {
        QTest::mouseClick(target, Qt::LeftButton, {}, at(x));
        QTest::mouseClick(target, Qt::RightButton, {}, at(x));
    }
    ASSERT_EQ(clicked.size(), 5);
    ASSERT_EQ(rightClicked.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(clicked.at(i).value(0).toInt(), -1);
        EXPECT_EQ(rightClicked.at(i).value(0).toInt(), -1);
    }
}

// The control reports header clicks as its own: the control is the sender.
TEST_F(HeaderTest, ControlReportsClicksWithItselfAsSender) {
    addColumns({100, 50, 50});
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    std::vector<Click> left;
    std::vector<Click> right;
    control->OnHeaderClick = [&](QObject* sender, int section) { left.push_back({sender, section}); };
    control->OnHeaderRightClick = [&](QObject* sender, int section) { right.push_back({sender, section}); };
    QSignalSpy clicked(control, &TCorvane::headerClicked);
    QSignalSpy rightClicked(control, &TCorvane::headerRightClicked);

    QTest::mouseClick(target, Qt::LeftButton, {}, at(120));
    QTest::mouseClick(target, Qt::RightButton, {}, at(0));
    QTest::mouseClick(target, Qt::RightButton, {}, at(400));
    EXPECT_EQ(left, (std::vector<Click>{{control, 1}}));
    EXPECT_EQ(right, (std::vector<Click>{{control, -1}, {control, 2}}));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).value(0).toInt(), 1);
    ASSERT_EQ(rightClicked.size(), 2);
    EXPECT_EQ(rightClicked.at(0).value(0).toInt(), -1);
    EXPECT_EQ(rightClicked.at(1).value(0).toInt(), 2);
}

// Without handlers a press does only what the base does: on a border it
// starts a drag.
TEST_F(HeaderTest, WithoutHandlersAPressOnlyStartsADrag) {
    addColumns({100, 50, 50});
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    target->OnClick = nullptr;
    target->OnRightClick = nullptr;
    QSignalSpy controlClicked(control, &TCorvane::headerClicked);

    QTest::mousePress(target, Qt::LeftButton, {}, at(150));
    EXPECT_EQ(target->draggedSection(), 1);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at(150));
    QTest::mouseClick(target, Qt::RightButton, {}, at(150));
    EXPECT_EQ(target->draggedSection(), -1);
    // The handlers were the control's way of hearing about clicks.
    EXPECT_EQ(controlClicked.size(), 0);
}

TEST_F(HeaderTest, ControlWithoutHandlersStillSignalsClicks) {
    addColumns({100, 50, 50});
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(control->OnHeaderClick);
    ASSERT_FALSE(control->OnHeaderRightClick);
    QSignalSpy clicked(control, &TCorvane::headerClicked);
    QSignalSpy rightClicked(control, &TCorvane::headerRightClicked);

    QTest::mouseClick(target, Qt::LeftButton, {}, at(20));
    QTest::mouseClick(target, Qt::RightButton, {}, at(130));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).value(0).toInt(), 0);
    ASSERT_EQ(rightClicked.size(), 1);
    EXPECT_EQ(rightClicked.at(0).value(0).toInt(), 1);
}

// ---- painting ----

// Counts the pixels of the image near the colour.
int CountNear(const QImage& image, QColor color, int tolerance = 40) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                    std::abs(pixel.blue() - color.blue()) <=
                tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// What a row or column of the painted header shows: 'L' the light bevel, 'D'
// the dark bevel, '.' the section colour, '?' anything else.
std::string Profile(const QImage& image, QPoint from, QPoint step, int count, QRgb light, QRgb dark,
                    QRgb fill) {
    std::string profile;
    for (int i = 0; i < count; ++i) {
        const QRgb pixel = image.pixel(from + i * step) | 0xFF000000u;
        profile += pixel == light ? 'L' : pixel == dark ? 'D' : pixel == fill ? '.' : '?';
    }
    return profile;
}

// Sections between these client x edges, each a bevelled rectangle: light
// left column, dark right column, colour between.
// A section may begin left of the client area; only its visible part counts.
std::string ExpectedRow(const std::vector<std::pair<int, int>>& sections, int clientWidth) {
    std::string row(static_cast<std::size_t>(clientWidth), '?');
    for (const auto& [left, right] : sections) {
        for (int x = std::max(left, 0); x < right; ++x) row[static_cast<std::size_t>(x)] = '.';
        if (left >= 0) row[static_cast<std::size_t>(left)] = 'L';
        row[static_cast<std::size_t>(right - 1)] = 'D';
    }
    return row;
}

// Whether every pixel of the frame around the client area has the colour.
bool FrameIs(const QImage& image, QRgb color) {
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int x = 0; x <= right; ++x) {
        if ((image.pixel(x, 0) | 0xFF000000u) != color || (image.pixel(x, bottom) | 0xFF000000u) != color) {
            return false;
        }
    }
    for (int y = 0; y <= bottom; ++y) {
        if ((image.pixel(0, y) | 0xFF000000u) != color || (image.pixel(right, y) | 0xFF000000u) != color) {
            return false;
        }
    }
    return true;
}

struct PaintCase {
    const char* name;
    std::vector<int> widths;
    int clientWidth;
    std::vector<std::pair<int, int>> sections;
};

void PrintTo(const PaintCase& test, std::ostream* out) {
    *out << test.name;
}

class HeaderPainting : public HeaderTest, public testing::WithParamInterface<PaintCase> {};

TEST_P(HeaderPainting, DrawsSectionsLeftToRightUpToTheClientWidth) {
    const PaintCase& test = GetParam();
    // The header is one pixel narrower than the control and has a frame.
    control->SetBounds(10, 40, test.clientWidth + 3, 200);
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->clientWidth(), test.clientWidth);
    addColumns(test.widths);
    // Without captions every pixel is the bevel's or the section's colour.
    for (int i = 0; i < control->columns().Count(); ++i) control->columns().Items(i).setHeader("");
    control->headerSettings().setColor(clYellow);

    const QRgb light = target->palette().color(QPalette::Light).rgb();
    const QRgb dark = target->palette().color(QPalette::Dark).rgb();
    const QRgb fill = ToQColor(clYellow).rgb();
    ASSERT_NE(light, dark);
    ASSERT_NE(light, fill);
    ASSERT_NE(dark, fill);
    const QImage image = target->grab().toImage();
    const QPoint client = target->clientRect().topLeft();
    const int height = target->clientHeight();

    EXPECT_EQ(Profile(image, client + QPoint(0, height / 2), {1, 0}, test.clientWidth, light, dark, fill),
              ExpectedRow(test.sections, test.clientWidth));
    // Sections stay inside the frame.
    EXPECT_TRUE(FrameIs(image, target->palette().color(QPalette::Shadow).rgb()));
    // Down the middle of each section: light top, dark bottom.
    const std::string column = "L" + std::string(static_cast<std::size_t>(height - 2), '.') + "D";
    for (const auto& [left, right] : test.sections) {
        const int visibleLeft = std::max(left, 0);
        if (right - visibleLeft < 3) continue;
        const QPoint middle = client + QPoint((visibleLeft + right) / 2, 0);
        EXPECT_EQ(Profile(image, middle, {0, 1}, height, light, dark, fill), column) << left;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Header, HeaderPainting,
    testing::Values(PaintCase{"LastReachesTheEnd", {100, 50, 50}, 512, {{0, 100}, {100, 150}, {150, 512}}},
                    // The second section is cut at the end and the third left out.
                    PaintCase{"CutAtTheEnd", {300, 300, 50}, 400, {{0, 300}, {300, 400}}},
                    // A section ending one pixel short of the end is stretched to it.
                    PaintCase{"OnePixelShort", {100, 299, 50}, 400, {{0, 100}, {100, 400}}},
                    PaintCase{"TwoPixelsShort", {100, 298, 50}, 400, {{0, 100}, {100, 398}, {398, 400}}},
                    PaintCase{"ExactlyToTheEnd", {100, 300, 50}, 400, {{0, 100}, {100, 400}}},
                    PaintCase{"OneColumn", {80}, 512, {{0, 512}}},
                    PaintCase{"NoColumns", {}, 512, {{0, 512}}},
                    // Widths that code writes can be anything: a first section
                    // ending left of where it began shows nothing, and a width
                    // past any header cuts its section at the end.
                    PaintCase{"NegativeFirst", {-50, 100, 50}, 400, {{-50, 50}, {50, 400}}},
                    PaintCase{"HugeSecond", {300, IntMax, 50}, 400, {{0, 300}, {300, 400}}},
                    PaintCase{"HugeFirst", {IntMax, 300, 50}, 400, {{0, 400}}},
                    PaintCase{"HugeNegative", {IntMin, IntMin, 50}, 400, {{IntMin, 400}}}),
    CaseName<PaintCase>);

// The frame is not the client area's: captions too big for their section
// stop at it.
TEST_F(HeaderTest, CaptionsTooBigForTheHeaderLeaveTheFrameAlone) {
    addColumns({100, 50, 50});
    control->columns().Items(0).setHeader("<FONT size=\"30\">Wg</FONT>");
    control->columns().Items(1).setHeader("<FONT size=\"30\">WWWWWWWWWWWWWWWWWWWW</FONT>");
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    const QImage image = target->grab().toImage();
    EXPECT_TRUE(FrameIs(image, target->palette().color(QPalette::Shadow).rgb()));
    // The captions were drawn, into the client area.
    EXPECT_GT(CountNear(image.copy(target->clientRect()), QColor(Qt::black), 120), 50);
}

TEST_F(HeaderTest, ColorFillsEverySection) {
    addColumns({100, 50, 50});
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    const int middle = target->clientRect().top() + target->clientHeight() / 2;
    const int lefts[] = {50, 125, 300};

    QImage image = target->grab().toImage();
    for (int x : lefts) EXPECT_EQ(image.pixelColor(x, middle), ToQColor(clBtnFace)) << x;
    control->headerSettings().setColor(clRed);
    image = target->grab().toImage();
    for (int x : lefts) EXPECT_EQ(image.pixelColor(x, middle), QColor(Qt::red)) << x;
}

// Captions are markup: links take the owner's link colour.
TEST_F(HeaderTest, LinkInACaptionShowsInTheControlsLinkColour) {
    control->headerSettings().setHeight(30);
    addColumns({200, 100});
    control->columns().Items(0).setHeader("<A href=\"http://example.org\">Makes</A>");
    control->columns().Items(1).setHeader("Models");
    control->setURLColor(clGreen);
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);

    const QImage firstSection = target->grab(QRect(1, 1, 200, 28)).toImage();
    const QImage secondSection = target->grab(QRect(201, 1, 100, 28)).toImage();
    EXPECT_GT(CountNear(firstSection, QColor(0, 128, 0)), 20);
    EXPECT_EQ(CountNear(secondSection, QColor(0, 128, 0)), 0);
    EXPECT_GT(CountNear(secondSection, QColor(Qt::black), 120), 20);

    control->setURLColor(clRed);
    EXPECT_EQ(CountNear(target->grab(QRect(1, 1, 200, 28)).toImage(), QColor(0, 128, 0)), 0);
    EXPECT_GT(CountNear(target->grab(QRect(1, 1, 200, 28)).toImage(), QColor(Qt::red)), 20);
}

// ---- resizing by dragging ----

struct DragCase {
    const char* name;
    int indent;
    int treeImagesWidth;  // 0: the tree has no images
    int releaseX;
    int width;
};

void PrintTo(const DragCase& test, std::ostream* out) {
    *out << test.name;
}

class DragFirstSection : public HeaderTest, public testing::WithParamInterface<DragCase> {};

// Column 0 is never narrower than the tree's indent and pictures: the header
// and the column both take that minimum, and nothing is rebuilt.
TEST_P(DragFirstSection, SnapsToTheIndentAndPictures) {
    const DragCase& test = GetParam();
    // The form owns the pictures, so that they outlive the control.
    if (test.treeImagesWidth > 0) control->setImages(new TImageList(test.treeImagesWidth, 16, &form));
    control->setIndent(test.indent);
    addColumns({100, 50, 50});
    control->rebuilds.clear();

    drag(100, test.releaseX);
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->sectionWidth(0), test.width);
    EXPECT_EQ(control->columns().Items(0).width(), test.width);
    EXPECT_EQ(control->columns().Items(1).width(), 50);
    EXPECT_EQ(target->sectionWidth(1), 50);
    EXPECT_EQ(control->rebuildCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Header, DragFirstSection,
    testing::Values(DragCase{"BelowTheIndent", 19, 0, 5, 19}, DragCase{"PastTheLeftEnd", 19, 0, -30, 19},
                    DragCase{"BelowIndentAndPictures", 19, 16, 30, 35},
                    DragCase{"BelowAWideIndent", 40, 0, 39, 40}, DragCase{"ToTheMinimum", 19, 16, 35, 35},
                    DragCase{"AboveTheMinimum", 19, 16, 36, 36}, DragCase{"Wider", 19, 0, 180, 180}),
    CaseName<DragCase>);

// Other sections have no minimum; the dragged width is the column's, and
// the next rebuild keeps it.
TEST_F(HeaderTest, DraggingAnotherSectionStoresWhateverWidthItGets) {
    addColumns({100, 50, 50});
    control->rebuilds.clear();
    QSignalSpy widthChanged(&control->columns().Items(1), &TColumnItem::widthChanged);

    drag(150, 103);
    EXPECT_EQ(widthChanged.count(), 1);
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(control->columns().Items(1).width(), 3);
    EXPECT_EQ(target->sectionWidth(1), 3);
    EXPECT_EQ(control->columns().Items(0).width(), 100);
    EXPECT_EQ(control->rebuildCount(), 0);

    control->columns().Items(2).setHeader("Z");
    EXPECT_EQ(sectionWidths(*target), (std::vector<int>{100, 3, 409}));
}

TEST_F(HeaderTest, NoDragWhenTheSettingsForbidResizing) {
    addColumns({100, 50, 50});
    control->headerSettings().setAllowResize(false);
    drag(100, 150);
    EXPECT_EQ(control->columns().Items(0).width(), 100);
    const TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->sectionWidth(0), 100);
}

}  // namespace
}  // namespace corvane
