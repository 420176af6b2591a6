// A canvas that records every drawing operation and hands it on to another
// canvas, so that a test or the command-line tool can read back what was
// drawn, where, and in which colours. Its own font and brush are the state
// that counts: they are handed to the target before every operation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "renderer/canvas.h"

namespace corvane {

struct CanvasOperation {
    enum class Kind { Text };
    Kind kind = Kind::Text;
    std::string text;  // as drawn: entities decoded
    TRect rect;        // the rectangle it was drawn in
    Font font;
    std::optional<TColor> background;  // none for text drawn without background
};

class RecordingCanvas : public Canvas {
public:
    // Only keeps the reference: the target may still be under construction.
    explicit RecordingCanvas(Canvas& target) : target_(target) {}

    const std::vector<CanvasOperation>& operations() const { return operations_; }
    void clearOperations() { operations_.clear(); }

    int textHeight(std::string_view text) override;
    int textWidth(std::string_view text) override;
    TRect measureText(std::string_view text, TRect rect) override;
    void drawText(std::string_view text, const TRect& rect) override;

private:
    Canvas& syncedTarget();

    Canvas& target_;
    std::vector<CanvasOperation> operations_;
};

}  // namespace corvane
