/*
 * Works out the header's geometry from plain numbers, keeping no state between calls. Sums are
 * made in 64 bits and narrowed only at the end, so extreme widths cannot wrap around.
 */
#include "corvane/core/control/header_sections.h"

#include <algorithm>
#include <cstdint>

#include "corvane/renderer/pixels.h"

namespace corvane {

namespace {

// The header's frame and a section's bevel, on each side.
constexpr int FrameWidth = 1;
constexpr int BevelWidth = 1;

}  // namespace

int FittingHeaderHeight(int captionLineHeight) {
    // A line of 13 gives 13 + 2 + 1 + 2 = 18, a line of 20 gives 25.
    const std::int64_t fitting = std::int64_t{captionLineHeight} + CaptionInset + BevelWidth + 2 * FrameWidth;
    return ClampPixels(std::max<std::int64_t>(fitting, InitialHeaderHeight));
}

TRect HeaderAbove(const TRect& tree, int height) {
    // With the tree's top at 50 and a height of 18, the header runs from 34 to 52.
    const int top = SubtractPixels(tree.top, std::int64_t{height} - HeaderOverlap);
    return TRect{tree.left, top, SubtractPixels(tree.right, 1), AddPixels(top, height)};
}

int SectionAt(const std::vector<HeaderSection>& sections, int clientX) {
    int index = 0;
    std::int64_t sum = 0;
    const int count = static_cast<int>(sections.size());
    while (sum < clientX && index < count) sum += sections[static_cast<std::size_t>(index++)].width;
    // With widths 100 and 50, x 100 gives 0, x 101 gives 1, and x 500 still gives the last
    // section, 1.
    return index - 1;
}

// Edges in 64 bits: the widths that code writes can be anything.
void ForEachPaintedSection(const std::vector<HeaderSection>& sections, int clientWidth, int clientHeight,
                           const std::function<void(const PaintedSection&)>& paint) {
    const auto onScreen = [clientWidth](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>(x, -1, std::int64_t{clientWidth} + 1));
    };
    static const std::string noCaption;
    const std::string* caption = &noCaption;
    const std::size_t count = sections.size();
    std::size_t index = 0;
    std::int64_t right = 0;
    do {
        std::int64_t width = 0;
        const int painted = index < count ? static_cast<int>(index) : -1;
        if (index < count) {
            width = sections[index].width;
            // Points into the caller's sections, so it is valid only while they live.
            caption = &sections[index].caption;
            ++index;
        }
        const std::int64_t left = right;
        right = left + width;
        // At client width 400 a section ending at 399 is stretched to 400. The last section always
        // lands here, which ends the loop.
        if (clientWidth - right < 2 || index == count) right = clientWidth;
        const TRect area{onScreen(left), 0, onScreen(right), clientHeight};
        const TRect captionRect{ClampPixels(left + CaptionInset), CaptionInset,
                                ClampPixels(right - CaptionInset), clientHeight - CaptionInset};
        paint({area, captionRect, caption, painted});
    } while (right != clientWidth);
}

}  // namespace corvane
