// A canvas that keeps text readable: it hands every operation on to another
// canvas, but text whose colour would stand below ReadableContrast against
// what it is drawn on goes out lightened or darkened just enough
// (ReadableColor). What text stands on is its own background when its brush
// has one, else the latest fill under the text's start, else the ground the
// canvas was made with. Pictures tiled under text are not looked at.
#pragma once

#include <vector>

#include "corvane/renderer/canvas.h"

namespace corvane {

class ReadableCanvas : public Canvas {
public:
    // Gives the explicit colour a colour value stands for: system colours
    // resolved, others as they are.
    using ColorResolver = TColor (*)(TColor);

    // The target's font, brush and rotation start as this canvas's own; from
    // then on this canvas's state is handed to the target before every
    // operation.
    ReadableCanvas(Canvas& target, TColor ground, ColorResolver resolve);

    int textHeight(std::string_view text) override;
    int textWidth(std::string_view text) override;
    TRect measureText(std::string_view text, TRect rect) override;
    void drawText(std::string_view text, const TRect& rect) override;
    void fillRect(const TRect& rect, TColor color) override;
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override;
    PicturePtr loadPictureFile(std::string_view path) override;
    PicturePtr loadPictureResource(std::string_view name) override;
    void drawPicture(const Picture& picture, const TRect& rect) override;
    void tilePicture(const Picture& picture, const TRect& area) override;
    IconSize drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw, bool stretch,
                            double scale) override;

private:
    struct Fill {
        TRect rect;
        TColor color;
    };

    Canvas& syncedTarget();
    TColor backgroundAt(int x, int y) const;

    Canvas& target_;
    TColor ground_;
    ColorResolver resolve_;
    std::vector<Fill> fills_;
};

}  // namespace corvane
