#include "corvane/qt/control/corvane.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "corvane/qt/control/cell_cache.h"
#include "corvane/qt/control/property_values.h"
#include "corvane/qt/picture_files.h"

namespace corvane {
namespace {

// Where the header stands when it is made, whatever the header settings say.
constexpr int InitialHeaderOffset = 16;
constexpr int InitialHeaderHeight = 18;
// The header's bottom rows lie over the tree's top rows.
constexpr int HeaderOverlap = 2;

// A writer's work: stores the value, repaints the rows, and tells of a
// change through the property's NOTIFY signal.
template <class Value>
void StoreAndRepaint(TCorvane& control, Value& field, const Value& value, void (TCorvane::*changed)()) {
    const bool differs = value != field;
    field = value;
    control.viewport()->update();
    if (differs) emit(control.*changed)();
}

}  // namespace

TCorvane::TCorvane(QWidget* parent)
    : TreeViewBase(parent),
      columns_(std::make_unique<TColumnCollection>(*this)),
      headerSettings_(std::make_unique<THeaderSettings>(*this)),
      cellCache_(std::make_unique<CellCache>()) {
    // The pointer over links is followed without a pressed button.
    viewport()->setMouseTracking(true);
    // The header settings' font is the control's own.
    connect(this, &TCorvane::fontChanged, headerSettings_.get(), &THeaderSettings::fontChanged);
}

// The columns go first, then the header settings; the header goes with the
// control, unless its parent took it already.
// An image list that is the control's child goes only after this part of
// the control is gone: it must not be told of then.
TCorvane::~TCorvane() {
    if (htmlImages_) disconnect(htmlImages_, &QObject::destroyed, this, nullptr);
    columns_.reset();
    headerSettings_.reset();
    delete headerControl_.data();
}

void TCorvane::setAnchorHint(bool hint) {
    if (hint == anchorHint_) return;
    anchorHint_ = hint;
    emit anchorHintChanged();
}

void TCorvane::setColumnLines(bool lines) {
    if (lines == columnLines_) return;
    columnLines_ = lines;
    cellGap_ = lines ? 4 : 2;
    repaintControl();
    emit columnLinesChanged();
}

void TCorvane::setSeparator(std::string separator) {
    StoreAndRepaint(*this, separator_, separator, &TCorvane::separatorChanged);
}

int TCorvane::itemHeight() {
    HandleNeeded();
    return TreeViewBase::itemHeight();
}

void TCorvane::setItemHeight(int height) {
    if (height == storedItemHeight_) return;
    storedItemHeight_ = height;
    HandleNeeded();
    TreeViewBase::setItemHeight(height);
}

int TCorvane::indent() {
    HandleNeeded();
    return TreeViewBase::indent();
}

void TCorvane::setIndent(int indent) {
    HandleNeeded();
    TreeViewBase::setIndent(indent);
}

// A header above the control goes with it; one inside it follows anyway.
void TCorvane::setVisible(bool visible) {
    const bool wasVisible = visibleFlag();
    TreeViewBase::setVisible(visible);
    TCVHeader* header = headerControl_;
    if (header && header->parentWidget() != this) header->setVisible(visible);
    if (visibleFlag() != wasVisible) emit visibleChanged();
}

// The image list is not owned: when it goes, the control forgets it.
void TCorvane::setHTMLImages(TImageList* images) {
    if (htmlImages_) disconnect(htmlImages_, &QObject::destroyed, this, nullptr);
    const bool changed = images != htmlImages_;
    htmlImages_ = images;
    if (images) {
        connect(images, &QObject::destroyed, this,
                [this](QObject* component) { Notification(component, opRemove); });
    }
    repaintControl();
    if (changed) emit htmlImagesChanged();
}

void TCorvane::setSelectionColor(TColor color) {
    StoreAndRepaint(*this, selectionColor_, color, &TCorvane::selectionColorChanged);
}

void TCorvane::setSelectionFontColor(TColor color) {
    StoreAndRepaint(*this, selectionFontColor_, color, &TCorvane::selectionFontColorChanged);
}

void TCorvane::setURLColor(TColor color) {
    StoreAndRepaint(*this, urlColor_, color, &TCorvane::urlColorChanged);
}

void TCorvane::setControlFont(const Font& font) {
    StoreAndRepaint(*this, font_, font, &TCorvane::fontChanged);
}

QString TCorvane::separatorProperty() const {
    return TextProperty(separator_);
}

void TCorvane::setSeparatorProperty(const QString& separator) {
    setSeparator(BytesFromProperty(separator, separator_));
}

QColor TCorvane::selectionColorProperty() const {
    return ColorProperty(selectionColor_);
}

void TCorvane::setSelectionColorProperty(const QColor& color) {
    setSelectionColor(ColorFromProperty(color, selectionColor_));
}

QColor TCorvane::selectionFontColorProperty() const {
    return ColorProperty(selectionFontColor_);
}

void TCorvane::setSelectionFontColorProperty(const QColor& color) {
    setSelectionFontColor(ColorFromProperty(color, selectionFontColor_));
}

QColor TCorvane::urlColorProperty() const {
    return ColorProperty(urlColor_);
}

void TCorvane::setURLColorProperty(const QColor& color) {
    setURLColor(ColorFromProperty(color, urlColor_));
}

QColor TCorvane::colorProperty() const {
    return ColorProperty(color());
}

void TCorvane::setColorProperty(const QColor& color) {
    setColor(ColorFromProperty(color, this->color()));
}

QFont TCorvane::fontProperty() const {
    return FontProperty(font_);
}

void TCorvane::setFontProperty(const QFont& font) {
    setControlFont(FontFromProperty(font, font_));
}

// An aligned control keeps the top it was given for its header and moves the
// tree down below it; any other control keeps its top for the tree and puts
// the header above. The geometry is recorded before it is set, so that the
// move and resize events it sends already find the control placed by its
// form.
void TCorvane::SetBounds(int left, int top, int width, int height) {
    const bool aligned = align_ == alTop || align_ == alClient;
    const int treeTop = aligned ? top + headerSettings_->height() - HeaderOverlap : top;
    boundsGeometry_ = QRect(left, treeTop, width, height);
    setGeometry(*boundsGeometry_);
    // Size limits may have changed what was asked for.
    boundsGeometry_ = geometry();
    arrangeHeader();
}

bool TCorvane::placedByForm() const {
    return parentWidget() && boundsGeometry_ == geometry();
}

void TCorvane::headerHeightChanged(int previousBoundsTop) {
    if (placedByForm()) {
        setTop(previousBoundsTop);
    } else {
        arrangeHeader();
    }
}

int TCorvane::boundsTop() const {
    const bool aligned = align_ == alTop || align_ == alClient;
    return aligned ? y() - (headerSettings_->height() - HeaderOverlap) : y();
}

QRect TCorvane::GetClientRect() const {
    QRect client = viewport()->rect();
    client.setBottom(client.bottom() + headerSettings_->height());
    return client;
}

void TCorvane::SyncHeaderSections() {
    TCVHeader* header = headerControl_;
    if (!header) return;
    header->clearSections();
    const ColumnList& columns = columns_->list();
    for (int i = 0; i < columns.count(); ++i) {
        header->addSection(columns.at(i).header);
        header->setSectionWidth(i, columns.at(i).width);
    }
    repaintControl();
}

int TCorvane::GetColumnWidth(int index) const {
    if (index >= 0 && index < columns_->Count() - 1) return columns_->list().at(index).width;
    return width();
}

const Font& TCorvane::GetColumnFont(int index) const {
    return columns_->list().fontOf(index, font_);
}

CellGeometry TCorvane::cellGeometry() const {
    return columns_->list().geometry(width(), cellGap_);
}

int TCorvane::ColumnLeft(int index) const {
    return cellGeometry().left(index);
}

int TCorvane::ColumnRight(int index) const {
    return cellGeometry().right(index);
}

TRect TCorvane::CellRect(int index, int firstCellLeft, int top, int bottom) const {
    return cellGeometry().cell(index, firstCellLeft, top, bottom);
}

int TCorvane::firstCellLeft(NodeId node) const {
    return ClampPixels(labelStart(node) - horizontalScrollPosition());
}

void TCorvane::Notification(QObject* component, TOperation operation) {
    if (operation == opRemove && htmlImages_ && component == static_cast<QObject*>(htmlImages_)) {
        htmlImages_ = nullptr;
        emit htmlImagesChanged();
    }
}

void TCorvane::showEvent(QShowEvent* event) {
    HandleNeeded();
    TreeViewBase::showEvent(event);
}

void TCorvane::hideEvent(QHideEvent* event) {
    blink_.stop();
    TreeViewBase::hideEvent(event);
}

void TCorvane::moveEvent(QMoveEvent* event) {
    TreeViewBase::moveEvent(event);
    arrangeHeader();
}

void TCorvane::resizeEvent(QResizeEvent* event) {
    TreeViewBase::resizeEvent(event);
    arrangeHeader();
}

// Moving the control to another parent re-creates its window, and a header
// above the control follows it into the new parent. New fonts or colours of
// the desktop may realise the cells' fonts differently.
bool TCorvane::event(QEvent* event) {
    if (EmptiesCellCache(event->type())) cellCache_->clear();
    const bool handled = TreeViewBase::event(event);
    if (event->type() == QEvent::ParentChange && windowCreated_) {
        DestroyWnd();
        CreateWnd();
    }
    return handled;
}

// The header does not scroll; the tree repaints only when the position
// really changed.
void TCorvane::horizontalScrolled(int position) {
    if (position == lastHScrollPos_) return;
    repaintControl();
    lastHScrollPos_ = horizontalScrollPosition();
}

void TCorvane::HandleNeeded() {
    if (!windowCreated_) CreateWnd();
}

// A new header has its sections built from the columns at once, so that
// columns added before the window existed show their captions.
void TCorvane::CreateWnd() {
    windowCreated_ = true;
    TCVHeader* header = headerControl_;
    if (!header) {
        header = new TCVHeader(*this);
        header->setGeometry(x(), y() - InitialHeaderOffset, width() - 1, InitialHeaderHeight);
        header->setBorderStyle(bsSingle);
        header->OnSized = [this](HeaderBase&, int section, int width) { HeaderSized(section, width); };
        header->OnClick = [this](QObject*, int section) { HeaderClicked(section); };
        header->OnRightClick = [this](QObject*, int section) { HeaderRightClicked(section); };
        headerControl_ = header;
        SyncHeaderSections();
    }
    arrangeHeader();
    TreeViewBase::setItemHeight(storedItemHeight_);
}

void TCorvane::DestroyWnd() {
    windowCreated_ = false;
}

void TCorvane::arrangeHeader() {
    TCVHeader* header = headerControl_;
    if (!header) return;
    if (placedByForm()) {
        placeHeaderAbove(*header);
    } else {
        placeHeaderInside(*header);
    }
}

// In the parent, above the tree: one pixel narrower, its bottom two pixels
// over the tree's top; the rows keep the whole client area.
void TCorvane::placeHeaderAbove(TCVHeader& header) {
    if (header.parentWidget() != parentWidget()) {
        header.setParent(parentWidget());
        header.setVisible(!isHidden());
    }
    if (viewportMargins() != QMargins()) setViewportMargins(QMargins());
    const int headerHeight = headerSettings_->height();
    header.setGeometry(x(), y() - (headerHeight - HeaderOverlap), width() - 1, headerHeight);
}

// Inside the frame, over the rows and as wide as they are, as a Qt item view
// holds its header: the rows move down by the header's height, and the
// scroll bars stay in view beside it.
void TCorvane::placeHeaderInside(TCVHeader& header) {
    if (header.parentWidget() != this) {
        header.setParent(this);
        header.show();
    }
    const int headerHeight = headerSettings_->height();
    const QMargins margins(0, headerHeight, 0, 0);
    if (viewportMargins() != margins) setViewportMargins(margins);
    const QRect rows = viewport()->geometry();
    header.setGeometry(rows.left(), rows.top() - headerHeight, rows.width(), headerHeight);
}

// Column 0 cannot be narrower than the indent and the tree's pictures; the
// width goes straight into the column, so the sections are not rebuilt.
void TCorvane::HeaderSized(int section, int width) {
    const int minWidth = TreeViewBase::indent() + imageWidth();
    if (section == 0 && width < minWidth) {
        width = minWidth;
        if (TCVHeader* header = headerControl_) header->setSectionWidth(0, minWidth);
    }
    if (section >= 0 && section < columns_->Count()) columns_->Items(section).storeDraggedWidth(width);
    repaintControl();
}

void TCorvane::HeaderClicked(int sectionIdx) {
    if (OnHeaderClick) OnHeaderClick(this, sectionIdx);
    emit headerClicked(sectionIdx);
}

void TCorvane::HeaderRightClicked(int sectionIdx) {
    if (OnHeaderRightClick) OnHeaderRightClick(this, sectionIdx);
    emit headerRightClicked(sectionIdx);
}

}  // namespace corvane
