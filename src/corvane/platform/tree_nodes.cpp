/*
 * Keeps a forest of nodes in parallel arrays indexed by node id, with the texts in an arena. add()
 * appends to the arrays, so an id is the node's position in them. The links let next() visit a
 * parent before its children without recursion or a stack. Image indexes have an array of their
 * own, which grows only when one is set.
 */
#include "corvane/platform/tree_nodes.h"

#include <stdexcept>

namespace corvane {
namespace {

std::uint32_t TextLength(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("node text too long");
    return static_cast<std::uint32_t>(text.size());
}

}  // namespace

// Every refusal is checked before the first array grows, so that
// a refused node leaves the three arrays alike.
NodeId TreeNodes::add(NodeId parent, std::string_view text) {
    if (links_.size() >= NoNode) throw std::length_error("Unable to insert an item");
    // The level shares its word with the expanded flag, so the flag is masked off: under an
    // expanded parent at level 2 the child gets 3.
    const std::uint32_t level = parent == NoNode ? 0 : (details_[parent].levelAndExpanded & ~ExpandedBit) + 1;
    if (level >= ExpandedBit) throw std::length_error("Unable to insert an item");
    const std::uint32_t length = TextLength(text);
    const auto node = static_cast<NodeId>(links_.size());
    textPlaces_.push_back(texts_.append(text));
    links_.push_back({parent, NoNode, NoNode, NoNode});
    details_.push_back({length, level, -1});
    // Keeping the last child spares a walk along the siblings; the reference lets the assignment
    // below update it in place.
    NodeId& last = parent == NoNode ? lastRoot_ : links_[parent].lastChild;
    if (last == NoNode) {
        (parent == NoNode ? firstRoot_ : links_[parent].firstChild) = node;
    } else {
        links_[last].nextSibling = node;
    }
    last = node;
    return node;
}

void TreeNodes::clear() {
    links_.clear();
    textPlaces_.clear();
    details_.clear();
    imageIndexes_.clear();
    texts_.clear();
    firstRoot_ = NoNode;
    lastRoot_ = NoNode;
}

// Climbs until a node on the way up has a next sibling: from the last child of B it gives B's next
// sibling, and after the last root's subtree NoNode.
NodeId TreeNodes::nextOutside(NodeId node) const {
    for (; node != NoNode; node = links_[node].parent) {
        if (links_[node].nextSibling != NoNode) return links_[node].nextSibling;
    }
    return NoNode;
}

NodeId TreeNodes::next(NodeId node) const {
    return hasChildren(node) ? links_[node].firstChild : nextOutside(node);
}

void TreeNodes::setImageIndex(NodeId node, int index) {
    if (node >= imageIndexes_.size() && index == -1) return;
    while (imageIndexes_.size() <= node) imageIndexes_.push_back(-1);
    // Setting 7 on node 2 in an empty array leaves -1, -1, 7.
    imageIndexes_[node] = index;
}

void TreeNodes::forgetLabelWidths() {
    for (std::size_t node = 0; node < details_.size(); ++node) details_[node].labelWidth = -1;
}

std::string_view TreeNodes::text(NodeId node) const {
    return texts_.text(textPlaces_[node], details_[node].textLength);
}

void TreeNodes::setText(NodeId node, std::string_view text) {
    details_[node].textLength = TextLength(text);
    // The old text's bytes stay in the arena until clear().
    textPlaces_[node] = texts_.append(text);
}

std::size_t TreeNodes::memoryUsage() const {
    return links_.memoryUsage() + textPlaces_.memoryUsage() + details_.memoryUsage() + imageIndexes_.memoryUsage() +
           texts_.memoryUsage();
}

}  // namespace corvane
