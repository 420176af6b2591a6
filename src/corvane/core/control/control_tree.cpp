// The live tree: changes of its structure, the walks over it, the nodes that
// go and the children asked for when a node first opens.
#include <exception>
#include <stdexcept>
#include <string>

#include "corvane/core/control/control_core.h"
#include "corvane/core/control/control_state.h"
#include "corvane/core/model/node_model.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {

const TreeNodes& ControlCore::liveNodes(NodeId node) const {
    const TreeNodes& nodes = shownNodes();
    nodes.requireNode(node);
    return nodes;
}

void ControlCore::deleteNode(NodeId node) {
    nodeModel().remove(node);
}

// In one batch, so that the view shows the change once.
void ControlCore::deleteChildren(NodeId node) {
    const TreeNodes& nodes = liveNodes(node);
    if (!nodes.hasChildren(node)) return;
    NodeModel& model = nodeModel();
    model.beginUpdate();
    try {
        while (nodes.hasChildren(node)) model.remove(nodes.lastChild(node));
    } catch (...) {
        model.endUpdate();
        throw;
    }
    model.endUpdate();
}

void ControlCore::moveNode(NodeId node, NodeId newParent, NodeId before) {
    nodeModel().move(node, newParent, before);
}

bool ControlCore::containsNode(NodeId node) const {
    return shownNodes().contains(node);
}

NodeId ControlCore::firstRoot() const {
    return shownNodes().firstRoot();
}

NodeId ControlCore::parentNode(NodeId node) const {
    return liveNodes(node).parent(node);
}

NodeId ControlCore::firstChild(NodeId node) const {
    return liveNodes(node).firstChild(node);
}

NodeId ControlCore::lastChild(NodeId node) const {
    return liveNodes(node).lastChild(node);
}

NodeId ControlCore::nextSibling(NodeId node) const {
    return liveNodes(node).nextSibling(node);
}

NodeId ControlCore::previousSibling(NodeId node) const {
    return liveNodes(node).previousSibling(node);
}

std::size_t ControlCore::childCount(NodeId node) const {
    if (node == NoNode) return shownNodes().childCount(NoNode);
    return liveNodes(node).childCount(node);
}

int ControlCore::nodeLevel(NodeId node) const {
    return liveNodes(node).level(node);
}

std::string ControlCore::nodeText(NodeId node) const {
    return std::string(liveNodes(node).text(node));
}

void ControlCore::setHasChildren(NodeId node, bool hasChildren) {
    nodeModel().setChildrenPromised(node, hasChildren && !liveNodes(node).hasChildren(node));
}

void ControlCore::listenToRemovals() {
    nodeModel().setRemovalListener(&removalEvents_);
}

bool ControlCore::RemovalEvents::listening() const {
    told_ = core_.hearsNodeDeleting();
    return told_ || core_.state_->linkHover.linkNode() != NoNode;
}

void ControlCore::RemovalEvents::nodeGoing(NodeId node) {
    core_.state_->linkHover.nodeGoing(node);
    if (told_) core_.nodeEvent(NodeEvent::Deleting, node);
}

// The promise is kept once: a node whose program added nothing shows no
// button again. A handler that fails leaves the node closed, and a node it
// gave no children keeps its promise for the next opening.
bool ControlCore::nodeOpening(NodeId node) {
    const TreeNodes& nodes = liveNodes(node);
    if (!nodes.childrenPromised(node)) return nodes.hasChildren(node);
    nodeModel().setChildrenPromised(node, false);
    try {
        nodeEvent(NodeEvent::ChildrenNeeded, node);
    } catch (const std::exception& error) {
        if (nodes.contains(node) && !nodes.hasChildren(node)) nodeModel().setChildrenPromised(node, true);
        state_->errors.metAgain(error.what());
        return false;
    }
    return nodes.contains(node) && nodes.hasChildren(node);
}

void ControlCore::rowsChanged() {
    forgetCutCells();
    if (const std::optional<PointerPosition> pointer = state_->pointer) pointerMoved(pointer->x, pointer->y);
}

}  // namespace corvane
