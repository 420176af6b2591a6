/*
 * Records a cell's canvas calls while handing them on to the real canvas, and draws them again at
 * another corner. Each recorded call first syncs the target, then records, then draws, so the
 * first paint looks the same whether or not it can be kept. replayable_ only ever turns from true
 * to false; from then on nothing more is recorded, and the caller must check it before using
 * finish.
 */
#include "corvane/core/control/cell_recording.h"

#include <utility>

#include "corvane/renderer/pixels.h"

namespace corvane {
namespace {

// Far beyond any screen and far below the 32-bit limits at which the layout
// saturates: a cell drawn within it and moved anywhere else within it lays
// out to the same operations, moved.
constexpr std::int64_t ReplayableReach = std::int64_t{1} << 24;

bool InReach(std::int64_t value) {
    return -ReplayableReach <= value && value <= ReplayableReach;
}

std::size_t StringBytes(const std::string& text) {
    // Counts the capacity even where a short text sits inside the string object itself, so the
    // estimate may run high.
    return text.capacity() + 1;
}

TRect Moved(const TRect& rect, std::int32_t x, std::int32_t y) {
    return {AddPixels(rect.left, x), AddPixels(rect.top, y), AddPixels(rect.right, x),
            AddPixels(rect.bottom, y)};
}

}  // namespace

bool InReplayableReach(const TRect& rect) {
    return InReach(rect.left) && InReach(rect.top) && InReach(rect.right) && InReach(rect.bottom);
}

RecordedCell::RecordedCell(std::vector<CellOperation> operations, Font exitFont, Brush exitBrush)
    : operations_(std::move(operations)), exitFont_(std::move(exitFont)), exitBrush_(exitBrush) {}

void RecordedCell::replay(Canvas& canvas, std::int32_t x, std::int32_t y) const {
    for (const CellOperation& operation : operations_) {
        // Each operation carries its full text state, so the replay does not depend on what the
        // canvas held before.
        canvas.font = operation.font;
        canvas.brush = operation.brush;
        const TRect rect = Moved(operation.rect, x, y);
        switch (operation.kind) {
            case CellOperation::Kind::Text:
                canvas.drawText(operation.text, rect);
                break;
            case CellOperation::Kind::Fill:
                canvas.fillRect(rect, operation.color);
                break;
            case CellOperation::Kind::Line:
                // For a line the rectangle is just two end points; right may be less than left.
                canvas.drawLine(rect.left, rect.top, rect.right, rect.bottom, operation.color);
                break;
            case CellOperation::Kind::Picture:
                // Never null in a recorded cell: drawPicture gives up replaying when it cannot
                // share the picture.
                canvas.drawPicture(*operation.picture, rect);
                break;
        }
    }
    // Whoever draws next on this canvas must find the same font and brush as after a real layout,
    // even when the cell has no operations.
    canvas.font = exitFont_;
    canvas.brush = exitBrush_;
}

std::size_t RecordedCell::bytes() const {
    std::size_t total = sizeof(RecordedCell) + StringBytes(exitFont_.name);
    total += operations_.capacity() * sizeof(CellOperation);
    for (const CellOperation& operation : operations_) {
        total += StringBytes(operation.text) + StringBytes(operation.font.name);
        if (operation.picture) total += StringBytes(operation.picture->name());
    }
    return total;
}

CellRecorder::CellRecorder(Canvas& target, std::int32_t x, std::int32_t y)
    : ForwardingCanvas(target, StartState::Target), x_(x), y_(y) {}

CellRecorder::~CellRecorder() {
    // Called only for its effect of handing the font and brush on. In a destructor the call
    // resolves to this class's own override.
    syncedTarget();
}

RecordedCell CellRecorder::finish() {
    // Font and brush are taken as the exit state, so call this after the last drawing call; the
    // operations are moved out.
    return RecordedCell(std::move(operations_), font, brush);
}

Canvas& CellRecorder::syncedTarget() {
    // Full turns count as upright: 360 and 720 leave 0, while 90 leaves 90 and ends replaying.
    if (rotation % 360 != 0) replayable_ = false;
    return ForwardingCanvas::syncedTarget();
}

void CellRecorder::record(CellOperation::Kind kind, const TRect& rect) {
    if (!InReplayableReach(rect)) replayable_ = false;
    if (!replayable_) return;
    CellOperation operation;
    operation.kind = kind;
    // With the corner at 40, 100 a rectangle starting at 43, 102 is stored from 3, 2; replayed at
    // 40, 120 it starts at 43, 122. With corner and rectangle both within reach, a difference is
    // at most 2^25, so it cannot overflow.
    operation.rect = {rect.left - x_, rect.top - y_, rect.right - x_, rect.bottom - y_};
    operation.font = font;
    operation.brush = brush;
    operations_.push_back(std::move(operation));
}

void CellRecorder::drawText(std::string_view text, const TRect& rect) {
    // Must come before record, since it may find the text turned and clear replayable_.
    Canvas& target = syncedTarget();
    record(CellOperation::Kind::Text, rect);
    // While replayable_ is still true, record has just appended an operation, so back() is this
    // call's own.
    if (replayable_) operations_.back().text = text;
    target.drawText(text, rect);
}

void CellRecorder::fillRect(const TRect& rect, TColor color) {
    Canvas& target = syncedTarget();
    record(CellOperation::Kind::Fill, rect);
    if (replayable_) operations_.back().color = color;
    target.fillRect(rect, color);
}

void CellRecorder::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    Canvas& target = syncedTarget();
    record(CellOperation::Kind::Line, TRect{x1, y1, x2, y2});
    if (replayable_) operations_.back().color = color;
    target.drawLine(x1, y1, x2, y2, color);
}

PicturePtr CellRecorder::loadPictureFile(std::string_view path) {
    replayable_ = false;
    return ForwardingCanvas::loadPictureFile(path);
}

PicturePtr CellRecorder::loadPictureResource(std::string_view name) {
    replayable_ = false;
    return ForwardingCanvas::loadPictureResource(name);
}

// Pictures of an image list are shared with the list: the recording keeps
// one, pixels and all, for as long as it lives.
void CellRecorder::drawPicture(const Picture& picture, const TRect& rect) {
    Canvas& target = syncedTarget();
    // Gives null for a picture that no shared_ptr owns. Replaying must end before record runs, or
    // an operation without a picture would be kept.
    PicturePtr kept = picture.weak_from_this().lock();
    if (!kept) replayable_ = false;
    record(CellOperation::Kind::Picture, rect);
    if (replayable_) operations_.back().picture = std::move(kept);
    target.drawPicture(picture, rect);
}

// Tiles come only from picture files.
void CellRecorder::tilePicture(const Picture& picture, const TRect& area) {
    replayable_ = false;
    ForwardingCanvas::tilePicture(picture, area);
}

IconSize CellRecorder::drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw,
                                      bool stretch, double scale) {
    // Holds even for a call with draw false, since the size it returns depends on the icon.
    replayable_ = false;
    return ForwardingCanvas::drawSystemIcon(x, y, source, large, draw, stretch, scale);
}

}  // namespace corvane
