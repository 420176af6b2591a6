#include "corvane/renderer/line_elision.h"

#include <cstdint>
#include <vector>

#include "corvane/renderer/pixels.h"
#include "corvane/renderer/text_encoding.h"

namespace corvane {

// The text with its ellipsis is measured as one, as it is drawn, so that the
// width counts whatever the font does between the last character and "…".
// Longer starts are never narrower, so the longest that fits is searched by
// halves over the character ends.
std::optional<LineCut> CutInRun(Canvas& canvas, std::string_view text, int run, int before,
                                const TRect& line) {
    const std::string& face = canvas.font.name;
    const std::int64_t room = std::int64_t{line.right} - line.left - before;
    auto width = [&](std::size_t kept) {
        return canvas.measureText(CutRunText(text, kept, face), line).width();
    };
    auto fits = [&](std::size_t kept) { return width(kept) <= room; };
    if (!fits(0)) return std::nullopt;
    std::vector<std::size_t> ends{0};
    while (ends.back() < text.size()) ends.push_back(CharacterEnd(text, ends.back(), face));
    std::size_t low = 0;  // ends[low] fits
    std::size_t high = ends.size() - 1;
    if (fits(ends[high])) low = high;
    while (high - low > 1) {  // ends[high] does not fit
        const std::size_t middle = low + (high - low) / 2;
        (fits(ends[middle]) ? low : high) = middle;
    }
    return LineCut{run, ends[low], AddPixels(before, width(ends[low]))};
}

std::string CutRunText(std::string_view text, std::size_t kept, std::string_view face) {
    std::string cut(text.substr(0, kept));
    cut += EllipsisText(face);
    return cut;
}

}  // namespace corvane
