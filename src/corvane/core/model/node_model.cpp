#include "corvane/core/model/node_model.h"

#include <algorithm>

#include "corvane/core/model/tree_nodes.h"

namespace corvane {

NodeModel::NodeModel() : nodes_(std::make_unique<TreeNodes>()) {}

NodeModel::~NodeModel() = default;

NodeId NodeModel::addRoot(std::string_view text) {
    const NodeId node = nodes_->addRoot(text);
    tellAll([node](NodeObserver& observer) { observer.nodeAdded(node); });
    return node;
}

NodeId NodeModel::addChild(NodeId parent, std::string_view text) {
    const NodeId node = nodes_->addChild(parent, text);
    tellAll([node](NodeObserver& observer) { observer.nodeAdded(node); });
    return node;
}

void NodeModel::setText(NodeId node, std::string_view text) {
    nodes_->setText(node, text);
    tellAll([node](NodeObserver& observer) { observer.nodeChanged(node, NodeChange::Text); });
}

void NodeModel::setImageIndex(NodeId node, int index) {
    nodes_->setImageIndex(node, index);
    tellAll([node](NodeObserver& observer) { observer.nodeChanged(node, NodeChange::Picture); });
}

void NodeModel::clear() {
    nodes_->clear();
    tellAll([](NodeObserver& observer) { observer.nodesCleared(); });
}

void NodeModel::beginUpdate() {
    if (updateDepth_++ == 0) tellAll([](NodeObserver& observer) { observer.updateBegan(); });
}

void NodeModel::endUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    tellAll([](NodeObserver& observer) { observer.updateEnded(); });
}

void NodeModel::addObserver(NodeObserver& observer) {
    observers_.push_back(&observer);
}

void NodeModel::removeObserver(NodeObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void NodeModel::loadStarted() {
    tellAll([](NodeObserver& observer) { observer.loadStarted(); });
}

void NodeModel::rootLoaded(NodeId root, std::string_view text) {
    tellAll([root, text](NodeObserver& observer) { observer.rootLoaded(root, text); });
}

void NodeModel::replace(TreeNodes&& nodes) {
    *nodes_ = std::move(nodes);
    tellAll([](NodeObserver& observer) { observer.nodesReplaced(); });
}

void NodeModel::loadAbandoned() {
    tellAll([](NodeObserver& observer) { observer.loadAbandoned(); });
}

}  // namespace corvane
