// The control placed by Qt rather than by a form: in a layout, first or
// second, or in a splitter, next to an ordinary widget. Its header stays
// within the control's rectangle over the rows, covers nothing beside it,
// shows every caption, and follows the window's size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "corvane/qt/colors.h"

namespace corvane {
namespace {

// How the window holds the line edit and the control.
struct Arrangement {
    const char* name;
    std::function<void(QWidget& window, QWidget& neighbour, TCorvane& control)> arrange;
};

void PrintTo(const Arrangement& test, std::ostream* out) {
    *out << test.name;
}

// A widget's rectangle in the window's coordinates.
QRect InWindow(const QWidget& widget, const QWidget& window) {
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// Pixels of the area that stand out from the colour: text drawn on it.
int InkOn(const QImage& image, const QRect& area, const QColor& ground) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - ground.red()) +
                                 std::abs(pixel.green() - ground.green()) +
                                 std::abs(pixel.blue() - ground.blue());
            if (distance > 150) ++ink;
        }
    }
    return ink;
}

// Columns go in before the window is first shown, as code that builds a
// window does it; the header is made at the first show.
class PlacedByQt : public testing::TestWithParam<Arrangement> {
protected:
    void SetUp() override {
        window.resize(420, 300);
        GetParam().arrange(window, *neighbour, *control);
        for (const auto& [caption, width] :
             {std::pair<const char*, int>{"Make", 120}, {"Model", 110}, {"Year", 60}}) {
            TColumnItem& column = control->columns().Add();
            column.setHeader(caption);
            column.setWidth(width);
        }
        control->addRoot("Audi;A4;1995");
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_NE(control->HeaderControl(), nullptr);
    }

    QWidget window;
    QLineEdit* neighbour = new QLineEdit;
    TCorvane* control = new TCorvane;
};

TEST_P(PlacedByQt, KeepsTheHeaderWithinTheControlAboveTheRows) {
    TCVHeader* made = control->HeaderControl();
    ASSERT_NE(made, nullptr);
    TCVHeader& header = *made;
    EXPECT_EQ(header.parentWidget(), control);
    EXPECT_TRUE(header.isVisible());
    EXPECT_TRUE(control->rect().contains(header.geometry()));
    EXPECT_FALSE(InWindow(header, window).intersects(InWindow(*neighbour, window)));
    const QRect rows = control->viewport()->geometry();
    EXPECT_EQ(header.geometry().bottom() + 1, rows.top());
    EXPECT_EQ(header.geometry().left(), rows.left());
    EXPECT_EQ(header.width(), rows.width());
    EXPECT_EQ(header.height(), control->headerSettings().height());
}

TEST_P(PlacedByQt, ShowsEveryCaption) {
    TCVHeader* made = control->HeaderControl();
    ASSERT_NE(made, nullptr);
    TCVHeader& header = *made;
    std::vector<std::string> captions;
    for (int i = 0; i < header.sectionCount(); ++i) captions.push_back(header.sectionCaption(i));
    ASSERT_EQ(captions, (std::vector<std::string>{"Make", "Model", "Year"}));

    const QImage image = window.grab().toImage();
    const QColor ground = ToQColor(clBtnFace);
    for (int i = 0; i < header.sectionCount(); ++i) {
        SCOPED_TRACE(captions[static_cast<std::size_t>(i)]);
        // Inside the section's bevel, in the window's pixels.
        const QRect section =
            header.sectionRect(i).translated(header.clientRect().topLeft()).adjusted(2, 2, -2, -2);
        const QRect area(header.mapTo(&window, section.topLeft()), section.size());
        ASSERT_TRUE(image.rect().contains(area));
        EXPECT_GE(InkOn(image, area, ground), 10);
    }
}

TEST_P(PlacedByQt, FollowsTheWindowsSize) {
    TCVHeader* made = control->HeaderControl();
    ASSERT_NE(made, nullptr);
    TCVHeader& header = *made;
    const QSize before = control->size();
    window.resize(640, 480);
    QApplication::processEvents();
    EXPECT_GT(control->width(), before.width());
    EXPECT_GT(control->height(), before.height());
    const QRect rows = control->viewport()->geometry();
    EXPECT_EQ(header.width(), rows.width());
    EXPECT_TRUE(control->rect().contains(header.geometry()));
    EXPECT_FALSE(InWindow(header, window).intersects(InWindow(*neighbour, window)));
    // The last section reaches the header's new end.
    EXPECT_EQ(header.sectionRect(2).right(), header.clientWidth() - 1);
}

// The header's height from the settings moves the rows, not the control.
TEST_P(PlacedByQt, TakesANewHeaderHeightWithinItsRectangle) {
    TCVHeader* made = control->HeaderControl();
    ASSERT_NE(made, nullptr);
    TCVHeader& header = *made;
    const QRect bounds = control->geometry();
    control->headerSettings().setHeight(30);
    EXPECT_EQ(control->geometry(), bounds);
    EXPECT_EQ(header.height(), 30);
    EXPECT_EQ(header.geometry().bottom() + 1, control->viewport()->geometry().top());
    EXPECT_TRUE(control->rect().contains(header.geometry()));
}

INSTANTIATE_TEST_SUITE_P(
    Containers, PlacedByQt,
    testing::Values(Arrangement{"SecondInAColumn",
                                [](QWidget& window, QWidget& neighbour, TCorvane& control) {
                                    auto* column = new QVBoxLayout(&window);
                                    column->addWidget(&neighbour);
                                    column->addWidget(&control);
                                }},
                    Arrangement{"FirstInAColumn",
                                [](QWidget& window, QWidget& neighbour, TCorvane& control) {
                                    auto* column = new QVBoxLayout(&window);
                                    column->addWidget(&control);
                                    column->addWidget(&neighbour);
                                }},
                    Arrangement{"InASplitter",
                                [](QWidget& window, QWidget& neighbour, TCorvane& control) {
                                    auto* splitter = new QSplitter(Qt::Vertical);
                                    splitter->addWidget(&neighbour);
                                    splitter->addWidget(&control);
                                    auto* column = new QVBoxLayout(&window);
                                    column->setContentsMargins(0, 0, 0, 0);
                                    column->addWidget(splitter);
                                }}),
    CaseName<Arrangement>);

}  // namespace
}  // namespace corvane
