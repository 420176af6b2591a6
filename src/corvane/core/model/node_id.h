// A node of a tree is named by its id: the number of nodes added before it
// since the tree was last cleared.
#pragma once

#include <cstdint>
#include <limits>

namespace corvane {

using NodeId = std::uint32_t;
constexpr NodeId NoNode = std::numeric_limits<NodeId>::max();

}  // namespace corvane
