/*
 * Keeps a forest of nodes in parallel arrays indexed by node id, and changes it by rewriting links
 * between ids. Inserting and moving first run the checks that may refuse, then splice sibling
 * lists through one pair of link and unlink steps, which also keep the root and child counts.
 * Levels are stored per node, so moving a subtree to another depth visits all of it. Removal takes
 * out the top node's links and marks the whole subtree dead, leaving its slots in place.
 */
#include "corvane/core/model/tree_nodes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace corvane {

std::uint32_t TreeNodes::checkedLength(std::string_view text) const {
    if (text.size() > std::min<std::size_t>(limits_.textBytes, std::numeric_limits<std::uint32_t>::max()))
        throw std::length_error("node text too long");
    return static_cast<std::uint32_t>(text.size());
}

void TreeNodes::requireNode(NodeId node) const {
    if (!contains(node)) throw std::invalid_argument("No node " + std::to_string(node));
}

void TreeNodes::requirePlace(NodeId parent, NodeId before) const {
    if (parent != NoNode) requireNode(parent);
    if (before == NoNode) return;
    requireNode(before);
    // Roots store NoNode as their parent, so this one comparison also checks a place among the
    // roots.
    if (links_[before].parent != parent)
        throw std::invalid_argument(
            "Node " + std::to_string(before) + " is not a child of " +
            (parent == NoNode ? std::string("the roots") : "node " + std::to_string(parent)));
}

// Every refusal is checked, and room made in every array, before anything
// changes: the text goes in last of what can throw, and the rest cannot.
NodeId TreeNodes::insert(NodeId parent, NodeId before, std::string_view text) {
    requirePlace(parent, before);
    // Removed nodes count here too, since their slots are not reused; the bound also keeps NoNode
    // from ever becoming a real id.
    if (links_.size() >= std::min<std::size_t>(limits_.nodes, NoNode))
        throw std::length_error("Unable to insert an item");
    const std::uint32_t level = parent == NoNode ? 0 : details_[parent].level + 1;
    if (level >= std::min<std::uint32_t>(limits_.levels, std::numeric_limits<int>::max()))
        throw std::length_error("Unable to insert an item");
    const std::uint32_t length = checkedLength(text);
    links_.makeRoomForOne();
    textPlaces_.makeRoomForOne();
    details_.makeRoomForOne();
    childCounts_.makeRoomForOne();
    const TextArena::Place place = texts_.append(text);
    const auto node = static_cast<NodeId>(links_.size());
    textPlaces_.push_back(place);
    links_.push_back({NoNode, NoNode, NoNode, NoNode});
    details_.push_back({length, level});
    childCounts_.push_back(0);
    link(node, parent, before);
    ++liveCount_;
    return node;
}

// Sibling lists are circular backwards only: for children A, B, C, the previous links are A to C,
// B to A and C to B, while C's next is NoNode. Each branch must keep this, because appending finds
// the last child through the first. The node's own firstChild is left alone, so a moved subtree
// stays attached.
void TreeNodes::link(NodeId node, NodeId parent, NodeId before) {
    NodeId& first = parent == NoNode ? firstRoot_ : links_[parent].firstChild;
    Links& links = links_[node];
    links.parent = parent;
    if (first == NoNode) {
        first = node;
        links.nextSibling = NoNode;
        links.previousSibling = node;
    } else if (before == NoNode) {
        const NodeId last = links_[first].previousSibling;
        links_[last].nextSibling = node;
        links.previousSibling = last;
        links.nextSibling = NoNode;
        links_[first].previousSibling = node;
    } else {
        // When `before` is the first child, this copies its link to the last child, which is just
        // what the new first child must hold.
        links.previousSibling = links_[before].previousSibling;
        links.nextSibling = before;
        if (before == first) {
            first = node;
        } else {
            links_[links.previousSibling].nextSibling = node;
        }
        links_[before].previousSibling = node;
    }
    if (parent == NoNode) {
        ++rootCount_;
    } else {
        ++childCounts_[parent];
    }
}

void TreeNodes::unlink(NodeId node) {
    const Links links = links_[node];
    NodeId& first = links.parent == NoNode ? firstRoot_ : links_[links.parent].firstChild;
    const NodeId last = links_[first].previousSibling;
    if (node == first) {
        first = links.nextSibling;
        if (first != NoNode) links_[first].previousSibling = last;
    } else {
        links_[links.previousSibling].nextSibling = links.nextSibling;
        // The last child has no next sibling to index; instead the first child's backward link
        // must now name the new last one.
        if (node == last) {
            links_[first].previousSibling = links.previousSibling;
        } else {
            links_[links.nextSibling].previousSibling = links.previousSibling;
        }
    }
    if (links.parent == NoNode) {
        --rootCount_;
    } else {
        --childCounts_[links.parent];
    }
}

void TreeNodes::remove(NodeId node) {
    requireNode(node);
    unlink(node);
    // The walk still works after unlinking, since the node keeps its own links and the walk stops
    // at it. Child counts inside the subtree are left as they are; only the former parent's count,
    // or the root count, was lowered.
    forEachInPostOrder(node, [this](NodeId gone) {
        details_[gone].level = Dead;
        if (!promised_.empty()) promised_.erase(gone);
        --liveCount_;
    });
}

bool TreeNodes::isInSubtree(NodeId node, NodeId ancestor) const {
    for (; node != NoNode; node = links_[node].parent) {
        if (node == ancestor) return true;
    }
    return false;
}

// The levels of the subtree change by the same step; the deepest of them is
// checked against the limit before anything moves.
void TreeNodes::requireMove(NodeId node, NodeId newParent, NodeId before) const {
    requireNode(node);
    requirePlace(newParent, before);
    // A newParent of NoNode passes, as the climb from it ends at once.
    if (isInSubtree(newParent, node)) throw std::invalid_argument("Cannot move a node into its own subtree");
    const std::int64_t step = levelStep(node, newParent);
    if (step <= 0 || before == node) return;
    std::uint32_t deepest = 0;
    forEachInPostOrder(node, [&](NodeId inside) { deepest = std::max(deepest, details_[inside].level); });
    // Levels run from 0 to one below the limit: with a limit of 5, a subtree reaching level 3 may
    // go down by 1 but not by 2.
    if (deepest + step >= std::min<std::uint32_t>(limits_.levels, std::numeric_limits<int>::max()))
        throw std::length_error("Unable to insert an item");
}

std::int64_t TreeNodes::levelStep(NodeId node, NodeId newParent) const {
    return (newParent == NoNode ? 0 : std::int64_t{details_[newParent].level} + 1) -
           std::int64_t{details_[node].level};
}

void TreeNodes::move(NodeId node, NodeId newParent, NodeId before) {
    requireMove(node, newParent, before);
    // Moving a node before itself changes nothing, and it must stop here: unlinking would take out
    // the very sibling that link() is to insert before.
    if (before == node) return;
    const std::int64_t step = levelStep(node, newParent);
    unlink(node);
    link(node, newParent, before);
    if (step != 0) {
        forEachInPostOrder(node, [&](NodeId inside) {
            details_[inside].level = static_cast<std::uint32_t>(details_[inside].level + step);
        });
    }
}

// Rewrites sibling links only; parents and counts stay, so the list must hold exactly the present
// children. For C, A, B the first child becomes C, whose previous link wraps round to B.
void TreeNodes::setChildOrder(NodeId parent, const NodeId* children, std::size_t count) {
    if (count == 0) return;
    NodeId& first = parent == NoNode ? firstRoot_ : links_[parent].firstChild;
    first = children[0];
    for (std::size_t i = 0; i < count; ++i) {
        links_[children[i]].nextSibling = i + 1 < count ? children[i + 1] : NoNode;
        links_[children[i]].previousSibling = children[i == 0 ? count - 1 : i - 1];
    }
}

void TreeNodes::setChildrenPromised(NodeId node, bool promised) {
    if (promised) {
        promised_.insert(node);
    } else {
        promised_.erase(node);
    }
}

NodeId TreeNodes::deepestFirst(NodeId node) const {
    while (links_[node].firstChild != NoNode) node = links_[node].firstChild;
    return node;
}

void TreeNodes::clear() {
    links_.clear();
    textPlaces_.clear();
    details_.clear();
    childCounts_.clear();
    imageIndexes_.clear();
    texts_.clear();
    promised_.clear();
    firstRoot_ = NoNode;
    rootCount_ = 0;
    liveCount_ = 0;
}

// Climbs until the node or an ancestor has a next sibling; past the last root's subtree the climb
// runs out and gives NoNode.
NodeId TreeNodes::nextOutside(NodeId node) const {
    for (; node != NoNode; node = links_[node].parent) {
        if (links_[node].nextSibling != NoNode) return links_[node].nextSibling;
    }
    return NoNode;
}

NodeId TreeNodes::next(NodeId node) const {
    return hasChildren(node) ? links_[node].firstChild : nextOutside(node);
}

// Nodes that the array grows over have no picture: a failure part way
// leaves every node's picture as it was.
void TreeNodes::setImageIndex(NodeId node, int index) {
    requireNode(node);
    // A node beyond the array already reads as -1, so clearing its picture needs no growth.
    if (node >= imageIndexes_.size() && index == -1) return;
    while (imageIndexes_.size() <= node) imageIndexes_.push_back(-1);
    imageIndexes_[node] = index;
}

std::string_view TreeNodes::text(NodeId node) const {
    return texts_.text(textPlaces_[node], details_[node].textLength);
}

void TreeNodes::setText(NodeId node, std::string_view text) {
    requireNode(node);
    const std::uint32_t length = checkedLength(text);
    // Whatever can throw has run before the place is stored; place and length must change
    // together, as text() combines them.
    textPlaces_[node] = texts_.append(text);
    details_[node].textLength = length;
}

std::size_t TreeNodes::memoryUsage() const {
    return links_.memoryUsage() + textPlaces_.memoryUsage() + details_.memoryUsage() +
           childCounts_.memoryUsage() + imageIndexes_.memoryUsage() + texts_.memoryUsage();
}

}  // namespace corvane
