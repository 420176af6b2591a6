// The hover state of the links in a tree's cells, apart from any window
// system: whether the pointer is on a link (its cursor the hand), the target
// of that link (LastAnchor) and the node the pointer last found a link on.
//
// Moving from one link straight onto another raises the exit of the old and
// the enter of the new. Leaving a link raises its exit, clears LastAnchor and
// gives the cursor back, wherever the pointer goes: onto a node without a link
// (the exit names that node), or off the rows, into the empty area below them,
// onto the header or the scroll bars, or out of the window (the exit names the
// node the link was on). Links are told apart by their target alone.
#pragma once

#include <string>

#include "corvane/core/model/node_id.h"

namespace corvane {

class LinkHover {
public:
    // What a window system does at each step: raise the events, show the
    // hand cursor or give the previous one back.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void linkEntered(NodeId node, const std::string& anchor) = 0;
        // LastAnchor still names the link left while this runs.
        virtual void linkExited(NodeId node, const std::string& anchor) = 0;
        virtual void showHandCursor(bool hand) = 0;

    protected:
        Host() = default;
        Host(const Host&) = default;
        Host& operator=(const Host&) = default;
    };

    explicit LinkHover(Host& host) : host_(host) {}

    // The pointer is over a node's row, on the link with this target or, with
    // an empty one, on no link.
    void moved(NodeId node, const std::string& anchor);
    // The pointer went off the rows.
    void leftRows();

    // The node is about to go: a link on it is left while the node is
    // still there to be named.
    void nodeGoing(NodeId node);

    bool onLink() const { return hand_; }
    const std::string& lastAnchor() const { return lastAnchor_; }
    // The node of the link the pointer is on, or NoNode off links.
    NodeId linkNode() const { return lastAnchor_.empty() ? NoNode : anchorNode_; }

private:
    void leave(NodeId node);

    Host& host_;
    bool hand_ = false;
    std::string lastAnchor_;
    NodeId anchorNode_ = NoNode;
};

}  // namespace corvane
