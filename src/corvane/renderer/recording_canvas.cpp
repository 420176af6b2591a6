/*
 * Each drawing call appends an operation to one list and also goes to the target through the base
 * class. The shared helper stores kind, text and rectangle; the caller then completes the newest
 * entry with whatever else its kind needs. Entries thus stand in call order, except that an icon
 * is recorded after the target has drawn it, since its size comes from there.
 */
#include "corvane/renderer/recording_canvas.h"

#include <utility>

#include "corvane/renderer/pixels.h"

namespace corvane {

void RecordingCanvas::record(CanvasOperation::Kind kind, std::string text, const TRect& rect) {
    CanvasOperation operation;
    operation.kind = kind;
    operation.text = std::move(text);
    operation.rect = rect;
    operations_.push_back(std::move(operation));
}

void RecordingCanvas::drawText(std::string_view text, const TRect& rect) {
    record(CanvasOperation::Kind::Text, std::string(text), rect);
    // The reference holds only until the list grows again, so the fields are filled in at once.
    CanvasOperation& operation = operations_.back();
    operation.font = font;
    operation.background = brush.textBackground();
    operation.rotation = rotation;
    ForwardingCanvas::drawText(text, rect);
}

void RecordingCanvas::fillRect(const TRect& rect, TColor color) {
    record(CanvasOperation::Kind::Fill, {}, rect);
    operations_.back().color = color;
    ForwardingCanvas::fillRect(rect, color);
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    record(CanvasOperation::Kind::Line, {}, TRect{x1, y1, x2, y2});
    operations_.back().color = color;
    ForwardingCanvas::drawLine(x1, y1, x2, y2, color);
}

void RecordingCanvas::drawPicture(const Picture& picture, const TRect& rect) {
    record(CanvasOperation::Kind::Picture, picture.name(), rect);
    ForwardingCanvas::drawPicture(picture, rect);
}

void RecordingCanvas::tilePicture(const Picture& picture, const TRect& area) {
    record(CanvasOperation::Kind::Tiles, picture.name(), area);
    ForwardingCanvas::tilePicture(picture, area);
}

IconSize RecordingCanvas::drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw,
                                         bool stretch, double scale) {
    const IconSize size = ForwardingCanvas::drawSystemIcon(x, y, source, large, draw, stretch, scale);
    // A call that only measures leaves no entry.
    if (draw) {
        // The returned size is unscaled, so stretching is applied here for the record alone: 32
        // pixels at scale 1.5 from x 10 gives a right edge of 58, while the caller still receives
        // 32.
        const std::int32_t width = stretch ? RoundPixels(size.x * scale) : size.x;
        const std::int32_t height = stretch ? RoundPixels(size.y * scale) : size.y;
        record(CanvasOperation::Kind::Icon, std::string(source),
               TRect{x, y, AddPixels(x, width), AddPixels(y, height)});
        operations_.back().large = large;
    }
    return size;
}

}  // namespace corvane
