// TreeList: the tree list control on Win32, built from comctl32's own
// controls. A tree view shows the nodes and their pictures; after it draws
// a row's lines, button and picture, the control paints the row's cells over
// it from the label's start (custom draw), each cell markup drawn through
// the renderer on GDI. A header control above the tree shows one section per
// column, its captions markup too. Links in cells follow the pointer (the
// hand cursor, the enter and exit events), a left click on one raises the
// click event and Enter clicks the selected row's first link; Ctrl+C copies
// the selected row. A cell that does not fit shows its whole text as a
// tooltip while the pointer is on it. The hover follows the rows when they
// scroll under the pointer; a double click on a link leaves its node as it
// was; a right press selects the node under it, and the tree's
// WM_CONTEXTMENU then reaches the parent's window procedure as from any
// control, with the node selected.
//
// Until the program sets a font (setControlFont, or WM_SETFONT to the tree
// window), the control's font is the desktop's message font and follows it
// when WM_SETTINGCHANGE tells of a change: the parent's, or one forwarded to
// the tree. Columns without a font of their own follow the control's, and
// the header's height fits it until the program sets one.
//
// What the control does apart from Win32 (its settings, columns, the cells
// of its rows, links, keys, the header's sections) is the core's
// (core/control/control_core.h), with the names both hosts share; this class
// is the control on comctl32. Its members are defined in:
//
//   tree_list.cpp           windows, subclasses, properties, the view's
//                           selection and expanded nodes
//   tree_list_items.cpp     the model's nodes as the tree view's items
//   tree_list_painting.cpp  custom draw: rows of cells, column lines, blink
//   tree_list_header.cpp    the header: placement, sections, drags, presses
//   tree_list_links.cpp     the pointer over links, presses, hints, keys
//   tree_list_scrolling.cpp horizontal scrolling, which the control does
//                           itself over an unscrolled tree view
//
// The tree and the header are siblings in the parent window: the header
// stands above the tree, one pixel narrower, as high as the header height,
// its bottom two pixels over the tree's top. The parent's notifications from
// both reach the control through a subclass of the parent, so the parent's
// own window procedure needs nothing for them.
//
// Big trees: the tree view holds the roots and the children of every node
// that has been expanded; a node's children become tree items the first time
// it expands. Each change of the nodes touches the items it concerns alone:
// an insert makes one item at its place, a removal deletes one with its
// subtree's, a move deletes the subtree's items and makes them again at the
// new place, open as they were, and a reorder sorts the items in place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/core/control/blink_clock.h"
#include "corvane/core/control/control_core.h"
#include "corvane/core/control/node_data.h"
#include "corvane/core/model/node_model.h"
#include "corvane/core/model/node_observer.h"
#include "corvane/win32/control/events.h"
#include "corvane/win32/control/header_settings.h"
#include "corvane/win32/windows_api.h"

namespace corvane {

class GdiFont;
class NodeStates;
class Win32ImageList;

class TreeList : public ControlCore, private NodeObserver {
public:
    // Creates the tree view at the given place in the parent's client area,
    // and the header above it. Throws std::runtime_error when a window
    // cannot be created.
    TreeList(HWND parent, int left, int top, int width, int height);
    ~TreeList() override;
    TreeList(const TreeList&) = delete;
    TreeList& operator=(const TreeList&) = delete;

    HWND treeWindow() const { return tree_; }
    HWND headerWindow() const { return header_; }
    // The tooltip that shows a link's target with AnchorHint, or a cut
    // cell's whole text; null until the first one shows.
    HWND hintWindow() const { return hint_; }

    // Places the tree; the header follows above it.
    void SetBounds(int left, int top, int width, int height);

    // The header's sections follow the columns.
    ColumnList& columns() { return columnList(); }
    const ColumnList& columns() const { return columnList(); }
    THeaderSettings& headerSettings() { return headerSettings_; }

    int itemHeight() const;
    void setItemHeight(int height);
    int indent() const;
    void setIndent(int indent);
    // The list stays the caller's.
    const ImageList* htmlImages() const { return settings().htmlImages; }
    void setHTMLImages(const ImageList* images);
    // The nodes' pictures, which the tree view draws before the labels; null
    // for none. With a list every label, and so every first cell, starts
    // the list's width further right, pictured or not. The list stays the
    // caller's and must outlive its use here.
    const Win32ImageList* images() const { return images_; }
    void setImages(const Win32ImageList* images);
    // The rows' background.
    TColor color() const { return color_; }
    void setColor(TColor color);

    // The nodes the list shows; every change goes through the model.
    NodeModel& model() { return model_; }
    const TreeNodes& nodes() const { return model_.nodes(); }

    NodeId selectedNode() const override;
    // Selects the node, expanding the nodes above it so that its row shows.
    void selectNode(NodeId node) override;
    bool isExpanded(NodeId node) const;
    // A node expanded under a collapsed one shows its children when that
    // one expands.
    void setExpanded(NodeId node, bool expanded);
    void expandAll();
    void collapseAll();
    // The node whose row is at the point, wherever on the row, or NoNode.
    NodeId nodeAt(int x, int y) const;
    // Where the node's cell of that column is drawn, in tree-client
    // coordinates; empty while the node has no row in view or above or below
    // it (a collapsed parent).
    TRect cellRect(NodeId node, int column) const;

    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TAnchorEvent OnAnchorClick;
    // The section under a press on the header, -1 left of every section.
    TCVHeaderClickEvent OnHeaderClick;
    TCVHeaderClickEvent OnHeaderRightClick;
    TNodeEvent OnNodeDeleting;
    TNodeEvent OnNodeExpanded;
    TNodeEvent OnNodeCollapsed;
    TNodeEvent OnNodeActivated;
    TNodeEvent OnChildrenNeeded;
    TCurrentNodeEvent OnCurrentNodeChanged;

    // The view's state as bytes: column widths, sort, open nodes, selected
    // node, top row (ControlCore::saveViewState); false for bytes that are
    // not a state, and then nothing changes.
    std::string saveState() const;
    bool restoreState(std::string_view bytes);

    // The program's own value of a node, as a tree item's lParam would be
    // (tree_list_nodes.cpp); forgotten when the node goes, 0 for a node
    // given none.
    void setNodeData(NodeId node, std::uintptr_t value);
    std::uintptr_t nodeData(NodeId node) const;

private:
    friend class THeaderSettings;

    // The tree's and the header's subclasses carry this id; the parent's,
    // which several controls may subclass, the control's address.
    static constexpr UINT_PTR SubclassId = 0xC0A7;
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    static LRESULT CALLBACK TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    static LRESULT CALLBACK HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    // Between TreeProc and the tree view: the tree view's unscrolled world
    // (tree_list_scrolling.cpp).
    static constexpr UINT_PTR ScrollLayerId = SubclassId + 1;
    static LRESULT CALLBACK ScrollLayerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR self);
    LRESULT treeMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT headerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A notification of the tree or the header, handled here: true with the
    // answer in `result`.
    bool treeNotification(NMHDR& header, LRESULT& result);
    bool headerNotification(NMHDR& header, LRESULT& result);
    void detach();

    // What the core asks of the host (control_core.h).
    NodeModel& nodeModel() override { return model_; }
    const NodeModel& nodeModel() const override { return model_; }
    std::optional<RowSpan> rowSpanAt(NodeId node, int x, int y) const override;
    NodeId nodeUnderPoint(int x, int y) const override { return nodeAt(x, y); }
    int controlWidth() const override;
    int horizontalScrollPosition() const override;
    int treeIndent() const override { return indent(); }
    int nodeImageWidth() const override;
    std::unique_ptr<Canvas> probeCanvas() const override;
    ColorResolver colorResolver() const override;
    void linkClicked(NodeId node, const std::string& anchor) override;
    void copyText(const std::string& text) override;
    void scheduleErrorReport() override;
    void settingWritten(ControlSetting setting, bool changed) override;
    void columnsChanged() override;
    void linkEntered(NodeId node, const std::string& anchor) override;
    void linkExited(NodeId node, const std::string& anchor) override;
    void showHandCursor(bool hand) override;
    void nodeEvent(NodeEvent event, NodeId node) override;
    bool hearsNodeDeleting() const override;
    bool nodeOpen(NodeId node) const override;
    NodeId topNode() const override;
    void showOpenNodes(const std::vector<NodeId>& open) override;
    void scrollToTop(NodeId node) override;

    // The model's changes become the tree view's items (tree_list_items.cpp).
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
    void nodesReplaced() override;
    void deleteItems();
    // The node's item goes with its subtree's; the tree view's own choice of
    // a new selection meanwhile is not reported.
    void deleteItem(NodeId node, HTREEITEM item);
    // The node's item at its place among its siblings' when they are items
    // (always for a root), with its subtree's as far as the nodes are open.
    void placeItems(NodeId node);
    // Whether the node's children are items: for NoNode, the roots are.
    bool childrenAreItems(NodeId node) const;
    // Visits the node and every node below it that has an item, parents
    // before their children.
    template <typename Visit>
    void forEachItemBelow(NodeId top, const Visit& visit) const;
    // The item's button shows while its node has or promises children.
    void updateButton(NodeId node);
    // The children's items put in the order of the nodes, none deleted.
    void sortItems(NodeId parent);
    HTREEITEM itemOf(NodeId node) const;
    NodeId nodeOf(HTREEITEM item) const;
    // Whether the tree finds its button of a row at the client point.
    bool onTreeButton(int x, int y) const;
    HTREEITEM insertItem(NodeId node, HTREEITEM parent, HTREEITEM after);
    // The node's children become items, once; a child marked expanded
    // expands with them.
    void insertChildren(NodeId node);
    // Opens the node's item, its children made items first. False when the
    // node turns out to have none to show: it promised children, and the
    // program gave none when asked.
    bool expandItem(NodeId node);
    // Whether the node opening has children to show, asked of the program
    // the first time a promised node opens, unless expandAll opens it.
    bool childrenToShow(NodeId node);
    // The node's open state, told to the program when it changes.
    void setOpenState(NodeId node, bool open);
    // The selected node, as the program was last told of it, is told anew
    // when the tree's selection is another.
    void reportSelection();
    // Selects the node (none for NoNode) without reporting it.
    void selectQuietly(NodeId node);
    // The outermost pause stops the tree's painting until it ends.
    void pauseRedraw();
    void resumeRedraw();
    void answerTextRequest(NMTVDISPINFOW& request) const;
    void answerImageRequest(NMTVDISPINFOW& request) const;

    void repaintRow(HTREEITEM item) const;
    void repaintTree() const;
    void applyFont();
    void followScrolling();
    void desktopSettingsChanged();
    // Posted to the tree to report the errors of the message before.
    static UINT ReportErrorsMessage();

    // Painting (tree_list_painting.cpp).
    LRESULT customDraw(NMTVCUSTOMDRAW& draw);
    void beginTreePaint(HDC dc);
    void applyTreeLineColor();
    void paintRow(const NMTVCUSTOMDRAW& draw);
    void drawFocusFrame(HDC dc, const TRect& rect, const FocusFrameLook& look) const;
    void updateBlinkClock();
    void blinkTick();
    // The left of a node's first cell: the start of its label, which the
    // indent, the level and horizontal scrolling give.
    int firstCellLeft(HTREEITEM item) const;
    RECT rowRect(HTREEITEM item) const;
    RECT itemRect(HTREEITEM item, bool label) const;

    // The header (tree_list_header.cpp).
    void createHeader();
    void placeHeader();
    // The header settings changed: the header takes its new height, border
    // and colour.
    void headerLookChanged();
    void fitHeaderHeight();
    void syncHeaderSections();
    // The last section reaches the header's right end.
    void stretchLastSection();
    int sectionCount() const;
    int sectionWidth(int index) const;
    void setSectionWidth(int index, int width);
    std::vector<HeaderSection> headerSections() const;
    // The header's sections scroll with the columns: the header paints them
    // moved left by the tree's scroll position, and the pointer's x reaches
    // the comctl32 header, which lays its items out unscrolled, moved right
    // by as much.
    int headerOffset() const { return horizontalPosition_; }
    void paintHeader(HDC dc);
    LRESULT headerPointerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool setHeaderCursor();
    bool onHeaderBorder(LPARAM pressed) const;
    void headerSized(int section, int width);
    bool resizableDivider(int section) const;

    // Horizontal scrolling (tree_list_scrolling.cpp).
    LRESULT scrollLayerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static UINT UpdateRangeMessage();
    // What the tree view lays out changed: the labels are measured again
    // and the range follows, after the message (once for many changes).
    void layoutChanged();
    // The range from the columns and the labels now, and the position kept
    // within it.
    void updateHorizontalRange();
    int labelsWidth();
    int labelWidth(NodeId node, HDC dc);
    void scrollTo(long long position);
    void scrollRequested(WPARAM request);
    void wheelTurned(int delta);
    // The node's button, picture and label come into view, the left first.
    void labelIntoView(HTREEITEM item);
    LRESULT paintWindowScrolled();
    LRESULT paintScrolled(UINT message, HDC dc, LPARAM flags);
    // A hit test or a press at an unscrolled point right of the tree view's
    // client width.
    LRESULT hitBeyondWidth(TVHITTESTINFO& hit) const;
    void pressedBeyondWidth(LPARAM lParam);
    // While a paint draws the tree view moved left by the position, the
    // control paints its cells and lines in client coordinates: the origin
    // goes back for the life of this object.
    class ClientOrigin {
    public:
        ClientOrigin(HDC dc, int shift);
        ~ClientOrigin();
        ClientOrigin(const ClientOrigin&) = delete;
        ClientOrigin& operator=(const ClientOrigin&) = delete;

    private:
        HDC dc_;
        int shift_;
    };

    // Links, hints and keys (tree_list_links.cpp).
    void mouseMoved(int x, int y);
    void mouseLeft();
    // True when the key was handled.
    bool keyPressed(WPARAM key);
    void createHintWindow();
    void showHint(int x, int y, const std::string& text);
    void hideHint();

    HWND parent_;
    HWND tree_ = nullptr;
    HWND header_ = nullptr;
    HWND hint_ = nullptr;
    NodeModel model_;
    // The tree item of each node that has one, and whether it is expanded.
    std::vector<HTREEITEM> items_;
    std::unique_ptr<NodeStates> states_;
    // The selected node the program was last told of; while set, the tree
    // view's selection changes are the control's own, reported after.
    NodeId current_ = NoNode;
    // Every node went since: the one told last is gone, whatever its id.
    bool nodesGone_ = false;
    bool quietSelection_ = false;
    // Where a removal going on hands the selection (its subtree holding
    // it), and the selected node a move going on carries.
    std::optional<NodeId> heir_;
    NodeId movedSelection_ = NoNode;
    // Set while expandAll opens nodes with the children they have.
    bool loadedOnly_ = false;
    int redrawPauses_ = 0;
    NodeData<std::uintptr_t> nodeData_;
    THeaderSettings headerSettings_{*this};
    const Win32ImageList* images_ = nullptr;
    TColor color_ = clWindow;
    std::shared_ptr<const GdiFont> treeFont_;
    // Set while the control itself writes the header's sections, whose
    // change notifications are then no user's resize.
    bool writingSections_ = false;
    bool trackingLeave_ = false;
    std::string hintText_;
    BlinkClock blink_;
    bool blinkTimerRunning_ = false;
    // Set while the tree paints into a caller's device context.
    bool printing_ = false;
    // The item height of the paint going on, which every row shares.
    int paintItemHeight_ = 0;
    // The colour last given to the tree for its lines.
    COLORREF treeLineColor_ = CLR_DEFAULT;
    // The scroll positions the pointer was last tested at.
    int lastHScrollPos_ = 0;
    int lastVScrollPos_ = -1;
    // Horizontal scrolling: the position, the range the bar has, the shift
    // of the paint going on, each visible node's label width (-1 while not
    // measured) and the widest label while known.
    int horizontalPosition_ = 0;
    int contentWidth_ = 0;
    int paintShift_ = 0;
    std::vector<int> labelWidths_;
    std::optional<int> labelsWidth_;
    bool rangeUpdatePosted_ = false;
    int wheelRest_ = 0;
};

}  // namespace corvane
