// TCorvane's view state: what the core's saved state reads of the view and
// sets in it.
#include "corvane/qt/control/corvane.h"

namespace corvane {

QByteArray TCorvane::saveState() const {
    const std::string bytes = saveViewState();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool TCorvane::restoreState(const QByteArray& bytes) {
    return restoreViewState(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool TCorvane::nodeOpen(NodeId node) const {
    return isExpanded(node);
}

NodeId TCorvane::topNode() const {
    return topRowNode();
}

void TCorvane::showOpenNodes(const std::vector<NodeId>& open) {
    setOpenNodes(open);
}

void TCorvane::scrollToTop(NodeId node) {
    scrollNodeToTop(node);
}

}  // namespace corvane
