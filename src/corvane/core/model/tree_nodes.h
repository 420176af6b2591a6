// The nodes of a tree, held compactly: a few integers a node in flat arrays
// and every text in one shared buffer, so that a million nodes take tens of
// megabytes, not gigabytes. The store holds what a node is (its place in the
// tree, its text, its picture), nothing of how a view shows it. The arrays grow in large segments, never
// copied; a loader may hand over the bytes it reads so that the texts inside
// them are not copied either. Nodes are linked to their parent, first child
// and both siblings; every walk over them is a loop, never a recursion, so
// trees of any depth are safe.
//
// Nodes are inserted anywhere, removed with their subtrees, moved and
// reordered, each change costing what it touches. An id is its node's until
// the node is removed, and is never given to another node until the store is
// cleared: a removed node keeps its slot, marked dead, and its text stays in
// the buffer until then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_set>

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
    NodeId addRoot(std::string_view text) { return insert(NoNode, NoNode, text); }
    NodeId addChild(NodeId parent, std::string_view text) { return insert(parent, NoNode, text); }
    // Inserts a node among parent's children (the roots for NoNode) before
    // `before`, or as the last for NoNode. Throws as addChild() does, and
    // std::invalid_argument when `before` is not a child of parent.
    NodeId insert(NodeId parent, NodeId before, std::string_view text);
    // Removes the node and its subtree. Throws std::invalid_argument "No
    // node N" for a node the store does not hold.
    void remove(NodeId node);
    // Moves the node with its subtree among newParent's children before
    // `before` (the last place for NoNode). Throws std::invalid_argument for
    // dead nodes, a bad place and "Cannot move a node into its own subtree",
    // std::length_error "Unable to insert an item" when the subtree would
    // grow deeper than a node may be; the store is then as it was.
    void move(NodeId node, NodeId newParent, NodeId before);
    // Links parent's children (the roots for NoNode) in the given order,
    // which holds each of them once.
    void setChildOrder(NodeId parent, const NodeId* children, std::size_t count);
    void clear();
    // The refusals of the changes above, checked alone: std::invalid_argument
    // "No node N" for a node the store does not hold, and why a place or a
    // move is refused; std::length_error for a move below the last level.
    void requireNode(NodeId node) const;
    void requirePlace(NodeId parent, NodeId before) const;
    void requireMove(NodeId node, NodeId newParent, NodeId before) const;
    // Takes over bytes that stay as they are (TextArena::adopt): texts added
    // later from inside them are kept where they are. Throws as adopt() does.
    void adoptTexts(ByteBlock bytes) { texts_.adopt(std::move(bytes)); }

    // The ids given since the last clear, the removed nodes' included: every
    // id below it has been a node.
    std::size_t size() const { return links_.size(); }
    // The nodes there are.
    std::size_t liveCount() const { return liveCount_; }
    bool contains(NodeId node) const { return node < links_.size() && details_[node].level != Dead; }

    // The links of a node the store holds; a removed node's are not to be
    // read.
    NodeId firstRoot() const { return firstRoot_; }
    NodeId lastRoot() const { return lastOf(firstRoot_); }
    NodeId parent(NodeId node) const { return links_[node].parent; }
    NodeId firstChild(NodeId node) const { return links_[node].firstChild; }
    NodeId lastChild(NodeId node) const { return lastOf(links_[node].firstChild); }
    NodeId nextSibling(NodeId node) const { return links_[node].nextSibling; }
    NodeId previousSibling(NodeId node) const {
        return node == firstOf(links_[node].parent) ? NoNode : links_[node].previousSibling;
    }
    bool hasChildren(NodeId node) const { return links_[node].firstChild != NoNode; }
    // A node may be promised children that are not there yet: it shows a
    // button until it is first opened, when its children are asked for.
    bool childrenPromised(NodeId node) const { return promised_.count(node) != 0; }
    // Throws std::bad_alloc without memory.
    void setChildrenPromised(NodeId node, bool promised);
    bool mayHaveChildren(NodeId node) const { return hasChildren(node) || childrenPromised(node); }
    // The first child of a node, or the first root for NoNode.
    NodeId firstOf(NodeId parent) const { return parent == NoNode ? firstRoot_ : links_[parent].firstChild; }
    // How many children a node has, or how many roots there are for NoNode.
    std::size_t childCount(NodeId parent) const {
        return parent == NoNode ? rootCount_ : childCounts_[parent];
    }
    // The depth below the roots: 0 for a root.
    int level(NodeId node) const { return static_cast<int>(details_[node].level); }
    // The node after this one in tree order that is not inside its subtree.
    NodeId nextOutside(NodeId node) const;
    // The next node in tree order (children first), or NoNode.
    NodeId next(NodeId node) const;
    // Where a selection goes when the subtree of node is removed, as file
    // managers move it: the next sibling, else the previous one, else the
    // parent (NoNode for a lone root).
    NodeId heirOf(NodeId node) const {
        if (links_[node].nextSibling != NoNode) return links_[node].nextSibling;
        const NodeId previous = previousSibling(node);
        return previous != NoNode ? previous : links_[node].parent;
    }
    // Whether `node` is `ancestor` or lies in its subtree; O(depth).
    bool isInSubtree(NodeId node, NodeId ancestor) const;
    // Visits the subtree of node in post-order, children before their
    // parents and node last.
    template <typename Visit>
    void forEachInPostOrder(NodeId node, const Visit& visit) const {
        NodeId current = deepestFirst(node);
        while (true) {
            const NodeId following = current == node ? NoNode : links_[current].nextSibling;
            const NodeId parentOfCurrent = links_[current].parent;
            visit(current);
            if (current == node) return;
            current = following != NoNode ? deepestFirst(following) : parentOfCurrent;
        }
    }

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
    // The first child's previousSibling is the last child, so that the
    // last child is at hand without a link of its own.
    struct Links {
        NodeId parent;
        NodeId firstChild;
        NodeId nextSibling;
        NodeId previousSibling;
    };
    struct Details {
        std::uint32_t textLength;
        std::uint32_t level;
    };

    // The level of a removed node.
    static constexpr std::uint32_t Dead = std::numeric_limits<std::uint32_t>::max();

    NodeId lastOf(NodeId first) const { return first == NoNode ? NoNode : links_[first].previousSibling; }
    NodeId deepestFirst(NodeId node) const;
    // How many levels the node's subtree goes down (up when negative) under
    // newParent.
    std::int64_t levelStep(NodeId node, NodeId newParent) const;
    std::uint32_t checkedLength(std::string_view text) const;
    // Puts a node whose links are its own among parent's children, and takes
    // it out again.
    void link(NodeId node, NodeId parent, NodeId before);
    void unlink(NodeId node);

    // Four arrays, 36 bytes a node: a walk over the links reads the links
    // alone.
    SegmentedArray<Links> links_;
    SegmentedArray<TextArena::Place> textPlaces_;
    SegmentedArray<Details> details_;
    SegmentedArray<std::uint32_t> childCounts_;
    // Few trees give their nodes pictures: the array reaches only as far as
    // the last node given one.
    SegmentedArray<std::int32_t> imageIndexes_;
    TextArena texts_;
    std::unordered_set<NodeId> promised_;
    NodeId firstRoot_ = NoNode;
    std::size_t rootCount_ = 0;
    std::size_t liveCount_ = 0;
    TreeNodeLimits limits_;
};

}  // namespace corvane
