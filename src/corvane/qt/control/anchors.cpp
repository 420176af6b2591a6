// Links in cells on Qt: the pointer over links and presses on them, as the
// core follows them (control_core.h), turned into the hand cursor, events,
// signals and hints; and the keys that click the first link and copy a row.
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "corvane/core/control/link_hint.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/font_cache.h"
#include "corvane/qt/qt_canvas.h"

namespace corvane {
namespace {

// Where the hint stands from the pointer.
const QPoint HintOffset(10, -10);

bool IsEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A pixel nobody sees, at the window's resolution.
struct ProbeSurface {
    explicit ProbeSurface(const QWidget& window) : image(1, 1, QImage::Format_ARGB32_Premultiplied) {
        image.setDotsPerMeterX(qRound(window.logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(window.logicalDpiY() / 0.0254));
        painter.begin(&image);
    }
    QImage image;
    QPainter painter;
};

// A canvas that lays text out as the window does and paints nothing seen.
class ProbeCanvas : private ProbeSurface, public QtCanvas {
public:
    explicit ProbeCanvas(const QWidget& window) : ProbeSurface(window), QtCanvas(painter) {}
};

}  // namespace

std::optional<ControlCore::RowSpan> TCorvane::rowSpanAt(NodeId node, int x, int y) const {
    const QRect row = rowRectAt(node, QPoint(x, y));
    if (row.isEmpty()) return std::nullopt;
    return RowSpan{row.top(), row.bottom() + 1, firstCellLeft(node)};
}

std::unique_ptr<Canvas> TCorvane::probeCanvas() const {
    return std::make_unique<ProbeCanvas>(*viewport());
}

void TCorvane::raise(const TAnchorEvent& event, NodeId node, const std::string& anchor) {
    if (event) event(this, node, anchor);
}

void TCorvane::linkEntered(NodeId node, const std::string& anchor) {
    raise(OnAnchorEnter, node, anchor);
    emit anchorEntered(node, anchor);
}

void TCorvane::linkExited(NodeId node, const std::string& anchor) {
    if (anchorHint()) QToolTip::hideText();
    raise(OnAnchorExit, node, anchor);
    emit anchorExited(node, anchor);
}

void TCorvane::linkClicked(NodeId node, const std::string& anchor) {
    raise(OnAnchorClick, node, anchor);
    emit anchorClicked(node, anchor);
}

void TCorvane::showHandCursor(bool hand) {
    if (hand) {
        savedCursor_ = viewport()->cursor();
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->setCursor(savedCursor_);
    }
}

void TCorvane::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    pointerMoved(point.x(), point.y());
    TreeViewBase::mouseMoveEvent(event);
}

// The tree's own handling first (selecting, expanding).
void TCorvane::mousePressEvent(QMouseEvent* event) {
    TreeViewBase::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) leftPressed(point.x(), point.y());
    if (event->button() == Qt::RightButton) rightPressed(point.x(), point.y());
}

void TCorvane::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !leftDoubleClicked(point.x(), point.y(), onButtonAt(point)))
        return;
    TreeViewBase::mouseDoubleClickEvent(event);
}

void TCorvane::scrollContentsBy(int dx, int dy) {
    TreeViewBase::scrollContentsBy(dx, dy);
    if (const std::optional<PointerPosition> pointer = pointerPosition())
        pointerMoved(pointer->x, pointer->y);
}

// With AnchorHint the hint over a link shows its target beside the pointer,
// cut to what a person reads (link_hint.h);
// elsewhere the control's own hint is shown as usual. The pointer leaving the
// rows leaves any link it was on.
bool TCorvane::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) pointerLeft();
    if (event->type() == QEvent::ToolTip) {
        const QPoint point = static_cast<QHelpEvent*>(event)->pos();
        const NodeId node = TreeViewBase::nodeAt(point);
        const std::string anchor =
            node == NoNode || !anchorHint() ? std::string() : anchorUnderPointer(node, point.x(), point.y());
        if (!anchor.empty()) {
            QToolTip::showText(viewport()->mapToGlobal(point) + HintOffset, ToQString(LinkHintText(anchor)),
                               this);
            return true;
        }
        if (showCutCellText(point)) return true;
    }
    return TreeViewBase::viewportEvent(event);
}

// As a desktop tree view does for the items it cuts. A tooltip breaks lines
// at LF; it goes when the pointer leaves the cell.
bool TCorvane::showCutCellText(QPoint point) {
    const NodeId node = TreeViewBase::nodeAt(point);
    if (node == NoNode) return false;
    const std::optional<CutCellTip> tip = cutCellAt(node, point.x(), point.y(), "\n");
    if (!tip) return false;
    const TRect& rect = tip->rect;
    QToolTip::showText(viewport()->mapToGlobal(point), ToQString(tip->text), viewport(),
                       QRect(rect.left, rect.top, rect.width(), rect.height()));
    return true;
}

// Without a selected row, or on a row without links, the keys go on to the
// tree as before.
void TCorvane::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) && copyPressed()) return;
    if (IsEnter(*event) && enterPressed()) return;
    TreeViewBase::keyPressEvent(event);
}

void TCorvane::copyText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

}  // namespace corvane
