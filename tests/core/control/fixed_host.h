// A host of the control's core without any window system, of fixed geometry
// and fixed metrics, for the core's tests: every root a row, the pictures,
// the scroll position and the selection as the test sets them, and what the
// core tells the host kept for the test to read.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/control/control_core.h"
#include "corvane/core/model/node_model.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/renderer/fixed_canvas.h"

namespace corvane {

// Answers the core's questions from plain fields and simple arithmetic, so a test can drive the
// control without a window. Positions follow from a node's place among the roots, its level, the
// picture width and the scroll position. Selection, link, cursor and node notifications go into
// one list in the order they arrive, so a test can check their sequence; copied text, written
// settings, column changes and error reports are kept apart. The using declarations make protected
// members of the core callable from tests.
inline constexpr int RowHeight = 16;
inline constexpr int Indent = 19;

// System colours as a host of fixed colours resolves them.
inline TColor FixedColors(TColor color) {
    if (color == clHighlight) return RGBColor(0, 0, 128);
    if (color == clHighlightText || color == clWindow) return RGBColor(255, 255, 255);
    // Any other colour passes through unchanged, so a test can expect the very value it set.
    return color;
}

// Every root a row, 16 pixels high from the top, in a control 513 wide; the
// first cell after the indent of the node's level and the node pictures.
class FixedHost : public ControlCore {
public:
    NodeModel model;
    int width = 513;
    int scroll = 0;
    int imageWidth = 0;
    NodeId selected = NoNode;
    std::vector<std::string> events;
    std::vector<std::pair<ControlSetting, bool>> written;
    std::string copied;
    int columnChanges = 0;
    // Counts requests only. Nothing runs later by itself, so a test that wants the report calls
    // reportPendingErrors.
    int scheduledReports = 0;

    ColumnList& columns() { return columnList(); }
    using ControlCore::CutCellTip;
    using ControlCore::FocusFrameLook;

    using ControlCore::beginPaint;
    using ControlCore::controlFontSet;
    using ControlCore::copyPressed;
    using ControlCore::cutCellAt;
    using ControlCore::enterPressed;
    using ControlCore::fittingHeaderHeight;
    using ControlCore::focusFrameLook;
    using ControlCore::followFont;
    using ControlCore::headerSectionClicked;
    using ControlCore::leftDoubleClicked;
    using ControlCore::leftPressed;
    using ControlCore::paintCellRow;
    using ControlCore::paintColumnLines;
    using ControlCore::paintHeaderSections;
    using ControlCore::pointerLeft;
    using ControlCore::pointerMoved;
    using ControlCore::pointerPosition;
    using ControlCore::reportPendingErrors;
    using ControlCore::restoreViewState;
    using ControlCore::rightPressed;
    using ControlCore::saveViewState;
    using ControlCore::sectionDragged;
    using ControlCore::writableControlFont;
    using ControlCore::writableSettings;

    // Walks the shown nodes afresh on each call, so the row order follows a sort or a move without
    // anything to invalidate. A root's index here is its row number; children get no row, even
    // under an open node.
    std::vector<NodeId> rows() const {
        std::vector<NodeId> roots;
        for (NodeId root = shownNodes().firstRoot(); root != NoNode; root = shownNodes().nextSibling(root))
            roots.push_back(root);
        return roots;
    }
    // A node at level 0 without pictures or scrolling starts at 1 * 19 = 19. At level 1 with
    // pictures 16 wide and a scroll of 10 it starts at 2 * 19 + 16 - 10 = 44. The result turns
    // negative once the scroll exceeds the indent and pictures.
    int firstCellLeftOf(NodeId node) const {
        return (shownNodes().level(node) + 1) * Indent + imageWidth - scroll;
    }

protected:
    NodeModel& nodeModel() override { return model; }
    const NodeModel& nodeModel() const override { return model; }
    // The second root spans 16 to 32, the bottom being the top of the next row. A node that is not
    // a shown root, such as a child, has no span. The two unnamed numbers do not affect the
    // answer.
    std::optional<RowSpan> rowSpanAt(NodeId node, int, int) const override {
        const std::vector<NodeId> shown = rows();
        const auto found = std::find(shown.begin(), shown.end(), node);
        if (found == shown.end()) return std::nullopt;
        const int top = static_cast<int>(found - shown.begin()) * RowHeight;
        return RowSpan{top, top + RowHeight, firstCellLeftOf(node)};
    }
    NodeId nodeUnderPoint(int, int y) const override {
        const std::vector<NodeId> shown = rows();
        const auto row = static_cast<std::size_t>(y / RowHeight);
        // The sign is tested because division rounds toward zero: y = -5 gives row 0 and would
        // otherwise hit the first root. With three roots, y = 47 is row 2 and y = 48 is below the
        // last row.
        return y >= 0 && row < shown.size() ? shown[row] : NoNode;
    }
    int controlWidth() const override { return width; }
    int horizontalScrollPosition() const override { return scroll; }
    int treeIndent() const override { return Indent; }
    int nodeImageWidth() const override { return imageWidth; }
    std::unique_ptr<Canvas> probeCanvas() const override { return std::make_unique<FixedCanvas>(); }
    ColorResolver colorResolver() const override { return FixedColors; }
    NodeId selectedNode() const override { return selected; }
    // Updates the field that selectedNode reads and records an event. A test that assigns the
    // field directly leaves no event behind.
    void selectNode(NodeId node) override {
        selected = node;
        events.push_back("select " + std::to_string(node));
    }
    void linkClicked(NodeId node, const std::string& anchor) override {
        events.push_back("click " + std::to_string(node) + " " + anchor);
    }
    void copyText(const std::string& text) override { copied = text; }
    void scheduleErrorReport() override { ++scheduledReports; }
    // Kept even when nothing changed, so a test can tell a write of the same value from no write
    // at all.
    void settingWritten(ControlSetting setting, bool changed) override {
        written.emplace_back(setting, changed);
    }
    void columnsChanged() override { ++columnChanges; }
    void linkEntered(NodeId node, const std::string& anchor) override {
        events.push_back("enter " + std::to_string(node) + " " + anchor);
    }
    void linkExited(NodeId node, const std::string& anchor) override {
        events.push_back("exit " + std::to_string(node) + " " + anchor);
    }
    void showHandCursor(bool hand) override { events.push_back(hand ? "hand" : "arrow"); }
    void nodeEvent(NodeEvent event, NodeId node) override {
        // Indexed by the enumerator's number, so the names must stay in the order of NodeEvent and
        // cover each of its values.
        static const char* const names[] = {"deleting", "expanded", "collapsed", "activated", "needed"};
        events.push_back(names[static_cast<int>(event)] + (" " + std::to_string(node)));
    }
    bool hearsNodeDeleting() const override { return true; }
    bool nodeOpen(NodeId node) const override { return open.count(node) != 0; }
    NodeId topNode() const override { return topRow; }
    // Replaces the whole set: a node missing from the list counts as closed afterwards, and an
    // empty list closes everything.
    void showOpenNodes(const std::vector<NodeId>& nodes) override {
        open = std::set<NodeId>(nodes.begin(), nodes.end());
    }
    // Only remembers the node. The row positions above do not shift with it, so the first root
    // still starts at 0.
    void scrollToTop(NodeId node) override { topRow = node; }

public:
    std::set<NodeId> open;
    NodeId topRow = NoNode;
};

}  // namespace corvane
