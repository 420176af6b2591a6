// The tree view as assistive technology sees it (AT-SPI on Linux, through
// Qt's accessibility bridge): the view is a tree whose children are its
// visible rows, in order, each a tree item named by the node's display text.
// The tree is also a table of one column, so that the bridge marks it as
// managing its descendants and a screen reader does not walk every row.
//
// Row interfaces are made when asked for, one per node, and registered in
// Qt's accessible cache: asking for a row again gives the same interface, and
// a row finds its index again by its node after rows above it came or went.
// Whenever rows change the view announces it; the tree interface then deletes
// the interfaces of nodes that no longer have a row, so that none describes a
// row that is gone, and it deletes the rest when the view is destroyed.
//
// A row's level (1 for a root) is its description, "Level N": Qt 6.4's bridge
// passes no object attributes, and a screen reader reads the description
// after the name.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <cstddef>
#include <optional>
#include <unordered_map>

#include "corvane/qt/tree_view_base.h"

namespace corvane {

// Installs, on the first call, the factory that gives every TreeViewBase and
// subclass its accessible interface.
void InstallTreeViewAccessibility();

// What the view tells assistive technology. Each call returns at once while
// accessibility is inactive, so a view nobody listens to pays nothing.
// The selected node changed: its row is selected, and focused when the view has focus.
void AnnounceSelectedRow(TreeViewBase& tree);
// Keyboard focus entered the view: the selected row gets it.
void AnnounceFocusEntered(TreeViewBase& tree);
// The node at row was expanded or collapsed; rowsBefore is the row count before.
void AnnounceRowExpansion(TreeViewBase& tree, std::size_t row, std::size_t rowsBefore);
// Nodes were added at the row, `count` of them one after another.
void AnnounceRowsInserted(TreeViewBase& tree, std::size_t row, std::size_t count);
// Rows were laid out again from the nodes, or the nodes were cleared.
void AnnounceRowsReset(TreeViewBase& tree);

class TreeViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TreeViewAccessible(TreeViewBase* tree);

    // Null once the view is destroyed.
    TreeViewBase* treeView() const;

    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // One column, a row per visible node, at most one selected.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return selectedRow() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedRow() ? 1 : 0; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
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
    // nodes without a row.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    // Qt's accessible cache deletes the interface when the view goes.
    ~TreeViewAccessible() override;

    // The interface of the node's row, made on first use.
    QAccessibleInterface* rowInterface(NodeId node, std::size_t row) const;
    std::optional<int> selectedRow() const;
    void dropHiddenRows();

    mutable std::unordered_map<NodeId, QAccessible::Id> rowIds_;
};

class TreeRowAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // rowHint is where the node's row is now; it is checked before use.
    TreeRowAccessible(TreeViewBase* tree, NodeId node, std::size_t rowHint);

    TreeViewBase* treeView() const { return tree_; }
    // The depth counted from 1 for a root, as a screen reader says it.
    int level() const;
    void setRowHint(std::size_t row) { rowHint_ = row; }
    // How many row interfaces exist, for tests and diagnostics.
    static std::size_t aliveCount();

    // Valid while the node has a row.
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    // In screen coordinates; empty while the row is scrolled out of view.
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    // -1 while the node has no row.
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Rows die with their tree interface or when their node loses its row.
    ~TreeRowAccessible() override;

    std::optional<std::size_t> currentRow(const TreeViewBase& tree) const;

    QPointer<TreeViewBase> tree_;
    NodeId node_;
    mutable std::size_t rowHint_;
};

}  // namespace corvane
