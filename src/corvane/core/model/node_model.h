// The nodes a control shows, and the views that show them. Every change goes
// through the model, which tells each view what changed (node_observer.h);
// what a view shows of a node (open or closed, how wide) is the view's own.
//
// Between the outermost beginUpdate() and endUpdate() the views are told of
// each change as before, and of the end of the batch once, at which they
// show what it changed.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "corvane/core/model/node_id.h"
#include "corvane/core/model/node_observer.h"

namespace corvane {

class TreeNodes;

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
    void setText(NodeId node, std::string_view text);
    void setImageIndex(NodeId node, int index);
    void clear();

    void beginUpdate();
    void endUpdate();
    bool updating() const { return updateDepth_ > 0; }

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

    std::unique_ptr<TreeNodes> nodes_;
    std::vector<NodeObserver*> observers_;
    int updateDepth_ = 0;
};

}  // namespace corvane
