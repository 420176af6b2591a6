// The tree view the control is built on: the nodes of its model (a compact
// store), its own table of what it shows of them (which are expanded, how
// wide their labels are, the rows that are visible in a flat list), and a
// scroll area that paints only the rows in view. The view follows each
// change of the model, updating what the change touches. It draws each row's branch area as a desktop tree
// view does (tree lines, plus and minus buttons) and then hands the row to paintRow(), which a subclass
// overrides to paint the rest. Every walk over the nodes is a loop, so a tree of any depth is safe.
//
// Coordinates are those of the viewport (the client area). Rows are
// itemHeight() high; vertical scrolling moves by whole rows, horizontal
// scrolling by pixels.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/core/model/node_model.h"
#include "corvane/core/model/node_observer.h"
#include "corvane/qt/label_widths.h"
#include "corvane/renderer/color.h"

class QStyle;
class QStyleOption;

namespace corvane {

class TImageList;
class TreeNodes;
struct TreeViewTable;

class TreeViewBase : public QAbstractScrollArea, private NodeObserver {
    Q_OBJECT

public:
    explicit TreeViewBase(QWidget* parent = nullptr);
    ~TreeViewBase() override;

    // The nodes the view shows; every change goes through the model. Inside
    // the model's batch updates nothing is laid out or repainted; a load of
    // many nodes costs one layout at the end.
    NodeModel& model() { return model_; }
    const NodeModel& model() const { return model_; }
    const TreeNodes& nodes() const { return model_.nodes(); }

    int indent() const { return indent_; }
    void setIndent(int pixels);
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int pixels);
    // The pictures of the nodes; forgotten when the list is destroyed.
    const TImageList* images() const { return images_; }
    void setImages(TImageList* images);
    TColor color() const { return color_; }
    void setColor(TColor color);
    // Whether the tree lines and buttons are kept readable on the tree's
    // colour (at least LineContrast to 1, contrast.h); off, they are
    // drawn in the palette's colours exactly.
    bool readableLines() const { return readableLines_; }
    void setReadableLines(bool readable);

    // The visible row under the point, from the scroll position and the row
    // height alone, or none below the last row or above the first.
    std::optional<std::size_t> rowAt(QPoint point) const;
    // The node of the row under the point, wherever on the row, or NoNode.
    NodeId nodeAt(QPoint point) const;
    NodeId nodeAt(int x, int y) const { return nodeAt(QPoint(x, y)); }
    // Where a visible row stands: the whole row, not moved by horizontal
    // scrolling, from the scroll position and the row height alone.
    QRect rectOfRow(std::size_t row) const;
    // The node's row as rectOfRow gives it; empty when the node is not in a
    // visible row. Finding the row of a node other than the selected one is a
    // search over the rows.
    QRect rowRect(NodeId node) const;
    // rowRect for a node looked for at a point: found there without a search
    // when it is the node of the row under the point.
    QRect rowRectAt(NodeId node, QPoint point) const;
    // The part of the row where a label stands: from the end of the indent
    // and image area to the row's right, moved by horizontal scrolling.
    QRect labelRect(NodeId node) const;

    NodeId selectedNode() const { return selected_; }
    // Selects the node, expanding its ancestors and scrolling it into view.
    void selectNode(NodeId node);

    bool isExpanded(NodeId node) const;
    // Whether the node has a row: every node above it is expanded.
    bool inVisibleRow(NodeId node) const;
    // A node that promised children opens only with children to show,
    // which nodeOpening() may fetch first; every way of opening a node comes
    // here or to expandSubtree. Any other node opens as asked, so that
    // children added later show at once.
    void setExpanded(NodeId node, bool expanded);
    // Opens every node with children; what is not loaded yet stays closed.
    void expandAll();
    void collapseAll();

    // The node of the first row in view, or NoNode without rows.
    NodeId topRowNode() const;
    // Scrolls the node's row, if it has one, to the top of the view, as far
    // as the rows below it allow.
    void scrollNodeToTop(NodeId node);
    // These nodes open, every other closed; a selected node that no longer
    // shows gives the selection to its nearest ancestor that does.
    void setOpenNodes(const std::vector<NodeId>& open);

    // The bytes the view's own table of the nodes takes, besides the rows.
    std::size_t stateMemoryUsage() const;
    // The bytes the visible rows take.
    std::size_t rowsMemoryUsage() const;

    int horizontalScrollPosition() const;
    // The width of the tree's pictures, 0 without an image list.
    int imageWidth() const;
    // Where a node's picture and its label begin, in client x before
    // horizontal scrolling: after the indent of its level and the column of
    // its button, and the label after the picture.
    long long pictureStart(NodeId node) const;
    long long labelStart(NodeId node) const;
    std::size_t visibleRowCount() const;
    NodeId nodeAtRow(std::size_t row) const;
    // The visible row that shows the node, if any: remembered for the
    // selected node, looked up in the rows for any other.
    std::optional<std::size_t> rowOfNode(NodeId node) const;

signals:
    // Each after a write that changed the value.
    void indentChanged();
    void itemHeightChanged();
    void colorChanged();

protected:
    struct RowPaint {
        QRect rect;  // the whole row, not moved by horizontal scrolling
        NodeId node = NoNode;
        bool selected = false;
        bool focused = false;
    };
    // Paints a row after its branch area; the base draws the display text.
    virtual void paintRow(QPainter& painter, const RowPaint& row);
    // The node's text as plain text: for keyboard search, the base's own
    // painting and the name a screen reader says.
    virtual std::string displayText(NodeId node) const;
    // The width of the display text of a node whose text is `nodeText`,
    // added up with `labels` without building the display text, or nullopt
    // to have displayText() measured. The base knows no such shortcut. It is
    // also asked about roots still being built aside by a load.
    virtual std::optional<long long> labelWidthFromText(std::string_view nodeText, LabelWidths& labels) const;
    // Called after the horizontal scroll position changed.
    virtual void horizontalScrolled(int position);
    // What assistive technology reads of the rows (tree_view_accessible.h):
    // a table with accessibleColumnCount() cells a row. The base has one
    // column and no header: its cell reads as the display text, leads
    // nowhere and fills the row.
    virtual int accessibleColumnCount() const { return 1; }
    virtual std::string cellText(NodeId node, int column) const;
    // The column's header as it reads, or none when the view has no header.
    virtual std::optional<std::string> columnHeaderText(int column) const;
    // Where the cell's link leads, or an empty text.
    virtual std::string cellLinkTarget(NodeId node, int column) const;
    // Where the cell stands in the node's row, given where the row stands.
    virtual QRect cellRect(NodeId node, int column, const QRect& row) const;
    // What Enter does on the node's row, which is selected first; the base
    // does nothing more.
    virtual void activateNode(NodeId node);
    // What happens to the nodes, told once the view shows it. The selected
    // node changed: `previous` is NoNode when that node is gone.
    virtual void currentChanged(NodeId current, NodeId previous);
    // The node opened or closed.
    virtual void expansionChanged(NodeId node, bool expanded);
    // Whether anyone hears of expansionChanged: otherwise opening or closing
    // every node need not note each one.
    virtual bool hearsExpansion() const { return false; }
    // A node that promised children is about to open: gives whether it has
    // children to show. A subclass may have them loaded first; the base
    // only looks.
    virtual bool nodeOpening(NodeId node);
    // The rows moved or changed under the pointer, or nodes went; not told
    // inside a batch, whose end tells it once.
    virtual void rowsChanged() {}
    // How wide the content is, for the horizontal scroll range: as a desktop
    // tree view measures it, the widest visible row's indent and picture
    // and its display text in the control's font, and at least
    // minimumContentWidth().
    int contentWidth() const;
    // What the content reaches whatever its rows (a subclass's columns); the
    // base has none. The subclass calls updateScrollBars() when it changes.
    virtual int minimumContentWidth() const { return 0; }
    // Whether the tree's own lines and buttons show at viewport x; a
    // subclass's cells may cover them. A button that does not show is not
    // pressed.
    virtual bool treeShownAt(int) const { return true; }
    void updateScrollBars();
    // The colour a TColor stands for, as the base paints it: system colours
    // from the view's own palette.
    QColor qcolor(TColor color) const;
    // A line or frame in `color` over `background`: with readable lines the
    // nearest colour of its hue that stands out enough, else the colour.
    QColor lineColor(const QColor& color, TColor background) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Shift turns the wheel sideways; a sideways wheel scrolls sideways.
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Selects the row under the point, if any.
    void selectRowAt(QPoint point);
    // Whether the point is on the button of the row under it.
    bool onButtonAt(QPoint point) const;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Read the cells through the hooks above.
    friend class TreeCellAccessible;
    friend class TreeHeaderCellAccessible;
    friend class TreeViewAccessible;

    // The model's changes (node_observer.h).
    void nodeAdded(NodeId node) override;
    void nodeRemoving(NodeId node) override;
    void nodeRemoved(NodeId node, NodeId parent) override;
    void nodeMoving(NodeId node) override;
    void nodeMoved(NodeId node, NodeId oldParent) override;
    void childrenReordered(NodeId parent, bool recursive) override;
    void nodeChanged(NodeId node, NodeChange change) override;
    void nodesCleared() override;
    void updateBegan() override;
    void updateEnded() override;
    void loadStarted() override;
    void rootLoaded(NodeId root, std::string_view text) override;
    void nodesReplaced() override;
    void loadAbandoned() override;
    // A node added or moved outside a batch takes its rows at once, with
    // those of its shown descendants; a node removed or moved away takes
    // them out. Inside a batch the rows are laid out at its end.
    struct RowRange {
        std::size_t first;
        std::size_t count;
    };
    void showSubtreeRows(NodeId node);
    // Gives the rows that went, if they were laid out.
    std::optional<RowRange> hideSubtreeRows(NodeId node);
    // Rows came in or went at `row`: the first row in view keeps its node.
    void keepFirstRow(std::size_t row, std::size_t count, bool inserted);

    void ensureLayout() const;
    void invalidateLayout();
    void relayout();
    // The rows or what they show changed: the content width is measured
    // again, from the label widths still known.
    void forgetContentWidth() { contentWidth_.reset(); }
    void labelChanged(NodeId node);
    void rowsShown(std::size_t first, std::size_t count);
    void rowsHiding(std::size_t first, std::size_t count);
    // The row's indent, picture and display text: how far its content reaches.
    int rowContentWidth(NodeId node) const;
    int measureLabel(NodeId node) const;
    std::size_t firstVisibleRow() const;
    std::size_t rowsPerPage() const;
    void scrollToRow(std::size_t row);
    void selectRow(std::size_t row);
    // The selection left the node `left`: what the change is told to.
    void selectionMoved(NodeId left);
    void toggleRow(std::size_t row);
    // Opens or closes the node of a row, without asking for children.
    void setRowExpanded(std::size_t row, bool expanded);
    // Opens the node and every node below it, asking each for the children
    // it promised on the way, as a desktop tree view's "*" does.
    void expandSubtree(NodeId node);
    // Whether the node may open now: a node that promised children asks for
    // them (nodeOpening) and opens only with some, if the program left it
    // there and closed.
    bool readyToOpen(NodeId node);
    // The closed nodes above the node, from its root down.
    std::vector<NodeId> closedAncestors(NodeId node) const;
    // Visits every node: in tree order (parents first) when `inTreeOrder`,
    // else in the order of the ids, which is quicker.
    template <typename Visit>
    void forEachNode(bool inTreeOrder, const Visit& visit) const;
    bool onButton(NodeId node, int x) const;
    QStyleOption branchOption() const;
    void drawBranches(QPainter& painter, QStyleOption& option, const QRect& row, NodeId node) const;
    bool searchKeyboard(const QString& text);

    NodeModel model_;
    // What the view shows of the nodes, and what a load builds of it aside.
    std::unique_ptr<TreeViewTable> table_;
    std::unique_ptr<TreeViewTable> loading_;
    mutable bool layoutValid_ = true;
    // The rows were laid out before a batch that has only removed nodes
    // since: its end drops their rows instead of laying all out again.
    mutable bool onlyNodesRemoved_ = false;
    mutable LabelWidths labels_;
    // How far the widest visible rows reach, and how many rows reach it, so
    // that a row that hides costs a new measure of all rows only when it
    // was the last of them.
    struct WidestRows {
        int width = 0;
        std::size_t rows = 0;
        void add(int rowWidth) {
            if (rowWidth > width) *this = {rowWidth, 0};
            if (rowWidth == width) ++rows;
        }
    };
    mutable std::optional<WidestRows> contentWidth_;
    int indent_ = 19;
    int itemHeight_ = 16;
    TImageList* images_ = nullptr;
    TColor color_ = clWindow;
    bool readableLines_ = true;
    NodeId selected_ = NoNode;
    // Where the selection goes when the nodes being removed hold it, and
    // the rows they take, when they are known.
    NodeId heir_ = NoNode;
    // The node of the first row in view when a batch or a move began.
    NodeId batchTop_ = NoNode;
    NodeId movingTop_ = NoNode;
    // The rows of the nodes being removed, told once they are gone.
    std::optional<RowRange> removedRows_;
    // The row selected_ had when it was selected; checked before use.
    mutable std::size_t selectedRow_ = 0;
    std::unique_ptr<QStyle> branchStyle_;
    QString search_;
    QElapsedTimer searchTimer_;
};

}  // namespace corvane
