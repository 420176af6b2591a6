// TCorvane: a tree view whose nodes are rows of cells under a header. A
// node's text holds its cells one after another, divided by the separator;
// every cell and every header caption is markup.
//
// Links work from the keyboard as well as with the pointer. Enter on the
// selected row clicks its first link: the cells of the columns left to right
// (the first cell alone without columns; fields past the last column, which
// are never shown, do not count), in each the first link of its text. Ctrl+C
// copies the selected row as plain text (MarkupToPlainText of the whole
// node text, separators included) and, when the row holds a link, the first
// link's target on a second line after a "\n".
//
// This file is the control as an object: its properties and defaults, the
// header it creates the first time its window is needed and keeps placed
// above the tree, the header's sections rebuilt from the columns, and the
// column geometry that drawing and hit-testing share.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "corvane/qt/control/blinking.h"
#include "corvane/qt/control/column_item.h"
#include "corvane/qt/control/cv_header.h"
#include "corvane/qt/control/events.h"
#include "corvane/qt/control/header_settings.h"
#include "corvane/core/control/cell_geometry.h"
#include "corvane/core/control/cut_cells.h"
#include "corvane/core/control/link_hover.h"
#include "corvane/qt/timage_list.h"
#include "corvane/qt/tree_view_base.h"
#include "corvane/renderer/canvas.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/rect.h"

namespace corvane {

// How a control stands in its parent; the parent passes an aligned
// control's bounds to SetBounds.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// What happened to a component the control refers to.
enum TOperation { opInsert, opRemove };

class CellCache;
class PictureDecodeBudget;

class TCorvane : public TreeViewBase, private LinkHover::Host {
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

public:
    explicit TCorvane(QWidget* parent = nullptr);
    ~TCorvane() override;

    bool anchorHint() const { return anchorHint_; }
    void setAnchorHint(bool hint);
    TColumnCollection& columns() const { return *columns_; }
    // Copies the given columns; the control keeps its own collection.
    void setColumns(const TColumnCollection& columns) { columns_->Assign(columns); }
    bool columnLines() const { return columnLines_; }
    // Lines between columns want room: the cells keep 4 pixels free at their
    // right with lines and 2 without.
    void setColumnLines(bool lines);
    int cellGap() const { return cellGap_; }
    const std::string& separator() const { return separator_; }
    void setSeparator(std::string separator);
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
    TColor selectionColor() const { return selectionColor_; }
    void setSelectionColor(TColor color);
    TColor selectionFontColor() const { return selectionFontColor_; }
    void setSelectionFontColor(TColor color);
    TColor urlColor() const { return urlColor_; }
    void setURLColor(TColor color);
    const Font& controlFont() const { return font_; }
    Font& controlFontObject() { return font_; }
    void setControlFont(const Font& font);
    TAlign align() const { return align_; }
    void setAlign(TAlign align) { align_ = align; }

    TCVHeader* HeaderControl() const { return headerControl_; }
    // A cell or caption that cannot be drawn or hit-tested must not stop the
    // paint or the mouse; each distinct error is reported once, after the
    // event. The header reports through its owner.
    void reportPaintError(const std::string& message);
    // How cells and header captions are painted: links in the link colour,
    // pictures from the HTML images, blinking text as the phase says.
    DrawMarkupOptions paintingOptions(bool blinkVisible) const;
    int LastHScrollPos() const { return lastHScrollPos_; }
    // The blink of the cells' text after BLINK tags.
    BlinkPhase& blinkPhase() { return blink_; }
    // The cells painted before, replayed rather than laid out again
    // (control/cell_cache.h).
    CellCache& cellCache() const { return *cellCache_; }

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
    // The width column i takes in the geometry: its own for every column
    // but the last; the control's width for the last, for any index beyond
    // it, and for every index without columns.
    int GetColumnWidth(int index) const;
    // The font of column i, or the control's font past the last column.
    const Font& GetColumnFont(int index) const;
    // Where column i begins and ends, in tree-client x without scrolling:
    // from the sum of the widths before it to that sum plus its width, and
    // the last column to the control's width.
    int ColumnLeft(int index) const;
    int ColumnRight(int index) const;
    // Those edges, the cells' rectangles and the column lines, as they stand
    // now (cell_geometry.h).
    CellGeometry cellGeometry() const;

    // Where cell i of a row stands, in tree-client x: from the start of its
    // column (the first cell from firstCellLeft, where the node's indent and
    // picture end) to the end of its column less the cell gap. The same
    // rectangles serve drawing and finding the link under the pointer.
    TRect CellRect(int index, int firstCellLeft, int top, int bottom) const;

    void Notification(QObject* component, TOperation operation);

    // Cell `index` of a node text (0-based, split at the separator); past the
    // last field an empty text, for a negative index the whole text.
    std::string GetCellText(int index, std::string_view text) const;
    // The target of the link under the point (client coordinates) in the
    // node's row, or an empty text. The cell under the point is laid out in
    // the rectangle and font in which it is drawn. A picture file of the cell
    // that is not a readable picture throws InvalidPictureError.
    std::string AnchorAtPoint(NodeId node, int x, int y) const;
    const std::string& LastAnchor() const { return linkHover_.lastAnchor(); }

    TCVHeaderClickEvent OnHeaderClick;
    TCVHeaderClickEvent OnHeaderRightClick;
    TAnchorEvent OnAnchorClick;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;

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

    void headerClicked(int sectionIdx);
    void headerRightClicked(int sectionIdx);
    void anchorClicked(corvane::NodeId node, const std::string& anchor);
    void anchorEntered(corvane::NodeId node, const std::string& anchor);
    void anchorExited(corvane::NodeId node, const std::string& anchor);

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
    // Draws one cell through the renderer: the one place where cells meet it.
    // A cell drawn before in the same context is replayed from the cell
    // cache, which takes the canvas to measure as the painter's canvas does.
    // Its result (how wide and tall its lines are) tells the row's painting
    // whether the cell was cut.
    virtual void drawCell(Canvas& canvas, std::string_view markup, const TRect& rect);
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Links react to the pointer: the hand cursor and the enter and exit
    // events while moving, the exit when the pointer leaves the rows, the
    // click event on a left press, the target as a hint.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Enter clicks the selected row's first link, Ctrl+C copies the row.
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void horizontalScrolled(int position) override;

private:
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
    void repaintControl() { viewport()->update(); }
    void paintCells(QPainter& painter, const RowPaint& row, const CellGeometry& cells);
    // Where a node's first cell begins: after its indent and the tree's
    // picture, moved by horizontal scrolling.
    int firstCellLeft(NodeId node) const;
    // AnchorAtPoint for the mouse handlers, which must not let an error out:
    // it is reported, and the point is on no link.
    std::string anchorUnderPointer(NodeId node, QPoint point);
    void linkEntered(NodeId node, const std::string& anchor) override;
    void linkExited(NodeId node, const std::string& anchor) override;
    void showHandCursor(bool hand) override;
    void clickAnchor(NodeId node, const std::string& anchor);
    // The target of the node's first link in column order, or empty.
    std::string firstLinkOf(NodeId node) const;
    // How many of a row's cells the pointer and the keys reach.
    int reachableCells() const;
    void copyRow(NodeId node);
    void raise(const TAnchorEvent& event, NodeId node, const std::string& anchor);
    void paintColumnLines(QPainter& painter);
    // A cut cell under the point shows its whole plain text as a tooltip.
    bool showCutCellText(QPoint point);
    void drawFocusFrame(QPainter& painter, const QRect& rect) const;

    bool windowCreated_ = false;
    QPointer<TCVHeader> headerControl_;
    std::unique_ptr<TColumnCollection> columns_;
    std::unique_ptr<THeaderSettings> headerSettings_;
    bool anchorHint_ = false;
    bool columnLines_ = true;
    int cellGap_ = 2;
    int lastHScrollPos_ = -1;
    std::string separator_ = ";";
    int storedItemHeight_ = 16;
    TColor urlColor_ = clBlue;
    TImageList* htmlImages_ = nullptr;
    TColor selectionColor_ = clHighlight;
    TColor selectionFontColor_ = clHighlightText;
    Font font_;
    TAlign align_ = alNone;
    // The geometry SetBounds gave the control last, if it ever did.
    std::optional<QRect> boundsGeometry_;
    std::set<std::string> reportedPaintErrors_;
    // The result of the cell drawCell drew last, and the cells of the last
    // paint whose lines did not fit their rectangle.
    DrawMarkupResult lastCell_;
    CutCells cutCells_;
    // The picture files decoded in the paint going on.
    std::unique_ptr<PictureDecodeBudget> paintPictures_;
    LinkHover linkHover_{*this};
    // The cursor the hand cursor stands in for.
    QCursor savedCursor_;
    // Repaints rows of the viewport, which the tree base never replaces.
    BlinkPhase blink_{*viewport()};
    std::unique_ptr<CellCache> cellCache_;
};

}  // namespace corvane
