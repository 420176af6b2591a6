// What a program attaches to its nodes: a value for each node given one, in
// a table apart from the nodes, since most programs attach nothing to most
// nodes. The control forgets a node's value when the node goes.
#pragma once

#include <unordered_map>

#include "corvane/core/model/node_id.h"

namespace corvane {

template <typename Value>
class NodeData {
public:
    // A value equal to Value{} takes no room.
    void set(NodeId node, const Value& value) {
        if (value == Value{}) {
            values_.erase(node);
        } else {
            values_[node] = value;
        }
    }
    // Value{} for a node given none.
    Value get(NodeId node) const {
        const auto found = values_.find(node);
        return found == values_.end() ? Value{} : found->second;
    }
    void forget(NodeId node) {
        if (!values_.empty()) values_.erase(node);
    }
    void clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }

private:
    std::unordered_map<NodeId, Value> values_;
};

}  // namespace corvane
