// The pointer as on a desktop: the hover follows the rows when they scroll
// under a pointer that stays, a double click on a link leaves its node as it
// was, and a right press makes the node under it current before Qt's
// context menu request.
#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <functional>

#include "control_fixture.h"

namespace corvane {
namespace {

// Forty roots 16 high in a control 337 high: "golf" in the second cell of
// row 0, "polo" in row 3, plain text elsewhere; the second cell's text starts
// at x 101. Row 0 has a child.
class Pointer : public testing::Test {
protected:
    void SetUp() override {
        form.resize(600, 420);
        tree = new TCorvane(&form);
        tree->SetBounds(8, 24, 513, 337);
        tree->setIndent(19);
        for (int width : {100, 50, 50}) tree->columns().Add().setWidth(width);
        for (int row = 0; row < 40; ++row) {
            const std::string site = row == 0   ? "<A href=\"golf\">site</A>"
                                     : row == 3 ? "<A href=\"polo\">site</A>"
                                                : "site";
            rows.push_back(tree->addRoot("Car " + std::to_string(row) + ";" + site));
        }
        tree->addChild(rows[0], "Child");
        log.attach(*tree);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QWidget* viewport() const { return tree->viewport(); }
    bool handCursor() const { return viewport()->cursor().shape() == Qt::PointingHandCursor; }
    static QPoint onLinkOfRow(int row) { return QPoint(110, row * 16 + 8); }
    // From elsewhere first: a move to where the pointer already is moves
    // nothing.
    void moveTo(QPoint point) {
        QTest::mouseMove(viewport(), point + QPoint(0, 200));
        QTest::mouseMove(viewport(), point);
    }

    QWidget form;
    TCorvane* tree = nullptr;
    std::vector<NodeId> rows;
    AnchorLog log;
    std::vector<SeenAnchor>& seen = log.events;
};

void Wheel(QWidget* viewport, QPoint point, int notches) {
    QWheelEvent wheel(point, viewport->mapToGlobal(point), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

struct ScrollCase {
    const char* name;
    std::function<void(TCorvane&, QPoint pointer)> scroll;
    // The row under the pointer afterwards, and the links met there.
    int rowUnderPointer;
    const char* enteredThere;
};

class ScrollUnderThePointer : public Pointer, public testing::WithParamInterface<ScrollCase> {};

// The pointer rests on "golf" in row 0 while the rows move under it: the
// exit comes at once, named by the node now under the pointer, and the
// cursor is the hand only over a link.
TEST_P(ScrollUnderThePointer, TheHoverFollowsAtOnce) {
    const ScrollCase& c = GetParam();
    const QPoint pointer = onLinkOfRow(0);
    moveTo(pointer);
    ASSERT_EQ(seen, (std::vector<SeenAnchor>{{"enter", rows[0], "golf"}}));
    ASSERT_TRUE(handCursor());
    seen.clear();

    c.scroll(*tree, pointer);
    const NodeId under = rows[static_cast<std::size_t>(c.rowUnderPointer)];
    ASSERT_EQ(tree->nodeAt(pointer), under);
    std::vector<SeenAnchor> expected = {{"exit", under, "golf"}};
    if (*c.enteredThere) expected.push_back({"enter", under, c.enteredThere});
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(handCursor(), *c.enteredThere != '\0');
    EXPECT_EQ(tree->LastAnchor(), c.enteredThere);
}

INSTANTIATE_TEST_SUITE_P(
    Scrolls, ScrollUnderThePointer,
    testing::Values(
        // One notch is three rows.
        ScrollCase{"WheelOntoAnotherLink",
                   [](TCorvane& control, QPoint p) { Wheel(control.viewport(), p, 1); }, 3, "polo"},
        ScrollCase{"WheelOntoPlainText", [](TCorvane& control, QPoint p) { Wheel(control.viewport(), p, 2); },
                   6, ""},
        ScrollCase{"ScrollBar", [](TCorvane& control, QPoint) { control.verticalScrollBar()->setValue(1); },
                   1, ""},
        ScrollCase{"KeysSelectingTheLastRow",
                   [](TCorvane& control, QPoint) {
                       control.setFocus();
                       QTest::keyClick(&control, Qt::Key_End);
                   },
                   40 - 20, ""}),
    CaseName<ScrollCase>);

// Off the tree the pointer is forgotten: a scroll then raises nothing.
TEST_F(Pointer, AScrollAfterThePointerLeftRaisesNothing) {
    moveTo(onLinkOfRow(0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport(), &leave);
    seen.clear();
    tree->verticalScrollBar()->setValue(3);
    EXPECT_EQ(seen, std::vector<SeenAnchor>{});
    EXPECT_FALSE(handCursor());
}

struct DoubleClickCase {
    const char* name;
    QPoint point;
    bool expanded;
    std::vector<std::string> events;
};

class DoubleClick : public Pointer, public testing::WithParamInterface<DoubleClickCase> {};

// The first press on a link clicked it, once; the double click does not also
// expand the node. Elsewhere on the row the double click expands it.
TEST_P(DoubleClick, OnALinkLeavesTheBranchAsItWas) {
    const DoubleClickCase& c = GetParam();
    // As the platform delivers it: the first press and release, then the
    // double click in place of the second press.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, c.point);
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, c.point);
    EXPECT_EQ(tree->isExpanded(rows[0]), c.expanded);
    std::vector<std::string> events;
    for (const SeenAnchor& event : seen) events.push_back(event.event);
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Points, DoubleClick,
                         testing::Values(DoubleClickCase{"OnALink", QPoint(110, 8), false, {"click"}},
                                         DoubleClickCase{"OnPlainText", QPoint(50, 8), true, {}},
                                         DoubleClickCase{"RightOfTheLink", QPoint(140, 8), true, {}}),
                         CaseName<DoubleClickCase>);

// With a custom context menu the request comes with the point, in the
// viewport's coordinates as nodeAt takes them, and the node under it is the
// current one by then; a right press on a link clicks nothing.
TEST_F(Pointer, ARightClickSelectsTheNodeBeforeTheContextMenuRequest) {
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    NodeId selectedThen = NoNode;
    QObject::connect(tree, &QWidget::customContextMenuRequested,
                     [&](const QPoint&) { selectedThen = tree->selectedNode(); });
    QSignalSpy requested(tree, &QWidget::customContextMenuRequested);
    tree->selectNode(rows[1]);
    seen.clear();

    const QPoint point = onLinkOfRow(3);
    QTest::mousePress(viewport(), Qt::RightButton, {}, point);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, point, viewport()->mapToGlobal(point));
    QApplication::sendEvent(viewport(), &menu);
    QTest::mouseRelease(viewport(), Qt::RightButton, {}, point);

    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toPoint(), point);
    EXPECT_EQ(tree->nodeAt(point), rows[3]);
    EXPECT_EQ(selectedThen, rows[3]);
    EXPECT_EQ(tree->selectedNode(), rows[3]);
    for (const SeenAnchor& event : seen) EXPECT_NE(event.event, "click");
}

// Below the last row a right press leaves the selection as it was.
TEST_F(Pointer, ARightClickBelowTheRowsKeepsTheSelection) {
    tree->clearNodes();
    tree->addRoot("First");
    const NodeId second = tree->addRoot("Second");
    tree->selectNode(second);
    QTest::mouseClick(viewport(), Qt::RightButton, {}, QPoint(50, 200));
    EXPECT_EQ(tree->selectedNode(), second);
}

}  // namespace
}  // namespace corvane
