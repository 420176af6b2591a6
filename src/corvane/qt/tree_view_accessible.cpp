#include "corvane/qt/tree_view_accessible.h"

#include <QCoreApplication>
#include <limits>

#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

std::size_t aliveRows = 0;

QAccessibleInterface* TreeViewFactory(const QString& key, QObject* object) {
    // Qt asks with each class name from the most derived up, so a subclass
    // reaches this key unless a factory of its own answered first.
    if (key != QLatin1String(TreeViewBase::staticMetaObject.className())) return nullptr;
    auto* tree = qobject_cast<TreeViewBase*>(object);
    return tree ? new TreeViewAccessible(tree) : nullptr;
}

// A child index for a row; rows past the range of int have none.
std::optional<int> ChildIndex(std::size_t row) {
    if (row > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(row);
}

int ClampedCount(std::size_t count) {
    return ChildIndex(count).value_or(std::numeric_limits<int>::max());
}

void SendRowEvent(TreeViewBase& tree, QAccessible::Event type, int row) {
    QAccessibleEvent event(&tree, type);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

std::optional<int> SelectedChild(const TreeViewBase& tree) {
    if (tree.selectedNode() == NoNode) return std::nullopt;
    const std::optional<std::size_t> row = tree.rowOfNode(tree.selectedNode());
    return row ? ChildIndex(*row) : std::nullopt;
}

// Rows from `first` on, `count` of them, came or went.
void AnnounceRowChange(TreeViewBase& tree, QAccessibleTableModelChangeEvent::ModelChangeType type,
                       std::size_t first, std::size_t count) {
    QAccessibleTableModelChangeEvent change(&tree, type);
    change.setFirstRow(ClampedCount(first));
    change.setLastRow(ClampedCount(first + count - 1));
    QAccessible::updateAccessibility(&change);
}

void AnnounceFocusedRow(TreeViewBase& tree) {
    const std::optional<int> child = SelectedChild(tree);
    if (child && tree.hasFocus()) SendRowEvent(tree, QAccessible::Focus, *child);
}

}  // namespace

void InstallTreeViewAccessibility() {
    static const bool installed = (QAccessible::installFactory(TreeViewFactory), true);
    static_cast<void>(installed);
}

void AnnounceSelectedRow(TreeViewBase& tree) {
    if (!QAccessible::isActive()) return;
    const std::optional<int> child = SelectedChild(tree);
    if (!child) return;
    SendRowEvent(tree, QAccessible::Selection, *child);
    if (tree.hasFocus()) SendRowEvent(tree, QAccessible::Focus, *child);
}

// Qt announces the view itself as focused after its focus-in handler has run.
// The row follows from the event loop, so that it is the last word and a
// screen reader lands on the selected row rather than on the whole tree.
void AnnounceFocusEntered(TreeViewBase& tree) {
    if (!QAccessible::isActive()) return;
    QMetaObject::invokeMethod(
        &tree, [&tree] { AnnounceFocusedRow(tree); }, Qt::QueuedConnection);
}

void AnnounceRowExpansion(TreeViewBase& tree, std::size_t row, std::size_t rowsBefore) {
    if (!QAccessible::isActive()) return;
    const std::optional<int> child = ChildIndex(row);
    if (!child) return;
    const std::size_t rowsAfter = tree.visibleRowCount();
    if (rowsAfter != rowsBefore) {
        const bool inserted = rowsAfter > rowsBefore;
        const std::size_t moved = inserted ? rowsAfter - rowsBefore : rowsBefore - rowsAfter;
        AnnounceRowChange(tree,
                          inserted ? QAccessibleTableModelChangeEvent::RowsInserted
                                   : QAccessibleTableModelChangeEvent::RowsRemoved,
                          row + 1, moved);
    }
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent state(&tree, changed);
    state.setChild(*child);
    QAccessible::updateAccessibility(&state);
}

void AnnounceRowsInserted(TreeViewBase& tree, std::size_t row, std::size_t count) {
    if (!QAccessible::isActive()) return;
    AnnounceRowChange(tree, QAccessibleTableModelChangeEvent::RowsInserted, row, count);
}

void AnnounceRowsReset(TreeViewBase& tree) {
    if (!QAccessible::isActive()) return;
    QAccessibleTableModelChangeEvent reset(&tree, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

TreeViewAccessible::TreeViewAccessible(TreeViewBase* tree) : QAccessibleWidget(tree, QAccessible::Tree) {}

TreeViewAccessible::~TreeViewAccessible() {
    for (const auto& entry : rowIds_) QAccessible::deleteAccessibleInterface(entry.second);
}

TreeViewBase* TreeViewAccessible::treeView() const {
    return qobject_cast<TreeViewBase*>(object());
}

QAccessibleInterface* TreeViewAccessible::childAt(int x, int y) const {
    TreeViewBase* tree = treeView();
    if (!tree) return nullptr;
    const QWidget* viewport = tree->viewport();
    const QPoint point = viewport->mapFromGlobal(QPoint(x, y));
    if (!viewport->rect().contains(point)) return nullptr;
    const NodeId node = tree->nodeAt(point);
    if (node == NoNode) return nullptr;
    const std::optional<std::size_t> row = tree->rowOfNode(node);
    return row ? rowInterface(node, *row) : nullptr;
}

QAccessibleInterface* TreeViewAccessible::child(int index) const {
    const TreeViewBase* tree = treeView();
    if (!tree || index < 0) return nullptr;
    const auto row = static_cast<std::size_t>(index);
    const NodeId node = tree->nodeAtRow(row);
    return node == NoNode ? nullptr : rowInterface(node, row);
}

int TreeViewAccessible::childCount() const {
    const TreeViewBase* tree = treeView();
    return tree ? ClampedCount(tree->visibleRowCount()) : 0;
}

int TreeViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const TreeRowAccessible*>(child);
    if (!row || row->treeView() != treeView()) return -1;
    return row->rowIndex();
}

QAccessibleInterface* TreeViewAccessible::focusChild() const {
    const TreeViewBase* tree = treeView();
    if (!tree || !tree->hasFocus()) return nullptr;
    const std::optional<int> row = selectedRow();
    return row ? child(*row) : nullptr;
}

void* TreeViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TreeViewAccessible::cellAt(int row, int column) const {
    return column == 0 ? child(row) : nullptr;
}

QList<QAccessibleInterface*> TreeViewAccessible::selectedCells() const {
    const std::optional<int> row = selectedRow();
    if (!row) return {};
    return {child(*row)};
}

QList<int> TreeViewAccessible::selectedRows() const {
    const std::optional<int> row = selectedRow();
    if (!row) return {};
    return {*row};
}

bool TreeViewAccessible::isRowSelected(int row) const {
    const TreeViewBase* tree = treeView();
    if (!tree || row < 0 || tree->selectedNode() == NoNode) return false;
    return tree->nodeAtRow(static_cast<std::size_t>(row)) == tree->selectedNode();
}

bool TreeViewAccessible::selectRow(int row) {
    TreeViewBase* tree = treeView();
    if (!tree || row < 0) return false;
    const NodeId node = tree->nodeAtRow(static_cast<std::size_t>(row));
    if (node == NoNode) return false;
    tree->selectNode(node);
    return true;
}

void TreeViewAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::RowsInserted) return;
    dropHiddenRows();
}

QAccessibleInterface* TreeViewAccessible::rowInterface(NodeId node, std::size_t row) const {
    if (auto found = rowIds_.find(node); found != rowIds_.end()) {
        if (auto* cached =
                dynamic_cast<TreeRowAccessible*>(QAccessible::accessibleInterface(found->second))) {
            cached->setRowHint(row);
            return cached;
        }
    }
    auto* made = new TreeRowAccessible(treeView(), node, row);
    rowIds_[node] = QAccessible::registerAccessibleInterface(made);
    return made;
}

std::optional<int> TreeViewAccessible::selectedRow() const {
    const TreeViewBase* tree = treeView();
    return tree ? SelectedChild(*tree) : std::nullopt;
}

void TreeViewAccessible::dropHiddenRows() {
    const TreeViewBase* tree = treeView();
    for (auto entry = rowIds_.begin(); entry != rowIds_.end();) {
        if (tree && tree->inVisibleRow(entry->first)) {
            ++entry;
            continue;
        }
        QAccessible::deleteAccessibleInterface(entry->second);
        entry = rowIds_.erase(entry);
    }
}

TreeRowAccessible::TreeRowAccessible(TreeViewBase* tree, NodeId node, std::size_t rowHint)
    : tree_(tree), node_(node), rowHint_(rowHint) {
    ++aliveRows;
}

TreeRowAccessible::~TreeRowAccessible() {
    --aliveRows;
}

std::size_t TreeRowAccessible::aliveCount() {
    return aliveRows;
}

int TreeRowAccessible::level() const {
    const TreeViewBase* tree = tree_;
    return tree && tree->nodes().contains(node_) ? tree->nodes().level(node_) + 1 : 0;
}

bool TreeRowAccessible::isValid() const {
    const TreeViewBase* tree = tree_;
    return tree && tree->inVisibleRow(node_);
}

QWindow* TreeRowAccessible::window() const {
    const QAccessibleInterface* tree = parent();
    return tree ? tree->window() : nullptr;
}

QAccessibleInterface* TreeRowAccessible::parent() const {
    TreeViewBase* tree = tree_;
    return tree ? QAccessible::queryAccessibleInterface(tree) : nullptr;
}

QString TreeRowAccessible::text(QAccessible::Text kind) const {
    const TreeViewBase* tree = tree_;
    if (!tree || !tree->nodes().contains(node_)) return {};
    switch (kind) {
        case QAccessible::Name:
            return QString::fromStdString(tree->displayText(node_));
        case QAccessible::Description:
            return QCoreApplication::translate("corvane::TreeRowAccessible", "Level %1").arg(level());
        default:
            return {};
    }
}

QRect TreeRowAccessible::rect() const {
    const TreeViewBase* tree = tree_;
    if (!tree || !tree->nodes().contains(node_)) return {};
    const QWidget* viewport = tree->viewport();
    const QRect row = tree->rowRect(node_);
    if (!row.intersects(viewport->rect())) return {};
    return QRect(viewport->mapToGlobal(row.topLeft()), row.size());
}

QAccessible::State TreeRowAccessible::state() const {
    QAccessible::State state;
    const TreeViewBase* tree = tree_;
    if (!tree || !tree->inVisibleRow(node_)) {
        state.invalid = true;
        return state;
    }
    const bool selected = tree->selectedNode() == node_;
    state.selectable = true;
    state.focusable = true;
    state.selected = selected;
    state.focused = selected && tree->hasFocus();
    if (tree->nodes().hasChildren(node_)) {
        const bool expanded = tree->isExpanded(node_);
        state.expandable = true;
        state.expanded = expanded;
        state.collapsed = !expanded;
    }
    state.invisible = !tree->isVisible();
    state.offscreen = rect().isEmpty();
    return state;
}

void* TreeRowAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool TreeRowAccessible::isSelected() const {
    const TreeViewBase* tree = tree_;
    return tree && tree->selectedNode() == node_;
}

int TreeRowAccessible::rowIndex() const {
    const TreeViewBase* tree = tree_;
    const std::optional<std::size_t> row = tree ? currentRow(*tree) : std::nullopt;
    return row ? ChildIndex(*row).value_or(-1) : -1;
}

// The hint holds while no rows above came or went; otherwise one search
// over the rows finds the node and sets the hint again.
std::optional<std::size_t> TreeRowAccessible::currentRow(const TreeViewBase& tree) const {
    if (tree.nodeAtRow(rowHint_) == node_) return rowHint_;
    if (!tree.inVisibleRow(node_)) return std::nullopt;
    const std::optional<std::size_t> row = tree.rowOfNode(node_);
    if (row) rowHint_ = *row;
    return row;
}

}  // namespace corvane
