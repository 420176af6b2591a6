// An array that grows a segment of 65,536 items at a time and never moves an
// item: a store filled with millions of items, whose number nobody knows
// ahead, takes its memory in large blocks as it fills them, without copying
// what it holds and without room reserved on a guess. Only for plain items
// (trivially copied and destroyed), which a segment holds uninitialised
// until they are added, so that its memory is touched only as it fills.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane {

template <typename T>
class SegmentedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "a segment holds plain items");

public:
    static constexpr unsigned SegmentShift = 16;
    static constexpr std::size_t SegmentSize = std::size_t{1} << SegmentShift;

    SegmentedArray() = default;
    SegmentedArray(SegmentedArray&& other) noexcept
        : segments_(std::move(other.segments_)), size_(std::exchange(other.size_, 0)) {}
    SegmentedArray& operator=(SegmentedArray&& other) noexcept {
        segments_ = std::move(other.segments_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return segments_.size() * SegmentSize; }

    T& operator[](std::size_t index) { return segments_[index >> SegmentShift][index & (SegmentSize - 1)]; }
    const T& operator[](std::size_t index) const {
        return segments_[index >> SegmentShift][index & (SegmentSize - 1)];
    }

    void push_back(const T& item) {
        if (size_ == capacity()) {
            Segment segment(static_cast<T*>(::operator new(SegmentSize * sizeof(T))));
            segments_.push_back(std::move(segment));
        }
        new (&(*this)[size_]) T(item);
        ++size_;
    }
    // Gives every segment back.
    void clear() {
        segments_.clear();
        segments_.shrink_to_fit();
        size_ = 0;
    }
    // The bytes taken, the segments' table included.
    std::size_t memoryUsage() const {
        return capacity() * sizeof(T) + segments_.capacity() * sizeof(Segment);
    }

private:
    struct Release {
        void operator()(T* items) const { ::operator delete(items); }
    };
    using Segment = std::unique_ptr<T[], Release>;

    std::vector<Segment> segments_;
    std::size_t size_ = 0;
};

}  // namespace corvane
