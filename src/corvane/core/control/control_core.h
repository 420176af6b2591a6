// What a tree list control does apart from any window system, written once
// for both hosts (qt/control/corvane.h, win32/control/tree_list.h), which
// derive from it and keep only window-system and pixel work. The core holds
// the published settings (control_settings.h), the columns, the control's
// font and the state of links and cut cells; it paints a row of cells and
// the column lines on any canvas, finds the link under a point, follows the
// pointer over links, answers Enter and Ctrl+C, paints the header's
// sections and reports each error once. A host tells it where rows stand,
// which node is selected, how wide the control is, and raises the events.
//
// Its public members are the control's API, with the names the control
// publishes; the protected ones are what the host's handlers call and what
// the host provides. The members are defined in:
//
//   control_core.cpp      settings, columns, cell geometry, nodes
//   control_tree.cpp      the live tree: changes, walks, removals, children on demand
//   control_links.cpp     links under a point, the pointer over links, keys
//   control_painting.cpp  rows of cells, column lines, the header's sections
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/core/control/cell_geometry.h"
#include "corvane/core/control/columns.h"
#include "corvane/core/control/control_settings.h"
#include "corvane/core/control/header_sections.h"
#include "corvane/core/control/sort_order.h"
#include "corvane/core/model/node_id.h"
#include "corvane/core/model/node_model.h"
#include "corvane/renderer/canvas.h"
#include "corvane/renderer/color.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/font.h"
#include "corvane/renderer/rect.h"

namespace corvane {

class CellCache;
class TreeNodes;

// Which published setting a writer wrote.
enum class ControlSetting {
    AnchorHint,
    ColumnLines,
    Separator,
    URLColor,
    SelectionColor,
    SelectionFontColor,
    ReadableColors,
    ElideCells,
    ControlFont,
    Sort,
    SortOnHeaderClick,
};

class ControlCore {
public:
    virtual ~ControlCore();
    ControlCore(const ControlCore&) = delete;
    ControlCore& operator=(const ControlCore&) = delete;

    // Settings. Each writer stores the value and tells the host, which
    // repaints; the column lines' writer does nothing when the value does
    // not change.
    const ControlSettings& settings() const { return settings_; }
    bool anchorHint() const { return settings_.anchorHint; }
    void setAnchorHint(bool hint);
    bool columnLines() const { return settings_.columnLines; }
    void setColumnLines(bool lines);
    int cellGap() const { return settings_.cellGap; }
    const std::string& separator() const { return settings_.separator; }
    void setSeparator(std::string separator);
    TColor urlColor() const { return settings_.urlColor; }
    void setURLColor(TColor color);
    TColor selectionColor() const { return settings_.selectionColor; }
    void setSelectionColor(TColor color);
    TColor selectionFontColor() const { return settings_.selectionFontColor; }
    void setSelectionFontColor(TColor color);
    bool readableColors() const { return settings_.readableColors; }
    void setReadableColors(bool readable);
    // A single-line cell whose text does not fit ends in "…" at the cut
    // rather than losing its words to a line below the row
    // (renderer/line_elision.h); cut, it keeps its tooltip.
    bool elideCells() const { return settings_.elideCells; }
    void setElideCells(bool elide);
    // The font of the tree's own labels, of the header's captions, of cells
    // past the last column, and of the columns without a font of their own.
    // Until the program sets it, here or by changing it in place, it is the
    // desktop's and follows its changes (followFont).
    const Font& controlFont() const { return controlFont_; }
    void setControlFont(const Font& font);

    // The nodes, through the host's model.
    NodeId addRoot(std::string_view text);
    NodeId addChild(NodeId parent, std::string_view text);
    void setNodeText(NodeId node, std::string_view text);
    // -1 for no picture.
    void setNodeImageIndex(NodeId node, int index);
    void clearNodes();
    // Between the outermost beginUpdate() and endUpdate() changes are shown
    // once, at the end.
    void beginUpdate();
    void endUpdate();
    // Replaces the nodes with those of an outline file (outline_file.h);
    // throws std::runtime_error with the message to report, leaving the
    // nodes as they were.
    void LoadFromFile(const std::string& fileName);

    // The live tree. Every call that takes a node refuses an id the control
    // does not hold (never given, or its node deleted) with
    // std::invalid_argument "No node N", and a refused call changes nothing.
    // An id is its node's until the node is deleted and is not given again
    // until the nodes are cleared or loaded.
    //
    // Inserts a node among parent's children (the roots for NoNode) before
    // `before`, a child of parent, or as the last for NoNode.
    NodeId insertNode(NodeId parent, NodeId before, std::string_view text);
    // The node with its subtree; nodeDeleting is raised for each node first,
    // children before parents.
    void deleteNode(NodeId node);
    void deleteChildren(NodeId node);
    // The node moves with its subtree; a move into its own subtree is
    // refused with "Cannot move a node into its own subtree".
    void moveNode(NodeId node, NodeId newParent, NodeId before);
    bool containsNode(NodeId node) const;
    // The walks, each O(1): NoNode where there is none.
    NodeId firstRoot() const;
    NodeId parentNode(NodeId node) const;
    NodeId firstChild(NodeId node) const;
    NodeId lastChild(NodeId node) const;
    NodeId nextSibling(NodeId node) const;
    NodeId previousSibling(NodeId node) const;
    // The node's children, or the roots for NoNode.
    std::size_t childCount(NodeId node) const;
    int nodeLevel(NodeId node) const;
    std::string nodeText(NodeId node) const;
    // Shows the node's button though it has no children yet: the first time
    // it opens, childrenNeeded is raised, and the children the program adds
    // then show at once; without any the button goes.
    void setHasChildren(NodeId node, bool hasChildren);

    // Sorting (control_sorting.cpp). Puts the children of parent (the roots
    // for NoNode), and with `recursive` those of every node below it, in the
    // order of a column's cells read as plain text, in natural order
    // (sort_keys.h), or in the program's order; equal nodes keep their
    // order.
    void sortChildren(NodeId parent, int column, SortOrder order, bool recursive);
    void sortChildren(NodeId parent, const std::function<bool(NodeId, NodeId)>& less, bool recursive);
    // Keeps the whole tree sorted by a column (-1 for none): it is sorted
    // now, and nodes added, loaded or given a new text take their sorted
    // place, whatever place an insert names.
    void setSortColumn(int column, SortOrder order = SortOrder::Ascending);
    int sortColumn() const { return sortColumn_; }
    SortOrder sortOrder() const { return sortOrder_; }
    // A click on a caption sorts by its column, a second click the other
    // way; the sorted section shows an arrow. Off by default.
    bool sortOnHeaderClick() const { return settings_.sortOnHeaderClick; }
    void setSortOnHeaderClick(bool sort);

    // The width column i takes in the geometry: its own for every column
    // but the last; the control's width for the last, for any index beyond
    // it, and for every index without columns.
    int GetColumnWidth(int index) const;
    // The font of column i, or the control's font past the last column.
    const Font& GetColumnFont(int index) const;
    // Where the columns and cells stand now, scrolled as the rows are
    // (cell_geometry.h).
    CellGeometry cellGeometry() const;
    // How wide the columns are together, every stored width counted: the
    // horizontal range reaches at least this far, so that each column can
    // be scrolled into view in full.
    int columnsWidth() const;
    // Whether client x is in the first column, where the tree's own lines,
    // buttons and pictures stand; right of it the cells cover them, and a
    // button hidden under a cell is no button.
    bool inTreeColumn(int x) const;
    // Cell `index` of a node text (0-based, split at the separator); past
    // the last field an empty text, for a negative index the whole text.
    std::string GetCellText(int index, std::string_view text) const;
    // The target of the link under the point (client coordinates) in the
    // node's row, or an empty text. The cell under the point is laid out in
    // the rectangle and font in which it is drawn. A picture file of the
    // cell that is not a readable picture throws InvalidPictureError.
    std::string AnchorAtPoint(NodeId node, int x, int y) const;
    const std::string& LastAnchor() const;
    // Whether the pointer is over a link, and the cursor the hand.
    bool onLink() const;

    // How cells and header captions are painted: links in the link colour,
    // pictures from the HTML images, blinking text as the phase says.
    DrawMarkupOptions paintingOptions(bool blinkVisible) const;
    // The cells painted before, replayed rather than laid out again
    // (cell_cache.h).
    CellCache& cellCache();
    // A cell or caption that cannot be drawn or hit-tested must not stop the
    // paint or the mouse: each distinct error is reported once, after the
    // event (errors_once.h).
    void reportPaintError(const std::string& message);

protected:
    ControlCore();

    // What the host provides.
    //
    // What happens to nodes, told to the program (the host raises its
    // events): a node about to go, opened, closed, activated (a double click
    // on its row outside its links and button, or Enter), or asked for the
    // children it promised.
    enum class NodeEvent { Deleting, Expanded, Collapsed, Activated, ChildrenNeeded };
    virtual void nodeEvent(NodeEvent event, NodeId node) = 0;
    // Whether the program hears of nodes going, or holds values of nodes
    // that must go with them: otherwise a clear of a million nodes need not
    // visit them.
    virtual bool hearsNodeDeleting() const = 0;
    // What the view's state holds of the rows: whether a node is open, the
    // node of the first row in view; the nodes to show open, all others
    // closed; the node to show in the first row.
    virtual bool nodeOpen(NodeId node) const = 0;
    virtual NodeId topNode() const = 0;
    virtual void showOpenNodes(const std::vector<NodeId>& open) = 0;
    virtual void scrollToTop(NodeId node) = 0;
    // The model of the nodes the host shows.
    virtual NodeModel& nodeModel() = 0;
    virtual const NodeModel& nodeModel() const = 0;
    // A row of the tree: its top and bottom, and where its first cell
    // begins (after the node's indent and picture, moved by horizontal
    // scrolling), in client coordinates.
    struct RowSpan {
        int top = 0;
        int bottom = 0;
        int firstCellLeft = 0;
    };
    // The node's row, looked for at the point; none while it has no row in view.
    virtual std::optional<RowSpan> rowSpanAt(NodeId node, int x, int y) const = 0;
    // The node whose row is at the point, wherever on the row, or NoNode.
    virtual NodeId nodeUnderPoint(int x, int y) const = 0;
    // The control's width: the last column reaches it.
    virtual int controlWidth() const = 0;
    // How far the rows are scrolled sideways: the columns, their lines and
    // the header's sections move left with them.
    virtual int horizontalScrollPosition() const = 0;
    // The tree's indent per level and the width of its node pictures (0
    // without them): column 0 is never narrower than both.
    virtual int treeIndent() const = 0;
    virtual int nodeImageWidth() const = 0;
    // A canvas on the control's window to lay a cell out for a hit test,
    // in the window's default font; it paints nothing.
    virtual std::unique_ptr<Canvas> probeCanvas() const = 0;
    // The explicit colour a colour value stands for now.
    virtual ColorResolver colorResolver() const = 0;
    // The node the keys act on.
    virtual NodeId selectedNode() const = 0;
    virtual void selectNode(NodeId node) = 0;
    // A link was clicked, with the pointer or with Enter.
    virtual void linkClicked(NodeId node, const std::string& anchor) = 0;
    // The copied row's text for the clipboard; its lines end in "\n".
    virtual void copyText(const std::string& text) = 0;
    // reportPendingErrors() is to run once the event going on is over.
    virtual void scheduleErrorReport() = 0;
    // A writer wrote a setting; `changed` when its value is new.
    virtual void settingWritten(ControlSetting setting, bool changed) = 0;
    // The columns changed: the host rebuilds its header's sections.
    virtual void columnsChanged() = 0;
    // The pointer came onto a link, or left one (LastAnchor still names it
    // then); the hand cursor shows while it is on one (link_hover.h).
    virtual void linkEntered(NodeId node, const std::string& anchor) = 0;
    virtual void linkExited(NodeId node, const std::string& anchor) = 0;
    virtual void showHandCursor(bool hand) = 0;

    // What the host's handlers call.
    //
    // The host's model tells the control of every node that goes, once the
    // host has made it.
    void listenToRemovals();
    // The node is about to open. The first time a node that promised
    // children opens, the program is asked for them. Gives whether the node
    // has children to show. An error of the program's handler is reported
    // once the event is over (as errors of painting are); the node stays
    // closed, and keeps its promise when the handler gave it no children.
    bool nodeOpening(NodeId node);
    // The rows changed under the pointer, or nodes went (outside a batch,
    // or at its end): the link under the pointer is found again, as after a
    // scroll, so that the hover follows the nodes, and the cut cells the
    // last paint found are forgotten until the next paint, which the change
    // brings.
    void rowsChanged();
    const TreeNodes& shownNodes() const;
    ColumnList& columnList() { return columns_; }
    const ColumnList& columnList() const { return columns_; }
    ControlSettings& writableSettings() { return settings_; }
    // The control's font, to be changed in place; no writer runs.
    Font& writableControlFont() { return controlFont_; }
    // The desktop's font for the control as it is now: the control's font
    // follows it until the program sets one.
    void followFont(const Font& font);
    bool controlFontSet() const;
    // The header's height while the program sets none: one caption line in
    // this font fits inside its frame, below the caption's inset and above
    // the section's bevel (FittingHeaderHeight).
    int fittingHeaderHeight(const Font& captionFont) const;

    // The pointer moved to the point, or left the rows: the hover state
    // (link_hover.h), the hand cursor and the link events. Gives the node
    // under the point, or NoNode.
    NodeId pointerMoved(int x, int y);
    void pointerLeft();
    // Where the pointer was last seen over the rows, until it left them. The
    // rows move under a pointer that stays: after a scroll the host moves
    // the pointer there again, so that the hover follows at once.
    struct PointerPosition {
        int x = 0;
        int y = 0;
    };
    std::optional<PointerPosition> pointerPosition() const;
    // After the tree's own handling of a left press: the node under it is
    // selected wherever on its row, its button included, and a link under
    // it is clicked.
    void leftPressed(int x, int y);
    // A double click on a link belongs to the link, which its first press
    // clicked: the node is not expanded or collapsed as well. Elsewhere on
    // the row but the node's button it activates the node. True when the
    // tree's own handling of the double click may go on.
    bool leftDoubleClicked(int x, int y, bool onButton);
    // A right press makes the node under it current, as a desktop does before
    // its context menu; gives the node, or NoNode.
    NodeId rightPressed(int x, int y);
    // AnchorAtPoint for the pointer, which must not let an error out: it is
    // reported, and the point is on no link.
    std::string anchorUnderPointer(NodeId node, int x, int y);
    // Enter clicks the selected row's first link (the cells of the columns
    // from left to right, in each the first link of its text), then
    // activates the row. Ctrl+C copies the selected row. Both false, to hand
    // the key on, without a selected row; Enter also on a row without links,
    // as an item view hands it on to a dialog's default button.
    bool enterPressed();
    bool copyPressed();
    // The node's cut cell under the point, as its last paint laid it out:
    // the cell's whole plain text, its line ends lineEnd, and where it
    // stands.
    struct CutCellTip {
        std::string text;
        TRect rect;
    };
    std::optional<CutCellTip> cutCellAt(NodeId node, int x, int y, std::string_view lineEnd) const;
    void forgetCutCells();
    void reportPendingErrors();

    // Painting. A paint begins with the device it paints on, which empties
    // the cell cache when it differs from the last one's, and takes where
    // the columns stand now for all its rows.
    struct PaintDevice {
        double pixelRatio = 1;
        int dpiX = 96;
        int dpiY = 96;
    };
    void beginPaint(const PaintDevice& device);
    // A row in view, in client coordinates: the whole row (right exclusive)
    // and where its first cell begins.
    struct CellRow {
        NodeId node = NoNode;
        TRect row;
        int firstCellLeft = 0;
        bool selected = false;
        bool focused = false;
        bool blinkVisible = true;
    };
    // The dotted focus frame the host draws: with ReadableColors in the
    // selection's text colour made to stand out from the selection, else
    // inverting every other pixel.
    struct FocusFrameLook {
        bool inverted;
        TColor color;
    };
    using FocusFramePainter = std::function<void(const TRect& rect, const FocusFrameLook& look)>;
    // The row's ground, on the tree's colour or the selection's, from the
    // first cell's start (or the first column's end, for a node indented
    // past it: the tree's lines and pictures end there) to the row's end:
    // the fill, the focus frame, then each cell on it in the font of its
    // column, in the selection's text colour on a selected row.
    void paintCellRow(Canvas& canvas, const CellRow& row, TColor treeColor,
                      const FocusFramePainter& focusFrame);
    // Draws one cell through the renderer: the one place where cells meet
    // it. A cell drawn before in the same context is replayed from the cell
    // cache. Its result (how wide and tall its lines are) tells whether the
    // cell was cut.
    virtual DrawMarkupResult drawCell(Canvas& canvas, std::string_view markup, const TRect& rect,
                                      const DrawMarkupOptions& options);
    // The lines two pixels left of every column edge but the last, over the
    // height, which scroll with the columns.
    void paintColumnLines(Canvas& canvas, int height, TColor treeColor) const;
    FocusFrameLook focusFrameLook() const;
    // A line or frame in `color` over `background`: with ReadableColors the
    // colour made to stand out from the background.
    TColor lineColor(TColor color, TColor background) const;

    // Paints the sections: each filled in the header's colour, its caption
    // drawn two pixels inside and its bevel drawn by `bevel`. The canvas
    // has the header's font.
    void paintHeaderSections(Canvas& canvas, const std::vector<HeaderSection>& sections, int clientWidth,
                             int clientHeight, TColor color, bool blinkVisible,
                             const std::function<void(const PaintedSection&)>& bevel);
    // The room a sorted section's arrow takes at the right of its caption.
    static constexpr int SortArrowRoom = 14;
    void paintSortArrow(Canvas& canvas, const TRect& area, TColor color) const;
    // A section border dragged to `width`: column 0 is never narrower than
    // the tree's indent and node pictures. The width is stored in the column
    // without rebuilding the header's sections; returns it.
    int sectionDragged(int section, int width);

    // How many of a row's cells the pointer and the keys reach: those of the
    // columns, the first alone without columns.
    int reachableCells() const;
    // A caption was clicked (-1 left of every section): it sorts by its
    // column when SortOnHeaderClick is on.
    void headerSectionClicked(int section);
    // The view's state as bytes (control_view_state.cpp): the column widths,
    // the sort, the open nodes, the selected node and the top row, nodes
    // found again by the path of their first cells' plain texts, so that it
    // survives reloading the same file. Bytes it cannot read are refused
    // with false, and nothing changes.
    std::string saveViewState() const;
    bool restoreViewState(std::string_view bytes);

private:
    // The state of links, cut cells, errors and the cell cache.
    struct State;
    // Passes the model's removals on to the host's nodeDeleting event, and
    // leaves a link on a node that goes while the node is still there.
    class RemovalEvents final : public NodeRemovalListener {
    public:
        explicit RemovalEvents(ControlCore& core) : core_(core) {}
        bool listening() const override;
        void nodeGoing(NodeId node) override;

    private:
        ControlCore& core_;
        // Whether the program hears of the nodes of the removal going on.
        mutable bool told_ = false;
    };

    const TreeNodes& liveNodes(NodeId node) const;
    // How the view's state names a node: its first cell's plain text.
    std::function<std::string(NodeId)> stateKey() const;
    std::string sortKey(NodeId node, int column) const;
    // Where a node of this text goes among parent's children, leaving `node`
    // itself out, in the sort column's order: the child to go before, or
    // NoNode for the end.
    NodeId sortedPlace(NodeId parent, std::string_view text, NodeId node) const;

    // How a cell is laid out, for painting and hit-testing alike: cut with
    // an ellipsis when ElideCells says so.
    DrawMarkupOptions cellOptions(DrawMarkupOptions options) const;

    ControlSettings settings_;
    Font controlFont_;
    // The desktop's font the control's followed last, and whether the
    // program set one.
    Font followedFont_;
    bool controlFontSet_ = false;
    ColumnList columns_;
    std::unique_ptr<State> state_;
    RemovalEvents removalEvents_{*this};
    int sortColumn_ = -1;
    SortOrder sortOrder_ = SortOrder::Ascending;
};

}  // namespace corvane
