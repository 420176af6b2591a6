// A canvas with deterministic metrics for tests and for the command-line
// tool's fixed mode. With S the font size in points, a text is S pixels wide
// per character (after entity decoding; a tab is one character) and 2 x S
// pixels high, an empty text too, whatever the face or style. It draws
// nothing and records every operation.
#pragma once

#include "renderer/recording_canvas.h"

namespace corvane {

// The fixed metrics alone; drawing does nothing.
class FixedMetricsCanvas : public Canvas {
public:
    int textHeight(std::string_view text) override;
    int textWidth(std::string_view text) override;
    TRect measureText(std::string_view text, TRect rect) override;
    void drawText(std::string_view text, const TRect& rect) override;
};

class FixedCanvas : public RecordingCanvas {
public:
    FixedCanvas() : RecordingCanvas(metrics_) {}

private:
    FixedMetricsCanvas metrics_;
};

}  // namespace corvane
