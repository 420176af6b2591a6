// Texts appended one after another into large chunks, so that a million
// short texts cost their bytes and almost nothing else: no allocation and no
// header per text, and no copying when the store grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace corvane {

class TextArena {
public:
    struct Place {
        std::uint32_t chunk = 0;
        std::uint32_t offset = 0;
    };

    Place append(std::string_view text);
    std::string_view text(Place place, std::uint32_t length) const {
        return std::string_view(chunks_[place.chunk].bytes.get() + place.offset, length);
    }
    void clear() { chunks_.clear(); }
    std::size_t memoryUsage() const;

private:
    // A text longer than a chunk gets a chunk of its own size.
    static constexpr std::size_t ChunkSize = std::size_t{1} << 20;
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity;
        std::size_t used;
    };
    std::vector<Chunk> chunks_;
};

}  // namespace corvane
