// TreeList: the tree list control on Win32, built from comctl32's own
// controls. A tree view shows the nodes and their pictures; after it draws
// a row's lines, button and picture, the control paints the row's cells over
// it from the label's start
// (custom draw), each cell markup drawn through the renderer on GDI. A header
// control above the tree shows one section per column, its captions markup
// too. Links in cells follow the pointer (the hand cursor, the enter and exit
// events), a left click on one raises the click event and Enter clicks the
// selected row's first link; Ctrl+C copies the selected row. A cell that
// does not fit shows its whole text as a tooltip while the pointer is on it.
//
// The tree and the header are siblings in the parent window: the header
// stands above the tree, one pixel narrower, as high as the header height,
// its bottom two pixels over the tree's top. The parent's notifications from
// both reach the control through a subclass of the parent, so the parent's
// own window procedure needs nothing for them.
//
// Big trees: the tree view holds the roots and the children of every node
// that has been expanded; a node's children become tree items the first time
// it expands.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/core/control/blink_clock.h"
#include "corvane/core/control/columns.h"
#include "corvane/core/control/cut_cells.h"
#include "corvane/core/control/link_hover.h"
#include "corvane/core/control/node_states.h"
#include "corvane/core/model/node_model.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/font.h"
#include "corvane/renderer/image_list.h"
#include "corvane/renderer/rect.h"
#include "corvane/win32/windows_api.h"

namespace corvane {

class GdiFont;
class Win32ImageList;

class TreeList : private NodeObserver, private LinkHover::Host {
public:
    // Creates the tree view at the given place in the parent's client area,
    // and the header above it. Throws std::runtime_error when a window
    // cannot be created.
    TreeList(HWND parent, int left, int top, int width, int height);
    virtual ~TreeList();
    TreeList(const TreeList&) = delete;
    TreeList& operator=(const TreeList&) = delete;

    HWND treeWindow() const { return tree_; }
    HWND headerWindow() const { return header_; }
    // The tooltip that shows a link's target with AnchorHint, or a cut
    // cell's whole text; null until the first one shows.
    HWND hintWindow() const { return hint_; }

    // Places the tree; the header follows above it.
    void setBounds(int left, int top, int width, int height);

    // The header's sections follow the columns.
    ColumnList& columns() { return columns_; }
    const ColumnList& columns() const { return columns_; }

    const std::string& separator() const { return separator_; }
    void setSeparator(std::string separator);
    int itemHeight() const;
    void setItemHeight(int height);
    int indent() const;
    void setIndent(int indent);
    bool columnLines() const { return columnLines_; }
    // The cells keep 4 pixels free at their right with lines and 2 without.
    void setColumnLines(bool lines);
    int cellGap() const { return cellGap_; }
    bool anchorHint() const { return anchorHint_; }
    void setAnchorHint(bool hint);
    // The list stays the caller's.
    void setHTMLImages(const ImageList* images);
    // The nodes' pictures, which the tree view draws before the labels; null
    // for none. With a list every label, and so every first cell, starts
    // the list's width further right, pictured or not. The list stays the
    // caller's and must outlive its use here.
    const Win32ImageList* images() const { return images_; }
    void setImages(const Win32ImageList* images);
    void setURLColor(TColor color);
    void setSelectionColor(TColor color);
    void setSelectionFontColor(TColor color);
    // Whether text, the column lines and the focus frame are kept readable
    // on what they are drawn on (at least ReadableContrast to 1, contrast.h):
    // a colour too close to its background is lightened or darkened just
    // enough. Off, the markup's colours are drawn exactly as given.
    bool readableColors() const { return readableColors_; }
    void setReadableColors(bool readable);
    // The rows' background.
    TColor color() const { return color_; }
    void setColor(TColor color);
    // The font of the tree's own labels, of the header's captions, of the
    // cells past the last column, and the one new columns start with.
    const Font& font() const { return font_; }
    void setFont(const Font& font);

    int headerHeight() const { return headerHeight_; }
    void setHeaderHeight(int height);
    bool headerAllowResize() const { return headerAllowResize_; }
    // Without it the section borders cannot be dragged.
    void setHeaderAllowResize(bool allow);
    TColor headerColor() const { return headerColor_; }
    void setHeaderColor(TColor color);
    bool headerFlat() const { return headerFlat_; }
    // A flat header has no frame.
    void setHeaderFlat(bool flat);

    // The nodes the list shows; every change goes through the model.
    NodeModel& model() { return model_; }
    const TreeNodes& nodes() const { return model_.nodes(); }
    // The node's picture in images(); -1, or an index outside the list, for
    // none.
    void setNodeImageIndex(NodeId node, int index);
    // Replaces the nodes with those of an outline file (core/outline_file.h);
    // throws std::runtime_error "Cannot open file NAME" and the loader's
    // other errors, leaving the nodes as they were.
    void LoadFromFile(const std::string& fileName);
    // Expands the node, and every node above it, so that its row shows.
    void expand(NodeId node);
    bool isExpanded(NodeId node) const { return states_.isExpanded(node); }
    NodeId selectedNode() const;
    void select(NodeId node);

    // The target of the link under the point (tree-client coordinates) in
    // the node's row, or an empty text: the cell under the point laid out as
    // it is drawn, in its rectangle and font. Throws InvalidPictureError for
    // a picture file of the cell that is not a readable picture.
    std::string AnchorAtPoint(NodeId node, int x, int y) const;
    const std::string& LastAnchor() const { return linkHover_.lastAnchor(); }
    // Whether the pointer is over a link, and the cursor the hand.
    bool onLink() const { return linkHover_.onLink(); }
    // The node whose row is at the point, wherever on the row, or NoNode.
    NodeId nodeAt(int x, int y) const;
    // Where the node's cell of that column is drawn, in tree-client
    // coordinates; empty while the node has no row in view or above or below
    // it (a collapsed parent).
    TRect cellRect(NodeId node, int column) const;

    std::function<void(NodeId, const std::string&)> OnAnchorEnter, OnAnchorExit, OnAnchorClick;
    // The section under a press on the header, -1 left of every section.
    std::function<void(int section)> OnHeaderClick, OnHeaderRightClick;

private:
    // The tree's and the header's subclasses carry this id; the parent's,
    // which several controls may subclass, the control's address.
    static constexpr UINT_PTR SubclassId = 0xC0A7;
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    static LRESULT CALLBACK TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    static LRESULT CALLBACK HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    LRESULT treeMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT headerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A notification of the tree or the header, handled here: true with the
    // answer in `result`.
    bool treeNotification(NMHDR& header, LRESULT& result);
    bool headerNotification(NMHDR& header, LRESULT& result);
    void detach();

    // The model's changes become the tree view's items (tree_list.cpp).
    void nodeAdded(NodeId node) override;
    void nodeChanged(NodeId node, NodeChange change) override;
    void nodesCleared() override;
    void updateBegan() override;
    void updateEnded() override;
    void nodesReplaced() override;
    void deleteItems();

    // Tree items (tree_list.cpp).
    HTREEITEM itemOf(NodeId node) const;
    NodeId nodeOf(HTREEITEM item) const;
    HTREEITEM insertItem(NodeId node, HTREEITEM parent);
    void insertChildren(NodeId node);
    void answerTextRequest(NMTVDISPINFOW& request) const;
    void answerImageRequest(NMTVDISPINFOW& request) const;
    void repaintRow(HTREEITEM item) const;
    void repaintTree() const;
    int controlWidth() const;
    void applyFont();
    void columnsChanged();

    // Painting (tree_list_painting.cpp).
    LRESULT customDraw(NMTVCUSTOMDRAW& draw);
    void beginPaint();
    void paintRow(const NMTVCUSTOMDRAW& draw);
    void paintColumnLines(HDC dc) const;
    void drawFocusFrame(HDC dc, const TRect& rect) const;
    // A line or frame in `color` over `background`: with ReadableColors the
    // colour made to stand out from the background.
    TColor lineColor(TColor color, TColor background) const;
    void updateBlinkClock();
    void blinkTick();
    DrawMarkupOptions paintingOptions(bool blinkVisible) const;
    // Each distinct error of painting or hit-testing is reported once, after
    // the message in which it came.
    void reportPaintError(const std::string& message);
    void reportPendingErrors();
    // Posted to the tree to report the errors of the message before.
    static UINT ReportErrorsMessage();
    // The left of a node's first cell: the start of its label, which the
    // indent, the level and horizontal scrolling give.
    int firstCellLeft(HTREEITEM item) const;
    RECT rowRect(HTREEITEM item) const;
    RECT itemRect(HTREEITEM item, bool label) const;

    // The header (tree_list_header.cpp).
    void createHeader();
    void placeHeader();
    void syncHeaderSections();
    // The last section reaches the header's right end.
    void stretchLastSection();
    int sectionCount() const;
    int sectionWidth(int index) const;
    int sectionAt(int clientX) const;
    void paintHeader(HDC dc);
    void headerSized(int section, int width);
    bool resizableDivider(int section) const;

    // Keys (tree_list_keys.cpp): true when the key was handled.
    bool keyPressed(WPARAM key);
    bool enterPressed();
    bool copyPressed();
    // How many of a row's cells the pointer and the keys reach.
    int reachableCells() const;

    // Links and tooltips (tree_list_links.cpp).
    void mouseMoved(int x, int y);
    void mouseLeft();
    void leftButtonPressed(int x, int y);
    std::string anchorUnderPointer(NodeId node, int x, int y);
    void linkEntered(NodeId node, const std::string& anchor) override;
    void linkExited(NodeId node, const std::string& anchor) override;
    void showHandCursor(bool hand) override;
    void clickAnchor(NodeId node, const std::string& anchor);
    void createHintWindow();
    // The whole text of the node's cut cell under x, or an empty text.
    std::string cutCellTextAt(NodeId node, int x) const;
    void showHint(int x, int y, const std::string& text);
    void hideHint();

    HWND parent_;
    HWND tree_ = nullptr;
    HWND header_ = nullptr;
    HWND hint_ = nullptr;
    NodeModel model_;
    // The tree item of each node that has one, and whether it is expanded.
    std::vector<HTREEITEM> items_;
    NodeStates states_;
    ColumnList columns_{[this] { columnsChanged(); }};
    std::string separator_ = ";";
    int storedItemHeight_ = 16;
    bool columnLines_ = true;
    int cellGap_ = 2;
    bool anchorHint_ = false;
    const ImageList* htmlImages_ = nullptr;
    const Win32ImageList* images_ = nullptr;
    TColor urlColor_ = clBlue;
    TColor selectionColor_ = clHighlight;
    TColor selectionFontColor_ = clHighlightText;
    TColor color_ = clWindow;
    bool readableColors_ = true;
    Font font_;
    std::shared_ptr<const GdiFont> treeFont_;
    int headerHeight_ = 18;
    bool headerAllowResize_ = true;
    TColor headerColor_ = clBtnFace;
    bool headerFlat_ = false;
    // Set while the control itself writes the header's sections, whose
    // change notifications are then no user's resize.
    bool writingSections_ = false;
    LinkHover linkHover_{*this};
    bool trackingLeave_ = false;
    std::string hintText_;
    // The cells whose lines did not fit, as each row's last paint laid them
    // out.
    CutCells cutCells_;
    BlinkClock blink_;
    bool blinkTimerRunning_ = false;
    // Set while the tree paints into a caller's device context.
    bool printing_ = false;
    // What every row of the paint going on shares.
    struct PaintPass {
        int itemHeight = 0;
        CellGeometry cells{{}, 0, 0};
    };
    PaintPass paint_;
    int lastHScrollPos_ = -1;
    std::set<std::string> reportedErrors_;
    std::vector<std::string> pendingErrors_;
};

}  // namespace corvane
