/*
 * Draws a row of captioned sections and lets the user drag the borders between them. Section edges
 * come from the stored widths and the offset, in coordinates of the client area inside the frame,
 * and the last section runs to the right end whatever its stored width. A left press near a border
 * starts a drag, moves write the section's width, and the release writes it once more and reports
 * it. dragSection_ holds the section being dragged, and setting it to -1 ends the drag.
 */
#include "corvane/qt/header_base.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "corvane/core/control/header_sections.h"
#include "corvane/qt/font_cache.h"
#include "corvane/renderer/pixels.h"

namespace corvane {

HeaderBase::HeaderBase(QWidget* parent) : QWidget(parent) {
    resize(250, 25);
    // Without tracking, Qt sends moves only while a button is held, and the sizing cursor could
    // not appear on hovering.
    setMouseTracking(true);
}

int HeaderBase::sectionCount() const {
    return static_cast<int>(sections_.size());
}

void HeaderBase::addSection(std::string caption) {
    sections_.push_back({std::move(caption), DefaultSectionWidth});
    update();
}

void HeaderBase::clearSections() {
    sections_.clear();
    // A drag still running would otherwise report a section that is gone when the button is
    // released.
    dragSection_ = -1;
    update();
}

std::string HeaderBase::sectionCaption(int index) const {
    return isSection(index) ? sections_[static_cast<std::size_t>(index)].caption : std::string();
}

int HeaderBase::sectionWidth(int index) const {
    if (!isSection(index)) return 0;
    // With a client width of 250, offset 0 and stored widths 100 and 50, the second section reads
    // 250 - 100 = 150.
    if (index == sectionCount() - 1) return ClampPixels(clientWidth() - sectionLeft(index));
    return sections_[static_cast<std::size_t>(index)].width;
}

void HeaderBase::setSectionWidth(int index, int width) {
    if (!isSection(index)) return;
    sections_[static_cast<std::size_t>(index)].width = width;
    update();
}

// The section's visible part: with offset 30, a first section 100 wide spans -30 to 70 and gives
// left 0, width 70. One scrolled out of view gives an empty rectangle, which paintSection skips.
// The right edge is clamped to no less than the left, so the width cannot be negative.
QRect HeaderBase::sectionRect(int index) const {
    if (!isSection(index)) return QRect();
    const std::int64_t left = sectionLeft(index);
    const bool last = index == sectionCount() - 1;
    const std::int64_t right = last ? clientWidth() : left + sections_[static_cast<std::size_t>(index)].width;
    const int visibleLeft = ClampPixels(std::clamp<std::int64_t>(left, 0, clientWidth()));
    const int visibleRight = ClampPixels(std::clamp<std::int64_t>(right, visibleLeft, clientWidth()));
    return QRect(visibleLeft, 0, visibleRight - visibleLeft, clientHeight());
}

void HeaderBase::setOffset(int offset) {
    if (offset == offset_) return;
    offset_ = offset;
    update();
}

// Forbidding resizing during a drag ends it where it stands: the section keeps the width reached,
// and the release reports nothing.
void HeaderBase::setAllowResize(bool allow) {
    allowResize_ = allow;
    if (allow) return;
    dragSection_ = -1;
    showSizingCursor(false);
}

void HeaderBase::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    update();
}

// A framed header of 250 by 25 leaves 248 by 23 at (1, 1). Sizes stop at 0, which the clamping in
// sectionRect relies on.
QRect HeaderBase::clientRect() const {
    const int frame = borderStyle_ == bsSingle ? 1 : 0;
    return QRect(frame, frame, std::max(0, width() - 2 * frame), std::max(0, height() - 2 * frame));
}

int HeaderBase::clientWidth() const {
    return clientRect().width();
}

int HeaderBase::clientHeight() const {
    return clientRect().height();
}

QPoint HeaderBase::toClient(QPoint widgetPoint) const {
    return widgetPoint - clientRect().topLeft();
}

void HeaderBase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFrame(painter);
    // From here on coordinates are the client's; the frame lies outside the clip and has to be
    // drawn before.
    painter.translate(clientRect().topLeft());
    painter.setClipRect(QRect(0, 0, clientWidth(), clientHeight()));
    if (sections_.empty()) {
        paintSection(painter, QRect(0, 0, clientWidth(), clientHeight()), std::string());
        return;
    }
    for (int index = 0; index < sectionCount(); ++index) {
        paintSection(painter, sectionRect(index), sections_[static_cast<std::size_t>(index)].caption);
    }
}

void HeaderBase::paintFrame(QPainter& painter) const {
    if (borderStyle_ != bsSingle || width() < 1 || height() < 1) return;
    painter.save();
    painter.setPen(palette().color(QPalette::Shadow));
    painter.setBrush(Qt::NoBrush);
    // With a pen one pixel wide the outline covers one pixel more than the rectangle's size, hence
    // the 1 taken off.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    painter.restore();
}

void HeaderBase::paintRaisedBevel(QPainter& painter, const QRect& rect) const {
    if (rect.isEmpty()) return;
    painter.save();
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // The dark lines come second and so take the two corners they share with the light ones.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}

void HeaderBase::paintSection(QPainter& painter, const QRect& rect, const std::string& caption) const {
    if (rect.isEmpty()) return;
    painter.fillRect(rect, palette().color(QPalette::Button));
    const QRect captionRect = rect.adjusted(CaptionInset, CaptionInset, -CaptionInset, -CaptionInset);
    if (!caption.empty() && !captionRect.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         ToQString(caption));
    }
    paintRaisedBevel(painter, rect);
}

void HeaderBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !allowResize_) return;
    const int x = toClient(event->position().toPoint()).x();
    const int border = borderNear(x);
    if (border < 0) return;
    dragSection_ = border;
    // How far from the border the pointer took hold: a border at 100 pressed at 99 gives -1.
    // followPointer subtracts it again, so the border does not jump at the first move.
    dragOffset_ = ClampPixels(x - sectionLeft(border + 1));
    showSizingCursor(true);
}

void HeaderBase::mouseMoveEvent(QMouseEvent* event) {
    const int x = toClient(event->position().toPoint()).x();
    // During a drag the sizing cursor stays, even where the pointer has left the border behind.
    if (dragSection_ >= 0) {
        followPointer(x);
    } else {
        showSizingCursor(allowResize_ && borderNear(x) >= 0);
    }
}

void HeaderBase::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || dragSection_ < 0) return;
    finishDrag(toClient(event->position().toPoint()).x());
}

bool HeaderBase::isSection(int index) const {
    return index >= 0 && index < sectionCount();
}

// The sum of the stored widths of the sections before the index, less the
// offset. Widths that code writes can be anything: sums are taken in 64 bits.
std::int64_t HeaderBase::sectionLeft(int index) const {
    std::int64_t left = -std::int64_t{offset_};
    for (int before = 0; before < index && before < sectionCount(); ++before) {
        left += sections_[static_cast<std::size_t>(before)].width;
    }
    return left;
}

// The section whose right border is nearest the pointer within the grab
// distance, or -1. Of borders equally near, the later one wins, so that a
// section dragged down to no width can be dragged open again.
int HeaderBase::borderNear(int clientX) const {
    int nearest = -1;
    std::int64_t nearestDistance = BorderGrabDistance;
    std::int64_t border = -std::int64_t{offset_};
    // The last section's right border is left out, so a section found here has another after it,
    // as the border + 1 in mousePressEvent expects.
    for (int index = 0; index + 1 < sectionCount(); ++index) {
        border += sections_[static_cast<std::size_t>(index)].width;
        const std::int64_t distance = border > clientX ? border - clientX : clientX - border;
        if (distance <= nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The dragged border keeps its distance from the pointer; the section's
// width never goes below 0, and a drag past the right end may make the
// section wider than the header.
void HeaderBase::followPointer(int clientX) {
    // For a section starting at 100, a pointer at 179 and a grab offset of -1 give 179 + 1 - 100 =
    // 80.
    const std::int64_t width = std::int64_t{clientX} - dragOffset_ - sectionLeft(dragSection_);
    setSectionWidth(dragSection_, ClampPixels(std::max<std::int64_t>(0, width)));
}

// Every release that ends a drag reports, also one that left the width as
// it was.
void HeaderBase::finishDrag(int clientX) {
    followPointer(clientX);
    const int section = dragSection_;
    // Cleared before the callback and the signal, so that their handlers find no drag in progress.
    dragSection_ = -1;
    showSizingCursor(allowResize_ && borderNear(clientX) >= 0);
    // Taken once, so the signal carries the same width even if the callback changes it.
    const int width = sectionWidth(section);
    if (OnSized) OnSized(*this, section, width);
    emit sized(section, width);
}

void HeaderBase::showSizingCursor(bool sizing) {
    // A second call with true must stop here, or it would save the sizing cursor as the one to
    // restore.
    if (sizing == sizingCursorShown_) return;
    sizingCursorShown_ = sizing;
    if (sizing) {
        // Only a cursor set on this widget is saved; otherwise unsetCursor later lets the parent's
        // show through again.
        savedCursor_ = testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(cursor()) : std::nullopt;
        setCursor(Qt::SplitHCursor);
    } else if (savedCursor_) {
        setCursor(*savedCursor_);
    } else {
        unsetCursor();
    }
}

}  // namespace corvane
