/*
 * Stores texts back to back in chunks and names each by chunk number and offset. A text that
 * already lies in the block last adopted gets its place there; any other is copied into the last
 * chunk, or into a new one when it does not fit. Places hold until clear(), as the bytes of a
 * chunk do not move when the table of chunks grows.
 */
#include "corvane/platform/text_arena.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace corvane {

TextArena::Place TextArena::append(std::string_view text) {
    if (adopted_ != NoChunk) {
        const char* block = chunks_[adopted_].bytes.get();
        const std::size_t size = chunks_[adopted_].used;
        // Pointers into different objects are ordered with std::less only.
        const std::less<const char*> before;
        // In a 100-byte block, a text of 10 bytes at offset 90 ends exactly at the limit and is
        // used in place.
        if (!before(text.data(), block) && !before(block + size, text.data() + text.size()))
            return {adopted_, static_cast<std::uint32_t>(text.data() - block)};
    }
    if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < text.size()) {
        const std::size_t capacity = std::max(ChunkSize, text.size());
        addChunk(std::unique_ptr<char[]>(new char[capacity]), capacity, 0);
    }
    Chunk& chunk = chunks_.back();
    const Place place{static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(chunk.used)};
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!text.empty()) std::memcpy(chunk.bytes.get() + chunk.used, text.data(), text.size());
    chunk.used += text.size();
    return place;
}

void TextArena::adopt(std::unique_ptr<char[]> bytes, std::size_t size) {
    if (size > MaxChunkBytes) throw std::length_error("text block too large");
    // The block counts as full, so later copies go into a new chunk and leave its bytes alone.
    adopted_ = addChunk(std::move(bytes), size, size);
}

void TextArena::clear() {
    chunks_.clear();
    adopted_ = NoChunk;
}

std::uint32_t TextArena::addChunk(std::unique_ptr<char[]> bytes, std::size_t capacity, std::size_t used) {
    if (chunks_.size() >= NoChunk) throw std::length_error("too many texts");
    chunks_.push_back({std::move(bytes), capacity, used});
    return static_cast<std::uint32_t>(chunks_.size() - 1);
}

std::size_t TextArena::memoryUsage() const {
    std::size_t bytes = chunks_.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : chunks_) bytes += chunk.capacity;
    return bytes;
}

}  // namespace corvane
