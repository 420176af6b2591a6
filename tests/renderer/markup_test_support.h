// A fixed-metrics canvas with the font of the cells (8 points: a character is
// 8 pixels wide, a line 16 high) and helpers to run DrawMarkup on it and read
// back what was drawn.
#pragma once

#include <string>
#include <vector>

#include "renderer/draw_markup.h"
#include "renderer/fixed_canvas.h"

namespace corvane::testing {

struct DrawnRun {
    std::string text;
    TRect rect;
    friend bool operator==(const DrawnRun& a, const DrawnRun& b) {
        return a.text == b.text && a.rect == b.rect;
    }
};

inline std::vector<DrawnRun> DrawnRuns(const RecordingCanvas& canvas) {
    std::vector<DrawnRun> runs;
    for (const CanvasOperation& op : canvas.operations()) runs.push_back({op.text, op.rect});
    return runs;
}

struct Rendered {
    bool onAnchor = false;
    DrawMarkupResult result;
    std::vector<CanvasOperation> operations;
};

inline Font CellFont() {
    Font font;
    font.name = "MS Sans Serif";
    font.setSize(8);
    font.color = clBlack;
    return font;
}

inline Rendered Paint(std::string_view markup, TRect rect = {0, 0, 200, 100},
                      DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue)) {
    FixedCanvas canvas;
    canvas.font = CellFont();
    canvas.brush.setColor(clWhite);
    Rendered rendered;
    rendered.onAnchor = DrawMarkup(canvas, markup, rect, options, rendered.result);
    rendered.operations = canvas.operations();
    return rendered;
}

inline Rendered HitTest(std::string_view markup, int x, int y, TRect rect = {0, 0, 200, 100}) {
    return Paint(markup, rect, DrawMarkupOptions::HitTest(nullptr, x, y));
}

}  // namespace corvane::testing
