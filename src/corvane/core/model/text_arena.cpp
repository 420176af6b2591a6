/*
 * Packs texts end to end into the last chunk and names each by chunk number and offset, so a place
 * stays good while further chunks are added. A block taken over joins the same list as a chunk
 * that is already full. Clearing empties the list, and the places given before no longer hold.
 */
#include "corvane/core/model/text_arena.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace corvane {

TextArena::Place TextArena::append(std::string_view text) {
    if (adopted_ != NoChunk) {
        const char* block = chunks_[adopted_].bytes.data();
        const std::size_t size = chunks_[adopted_].used;
        // Pointers into different objects are ordered with std::less only.
        const std::less<const char*> before;
        // The whole text must lie in the block; one that merely overlaps it is copied.
        if (!before(text.data(), block) && !before(block + size, text.data() + text.size()))
            return {adopted_, static_cast<std::uint32_t>(text.data() - block)};
    }
    // Room left in earlier chunks is not used again: with 1,048,570 of 1,048,576 bytes taken, a
    // 10-byte text opens a new chunk and 6 bytes stay unused.
    if (chunks_.empty() || chunks_.back().bytes.size() - chunks_.back().used < text.size()) {
        addChunk(ByteBlock::FromHeap(std::max(ChunkSize, text.size())), 0);
    }
    Chunk& chunk = chunks_.back();
    const Place place{static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(chunk.used)};
    if (!text.empty()) std::memcpy(chunk.bytes.data() + chunk.used, text.data(), text.size());
    chunk.used += text.size();
    return place;
}

void TextArena::adopt(ByteBlock bytes) {
    if (bytes.size() > MaxChunkBytes) throw std::length_error("text block too large");
    const std::size_t size = bytes.size();
    adopted_ = addChunk(std::move(bytes), size);
}

void TextArena::clear() {
    chunks_.clear();
    adopted_ = NoChunk;
}

std::uint32_t TextArena::addChunk(ByteBlock bytes, std::size_t used) {
    if (chunks_.size() >= NoChunk) throw std::length_error("too many texts");
    chunks_.push_back({std::move(bytes), used});
    return static_cast<std::uint32_t>(chunks_.size() - 1);
}

std::size_t TextArena::memoryUsage() const {
    std::size_t bytes = chunks_.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : chunks_) bytes += chunk.bytes.size();
    return bytes;
}

}  // namespace corvane
