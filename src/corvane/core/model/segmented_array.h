// An array that grows a segment of 32,768 items at a time and never moves an
// item: a store filled with millions of items, whose number nobody knows
// ahead, takes its memory in large blocks as it fills them, without copying
// what it holds and without room reserved on a guess. Only for plain items
// (trivially copied and destroyed), which a segment holds uninitialised
// until they are added. The first segment takes memory page by page as it
// fills, so that a small array stays small; an array that has filled it is
// growing, and each further segment has its pages mapped all at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "corvane/core/model/byte_block.h"

namespace corvane {

template <typename T>
class SegmentedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "a segment holds plain items");

public:
    // Half a segment is left unused on average: a million 16-byte items
    // take 1.6% more than they need.
    static constexpr unsigned SegmentShift = 15;
    static constexpr std::size_t SegmentSize = std::size_t{1} << SegmentShift;

    SegmentedArray() = default;
    SegmentedArray(SegmentedArray&& other) noexcept { *this = std::move(other); }
    SegmentedArray& operator=(SegmentedArray&& other) noexcept {
        blocks_ = std::move(other.blocks_);
        segments_ = std::move(other.segments_);
        other.blocks_.clear();
        other.segments_.clear();
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return segments_.size() * SegmentSize; }

    T& operator[](std::size_t index) { return segments_[index >> SegmentShift][index & (SegmentSize - 1)]; }
    const T& operator[](std::size_t index) const {
        return segments_[index >> SegmentShift][index & (SegmentSize - 1)];
    }

    // Throws std::bad_alloc, leaving the array as it was, when a segment
    // cannot be had.
    void push_back(const T& item) {
        makeRoomForOne();
        new (&(*this)[size_]) T(item);
        ++size_;
    }
    // Room for one more item, so that the next push_back() cannot throw.
    // Throws std::bad_alloc as push_back() does.
    void makeRoomForOne() {
        if ((size_ & (SegmentSize - 1)) == 0 && (size_ >> SegmentShift) == segments_.size()) addSegment();
    }
    // Gives every segment back.
    void clear() {
        blocks_ = std::vector<ByteBlock>();
        segments_ = std::vector<T*>();
        size_ = 0;
    }
    // The bytes taken, the segments' tables included.
    std::size_t memoryUsage() const {
        return capacity() * sizeof(T) + blocks_.capacity() * sizeof(ByteBlock) +
               segments_.capacity() * sizeof(T*);
    }

private:
    static_assert(alignof(T) <= alignof(std::max_align_t), "a block of bytes holds the items");

    void addSegment() {
        constexpr std::size_t bytes = SegmentSize * sizeof(T);
        // Room in the table first, so that nothing changes when a block
        // cannot be had, and the table still grows by doubling.
        if (segments_.size() == segments_.capacity())
            segments_.reserve(std::max<std::size_t>(8, 2 * segments_.size()));
        blocks_.push_back(blocks_.empty() ? ByteBlock::FromHeap(bytes) : ByteBlock::Mapped(bytes));
        segments_.push_back(reinterpret_cast<T*>(blocks_.back().data()));
    }

    std::vector<ByteBlock> blocks_;
    // The items of each block, looked up at every access.
    std::vector<T*> segments_;
    std::size_t size_ = 0;
};

}  // namespace corvane
