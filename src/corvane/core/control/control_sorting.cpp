// Sorting: the children of a node put in order by a column's cells or by the
// program's comparison, and the tree kept sorted by a column, nodes taking
// their sorted place as they come or change.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/control/control_core.h"
#include "corvane/core/control/key_sort.h"
#include "corvane/core/control/sort_keys.h"
#include "corvane/core/model/node_model.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

// Equal keys keep their order both ways: descending is not ascending
// reversed.
bool InOrder(const std::string& first, const std::string& second, SortOrder order) {
    return order == SortOrder::Ascending ? first < second : second < first;
}

}  // namespace

std::string ControlCore::sortKey(NodeId node, int column) const {
    return CellSortKey(shownNodes().text(node), settings_.separator, column);
}

void ControlCore::sortChildren(NodeId parent, int column, SortOrder order, bool recursive) {
    if (column < 0) throw std::invalid_argument("No column " + std::to_string(column) + " to sort by");
    KeySort keys;
    nodeModel().reorderChildren(parent, recursive, [&](std::vector<NodeId>& children) {
        keys.clear();
        for (NodeId child : children) keys.add(sortKey(child, column));
        keys.sort(children, order);
    });
}

void ControlCore::sortChildren(NodeId parent, const std::function<bool(NodeId, NodeId)>& less,
                               bool recursive) {
    nodeModel().reorderChildren(parent, recursive, [&less](std::vector<NodeId>& children) {
        std::stable_sort(children.begin(), children.end(), less);
    });
}

void ControlCore::setSortColumn(int column, SortOrder order) {
    if (column < -1) throw std::invalid_argument("No column " + std::to_string(column) + " to sort by");
    if (column >= 0) sortChildren(NoNode, column, order, true);
    const bool changed = column != sortColumn_ || (column >= 0 && order != sortOrder_);
    sortColumn_ = column;
    sortOrder_ = order;
    settingWritten(ControlSetting::Sort, changed);
}

void ControlCore::setSortOnHeaderClick(bool sort) {
    const bool changed = sort != settings_.sortOnHeaderClick;
    settings_.sortOnHeaderClick = sort;
    settingWritten(ControlSetting::SortOnHeaderClick, changed);
}

void ControlCore::headerSectionClicked(int section) {
    if (!settings_.sortOnHeaderClick || section < 0 || section >= std::max(1, columns_.Count())) return;
    const bool reverse = section == sortColumn_ && sortOrder_ == SortOrder::Ascending;
    setSortColumn(section, reverse ? SortOrder::Descending : SortOrder::Ascending);
}

// Among the children of parent but `node` itself: before the first whose key
// comes after the text's, so that equal keys keep the order they came in. The
// last child is tried first, as sorted data is often added in order.
NodeId ControlCore::sortedPlace(NodeId parent, std::string_view text, NodeId node) const {
    const TreeNodes& nodes = shownNodes();
    const std::string key = CellSortKey(text, settings_.separator, sortColumn_);
    NodeId last = parent == NoNode ? nodes.lastRoot() : nodes.lastChild(parent);
    if (last != NoNode && last == node) last = nodes.previousSibling(node);
    if (last == NoNode || !InOrder(key, sortKey(last, sortColumn_), sortOrder_)) return NoNode;
    for (NodeId child = nodes.firstOf(parent); child != NoNode; child = nodes.nextSibling(child)) {
        if (child != node && InOrder(key, sortKey(child, sortColumn_), sortOrder_)) return child;
    }
    return NoNode;
}

NodeId ControlCore::insertNode(NodeId parent, NodeId before, std::string_view text) {
    NodeModel& model = nodeModel();
    model.nodes().requirePlace(parent, before);
    return model.insert(parent, sortColumn_ >= 0 ? sortedPlace(parent, text, NoNode) : before, text);
}

// A node whose text changes moves only when its neighbours are no longer in
// order with it.
void ControlCore::setNodeText(NodeId node, std::string_view text) {
    NodeModel& model = nodeModel();
    model.setText(node, text);
    if (sortColumn_ < 0) return;
    const TreeNodes& nodes = model.nodes();
    const std::string key = sortKey(node, sortColumn_);
    const NodeId previous = nodes.previousSibling(node);
    const NodeId next = nodes.nextSibling(node);
    const bool afterPrevious =
        previous == NoNode || !InOrder(key, sortKey(previous, sortColumn_), sortOrder_);
    const bool beforeNext = next == NoNode || !InOrder(sortKey(next, sortColumn_), key, sortOrder_);
    if (afterPrevious && beforeNext) return;
    const NodeId parent = nodes.parent(node);
    model.move(node, parent, sortedPlace(parent, text, node));
}

}  // namespace corvane
