// The events of TreeList: callbacks raised synchronously and only when set,
// with the parameters TCorvane's have on Qt; the sender is the control.
#pragma once

#include <functional>
#include <string>

#include "corvane/core/model/node_id.h"

namespace corvane {

class TreeList;

// A header section was clicked; SectionIdx is -1 left of every section.
using TCVHeaderClickEvent = std::function<void(TreeList* Sender, int SectionIdx)>;

// The pointer met, left or clicked a link; anchor is the link's target.
using TAnchorEvent = std::function<void(TreeList* Sender, NodeId Node, std::string anchor)>;

// Something happened to a node: it is about to be deleted, it opened or
// closed, it was activated, its promised children are needed.
using TNodeEvent = std::function<void(TreeList* Sender, NodeId Node)>;

// The selected node changed; either may be NoNode.
using TCurrentNodeEvent = std::function<void(TreeList* Sender, NodeId Current, NodeId Previous)>;

}  // namespace corvane
