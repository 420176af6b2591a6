// A canvas that records every drawing operation and hands it on to another
// canvas (ForwardingCanvas), so that a test or the command-line tool can read
// back what was drawn, where, and in which colours.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "corvane/renderer/forwarding_canvas.h"

namespace corvane {

struct CanvasOperation {
    enum class Kind {
        Text,     // text: as drawn (entities decoded); rect: its rectangle
        Fill,     // rect: the area filled in color
        Line,     // from (rect.left, rect.top) to (rect.right, rect.bottom) in color
        Picture,  // text: the picture's name; rect: where it was drawn
        Tiles,    // text: the picture's name; rect: the area covered
        Icon,     // text: the icon's source; rect: where it was drawn; large
    };
    Kind kind = Kind::Text;
    std::string text;
    TRect rect;
    Font font;                         // text only
    std::optional<TColor> background;  // text only; none for text drawn without background
    int rotation = 0;                  // text only
    TColor color = clNone;             // fills and lines
    bool large = false;                // icons only
};

class RecordingCanvas : public ForwardingCanvas {
public:
    // Only keeps the reference: the target may still be under construction.
    explicit RecordingCanvas(Canvas& target) : ForwardingCanvas(target, StartState::Own) {}

    const std::vector<CanvasOperation>& operations() const { return operations_; }
    void clearOperations() { operations_.clear(); }

    void drawText(std::string_view text, const TRect& rect) override;
    void fillRect(const TRect& rect, TColor color) override;
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override;
    void drawPicture(const Picture& picture, const TRect& rect) override;
    void tilePicture(const Picture& picture, const TRect& area) override;
    IconSize drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw, bool stretch,
                            double scale) override;

private:
    void record(CanvasOperation::Kind kind, std::string text, const TRect& rect);

    std::vector<CanvasOperation> operations_;
};

}  // namespace corvane
