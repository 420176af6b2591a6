// The direction in which a column sorts the nodes.
#pragma once

namespace corvane {

enum class SortOrder { Ascending, Descending };

}  // namespace corvane
