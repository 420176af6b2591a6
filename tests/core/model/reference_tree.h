// A plain tree that tests check a tree of nodes against: each live node's
// parent, children and text in maps and vectors, every question answered by
// looking, so that a fault of the linked store cannot hide in it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "corvane/core/model/node_id.h"

namespace corvane {

// Holds a tree as a map from node id to parent, ordered child ids and text, with the roots in a
// list of their own. Levels, siblings and the walk order are worked out from those links at each
// question, so no derived value has to be kept up to date. A change goes through place and
// unplace, which edit the sibling list: insert makes the record and places it, remove unplaces a
// node and erases its subtree, and move does one after the other. The changes check neither places
// nor cycles, so the caller must decide beforehand whether a change is allowed.
struct ReferenceTree {
    struct Node {
        NodeId parent = NoNode;
        std::vector<NodeId> children;
        std::string text;
    };
    std::map<NodeId, Node> nodes;
    std::vector<NodeId> roots;

    bool contains(NodeId node) const { return nodes.count(node) != 0; }
    // NoNode as the parent stands for the roots, so roots and children go through the same sibling
    // code. Another id that is not in the map makes at() throw.
    const std::vector<NodeId>& childrenOf(NodeId parent) const {
        return parent == NoNode ? roots : nodes.at(parent).children;
    }
    // The list itself is handed out, not a copy: place and unplace edit the tree through this
    // reference.
    std::vector<NodeId>& childrenOf(NodeId parent) {
        return parent == NoNode ? roots : nodes.at(parent).children;
    }
    int level(NodeId node) const {
        int level = 0;
        // Counts the steps up to a root: for C in A[B[C] D] the loop passes B and A and gives 2,
        // and for a root it does not run and gives 0.
        for (NodeId up = nodes.at(node).parent; up != NoNode; up = nodes.at(up).parent) ++level;
        return level;
    }
    // How many levels the subtree reaches below the node.
    int height(NodeId node) const {
        int deepest = 0;
        // A leaf gives 0. In A[B[C] D], B gives 1 and D gives 0, so A gives 2.
        for (NodeId child : nodes.at(node).children) deepest = std::max(deepest, height(child) + 1);
        return deepest;
    }
    // A node counts as inside its own subtree. NoNode as the node gives false, so the roots as a
    // target lie in no subtree.
    bool inSubtree(NodeId node, NodeId ancestor) const {
        for (; node != NoNode; node = nodes.at(node).parent) {
            if (node == ancestor) return true;
        }
        return false;
    }
    NodeId sibling(NodeId node, int step) const {
        const std::vector<NodeId>& siblings = childrenOf(nodes.at(node).parent);
        // The position is signed, so step -1 from the first sibling gives -1 and is caught below
        // instead of wrapping round to a huge index.
        const auto at = std::find(siblings.begin(), siblings.end(), node) - siblings.begin() + step;
        return at < 0 || at >= static_cast<std::ptrdiff_t>(siblings.size())
                   ? NoNode
                   : siblings[static_cast<std::size_t>(at)];
    }
    NodeId nextOutside(NodeId node) const {
        // Climbs until a node on the way up has a next sibling. From C in A[B[C] D], C has none,
        // so B is asked and gives D.
        for (; node != NoNode; node = nodes.at(node).parent) {
            if (sibling(node, 1) != NoNode) return sibling(node, 1);
        }
        return NoNode;
    }
    NodeId next(NodeId node) const {
        const std::vector<NodeId>& children = nodes.at(node).children;
        return children.empty() ? nextOutside(node) : children.front();
    }
    void place(NodeId node, NodeId parent, NodeId before) {
        std::vector<NodeId>& siblings = childrenOf(parent);
        // find returns the end for NoNode, so the node goes last. An id that is not in this list
        // ends up there too, without an error.
        siblings.insert(std::find(siblings.begin(), siblings.end(), before), node);
        nodes.at(node).parent = parent;
    }
    void unplace(NodeId node) {
        std::vector<NodeId>& siblings = childrenOf(nodes.at(node).parent);
        // The node must still be in its parent's list, because erasing at end() is undefined. Its
        // record keeps the old parent until place writes a new one.
        siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    }
    void insert(NodeId node, NodeId parent, NodeId before, std::string text) {
        // Indexing creates the record, which has to exist before place reaches it through at().
        nodes[node].text = std::move(text);
        place(node, parent, before);
    }
    void remove(NodeId node) {
        // Comes first because it reads the parent from a record that the loop erases.
        unplace(node);
        std::vector<NodeId> going{node};
        while (!going.empty()) {
            const NodeId gone = going.back();
            going.pop_back();
            // The children are noted before their parent's record, which holds the list, is
            // erased.
            going.insert(going.end(), nodes.at(gone).children.begin(), nodes.at(gone).children.end());
            nodes.erase(gone);
        }
    }
    void move(NodeId node, NodeId parent, NodeId before) {
        // Once unplaced, the node could not be found as its own successor and would land in the
        // last place, so this case changes nothing.
        if (before == node) return;
        unplace(node);
        place(node, parent, before);
    }
    // The rows a view shows, top to bottom: the roots, and the children of
    // each shown node that is open.
    std::vector<NodeId> shownRows(const std::set<NodeId>& open) const {
        std::vector<NodeId> rows;
        // The stack is taken from the back, so roots and children are pushed in reverse to come
        // out top to bottom.
        std::vector<NodeId> pending(roots.rbegin(), roots.rend());
        while (!pending.empty()) {
            const NodeId node = pending.back();
            pending.pop_back();
            rows.push_back(node);
            // The children of a closed node are not pushed, so an open node below a closed one is
            // not shown either.
            if (open.count(node) == 0) continue;
            const std::vector<NodeId>& children = nodes.at(node).children;
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
        return rows;
    }
};

}  // namespace corvane
