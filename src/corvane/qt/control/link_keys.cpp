// Links from the keyboard: Enter clicks the selected row's first link, and
// Ctrl+C copies the row as plain text with that link's target.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>

#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/font_cache.h"
#include "corvane/renderer/first_link.h"

namespace corvane {
namespace {

bool IsEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// Without a selected row, or on a row without links, the keys go on to the
// tree as before.
void TCorvane::keyPressEvent(QKeyEvent* event) {
    const NodeId node = selectedNode();
    if (node != NoNode && event->matches(QKeySequence::Copy)) return copyRow(node);
    if (node != NoNode && IsEnter(*event)) {
        const std::string link = firstLinkOf(node);
        if (!link.empty()) return clickAnchor(node, link);
    }
    TreeViewBase::keyPressEvent(event);
}

// The cells the pointer can reach: those of the columns, the first alone
// without columns.
int TCorvane::reachableCells() const {
    return std::max(columns_->Count(), 1);
}

std::string TCorvane::firstLinkOf(NodeId node) const {
    return FirstLinkInCells(nodes().text(node), separator_, reachableCells());
}

void TCorvane::copyRow(NodeId node) {
    const std::string text = RowCopyText(nodes().text(node), separator_, reachableCells());
    QGuiApplication::clipboard()->setText(ToQString(text));
}

}  // namespace corvane
