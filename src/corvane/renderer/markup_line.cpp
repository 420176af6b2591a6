#include "corvane/renderer/markup_line.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "corvane/renderer/entities.h"
#include "corvane/renderer/line_elision.h"
#include "corvane/renderer/line_pass.h"
#include "corvane/renderer/pixels.h"
#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

class LineRenderer {
public:
    explicit LineRenderer(LinePass& pass) : pass_(pass) {}

    void run() {
        start();
        while (!pass_.rest.empty() && !pass_.lineDone && !pass_.lineStop) step();
        finish();
    }

private:
    void start() {
        LineMetrics& m = pass_.metrics;
        if (pass_.lineMarkup) pass_.lineMarkup->clear();
        pass_.line.bottom = SubtractPixels(pass_.line.bottom, m.subDepth);
        m.lineWidth = 0;
        m.lineHeight = pass_.canvas.textHeight("gh");
        m.anchorHit = false;
        if (pass_.firstPass()) {
            m.wrapped = false;
            m.cut = {};
        }
        pass_.run = pass_.line;
        // A rotation ends with its line, closed or not.
        pass_.canvas.rotation = 0;
        if (pass_.drawing() && pass_.block.state.paraBand) PaintParagraphBand(pass_);
    }

    void step() {
        RemainingMarkup& rest = pass_.rest;
        std::size_t wordEnd = rest.wordEnd();
        if (wordEnd != rest.front()) textRun(wordEnd);
        rest.unwrapHashTag();
        // Unwrapping "<<#>" leaves a new "<#" in front, which the draw pass,
        // reading this line's markup afresh, shows as text: so it is text
        // here too, not a tag.
        while (rest.startsWithNoCase("<#")) rest.unwrapHashTag();
        if (pass_.lineDone || !rest.startsWith('<')) return;
        ApplyTag(pass_);
        if (!pass_.lineStop) consumeTag();
    }

    void consumeTag() {
        RemainingMarkup& rest = pass_.rest;
        std::size_t close = rest.find('>', rest.front());
        if (close == RemainingMarkup::npos) {
            rest.clear();
            return;
        }
        take(rest.nextLive(close));
    }

    void take(std::size_t end) {
        if (pass_.lineMarkup) *pass_.lineMarkup += pass_.rest.copy(pass_.rest.front(), end);
        pass_.rest.consumeTo(end);
    }

    void textRun(std::size_t wordEnd) {
        std::string word = pass_.rest.copy(pass_.rest.front(), wordEnd);
        std::string text = DecodeEntities(word);
        const int run = pass_.textRuns++;
        // A second pass of a cut line draws the cut run shortened, and ends there.
        const bool cutHere = !pass_.firstPass() && run == pass_.metrics.cut.run;
        if (cutHere) text = CutRunText(text, pass_.metrics.cut.kept, pass_.canvas.font.name);
        raiseLineHeight(pass_.canvas.textHeight(text));
        const int before = pass_.metrics.lineWidth;
        int width = 0;
        if (pass_.block.state.hidden) {
            width = pass_.run.width();
        } else if (pass_.drawing()) {
            width = drawRun(text);
        } else {
            width = measureRun(text);
        }
        if (!fits(width)) {
            pass_.lineDone = true;
            pass_.metrics.wrapped = true;
            pass_.metrics.lineWidth = SubtractPixels(pass_.metrics.lineWidth, width);
            return;
        }
        take(wordEnd);
        pass_.trailingSpace = word.back() == ' ' ? pass_.canvas.textWidth(" ") : 0;
        if (pass_.kind == PassKind::Elide && !pass_.block.state.hidden) noteCut(run, text, before);
        if (cutHere) pass_.lineDone = true;
    }

    // An elide pass reads every word: the line ends at the first that does
    // not fit whole, and the cut falls in it or before it.
    void noteCut(int run, const std::string& text, int before) {
        if (std::optional<LineCut> cut = CutInRun(pass_.canvas, text, run, before, pass_.line))
            pass_.lastCut = *cut;
        if (pass_.metrics.lineWidth > pass_.available()) {
            pass_.metrics.wrapped = true;
            pass_.lineDone = true;
        }
    }

    // Hidden words count for the height too.
    void raiseLineHeight(int height) {
        LineMetrics& m = pass_.metrics;
        if (pass_.block.state.subActive) m.subDepth = std::max(m.subDepth, height / 4);
        if (pass_.block.state.supActive) m.supHeight = std::max(m.supHeight, height / 4);
        m.lineHeight = std::max(m.lineHeight, height);
    }

    // Draws the run with its bottom on the line's bottom, superscript higher,
    // subscript lower, lifted by the text offset; returns the room left to
    // the line's right, which is what the fit test sees in a draw pass.
    int drawRun(const std::string& text) {
        TRect& run = pass_.run;
        run = {run.left, pass_.line.top, pass_.line.right, runBottom()};
        if (pass_.block.state.shadowed) drawShadow(text);
        pass_.canvas.drawText(text, run);
        int end = pass_.canvas.measureText(text, run).right;
        run = {end, pass_.line.top, pass_.line.right, pass_.line.bottom};
        return run.width();
    }

    // Where the bottom of a run's text stands in the line.
    std::int32_t runBottom() const {
        const BlockState& state = pass_.block.state;
        const LineMetrics& m = pass_.metrics;
        std::int64_t bottom = pass_.line.bottom;
        if (state.supActive) bottom -= m.supHeight;
        if (state.subActive) bottom += m.subDepth;
        bottom -= m.textOffset;
        return ClampPixels(bottom);
    }

    // The shadow lies under the run, moved right and down; it changes no
    // width or height.
    void drawShadow(const std::string& text) {
        Canvas& canvas = pass_.canvas;
        const TRect& run = pass_.run;
        const TColor color = canvas.font.color;
        canvas.font.color = ShadowColor;
        canvas.drawText(text, {AddPixels(run.left, ShadowOffset), AddPixels(run.top, ShadowOffset),
                               AddPixels(run.right, ShadowOffset), AddPixels(run.bottom, ShadowOffset)});
        canvas.font.color = color;
    }

    int measureRun(const std::string& text) {
        LineMetrics& m = pass_.metrics;
        pass_.run = pass_.canvas.measureText(text, pass_.line);
        int width = pass_.run.width();
        int before = m.lineWidth;
        m.lineWidth = AddPixels(m.lineWidth, width);
        if (pass_.kind == PassKind::HitTest) hitTest(text, before);
        return width;
    }

    // A link's run is hit where the draw pass puts its text: from its start
    // to its end on the line, and from the text's top to its bottom, which
    // tall pictures, larger fonts, sub- and superscript move down or up.
    void hitTest(const std::string& text, int before) {
        BlockState& state = pass_.block.state;
        const DrawMarkupOptions& options = pass_.block.options;
        std::int64_t x = static_cast<std::int64_t>(options.x) - pass_.line.left;
        if (!state.inAnchor || x < before || x > pass_.metrics.lineWidth) return;
        const std::int64_t bottom = runBottom();
        const std::int64_t top = bottom - pass_.canvas.textHeight(text);
        if (top < options.y && options.y < bottom) {
            pass_.metrics.anchorHit = true;
            pass_.block.result.anchorText = state.anchorHref;
        }
    }

    // A word is taken while the line has room, and always when it is wider
    // than the whole line, so that it stands alone and overflows instead of
    // never being placed. Later passes take every word: a second pass reads
    // what the first took, an elide pass reads on to the word it cuts at.
    bool fits(int width) const {
        if (pass_.kind != PassKind::Measure) return true;
        const std::int64_t available = pass_.available();
        return pass_.metrics.lineWidth < available || available <= width;
    }

    // A line the elide pass found cut ends at the ellipsis.
    void finish() {
        LineMetrics& m = pass_.metrics;
        if (pass_.kind == PassKind::Elide && m.wrapped && pass_.lastCut.active()) {
            m.cut = pass_.lastCut;
            m.lineWidth = m.cut.width;
            pass_.trailingSpace = 0;
        }
        m.lineWidth = SubtractPixels(m.lineWidth, pass_.trailingSpace);
        pass_.block.result.maxWidth = std::max(pass_.block.result.maxWidth, m.lineWidth);
    }

    LinePass& pass_;
};

}  // namespace

TRect PositionLine(TRect measuring, const LineMetrics& metrics, Alignment alignment) {
    TRect positioned = measuring;
    std::int64_t room = static_cast<std::int64_t>(measuring.right) - measuring.left - metrics.lineWidth;
    if (alignment == Alignment::Right) positioned.left = SubtractPixels(measuring.right, metrics.lineWidth);
    if (alignment == Alignment::Center) positioned.left = AddPixels(measuring.left, room / 2);
    positioned.bottom = AddPixels(
        positioned.top, static_cast<std::int64_t>(metrics.lineHeight) + metrics.subDepth + metrics.supHeight);
    return positioned;
}

void RenderMarkupLine(MarkupBlock& block, PassKind kind, RemainingMarkup& rest, TRect line,
                      LineMetrics& metrics, std::string* lineMarkup) {
    LinePass pass{block, block.canvas, kind, rest, line, metrics, lineMarkup, line};
    LineRenderer(pass).run();
}

}  // namespace corvane
