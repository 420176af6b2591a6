/*
 * Hands out byte buffers and remembers for each how it was obtained, so that release() can pick
 * munmap or delete[] to match. A move carries that record along with the pointer and empties the
 * source, which leaves one owner to free the bytes.
 */
#include "corvane/core/model/byte_block.h"

#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace corvane {

ByteBlock::~ByteBlock() {
    release();
}

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      source_(other.source_) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
    if (this != &other) {
        // The bytes held so far go first, or overwriting the pointer would leak them; the check
        // above keeps a self-assignment from freeing what it is about to take.
        release();
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
        source_ = other.source_;
    }
    return *this;
}

ByteBlock ByteBlock::FromHeap(std::size_t size) {
    return ByteBlock(new char[size], size, Source::Heap);
}

// Where the system cannot map a block's pages ahead, it comes from the heap.
ByteBlock ByteBlock::Mapped(std::size_t size) {
#if defined(__linux__) && defined(MAP_POPULATE)
    // mmap refuses a length of zero, so an empty block is a zero-length heap array.
    if (size == 0) return FromHeap(0);
    void* bytes =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (bytes == MAP_FAILED) throw std::bad_alloc();
    return ByteBlock(static_cast<char*>(bytes), size, Source::System);
#else
    return FromHeap(size);
#endif
}

void ByteBlock::release() {
    if (!bytes_) return;
#if defined(__linux__) && defined(MAP_POPULATE)
    if (source_ == Source::System) {
        ::munmap(bytes_, size_);
        bytes_ = nullptr;
        return;
    }
#endif
    delete[] bytes_;
    bytes_ = nullptr;
}

}  // namespace corvane
