// TreeList's node events and the program's values of its nodes.
#include "corvane/core/model/tree_nodes.h"
#include "corvane/win32/control/tree_list.h"

namespace corvane {

// The node is checked before the store, so a value is never set under an id that requireNode
// rejects.
void TreeList::setNodeData(NodeId node, std::uintptr_t value) {
    nodes().requireNode(node);
    nodeData_.set(node, value);
}

std::uintptr_t TreeList::nodeData(NodeId node) const {
    nodes().requireNode(node);
    return nodeData_.get(node);
}

// Stored values count as a listener too: nodeEvent drops a node's value on Deleting, so the event
// matters even with no handler set.
bool TreeList::hearsNodeDeleting() const {
    return static_cast<bool>(OnNodeDeleting) || !nodeData_.empty();
}

void TreeList::nodeEvent(NodeEvent event, NodeId node) {
    const auto raise = [this, node](const TNodeEvent& handler) {
        if (handler) handler(this, node);
    };
    switch (event) {
        case NodeEvent::Deleting:
            raise(OnNodeDeleting);
            // Forgotten only after the handler has run, so the value is still stored while the
            // program hears of the deletion.
            nodeData_.forget(node);
            return;
        case NodeEvent::Expanded:
            return raise(OnNodeExpanded);
        case NodeEvent::Collapsed:
            return raise(OnNodeCollapsed);
        case NodeEvent::Activated:
            return raise(OnNodeActivated);
        case NodeEvent::ChildrenNeeded:
            return raise(OnChildrenNeeded);
    }
}

}  // namespace corvane
