// The state of a view (column widths, sorting, which nodes are open, the
// selected node, the first row in view) as bytes a program keeps, to show the
// same tree the same way after reloading it.
//
// Nodes are saved by their path from a root: at each level the child's key
// and its occurrence among the siblings with the same key (the second "Golf"
// under "VW" is "VW" 0, "Golf" 1). So a node is found again in the same tree
// loaded anew, whose ids differ, and in one with siblings added or removed
// elsewhere; a sibling of the same key added or removed before a node shifts
// its occurrence, and the node found is its neighbour of that key. Paths
// share their common beginnings, so open nodes take a few bytes each
// besides their keys.
//
// The bytes, integers as unsigned LEB128 varints (7 bits a byte, least
// significant first, at most 10 bytes for 64 bits), signed ones zigzag-coded
// first (0, -1, 1, -2 ... as 0, 1, 2, 3 ...):
//   "CVVS"                 magic
//   major, minor           one byte each; this code writes 1.0 and reads
//                          major 1 of any minor
//   fields                 each a varint tag, a varint length, then that
//                          many bytes; a reader skips the fields it does not
//                          know, so a later minor version may add fields
//   0                      the end, the last byte: bytes cut anywhere are
//                          never taken for a state with fewer fields
// The fields of 1.0, each at most once:
//   1 widths     count, then each width (signed)
//   2 sort       column (signed, -1 for none), then order (0 ascending,
//                1 descending)
//   3 nodes      count, then each path record: its parent (0 for the roots,
//                else 1 + the index of an earlier record), its occurrence,
//                the length of its key and the key's bytes
//   4 open       count, then each open node's record index
//   5 selected   the selected node's record index
//   6 top        the first row's record index
// Absent fields leave the defaults of ViewState.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/core/control/sort_order.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {

struct ViewState {
    std::vector<int> columnWidths;
    int sortColumn = -1;  // -1: not sorted
    SortOrder sortOrder = SortOrder::Ascending;
    std::vector<NodeId> openNodes;  // expanded nodes with children, in tree order
    NodeId selectedNode = NoNode;
    NodeId topNode = NoNode;  // the first row in view
};

// key(node): the plain text of the node's first cell, by which it is found
// again.
using NodeKey = std::function<std::string(NodeId)>;

// Nodes the store does not hold are left out.
std::string EncodeViewState(const TreeNodes& nodes, const ViewState& state, const NodeKey& key);

// nullopt for bytes that are not a state this code can read: a bad magic, a
// major version other than 1, bytes cut short or going on after the end, a
// field running past the bytes, a known field with bytes left over or given
// twice, a record whose parent is not an earlier record, a node index past
// the records, a value out of range (a sort column below -1 among them).
// Nodes not found again are left out (selected and top NoNode); open nodes
// come in the order they were saved. Reads only the bytes given and
// allocates no more than they can fill.
std::optional<ViewState> DecodeViewState(const TreeNodes& nodes, std::string_view bytes, const NodeKey& key);

}  // namespace corvane
