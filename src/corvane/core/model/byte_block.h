// A block of bytes that gives itself back the way it was taken. Most blocks
// come from the heap and take memory page by page as they are first written.
// A block that is going to be written from start to end at once (a file read
// whole, a segment of a growing array) can instead have all its pages mapped
// by the system in one call: one page fault a page is most of what fresh
// memory costs.
#pragma once

#include <cstddef>

namespace corvane {

class ByteBlock {
public:
    ByteBlock() = default;
    ~ByteBlock();
    ByteBlock(ByteBlock&& other) noexcept;
    ByteBlock& operator=(ByteBlock&& other) noexcept;
    ByteBlock(const ByteBlock&) = delete;
    ByteBlock& operator=(const ByteBlock&) = delete;

    // Throw std::bad_alloc when the system has no room.
    static ByteBlock FromHeap(std::size_t size);
    static ByteBlock Mapped(std::size_t size);

    char* data() const { return bytes_; }
    std::size_t size() const { return size_; }

private:
    enum class Source { Heap, System };
    ByteBlock(char* bytes, std::size_t size, Source source) : bytes_(bytes), size_(size), source_(source) {}
    void release();

    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    Source source_ = Source::Heap;
};

}  // namespace corvane
