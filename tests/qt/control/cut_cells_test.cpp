// A cell whose content does not fit its rectangle shows its whole plain text
// as a tooltip when the pointer rests on it; cells that fit show none, and a
// link under the pointer keeps its hint.
#include <QHelpEvent>
#include <QToolTip>

#include "control_fixture.h"

namespace corvane {
namespace {

class CutCells : public ControlTest {
protected:
    void SetUp() override {
        control->SetBounds(8, 24, 513, 337);
        addColumns({100, 50, 50});
        control->addRoot("Golf;1400;55");
        control->addRoot("A model name far too long for its column;1400");
        control->addRoot("two<BR>lines;1");
        control->addRoot("<A href=\"https://x.org\">link</A> with a tail too long to show;1");
        control->addRoot("1;a much longer second cell");
        showForm();
        control->viewport()->repaint();
    }

    void TearDown() override { QToolTip::hideText(); }

    // The tooltip's text after the pointer rested at the middle of row `row`
    // at x, or empty when the control showed none: a tip of our own stands
    // before, which only the control's would replace.
    QString tipAt(int row, int x) {
        const QString none = QStringLiteral("(no tip)");
        QToolTip::showText(control->mapToGlobal(QPoint(0, 0)), none, control);
        const QPoint point(x, row * 16 + 8);
        QHelpEvent help(QEvent::ToolTip, point, control->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(control->viewport(), &help);
        return QToolTip::text() == none ? QString() : QToolTip::text();
    }
};

TEST_F(CutCells, ShowTheirPlainTextAndCellsThatFitShowNone) {
    struct Case {
        int row;
        int x;
        const char* tip;
    };
    const Case cases[] = {
        {0, 40, ""},                                          // fits
        {1, 40, "A model name far too long for its column"},  // cut at the right
        {1, 120, ""},                                         // its second cell fits
        {2, 40, "two\nlines"},                                // a second line below the row
        {4, 120, "a much longer second cell"},                // a cut cell after the first
        {5, 40, ""},                                          // below the rows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tipAt(c.row, c.x).toStdString(), c.tip) << "row " << c.row << " at x " << c.x;
    }
}

TEST_F(CutCells, ALinkUnderThePointerKeepsItsHint) {
    control->setAnchorHint(true);
    EXPECT_EQ(tipAt(3, 30).toStdString(), "https://x.org") << "on the link";
    EXPECT_EQ(tipAt(3, 80).toStdString(), "link with a tail too long to show")
        << "beside it, in the cut cell";
}

// What is cut is what the last paint laid out: a wider column shows it all.
TEST_F(CutCells, AWiderColumnThatShowsItAllShowsNoTip) {
    control->columns().Items(0).setWidth(400);
    control->viewport()->repaint();
    EXPECT_EQ(tipAt(1, 40).toStdString(), "");
}

}  // namespace
}  // namespace corvane
