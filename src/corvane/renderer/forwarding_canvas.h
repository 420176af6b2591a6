// A canvas that hands every call on to another canvas, the target, with its
// own text state (font, brush, rotation) handed over first: its state is the
// one that counts. The base of the canvases that watch or change what
// another draws; each overrides what it watches and draws through
// syncedTarget() or the base's override.
#pragma once

#include "corvane/renderer/canvas.h"

namespace corvane {

class ForwardingCanvas : public Canvas {
public:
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

protected:
    enum class StartState { Target, Own };
    // With StartState::Target the canvas starts with the target's text
    // state; with Own it only keeps the reference, for a target that may
    // still be under construction.
    ForwardingCanvas(Canvas& target, StartState start);
    // The target, this canvas's text state handed to it.
    virtual Canvas& syncedTarget();

private:
    Canvas& target_;
};

}  // namespace corvane
