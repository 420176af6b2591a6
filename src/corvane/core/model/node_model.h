// The nodes a control shows, and the views that show them. Every change goes
// through the model, which tells each view what changed (node_observer.h);
// what a view shows of a node (open or closed, how wide) is the view's own.
//
// Between the outermost beginUpdate() and endUpdate() the views are told of
// each change as before, and of the end of the batch once, at which they
// show what it changed.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "corvane/core/model/node_id.h"
#include "corvane/core/model/node_observer.h"

namespace corvane {

class TreeNodes;

// Told of every node before it goes, by a removal, a clear or a load that
// replaces the nodes: children before their parents, while the tree is
// still whole. The nodes cannot change meanwhile.
class NodeRemovalListener {
public:
    virtual bool listening() const = 0;
    virtual void nodeGoing(NodeId node) = 0;

protected:
    ~NodeRemovalListener() = default;
};

class NodeModel {
public:
    NodeModel();
    ~NodeModel();
    NodeModel(const NodeModel&) = delete;
    NodeModel& operator=(const NodeModel&) = delete;

    // The nodes as they are (tree_nodes.h).
    const TreeNodes& nodes() const { return *nodes_; }

    // As TreeNodes adds, sets and clears them; a change the store refuses
    // throws and tells nobody.
    NodeId addRoot(std::string_view text);
    NodeId addChild(NodeId parent, std::string_view text);
    NodeId insert(NodeId parent, NodeId before, std::string_view text);
    void remove(NodeId node);
    void move(NodeId node, NodeId newParent, NodeId before);
    void setText(NodeId node, std::string_view text);
    void setImageIndex(NodeId node, int index);
    void setChildrenPromised(NodeId node, bool promised);
    void clear();
    // Puts the children of parent (the roots for NoNode) in the order
    // `order` gives them, and with `recursive` the children of every node
    // below it too. Every new order is worked out before any is applied: an
    // order that throws changes nothing.
    using ChildOrder = std::function<void(std::vector<NodeId>& children)>;
    void reorderChildren(NodeId parent, bool recursive, const ChildOrder& order);

    void beginUpdate();
    void endUpdate();
    bool updating() const { return updateDepth_ > 0; }

    // One listener at most; nullptr for none.
    void setRemovalListener(NodeRemovalListener* listener) { removalListener_ = listener; }

    // A view starts or stops being told of changes; a view goes before its
    // model or stops first.
    void addObserver(NodeObserver& observer);
    void removeObserver(NodeObserver& observer);

    // A load's steps (new_nodes.h): it starts, its roots come one by one,
    // and its nodes take the place of the model's, or it is abandoned.
    void loadStarted();
    void rootLoaded(NodeId root, std::string_view text);
    void replace(TreeNodes&& nodes);
    void loadAbandoned();

private:
    template <typename Tell>
    void tellAll(const Tell& tell) {
        for (NodeObserver* observer : observers_) tell(*observer);
    }
    // Throws std::logic_error while the removal listener is being told.
    void requireChangeable() const;
    // Tells the removal listener of the subtree of node, or of every node for
    // NoNode.
    void tellGoing(NodeId node);

    std::unique_ptr<TreeNodes> nodes_;
    std::vector<NodeObserver*> observers_;
    int updateDepth_ = 0;
    NodeRemovalListener* removalListener_ = nullptr;
    bool telling_ = false;
};

}  // namespace corvane
