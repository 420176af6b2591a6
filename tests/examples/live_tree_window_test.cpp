// The live tree example's window in the test's own process, on the offscreen
// platform: its keys and header clicks as QTest sends them, what the tree
// holds after them, the status bar, and the view kept in the settings
// between two windows. The settings live in a temporary folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "live_tree/parts_window.h"

namespace {

using corvane::NodeId;
using corvane::NoNode;
using Names = std::vector<std::string>;

// Each test gets its own settings folder and its own window, so no view saved by one test reaches
// another. The helpers read the tree by part name, since NodeIds belong to one window's tree and
// mean nothing after reopen().
class LiveTreeWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsFolder_.isValid());
        // The path and both names must be set before open(): the window reads its saved view from
        // the settings as it starts, and a QSettings built without arguments finds its file
        // through them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
        QCoreApplication::setOrganizationName("CorvaneTests");
        QCoreApplication::setApplicationName("live-tree");
        open();
    }

    // Destroys the window while the settings folder still exists; the folder itself is deleted
    // with the fixture.
    void TearDown() override { window_.reset(); }

    void open() {
        window_ = std::make_unique<PartsWindow>();
        window_->resize(520, 420);
        window_->show();
        // An ASSERT leaves only the function it stands in, so a window that never becomes active
        // is recorded as a failure here while the caller runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    // Closing saves the view; the next window restores it.
    void reopen() {
        window_->close();
        // The old window has to go before open(), as make_unique builds the new one before the
        // assignment would destroy the old, and two windows would then live at once.
        window_.reset();
        open();
    }

    // The reference holds until the window is replaced, so call this again after reopen() rather
    // than keeping it.
    corvane::TCorvane& tree() const { return *window_->tree(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window_->tree(), key, modifiers);
    }

    // Adds up the widths of the columns to the left and clicks 20 pixels into the wanted one, at
    // half the header's height. With columns 0 and 1 at 220 and 70 wide, column 2 is clicked at
    // 290 + 20 = 310. This assumes a header not scrolled sideways and a column wider than 20.
    void clickCaption(int column) {
        corvane::TCVHeader* header = tree().HeaderControl();
        int left = 0;
        for (int i = 0; i < column; ++i) left += tree().columns().Items(i).width();
        const QPoint point = header->clientRect().topLeft() + QPoint(left + 20, header->clientHeight() / 2);
        QTest::mouseClick(header, Qt::LeftButton, {}, point);
    }

    // Takes the first cell of the node's text and turns its markup into what a reader sees:
    // "Spokes;64;0.45" gives "Spokes", and entities such as &lt; come back as the characters they
    // stand for.
    std::string name(NodeId node) const {
        return corvane::MarkupToReadableText(tree().GetCellText(0, tree().nodeText(node)));
    }

    // The names of parent's children (the roots for NoNode).
    Names children(NodeId parent) const {
        // Follows the sibling chain one level deep, in the tree's present order, so a sort or a
        // move shows in the result. A folder whose parts are not loaded yet gives an empty list.
        Names names;
        NodeId node = parent == NoNode ? tree().firstRoot() : tree().firstChild(parent);
        for (; node != NoNode; node = tree().nextSibling(node)) names.push_back(name(node));
        return names;
    }

    // The node of that name among parent's children, NoNode if none.
    NodeId child(NodeId parent, const std::string& wanted) const {
        NodeId node = parent == NoNode ? tree().firstRoot() : tree().firstChild(parent);
        while (node != NoNode && name(node) != wanted) node = tree().nextSibling(node);
        // The loop stops at the first match or at the end of the chain, where node is already
        // NoNode; of two parts with one name the earlier is returned.
        return node;
    }

    NodeId root(const std::string& wanted) const { return child(NoNode, wanted); }

    std::string selectedName() const {
        // With nothing selected the result is an empty string, which matches no part's name, and
        // name() is not called with NoNode.
        return tree().selectedNode() == NoNode ? std::string() : name(tree().selectedNode());
    }

    // This is the bar's temporary message; the label that names the current part is a widget of
    // its own and is not read here.
    std::string status() const { return window_->statusBar()->currentMessage().toStdString(); }

    // Declared before window_, so it is destroyed after it and the folder outlives the window.
    QTemporaryDir settingsFolder_;
    std::unique_ptr<PartsWindow> window_;
};

// The roots in the order of a fresh, unsorted window; the edit cases whose key must change nothing
// compare against it too.
const Names Roots = {"Frame", "Wheels", "Fasteners", "Drivetrain", "Bell"};

TEST_F(LiveTreeWindowTest, StartsWithThePartsEachCarryingItsOwnId) {
    EXPECT_EQ(children(NoNode), Roots);
    EXPECT_EQ(children(root("Wheels")), (Names{"Rim", "Spokes", "Hub"}));
    EXPECT_EQ(tree().nodeText(child(root("Wheels"), "Spokes")), "Spokes;64;0.45");
    EXPECT_EQ(selectedName(), "Frame");

    std::set<int> ids;
    std::size_t nodes = 0;
    for (NodeId node = tree().firstRoot(); node != NoNode; node = tree().nextSibling(node)) {
        // Samples each root and its first child; a root without loaded children gives NoNode,
        // which is skipped.
        for (NodeId part : {node, tree().firstChild(node)}) {
            if (part == NoNode) continue;
            ASSERT_TRUE(tree().nodeData(part).isValid()) << name(part) << " has no id";
            ids.insert(tree().nodeData(part).toInt());
            ++nodes;
        }
    }
    // A set drops duplicates, so the sizes agree only if no sampled id came twice.
    EXPECT_EQ(ids.size(), nodes) << "two parts share an id";
}

// Each case starts at a selected part, presses one key, and looks at the
// children of one parent and the selection after it.
struct EditCase {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    const char* start;  // "Root" or "Root/Child"
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* parent;  // whose children are checked; "" for the roots
    Names children;
    const char* selected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in EditCase's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const EditCase& test, std::ostream* out) {
    *out << test.name;
}

class LiveTreeEditTest : public LiveTreeWindowTest, public testing::WithParamInterface<EditCase> {
protected:
    // Resolves at most two levels: "Frame/Down tube" splits at index 5 into the root "Frame" and
    // its child "Down tube". An empty path gives NoNode, which children() takes to mean the roots.
    NodeId at(const std::string& path) const {
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos) return path.empty() ? NoNode : root(path);
        return child(root(path.substr(0, slash)), path.substr(slash + 1));
    }
};

TEST_P(LiveTreeEditTest, TheKeyChangesTheTreeAndTheSelectionFollows) {
    const EditCase& test = GetParam();
    tree().expandAll();
    const NodeId start = at(test.start);
    ASSERT_NE(start, NoNode);
    tree().selectNode(start);
    press(test.key, test.modifiers);
    // Looked up by name after the key, in the tree as the edit left it.
    const NodeId parent = at(test.parent);
    // Only an empty parent may resolve to NoNode. For a named parent that is gone, children()
    // would list the roots instead and the next failure would mislead.
    ASSERT_TRUE(*test.parent == 0 || parent != NoNode) << test.parent << " is gone";
    EXPECT_EQ(children(parent), test.children);
    EXPECT_EQ(selectedName(), test.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LiveTreeEditTest,
    testing::Values(
        EditCase{"InsertAddsAfterTheCurrentPart",
                 "Wheels/Rim",
                 Qt::Key_Insert,
                 Qt::NoModifier,
                 "Wheels",
                 {"Rim", "New part", "Spokes", "Hub"},
                 "New part"},
        EditCase{"InsertAfterTheLastRoot",
                 "Bell",
                 Qt::Key_Insert,
                 Qt::NoModifier,
                 "",
                 {"Frame", "Wheels", "Fasteners", "Drivetrain", "Bell", "New part"},
                 "New part"},
        EditCase{"CtrlInsertAddsALastChild",
                 "Wheels",
                 Qt::Key_Insert,
                 Qt::ControlModifier,
                 "Wheels",
                 {"Rim", "Spokes", "Hub", "New part"},
                 "New part"},
        EditCase{"DeleteSelectsTheNextSibling",
                 "Wheels/Rim",
                 Qt::Key_Delete,
                 Qt::NoModifier,
                 "Wheels",
                 {"Spokes", "Hub"},
                 "Spokes"},
        EditCase{"DeleteTheLastSelectsThePreviousSibling",
                 "Wheels/Hub",
                 Qt::Key_Delete,
                 Qt::NoModifier,
                 "Wheels",
                 {"Rim", "Spokes"},
                 "Spokes"},
        EditCase{"DeleteTakesTheSubtree",
                 "Frame",
                 Qt::Key_Delete,
                 Qt::NoModifier,
                 "",
                 {"Wheels", "Fasteners", "Drivetrain", "Bell"},
                 "Wheels"},
        EditCase{"AltDownMovesAfterTheNextSibling",
                 "Wheels/Rim",
                 Qt::Key_Down,
                 Qt::AltModifier,
                 "Wheels",
                 {"Spokes", "Rim", "Hub"},
                 "Rim"},
        EditCase{"AltDownOnTheLastDoesNothing",
                 "Wheels/Hub",
                 Qt::Key_Down,
                 Qt::AltModifier,
                 "Wheels",
                 {"Rim", "Spokes", "Hub"},
                 "Hub"},
        EditCase{"AltUpMovesBeforeThePreviousSibling",
                 "Bell",
                 Qt::Key_Up,
                 Qt::AltModifier,
                 "",
                 {"Frame", "Wheels", "Fasteners", "Bell", "Drivetrain"},
                 "Bell"},
        EditCase{"AltUpOnTheFirstDoesNothing", "Frame", Qt::Key_Up, Qt::AltModifier, "", Roots, "Frame"},
        EditCase{"AltLeftOutdentsAfterTheParent",
                 "Frame/Down tube",
                 Qt::Key_Left,
                 Qt::AltModifier,
                 "",
                 {"Frame", "Down tube", "Wheels", "Fasteners", "Drivetrain", "Bell"},
                 "Down tube"},
        EditCase{"AltLeftOnARootDoesNothing", "Wheels", Qt::Key_Left, Qt::AltModifier, "", Roots, "Wheels"},
        EditCase{"AltRightIndentsIntoThePreviousSibling",
                 "Wheels",
                 Qt::Key_Right,
                 Qt::AltModifier,
                 "Frame",
                 {"Top tube", "Down tube", "Seat stay", "Wheels"},
                 "Wheels"},
        // A folder not loaded yet gets its own parts before the one moved in.
        EditCase{"AltRightIntoAFolderNotOpenedYet",
                 "Bell",
                 Qt::Key_Right,
                 Qt::AltModifier,
                 "Drivetrain",
                 {"Chain", "Cassette", "Crank", "Bell"},
                 "Bell"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Counted by the nodes the tree reports going; a folder not opened yet is
// one part.
TEST_F(LiveTreeWindowTest, DeleteTellsHowManyPartsWent) {
    tree().selectNode(root("Frame"));
    press(Qt::Key_Delete);
    // Frame and its three tubes and stays make four. Fasteners below has three parts of its own,
    // but they were never loaded, so it counts as one.
    EXPECT_EQ(status(), "Deleted 4 parts");
    tree().selectNode(root("Fasteners"));
    press(Qt::Key_Delete);
    EXPECT_EQ(status(), "Deleted 1 part");
    EXPECT_EQ(children(NoNode), (Names{"Wheels", "Drivetrain", "Bell"}));
}

TEST_F(LiveTreeWindowTest, AFolderLoadsItsPartsTheFirstTimeItOpens) {
    const NodeId fasteners = root("Fasteners");
    EXPECT_EQ(tree().childCount(fasteners), 0u);
    tree().selectNode(fasteners);
    press(Qt::Key_Right);
    EXPECT_TRUE(tree().isExpanded(fasteners));
    EXPECT_EQ(children(fasteners), (Names{"Bolt M5", "Nut M5", "Washer"}));
    EXPECT_EQ(status(), "Opened Fasteners");
    // Closes the folder and opens it again; the second opening must find the parts already there
    // and add none.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) press(key);
    EXPECT_EQ(children(fasteners), (Names{"Bolt M5", "Nut M5", "Washer"})) << "loaded twice";
    EXPECT_TRUE(tree().nodeData(child(fasteners, "Washer")).isValid());
}

TEST_F(LiveTreeWindowTest, TheStatusBarTellsWhatTheTreeReports) {
    const auto* current = window_->statusBar()->findChild<QLabel*>();
    ASSERT_NE(current, nullptr);
    // The id is read from the tree, so the expected label does not depend on how ids are handed
    // out.
    const int wheelsId = tree().nodeData(root("Wheels")).toInt();
    // The selection starts on Frame, so Down reaches Wheels, and the keys after it all act on
    // Wheels.
    press(Qt::Key_Down);
    EXPECT_EQ(current->text().toStdString(), "Wheels (part " + std::to_string(wheelsId) + ")");
    press(Qt::Key_Right);
    EXPECT_EQ(status(), "Opened Wheels");
    press(Qt::Key_Left);
    EXPECT_EQ(status(), "Closed Wheels");
    press(Qt::Key_Return);
    EXPECT_EQ(status(), "Activated Wheels");
}

// Sorting by a click on a caption: the roots and every folder's parts, in
// natural order (2 before 64); a second click reverses; a part added or
// renamed takes its sorted place.
TEST_F(LiveTreeWindowTest, AClickOnACaptionSortsAndASecondReverses) {
    tree().expandAll();
    clickCaption(2);
    EXPECT_EQ(tree().sortColumn(), 2);
    EXPECT_EQ(children(NoNode), (Names{"Fasteners", "Bell", "Wheels", "Drivetrain", "Frame"}));
    // The sort works within each parent: Spokes at 0.45 comes before Rim at 35.00, and both stay
    // under Wheels.
    EXPECT_EQ(children(root("Wheels")), (Names{"Spokes", "Rim", "Hub"}));
    EXPECT_EQ(status(), "Sorted by Price, ascending");

    clickCaption(2);
    EXPECT_EQ(tree().sortOrder(), corvane::SortOrder::Descending);
    EXPECT_EQ(children(NoNode), (Names{"Frame", "Drivetrain", "Wheels", "Bell", "Fasteners"}));
    EXPECT_EQ(status(), "Sorted by Price, descending");

    tree().selectNode(root("Frame"));
    press(Qt::Key_Insert);
    // In an unsorted tree Insert would put the new part right after Frame; here the descending
    // price sends it to the end, and the selection goes with it.
    EXPECT_EQ(children(NoNode), (Names{"Frame", "Drivetrain", "Wheels", "Bell", "Fasteners", "New part"}));
    EXPECT_EQ(selectedName(), "New part");

    // A click on another column starts ascending again, although Price was descending. Hub stood
    // before Rim by descending price, and as their counts are equal that order remains.
    clickCaption(1);
    EXPECT_EQ(tree().sortOrder(), corvane::SortOrder::Ascending);
    EXPECT_EQ(children(root("Wheels")), (Names{"Hub", "Rim", "Spokes"})) << "equal counts keep their order";
}

// Loaded into a sorted tree, a folder's parts take their sorted places.
TEST_F(LiveTreeWindowTest, AFolderOpenedInASortedTreeLoadsItsPartsSorted) {
    clickCaption(2);
    clickCaption(2);
    tree().selectNode(root("Fasteners"));
    press(Qt::Key_Right);
    EXPECT_EQ(children(root("Fasteners")), (Names{"Bolt M5", "Nut M5", "Washer"}));
    press(Qt::Key_Down);
    EXPECT_EQ(selectedName(), "Bolt M5");
}

// A move by hand would be undone by the sort, so it ends the sort.
TEST_F(LiveTreeWindowTest, AMoveByHandEndsTheSort) {
    clickCaption(0);
    ASSERT_EQ(children(NoNode), (Names{"Bell", "Drivetrain", "Fasteners", "Frame", "Wheels"}));
    tree().selectNode(root("Bell"));
    press(Qt::Key_Down, Qt::AltModifier);
    // A sort column of -1 means no sort. The roots keep the order the sort gave them, apart from
    // Bell changing places with Drivetrain; they do not return to their starting order.
    EXPECT_EQ(tree().sortColumn(), -1);
    EXPECT_EQ(children(NoNode), (Names{"Drivetrain", "Bell", "Fasteners", "Frame", "Wheels"}));
    EXPECT_EQ(status(), "Moved Bell");
}

// F2 asks for the name; the other cells stay, and typed markup stays text.
TEST_F(LiveTreeWindowTest, F2RenamesThePartAndKeepsItsOtherCells) {
    tree().expandAll();
    const NodeId rim = child(root("Wheels"), "Rim");
    tree().selectNode(rim);
    // The rename dialog runs its own event loop inside press(), which returns only once the dialog
    // is closed. The timer must therefore be set before the key; it fires in that loop and answers
    // the dialog.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no rename dialog";
        dialog->setTextValue("Rim <700c>; black");
        dialog->accept();
    });
    press(Qt::Key_F2);
    // A typed semicolon would start a new cell, so it is stored as a comma, and the angle brackets
    // are stored as entities. The semicolons that end those entities do not split the cell, as
    // name() still reads it whole.
    EXPECT_EQ(tree().nodeText(rim), "Rim &lt;700c&gt;, black;2;35.00");
    EXPECT_EQ(name(rim), "Rim <700c>, black");
}

TEST_F(LiveTreeWindowTest, TheViewSavedOnCloseIsRestoredInTheNextWindow) {
    tree().setExpanded(root("Wheels"), true);
    tree().setExpanded(root("Drivetrain"), true);
    clickCaption(2);
    clickCaption(2);
    tree().selectNode(child(root("Wheels"), "Hub"));
    // A width unlike the starting one, so that finding 150 later shows it was restored.
    tree().columns().Items(0).setWidth(150);

    reopen();
    EXPECT_EQ(tree().sortColumn(), 2);
    EXPECT_EQ(tree().sortOrder(), corvane::SortOrder::Descending);
    EXPECT_EQ(children(NoNode), (Names{"Frame", "Drivetrain", "Wheels", "Bell", "Fasteners"}));
    EXPECT_TRUE(tree().isExpanded(root("Wheels")));
    EXPECT_TRUE(tree().isExpanded(root("Drivetrain")));
    // Drivetrain's parts load in the order Chain, Cassette, Crank; restoring it open has to load
    // them and also apply the descending sort.
    EXPECT_EQ(children(root("Drivetrain")), (Names{"Crank", "Cassette", "Chain"}));
    EXPECT_FALSE(tree().isExpanded(root("Frame")));
    EXPECT_EQ(selectedName(), "Hub");
    EXPECT_EQ(tree().columns().Items(0).width(), 150);
}

TEST_F(LiveTreeWindowTest, AViewThatCannotBeReadIsIgnored) {
    // Closing comes first because it saves the view, which would overwrite the unreadable value if
    // that were written earlier.
    window_->close();
    window_.reset();
    // The temporary QSettings uses the path and names from SetUp() and is destroyed at the end of
    // this statement, so the value is in place before open() reads it.
    QSettings().setValue("view/treeState", QByteArray("not a view"));
    open();
    EXPECT_EQ(children(NoNode), Roots);
    EXPECT_EQ(tree().sortColumn(), -1);
    EXPECT_EQ(selectedName(), "Frame");
    EXPECT_EQ(status(), "The saved view could not be read");
}

}  // namespace
