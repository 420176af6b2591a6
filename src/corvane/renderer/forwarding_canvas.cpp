/*
 * Each operation goes through syncedTarget(), which overwrites the target's font, brush and
 * rotation, then makes the same call there and returns its result unchanged. After construction
 * state flows one way: nothing is copied back, so a change made directly on the target is lost at
 * the next call.
 */
#include "corvane/renderer/forwarding_canvas.h"

namespace corvane {

ForwardingCanvas::ForwardingCanvas(Canvas& target, StartState start) : target_(target) {
    // A subclass's own member passed as the target is constructed only after this base, so nothing
    // may be read from it here.
    if (start == StartState::Own) return;
    font = target.font;
    brush = target.brush;
    rotation = target.rotation;
}

Canvas& ForwardingCanvas::syncedTarget() {
    // Copied before every call, measuring included, because these fields are public and can change
    // between calls without notice.
    target_.font = font;
    target_.brush = brush;
    target_.rotation = rotation;
    return target_;
}

int ForwardingCanvas::textHeight(std::string_view text) {
    return syncedTarget().textHeight(text);
}

int ForwardingCanvas::textWidth(std::string_view text) {
    return syncedTarget().textWidth(text);
}

TRect ForwardingCanvas::measureText(std::string_view text, TRect rect) {
    return syncedTarget().measureText(text, rect);
}

void ForwardingCanvas::drawText(std::string_view text, const TRect& rect) {
    syncedTarget().drawText(text, rect);
}

void ForwardingCanvas::fillRect(const TRect& rect, TColor color) {
    syncedTarget().fillRect(rect, color);
}

void ForwardingCanvas::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    syncedTarget().drawLine(x1, y1, x2, y2, color);
}

PicturePtr ForwardingCanvas::loadPictureFile(std::string_view path) {
    return syncedTarget().loadPictureFile(path);
}

PicturePtr ForwardingCanvas::loadPictureResource(std::string_view name) {
    return syncedTarget().loadPictureResource(name);
}

void ForwardingCanvas::drawPicture(const Picture& picture, const TRect& rect) {
    syncedTarget().drawPicture(picture, rect);
}

void ForwardingCanvas::tilePicture(const Picture& picture, const TRect& area) {
    syncedTarget().tilePicture(picture, area);
}

IconSize ForwardingCanvas::drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw,
                                          bool stretch, double scale) {
    return syncedTarget().drawSystemIcon(x, y, source, large, draw, stretch, scale);
}

}  // namespace corvane
