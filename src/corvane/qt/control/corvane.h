// TCorvane: a tree view whose nodes are rows of cells under a header. A
// node's text holds its cells one after another, divided by the separator;
// every cell and every header caption is markup.
//
// Links work from the keyboard as well as with the pointer. Enter on the
// selected row clicks its first link: the cells of the columns left to right
// (the first cell alone without columns; fields past the last column, which
// are never shown, do not count), in each the first link of its text. Ctrl+C
// copies the selected row as a spreadsheet takes it, the readable text of
// its cells divided by tabs (RowCopyText, node_cells.h), and, when the row
// holds a link, the first link's target on a second line after a "\n".
//
// What the control does apart from Qt (its settings, columns, the cells of
// its rows, links, keys, the header's sections) is the core's
// (core/control/control_core.h); this class is the control on Qt's widgets.
// Its members are defined in:
//
//   corvane.cpp       the control as an object: properties, the header it
//                     creates the first time its window is needed and keeps
//                     placed above the tree, the sections rebuilt from the
//                     columns
//   row_painting.cpp  painting: node pictures, rows of cells, column lines
//   anchors.cpp       the pointer over links, presses, hints, keys
//   accessibility.cpp the cells and captions as a screen reader reads them
#pragma once

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/core/control/control_core.h"
#include "corvane/core/control/node_data.h"
#include "corvane/qt/control/blinking.h"
#include "corvane/qt/control/column_item.h"
#include "corvane/qt/control/cv_header.h"
#include "corvane/qt/control/events.h"
#include "corvane/qt/control/header_settings.h"
#include "corvane/qt/timage_list.h"
#include "corvane/qt/tree_view_base.h"

namespace corvane {

// How a control stands in its parent; the parent passes an aligned
// control's bounds to SetBounds.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// What happened to a component the control refers to.
enum TOperation { opInsert, opRemove };

class PictureDecodeBudget;

class TCorvane : public TreeViewBase, public ControlCore {
    Q_OBJECT
    // The names a form description uses. Byte strings, colours and fonts go
    // through the property system as QString, QColor and QFont
    // (property_values.h); C++ code has the accessors below in the control's
    // own types.
    Q_PROPERTY(bool AnchorHint READ anchorHint WRITE setAnchorHint NOTIFY anchorHintChanged)
    Q_PROPERTY(corvane::TColumnCollection* Columns READ columnsPointer CONSTANT)
    Q_PROPERTY(bool ColumnLines READ columnLines WRITE setColumnLines NOTIFY columnLinesChanged)
    Q_PROPERTY(QString Separator READ separatorProperty WRITE setSeparatorProperty NOTIFY separatorChanged)
    Q_PROPERTY(int ItemHeight READ itemHeight WRITE setItemHeight NOTIFY itemHeightChanged)
    Q_PROPERTY(bool Visible READ visibleFlag WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(corvane::THeaderSettings* HeaderSettings READ headerSettingsPointer CONSTANT)
    Q_PROPERTY(corvane::TImageList* HTMLImages READ htmlImages WRITE setHTMLImages NOTIFY htmlImagesChanged)
    Q_PROPERTY(QColor SelectionColor READ selectionColorProperty WRITE setSelectionColorProperty NOTIFY
                   selectionColorChanged)
    Q_PROPERTY(QColor SelectionFontColor READ selectionFontColorProperty WRITE setSelectionFontColorProperty
                   NOTIFY selectionFontColorChanged)
    Q_PROPERTY(QColor URLColor READ urlColorProperty WRITE setURLColorProperty NOTIFY urlColorChanged)
    Q_PROPERTY(int Indent READ indent WRITE setIndent NOTIFY indentChanged)
    Q_PROPERTY(QColor Color READ colorProperty WRITE setColorProperty NOTIFY colorChanged)
    Q_PROPERTY(QFont Font READ fontProperty WRITE setFontProperty NOTIFY fontChanged)
    Q_PROPERTY(bool ReadableColors READ readableColors WRITE setReadableColors NOTIFY readableColorsChanged)
    Q_PROPERTY(bool ElideCells READ elideCells WRITE setElideCells NOTIFY elideCellsChanged)
    Q_PROPERTY(bool SortOnHeaderClick READ sortOnHeaderClick WRITE setSortOnHeaderClick NOTIFY
                   sortOnHeaderClickChanged)

public:
    explicit TCorvane(QWidget* parent = nullptr);
    ~TCorvane() override;

    TColumnCollection& columns() const { return *columns_; }
    // Copies the given columns; the control keeps its own collection.
    void setColumns(const TColumnCollection& columns) { columns_->Assign(columns); }
    // Both need the control's window, and create it when there is none.
    int itemHeight();
    void setItemHeight(int height);
    int indent();
    void setIndent(int indent);
    // The control's own flag: true for a control in a form not shown yet,
    // which isVisible() would read as false.
    bool visibleFlag() const { return !isHidden(); }
    // Shows and hides the header with the control.
    void setVisible(bool visible) override;
    THeaderSettings& headerSettings() const { return *headerSettings_; }
    TImageList* htmlImages() const { return htmlImages_; }
    void setHTMLImages(TImageList* images);
    // The control's font as an object that can be changed in place: the
    // header settings' font is this one. Until the program sets a font (here,
    // with setControlFont or the Font property), the control's is its
    // widget's font, the application's or its parent's, and follows it.
    Font& controlFontObject() { return writableControlFont(); }
    TAlign align() const { return align_; }
    void setAlign(TAlign align) { align_ = align; }

    // The view's selection, nodes under points and expanded nodes, by the
    // names both hosts share (tree_view_base.h).
    NodeId selectedNode() const override { return TreeViewBase::selectedNode(); }
    void selectNode(NodeId node) override { TreeViewBase::selectNode(node); }
    int horizontalScrollPosition() const override { return TreeViewBase::horizontalScrollPosition(); }
    using TreeViewBase::nodeAt;

    TCVHeader* HeaderControl() const { return headerControl_; }
    int LastHScrollPos() const { return lastHScrollPos_; }
    // The blink of the cells' text after BLINK tags.
    BlinkPhase& blinkPhase() { return blink_; }

    // Where the header stands. A form that places its controls itself, with
    // SetBounds or the Left, Top, Width and Height writers, has the header
    // above the tree in the same parent: one pixel narrower, as high as the
    // header settings say, its bottom two pixels over the tree's top. Given
    // its geometry any other way (a layout, a splitter, move() and resize(),
    // or no parent at all), the control holds the header itself, over its
    // rows inside its frame, and stays within the rectangle it was given.
    // The header follows every move and resize.
    //
    // Places the control as the form asks; runs at every move or resize,
    // changed or not.
    void SetBounds(int left, int top, int width, int height);
    void setLeft(int left) { SetBounds(left, y(), width(), height()); }
    void setTop(int top) { SetBounds(x(), top, width(), height()); }
    void setWidth(int width) { SetBounds(x(), y(), width, height()); }
    void setHeight(int height) { SetBounds(x(), y(), width(), height); }
    // Whether the control stands where SetBounds last put it, in a parent:
    // then the header stands above it.
    bool placedByForm() const;
    // The header settings' height changed: a form's control is placed again
    // at the top it was given, so that the header takes its new height above
    // the tree; a control that holds its header makes room for it.
    void headerHeightChanged(int previousBoundsTop);
    // The top SetBounds was given for where the control stands now: the
    // tree's top, or, aligned to the top or the whole client, the header's
    // top above it, which is where the parent aligns the control.
    int boundsTop() const;
    // The tree's client rectangle, reaching the header's height further down.
    QRect GetClientRect() const;

    // Rebuilds the header's sections from the columns; nothing while there
    // is no header.
    virtual void SyncHeaderSections();
    // Where column i begins and ends, in tree-client x, moved left by the
    // horizontal scroll position: from the sum of the widths before it to
    // that sum plus its width, and the last column to the control's width
    // or to its own width's end, whichever is further.
    int ColumnLeft(int index) const { return cellGeometry().left(index); }
    int ColumnRight(int index) const { return cellGeometry().right(index); }
    // Where cell i of a row stands, in tree-client x: from the start of its
    // column (the first cell from firstCellLeft, where the node's indent and
    // picture end) to the end of its column less the cell gap. The same
    // rectangles serve drawing and finding the link under the pointer.
    TRect CellRect(int index, int firstCellLeft, int top, int bottom) const {
        return cellGeometry().cell(index, firstCellLeft, top, bottom);
    }

    void Notification(QObject* component, TOperation operation);

    TCVHeaderClickEvent OnHeaderClick;
    TCVHeaderClickEvent OnHeaderRightClick;
    TAnchorEvent OnAnchorClick;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TNodeEvent OnNodeDeleting;
    TNodeEvent OnNodeExpanded;
    TNodeEvent OnNodeCollapsed;
    TNodeEvent OnNodeActivated;
    TNodeEvent OnChildrenNeeded;
    TCurrentNodeEvent OnCurrentNodeChanged;

    // The view's state as bytes: column widths, sort, open nodes, selected
    // node, top row (ControlCore::saveViewState); false for bytes that are
    // not a state, and then nothing changes.
    QByteArray saveState() const;
    bool restoreState(const QByteArray& bytes);

    // The program's own value of a node (node_events.cpp), forgotten when
    // the node goes; an invalid QVariant for a node given none.
    void setNodeData(NodeId node, const QVariant& value);
    QVariant nodeData(NodeId node) const;

signals:
    // Each after a write that changed the property's value.
    void anchorHintChanged();
    void columnLinesChanged();
    void separatorChanged();
    void visibleChanged();
    void htmlImagesChanged();
    void selectionColorChanged();
    void selectionFontColorChanged();
    void urlColorChanged();
    void fontChanged();
    void readableColorsChanged();
    void elideCellsChanged();
    void sortOnHeaderClickChanged();
    // The sort column or its order changed.
    void sortChanged();

    void headerClicked(int sectionIdx);
    void headerRightClicked(int sectionIdx);
    void anchorClicked(corvane::NodeId node, const std::string& anchor);
    void anchorEntered(corvane::NodeId node, const std::string& anchor);
    void anchorExited(corvane::NodeId node, const std::string& anchor);
    // The node events, as their callbacks above are raised.
    void nodeDeleting(corvane::NodeId node);
    void nodeExpanded(corvane::NodeId node);
    void nodeCollapsed(corvane::NodeId node);
    void nodeActivated(corvane::NodeId node);
    void childrenNeeded(corvane::NodeId node);
    void currentNodeChanged(corvane::NodeId current, corvane::NodeId previous);

protected:
    // Rows are drawn as cells after the base has drawn their branch area;
    // the column lines follow the whole paint.
    void paintRow(QPainter& painter, const RowPaint& row) override;
    void paintEvent(QPaintEvent* event) override;
    // The node's text with its tags taken out, as keyboard search and screen
    // readers take it.
    std::string displayText(NodeId node) const override;
    // Adds up the display text's width from the markup's pieces, without
    // building the text, when it is ASCII.
    std::optional<long long> labelWidthFromText(std::string_view nodeText,
                                                LabelWidths& labels) const override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Links react to the pointer: the hand cursor and the enter and exit
    // events while moving, the exit when the pointer leaves the rows, the
    // click event on a left press, the target as a hint.
    // The rows moving under a pointer that stays (a scroll by the wheel, the
    // scroll bars or the keys) count as a move of the pointer. A double click
    // on a link leaves the node as it was; a right press makes the node under
    // it current before the context menu that Qt's contextMenuPolicy gives.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    // Enter clicks the selected row's first link, Ctrl+C copies the row.
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void horizontalScrolled(int position) override;
    // What a screen reader reads (accessibility.cpp): a cell for each
    // column the pointer reaches, read as its plain text, under the
    // columns' captions when there are columns; activating a row is Enter
    // on it.
    int accessibleColumnCount() const override { return reachableCells(); }
    std::string cellText(NodeId node, int column) const override;
    std::optional<std::string> columnHeaderText(int column) const override;
    std::string cellLinkTarget(NodeId node, int column) const override;
    QRect cellRect(NodeId node, int column, const QRect& row) const override;
    void activateNode(NodeId node) override;
    // The columns: every one can be scrolled into view.
    int minimumContentWidth() const override { return columnsWidth(); }
    bool treeShownAt(int x) const override { return inTreeColumn(x); }

private:
    // Parts of the control that reach its core.
    friend class TCVHeader;
    friend class THeaderSettings;

    // What the core asks of the host (control_core.h).
    NodeModel& nodeModel() override { return model(); }
    const NodeModel& nodeModel() const override { return model(); }
    std::optional<RowSpan> rowSpanAt(NodeId node, int x, int y) const override;
    NodeId nodeUnderPoint(int x, int y) const override { return TreeViewBase::nodeAt(QPoint(x, y)); }
    int controlWidth() const override { return width(); }
    int treeIndent() const override { return TreeViewBase::indent(); }
    int nodeImageWidth() const override { return imageWidth(); }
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

    TColumnCollection* columnsPointer() const { return columns_.get(); }
    THeaderSettings* headerSettingsPointer() const { return headerSettings_.get(); }
    QString separatorProperty() const;
    void setSeparatorProperty(const QString& separator);
    QColor selectionColorProperty() const;
    void setSelectionColorProperty(const QColor& color);
    QColor selectionFontColorProperty() const;
    void setSelectionFontColorProperty(const QColor& color);
    QColor urlColorProperty() const;
    void setURLColorProperty(const QColor& color);
    QColor colorProperty() const;
    void setColorProperty(const QColor& color);
    QFont fontProperty() const;
    void setFontProperty(const QFont& font);

    // The control's window exists from the first time it is shown or asked
    // for its indent or item height; the header comes with it.
    void HandleNeeded();
    void CreateWnd();
    void DestroyWnd();
    void arrangeHeader();
    void placeHeaderAbove(TCVHeader& header);
    void placeHeaderInside(TCVHeader& header);
    void HeaderSized(int section, int width);
    void HeaderClicked(int sectionIdx);
    void HeaderRightClicked(int sectionIdx);
    // The header's height fits its font, unless the program set a height.
    void fitHeaderHeight();
    void repaintControl() { viewport()->update(); }
    // Where a node's first cell begins: after its indent and the tree's
    // picture, moved by horizontal scrolling.
    int firstCellLeft(NodeId node) const;
    void raise(const TAnchorEvent& event, NodeId node, const std::string& anchor);
    void nodeEvent(NodeEvent event, NodeId node) override;
    bool hearsNodeDeleting() const override;
    bool nodeOpen(NodeId node) const override;
    NodeId topNode() const override;
    void showOpenNodes(const std::vector<NodeId>& open) override;
    void scrollToTop(NodeId node) override;
    // What the tree view tells of its nodes, raised as the events above
    // (node_events.cpp); opening a node and changing its rows go to the core.
    void currentChanged(NodeId current, NodeId previous) override;
    void expansionChanged(NodeId node, bool expanded) override;
    bool hearsExpansion() const override;
    bool nodeOpening(NodeId node) override { return ControlCore::nodeOpening(node); }
    void rowsChanged() override { ControlCore::rowsChanged(); }
    // A cut cell under the point shows its whole plain text as a tooltip.
    bool showCutCellText(QPoint point);
    void drawFocusFrame(QPainter& painter, const TRect& rect, const FocusFrameLook& look) const;

    bool windowCreated_ = false;
    QPointer<TCVHeader> headerControl_;
    std::unique_ptr<TColumnCollection> columns_;
    std::unique_ptr<THeaderSettings> headerSettings_;
    int lastHScrollPos_ = -1;
    TImageList* htmlImages_ = nullptr;
    TAlign align_ = alNone;
    // The geometry SetBounds gave the control last, if it ever did.
    std::optional<QRect> boundsGeometry_;
    // The picture files decoded in the paint going on.
    std::unique_ptr<PictureDecodeBudget> paintPictures_;
    // The cursor the hand cursor stands in for.
    QCursor savedCursor_;
    // Repaints rows of the viewport, which the tree base never replaces.
    BlinkPhase blink_{*viewport()};
    NodeData<QVariant> nodeData_;
};

}  // namespace corvane
