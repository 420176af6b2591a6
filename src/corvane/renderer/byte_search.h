// Finding the first of a few bytes in a text, inline: the distances searched
// in markup and outline lines are short, where a call to memchr costs more
// than the search itself, and one pass finds any of the bytes at once.
// Sixteen bytes at a time where the processor can.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__) && defined(__GNUC__)
#include <emmintrin.h>
#endif

namespace corvane {

// The first place at or after `from` that holds one of Bytes, or the text's size.
template <char... Bytes>
std::size_t FindFirstOf(std::string_view text, std::size_t from) {
    static_assert(sizeof...(Bytes) > 0, "a byte to find");
    const char* bytes = text.data();
    std::size_t at = from;
#if defined(__SSE2__) && defined(__GNUC__)
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i found = (_mm_cmpeq_epi8(block, _mm_set1_epi8(Bytes)) | ...);
        const int mask = _mm_movemask_epi8(found);
        if (mask != 0) return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; at < text.size(); ++at) {
        if (((bytes[at] == Bytes) || ...)) return at;
    }
    return text.size();
}

}  // namespace corvane
