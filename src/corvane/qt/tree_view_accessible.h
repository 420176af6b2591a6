// The tree view as assistive technology sees it (AT-SPI on Linux, through
// Qt's accessibility bridge), laid out as a stock item view lays out a tree
// of several columns: the view is a tree and a table whose children are its
// column headers, when it has them, and then the cells of its visible rows,
// row by row, each a tree item (tree_cell_accessible.h). What the cells and
// headers read as comes from the view's hooks (tree_view_base.h). The table
// lets the bridge mark the view as managing its descendants, so that a
// screen reader does not walk every row.
//
// Cell interfaces are made when asked for, one per node and column, and
// registered in Qt's accessible cache: asking for a cell again gives the
// same interface, and a cell finds its row again by its node after rows
// above it came or went. Whenever rows change the view announces it; the
// tree interface then deletes the interfaces of cells that no longer have a
// row or a column, so that none describes a cell that is gone, and it
// deletes the rest when the view is destroyed.
#pragma once

#include <QAccessibleWidget>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "corvane/qt/tree_view_base.h"

namespace corvane {

// Installs, on the first call, the factory that gives every TreeViewBase and
// subclass its accessible interface.
void InstallTreeViewAccessibility();

// What the view tells assistive technology. Each call returns at once while
// accessibility is inactive, so a view nobody listens to pays nothing.
// The selection moved from the node `left` (NoNode for none) to the
// selected node: the row left is no longer selected, the new one is, and
// focused when the view has focus.
void AnnounceSelectionMoved(TreeViewBase& tree, NodeId left);
// Keyboard focus entered the view: the selected row gets it.
void AnnounceFocusEntered(TreeViewBase& tree);
// The node at row was expanded or collapsed; rowsBefore is the row count before.
void AnnounceRowExpansion(TreeViewBase& tree, std::size_t row, std::size_t rowsBefore);
// Nodes were added at the row, `count` of them one after another.
void AnnounceRowsInserted(TreeViewBase& tree, std::size_t row, std::size_t count);
// The rows from `row` on, `count` of them, went with their nodes.
void AnnounceRowsRemoved(TreeViewBase& tree, std::size_t row, std::size_t count);
// Rows were laid out again from the nodes, the nodes were cleared, or the
// columns changed.
void AnnounceRowsReset(TreeViewBase& tree);

class TreeViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TreeViewAccessible(TreeViewBase* tree);

    // Null once the view is destroyed.
    TreeViewBase* treeView() const;
    // The header cell of the column, or null when the view has no header.
    QAccessibleInterface* headerCell(int column) const;
    // The child index of a cell, if it has one in the range of int.
    std::optional<int> childIndexOfCell(std::size_t row, int column) const;

    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // A row per visible node, at most one selected, and it whole.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return selectedRow() ? columnCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedRow() ? 1 : 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    // The view always keeps a selected node once it has one.
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Inserted rows hide none; any other change deletes the interfaces of
    // cells without a row or a column.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    // Qt's accessible cache deletes the interface when the view goes.
    ~TreeViewAccessible() override;

    // How many header cells come before the rows' cells: a column's worth,
    // or none without a header.
    int headerCount() const;
    // The interface of a cell of the node's row, made on first use.
    QAccessibleInterface* cellInterface(NodeId node, int column, std::size_t row) const;
    std::optional<int> selectedRow() const;
    void dropStaleCells();

    static std::uint64_t cellKey(NodeId node, int column) {
        return std::uint64_t{node} << 32 | static_cast<std::uint32_t>(column);
    }

    mutable std::unordered_map<std::uint64_t, QAccessible::Id> cellIds_;
    mutable std::vector<QAccessible::Id> headerIds_;
};

}  // namespace corvane
