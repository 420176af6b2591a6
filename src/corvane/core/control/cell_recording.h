// A cell's drawing kept to be drawn again: the canvas operations that
// DrawMarkup made for it, relative to the cell's top-left corner, so that the
// same cell drawn in another row or scrolled to another place replays them
// moved there, without laying its markup out again.
//
// Only what depends on nothing but the markup, the cell's size and its text
// state can be replayed. A cell stops being replayable as soon as its drawing
// reads anything from outside: a picture file or program picture (a file can
// change between paints), a system icon (the file system and the icon theme),
// a picture nobody shares (so that it cannot be kept); or turns text, or
// reaches coordinates near the limits where the layout's arithmetic
// saturates and moving it would no longer be exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvane/renderer/canvas.h"
#include "corvane/renderer/forwarding_canvas.h"

namespace corvane {

struct CellOperation {
    enum class Kind : std::uint8_t {
        Text,     // text in font and brush, in rect
        Fill,     // rect filled in color
        Line,     // from (rect.left, rect.top) to (rect.right, rect.bottom) in color
        Picture,  // picture drawn into rect
    };
    Kind kind = Kind::Text;
    TRect rect;  // relative to the cell's top-left corner
    std::string text;
    // The canvas's text state at the call, handed on with it as it was.
    Font font;
    Brush brush;
    TColor color = clNone;
    PicturePtr picture;
};

class RecordedCell {
public:
    RecordedCell(std::vector<CellOperation> operations, Font exitFont, Brush exitBrush);

    // Draws the operations again with the cell's top-left corner at x, y and
    // leaves the canvas in the text state DrawMarkup left it in.
    void replay(Canvas& canvas, std::int32_t x, std::int32_t y) const;
    // About what the recording takes in memory; the pixels of pictures are
    // shared with their image list and not counted.
    std::size_t bytes() const;

private:
    std::vector<CellOperation> operations_;
    Font exitFont_;
    Brush exitBrush_;
};

// Whether a rectangle lies well inside the range where the layout's
// arithmetic is exact, so that moving what was drawn in it is exact too.
bool InReplayableReach(const TRect& rect);

// A canvas that hands every call on to the target (ForwardingCanvas) and
// records what it draws. Its text state starts as the target's and is left
// on the target when the recorder goes, also when drawing threw.
class CellRecorder : public ForwardingCanvas {
public:
    // The cell's top-left corner is at x, y.
    CellRecorder(Canvas& target, std::int32_t x, std::int32_t y);
    ~CellRecorder() override;
    CellRecorder(const CellRecorder&) = delete;
    CellRecorder& operator=(const CellRecorder&) = delete;

    bool replayable() const { return replayable_; }
    // What was drawn, with the text state as it is now; once only.
    RecordedCell finish();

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
    // Turned text is drawn but never replayed.
    Canvas& syncedTarget() override;

private:
    void record(CellOperation::Kind kind, const TRect& rect);

    std::int32_t x_;
    std::int32_t y_;
    std::vector<CellOperation> operations_;
    bool replayable_ = true;
};

}  // namespace corvane
