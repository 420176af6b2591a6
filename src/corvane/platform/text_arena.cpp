#include "corvane/platform/text_arena.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace corvane {

TextArena::Place TextArena::append(std::string_view text) {
    if (chunks_.empty() || chunks_.back().capacity - chunks_.back().used < text.size()) {
        if (chunks_.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many texts");
        const std::size_t capacity = std::max(ChunkSize, text.size());
        chunks_.push_back({std::make_unique<char[]>(capacity), capacity, 0});
    }
    Chunk& chunk = chunks_.back();
    const Place place{static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(chunk.used)};
    if (!text.empty()) std::memcpy(chunk.bytes.get() + chunk.used, text.data(), text.size());
    chunk.used += text.size();
    return place;
}

std::size_t TextArena::memoryUsage() const {
    std::size_t bytes = chunks_.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : chunks_) bytes += chunk.capacity;
    return bytes;
}

}  // namespace corvane
