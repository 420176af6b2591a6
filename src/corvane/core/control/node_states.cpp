#include "corvane/core/control/node_states.h"

namespace corvane {

void NodeStates::growTo(std::size_t count) {
    while (states_.size() < count) states_.push_back(0);
}

void NodeStates::forgetLabelWidths() {
    for (std::size_t node = 0; node < states_.size(); ++node) states_[node] &= ExpandedBit;
}

}  // namespace corvane
