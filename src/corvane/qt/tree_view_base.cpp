#include "corvane/qt/tree_view_base.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "corvane/core/control/node_states.h"
#include "corvane/core/control/visible_rows.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/colors.h"
#include "corvane/qt/timage_list.h"
#include "corvane/qt/tree_view_accessible.h"
#include "corvane/renderer/contrast.h"
#include "corvane/renderer/pixels.h"

namespace corvane {
namespace {

// The classic style draws dotted tree lines and boxed plus and minus signs;
// the application's own style may draw arrows instead.
std::unique_ptr<QStyle> ClassicBranchStyle() {
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Windows")));
}

}  // namespace

// What the view shows of the nodes, apart from the model.
struct TreeViewTable {
    NodeStates states;
    VisibleRows rows;
};

TreeViewBase::TreeViewBase(QWidget* parent)
    : QAbstractScrollArea(parent),
      table_(std::make_unique<TreeViewTable>()),
      labels_(font()),
      branchStyle_(ClassicBranchStyle()) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(indent_);
    InstallTreeViewAccessibility();
    model_.addObserver(*this);
}

// An image list that is the view's child goes only after this part of the
// view is gone: it must not be told of then.
TreeViewBase::~TreeViewBase() {
    model_.removeObserver(*this);
    if (images_) disconnect(images_, &QObject::destroyed, this, nullptr);
}

// Inside a batch the rows are laid out once, at its end.
void TreeViewBase::nodeAdded(NodeId node) {
    showSubtreeRows(node);
}

// A node shows when every node above it is expanded. Its rows, its own and
// those of its shown descendants, come right before the row of the node
// after its subtree, if any. Rows still to be laid out take them with the
// rest.
void TreeViewBase::showSubtreeRows(NodeId node) {
    if (!layoutValid_ || model_.updating()) return invalidateLayout();
    viewport()->update();
    if (!inVisibleRow(node)) return;
    VisibleRows& rows = table_->rows;
    const NodeId following = nodes().nextOutside(node);
    const std::optional<std::size_t> before = following == NoNode ? std::nullopt : rows.rowOf(following);
    const std::size_t row = before.value_or(rows.count());
    const std::size_t countBefore = rows.count();
    rows.insertSubtree(nodes(), table_->states, row, node);
    const std::size_t count = rows.count() - countBefore;
    rowsShown(row, count);
    keepFirstRow(row, count, true);
    AnnounceRowsInserted(*this, row, count);
    rowsChanged();
}

std::optional<TreeViewBase::RowRange> TreeViewBase::hideSubtreeRows(NodeId node) {
    if (!layoutValid_ || model_.updating()) {
        onlyNodesRemoved_ = layoutValid_ || onlyNodesRemoved_;
        layoutValid_ = false;
        forgetContentWidth();
        return std::nullopt;
    }
    const std::optional<std::size_t> row = rowOfNode(node);
    if (!row) return std::nullopt;
    VisibleRows& rows = table_->rows;
    const std::size_t count = 1 + rows.descendantRows(nodes(), *row);
    rowsHiding(*row, count);
    rows.erase(*row, count);
    keepFirstRow(*row, count, false);
    viewport()->update();
    return RowRange{*row, count};
}

// Rows that come or go above the first row in view move it by as many rows:
// it shows the same node. Rows at the very top of an unscrolled view push
// the others down.
void TreeViewBase::keepFirstRow(std::size_t row, std::size_t count, bool inserted) {
    const std::size_t first = firstVisibleRow();
    updateScrollBars();
    std::size_t kept = first;
    if (inserted && (row < first || (row == first && first > 0))) kept = first + count;
    if (!inserted && row < first) kept = row + count <= first ? first - count : row;
    if (kept != first) verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(kept, INT_MAX)));
}

// The rows the subtree takes are known while it is still linked.
void TreeViewBase::nodeRemoving(NodeId node) {
    heir_ = selected_ != NoNode && nodes().isInSubtree(selected_, node) ? nodes().heirOf(node) : selected_;
    removedRows_ = hideSubtreeRows(node);
}

// The rows are gone already, or are laid out again with the rest; the
// selection moves, and a screen reader hears of the rows, once the nodes
// are gone.
void TreeViewBase::nodeRemoved(NodeId, NodeId) {
    const NodeId left = selected_;
    selected_ = heir_;
    if (!layoutValid_) {
        if (!model_.updating()) invalidateLayout();
    } else if (const std::optional<RowRange> removed = std::exchange(removedRows_, std::nullopt)) {
        AnnounceRowsRemoved(*this, removed->first, removed->count);
        rowsChanged();
    }
    selectionMoved(left);
}

// The first row in view keeps its node through the whole move, unless the
// node moves with the subtree: leaving, the subtree's rows may pull the
// view's end up past it.
void TreeViewBase::nodeMoving(NodeId node) {
    const NodeId top = layoutValid_ && !model_.updating() ? topRowNode() : NoNode;
    movingTop_ = top != NoNode && !nodes().isInSubtree(top, node) ? top : NoNode;
    if (const std::optional<RowRange> moved = hideSubtreeRows(node))
        AnnounceRowsRemoved(*this, moved->first, moved->count);
}

void TreeViewBase::nodeMoved(NodeId node, NodeId) {
    showSubtreeRows(node);
    if (movingTop_ != NoNode && layoutValid_) scrollNodeToTop(movingTop_);
    movingTop_ = NoNode;
}

// The reordered rows are laid out again where they stand, the first row in
// view keeping its node; a batch lays them out at its end.
void TreeViewBase::childrenReordered(NodeId parent, bool) {
    if (model_.updating() || !layoutValid_ || parent == NoNode) {
        const NodeId top = model_.updating() || !layoutValid_ ? NoNode : topRowNode();
        invalidateLayout();
        if (top != NoNode) scrollNodeToTop(top);
        return;
    }
    const std::optional<std::size_t> row = rowOfNode(parent);
    if (!row || !table_->states.isExpanded(parent)) return;
    VisibleRows& rows = table_->rows;
    const std::size_t count = rows.descendantRows(nodes(), *row);
    const std::size_t first = firstVisibleRow();
    const NodeId top = rows.node(first);
    rows.collapsed(nodes(), *row);
    rows.expanded(nodes(), table_->states, *row);
    if (first > *row && first <= *row + count) scrollNodeToTop(top);
    viewport()->update();
    AnnounceRowsRemoved(*this, *row + 1, count);
    AnnounceRowsInserted(*this, *row + 1, count);
    rowsChanged();
}

void TreeViewBase::nodeChanged(NodeId node, NodeChange change) {
    if (change == NodeChange::Text) labelChanged(node);
    if (!model_.updating()) viewport()->update();
}

void TreeViewBase::nodesCleared() {
    batchTop_ = NoNode;
    table_->states.clear();
    table_->rows.clear();
    const NodeId left = selected_;
    selected_ = NoNode;
    // Node ids start again from 0: the accessible rows of the old nodes go
    // now, before a batch adds new nodes under the same ids.
    if (model_.updating()) AnnounceRowsReset(*this);
    invalidateLayout();
    if (left != NoNode) currentChanged(NoNode, NoNode);
}

// The first row in view keeps its node through a batch that leaves it.
void TreeViewBase::updateBegan() {
    batchTop_ = layoutValid_ ? topRowNode() : NoNode;
    viewport()->setUpdatesEnabled(false);
}

void TreeViewBase::updateEnded() {
    const bool moved = !layoutValid_;
    relayout();
    if (moved && batchTop_ != NoNode && nodes().contains(batchTop_)) scrollNodeToTop(batchTop_);
    batchTop_ = NoNode;
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
}

// Each root is a row from the moment it is loaded, as nothing loaded is
// expanded, and its label is measured while its text is at hand.
void TreeViewBase::loadStarted() {
    loading_ = std::make_unique<TreeViewTable>();
}

void TreeViewBase::rootLoaded(NodeId root, std::string_view text) {
    if (!loading_) return;
    loading_->rows.append(root);
    if (const std::optional<long long> width = labelWidthFromText(text, labels_))
        loading_->states.setLabelWidth(root, LabelWidths::Kept(*width));
}

// Nodes put in place without a load carry nothing the view knows of.
void TreeViewBase::nodesReplaced() {
    batchTop_ = NoNode;
    const bool loaded = loading_ != nullptr;
    table_ = loaded ? std::move(loading_) : std::make_unique<TreeViewTable>();
    const NodeId left = selected_;
    selected_ = NoNode;
    layoutValid_ = loaded;
    onlyNodesRemoved_ = false;
    forgetContentWidth();
    AnnounceRowsReset(*this);
    if (!model_.updating()) relayout();
    if (left != NoNode) currentChanged(NoNode, NoNode);
}

void TreeViewBase::loadAbandoned() {
    loading_.reset();
}

void TreeViewBase::setIndent(int pixels) {
    const int old = indent_;
    indent_ = std::max(0, pixels);
    horizontalScrollBar()->setSingleStep(std::max(1, indent_));
    forgetContentWidth();
    updateScrollBars();
    viewport()->update();
    if (indent_ != old) emit indentChanged();
}

void TreeViewBase::setItemHeight(int pixels) {
    const int old = itemHeight_;
    itemHeight_ = std::max(1, pixels);
    updateScrollBars();
    viewport()->update();
    if (itemHeight_ != old) emit itemHeightChanged();
}

void TreeViewBase::setImages(TImageList* images) {
    if (images_) disconnect(images_, &QObject::destroyed, this, nullptr);
    images_ = images;
    if (images) connect(images, &QObject::destroyed, this, [this] { setImages(nullptr); });
    forgetContentWidth();
    updateScrollBars();
    viewport()->update();
}

void TreeViewBase::setColor(TColor color) {
    const TColor old = color_;
    color_ = color;
    viewport()->update();
    if (color_ != old) emit colorChanged();
}

void TreeViewBase::setReadableLines(bool readable) {
    readableLines_ = readable;
    viewport()->update();
}

std::optional<std::size_t> TreeViewBase::rowAt(QPoint point) const {
    ensureLayout();
    if (point.y() < 0) return std::nullopt;
    const std::size_t row = firstVisibleRow() + static_cast<std::size_t>(point.y() / itemHeight_);
    if (row >= table_->rows.count()) return std::nullopt;
    return row;
}

NodeId TreeViewBase::nodeAt(QPoint point) const {
    const std::optional<std::size_t> row = rowAt(point);
    return row ? table_->rows.node(*row) : NoNode;
}

QRect TreeViewBase::rectOfRow(std::size_t row) const {
    const auto offset = static_cast<long long>(row) - static_cast<long long>(firstVisibleRow());
    const long long top = std::clamp<long long>(offset * itemHeight_, INT_MIN / 2, INT_MAX / 2);
    return QRect(0, static_cast<int>(top), viewport()->width(), itemHeight_);
}

QRect TreeViewBase::rowRect(NodeId node) const {
    const std::optional<std::size_t> row = rowOfNode(node);
    return row ? rectOfRow(*row) : QRect();
}

QRect TreeViewBase::rowRectAt(NodeId node, QPoint point) const {
    const std::optional<std::size_t> row = rowAt(point);
    return row && table_->rows.node(*row) == node ? rectOfRow(*row) : rowRect(node);
}

QRect TreeViewBase::labelRect(NodeId node) const {
    QRect row = rowRect(node);
    if (row.isEmpty()) return row;
    row.setLeft(ClampPixels(labelStart(node) - horizontalScrollPosition()));
    return row;
}

int TreeViewBase::imageWidth() const {
    return images_ ? images_->width() : 0;
}

long long TreeViewBase::pictureStart(NodeId node) const {
    return static_cast<long long>(nodes().level(node) + 1) * indent_;
}

long long TreeViewBase::labelStart(NodeId node) const {
    return pictureStart(node) + imageWidth();
}

// The closed nodes above are asked for the children they promised before
// any of them opens; the program may change the tree meanwhile.
void TreeViewBase::selectNode(NodeId node) {
    if (!nodes().contains(node)) return;
    for (const NodeId parent : closedAncestors(node)) {
        if (nodes().childrenPromised(parent)) nodeOpening(parent);
        if (!nodes().contains(node)) return;
    }
    const std::vector<NodeId> opened = closedAncestors(node);
    for (const NodeId parent : opened) table_->states.setExpanded(parent, true);
    if (!opened.empty()) invalidateLayout();
    for (const NodeId parent : opened) expansionChanged(parent, true);
    if (!nodes().contains(node)) return;
    if (std::optional<std::size_t> row = rowOfNode(node)) selectRow(*row);
}

std::vector<NodeId> TreeViewBase::closedAncestors(NodeId node) const {
    std::vector<NodeId> closed;
    for (NodeId parent = nodes().parent(node); parent != NoNode; parent = nodes().parent(parent)) {
        if (!table_->states.isExpanded(parent)) closed.push_back(parent);
    }
    std::reverse(closed.begin(), closed.end());
    return closed;
}

// The program's handler of nodeOpening may delete the node, or open it
// itself.
bool TreeViewBase::readyToOpen(NodeId node) {
    if (!nodes().childrenPromised(node)) return true;
    return nodeOpening(node) && nodes().contains(node) && !table_->states.isExpanded(node);
}

void TreeViewBase::setExpanded(NodeId node, bool expanded) {
    if (!nodes().contains(node) || table_->states.isExpanded(node) == expanded) return;
    if (expanded && !readyToOpen(node)) return;
    ensureLayout();
    if (const std::optional<std::size_t> row = rowOfNode(node)) return setRowExpanded(*row, expanded);
    table_->states.setExpanded(node, expanded);
    expansionChanged(node, expanded);
}

bool TreeViewBase::isExpanded(NodeId node) const {
    return nodes().contains(node) && table_->states.isExpanded(node);
}

template <typename Visit>
void TreeViewBase::forEachNode(bool inTreeOrder, const Visit& visit) const {
    if (inTreeOrder) {
        for (NodeId node = nodes().firstRoot(); node != NoNode; node = nodes().next(node)) visit(node);
        return;
    }
    for (NodeId node = 0; node < nodes().size(); ++node) {
        if (nodes().contains(node)) visit(node);
    }
}

// Each node that opened is told of once all have, unless a handler closed it
// or deleted it meanwhile.
void TreeViewBase::expandAll() {
    const bool told = hearsExpansion();
    std::vector<NodeId> opened;
    forEachNode(told, [&](NodeId node) {
        if (!nodes().hasChildren(node) || table_->states.isExpanded(node)) return;
        table_->states.setExpanded(node, true);
        if (told) opened.push_back(node);
    });
    invalidateLayout();
    for (const NodeId node : opened) {
        if (isExpanded(node)) expansionChanged(node, true);
    }
}

void TreeViewBase::collapseAll() {
    const NodeId selectedBefore = selected_;
    const bool told = hearsExpansion();
    std::vector<NodeId> closed;
    forEachNode(told, [&](NodeId node) {
        if (!table_->states.isExpanded(node)) return;
        table_->states.setExpanded(node, false);
        if (told) closed.push_back(node);
    });
    if (selected_ != NoNode) {
        while (nodes().parent(selected_) != NoNode) selected_ = nodes().parent(selected_);
    }
    invalidateLayout();
    for (const NodeId node : closed) {
        if (nodes().contains(node) && !isExpanded(node)) expansionChanged(node, false);
    }
    selectionMoved(selectedBefore);
}

NodeId TreeViewBase::topRowNode() const {
    ensureLayout();
    return table_->rows.node(firstVisibleRow());
}

void TreeViewBase::scrollNodeToTop(NodeId node) {
    if (const std::optional<std::size_t> row = rowOfNode(node))
        verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(*row, INT_MAX)));
}

void TreeViewBase::setOpenNodes(const std::vector<NodeId>& open) {
    collapseAll();
    for (NodeId node : open) {
        if (nodes().contains(node)) table_->states.setExpanded(node, true);
    }
    invalidateLayout();
}

std::size_t TreeViewBase::stateMemoryUsage() const {
    return table_->states.memoryUsage();
}

std::size_t TreeViewBase::rowsMemoryUsage() const {
    return table_->rows.memoryUsage();
}

int TreeViewBase::horizontalScrollPosition() const {
    return horizontalScrollBar()->value();
}

std::size_t TreeViewBase::visibleRowCount() const {
    ensureLayout();
    return table_->rows.count();
}

NodeId TreeViewBase::nodeAtRow(std::size_t row) const {
    ensureLayout();
    return table_->rows.node(row);
}

// The selected node's row is remembered, so that keys and clicks on it do
// not look it up; any other node is looked up.
std::optional<std::size_t> TreeViewBase::rowOfNode(NodeId node) const {
    ensureLayout();
    if (node != NoNode && node != selected_) return table_->rows.rowOf(node);
    if (node == NoNode) return std::nullopt;
    if (selectedRow_ >= table_->rows.count() || table_->rows.node(selectedRow_) != node) {
        const std::optional<std::size_t> row = table_->rows.rowOf(node);
        if (!row) return std::nullopt;
        selectedRow_ = *row;
    }
    return selectedRow_;
}

void TreeViewBase::paintRow(QPainter& painter, const RowPaint& row) {
    QRect label = row.rect;
    label.setLeft(ClampPixels(labelStart(row.node) - horizontalScrollPosition()));
    if (row.selected) painter.fillRect(label, palette().highlight());
    painter.setPen(row.selected ? palette().highlightedText().color() : qcolor(clWindowText));
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdString(displayText(row.node)));
}

std::string TreeViewBase::displayText(NodeId node) const {
    return std::string(nodes().text(node));
}

void TreeViewBase::horizontalScrolled(int) {}

std::string TreeViewBase::cellText(NodeId node, int column) const {
    return column == 0 ? displayText(node) : std::string();
}

std::optional<std::string> TreeViewBase::columnHeaderText(int) const {
    return std::nullopt;
}

std::string TreeViewBase::cellLinkTarget(NodeId, int) const {
    return {};
}

QRect TreeViewBase::cellRect(NodeId, int column, const QRect& row) const {
    return column == 0 ? row : QRect();
}

void TreeViewBase::activateNode(NodeId) {}

void TreeViewBase::currentChanged(NodeId, NodeId) {}

void TreeViewBase::expansionChanged(NodeId, bool) {}

bool TreeViewBase::nodeOpening(NodeId node) {
    return nodes().hasChildren(node);
}

// A label measured before was in a visible row when the content width was
// last measured. Its new width can only widen the content, or narrow it when
// its row was the widest; labels never measured are in no visible row.
void TreeViewBase::labelChanged(NodeId node) {
    if (table_->states.labelWidth(node) < 0) return;
    const int before = rowContentWidth(node);
    table_->states.setLabelWidth(node, -1);
    if (!contentWidth_ || !inVisibleRow(node)) return;
    const int after = rowContentWidth(node);
    if (after == before) return;
    const int widest = contentWidth_->width;
    if (before == widest && --contentWidth_->rows == 0) forgetContentWidth();
    if (contentWidth_) contentWidth_->add(after);
    if (contentWidth_ && contentWidth_->width == widest) return;
    if (!model_.updating()) updateScrollBars();
}

// What changed rows do to the content width, while it is known: new rows can
// only widen it; rows that go narrow it only when the widest goes.
void TreeViewBase::rowsShown(std::size_t first, std::size_t count) {
    if (!contentWidth_) return;
    table_->rows.forEach(first, first + count,
                         [this](NodeId node) { contentWidth_->add(rowContentWidth(node)); });
}

void TreeViewBase::rowsHiding(std::size_t first, std::size_t count) {
    if (!contentWidth_) return;
    std::size_t widestHiding = 0;
    table_->rows.forEach(first, first + count, [&](NodeId node) {
        if (rowContentWidth(node) >= contentWidth_->width) ++widestHiding;
    });
    if (widestHiding >= contentWidth_->rows) return forgetContentWidth();
    contentWidth_->rows -= widestHiding;
}

bool TreeViewBase::inVisibleRow(NodeId node) const {
    if (!nodes().contains(node)) return false;
    for (NodeId parent = nodes().parent(node); parent != NoNode; parent = nodes().parent(parent)) {
        if (!table_->states.isExpanded(parent)) return false;
    }
    return true;
}

// Each label is measured once, when its row first counts; later changes of
// the rows only look the widths up.
int TreeViewBase::contentWidth() const {
    ensureLayout();
    if (contentWidth_) return contentWidth_->width;
    WidestRows widest;
    const NodeStates& states = table_->states;
    table_->rows.forEachRun(0, table_->rows.count(), [&](const NodeId* run, std::size_t length) {
        for (std::size_t row = 0; row < length; ++row) {
            // Rows of a loaded outline lie far apart in its bytes: while
            // labels are to be measured, the text of one a few rows on is
            // fetched meanwhile.
            if (states.labelWidth(run[row]) < 0 && row + 8 < length && states.labelWidth(run[row + 8]) < 0)
                __builtin_prefetch(nodes().text(run[row + 8]).data());
            widest.add(rowContentWidth(run[row]));
        }
    });
    contentWidth_ = widest;
    return widest.width;
}

std::optional<long long> TreeViewBase::labelWidthFromText(std::string_view, LabelWidths&) const {
    return std::nullopt;
}

// The width is kept with the node until its text or the font changes.
int TreeViewBase::measureLabel(NodeId node) const {
    const std::optional<long long> quick = labelWidthFromText(nodes().text(node), labels_);
    const int width = quick ? LabelWidths::Kept(*quick) : labels_.measure(displayText(node));
    table_->states.setLabelWidth(node, width);
    return width;
}

int TreeViewBase::rowContentWidth(NodeId node) const {
    const int known = table_->states.labelWidth(node);
    const long long label = known >= 0 ? known : measureLabel(node);
    const long long width = labelStart(node) + label;
    return static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max() / 2));
}

QColor TreeViewBase::qcolor(TColor color) const {
    return ToQColor(color, palette());
}

QColor TreeViewBase::lineColor(const QColor& color, TColor background) const {
    if (!readableLines_) return color;
    const TColor readable = ReadableColor(RGBColor(color.red(), color.green(), color.blue()),
                                          ColorToRGB(background, palette()), LineContrast);
    return ToQColor(readable);
}

void TreeViewBase::paintEvent(QPaintEvent*) {
    ensureLayout();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), qcolor(color_));
    const std::size_t first = firstVisibleRow();
    const std::size_t last = std::min(table_->rows.count(), first + rowsPerPage() + 1);
    const bool focused = hasFocus();
    QStyleOption branches = branchOption();
    for (std::size_t row = first; row < last; ++row) {
        const QRect rect(0, static_cast<int>(row - first) * itemHeight_, viewport()->width(), itemHeight_);
        const NodeId node = table_->rows.node(row);
        drawBranches(painter, branches, rect, node);
        painter.save();
        paintRow(painter, {rect, node, node == selected_, focused && node == selected_});
        painter.restore();
    }
}

void TreeViewBase::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// A wheel turned with Shift held scrolls the horizontal bar as a sideways
// wheel would, without the Shift, which would make the bar take pages.
void TreeViewBase::wheelEvent(QWheelEvent* event) {
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) && event->angleDelta().x() == 0;
    if (!sideways) return QAbstractScrollArea::wheelEvent(event);
    QWheelEvent turned(event->position(), event->globalPosition(), event->pixelDelta().transposed(),
                       event->angleDelta().transposed(), event->buttons(),
                       event->modifiers() & ~Qt::ShiftModifier, event->phase(), event->inverted(),
                       event->source());
    QCoreApplication::sendEvent(horizontalScrollBar(), &turned);
    event->setAccepted(turned.isAccepted());
}

void TreeViewBase::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const std::optional<std::size_t> row = rowAt(point);
    if (!row || event->button() != Qt::LeftButton) return;
    if (onButton(table_->rows.node(*row), point.x())) {
        toggleRow(*row);
        return;
    }
    selectRow(*row);
}

void TreeViewBase::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<std::size_t> row = rowAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row) toggleRow(*row);
}

bool TreeViewBase::onButtonAt(QPoint point) const {
    const std::optional<std::size_t> row = rowAt(point);
    return row && onButton(table_->rows.node(*row), point.x());
}

void TreeViewBase::selectRowAt(QPoint point) {
    if (const std::optional<std::size_t> row = rowAt(point)) selectRow(*row);
}

void TreeViewBase::keyPressEvent(QKeyEvent* event) {
    ensureLayout();
    const std::optional<std::size_t> current = rowOfNode(selected_);
    const std::size_t count = table_->rows.count();
    if (count == 0) return QAbstractScrollArea::keyPressEvent(event);
    const std::size_t row = current.value_or(0);
    const std::size_t page = std::max<std::size_t>(1, rowsPerPage());
    switch (event->key()) {
        case Qt::Key_Up:
            return selectRow(current && row > 0 ? row - 1 : row);
        case Qt::Key_Down:
            return selectRow(current ? std::min(row + 1, count - 1) : 0);
        case Qt::Key_PageUp:
            return selectRow(row > page ? row - page : 0);
        case Qt::Key_PageDown:
            return selectRow(std::min(row + page, count - 1));
        case Qt::Key_Home:
            return selectRow(0);
        case Qt::Key_End:
            return selectRow(count - 1);
        case Qt::Key_Left:
            if (!current) return;
            if (table_->states.isExpanded(selected_) && nodes().mayHaveChildren(selected_))
                return setExpanded(selected_, false);
            if (nodes().parent(selected_) != NoNode) selectNode(nodes().parent(selected_));
            return;
        case Qt::Key_Right:
            if (!current || !nodes().mayHaveChildren(selected_)) return;
            if (!table_->states.isExpanded(selected_)) return setExpanded(selected_, true);
            if (nodes().hasChildren(selected_)) selectRow(row + 1);
            return;
        case Qt::Key_Plus:
            if (current && nodes().mayHaveChildren(selected_)) setExpanded(selected_, true);
            return;
        case Qt::Key_Minus:
            if (current) setExpanded(selected_, false);
            return;
        case Qt::Key_Asterisk:
            if (current) expandSubtree(selected_);
            return;
        default:
            break;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && searchKeyboard(event->text())) return;
    QAbstractScrollArea::keyPressEvent(event);
}

void TreeViewBase::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    labels_.setFont(font());
    table_->states.forgetLabelWidths();
    forgetContentWidth();
    updateScrollBars();
}

void TreeViewBase::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    AnnounceFocusEntered(*this);
}

void TreeViewBase::scrollContentsBy(int dx, int) {
    viewport()->update();
    if (dx != 0) horizontalScrolled(horizontalScrollPosition());
}

void TreeViewBase::ensureLayout() const {
    if (layoutValid_) return;
    if (onlyNodesRemoved_) {
        table_->rows.dropRemoved(nodes());
    } else {
        table_->rows.rebuild(nodes(), table_->states);
    }
    layoutValid_ = true;
    onlyNodesRemoved_ = false;
}

void TreeViewBase::invalidateLayout() {
    layoutValid_ = false;
    onlyNodesRemoved_ = false;
    forgetContentWidth();
    if (!model_.updating()) relayout();
}

// Outside a batch update the rows are laid out again at once, so that every
// query answers for the tree as it is now.
void TreeViewBase::relayout() {
    ensureLayout();
    updateScrollBars();
    if (!model_.updating()) viewport()->update();
    AnnounceRowsReset(*this);
    if (!model_.updating()) rowsChanged();
}

void TreeViewBase::updateScrollBars() {
    ensureLayout();
    const std::size_t page = rowsPerPage();
    const std::size_t count = table_->rows.count();
    const std::size_t maximum = count > page ? count - page : 0;
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::size_t>(maximum, INT_MAX)));
    verticalScrollBar()->setPageStep(static_cast<int>(std::max<std::size_t>(1, page)));
    const int content = std::max(contentWidth(), minimumContentWidth());
    horizontalScrollBar()->setRange(0, std::max(0, content - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

std::size_t TreeViewBase::firstVisibleRow() const {
    return static_cast<std::size_t>(std::max(0, verticalScrollBar()->value()));
}

std::size_t TreeViewBase::rowsPerPage() const {
    return static_cast<std::size_t>(std::max(0, viewport()->height() / itemHeight_));
}

void TreeViewBase::scrollToRow(std::size_t row) {
    const std::size_t first = firstVisibleRow();
    const std::size_t page = std::max<std::size_t>(1, rowsPerPage());
    if (row < first) verticalScrollBar()->setValue(static_cast<int>(row));
    if (row >= first + page) verticalScrollBar()->setValue(static_cast<int>(row - page + 1));
}

void TreeViewBase::selectRow(std::size_t row) {
    const NodeId node = table_->rows.node(row);
    if (node == NoNode) return;
    const NodeId left = selected_;
    selected_ = node;
    selectedRow_ = row;
    scrollToRow(row);
    viewport()->update();
    selectionMoved(left);
}

void TreeViewBase::selectionMoved(NodeId left) {
    if (selected_ == left) return;
    AnnounceSelectionMoved(*this, left);
    currentChanged(selected_, nodes().contains(left) ? left : NoNode);
}

void TreeViewBase::toggleRow(std::size_t row) {
    const NodeId node = table_->rows.node(row);
    if (node != NoNode && nodes().mayHaveChildren(node)) setExpanded(node, !table_->states.isExpanded(node));
}

// Collapsing a node that holds the selected node selects the collapsed node,
// so that the selection never hides.
void TreeViewBase::setRowExpanded(std::size_t row, bool expanded) {
    const NodeId node = table_->rows.node(row);
    if (node == NoNode || table_->states.isExpanded(node) == expanded) return;
    const std::size_t rowsBefore = table_->rows.count();
    const NodeId selectedBefore = selected_;
    table_->states.setExpanded(node, expanded);
    if (expanded) {
        table_->rows.expanded(nodes(), table_->states, row);
        rowsShown(row + 1, table_->rows.count() - rowsBefore);
    } else {
        for (NodeId parent = selected_ == NoNode ? NoNode : nodes().parent(selected_); parent != NoNode;
             parent = nodes().parent(parent)) {
            if (parent == node) selected_ = node;
        }
        rowsHiding(row + 1, table_->rows.descendantRows(nodes(), row));
        table_->rows.collapsed(nodes(), row);
    }
    updateScrollBars();
    viewport()->update();
    AnnounceRowExpansion(*this, row, rowsBefore);
    rowsChanged();
    expansionChanged(node, expanded);
    selectionMoved(selectedBefore);
}

// The rows are laid out again as the nodes open, so that the program's
// handlers find them as they are; the walk ends where a handler took away
// the node it stood on.
void TreeViewBase::expandSubtree(NodeId node) {
    std::vector<NodeId> opened;
    for (NodeId current = node; current != NoNode;) {
        if (!table_->states.isExpanded(current) && nodes().mayHaveChildren(current)) {
            const bool ready = readyToOpen(current);
            if (!nodes().contains(current) || !nodes().contains(node)) break;
            if (ready && !table_->states.isExpanded(current)) {
                table_->states.setExpanded(current, true);
                layoutValid_ = false;
                onlyNodesRemoved_ = false;
                opened.push_back(current);
            }
        }
        const NodeId next = nodes().next(current);
        current = next != NoNode && nodes().isInSubtree(next, node) ? next : NoNode;
    }
    invalidateLayout();
    for (const NodeId opening : opened) {
        if (isExpanded(opening)) expansionChanged(opening, true);
    }
}

bool TreeViewBase::onButton(NodeId node, int x) const {
    if (!nodes().mayHaveChildren(node) || !treeShownAt(x)) return false;
    // The button stands in the indent column just before the picture.
    const long long left = pictureStart(node) - indent_ - horizontalScrollPosition();
    return x >= left && x < left + indent_;
}

// One column of indent per level: the node's own column holds its button and
// the line to it; each ancestor's column holds a line down to that ancestor's
// next sibling. Only the columns in view are drawn, walking up from the node.
// The classic style draws the lines and the buttons' frames in the dark
// colour and their signs in the text colour, which a dark palette puts close
// to the base.
QStyleOption TreeViewBase::branchOption() const {
    QStyleOption option;
    option.initFrom(this);
    option.palette.setColor(QPalette::Base, qcolor(color_));
    for (const QPalette::ColorRole role : {QPalette::Dark, QPalette::Text}) {
        option.palette.setColor(role, lineColor(option.palette.color(role), color_));
    }
    return option;
}

void TreeViewBase::drawBranches(QPainter& painter, QStyleOption& option, const QRect& row,
                                NodeId node) const {
    if (indent_ <= 0) return;
    QStyle* style = branchStyle_ ? branchStyle_.get() : this->style();
    const int scroll = horizontalScrollPosition();
    const int level = nodes().level(node);
    const int firstColumn = std::max(0, scroll / indent_);
    const int lastColumn = std::min(level, (scroll + row.width()) / indent_);
    NodeId current = node;
    for (int column = level; column >= firstColumn; --column) {
        if (column <= lastColumn) {
            option.rect = QRect(column * indent_ - scroll, row.top(), indent_, row.height());
            option.state = QStyle::State_None;
            if (nodes().nextSibling(current) != NoNode) option.state |= QStyle::State_Sibling;
            if (column == level) {
                option.state |= QStyle::State_Item;
                if (nodes().mayHaveChildren(node)) option.state |= QStyle::State_Children;
                if (table_->states.isExpanded(node)) option.state |= QStyle::State_Open;
            }
            if (column == level || option.state != QStyle::State_None) {
                style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, this);
            }
        }
        current = nodes().parent(current);
    }
}

// Typing finds the next row whose text starts with what was typed within the
// keyboard interval, as a desktop tree view does.
bool TreeViewBase::searchKeyboard(const QString& text) {
    if (!searchTimer_.isValid() || searchTimer_.elapsed() > QApplication::keyboardInputInterval())
        search_.clear();
    searchTimer_.start();
    search_ += text;
    const std::size_t count = table_->rows.count();
    const std::optional<std::size_t> current = rowOfNode(selected_);
    const std::size_t start = current ? *current + (search_.size() == 1 ? 1 : 0) : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t row = (start + step) % count;
        if (QString::fromStdString(displayText(table_->rows.node(row)))
                .startsWith(search_, Qt::CaseInsensitive)) {
            selectRow(row);
            return true;
        }
    }
    return false;
}

}  // namespace corvane
