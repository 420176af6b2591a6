#include "corvane/core/control/link_hover.h"

namespace corvane {

void LinkHover::moved(NodeId node, const std::string& anchor) {
    if (anchor.empty()) {
        leave(node);
        return;
    }
    if (anchor != lastAnchor_) {
        if (hand_) host_.linkExited(node, lastAnchor_);
        host_.linkEntered(node, anchor);
        lastAnchor_ = anchor;
    }
    anchorNode_ = node;
    if (!hand_) {
        hand_ = true;
        host_.showHandCursor(true);
    }
}

// Off the rows only a link left is told of, so that the control's own hint
// stays.
void LinkHover::leftRows() {
    if (hand_ || !lastAnchor_.empty()) leave(anchorNode_);
}

void LinkHover::nodeGoing(NodeId node) {
    if (node != NoNode && node == linkNode()) leave(node);
}

void LinkHover::leave(NodeId node) {
    if (!lastAnchor_.empty()) {
        const std::string left = lastAnchor_;
        host_.linkExited(node, left);
        lastAnchor_.clear();
    }
    if (hand_) {
        hand_ = false;
        host_.showHandCursor(false);
    }
}

}  // namespace corvane
