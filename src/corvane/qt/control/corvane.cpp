#include "corvane/qt/control/corvane.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <climits>

#include "corvane/core/control/cell_cache.h"
#include "corvane/core/control/header_sections.h"
#include "corvane/qt/control/property_values.h"
#include "corvane/qt/font_cache.h"
#include "corvane/qt/picture_files.h"
#include "corvane/qt/tree_view_accessible.h"

namespace corvane {
namespace {

// Events after which fonts or colours may be realised differently: the
// cells painted before are laid out again.
bool EmptiesCellCache(QEvent::Type type) {
    return type == QEvent::FontChange || type == QEvent::ApplicationFontChange ||
           type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange;
}

}  // namespace

TCorvane::TCorvane(QWidget* parent)
    : TreeViewBase(parent),
      columns_(std::make_unique<TColumnCollection>(*this, columnList())),
      headerSettings_(std::make_unique<THeaderSettings>(*this)) {
    // The pointer over links is followed without a pressed button.
    viewport()->setMouseTracking(true);
    // The header settings' font is the control's own.
    connect(this, &TCorvane::fontChanged, headerSettings_.get(), &THeaderSettings::fontChanged);
    followFont(ToFont(font()));
    listenToRemovals();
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

int TCorvane::itemHeight() {
    HandleNeeded();
    return TreeViewBase::itemHeight();
}

void TCorvane::setItemHeight(int height) {
    if (height == settings().itemHeight) return;
    writableSettings().itemHeight = height;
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
    writableSettings().htmlImages = images;
    if (images) {
        connect(images, &QObject::destroyed, this,
                [this](QObject* component) { Notification(component, opRemove); });
    }
    repaintControl();
    if (changed) emit htmlImagesChanged();
}

// Every writer repaints; the NOTIFY signal tells of a new value.
void TCorvane::settingWritten(ControlSetting setting, bool changed) {
    repaintControl();
    if (setting == ControlSetting::ReadableColors) setReadableLines(readableColors());
    if (!changed) return;
    switch (setting) {
        case ControlSetting::AnchorHint:
            return emit anchorHintChanged();
        case ControlSetting::ColumnLines:
            return emit columnLinesChanged();
        case ControlSetting::Separator:
            return emit separatorChanged();
        case ControlSetting::URLColor:
            return emit urlColorChanged();
        case ControlSetting::SelectionColor:
            return emit selectionColorChanged();
        case ControlSetting::SelectionFontColor:
            return emit selectionFontColorChanged();
        case ControlSetting::ReadableColors:
            return emit readableColorsChanged();
        case ControlSetting::ElideCells:
            return emit elideCellsChanged();
        case ControlSetting::ControlFont:
            columns_->controlFontChanged();
            return emit fontChanged();
        case ControlSetting::Sort:
            if (headerControl_) headerControl_->update();
            return emit sortChanged();
        case ControlSetting::SortOnHeaderClick:
            return emit sortOnHeaderClickChanged();
    }
}

QString TCorvane::separatorProperty() const {
    return TextProperty(separator());
}

void TCorvane::setSeparatorProperty(const QString& separator) {
    setSeparator(BytesFromProperty(separator, this->separator()));
}

QColor TCorvane::selectionColorProperty() const {
    return ColorProperty(selectionColor());
}

void TCorvane::setSelectionColorProperty(const QColor& color) {
    setSelectionColor(ColorFromProperty(color, selectionColor()));
}

QColor TCorvane::selectionFontColorProperty() const {
    return ColorProperty(selectionFontColor());
}

void TCorvane::setSelectionFontColorProperty(const QColor& color) {
    setSelectionFontColor(ColorFromProperty(color, selectionFontColor()));
}

QColor TCorvane::urlColorProperty() const {
    return ColorProperty(urlColor());
}

void TCorvane::setURLColorProperty(const QColor& color) {
    setURLColor(ColorFromProperty(color, urlColor()));
}

QColor TCorvane::colorProperty() const {
    return ColorProperty(color());
}

void TCorvane::setColorProperty(const QColor& color) {
    setColor(ColorFromProperty(color, this->color()));
}

QFont TCorvane::fontProperty() const {
    return FontProperty(controlFont());
}

void TCorvane::setFontProperty(const QFont& font) {
    setControlFont(FontFromProperty(font, controlFont()));
}

void TCorvane::scheduleErrorReport() {
    QTimer::singleShot(0, this, [this] { reportPendingErrors(); });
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
    const ColumnList& columns = columnList();
    for (int i = 0; i < columns.Count(); ++i) {
        header->addSection(columns.Items(i).header());
        header->setSectionWidth(i, columns.Items(i).width());
    }
    repaintControl();
}

int TCorvane::firstCellLeft(NodeId node) const {
    return ClampPixels(labelStart(node) - horizontalScrollPosition());
}

void TCorvane::Notification(QObject* component, TOperation operation) {
    if (operation == opRemove && htmlImages_ && component == static_cast<QObject*>(htmlImages_)) {
        htmlImages_ = nullptr;
        writableSettings().htmlImages = nullptr;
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
// the desktop may realise the cells' fonts differently; the widget's new
// font, the application's, the parent's or a style sheet's, is followed.
bool TCorvane::event(QEvent* event) {
    if (EmptiesCellCache(event->type())) cellCache().clear();
    const bool handled = TreeViewBase::event(event);
    if (event->type() == QEvent::FontChange) followFont(ToFont(font()));
    if (event->type() == QEvent::ParentChange && windowCreated_) {
        DestroyWnd();
        CreateWnd();
    }
    return handled;
}

// The header's sections scroll with the columns; the tree repaints only when
// the position really changed.
void TCorvane::horizontalScrolled(int position) {
    if (position == lastHScrollPos_) return;
    repaintControl();
    lastHScrollPos_ = horizontalScrollPosition();
    if (TCVHeader* header = headerControl_) header->setOffset(lastHScrollPos_);
}

// The header's sections follow the columns, and so do the horizontal range,
// of which their widths are part, and the cells a screen reader reads.
void TCorvane::columnsChanged() {
    columns_->Update(nullptr);
    updateScrollBars();
    AnnounceRowsReset(*this);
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
        header->setOffset(horizontalScrollPosition());
        headerControl_ = header;
        SyncHeaderSections();
    }
    arrangeHeader();
    fitHeaderHeight();
    TreeViewBase::setItemHeight(settings().itemHeight);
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

// In the parent, above the tree (HeaderAbove); the rows keep the whole
// client area.
void TCorvane::placeHeaderAbove(TCVHeader& header) {
    if (header.parentWidget() != parentWidget()) {
        header.setParent(parentWidget());
        header.setVisible(!isHidden());
    }
    if (viewportMargins() != QMargins()) setViewportMargins(QMargins());
    const TRect above = HeaderAbove({x(), y(), x() + width(), y() + height()}, headerSettings_->height());
    header.setGeometry(above.left, above.top, above.width(), above.height());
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

// The width goes straight into the column, so the sections are not rebuilt;
// a section 0 dragged narrower than the tree's indent and pictures snaps
// back in the header too.
void TCorvane::HeaderSized(int section, int width) {
    const bool column = section >= 0 && section < columns_->Count();
    const int before = column ? columns_->Items(section).width() : 0;
    const int stored = sectionDragged(section, width);
    if (stored != width) {
        if (TCVHeader* header = headerControl_) header->setSectionWidth(section, stored);
    }
    if (column && stored != before) emit columns_->Items(section).widthChanged();
    updateScrollBars();
    repaintControl();
}

// The header's font is its parent's: the form's above the tree, the
// control's inside it.
void TCorvane::fitHeaderHeight() {
    TCVHeader* header = headerControl_;
    if (!header || settings().header.heightSet) return;
    const int fitting = fittingHeaderHeight(ToFont(header->font()));
    if (fitting != header->height()) headerSettings_->applyHeight(fitting);
}

void TCorvane::HeaderClicked(int sectionIdx) {
    if (OnHeaderClick) OnHeaderClick(this, sectionIdx);
    emit headerClicked(sectionIdx);
    // A press that drags a border sizes the column and sorts nothing.
    const TCVHeader* header = headerControl_.data();
    if (header == nullptr || !header->dragging()) headerSectionClicked(sectionIdx);
}

void TCorvane::HeaderRightClicked(int sectionIdx) {
    if (OnHeaderRightClick) OnHeaderRightClick(this, sectionIdx);
    emit headerRightClicked(sectionIdx);
}

}  // namespace corvane
