// What the control tells of its nodes as a person or a program changes
// them: the current node, nodes opening and closing, nodes activated and
// going, children loaded when a promised node first opens; and what the
// pointer's link, a cut cell's tooltip and a screen reader are told when
// nodes go.
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "corvane/core/control/error_report.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/tree_cell_accessible.h"
#include "qt/listening_screen_reader.h"

namespace corvane {
namespace {

// Rows 16 high, indent 19: a root's button lies in x 0 to 18, its first cell
// from 19; the third column's cell of a root from 200.
//
//   Audi           a4, a6
//   BMW            3 > touring
//   Citroen        (its third cell a link)
QPoint rowPoint(int row, int x = 40) {
    return QPoint(x, row * 16 + 8);
}

// The gestures of the tables below reach the whole fixture.
class LiveTreeEvents : public ControlTest {
public:
    using ControlTest::control;

    void SetUp() override {
        control->SetBounds(8, 24, 513, 337);
        control->setIndent(19);
        addColumns({100, 100, 100});
        audi = add(NoNode, "Audi", "Audi");
        a4 = add(audi, "A4", "A4");
        a6 = add(audi, "A6", "A6");
        bmw = add(NoNode, "BMW", "BMW;;<A href=\"bmw\">site</A>");
        three = add(bmw, "3", "3");
        touring = add(three, "touring", "touring");
        citroen = add(NoNode, "Citroen", "Citroen;;<A href=\"citroen\">site</A>");
        control->OnCurrentNodeChanged = [this](QObject* sender, NodeId current, NodeId previous) {
            EXPECT_EQ(sender, control);
            log.push_back("current " + name(current) + " from " + name(previous));
        };
        control->OnNodeExpanded = record("expanded");
        control->OnNodeCollapsed = record("collapsed");
        control->OnNodeActivated = record("activated");
        control->OnNodeDeleting = record("deleting");
        control->OnChildrenNeeded = [this](QObject*, NodeId node) {
            log.push_back("needed " + name(node));
            if (load) load(node);
        };
        anchors.attach(*control);
        showForm();
    }

    NodeId add(NodeId parent, const std::string& label, const std::string& text) {
        const NodeId node = control->insertNode(parent, NoNode, text);
        names[node] = label;
        return node;
    }
    std::string name(NodeId node) const {
        const auto found = names.find(node);
        return node == NoNode ? "-" : found == names.end() ? std::to_string(node) : found->second;
    }
    TNodeEvent record(const std::string& event) {
        return [this, event](QObject* sender, NodeId node) {
            EXPECT_EQ(sender, control);
            log.push_back(event + " " + name(node));
        };
    }
    // Children loaded by the handler of childrenNeeded, one per name.
    std::function<void(NodeId)> loads(std::vector<std::string> children) {
        return [this, children](NodeId node) {
            for (const std::string& child : children) add(node, child, child);
        };
    }

    QWidget* viewport() const { return control->viewport(); }
    void click(QPoint point) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, point); }
    void doubleClick(QPoint point) {
        click(point);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, point);
    }
    void key(Qt::Key key) { QTest::keyClick(control, key); }
    // What the rows show, top to bottom.
    std::vector<std::string> rows() const {
        std::vector<std::string> shown;
        for (std::size_t row = 0; row < control->visibleRowCount(); ++row)
            shown.push_back(name(control->nodeAtRow(row)));
        return shown;
    }
    // The tooltip the control shows for a pointer resting at the point, or
    // empty for none.
    QString tipAt(QPoint point) {
        const QString none = QStringLiteral("(no tip)");
        QToolTip::showText(control->mapToGlobal(QPoint(0, 0)), none, control);
        QHelpEvent help(QEvent::ToolTip, point, viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(viewport(), &help);
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        return tip == none ? QString() : tip;
    }

    NodeId audi = NoNode, a4 = NoNode, a6 = NoNode, bmw = NoNode, three = NoNode, touring = NoNode,
           citroen = NoNode;
    std::map<NodeId, std::string> names;
    std::vector<std::string> log;
    std::function<void(NodeId)> load;
    AnchorLog anchors;
};

using Log = std::vector<std::string>;

struct GestureCase {
    const char* name;
    // Brings the control to where the gesture starts; the events it raises
    // are not counted.
    std::function<void(LiveTreeEvents&)> before;
    std::function<void(LiveTreeEvents&)> gesture;
    Log events;
};

class CurrentNodeChanges : public LiveTreeEvents, public testing::WithParamInterface<GestureCase> {};

// Once for each change, after what caused it, and never when the current
// node stays; a node that went is no longer named as the one before.
TEST_P(CurrentNodeChanges, AreToldOnceAfterTheirCause) {
    const GestureCase& c = GetParam();
    control->selectNode(audi);
    if (c.before) c.before(*this);
    log.clear();
    c.gesture(*this);
    EXPECT_EQ(log, c.events);
}

const GestureCase CurrentNodeCases[] = {
    {"KeyDown", nullptr, [](LiveTreeEvents& t) { t.key(Qt::Key_Down); }, {"current BMW from Audi"}},
    {"KeyEnd", nullptr, [](LiveTreeEvents& t) { t.key(Qt::Key_End); }, {"current Citroen from Audi"}},
    {"KeyHomeOnTheFirstRow", nullptr, [](LiveTreeEvents& t) { t.key(Qt::Key_Home); }, {}},
    {"KeyLeftFromAChild",
     [](LiveTreeEvents& t) { t.control->selectNode(t.a4); },
     [](LiveTreeEvents& t) { t.key(Qt::Key_Left); },
     {"current Audi from A4"}},
    {"TypedText",
     nullptr,
     [](LiveTreeEvents& t) { QTest::keyClicks(t.control, "c"); },
     {"current Citroen from Audi"}},
    {"Click", nullptr, [](LiveTreeEvents& t) { t.click(rowPoint(1)); }, {"current BMW from Audi"}},
    {"ClickOnTheCurrentRow", nullptr, [](LiveTreeEvents& t) { t.click(rowPoint(0)); }, {}},
    {"RightPress",
     nullptr,
     [](LiveTreeEvents& t) { QTest::mouseClick(t.viewport(), Qt::RightButton, {}, rowPoint(2)); },
     {"current Citroen from Audi"}},
    {"SelectNodeOpensItsAncestorsFirst",
     nullptr,
     [](LiveTreeEvents& t) { t.control->selectNode(t.touring); },
     {"expanded BMW", "expanded 3", "current touring from Audi"}},
    {"SelectNodeOfTheCurrent", nullptr, [](LiveTreeEvents& t) { t.control->selectNode(t.audi); }, {}},
    {"CollapseHoldingIt",
     [](LiveTreeEvents& t) { t.control->selectNode(t.a6); },
     [](LiveTreeEvents& t) { t.control->setExpanded(t.audi, false); },
     {"collapsed Audi", "current Audi from A6"}},
    {"CollapseAll",
     [](LiveTreeEvents& t) { t.control->selectNode(t.touring); },
     [](LiveTreeEvents& t) { t.control->collapseAll(); },
     {"collapsed BMW", "collapsed 3", "current BMW from touring"}},
    {"CollapseAllWithARootCurrent",
     [](LiveTreeEvents& t) { t.control->setExpanded(t.audi, true); },
     [](LiveTreeEvents& t) { t.control->collapseAll(); },
     {"collapsed Audi"}},
    {"DeletingItsSubtree",
     [](LiveTreeEvents& t) { t.control->selectNode(t.three); },
     [](LiveTreeEvents& t) { t.control->deleteNode(t.bmw); },
     {"deleting touring", "deleting 3", "deleting BMW", "current Citroen from -"}},
    {"DeletingTheLastRoot",
     [](LiveTreeEvents& t) { t.control->selectNode(t.citroen); },
     [](LiveTreeEvents& t) { t.control->deleteNode(t.citroen); },
     {"deleting Citroen", "current BMW from -"}},
    {"DeletingTheOnlyChild",
     [](LiveTreeEvents& t) { t.control->selectNode(t.touring); },
     [](LiveTreeEvents& t) { t.control->deleteNode(t.touring); },
     {"deleting touring", "current 3 from -"}},
    {"DeletingAnotherNode", nullptr, [](LiveTreeEvents& t) { t.control->deleteNode(t.a4); }, {"deleting A4"}},
    {"DeletingChildrenHoldingIt",
     [](LiveTreeEvents& t) { t.control->selectNode(t.a4); },
     [](LiveTreeEvents& t) { t.control->deleteChildren(t.audi); },
     {"deleting A6", "deleting A4", "current Audi from -"}},
    {"ClearNodes",
     [](LiveTreeEvents& t) { t.control->OnNodeDeleting = nullptr; },
     [](LiveTreeEvents& t) { t.control->clearNodes(); },
     {"current - from -"}},
    {"ClearNodesWithoutACurrentNode",
     [](LiveTreeEvents& t) {
         t.control->clearNodes();
         t.names[t.control->addRoot("new")] = "new";
     },
     [](LiveTreeEvents& t) { t.control->clearNodes(); },
     {"deleting new"}},
    {"Load",
     [](LiveTreeEvents& t) { t.control->OnNodeDeleting = nullptr; },
     [](LiveTreeEvents& t) {
         const std::filesystem::path file = std::filesystem::temp_directory_path() / "live_tree_events.cv";
         std::ofstream(file) << "Dacia\n\tLogan\n";
         t.control->LoadFromFile(file.string());
         std::filesystem::remove(file);
     },
     {"current - from -"}},
    {"MovingAnother", nullptr, [](LiveTreeEvents& t) { t.control->moveNode(t.bmw, NoNode, t.audi); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Gestures, CurrentNodeChanges, testing::ValuesIn(CurrentNodeCases),
                         CaseName<GestureCase>);

class Expansions : public LiveTreeEvents, public testing::WithParamInterface<GestureCase> {};

// Every way of opening or closing a node tells it, once for each node
// whose state changed.
TEST_P(Expansions, AreToldForEachNodeThatOpensOrCloses) {
    const GestureCase& c = GetParam();
    control->selectNode(audi);
    if (c.before) c.before(*this);
    log.clear();
    c.gesture(*this);
    EXPECT_EQ(log, c.events);
}

void OpenAudi(LiveTreeEvents& t) {
    t.control->setExpanded(t.audi, true);
}

// What a screen reader finds of the control; a test stops where it finds
// nothing.
template <typename Found>
Found& Require(Found* found, const char* what) {
    if (!found) throw std::runtime_error(std::string("no ") + what);
    return *found;
}

QAccessibleInterface& CellAt(TCorvane& control, int row, int column) {
    QAccessibleInterface& tree = Require(QAccessible::queryAccessibleInterface(&control), "tree");
    return Require(Require(tree.tableInterface(), "table").cellAt(row, column), "cell");
}

QAccessibleActionInterface& ActionsOf(QAccessibleInterface& cell) {
    return Require(cell.actionInterface(), "actions");
}

void RunAction(LiveTreeEvents& t, int row, const QString& action) {
    ActionsOf(CellAt(*t.control, row, 0)).doAction(action);
    QApplication::processEvents();
}

const GestureCase ExpansionCases[] = {
    {"ClickOnTheButton", nullptr, [](LiveTreeEvents& t) { t.click(rowPoint(0, 9)); }, {"expanded Audi"}},
    {"ClickOnAnOpenButton", OpenAudi, [](LiveTreeEvents& t) { t.click(rowPoint(0, 9)); }, {"collapsed Audi"}},
    {"DoubleClick",
     nullptr,
     [](LiveTreeEvents& t) { t.doubleClick(rowPoint(0)); },
     {"activated Audi", "expanded Audi"}},
    {"KeyPlus", nullptr, [](LiveTreeEvents& t) { t.key(Qt::Key_Plus); }, {"expanded Audi"}},
    {"KeyPlusOnAnOpenNode", OpenAudi, [](LiveTreeEvents& t) { t.key(Qt::Key_Plus); }, {}},
    {"KeyMinus", OpenAudi, [](LiveTreeEvents& t) { t.key(Qt::Key_Minus); }, {"collapsed Audi"}},
    {"KeyRight", nullptr, [](LiveTreeEvents& t) { t.key(Qt::Key_Right); }, {"expanded Audi"}},
    {"KeyLeft", OpenAudi, [](LiveTreeEvents& t) { t.key(Qt::Key_Left); }, {"collapsed Audi"}},
    {"KeyLeftOnAClosedRoot", nullptr, [](LiveTreeEvents& t) { t.key(Qt::Key_Left); }, {}},
    {"KeyAsterisk",
     [](LiveTreeEvents& t) { t.control->selectNode(t.bmw); },
     [](LiveTreeEvents& t) { t.key(Qt::Key_Asterisk); },
     {"expanded BMW", "expanded 3"}},
    {"SetExpanded",
     nullptr,
     [](LiveTreeEvents& t) { t.control->setExpanded(t.three, true); },
     {"expanded 3"}},
    {"SetExpandedAsItIs", OpenAudi, [](LiveTreeEvents& t) { t.control->setExpanded(t.audi, true); }, {}},
    {"ExpandAll",
     [](LiveTreeEvents& t) { t.control->setExpanded(t.three, true); },
     [](LiveTreeEvents& t) { t.control->expandAll(); },
     {"expanded Audi", "expanded BMW"}},
    {"CollapseAll",
     [](LiveTreeEvents& t) { t.control->expandAll(); },
     [](LiveTreeEvents& t) { t.control->collapseAll(); },
     {"collapsed Audi", "collapsed BMW", "collapsed 3"}},
    {"CollapseAllWithNothingOpen", nullptr, [](LiveTreeEvents& t) { t.control->collapseAll(); }, {}},
    {"ExpandAction", nullptr, [](LiveTreeEvents& t) { RunAction(t, 1, "expand"); }, {"expanded BMW"}},
    {"CollapseAction", OpenAudi, [](LiveTreeEvents& t) { RunAction(t, 0, "collapse"); }, {"collapsed Audi"}},
};

INSTANTIATE_TEST_SUITE_P(Gestures, Expansions, testing::ValuesIn(ExpansionCases), CaseName<GestureCase>);

// The signals come with the callbacks.
TEST_F(LiveTreeEvents, EachEventIsASignalToo) {
    Log signalsSeen;
    const auto note = [&](const char* event) {
        return
            [&signalsSeen, this, event](NodeId node) { signalsSeen.push_back(event + (" " + name(node))); };
    };
    QObject::connect(control, &TCorvane::nodeExpanded, note("expanded"));
    QObject::connect(control, &TCorvane::nodeCollapsed, note("collapsed"));
    QObject::connect(control, &TCorvane::nodeActivated, note("activated"));
    QObject::connect(control, &TCorvane::childrenNeeded, note("needed"));
    QObject::connect(control, &TCorvane::currentNodeChanged, [&](NodeId current, NodeId previous) {
        signalsSeen.push_back("current " + name(current) + " from " + name(previous));
    });
    control->setHasChildren(citroen, true);
    control->selectNode(a4);
    control->expandAll();
    control->collapseAll();
    control->setExpanded(citroen, true);
    key(Qt::Key_Return);
    const Log expected = {"expanded Audi",  "current A4 from -", "expanded BMW", "expanded 3",
                          "collapsed Audi", "collapsed BMW",     "collapsed 3",  "current Audi from A4",
                          "needed Citroen", "activated Audi"};
    EXPECT_EQ(signalsSeen, expected);
    EXPECT_EQ(log, expected);
}

// Activated by a double click on the row outside its links and its button,
// by Enter after Enter clicked the row's first link, and by a screen
// reader's activate action, which does what Enter does.
TEST_F(LiveTreeEvents, NodesAreActivatedOutsideTheirLinksAndButtons) {
    const struct {
        const char* name;
        std::function<void()> gesture;
        Log events;
        std::vector<std::string> links;
    } cases[] = {
        {"double click on the text",
         [&] { doubleClick(rowPoint(2)); },
         {"current Citroen from Audi", "activated Citroen"},
         {}},
        {"double click on the link",
         [&] { doubleClick(rowPoint(2, 210)); },
         {"current Citroen from Audi"},
         {"click"}},
        {"double click on the button",
         [&] { doubleClick(rowPoint(1, 9)); },
         {"expanded BMW", "current BMW from Audi", "collapsed BMW"},
         {}},
        {"Enter on a row with a link",
         [&] {
             control->selectNode(citroen);
             log.clear();
             key(Qt::Key_Return);
         },
         {"activated Citroen"},
         {"click"}},
        {"Enter on a row without links", [&] { key(Qt::Key_Enter); }, {"activated Audi"}, {}},
        {"the activate action",
         [&] { RunAction(*this, 2, "activate"); },
         {"current Citroen from Audi", "activated Citroen"},
         {"click"}},
    };
    for (const auto& c : cases) {
        control->collapseAll();
        control->selectNode(audi);
        log.clear();
        anchors.events.clear();
        c.gesture();
        EXPECT_EQ(log, c.events) << c.name;
        std::vector<std::string> links;
        for (const SeenAnchor& seen : anchors.events) {
            if (seen.event == "click") links.push_back(seen.event);
        }
        EXPECT_EQ(links, c.links) << c.name;
    }
}

struct OpeningCase {
    const char* name;
    std::function<void(LiveTreeEvents&)> open;
};

class PromisedChildren : public LiveTreeEvents, public testing::WithParamInterface<OpeningCase> {
protected:
    void SetUp() override {
        LiveTreeEvents::SetUp();
        control->setHasChildren(citroen, true);
        control->selectNode(citroen);
        log.clear();
    }
};

// The first opening asks for the children, whichever way it comes; those
// the handler adds show at once, under the node it opens.
TEST_P(PromisedChildren, AreAskedForAtTheFirstOpeningAndShowAtOnce) {
    load = loads({"C3", "C4"});
    GetParam().open(*this);
    EXPECT_EQ(log, (Log{"needed Citroen", "expanded Citroen"}));
    EXPECT_TRUE(control->isExpanded(citroen));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "BMW", "Citroen", "C3", "C4"}));
    control->setExpanded(citroen, false);
    log.clear();
    GetParam().open(*this);
    EXPECT_EQ(log, Log{"expanded Citroen"}) << "asked once";
}

// Without children from the handler the button goes and the node stays
// closed; it is not asked again.
TEST_P(PromisedChildren, WithoutAnyTheButtonGoes) {
    GetParam().open(*this);
    EXPECT_EQ(log, Log{"needed Citroen"});
    EXPECT_FALSE(control->isExpanded(citroen));
    EXPECT_FALSE(control->nodes().mayHaveChildren(citroen));
    log.clear();
    click(rowPoint(2, 9));
    key(Qt::Key_Plus);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "BMW", "Citroen"}));
}

const OpeningCase OpeningCases[] = {
    {"ClickOnTheButton", [](LiveTreeEvents& t) { t.click(rowPoint(2, 9)); }},
    {"DoubleClick",
     [](LiveTreeEvents& t) {
         t.doubleClick(rowPoint(2));
         t.log.erase(std::remove(t.log.begin(), t.log.end(), "activated Citroen"), t.log.end());
     }},
    {"KeyPlus", [](LiveTreeEvents& t) { t.key(Qt::Key_Plus); }},
    {"KeyRight", [](LiveTreeEvents& t) { t.key(Qt::Key_Right); }},
    {"KeyAsterisk", [](LiveTreeEvents& t) { t.key(Qt::Key_Asterisk); }},
    {"SetExpanded", [](LiveTreeEvents& t) { t.control->setExpanded(t.citroen, true); }},
    {"ExpandAction", [](LiveTreeEvents& t) { RunAction(t, 2, "expand"); }},
};

INSTANTIATE_TEST_SUITE_P(Openings, PromisedChildren, testing::ValuesIn(OpeningCases), CaseName<OpeningCase>);

// The promised node shows a button, which a click finds; a screen reader
// reads the row as expandable.
TEST_F(LiveTreeEvents, APromisedNodeShowsItsButton) {
    control->setHasChildren(citroen, true);
    QAccessibleInterface* cell = &CellAt(*control, 2, 0);
    EXPECT_TRUE(cell->state().expandable);
    EXPECT_TRUE(ActionsOf(*cell).actionNames().contains("expand"));
    control->viewport()->repaint();
    const QImage shown = control->viewport()->grab().toImage();
    control->setHasChildren(citroen, false);
    control->viewport()->repaint();
    EXPECT_NE(control->viewport()->grab().toImage().copy(0, 32, 19, 16), shown.copy(0, 32, 19, 16))
        << "the button is drawn";
    EXPECT_FALSE(cell->state().expandable);
}

// Opening every node opens what is loaded and asks for nothing; "*" opens
// everything below, loading what was promised on the way.
TEST_F(LiveTreeEvents, ExpandAllAsksNothingAndAsteriskLoadsTheSubtree) {
    control->setHasChildren(touring, true);
    control->setHasChildren(citroen, true);
    load = loads({"wagon"});
    control->expandAll();
    EXPECT_EQ(log, (Log{"expanded Audi", "expanded BMW", "expanded 3"}));
    EXPECT_FALSE(control->isExpanded(touring));
    EXPECT_TRUE(control->nodes().childrenPromised(touring));
    EXPECT_TRUE(control->nodes().childrenPromised(citroen));
    control->collapseAll();
    control->selectNode(bmw);
    log.clear();
    key(Qt::Key_Asterisk);
    EXPECT_EQ(log, (Log{"needed touring", "expanded BMW", "expanded 3", "expanded touring"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "BMW", "3", "touring", "wagon", "Citroen"}));
    EXPECT_TRUE(control->nodes().childrenPromised(citroen)) << "outside the subtree";
}

// A state saved with loaded nodes open, restored where their children are
// promised again, as in the tree loaded anew: each is asked for them, level
// by level, and the open nodes and the selection among them come back.
TEST_F(LiveTreeEvents, ARestoredStateAsksOpenNodesForTheirPromisedChildren) {
    load = [this](NodeId node) {
        if (node != citroen) return loads({"Aircross"})(node);
        control->setHasChildren(add(citroen, "C3", "C3"), true);
    };
    control->setHasChildren(citroen, true);
    control->setExpanded(citroen, true);
    control->setExpanded(control->firstChild(citroen), true);
    control->selectNode(control->firstChild(control->firstChild(citroen)));
    const QByteArray state = control->saveState();
    control->deleteChildren(citroen);
    control->setExpanded(citroen, false);
    control->setHasChildren(citroen, true);
    log.clear();

    ASSERT_TRUE(control->restoreState(state));
    Log asked;
    std::copy_if(log.begin(), log.end(), std::back_inserter(asked),
                 [](const std::string& event) { return event.rfind("needed", 0) == 0; });
    EXPECT_EQ(asked, (Log{"needed Citroen", "needed C3"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Audi", "BMW", "Citroen", "C3", "Aircross"}));
    EXPECT_EQ(name(control->selectedNode()), "Aircross");
}

// A program that loads the children later, after the first opening found
// none, has them show as any children do: the node is not asked again.
TEST_F(LiveTreeEvents, ChildrenLoadedLaterShowAsAnyChildren) {
    control->setHasChildren(citroen, true);
    control->setExpanded(citroen, true);
    EXPECT_EQ(log, Log{"needed Citroen"});
    const NodeId c5 = add(citroen, "C5", "C5");
    EXPECT_TRUE(control->nodes().mayHaveChildren(citroen));
    control->setExpanded(citroen, true);
    EXPECT_EQ(log, (Log{"needed Citroen", "expanded Citroen"}));
    EXPECT_EQ(control->nodeAtRow(3), c5);
}

// The handler's error is reported once the event is over, as other errors
// of an event are; the node stays closed and is asked again next time.
TEST_F(LiveTreeEvents, AHandlerThatFailsIsReportedAndOpensNothing) {
    std::vector<std::string> reported;
    const ErrorReporter previous =
        SetErrorReporter([&](const std::string& message) { reported.push_back(message); });
    control->setHasChildren(citroen, true);
    load = [](NodeId) { throw std::runtime_error("Cannot reach the server"); };
    control->selectNode(citroen);
    log.clear();
    key(Qt::Key_Plus);
    EXPECT_FALSE(control->isExpanded(citroen));
    EXPECT_TRUE(control->nodes().childrenPromised(citroen));
    EXPECT_TRUE(reported.empty()) << "reported after the event";
    QApplication::processEvents();
    EXPECT_EQ(reported, std::vector<std::string>{"Cannot reach the server."});
    key(Qt::Key_Plus);
    QApplication::processEvents();
    EXPECT_EQ(reported.size(), 2u) << "each failure is reported";
    load = loads({"C3"});
    key(Qt::Key_Plus);
    EXPECT_EQ(log, (Log{"needed Citroen", "needed Citroen", "needed Citroen", "expanded Citroen"}));
    SetErrorReporter(previous);
}

// A link the pointer is on goes with its node: its exit is raised while the
// node is still there, before the node's deletion, and the hand goes.
TEST_F(LiveTreeEvents, ALinkOnANodeThatGoesIsLeft) {
    QTest::mouseMove(viewport(), rowPoint(2, 210));
    ASSERT_EQ(control->LastAnchor(), "citroen");
    anchors.events.clear();
    NodeId exitedNode = NoNode;
    control->OnAnchorExit = [&](QObject*, NodeId node, std::string) {
        exitedNode = node;
        EXPECT_TRUE(control->containsNode(node));
        log.push_back("exit");
    };
    control->deleteNode(citroen);
    EXPECT_EQ(exitedNode, citroen);
    EXPECT_EQ(log, (Log{"exit", "deleting Citroen"}));
    EXPECT_FALSE(control->onLink());
    EXPECT_EQ(control->LastAnchor(), "");
    EXPECT_NE(viewport()->cursor().shape(), Qt::PointingHandCursor);
}

// The hover follows the nodes, not the rows: a change above the pointer
// moves another node's link under it, or takes the link away.
TEST_F(LiveTreeEvents, TheHoverFollowsTheRowsThatMove) {
    QTest::mouseMove(viewport(), rowPoint(2, 210));
    ASSERT_EQ(control->LastAnchor(), "citroen");
    anchors.events.clear();
    control->deleteNode(audi);
    EXPECT_EQ(anchors.events, (std::vector<SeenAnchor>{{"exit", citroen, "citroen"}}))
        << "Citroen's link moved up from under the pointer";
    EXPECT_FALSE(control->onLink());
    QTest::mouseMove(viewport(), rowPoint(0, 210));
    anchors.events.clear();
    const NodeId alfa = control->insertNode(NoNode, bmw, "Alfa;;<A href=\"alfa\">site</A>");
    EXPECT_EQ(anchors.events, (std::vector<SeenAnchor>{{"exit", alfa, "bmw"}, {"enter", alfa, "alfa"}}));
    EXPECT_EQ(control->LastAnchor(), "alfa");
    anchors.events.clear();
    control->setExpanded(bmw, true);
    EXPECT_TRUE(anchors.events.empty()) << "a change below the pointer moves nothing under it";
}

// A cut cell's tooltip is the last paint's: a node that took the id of one
// that went shows none until it is painted.
TEST_F(LiveTreeEvents, ACutCellOfANodeGoneShowsNoTip) {
    control->setNodeText(audi, "A model name far too long for its column");
    viewport()->repaint();
    ASSERT_EQ(tipAt(rowPoint(0)).toStdString(), "A model name far too long for its column");
    control->clearNodes();
    control->addRoot("Fits");
    EXPECT_EQ(tipAt(rowPoint(0)).toStdString(), "");
}

// A program's value of a node goes with it, whether or not the program hears
// of the node going: a node that later takes its id finds none.
TEST_F(LiveTreeEvents, ANodesValueGoesWithIt) {
    control->OnNodeDeleting = nullptr;
    control->setNodeData(audi, QVariant(42));
    control->clearNodes();
    const NodeId next = control->addRoot("next");
    ASSERT_EQ(next, audi);
    EXPECT_FALSE(control->nodeData(next).isValid());
}

// With a screen reader listening: the rows of a deleted subtree are
// announced as removed, and their cells go; a cell kept by a client of a
// node gone answers as invalid.
using DeletionAccessibility = LiveTreeEvents;

TEST_F(DeletionAccessibility, ACellOfANodeGoneIsInvalid) {
    control->expandAll();
    QAccessibleInterface& cell = CellAt(*control, 3, 1);
    EXPECT_TRUE(cell.isValid());
    control->deleteNode(bmw);
    EXPECT_FALSE(cell.isValid());
    EXPECT_TRUE(cell.state().invalid);
    EXPECT_EQ(cell.text(QAccessible::Name), "");
    EXPECT_EQ(Require(cell.tableCellInterface(), "cell interface").rowIndex(), -1);
    EXPECT_TRUE(ActionsOf(cell).actionNames().isEmpty());
}

TEST_F(DeletionAccessibility, RemovedRowsAreAnnounced) {
    ListeningScreenReader reader(control);
    control->expandAll();
    const QAccessible::Id gone = QAccessible::uniqueId(&CellAt(*control, 4, 0));
    const QAccessible::Id kept = QAccessible::uniqueId(&CellAt(*control, 6, 0));
    control->selectNode(three);
    reader.events.clear();
    control->deleteNode(bmw);
    const std::vector<SentEvent> changes = reader.ofType(QAccessible::TableModelChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].change, QAccessibleTableModelChangeEvent::RowsRemoved);
    EXPECT_EQ(changes[0].firstRow, 3);
    EXPECT_EQ(changes[0].lastRow, 5);
    EXPECT_EQ(QAccessible::accessibleInterface(gone), nullptr) << "the cells of the rows removed go";
    QAccessibleInterface& citroenCell = Require(QAccessible::accessibleInterface(kept), "Citroen's cell");
    EXPECT_EQ(Require(citroenCell.tableCellInterface(), "cell interface").rowIndex(), 3);
    const std::vector<SentEvent> added = reader.ofType(QAccessible::SelectionAdd);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].child, 3 + 3 * 3) << "Citroen's first cell, now in row 3";
}

}  // namespace
}  // namespace corvane
