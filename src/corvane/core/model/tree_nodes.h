// The nodes of a tree, held compactly: a few integers a node in flat arrays
// and every text in one shared buffer, so that a million nodes take tens of
// megabytes, not gigabytes. The store holds what a node is (its place in the
// tree, its text, its picture), nothing of how a view shows it. The arrays grow in large segments, never
// copied; a loader may hand over the bytes it reads so that the texts inside
// them are not copied either. Nodes are linked to their parent, first
// and last child and next sibling; every walk over them is a loop, never a
// recursion, so trees of any depth are safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "corvane/core/model/node_id.h"
#include "corvane/core/model/segmented_array.h"
#include "corvane/core/model/text_arena.h"

namespace corvane {

// The most the store holds. The defaults are what its integers can address;
// tests set smaller ones to reach them.
struct TreeNodeLimits {
    std::size_t nodes = NoNode;  // node ids run below NoNode
    std::size_t textBytes = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t levels = 0x7FFFFFFFu;  // a level is an int
};

// Every operation that throws leaves the store exactly as it was.
class TreeNodes {
public:
    explicit TreeNodes(TreeNodeLimits limits = {}) : limits_(limits) {}

    // Appends a node as the last root, or as the last child of parent.
    // Throws std::invalid_argument "No node N" for a parent the store does
    // not hold, std::length_error "Unable to insert an item" when the store
    // is full or the parent as deep as a node may be, std::length_error "node
    // text too long" for a text over the limit, std::bad_alloc without memory.
    NodeId addRoot(std::string_view text) { return add(NoNode, text); }
    NodeId addChild(NodeId parent, std::string_view text) { return add(parent, text); }
    void clear();
    // Takes over bytes that stay as they are (TextArena::adopt): texts added
    // later from inside them are kept where they are. Throws as adopt() does.
    void adoptTexts(ByteBlock bytes) { texts_.adopt(std::move(bytes)); }

    std::size_t size() const { return links_.size(); }
    bool contains(NodeId node) const { return node < links_.size(); }

    NodeId firstRoot() const { return firstRoot_; }
    NodeId lastRoot() const { return lastRoot_; }
    NodeId parent(NodeId node) const { return links_[node].parent; }
    NodeId firstChild(NodeId node) const { return links_[node].firstChild; }
    NodeId lastChild(NodeId node) const { return links_[node].lastChild; }
    NodeId nextSibling(NodeId node) const { return links_[node].nextSibling; }
    bool hasChildren(NodeId node) const { return links_[node].firstChild != NoNode; }
    // The depth below the roots: 0 for a root.
    int level(NodeId node) const { return static_cast<int>(details_[node].level); }
    // The node after this one in tree order that is not inside its subtree.
    NodeId nextOutside(NodeId node) const;
    // The next node in tree order (children first), or NoNode.
    NodeId next(NodeId node) const;

    std::string_view text(NodeId node) const;
    // The old bytes stay in the buffer until the nodes are cleared. Throws
    // std::length_error "node text too long" or std::bad_alloc as add() does.
    void setText(NodeId node, std::string_view text);
    // -1, no picture, for every node never given one.
    int imageIndex(NodeId node) const { return node < imageIndexes_.size() ? imageIndexes_[node] : -1; }
    // Throws std::bad_alloc without memory.
    void setImageIndex(NodeId node, int index);

    // The bytes the store holds, texts included, for the benchmarks.
    std::size_t memoryUsage() const;

private:
    struct Links {
        NodeId parent;
        NodeId firstChild;
        NodeId lastChild;
        NodeId nextSibling;
    };
    struct Details {
        std::uint32_t textLength;
        std::uint32_t level;
    };

    NodeId add(NodeId parent, std::string_view text);
    std::uint32_t checkedLength(std::string_view text) const;

    // Three arrays, 32 bytes a node: a walk over the links reads the links
    // alone.
    SegmentedArray<Links> links_;
    SegmentedArray<TextArena::Place> textPlaces_;
    SegmentedArray<Details> details_;
    // Few trees give their nodes pictures: the array reaches only as far as
    // the last node given one.
    SegmentedArray<std::int32_t> imageIndexes_;
    TextArena texts_;
    NodeId firstRoot_ = NoNode;
    NodeId lastRoot_ = NoNode;
    TreeNodeLimits limits_;
};

}  // namespace corvane
