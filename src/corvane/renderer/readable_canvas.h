// A canvas that keeps text readable: it hands every operation on to another
// canvas (ForwardingCanvas), but text whose colour would stand below
// TextContrast against what it is drawn on goes out lightened or darkened,
// keeping its hue (ReadableColor). What text stands on is its own background when its brush
// has one, else the latest fill under the text's start, else the ground the
// canvas was made with. Pictures tiled under text are not looked at.
//
// Hidden blinking text is drawn in the colour around its block, the ground's
// own value: while it is hidden, text in exactly that value is left as it is,
// so that it stays out of sight.
#pragma once

#include <optional>
#include <vector>

#include "corvane/renderer/forwarding_canvas.h"

namespace corvane {

class ReadableCanvas : public ForwardingCanvas {
public:
    // The target's font, brush and rotation start as this canvas's own; from
    // then on this canvas's state is handed to the target before every
    // operation.
    ReadableCanvas(Canvas& target, TColor ground, ColorResolver resolve, bool blinkHidden = false);

    void drawText(std::string_view text, const TRect& rect) override;
    void fillRect(const TRect& rect, TColor color) override;

private:
    struct Fill {
        TRect rect;
        TColor color;
    };

    TColor backgroundAt(int x, int y) const;

    TColor ground_;
    // The ground's colour value as hidden blinking text takes it, while it is
    // hidden.
    std::optional<TColor> hiddenColor_;
    ColorResolver resolve_;
    std::vector<Fill> fills_;
};

}  // namespace corvane
