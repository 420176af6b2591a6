// The tree view's items read back and held against the nodes, for the Win32
// host's tests of the live tree.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/win32/control/tree_list.h"

namespace corvane::testing {

// One tree item as the tree view tells it.
struct TreeItem {
    HTREEITEM handle = nullptr;
    NodeId node = NoNode;
    bool expanded = false;
    bool button = false;
    std::vector<TreeItem> children;
};

inline HTREEITEM NextItem(HWND tree, UINT relation, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

inline TreeItem ReadItem(HWND tree, HTREEITEM handle) {
    TVITEMW query{};
    query.mask = TVIF_PARAM | TVIF_HANDLE | TVIF_STATE | TVIF_CHILDREN;
    query.stateMask = TVIS_EXPANDED;
    query.hItem = handle;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    return {handle,
            static_cast<NodeId>(query.lParam),
            (query.state & TVIS_EXPANDED) != 0,
            query.cChildren != 0,
            {}};
}

// The items under the parent's item (the roots for null), their children
// with them.
inline std::vector<TreeItem> ReadItems(HWND tree, HTREEITEM parent) {
    std::vector<TreeItem> items;
    for (HTREEITEM item = parent ? NextItem(tree, TVGN_CHILD, parent) : NextItem(tree, TVGN_ROOT, nullptr);
         item; item = NextItem(tree, TVGN_NEXT, item)) {
        items.push_back(ReadItem(tree, item));
        items.back().children = ReadItems(tree, item);
    }
    return items;
}

inline void FindItemMismatch(const TreeList& list, NodeId parent, const std::vector<TreeItem>& items,
                             std::ostringstream& out) {
    const TreeNodes& nodes = list.nodes();
    if (parent != NoNode && items.empty()) {
        if (list.isExpanded(parent) && nodes.hasChildren(parent))
            out << "open node " << parent << " shows no children; ";
        return;
    }
    std::vector<NodeId> children;
    for (NodeId child = nodes.firstOf(parent); child != NoNode; child = nodes.nextSibling(child))
        children.push_back(child);
    std::vector<NodeId> shown;
    for (const TreeItem& item : items) shown.push_back(item.node);
    if (shown != children) {
        out << "under " << static_cast<long long>(parent == NoNode ? -1 : parent) << " items";
        for (NodeId node : shown) out << ' ' << node;
        out << " for nodes";
        for (NodeId node : children) out << ' ' << node;
        out << "; ";
        return;
    }
    for (const TreeItem& item : items) {
        if (item.button != nodes.mayHaveChildren(item.node)) out << "button of " << item.node << "; ";
        if (!item.children.empty() && item.expanded != list.isExpanded(item.node))
            out << "item of " << item.node << (item.expanded ? " open; " : " closed; ");
        FindItemMismatch(list, item.node, item.children, out);
    }
}

// Empty when the items are what the nodes and their open states say: the
// roots, and the children of a node either none or all of them, in the
// nodes' order, each with a button while its node has or promises children,
// open where its node is, and every open node's children items.
inline std::string ItemMismatch(const TreeList& list) {
    std::ostringstream out;
    FindItemMismatch(list, NoNode, ReadItems(list.treeWindow(), nullptr), out);
    return out.str();
}

// The handle of every item, by node.
inline void CollectHandles(const std::vector<TreeItem>& items,
                           std::vector<std::pair<NodeId, HTREEITEM>>& out) {
    for (const TreeItem& item : items) {
        out.emplace_back(item.node, item.handle);
        CollectHandles(item.children, out);
    }
}

inline std::vector<std::pair<NodeId, HTREEITEM>> ItemHandles(HWND tree) {
    std::vector<std::pair<NodeId, HTREEITEM>> handles;
    CollectHandles(ReadItems(tree, nullptr), handles);
    std::sort(handles.begin(), handles.end());
    return handles;
}

inline bool HasItem(HWND tree, NodeId node) {
    for (const auto& [each, handle] : ItemHandles(tree)) {
        if (each == node) return true;
    }
    return false;
}

}  // namespace corvane::testing
