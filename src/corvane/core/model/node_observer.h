// What a view of a NodeModel is told: every change of the nodes, as it
// happens, so that the view updates what the change touches. A view keeps
// its own table of what it shows (node_states.h); the model knows nothing of
// it.
#pragma once

#include <string_view>

#include "corvane/core/model/node_id.h"

namespace corvane {

// Button: whether the node promises children changed (TreeNodes::
// childrenPromised).
enum class NodeChange { Text, Picture, Button };

class NodeObserver {
public:
    virtual ~NodeObserver() = default;

    // The node was inserted in its place among its parent's children, which
    // its links tell.
    virtual void nodeAdded(NodeId node) = 0;
    // The node and its subtree are about to be removed; they are still
    // linked. Then they are gone, and the parent (NoNode for the roots) has
    // one child less.
    virtual void nodeRemoving(NodeId node) = 0;
    virtual void nodeRemoved(NodeId node, NodeId parent) = 0;
    // The node is about to move with its subtree, and has moved from under
    // oldParent to the place its links tell. Ids and texts stay.
    virtual void nodeMoving(NodeId node) = 0;
    virtual void nodeMoved(NodeId node, NodeId oldParent) = 0;
    // The parent's children (the roots for NoNode) have a new order, and so
    // have those of every node below it when `recursive`.
    virtual void childrenReordered(NodeId parent, bool recursive) = 0;
    virtual void nodeChanged(NodeId node, NodeChange change) = 0;
    // Every node is gone; ids start again from 0.
    virtual void nodesCleared() = 0;
    // The outermost batch of changes began and ended (NodeModel::beginUpdate,
    // endUpdate): what the batch changed is to be shown at its end.
    virtual void updateBegan() = 0;
    virtual void updateEnded() = 0;

    // A load builds nodes aside and then they replace the model's all at
    // once. While it builds, each root is told with its text, which is still
    // at hand, so that a view can note what it shows of it then; the load
    // ends with the nodes replaced or abandoned, the model's left as they
    // were.
    virtual void loadStarted() {}
    virtual void rootLoaded(NodeId root, std::string_view text) {
        static_cast<void>(root), static_cast<void>(text);
    }
    virtual void nodesReplaced() = 0;
    virtual void loadAbandoned() {}

protected:
    NodeObserver() = default;
    NodeObserver(const NodeObserver&) = default;
    NodeObserver& operator=(const NodeObserver&) = default;
};

}  // namespace corvane
