/*
 * Brackets a load: construction announces it, handOver() passes the finished nodes to the model,
 * and destruction without a hand-over reports it abandoned.
 */
#include "corvane/core/model/new_nodes.h"

namespace corvane {

NewNodes::NewNodes(NodeModel& model) : model_(model) {
    model_.loadStarted();
}

NewNodes::~NewNodes() {
    if (!handedOver_) model_.loadAbandoned();
}

NodeId NewNodes::addRoot(std::string_view text) {
    const NodeId node = nodes_.addRoot(text);
    model_.rootLoaded(node, text);
    return node;
}

void NewNodes::handOver() {
    handedOver_ = true;
    model_.replace(std::move(nodes_));
}

}  // namespace corvane
