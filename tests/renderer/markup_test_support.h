// A fixed-metrics canvas with the font of the cells (8 points: a character is
// 8 pixels wide, a line 16 high) and helpers to run DrawMarkup on it and read
// back what was drawn.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/fixed_canvas.h"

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

// A fixed canvas in the cell font on white, with the picture files,
// resources and image list a test gives it.
struct Scene {
    FixedCanvas canvas;

    Scene() {
        canvas.font = CellFont();
        canvas.brush.setColor(clWhite);
    }

    Rendered paint(std::string_view markup, TRect rect = {0, 0, 200, 100},
                   DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue)) {
        Rendered rendered;
        rendered.onAnchor = DrawMarkup(canvas, markup, rect, options, rendered.result);
        rendered.operations = canvas.operations();
        canvas.clearOperations();
        return rendered;
    }
};

inline Rendered Paint(std::string_view markup, TRect rect = {0, 0, 200, 100},
                      DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue)) {
    return Scene().paint(markup, rect, options);
}

// The operations of one kind, in the order they were made.
inline std::vector<CanvasOperation> OperationsOf(const Rendered& rendered, CanvasOperation::Kind kind) {
    std::vector<CanvasOperation> found;
    for (const CanvasOperation& op : rendered.operations) {
        if (op.kind == kind) found.push_back(op);
    }
    return found;
}

inline std::vector<DrawnRun> TextRuns(const Rendered& rendered) {
    std::vector<DrawnRun> runs;
    for (const CanvasOperation& op : OperationsOf(rendered, CanvasOperation::Kind::Text)) {
        runs.push_back({op.text, op.rect});
    }
    return runs;
}

inline std::ostream& operator<<(std::ostream& out, const DrawnRun& run) {
    return out << '"' << run.text << "\" {" << run.rect.left << ", " << run.rect.top << ", " << run.rect.right
               << ", " << run.rect.bottom << "}";
}

inline Rendered HitTest(std::string_view markup, int x, int y, TRect rect = {0, 0, 200, 100}) {
    return Paint(markup, rect, DrawMarkupOptions::HitTest(nullptr, x, y));
}

}  // namespace corvane::testing
