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

// Every refusal is checked, and room made in every array, before anything
// changes: the text goes in last of what can throw, and the rest cannot.
NodeId TreeNodes::add(NodeId parent, std::string_view text) {
    if (parent != NoNode && !contains(parent))
        throw std::invalid_argument("No node " + std::to_string(parent));
    if (links_.size() >= std::min<std::size_t>(limits_.nodes, NoNode))
        throw std::length_error("Unable to insert an item");
    const std::uint32_t level = parent == NoNode ? 0 : details_[parent].level + 1;
    if (level >= std::min<std::uint32_t>(limits_.levels, std::numeric_limits<int>::max()))
        throw std::length_error("Unable to insert an item");
    const std::uint32_t length = checkedLength(text);
    links_.makeRoomForOne();
    textPlaces_.makeRoomForOne();
    details_.makeRoomForOne();
    const TextArena::Place place = texts_.append(text);
    const auto node = static_cast<NodeId>(links_.size());
    textPlaces_.push_back(place);
    links_.push_back({parent, NoNode, NoNode, NoNode});
    details_.push_back({length, level});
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
    if (node >= imageIndexes_.size() && index == -1) return;
    while (imageIndexes_.size() <= node) imageIndexes_.push_back(-1);
    imageIndexes_[node] = index;
}

std::string_view TreeNodes::text(NodeId node) const {
    return texts_.text(textPlaces_[node], details_[node].textLength);
}

void TreeNodes::setText(NodeId node, std::string_view text) {
    const std::uint32_t length = checkedLength(text);
    textPlaces_[node] = texts_.append(text);
    details_[node].textLength = length;
}

std::size_t TreeNodes::memoryUsage() const {
    return links_.memoryUsage() + textPlaces_.memoryUsage() + details_.memoryUsage() +
           imageIndexes_.memoryUsage() + texts_.memoryUsage();
}

}  // namespace corvane
