/*
 * Tells assistive technology about changes in a tree view and answers its questions about the view
 * as a table. The announcing functions turn a change into Qt accessibility events that name the
 * view and, for a cell, its child index. Qt passes a table change back to the view's interface,
 * which then drops cells and headers that no longer apply. Child indices count the headers first
 * and then the cells row by row, and lookups in both directions share that layout. Cells and
 * headers are made on demand and owned by Qt's cache; the interface keeps their ids and must
 * delete them itself.
 */
#include "corvane/qt/tree_view_accessible.h"

#include <limits>

#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/atspi_state_signal.h"
#include "corvane/qt/tree_cell_accessible.h"

namespace corvane {
namespace {

// Null lets Qt go on to other factories and base class names. An interface returned here belongs
// to Qt, which caches it for the object.
QAccessibleInterface* TreeViewFactory(const QString& key, QObject* object) {
    // Qt asks with each class name from the most derived up, so a subclass
    // reaches this key unless a factory of its own answered first.
    if (key != QLatin1String(TreeViewBase::staticMetaObject.className())) return nullptr;
    auto* tree = qobject_cast<TreeViewBase*>(object);
    return tree ? new TreeViewAccessible(tree) : nullptr;
}

// A count or index in the range of int; past it, none.
std::optional<int> AsInt(std::size_t value) {
    if (value > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
}

// For places where Qt wants a number and there is no way to say none: 3000000000 becomes
// 2147483647.
int ClampedCount(std::size_t count) {
    return AsInt(count).value_or(std::numeric_limits<int>::max());
}

// May create the interface if the view has none yet. Null when a subclass has an interface of
// another class.
TreeViewAccessible* AccessibleOf(TreeViewBase& tree) {
    return dynamic_cast<TreeViewAccessible*>(QAccessible::queryAccessibleInterface(&tree));
}

// The child index of the first cell of the node's row, the one a stock tree
// view announces for the row.
std::optional<int> FirstCellChild(TreeViewBase& tree, NodeId node) {
    // Callers pass NoNode when nothing was or is selected.
    if (node == NoNode) return std::nullopt;
    const std::optional<std::size_t> row = tree.rowOfNode(node);
    const TreeViewAccessible* accessible = AccessibleOf(tree);
    if (!row || !accessible) return std::nullopt;
    return accessible->childIndexOfCell(*row, 0);
}

// A cell has no QObject to send an event for, so the event names the view and Qt reaches the cell
// through child() with this index.
void SendCellEvent(TreeViewBase& tree, QAccessible::Event type, int child) {
    QAccessibleEvent event(&tree, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

// Rows from `first` on, `count` of them, came or went.
void AnnounceRowChange(TreeViewBase& tree, QAccessibleTableModelChangeEvent::ModelChangeType type,
                       std::size_t first, std::size_t count) {
    QAccessibleTableModelChangeEvent change(&tree, type);
    change.setFirstRow(ClampedCount(first));
    // The last row is inclusive: 3 rows from row 4 on are rows 4 to 6. The count must be at least
    // 1, as 0 would put the last row before the first.
    change.setLastRow(ClampedCount(first + count - 1));
    QAccessible::updateAccessibility(&change);
}

// Selection and focus are read when this runs, not when it was queued, since both may have changed
// in between.
void AnnounceFocusedRow(TreeViewBase& tree) {
    const std::optional<int> child = FirstCellChild(tree, tree.selectedNode());
    if (child && tree.hasFocus()) SendCellEvent(tree, QAccessible::Focus, *child);
}

}  // namespace

void InstallTreeViewAccessibility() {
    // Initialising a static runs the installation once however often the function is called; the
    // comma expression merely supplies a value to store.
    static const bool installed = (QAccessible::installFactory(TreeViewFactory), true);
    static_cast<void>(installed);
}

void AnnounceSelectionMoved(TreeViewBase& tree, NodeId left) {
    if (!QAccessible::isActive()) return;
    // The row left may have gone, for instance with a collapsed parent; it then has no child index
    // and no removal is announced.
    if (const std::optional<int> child = FirstCellChild(tree, left))
        SendCellEvent(tree, QAccessible::SelectionRemove, *child);
    const std::optional<int> child = FirstCellChild(tree, tree.selectedNode());
    if (!child) return;
    SendCellEvent(tree, QAccessible::SelectionAdd, *child);
    // Focus comes after the selection events, and just for a view that has it, so that a selection
    // changed from elsewhere does not pull a screen reader here.
    if (tree.hasFocus()) SendCellEvent(tree, QAccessible::Focus, *child);
}

// Qt announces the view itself as focused after its focus-in handler has run.
// The row follows from the event loop, so that it is the last word and a
// screen reader lands on the selected row rather than on the whole tree.
void AnnounceFocusEntered(TreeViewBase& tree) {
    if (!QAccessible::isActive()) return;
    // The view is the context object, so Qt discards the call if the view is destroyed first and
    // the captured reference is not used.
    QMetaObject::invokeMethod(
        &tree, [&tree] { AnnounceFocusedRow(tree); }, Qt::QueuedConnection);
}

// Qt's bridge passes the expanded state on to AT-SPI clients from no event;
// it goes to them directly as well.
void AnnounceRowExpansion(TreeViewBase& tree, std::size_t row, std::size_t rowsBefore) {
    if (!QAccessible::isActive()) return;
    const std::size_t rowsAfter = tree.visibleRowCount();
    // Must be called after the view has changed its rows. If row 2 is expanded and 10 rows become
    // 14, rows 3 to 6 are announced as inserted. With equal counts, as for a node that turns out
    // to have no children, the state change below is still sent.
    if (rowsAfter != rowsBefore) {
        const bool inserted = rowsAfter > rowsBefore;
        const std::size_t moved = inserted ? rowsAfter - rowsBefore : rowsBefore - rowsAfter;
        AnnounceRowChange(tree,
                          inserted ? QAccessibleTableModelChangeEvent::RowsInserted
                                   : QAccessibleTableModelChangeEvent::RowsRemoved,
                          row + 1, moved);
    }
    TreeViewAccessible* accessible = AccessibleOf(tree);
    // The row's own index is not affected by the change, as its children come after it.
    const std::optional<int> child = accessible ? accessible->childIndexOfCell(row, 0) : std::nullopt;
    if (!child) return;
    QAccessible::State changed;
    // The event's flags say which states changed, not their new values. Both are set because
    // expanding or collapsing flips the two together; a listener reads the values from the cell.
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent state(&tree, changed);
    state.setChild(*child);
    QAccessible::updateAccessibility(&state);
    if (QAccessibleInterface* cell = accessible->child(*child))
        SendAtSpiStateChange(*cell, "expanded", cell->state().expanded);
}

// Here the row is the first new one itself, while AnnounceRowExpansion() takes the row above the
// first.
void AnnounceRowsInserted(TreeViewBase& tree, std::size_t row, std::size_t count) {
    if (!QAccessible::isActive()) return;
    AnnounceRowChange(tree, QAccessibleTableModelChangeEvent::RowsInserted, row, count);
}

// Call this once the rows are gone from the view: cells are dropped by asking whether they still
// have a row, so a call made earlier would keep them.
void AnnounceRowsRemoved(TreeViewBase& tree, std::size_t row, std::size_t count) {
    if (!QAccessible::isActive()) return;
    AnnounceRowChange(tree, QAccessibleTableModelChangeEvent::RowsRemoved, row, count);
}

// Needed after a change of columns too, since the cleanup it sets off also drops the cells and
// headers of columns that went.
void AnnounceRowsReset(TreeViewBase& tree) {
    if (!QAccessible::isActive()) return;
    QAccessibleTableModelChangeEvent reset(&tree, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

TreeViewAccessible::TreeViewAccessible(TreeViewBase* tree) : QAccessibleWidget(tree, QAccessible::Tree) {}

// Cells and headers have no QObject whose end would make Qt delete them, so they would stay in the
// cache if they were not deleted here by id.
TreeViewAccessible::~TreeViewAccessible() {
    for (const auto& entry : cellIds_) QAccessible::deleteAccessibleInterface(entry.second);
    for (const QAccessible::Id id : headerIds_) QAccessible::deleteAccessibleInterface(id);
}

TreeViewBase* TreeViewAccessible::treeView() const {
    // The cast also gives null late in the view's destruction, when the object is no longer a
    // TreeViewBase.
    return qobject_cast<TreeViewBase*>(object());
}

int TreeViewAccessible::columnCount() const {
    const TreeViewBase* tree = treeView();
    // At least 1 while there is a view, which lets childCount() divide by it; 0 means that the
    // view is gone.
    return tree ? std::max(tree->accessibleColumnCount(), 1) : 0;
}

int TreeViewAccessible::rowCount() const {
    const TreeViewBase* tree = treeView();
    return tree ? ClampedCount(tree->visibleRowCount()) : 0;
}

int TreeViewAccessible::headerCount() const {
    const TreeViewBase* tree = treeView();
    // The first column speaks for all: if it has a header, each column gets a header cell.
    return tree && tree->columnHeaderText(0) ? columnCount() : 0;
}

// With 3 columns and a header, row 2 and column 1 give 3 + 2 * 3 + 1 = 10. child() has to undo
// exactly this: 10 - 3 = 7, and 7 / 3 is row 2 with remainder 1, the column.
std::optional<int> TreeViewAccessible::childIndexOfCell(std::size_t row, int column) const {
    const auto columns = static_cast<std::size_t>(columnCount());
    if (column < 0 || static_cast<std::size_t>(column) >= columns) return std::nullopt;
    if (row > (std::numeric_limits<std::size_t>::max() - columns) / columns) return std::nullopt;
    return AsInt(static_cast<std::size_t>(headerCount()) + row * columns + static_cast<std::size_t>(column));
}

QAccessibleInterface* TreeViewAccessible::headerCell(int column) const {
    TreeViewBase* tree = treeView();
    // The header count is 0 without a header, so this one test refuses both that case and a column
    // out of range.
    if (!tree || column < 0 || column >= headerCount()) return nullptr;
    const auto index = static_cast<std::size_t>(column);
    // An id of 0 marks a header not asked for yet; slots skipped while growing get it as well.
    if (index >= headerIds_.size()) headerIds_.resize(index + 1, 0);
    if (QAccessibleInterface* cached =
            headerIds_[index] ? QAccessible::accessibleInterface(headerIds_[index]) : nullptr)
        return cached;
    auto* made = new TreeHeaderCellAccessible(tree, column);
    // Registering hands the interface to Qt's cache; the id kept here is what finds and later
    // deletes it.
    headerIds_[index] = QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface* TreeViewAccessible::childAt(int x, int y) const {
    TreeViewBase* tree = treeView();
    if (!tree) return nullptr;
    const QWidget* viewport = tree->viewport();
    const QPoint point = viewport->mapFromGlobal(QPoint(x, y));
    // The point comes in screen coordinates. Outside the viewport, over the column headers or
    // scroll bars for instance, there is no cell to find.
    if (!viewport->rect().contains(point)) return nullptr;
    const NodeId node = tree->nodeAt(point);
    const std::optional<std::size_t> row = node == NoNode ? std::nullopt : tree->rowOfNode(node);
    if (!row) return nullptr;
    const QRect rowRect = tree->rectOfRow(*row);
    // The view's own cell rectangles decide, so a point in the row but in none of them gives null.
    for (int column = 0; column < columnCount(); ++column) {
        if (tree->cellRect(node, column, rowRect).contains(point)) return cellInterface(node, column, *row);
    }
    return nullptr;
}

QAccessibleInterface* TreeViewAccessible::child(int index) const {
    if (index < 0) return nullptr;
    const int headers = headerCount();
    if (index < headers) return headerCell(index);
    const auto cell = static_cast<std::size_t>(index - headers);
    const auto columns = static_cast<std::size_t>(columnCount());
    if (columns == 0) return nullptr;
    return cellAt(ClampedCount(cell / columns), static_cast<int>(cell % columns));
}

int TreeViewAccessible::childCount() const {
    const TreeViewBase* tree = treeView();
    if (!tree) return 0;
    const auto columns = static_cast<std::size_t>(columnCount());
    const std::size_t rows = tree->visibleRowCount();
    // Tested by division before the product is formed, so that rows times columns cannot overflow.
    // A tree too large for int reports the largest int.
    if (rows > static_cast<std::size_t>(std::numeric_limits<int>::max()) / columns)
        return std::numeric_limits<int>::max();
    return ClampedCount(static_cast<std::size_t>(headerCount()) + rows * columns);
}

int TreeViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (const auto* header = dynamic_cast<const TreeHeaderCellAccessible*>(child)) {
        for (int column = 0; column < headerCount(); ++column) {
            // Compared by identity, which works because headerCell() returns the cached interface
            // for a column once it is made.
            if (headerCell(column) == header) return column;
        }
        return -1;
    }
    const auto* cell = dynamic_cast<const TreeCellAccessible*>(child);
    // A cell of another view, or one whose node has lost its row, is no child here.
    if (!cell || cell->treeView() != treeView() || cell->rowIndex() < 0) return -1;
    return childIndexOfCell(static_cast<std::size_t>(cell->rowIndex()), cell->columnIndex()).value_or(-1);
}

QAccessibleInterface* TreeViewAccessible::focusChild() const {
    const TreeViewBase* tree = treeView();
    if (!tree || !tree->hasFocus()) return nullptr;
    const std::optional<int> row = selectedRow();
    // Column 0, to agree with the cell that reports itself as focused and with the child named in
    // focus events.
    return row ? cellAt(*row, 0) : nullptr;
}

void* TreeViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    // Whatever else a widget offers comes from the base class.
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TreeViewAccessible::cellAt(int row, int column) const {
    const TreeViewBase* tree = treeView();
    if (!tree || row < 0 || column < 0 || column >= columnCount()) return nullptr;
    const auto index = static_cast<std::size_t>(row);
    const NodeId node = tree->nodeAtRow(index);
    return node == NoNode ? nullptr : cellInterface(node, column, index);
}

QList<QAccessibleInterface*> TreeViewAccessible::selectedCells() const {
    const std::optional<int> row = selectedRow();
    if (!row) return {};
    QList<QAccessibleInterface*> cells;
    for (int column = 0; column < columnCount(); ++column) cells.append(cellAt(*row, column));
    return cells;
}

QString TreeViewAccessible::columnDescription(int column) const {
    const TreeViewBase* tree = treeView();
    if (!tree || column < 0 || column >= columnCount()) return {};
    return QString::fromStdString(tree->columnHeaderText(column).value_or(std::string()));
}

QList<int> TreeViewAccessible::selectedRows() const {
    const std::optional<int> row = selectedRow();
    if (!row) return {};
    return {*row};
}

bool TreeViewAccessible::isRowSelected(int row) const {
    const TreeViewBase* tree = treeView();
    // The test for NoNode keeps a row past the end from counting as selected while nothing is:
    // both sides of the comparison below would be NoNode.
    if (!tree || row < 0 || tree->selectedNode() == NoNode) return false;
    return tree->nodeAtRow(static_cast<std::size_t>(row)) == tree->selectedNode();
}

// True means that the row exists and was passed to the view for selection, even if it was selected
// already.
bool TreeViewAccessible::selectRow(int row) {
    TreeViewBase* tree = treeView();
    if (!tree || row < 0) return false;
    const NodeId node = tree->nodeAtRow(static_cast<std::size_t>(row));
    if (node == NoNode) return false;
    tree->selectNode(node);
    return true;
}

// Qt calls this while a table change event is being sent, so the view must already be in its new
// state by then.
void TreeViewAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::RowsInserted) return;
    dropStaleCells();
}

QAccessibleInterface* TreeViewAccessible::cellInterface(NodeId node, int column, std::size_t row) const {
    // The key joins both numbers, with the node in the upper 32 bits: node 5 in column 2 gives 5 *
    // 2^32 + 2.
    const std::uint64_t key = cellKey(node, column);
    if (auto found = cellIds_.find(key); found != cellIds_.end()) {
        if (auto* cached =
                dynamic_cast<TreeCellAccessible*>(QAccessible::accessibleInterface(found->second))) {
            // The caller has just found the row, so passing it on saves the cell a search.
            cached->setRowHint(row);
            return cached;
        }
    }
    auto* made = new TreeCellAccessible(treeView(), node, column, row);
    // Overwrites an entry whose interface the cache no longer has, so there is one id per node and
    // column.
    cellIds_[key] = QAccessible::registerAccessibleInterface(made);
    return made;
}

// None as well when the selected node has no row, in which case the counts and lists of selected
// cells are empty too.
std::optional<int> TreeViewAccessible::selectedRow() const {
    const TreeViewBase* tree = treeView();
    if (!tree || tree->selectedNode() == NoNode) return std::nullopt;
    const std::optional<std::size_t> row = tree->rowOfNode(tree->selectedNode());
    return row ? AsInt(*row) : std::nullopt;
}

void TreeViewAccessible::dropStaleCells() {
    for (auto entry = cellIds_.begin(); entry != cellIds_.end();) {
        const QAccessibleInterface* cell = QAccessible::accessibleInterface(entry->second);
        if (cell && cell->isValid()) {
            ++entry;
            continue;
        }
        QAccessible::deleteAccessibleInterface(entry->second);
        // Erasing invalidates the current iterator; the one returned points at the next entry, so
        // the loop must not advance again.
        entry = cellIds_.erase(entry);
    }
    // Headers go from the end: when 4 columns become 2, the slots for columns 3 and 2 are removed.
    // If the view lost its header the count is 0 and all of them go.
    const auto headers = static_cast<std::size_t>(headerCount());
    while (headerIds_.size() > headers) {
        if (headerIds_.back()) QAccessible::deleteAccessibleInterface(headerIds_.back());
        headerIds_.pop_back();
    }
}

}  // namespace corvane
