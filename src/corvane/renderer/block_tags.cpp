// The tags that shape lines rather than text: the block background (BODY),
// list items (letter L), indents (IND), paragraphs (P) and rules (letter H).
#include <cstdint>
#include <string>

#include "corvane/renderer/line_pass.h"
#include "corvane/renderer/pixels.h"
#include "corvane/renderer/tag_attributes.h"
#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

constexpr std::size_t BodyTextStart = 6;
constexpr std::size_t IndentTextStart = 3;
constexpr std::size_t ParagraphTextStart = 3;

// Each list level moves its items this far right; the bullet takes as much.
constexpr int BulletStep = 12;
constexpr const char* BulletFace = "Symbol";
constexpr const char* OddLevelBullet = "\xB7";  // a round bullet in the Symbol face
constexpr const char* EvenLevelBullet = "o";

constexpr TColor RuleColor = clBlack;

TColor BrushFill(const Brush& brush) {
    return brush.textBackground().value_or(clNone);
}

// A background picture covers the whole block from its top-left corner.
void PaintBodyPicture(LinePass& pass, std::string source) {
    if (PosNoCase("file://", source) > 0) source.erase(0, 7);
    PicturePtr picture = pass.canvas.loadPictureFile(source);
    if (picture && picture->width() > 0 && picture->height() > 0) {
        pass.canvas.tilePicture(*picture, pass.block.blockRect);
    }
}

}  // namespace

// Painted when met, over whatever the block shows already. After a colour
// the brush stays solid in it: following text stands on it, and a closing
// FONT tag brings it back.
void ApplyBodyTag(LinePass& pass) {
    if (!pass.drawing()) return;
    const std::string tag = TagText(pass.rest, BodyTextStart);
    if (PosNoCase("background", tag) > 0) PaintBodyPicture(pass, QuotedValue(tag, "background"));
    if (PosNoCase("bgcolor", tag) > 0) {
        Brush& brush = pass.canvas.brush;
        if (auto color = ColorValue(QuotedValue(tag, "bgcolor"))) brush.setColor(*color);
        pass.state().fontBackRestore = brush.color();
        pass.canvas.fillRect(pass.block.blockRect, BrushFill(brush));
    }
}

// At level n the bullet stands (n - 1) x 12 pixels right of the pen and the
// text n x 12 pixels; a second item on a line begins the next line.
void ApplyListItemTag(LinePass& pass) {
    if (pass.listItemSeen) {
        pass.lineStop = true;
        return;
    }
    pass.listItemSeen = true;
    const std::int64_t level = pass.state().listLevel;
    pass.metrics.lineWidth = AddPixels(pass.metrics.lineWidth, level * BulletStep);
    TRect& run = pass.run;
    run.left = AddPixels(run.left, (level - 1) * BulletStep);
    if (pass.drawing()) {
        Font& font = pass.canvas.font;
        const std::string face = font.name;
        font.name = BulletFace;
        const char* bullet = level % 2 != 0 ? OddLevelBullet : EvenLevelBullet;
        pass.canvas.drawText(
            bullet, {run.left, run.top, run.right, AddPixels(run.top, pass.canvas.textHeight(bullet))});
        font.name = face;
    }
    run.left = AddPixels(run.left, BulletStep);
}

// The following text moves to x pixels from the line's left, never back. The
// draw pass places it where the measure pass did: it compares x with the pen,
// which has moved by every run, picture and bullet as the measured width did.
void ApplyIndentTag(LinePass& pass) {
    const std::string value = QuotedValue(TagText(pass.rest, IndentTextStart), "x");
    if (!ReadsAsWholeNumber(value)) return;
    const std::int32_t x = ParseIntValue(value);
    LineMetrics& m = pass.metrics;
    if (pass.drawing()) {
        if (std::int64_t{pass.run.left} - pass.line.left >= x) return;
        pass.run.left = AddPixels(pass.line.left, x);
        m.lineWidth = x;
        return;
    }
    if (m.lineWidth < x) m.lineWidth = x;
}

void PaintParagraphBand(LinePass& pass) {
    const TRect& block = pass.block.blockRect;
    pass.canvas.fillRect({block.left, pass.line.top, block.right, pass.line.bottom},
                         BrushFill(pass.canvas.brush));
}

// The alignment holds from this line on until another P changes it; of
// "right", "left" and "center" the last that the value holds wins. A
// background colour paints a band across the block on every line until the
// closing tag.
void ApplyParagraphTag(LinePass& pass) {
    const std::string tag = TagText(pass.rest, ParagraphTextStart);
    BlockState& state = pass.state();
    if (PosNoCase("align", tag) > 0) {
        const std::string value = QuotedValue(tag, "align");
        if (PosNoCase("right", value) > 0) state.alignment = Alignment::Right;
        if (PosNoCase("left", value) > 0) state.alignment = Alignment::Left;
        if (PosNoCase("center", value) > 0) state.alignment = Alignment::Center;
    }
    if (PosNoCase("bgcolor", tag) > 0 && pass.drawing()) {
        const TColor color = ColorValue(QuotedValue(tag, "bgcolor")).value_or(clNone);
        Brush& brush = pass.canvas.brush;
        state.paraBand = true;
        state.paraBackRestore = BrushFill(brush);
        brush.setColor(color);
        PaintParagraphBand(pass);
    }
}

void CloseParagraph(LinePass& pass) {
    pass.lineDone = true;
    if (!pass.drawing()) return;
    BlockState& state = pass.state();
    Brush& brush = pass.canvas.brush;
    brush.setColor(state.paraBackRestore);
    if (state.paraBackRestore == clNone) brush.setClear();
    state.paraBand = false;
}

// One pixel below the line, from its positioned left to its right; the rule
// takes no height of its own.
void ApplyRuleTag(LinePass& pass) {
    pass.lineDone = true;
    if (!pass.drawing()) return;
    const std::int32_t y = AddPixels(pass.line.bottom, 1);
    pass.canvas.drawLine(pass.line.left, y, pass.line.right, y, RuleColor);
}

}  // namespace corvane
