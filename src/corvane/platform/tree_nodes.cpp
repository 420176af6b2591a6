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

NodeId TreeNodes::add(NodeId parent, std::string_view text) {
    if (links_.size() >= NoNode) throw std::length_error("Unable to insert an item");
    const auto node = static_cast<NodeId>(links_.size());
    links_.push_back({parent, NoNode, NoNode, NoNode});
    const std::uint32_t level = parent == NoNode ? 0 : (details_[parent].levelAndExpanded & ~ExpandedBit) + 1;
    if (level >= ExpandedBit) throw std::length_error("Unable to insert an item");
    textPlaces_.push_back(texts_.append(text));
    details_.push_back({TextLength(text), -1, level});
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
    links_ = {};
    textPlaces_ = {};
    details_ = {};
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

std::string_view TreeNodes::text(NodeId node) const {
    return texts_.text(textPlaces_[node], details_[node].textLength);
}

void TreeNodes::setText(NodeId node, std::string_view text) {
    details_[node].textLength = TextLength(text);
    textPlaces_[node] = texts_.append(text);
}

// A double-ended queue holds its elements in blocks of 512 bytes (or one
// element when larger), reached through a map of block pointers.
template <typename T>
std::size_t DequeBytes(const std::deque<T>& items) {
    constexpr std::size_t block = sizeof(T) < 512 ? 512 / sizeof(T) : 1;
    const std::size_t blocks = (items.size() + block - 1) / block + 1;
    return blocks * block * sizeof(T) + blocks * sizeof(void*);
}

std::size_t TreeNodes::memoryUsage() const {
    return DequeBytes(links_) + DequeBytes(textPlaces_) + DequeBytes(details_) + texts_.memoryUsage();
}

}  // namespace corvane
