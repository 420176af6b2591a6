/*
 * Answers Qt's accessibility queries for single cells and column headers of a tree view. An
 * interface stores a guarded pointer to the view, a node or column and, for a cell, a row hint;
 * the rest is read from the view at each call, so answers follow the view without being pushed.
 * Methods therefore test the pointer first and give an empty, null or invalid answer once the view
 * is gone. Requested actions are checked when asked for, queued on the view, and checked again
 * when they run.
 */
#include "corvane/qt/tree_cell_accessible.h"

#include <QCoreApplication>
#include <limits>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/tree_view_accessible.h"

namespace corvane {
namespace {

// Raised by the cell constructor and lowered by the destructor. It is a plain integer, so cells
// have to be made and deleted on one thread.
std::size_t aliveCells = 0;

// The context is spelled out because the cell class is no QObject and so has no tr() of its own.
QString Translated(const char* text) {
    return QCoreApplication::translate("corvane::TreeCellAccessible", text);
}

// Null as well when the view's interface is of another class, as it is when a factory for a
// subclass answered first.
TreeViewAccessible* TreeOf(TreeViewBase* tree) {
    return tree ? dynamic_cast<TreeViewAccessible*>(QAccessible::queryAccessibleInterface(tree)) : nullptr;
}

}  // namespace

TreeCellAccessible::TreeCellAccessible(TreeViewBase* tree, NodeId node, int column, std::size_t rowHint)
    : tree_(tree), node_(node), column_(column), rowHint_(rowHint) {
    ++aliveCells;
}

TreeCellAccessible::~TreeCellAccessible() {
    --aliveCells;
}

// The three names are the untranslated keys by which actions are listed, looked up and run. Each
// is built on first use and lives to the end of the program, so the reference stays good.
const QString& TreeCellAccessible::expandAction() {
    static const QString name = QStringLiteral("expand");
    return name;
}

const QString& TreeCellAccessible::collapseAction() {
    static const QString name = QStringLiteral("collapse");
    return name;
}

const QString& TreeCellAccessible::activateAction() {
    static const QString name = QStringLiteral("activate");
    return name;
}

std::size_t TreeCellAccessible::aliveCount() {
    return aliveCells;
}

// 0 means that the node is gone; the model counts a root as 0, hence the added 1.
int TreeCellAccessible::level() const {
    const TreeViewBase* tree = tree_;
    return tree && tree->nodes().contains(node_) ? tree->nodes().level(node_) + 1 : 0;
}

// Stricter than text(), which needs the node to exist but not to have a row. The tree interface
// deletes cells for which this is false when it cleans up.
bool TreeCellAccessible::isValid() const {
    const TreeViewBase* tree = tree_;
    return tree && column_ < tree->accessibleColumnCount() && tree->inVisibleRow(node_);
}

QWindow* TreeCellAccessible::window() const {
    const QAccessibleInterface* tree = parent();
    return tree ? tree->window() : nullptr;
}

QAccessibleInterface* TreeCellAccessible::parent() const {
    TreeViewBase* tree = tree_;
    return tree ? QAccessible::queryAccessibleInterface(tree) : nullptr;
}

// For a root in the first column whose link leads to X the description is "Level 1, Link to X"; a
// cell of another column without a link has an empty one.
QString TreeCellAccessible::text(QAccessible::Text kind) const {
    const TreeViewBase* tree = tree_;
    if (!tree || !tree->nodes().contains(node_)) return {};
    switch (kind) {
        case QAccessible::Name:
            return QString::fromStdString(tree->cellText(node_, column_));
        case QAccessible::Description: {
            QStringList parts;
            if (column_ == 0) parts.append(Translated("Level %1").arg(level()));
            const std::string link = tree->cellLinkTarget(node_, column_);
            if (!link.empty()) parts.append(Translated("Link to %1").arg(QString::fromStdString(link)));
            return parts.join(QStringLiteral(", "));
        }
        default:
            return {};
    }
}

QRect TreeCellAccessible::rect() const {
    const TreeViewBase* tree = tree_;
    if (!tree || !tree->nodes().contains(node_)) return {};
    const QWidget* viewport = tree->viewport();
    const QRect row = tree->rowRect(node_);
    // Cutting to the viewport leaves the part that shows: a cell 20 pixels high that starts 5
    // above the top edge is reported 15 high, from the edge down.
    const QRect cell = row.isEmpty() ? QRect() : tree->cellRect(node_, column_, row) & viewport->rect();
    if (cell.isEmpty()) return {};
    return QRect(viewport->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::State TreeCellAccessible::state() const {
    QAccessible::State state;
    const TreeViewBase* tree = tree_;
    // A missing view also counts as invalid, so the lines below may use the pointer without a
    // test.
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool selected = tree->selectedNode() == node_;
    state.selectable = true;
    state.focusable = true;
    state.selected = selected;
    // Selection covers the whole row but focus goes to its first cell, the same one the tree
    // interface returns as its focused child.
    state.focused = selected && column_ == 0 && tree->hasFocus();
    if (column_ == 0 && tree->nodes().mayHaveChildren(node_)) {
        const bool expanded = tree->isExpanded(node_);
        state.expandable = true;
        state.expanded = expanded;
        state.collapsed = !expanded;
    }
    state.invisible = !tree->isVisible();
    // Relies on rect() being empty for a cell with no part inside the viewport.
    state.offscreen = rect().isEmpty();
    return state;
}

// The casts matter: each base class sits at its own address within the object, and the caller
// turns the void pointer straight back into that base.
void* TreeCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool TreeCellAccessible::isSelected() const {
    const TreeViewBase* tree = tree_;
    return tree && tree->selectedNode() == node_;
}

QList<QAccessibleInterface*> TreeCellAccessible::columnHeaderCells() const {
    QAccessibleInterface* header = [this]() -> QAccessibleInterface* {
        const TreeViewAccessible* tree = TreeOf(tree_);
        return tree ? tree->headerCell(column_) : nullptr;
    }();
    // Without a header the list is empty rather than holding a null pointer.
    if (!header) return {};
    return {header};
}

int TreeCellAccessible::rowIndex() const {
    const TreeViewBase* tree = tree_;
    const std::optional<std::size_t> row = tree ? currentRow(*tree) : std::nullopt;
    // A row past the range of int is reported as no row, not as a wrapped number.
    if (!row || *row > static_cast<std::size_t>(std::numeric_limits<int>::max())) return -1;
    return static_cast<int>(*row);
}

// doAction() accepts just the names listed here, so a leaf refuses "expand" and an invalid cell
// refuses everything.
QStringList TreeCellAccessible::actionNames() const {
    const TreeViewBase* tree = tree_;
    if (!isValid()) return {};
    QStringList names;
    if (tree->nodes().mayHaveChildren(node_)) names << expandAction() << collapseAction();
    names << activateAction();
    return names;
}

QString TreeCellAccessible::localizedActionName(const QString& name) const {
    if (name == expandAction()) return Translated("Expand");
    if (name == collapseAction()) return Translated("Collapse");
    if (name == activateAction()) return Translated("Activate");
    return {};
}

QString TreeCellAccessible::localizedActionDescription(const QString& name) const {
    if (name == expandAction()) return Translated("Shows the row's children");
    if (name == collapseAction()) return Translated("Hides the row's children");
    if (name == activateAction()) return Translated("Selects the row and does what Enter does there");
    return {};
}

QStringList TreeCellAccessible::keyBindingsForAction(const QString& name) const {
    if (name == expandAction()) return {QStringLiteral("Right")};
    if (name == collapseAction()) return {QStringLiteral("Left")};
    if (name == activateAction()) return {QStringLiteral("Return")};
    return {};
}

// The bridge asks from inside a D-Bus call: what the action does (rows
// that come or go, a link's handler that may open a window) happens once
// it has returned.
void TreeCellAccessible::doAction(const QString& name) {
    TreeViewBase* tree = tree_;
    if (!tree || !actionNames().contains(name)) return;
    // The queued call takes copies of the node and name and not the cell itself, which may be
    // deleted before the event loop gets to it.
    const NodeId node = node_;
    // With the view as context Qt drops the call if the view is destroyed first, so the plain
    // pointer in the lambda is not used after that.
    QMetaObject::invokeMethod(
        tree,
        [tree, node, name] {
            // The row may have gone between the request and this call.
            if (!tree->inVisibleRow(node)) return;
            if (name == expandAction()) return tree->setExpanded(node, true);
            if (name == collapseAction()) return tree->setExpanded(node, false);
            // What is left is "activate"; the row is selected first so that activation finds it as
            // the selected one.
            tree->selectNode(node);
            tree->activateNode(node);
        },
        Qt::QueuedConnection);
}

// The hint holds while no rows above came or went; otherwise one search
// over the rows finds the node and sets the hint again.
std::optional<std::size_t> TreeCellAccessible::currentRow(const TreeViewBase& tree) const {
    // With a hint of 5 and three rows added above, row 5 holds another node; the search gives 8,
    // and 8 is the next hint.
    if (tree.nodeAtRow(rowHint_) == node_) return rowHint_;
    // Spares the search for a node that has no row.
    if (!tree.inVisibleRow(node_)) return std::nullopt;
    const std::optional<std::size_t> row = tree.rowOfNode(node_);
    if (row) rowHint_ = *row;
    return row;
}

TreeHeaderCellAccessible::TreeHeaderCellAccessible(TreeViewBase* tree, int column)
    : tree_(tree), column_(column) {}

bool TreeHeaderCellAccessible::isValid() const {
    const TreeViewBase* tree = tree_;
    // The caption is optional, and its presence is what counts: an empty caption still makes a
    // header.
    return tree && column_ < tree->accessibleColumnCount() && tree->columnHeaderText(column_);
}

QWindow* TreeHeaderCellAccessible::window() const {
    const QAccessibleInterface* tree = parent();
    return tree ? tree->window() : nullptr;
}

QAccessibleInterface* TreeHeaderCellAccessible::parent() const {
    TreeViewBase* tree = tree_;
    return tree ? QAccessible::queryAccessibleInterface(tree) : nullptr;
}

QString TreeHeaderCellAccessible::text(QAccessible::Text kind) const {
    const TreeViewBase* tree = tree_;
    if (!tree || kind != QAccessible::Name) return {};
    return QString::fromStdString(tree->columnHeaderText(column_).value_or(std::string()));
}

QAccessible::State TreeHeaderCellAccessible::state() const {
    QAccessible::State state;
    const TreeViewBase* tree = tree_;
    state.invalid = !isValid();
    state.invisible = !tree || !tree->isVisible();
    return state;
}

}  // namespace corvane
