/*
 * Logs each drawn text before the target draws it; measuring passes straight through, so the list
 * holds draws alone.
 */
#include "renderer/recording_canvas.h"

namespace corvane {

Canvas& RecordingCanvas::syncedTarget() {
    target_.font = font;
    target_.brush = brush;
    return target_;
}

int RecordingCanvas::textHeight(std::string_view text) {
    return syncedTarget().textHeight(text);
}

int RecordingCanvas::textWidth(std::string_view text) {
    return syncedTarget().textWidth(text);
}

TRect RecordingCanvas::measureText(std::string_view text, TRect rect) {
    return syncedTarget().measureText(text, rect);
}

void RecordingCanvas::drawText(std::string_view text, const TRect& rect) {
    // The text is copied, so the record does not depend on the caller's buffer after the call.
    operations_.push_back(
        {CanvasOperation::Kind::Text, std::string(text), rect, font, brush.textBackground()});
    syncedTarget().drawText(text, rect);
}

}  // namespace corvane
