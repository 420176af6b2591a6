// The control's API as both hosts speak it: one set of cases, written once
// against the names TCorvane (Qt) and TreeList (Win32) share, compiled and
// run by each host's tests with the same expected results. A host's test
// instantiates the suite with a Host type that provides what only a window
// system can do:
//
//   using Control = ...;                      the host's control
//   Host();                                   a shown form
//   Control& control();                       in the form, at (8, 24), 513 x 200,
//                                             its header above it
//   void press(int x, int y);                 a left click on the rows
//   void pressHeader(int clientX);            a left click on the header
//   void dragBorder(int section, int toWidth);  a drag of a section's right border
//   void giveNodePictures(int width);         node pictures of that width
//   void pump();                              the window system's queued work
//   std::vector<NodeId> shownRows();          the nodes of the rows shown, top to
//                                             bottom, scrolled out of view or not
//   void setData(NodeId, std::uintptr_t);     setNodeData in the host's value type
//   std::uintptr_t data(NodeId);              nodeData as a number, 0 for none
//   void scrollDown(int rows);                the rows scrolled down so many rows
//   HeaderPixels headerPixels();              the header's client area painted
//                                             (sorting_cases.h)
//
// Coordinates are the rows' client area, rows 16 pixels high from its top.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "corvane/core/control/error_report.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/renderer/color.h"
#include "corvane/renderer/font.h"

namespace corvane {

template <class Host>
class ControlApi : public ::testing::Test {
protected:
    using Control = typename Host::Control;

    ControlApi() {
        control().setControlFont(Font());
        for (int width : {100, 50, 50}) control().columns().Add().setWidth(width);
    }

    Control& control() { return host.control(); }
    // The texts of the nodes in tree order, a TAB a level.
    std::string outline() {
        std::string dump;
        const TreeNodes& nodes = control().nodes();
        for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
            dump += std::string(static_cast<std::size_t>(nodes.level(node)), '\t');
            dump += nodes.text(node);
            dump += '\n';
        }
        return dump;
    }

    Host host;
};

TYPED_TEST_SUITE_P(ControlApi);

TYPED_TEST_P(ControlApi, ColumnsAreAddedWithTheirCaptionWidthAndFont) {
    auto& columns = this->control().columns();
    Font font;
    font.name = "Arial";
    auto& column = columns.Add();
    column.setHeader("<B>Site</B>");
    column.setWidth(80);
    column.setFont(font);
    ASSERT_EQ(columns.Count(), 4);
    EXPECT_EQ(columns.Items(3).header(), "<B>Site</B>");
    EXPECT_EQ(columns.Items(3).width(), 80);
    EXPECT_EQ(columns.Items(3).font().name, "Arial");
    EXPECT_EQ(this->control().GetColumnWidth(1), 50);
    EXPECT_EQ(this->control().GetColumnWidth(3), 513) << "the last column reaches the control's width";
    EXPECT_EQ(this->control().GetColumnFont(9).name, Font().name);
    columns.Delete(0);
    EXPECT_EQ(columns.Count(), 3);
    columns.Clear();
    EXPECT_EQ(columns.Count(), 0);
}

TYPED_TEST_P(ControlApi, NodesAreAddedChangedAndCleared) {
    auto& control = this->control();
    const NodeId audi = control.addRoot("Audi");
    control.addChild(audi, "A4");
    control.beginUpdate();
    const NodeId bmw = control.addRoot("BMW");
    control.addChild(bmw, "3");
    control.endUpdate();
    control.setNodeText(bmw, "<B>BMW</B>");
    control.setNodeImageIndex(audi, 2);
    EXPECT_EQ(this->outline(), "Audi\n\tA4\n<B>BMW</B>\n\t3\n");
    EXPECT_EQ(control.nodes().imageIndex(audi), 2);
    EXPECT_THROW(control.addChild(NoNode - 1, "x"), std::invalid_argument);
    control.clearNodes();
    EXPECT_EQ(this->outline(), "");
}

TYPED_TEST_P(ControlApi, AnOutlineFileReplacesTheNodes) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "corvane-api-outline.cv";
    std::ofstream(file, std::ios::binary) << "Audi\n\tA4;1781\nBMW\n";
    auto& control = this->control();
    control.addRoot("old");
    control.LoadFromFile(file.string());
    EXPECT_EQ(this->outline(), "Audi\n\tA4;1781\nBMW\n");
    std::filesystem::remove(file);
    try {
        control.LoadFromFile(file.string());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + file.string());
    }
    EXPECT_EQ(this->outline(), "Audi\n\tA4;1781\nBMW\n") << "a failed load leaves the nodes";
}

TYPED_TEST_P(ControlApi, NodesAreSelectedExpandedAndFoundUnderPoints) {
    auto& control = this->control();
    const NodeId audi = control.addRoot("Audi");
    const NodeId a4 = control.addChild(audi, "A4");
    const NodeId bmw = control.addRoot("BMW");
    const NodeId three = control.addChild(bmw, "3");
    control.addChild(three, "touring");
    this->host.pump();
    EXPECT_EQ(control.nodeAt(40, 8), audi);
    EXPECT_EQ(control.nodeAt(40, 24), bmw);
    EXPECT_EQ(control.nodeAt(40, 40), NoNode) << "below the last row";
    EXPECT_FALSE(control.isExpanded(audi));
    control.setExpanded(audi, true);
    EXPECT_TRUE(control.isExpanded(audi));
    EXPECT_EQ(control.nodeAt(40, 24), a4);
    control.selectNode(three);
    EXPECT_EQ(control.selectedNode(), three);
    EXPECT_TRUE(control.isExpanded(bmw)) << "the nodes above a selected node open";
    control.collapseAll();
    EXPECT_FALSE(control.isExpanded(audi));
    EXPECT_FALSE(control.isExpanded(bmw));
    EXPECT_EQ(control.nodeAt(40, 24), bmw);
    control.expandAll();
    EXPECT_TRUE(control.isExpanded(three));
    EXPECT_EQ(control.nodeAt(40, 56), three);
}

// Rows follow the nodes as they come, where a walk over the tree puts them,
// and a node opened under a closed one shows its children once that one opens.
TYPED_TEST_P(ControlApi, NodesAddedWhileShownTakeTheirRows) {
    auto& control = this->control();
    const NodeId audi = control.addRoot("Audi");
    const NodeId bmw = control.addRoot("BMW");
    control.setExpanded(audi, true);
    this->host.pump();
    const NodeId a4 = control.addChild(audi, "A4");
    const NodeId a6 = control.addChild(audi, "A6");
    const NodeId three = control.addChild(bmw, "3");
    const NodeId touring = control.addChild(three, "touring");
    control.setExpanded(three, true);
    this->host.pump();
    const std::vector<NodeId> rows = {audi, a4, a6, bmw, NoNode};
    for (std::size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(control.nodeAt(40, static_cast<int>(row) * 16 + 8), rows[row]) << row;
    control.setExpanded(bmw, true);
    this->host.pump();
    EXPECT_EQ(control.nodeAt(40, 4 * 16 + 8), three);
    EXPECT_EQ(control.nodeAt(40, 5 * 16 + 8), touring);
}

TYPED_TEST_P(ControlApi, SettingsKeepWhatIsWritten) {
    auto& control = this->control();
    EXPECT_EQ(control.separator(), ";");
    EXPECT_TRUE(control.columnLines());
    EXPECT_EQ(control.cellGap(), 2);
    EXPECT_EQ(control.urlColor(), clBlue);
    EXPECT_EQ(control.selectionColor(), clHighlight);
    EXPECT_EQ(control.selectionFontColor(), clHighlightText);
    EXPECT_FALSE(control.anchorHint());
    EXPECT_TRUE(control.readableColors());
    EXPECT_TRUE(control.elideCells());
    control.setSeparator("|");
    control.setColumnLines(false);
    control.setURLColor(clRed);
    control.setSelectionColor(clNavy);
    control.setSelectionFontColor(clYellow);
    control.setAnchorHint(true);
    control.setReadableColors(false);
    control.setElideCells(false);
    EXPECT_EQ(control.separator(), "|");
    EXPECT_EQ(control.cellGap(), 2);
    control.setColumnLines(true);
    EXPECT_EQ(control.cellGap(), 4);
    EXPECT_EQ(control.urlColor(), clRed);
    EXPECT_EQ(control.selectionColor(), clNavy);
    EXPECT_EQ(control.selectionFontColor(), clYellow);
    EXPECT_TRUE(control.anchorHint());
    EXPECT_FALSE(control.readableColors());
    EXPECT_FALSE(control.elideCells());
    Font font;
    font.name = "Courier New";
    control.setControlFont(font);
    EXPECT_EQ(control.controlFont().name, "Courier New");
    EXPECT_EQ(control.columns().Add().font().name, "Courier New");
}

TYPED_TEST_P(ControlApi, HeaderSettingsKeepWhatIsWritten) {
    auto& settings = this->control().headerSettings();
    EXPECT_EQ(settings.height(), 18);
    EXPECT_TRUE(settings.allowResize());
    EXPECT_EQ(settings.color(), clBtnFace);
    EXPECT_FALSE(settings.flat());
    settings.setHeight(24);
    settings.setAllowResize(false);
    settings.setColor(clRed);
    settings.setFlat(true);
    EXPECT_EQ(settings.height(), 24);
    EXPECT_FALSE(settings.allowResize());
    EXPECT_EQ(settings.color(), clRed);
    EXPECT_TRUE(settings.flat());
}

// "site" in the second column, which starts at 100.
TYPED_TEST_P(ControlApi, LinksAreFoundInTheirCellsAndClicked) {
    auto& control = this->control();
    const NodeId golf = control.addRoot("Golf;<A href=\"https://golf.example\">site</A>;55");
    this->host.pump();
    EXPECT_EQ(control.GetCellText(1, control.nodes().text(golf)),
              "<A href=\"https://golf.example\">site</A>");
    EXPECT_EQ(control.GetCellText(-1, "a;b"), "a;b");
    EXPECT_EQ(control.AnchorAtPoint(golf, 104, 8), "https://golf.example");
    EXPECT_EQ(control.AnchorAtPoint(golf, 60, 8), "");
    std::vector<std::string> clicks;
    control.OnAnchorClick = [&](auto* sender, NodeId node, std::string anchor) {
        EXPECT_EQ(sender, &control);
        clicks.push_back(std::to_string(node) + " " + anchor);
    };
    this->host.press(104, 8);
    this->host.press(60, 8);
    EXPECT_EQ(clicks, std::vector<std::string>{"0 https://golf.example"});
    EXPECT_EQ(control.selectedNode(), golf);
}

TYPED_TEST_P(ControlApi, HeaderPressesTellTheSection) {
    auto& control = this->control();
    std::vector<int> sections;
    control.OnHeaderClick = [&](auto* sender, int section) {
        EXPECT_EQ(sender, &control);
        sections.push_back(section);
    };
    for (int x : {0, 50, 100, 101, 149, 151, 500}) this->host.pressHeader(x);
    EXPECT_EQ(sections, (std::vector<int>{-1, 0, 0, 1, 1, 2, 2}));
}

// Column 0 is never narrower than the tree's indent (19) and its node
// pictures; other columns may be dragged to any width.
TYPED_TEST_P(ControlApi, DraggedSectionsSetTheColumnsWidths) {
    struct Case {
        int pictureWidth;
        int section;
        int dragTo;
        int width;
    };
    const Case cases[] = {{0, 0, 60, 60}, {0, 0, 5, 19}, {16, 0, 5, 35}, {16, 0, 30, 35}, {16, 1, 3, 3}};
    auto& columns = this->control().columns();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "pictures " << c.pictureWidth << ", section " << c.section << " to " << c.dragTo);
        columns.Items(0).setWidth(100);
        columns.Items(1).setWidth(50);
        this->host.giveNodePictures(c.pictureWidth);
        this->host.dragBorder(c.section, c.dragTo);
        EXPECT_EQ(columns.Items(c.section).width(), c.width);
    }
}

// The tree's buttons stand in the first column: one that the cells cover
// is no button, and a press there is one on the row.
TYPED_TEST_P(ControlApi, AButtonUnderTheCellsIsNoButton) {
    auto& control = this->control();
    control.setIndent(19);
    NodeId node = control.addRoot("r");
    for (int level = 1; level <= 3; ++level) node = control.addChild(node, "x;1781");
    control.addChild(node, "child");
    control.expandAll();
    control.setExpanded(node, false);
    control.columns().Items(0).setWidth(40);
    this->host.pump();
    // Level 3: the button in the fourth indent, from 57 to 76.
    this->host.press(66, 3 * 16 + 8);
    EXPECT_FALSE(control.isExpanded(node));
    EXPECT_EQ(control.selectedNode(), node);
    control.columns().Items(0).setWidth(200);
    this->host.pump();
    this->host.press(66, 3 * 16 + 8);
    EXPECT_TRUE(control.isExpanded(node)) << "in the first column the button opens the node";
}

REGISTER_TYPED_TEST_SUITE_P(ControlApi, ColumnsAreAddedWithTheirCaptionWidthAndFont,
                            NodesAreAddedChangedAndCleared, AnOutlineFileReplacesTheNodes,
                            NodesAreSelectedExpandedAndFoundUnderPoints, NodesAddedWhileShownTakeTheirRows,
                            SettingsKeepWhatIsWritten, HeaderSettingsKeepWhatIsWritten,
                            LinksAreFoundInTheirCellsAndClicked, HeaderPressesTellTheSection,
                            DraggedSectionsSetTheColumnsWidths, AButtonUnderTheCellsIsNoButton);

}  // namespace corvane
