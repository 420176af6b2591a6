// TCorvane's node events, raised as callbacks and signals, and the
// program's values of its nodes.
#include <QMetaMethod>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/control/corvane.h"

namespace corvane {

void TCorvane::setNodeData(NodeId node, const QVariant& value) {
    nodes().requireNode(node);
    nodeData_.set(node, value);
}

QVariant TCorvane::nodeData(NodeId node) const {
    nodes().requireNode(node);
    return nodeData_.get(node);
}

// A node's value is forgotten as the node goes, so that no later node
// with its id finds it. Asked for every node deleted: the signal is looked
// up once.
bool TCorvane::hearsNodeDeleting() const {
    static const QMetaMethod deleting = QMetaMethod::fromSignal(&TCorvane::nodeDeleting);
    return OnNodeDeleting || isSignalConnected(deleting) || !nodeData_.empty();
}

bool TCorvane::hearsExpansion() const {
    return OnNodeExpanded || OnNodeCollapsed ||
           isSignalConnected(QMetaMethod::fromSignal(&TCorvane::nodeExpanded)) ||
           isSignalConnected(QMetaMethod::fromSignal(&TCorvane::nodeCollapsed));
}

void TCorvane::currentChanged(NodeId current, NodeId previous) {
    if (OnCurrentNodeChanged) OnCurrentNodeChanged(this, current, previous);
    emit currentNodeChanged(current, previous);
}

void TCorvane::expansionChanged(NodeId node, bool expanded) {
    nodeEvent(expanded ? NodeEvent::Expanded : NodeEvent::Collapsed, node);
}

void TCorvane::nodeEvent(NodeEvent event, NodeId node) {
    const auto raise = [this, node](const TNodeEvent& handler) {
        if (handler) handler(this, node);
    };
    switch (event) {
        case NodeEvent::Deleting:
            raise(OnNodeDeleting);
            emit nodeDeleting(node);
            nodeData_.forget(node);
            return;
        case NodeEvent::Expanded:
            raise(OnNodeExpanded);
            return emit nodeExpanded(node);
        case NodeEvent::Collapsed:
            raise(OnNodeCollapsed);
            return emit nodeCollapsed(node);
        case NodeEvent::Activated:
            raise(OnNodeActivated);
            return emit nodeActivated(node);
        case NodeEvent::ChildrenNeeded:
            raise(OnChildrenNeeded);
            return emit childrenNeeded(node);
    }
}

}  // namespace corvane
