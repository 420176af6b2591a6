// The array that grows by segments: items keep their places and values as it
// grows across segments, and clearing or moving it leaves it empty.
#include "corvane/core/model/segmented_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace corvane {
namespace {

// Checks that an array growing by segments keeps addresses and values, and that it is empty after
// a move or a clear. The sizes are built from this segment length, so that they fall just past a
// boundary. Items hold seven times their index, which makes an item read from a wrong place show
// up by its value. The tests grow the array, move it by construction and by assignment, and then
// use it again after clearing.
constexpr std::size_t Segment = SegmentedArray<std::uint32_t>::SegmentSize;

// Builds an array of known content: with count Segment + 1, the last item lies alone in a second
// segment.
SegmentedArray<std::uint32_t> Filled(std::size_t count) {
    SegmentedArray<std::uint32_t> items;
    for (std::size_t i = 0; i < count; ++i) items.push_back(static_cast<std::uint32_t>(i * 7));
    return items;
}

TEST(SegmentedArray, ItemsKeepTheirValuesAndPlacesAcrossSegments) {
    SegmentedArray<std::uint32_t> items;
    std::vector<const std::uint32_t*> places;
    // Two full segments and three more items need a third segment, hence the capacity of 3 *
    // Segment expected below.
    for (std::size_t i = 0; i < 2 * Segment + 3; ++i) {
        items.push_back(static_cast<std::uint32_t>(i * 7));
        // The address is noted right after the push, before later pushes add further segments.
        places.push_back(&items[i]);
    }
    EXPECT_EQ(items.size(), 2 * Segment + 3);
    EXPECT_EQ(items.capacity(), 3 * Segment) << "one segment at a time";
    // Takes both sides of the first boundary, the start of the third segment and the last item.
    for (std::size_t i : {std::size_t{0}, Segment - 1, Segment, 2 * Segment, 2 * Segment + 2}) {
        EXPECT_EQ(items[i], i * 7) << i;
        EXPECT_EQ(&items[i], places[i]) << "never moved: " << i;
    }
    // Writes to the first item of the second segment; its neighbour at the end of the first must
    // keep its value.
    items[Segment] = 1;
    EXPECT_EQ(items[Segment], 1u);
    EXPECT_EQ(items[Segment - 1], (Segment - 1) * 7);
}

TEST(SegmentedArray, ClearingAndMovingLeaveItEmpty) {
    SegmentedArray<std::uint32_t> items = Filled(Segment + 1);
    SegmentedArray<std::uint32_t> moved = std::move(items);
    EXPECT_EQ(items.size(), 0u);  // NOLINT(bugprone-use-after-move): moving empties it
    EXPECT_EQ(items.capacity(), 0u);
    EXPECT_EQ(moved.size(), Segment + 1);
    EXPECT_EQ(moved[Segment], Segment * 7);
    // Assigns to an array that was moved from, which must take over both segments.
    items = std::move(moved);
    EXPECT_EQ(items[Segment], Segment * 7);
    items.clear();
    EXPECT_EQ(items.size(), 0u);
    // Zero bytes after clear means that the segments are given back, not kept for later use.
    EXPECT_EQ(items.memoryUsage(), 0u);
    items.push_back(5);
    EXPECT_EQ(items[0], 5u);
}

}  // namespace
}  // namespace corvane
