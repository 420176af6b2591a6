/*
 * Copies the text in one pass, swapping each line end for lineEnd.
 */
#include "corvane/core/control/line_ends.h"

namespace corvane {

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            result += c;
            continue;
        }
        // Steps onto the LF of a pair, so "a\r\nb" gets one lineEnd, while "\n\r" gets two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        result += lineEnd;
    }
    return result;
}

}  // namespace corvane
