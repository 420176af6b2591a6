/*
 * Applies changes to the node store and reports them to the observers, in the order they were
 * added. A changing call first checks that changes are allowed, then alters the store, then tells
 * the observers; removals and moves are also announced beforehand, while the old links still
 * stand. Before nodes vanish through remove(), clear() or replace(), a listening removal listener
 * is walked through them, and telling_ blocks changes until that walk ends. Update batches only
 * count their nesting and hold back no notification.
 */
#include "corvane/core/model/node_model.h"

#include <algorithm>
#include <stdexcept>

#include "corvane/core/model/tree_nodes.h"

namespace corvane {

NodeModel::NodeModel() : nodes_(std::make_unique<TreeNodes>()) {}

// Defined here because destroying the unique_ptr needs the complete TreeNodes, which the header
// only declares.
NodeModel::~NodeModel() = default;

void NodeModel::requireChangeable() const {
    if (telling_) throw std::logic_error("The nodes cannot change while nodes are being deleted");
}

void NodeModel::tellGoing(NodeId node) {
    // Without an interested listener the whole walk is skipped, so a removal costs no visit to
    // each node of the subtree.
    if (!removalListener_ || !removalListener_->listening()) return;
    telling_ = true;
    try {
        const auto tell = [this](NodeId going) { removalListener_->nodeGoing(going); };
        if (node != NoNode) {
            nodes_->forEachInPostOrder(node, tell);
        } else {
            for (NodeId root = nodes_->firstRoot(); root != NoNode; root = nodes_->nextSibling(root)) {
                nodes_->forEachInPostOrder(root, tell);
            }
        }
    } catch (...) {
        // A listener that throws ends the walk; with the flag left set, requireChangeable() would
        // refuse every later change.
        telling_ = false;
        throw;
    }
    telling_ = false;
}

NodeId NodeModel::addRoot(std::string_view text) {
    requireChangeable();
    const NodeId node = nodes_->addRoot(text);
    tellAll([node](NodeObserver& observer) { observer.nodeAdded(node); });
    return node;
}

NodeId NodeModel::addChild(NodeId parent, std::string_view text) {
    requireChangeable();
    const NodeId node = nodes_->addChild(parent, text);
    tellAll([node](NodeObserver& observer) { observer.nodeAdded(node); });
    return node;
}

NodeId NodeModel::insert(NodeId parent, NodeId before, std::string_view text) {
    requireChangeable();
    const NodeId node = nodes_->insert(parent, before, text);
    tellAll([node](NodeObserver& observer) { observer.nodeAdded(node); });
    return node;
}

void NodeModel::remove(NodeId node) {
    requireChangeable();
    nodes_->requireNode(node);
    // Read now because observers need the parent after the removal, when the node's own links can
    // no longer be asked.
    const NodeId parent = nodes_->parent(node);
    // The listener comes before the observers and the store: if it throws, no observer has heard
    // of a removal that did not happen.
    tellGoing(node);
    tellAll([node](NodeObserver& observer) { observer.nodeRemoving(node); });
    nodes_->remove(node);
    tellAll([node, parent](NodeObserver& observer) { observer.nodeRemoved(node, parent); });
}

// The store checks the move before anyone is told of it: a refused move
// tells nobody.
void NodeModel::move(NodeId node, NodeId newParent, NodeId before) {
    requireChangeable();
    TreeNodes& nodes = *nodes_;
    nodes.requireMove(node, newParent, before);
    // A node placed before itself stays where it is, so nobody is told.
    if (before == node) return;
    const NodeId oldParent = nodes.parent(node);
    tellAll([node](NodeObserver& observer) { observer.nodeMoving(node); });
    nodes.move(node, newParent, before);
    tellAll([node, oldParent](NodeObserver& observer) { observer.nodeMoved(node, oldParent); });
}

void NodeModel::reorderChildren(NodeId parent, bool recursive, const ChildOrder& order) {
    requireChangeable();
    const TreeNodes& nodes = *nodes_;
    if (parent != NoNode) nodes.requireNode(parent);
    // The parents in tree order, and their children in the new order one
    // group after another.
    std::vector<NodeId> parents;
    std::vector<NodeId> children;
    std::vector<NodeId> group;
    const auto orderChildrenOf = [&](NodeId node) {
        // With fewer than two children there is nothing to order, and the callback is not called.
        if (nodes.childCount(node) < 2) return;
        group.clear();
        for (NodeId child = nodes.firstOf(node); child != NoNode; child = nodes.nextSibling(child)) {
            group.push_back(child);
        }
        // The callback may only rearrange the group: the loop that applies the orders takes
        // childCount() ids for each parent, so an id added or dropped would shift the groups after
        // it.
        order(group);
        parents.push_back(node);
        children.insert(children.end(), group.begin(), group.end());
    };
    orderChildrenOf(parent);
    if (recursive) {
        // The walk below the parent stops at the first node outside its subtree; for NoNode it
        // runs to the end of the tree. It follows the old links, as no new order is applied yet.
        const NodeId end = parent == NoNode ? NoNode : nodes.nextOutside(parent);
        for (NodeId node = parent == NoNode ? nodes.firstRoot() : nodes.firstChild(parent);
             node != end && node != NoNode; node = nodes.next(node)) {
            orderChildrenOf(node);
        }
    }
    // Cuts the joined list back into groups. With parents of 3 and 2 children, the first takes ids
    // 0 to 2 of the list and the second, at offset 3, ids 3 and 4.
    std::size_t offset = 0;
    for (NodeId node : parents) {
        const std::size_t count = nodes.childCount(node);
        nodes_->setChildOrder(node, children.data() + offset, count);
        offset += count;
    }
    tellAll([parent, recursive](NodeObserver& observer) { observer.childrenReordered(parent, recursive); });
}

void NodeModel::setChildrenPromised(NodeId node, bool promised) {
    requireChangeable();
    nodes_->requireNode(node);
    // Setting the value it already has tells nobody.
    if (nodes_->childrenPromised(node) == promised) return;
    nodes_->setChildrenPromised(node, promised);
    tellAll([node](NodeObserver& observer) { observer.nodeChanged(node, NodeChange::Button); });
}

void NodeModel::setText(NodeId node, std::string_view text) {
    requireChangeable();
    nodes_->setText(node, text);
    tellAll([node](NodeObserver& observer) { observer.nodeChanged(node, NodeChange::Text); });
}

void NodeModel::setImageIndex(NodeId node, int index) {
    requireChangeable();
    nodes_->setImageIndex(node, index);
    tellAll([node](NodeObserver& observer) { observer.nodeChanged(node, NodeChange::Picture); });
}

void NodeModel::clear() {
    requireChangeable();
    tellGoing(NoNode);
    nodes_->clear();
    tellAll([](NodeObserver& observer) { observer.nodesCleared(); });
}

void NodeModel::beginUpdate() {
    // Only the step from 0 to 1 is told, so a batch begun inside another stays silent.
    if (updateDepth_++ == 0) tellAll([](NodeObserver& observer) { observer.updateBegan(); });
}

void NodeModel::endUpdate() {
    // An end without a begin is ignored, keeping the depth from going negative. After two begins,
    // the first end lowers the depth from 2 to 1 and returns; the second reaches 0 and tells the
    // observers.
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    tellAll([](NodeObserver& observer) { observer.updateEnded(); });
}

void NodeModel::addObserver(NodeObserver& observer) {
    observers_.push_back(&observer);
}

void NodeModel::removeObserver(NodeObserver& observer) {
    // Takes out every entry of this observer; one that was never added changes nothing.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void NodeModel::loadStarted() {
    tellAll([](NodeObserver& observer) { observer.loadStarted(); });
}

void NodeModel::rootLoaded(NodeId root, std::string_view text) {
    tellAll([root, text](NodeObserver& observer) { observer.rootLoaded(root, text); });
}

void NodeModel::replace(TreeNodes&& nodes) {
    requireChangeable();
    // The listener must hear of the old nodes before the assignment below overwrites them.
    tellGoing(NoNode);
    *nodes_ = std::move(nodes);
    tellAll([](NodeObserver& observer) { observer.nodesReplaced(); });
}

void NodeModel::loadAbandoned() {
    tellAll([](NodeObserver& observer) { observer.loadAbandoned(); });
}

}  // namespace corvane
