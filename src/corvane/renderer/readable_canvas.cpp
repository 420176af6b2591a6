#include "corvane/renderer/readable_canvas.h"

#include <algorithm>
#include <optional>

#include "corvane/renderer/contrast.h"

namespace corvane {

ReadableCanvas::ReadableCanvas(Canvas& target, TColor ground, ColorResolver resolve)
    : target_(target), ground_(resolve(ground)), resolve_(resolve) {
    font = target.font;
    brush = target.brush;
    rotation = target.rotation;
}

Canvas& ReadableCanvas::syncedTarget() {
    target_.font = font;
    target_.brush = brush;
    target_.rotation = rotation;
    return target_;
}

TColor ReadableCanvas::backgroundAt(int x, int y) const {
    const auto covering = std::find_if(fills_.rbegin(), fills_.rend(), [x, y](const Fill& fill) {
        return fill.rect.left <= x && x < fill.rect.right && fill.rect.top <= y && y < fill.rect.bottom;
    });
    return covering != fills_.rend() ? covering->color : ground_;
}

int ReadableCanvas::textHeight(std::string_view text) {
    return syncedTarget().textHeight(text);
}

int ReadableCanvas::textWidth(std::string_view text) {
    return syncedTarget().textWidth(text);
}

TRect ReadableCanvas::measureText(std::string_view text, TRect rect) {
    return syncedTarget().measureText(text, rect);
}

// The text's start on its baseline's row stands for the whole run: bands and
// blocks fill whole lines, and a run's own background is its brush's.
void ReadableCanvas::drawText(std::string_view text, const TRect& rect) {
    Canvas& target = syncedTarget();
    const std::optional<TColor> own = brush.textBackground();
    const int baselineRow = rect.bottom > rect.top ? rect.bottom - 1 : rect.top;
    const TColor background = own ? resolve_(*own) : backgroundAt(rect.left, baselineRow);
    target.font.color = ReadableColor(resolve_(font.color), background);
    target.drawText(text, rect);
}

void ReadableCanvas::fillRect(const TRect& rect, TColor color) {
    if (color != clNone && rect.left < rect.right && rect.top < rect.bottom) {
        fills_.push_back({rect, resolve_(color)});
    }
    syncedTarget().fillRect(rect, color);
}

void ReadableCanvas::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    syncedTarget().drawLine(x1, y1, x2, y2, color);
}

PicturePtr ReadableCanvas::loadPictureFile(std::string_view path) {
    return syncedTarget().loadPictureFile(path);
}

PicturePtr ReadableCanvas::loadPictureResource(std::string_view name) {
    return syncedTarget().loadPictureResource(name);
}

void ReadableCanvas::drawPicture(const Picture& picture, const TRect& rect) {
    syncedTarget().drawPicture(picture, rect);
}

void ReadableCanvas::tilePicture(const Picture& picture, const TRect& area) {
    syncedTarget().tilePicture(picture, area);
}

IconSize ReadableCanvas::drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw,
                                        bool stretch, double scale) {
    return syncedTarget().drawSystemIcon(x, y, source, large, draw, stretch, scale);
}

}  // namespace corvane
