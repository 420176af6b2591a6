#include "corvane/control/corvane.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace corvane {
namespace {

// Where the header stands when it is made, whatever the header settings say.
constexpr int InitialHeaderOffset = 16;
constexpr int InitialHeaderHeight = 18;
// The header's bottom rows lie over the tree's top rows.
constexpr int HeaderOverlap = 2;

}  // namespace

TCorvane::TCorvane(QWidget* parent)
    : TreeViewBase(parent),
      columns_(std::make_unique<TColumnCollection>(*this)),
      headerSettings_(std::make_unique<THeaderSettings>(*this)) {
    // The pointer over links is followed without a pressed button.
    viewport()->setMouseTracking(true);
}

// The columns go first, then the header settings; the header goes with the
// control, unless its parent took it already.
TCorvane::~TCorvane() {
    columns_.reset();
    headerSettings_.reset();
    delete headerControl_.data();
}

void TCorvane::setColumnLines(bool lines) {
    if (lines == columnLines_) return;
    columnLines_ = lines;
    cellGap_ = lines ? 4 : 2;
    repaintControl();
}

void TCorvane::setSeparator(std::string separator) {
    separator_ = std::move(separator);
    repaintControl();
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

void TCorvane::setVisible(bool visible) {
    TreeViewBase::setVisible(visible);
    // A header without a parent would be a window of its own.
    TCVHeader* header = headerControl_;
    if (header && header->parentWidget()) header->setVisible(visible);
}

// The image list is not owned: when it goes, the control forgets it.
void TCorvane::setHTMLImages(TImageList* images) {
    if (htmlImages_) disconnect(htmlImages_, &QObject::destroyed, this, nullptr);
    htmlImages_ = images;
    if (images) {
        connect(images, &QObject::destroyed, this,
                [this](QObject* component) { Notification(component, opRemove); });
    }
    repaintControl();
}

void TCorvane::setSelectionColor(TColor color) {
    selectionColor_ = color;
    repaintControl();
}

void TCorvane::setSelectionFontColor(TColor color) {
    selectionFontColor_ = color;
    repaintControl();
}

void TCorvane::setURLColor(TColor color) {
    urlColor_ = color;
    repaintControl();
}

void TCorvane::setControlFont(const Font& font) {
    font_ = font;
    repaintControl();
}

// An aligned control keeps the top it was given for its header and moves the
// tree down below it; any other control keeps its top for the tree and puts
// the header above.
void TCorvane::SetBounds(int left, int top, int width, int height) {
    const bool aligned = align_ == alTop || align_ == alClient;
    const int treeTop = aligned ? top + headerSettings_->height() - HeaderOverlap : top;
    setGeometry(left, treeTop, width, height);
    placeHeader(left, treeTop, width);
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
    for (int i = 0; i < columns_->Count(); ++i) {
        header->addSection(columns_->Items(i).header());
        header->setSectionWidth(i, columns_->Items(i).width());
    }
    repaintControl();
}

int TCorvane::GetColumnWidth(int index) const {
    if (index >= 0 && index < columns_->Count() - 1) return columns_->Items(index).width();
    return width();
}

const Font& TCorvane::GetColumnFont(int index) const {
    if (index >= 0 && index < columns_->Count()) return columns_->Items(index).font();
    return font_;
}

int TCorvane::ColumnLeft(int index) const {
    long long edge = 0;
    for (int i = 0; i < index; ++i) edge = nextEdge(edge, i);
    return static_cast<int>(std::clamp<long long>(edge, INT_MIN, INT_MAX));
}

int TCorvane::ColumnRight(int index) const {
    return static_cast<int>(std::clamp<long long>(nextEdge(ColumnLeft(index), index), INT_MIN, INT_MAX));
}

// The right edge of column i from its left edge: the last column ends at the
// control's width, every other one a column width further on.
long long TCorvane::nextEdge(long long left, int index) const {
    return index == columns_->Count() - 1 ? width() : left + GetColumnWidth(index);
}

void TCorvane::Notification(QObject* component, TOperation operation) {
    if (operation == opRemove && htmlImages_ && component == static_cast<QObject*>(htmlImages_)) {
        htmlImages_ = nullptr;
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
    placeHeader(x(), y(), width());
}

void TCorvane::resizeEvent(QResizeEvent* event) {
    TreeViewBase::resizeEvent(event);
    placeHeader(x(), y(), width());
}

// Moving the control to another parent re-creates its window, and the
// header follows it into the new parent.
bool TCorvane::event(QEvent* event) {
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
    }
    header->setParent(parentWidget());
    // A header without a parent would be a window of its own.
    if (parentWidget()) header->setVisible(!isHidden());
    TreeViewBase::setItemHeight(storedItemHeight_);
}

void TCorvane::DestroyWnd() {
    windowCreated_ = false;
}

// The header above the tree: one pixel narrower, its bottom two pixels over
// the tree's top. Also after a move or resize made by Qt itself (a layout).
void TCorvane::placeHeader(int left, int treeTop, int width) {
    TCVHeader* header = headerControl_;
    if (!header) return;
    const int headerHeight = headerSettings_->height();
    header->setGeometry(left, treeTop - (headerHeight - HeaderOverlap), width - 1, headerHeight);
}

// Column 0 cannot be narrower than the indent and the tree's pictures; the
// width goes straight into the column, so the sections are not rebuilt.
void TCorvane::HeaderSized(int section, int width) {
    int minWidth = TreeViewBase::indent() + (images() ? images()->width() : 0);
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
