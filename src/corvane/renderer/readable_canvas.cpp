/*
 * Fills and text share one record: each visible fill is stored with its resolved colour before
 * being passed on, and later text looks there for its background. Text colour is then adjusted on
 * the target's font alone, so this canvas's own font keeps the requested colour. Fills must
 * therefore arrive before the text that stands on them.
 */
#include "corvane/renderer/readable_canvas.h"

#include <algorithm>
#include <utility>

#include "corvane/renderer/contrast.h"

namespace corvane {

// The hidden colour stays unresolved because it is compared with the font's colour as given.
ReadableCanvas::ReadableCanvas(Canvas& target, TColor ground, ColorResolver resolve, bool blinkHidden)
    : ForwardingCanvas(target, StartState::Target),
      ground_(resolve(ground)),
      hiddenColor_(blinkHidden ? std::optional<TColor>(ground) : std::nullopt),
      resolve_(std::move(resolve)) {}

TColor ReadableCanvas::backgroundAt(int x, int y) const {
    const auto covering = std::find_if(fills_.rbegin(), fills_.rend(), [x, y](const Fill& fill) {
        return fill.rect.left <= x && x < fill.rect.right && fill.rect.top <= y && y < fill.rect.bottom;
    });
    // The search runs backwards, so the latest fill wins where several overlap.
    return covering != fills_.rend() ? covering->color : ground_;
}

// The text's start on its baseline's row stands for the whole run: bands and
// blocks fill whole lines, and a run's own background is its brush's.
void ReadableCanvas::drawText(std::string_view text, const TRect& rect) {
    Canvas& target = syncedTarget();
    if (font.color == hiddenColor_) {
        target.drawText(text, rect);
        return;
    }
    const std::optional<TColor> own = brush.textBackground();
    // Bottom is exclusive: a rectangle from 10 to 30 is looked up at row 29.
    const int baselineRow = rect.bottom > rect.top ? rect.bottom - 1 : rect.top;
    const TColor background = own ? resolve_(*own) : backgroundAt(rect.left, baselineRow);
    target.font.color = ReadableColor(resolve_(font.color), background, TextContrast);
    target.drawText(text, rect);
}

void ReadableCanvas::fillRect(const TRect& rect, TColor color) {
    if (color != clNone && rect.left < rect.right && rect.top < rect.bottom) {
        fills_.push_back({rect, resolve_(color)});
    }
    ForwardingCanvas::fillRect(rect, color);
}

}  // namespace corvane
