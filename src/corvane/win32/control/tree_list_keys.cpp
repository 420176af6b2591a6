// TreeList's keys on the selected row: Enter clicks its first link, Ctrl+C
// (or Ctrl+Insert) copies the row as plain text with that link's target.
// Without a selected row, or with other modifiers, the keys go on to the
// tree.
#include <algorithm>

#include "corvane/core/control/line_ends.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/win32/clipboard_text.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/wide_text.h"

namespace corvane {
namespace {

bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

}  // namespace

bool TreeList::keyPressed(WPARAM key) {
    const bool shiftOrAlt = KeyDown(VK_SHIFT) || KeyDown(VK_MENU);
    if (shiftOrAlt) return false;
    const bool control = KeyDown(VK_CONTROL);
    if (key == VK_RETURN && !control) return enterPressed();
    if ((key == 'C' || key == VK_INSERT) && control) return copyPressed();
    return false;
}

// The cells the pointer can reach: those of the columns, the first alone
// without columns.
int TreeList::reachableCells() const {
    return std::max(columns_.count(), 1);
}

bool TreeList::enterPressed() {
    const NodeId node = selectedNode();
    if (node == NoNode) return false;
    const std::string link = FirstLinkInCells(nodes().text(node), separator_, reachableCells());
    if (link.empty()) return false;
    clickAnchor(node, link);
    return true;
}

// Every line end as CR LF, the plain text's own too.
bool TreeList::copyPressed() {
    const NodeId node = selectedNode();
    if (node == NoNode) return false;
    const std::string text = RowCopyText(nodes().text(node), separator_, reachableCells());
    PutClipboardText(tree_, ToWideText(WithLineEnds(text, "\r\n")));
    return true;
}

}  // namespace corvane
