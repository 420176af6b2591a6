// Texts appended one after another into large chunks, so that a million
// short texts cost their bytes and almost nothing else: no allocation and no
// header per text, and no copying when the store grows. A block of bytes read
// whole, such as a file, can be taken over as it is: texts that lie inside it
// are then kept where they are, not copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "corvane/core/model/byte_block.h"

namespace corvane {

class TextArena {
public:
    struct Place {
        std::uint32_t chunk = 0;
        std::uint32_t offset = 0;
    };
    // Offsets into a chunk are 32 bits wide: no chunk, and so no block taken
    // over, may be larger.
    static constexpr std::size_t MaxChunkBytes = std::numeric_limits<std::uint32_t>::max();

    // Copies the text in, unless it lies inside the block taken over last.
    Place append(std::string_view text);
    std::string_view text(Place place, std::uint32_t length) const {
        return std::string_view(chunks_[place.chunk].bytes.data() + place.offset, length);
    }
    // Takes over a block of bytes that stay as they are (at most
    // MaxChunkBytes). The block counts as full: no later text is written into
    // it, so every text kept in it stays as it was, and a changed text goes
    // elsewhere.
    void adopt(ByteBlock bytes);
    void clear();
    std::size_t memoryUsage() const;

private:
    // A text longer than a chunk gets a chunk of its own size.
    static constexpr std::size_t ChunkSize = std::size_t{1} << 20;
    static constexpr std::uint32_t NoChunk = std::numeric_limits<std::uint32_t>::max();
    struct Chunk {
        ByteBlock bytes;
        std::size_t used;
    };

    std::uint32_t addChunk(ByteBlock bytes, std::size_t used);

    std::vector<Chunk> chunks_;
    std::uint32_t adopted_ = NoChunk;
};

}  // namespace corvane
