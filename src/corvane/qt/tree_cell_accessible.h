// The cells and column headers of a tree view as assistive technology sees
// them (tree_view_accessible.h lays them out).
//
// A cell is named by what it reads as; its description holds, for the
// first column, the row's level ("Level N", 1 for a root: Qt 6's bridge
// passes no object attributes, and a screen reader reads the description
// after the name) and, for a cell with a link, where the link leads
// ("Link to TARGET"), in that order divided by ", ". The first column's
// cell carries the row's expandable, expanded and collapsed states, as a
// stock tree view's does. Every cell offers the actions "expand" and
// "collapse" when its node has children or promises them, and "activate", which selects the
// row and does what Enter does there; actions run once the call that asked
// for them has returned.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <cstddef>
#include <optional>

#include "corvane/qt/tree_view_base.h"

namespace corvane {

class TreeCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    // rowHint is where the node's row is now; it is checked before use.
    TreeCellAccessible(TreeViewBase* tree, NodeId node, int column, std::size_t rowHint);

    static const QString& expandAction();
    static const QString& collapseAction();
    static const QString& activateAction();

    TreeViewBase* treeView() const { return tree_; }
    NodeId node() const { return node_; }
    // The depth counted from 1 for a root, as a screen reader says it.
    int level() const;
    void setRowHint(std::size_t row) { rowHint_ = row; }
    // How many cell interfaces exist, for tests and diagnostics.
    static std::size_t aliveCount();

    // Valid while the node has a row and the view the column.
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
    // In screen coordinates; empty while the cell is scrolled out of view.
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    // -1 while the node has no row.
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override;
    QString localizedActionName(const QString& name) const override;
    QString localizedActionDescription(const QString& name) const override;
    QStringList keyBindingsForAction(const QString& name) const override;
    void doAction(const QString& name) override;

private:
    // Cells die with their tree interface or when they lose their row or column.
    ~TreeCellAccessible() override;

    std::optional<std::size_t> currentRow(const TreeViewBase& tree) const;

    QPointer<TreeViewBase> tree_;
    NodeId node_;
    int column_;
    mutable std::size_t rowHint_;
};

// A column's header, named by what its caption reads as.
class TreeHeaderCellAccessible : public QAccessibleInterface {
public:
    TreeHeaderCellAccessible(TreeViewBase* tree, int column);

    // Valid while the view has a header over the column.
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
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override;

private:
    QPointer<TreeViewBase> tree_;
    int column_;
};

}  // namespace corvane
