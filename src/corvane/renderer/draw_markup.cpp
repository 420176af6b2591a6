// The block driver: splits the markup into lines and runs the line renderer
// twice on each, first to measure (where does the line end, how wide and tall
// is it), then at the line's aligned position to draw it or to hit-test it.
#include "corvane/renderer/draw_markup.h"

#include <cstdint>
#include <utility>

#include "corvane/renderer/markup_line.h"
#include "corvane/renderer/pixels.h"

namespace corvane {
namespace {

// Whatever happens inside, the canvas leaves with its entry font, brush
// colour and rotation, also when drawing a picture throws.
class CanvasStateGuard {
public:
    explicit CanvasStateGuard(Canvas& canvas)
        : canvas_(canvas),
          font_(canvas.font),
          brushColor_(canvas.brush.color()),
          rotation_(canvas.rotation) {}
    ~CanvasStateGuard() {
        canvas_.brush.setColor(brushColor_);
        canvas_.font = font_;
        canvas_.rotation = rotation_;
    }
    CanvasStateGuard(const CanvasStateGuard&) = delete;
    CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

private:
    Canvas& canvas_;
    Font font_;
    TColor brushColor_;
    int rotation_;
};

class BlockDriver {
public:
    BlockDriver(Canvas& canvas, std::string_view markup, TRect rect, const DrawMarkupOptions& options,
                DrawMarkupResult& result)
        : block_{canvas, options, canvas.font, canvas.brush.color(), rect, {}, result},
          measureFont_(canvas.font),
          drawFont_(canvas.font),
          rest_(markup),
          measuring_(rect) {
        measuring_.left = AddPixels(rect.left, 1);
    }

    bool run() {
        Canvas& canvas = block_.canvas;
        canvas.brush.setColor(clNone);
        canvas.brush.setClear();
        block_.result.maxWidth = 0;
        block_.result.linesLeftOut = false;
        block_.result.elided = false;
        block_.result.totalHeight = 0;
        while (!rest_.empty()) layOutLine();
        if (block_.result.totalHeight == 0) block_.result.totalHeight = canvas.textHeight("gh");
        return onAnchor_;
    }

private:
    void layOutLine() {
        Canvas& canvas = block_.canvas;
        const DrawMarkupOptions& options = block_.options;
        // Sub- and superscript end with every line, in both of its passes.
        block_.state.subActive = false;
        block_.state.supActive = false;
        BlockState snapshot = block_.state;
        const int widestBefore = block_.result.maxWidth;
        LineMetrics m;
        std::string lineMarkup;
        canvas.font = measureFont_;
        RenderMarkupLine(block_, PassKind::Measure, rest_, measuring_, m, &lineMarkup);
        if (elides(m)) {
            block_.state = snapshot;
            block_.result.maxWidth = widestBefore;
            elideLine(m, lineMarkup);
        }
        measureFont_ = canvas.font;
        TRect positioned = PositionLine(measuring_, m, block_.state.alignment);
        if (!options.measureOnly) {
            block_.state = snapshot;
            canvas.font = drawFont_;
            RemainingMarkup line(lineMarkup);
            RenderMarkupLine(block_, options.hitTestOnly ? PassKind::HitTest : PassKind::Draw, line,
                             positioned, m, nullptr);
            onAnchor_ = onAnchor_ || m.anchorHit;
            drawFont_ = canvas.font;
        }
        const std::int64_t advance = Advance(m);
        measuring_.top = AddPixels(measuring_.top, advance);
        block_.result.totalHeight = AddPixels(block_.result.totalHeight, advance);
        // A further line is laid out only while one as tall as this one fits.
        if (!options.measureOnly && (block_.result.elided || !roomBelow(measuring_.top, m))) {
            block_.result.linesLeftOut = !rest_.empty();
            rest_.clear();
        }
        firstLine_ = false;
    }

    bool roomBelow(std::int64_t top, const LineMetrics& m) const {
        return top + m.lineHeight <= measuring_.bottom;
    }

    // The block's only line is cut (line_elision.h) when its text does not
    // fit: a word or picture was left for the next line, which has no room,
    // or a word is wider than the line.
    bool elides(const LineMetrics& m) const {
        const DrawMarkupOptions& options = block_.options;
        if (!options.elide || options.measureOnly || !firstLine_) return false;
        const std::int64_t nextTop = static_cast<std::int64_t>(measuring_.top) + Advance(m);
        const std::int64_t room = static_cast<std::int64_t>(measuring_.right) - measuring_.left;
        return !roomBelow(nextTop, m) && (m.wrapped || m.lineWidth > room);
    }

    // Reads the line again from its start, on into the markup after it, and
    // cuts it where "…" fits; the cut line is all the block lays out.
    void elideLine(LineMetrics& m, std::string& lineMarkup) {
        Canvas& canvas = block_.canvas;
        canvas.font = measureFont_;
        RemainingMarkup line(lineMarkup + rest_.rest());
        m = LineMetrics{};
        RenderMarkupLine(block_, PassKind::Elide, line, measuring_, m, &lineMarkup);
        rest_ = std::move(line);
        block_.result.elided = m.cut.active();
    }

    static std::int64_t Advance(const LineMetrics& m) {
        return static_cast<std::int64_t>(m.lineHeight) + m.subDepth + m.supHeight;
    }

    MarkupBlock block_;
    Font measureFont_;
    Font drawFont_;
    RemainingMarkup rest_;
    TRect measuring_;
    bool onAnchor_ = false;
    bool firstLine_ = true;
};

}  // namespace

DrawMarkupOptions DrawMarkupOptions::Painting(const ImageList* images, TColor urlColor) {
    DrawMarkupOptions options;
    options.images = images;
    options.urlColor = urlColor;
    return options;
}

DrawMarkupOptions DrawMarkupOptions::HitTest(const ImageList* images, int x, int y) {
    DrawMarkupOptions options;
    options.images = images;
    options.x = x;
    options.y = y;
    options.hitTestOnly = true;
    options.ignoreColors = true;
    options.blinkVisible = true;
    options.urlColor = clBlue;
    return options;
}

bool DrawMarkup(Canvas& canvas, std::string_view markup, TRect rect, const DrawMarkupOptions& options,
                DrawMarkupResult& result) {
    CanvasStateGuard guard(canvas);
    return BlockDriver(canvas, markup, rect, options, result).run();
}

}  // namespace corvane
