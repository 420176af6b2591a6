// Cutting an outline's text into lines, as the outline loader reads them
// (outline_file.h): a line ends at CR, at LF or at CR LF, and a NUL byte ends
// the text. The text may arrive piece by piece, as a file does while it is
// read, so that its lines can be used while each piece is still in the
// processor's cache; cutting a whole text is the same with one piece.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "corvane/renderer/byte_search.h"

namespace corvane {

// Cuts lines out of a text that grows at its end. A line is cut once its line
// end has arrived; a CR at the end of what has arrived waits for the byte
// after it, which may make it a CR LF. Nothing from the first NUL on counts.
//
//     "A\r\nB\n\rC"  gives  "A", "B", "", "C"   (LF CR is two line ends)
//     "A\n"          gives  "A"                 (no empty line after the last end)
//     "A\nB\0C\n"    gives  "A", "B"
class LineScanner {
public:
    // The text now holds `text` (what it held before and more): calls
    // line(std::string_view) with each line completed, without its line end.
    template <typename Line>
    void grow(std::string_view text, Line&& line) {
        scan(text, More::Maybe, line);
    }
    // Nothing more comes: cuts the rest, the last line included.
    template <typename Line>
    void finish(std::string_view text, Line&& line) {
        scan(text, More::No, line);
    }

private:
    enum class More { Maybe, No };

    template <typename Line>
    void scan(std::string_view text, More more, Line& line) {
        if (ended_) return;
        while (position_ < text.size()) {
            // A line longer than a piece is searched once, not again from its
            // start with every piece.
            const std::size_t end = FindFirstOf<'\n', '\r', '\0'>(text, std::max(position_, searched_));
            searched_ = end;
            if (end == text.size() || text[end] == '\0') {
                ended_ = end < text.size();
                if (!ended_ && more == More::Maybe) return;
                if (end > position_) line(text.substr(position_, end - position_));
                position_ = end;
                return;
            }
            const bool last = end + 1 == text.size();
            if (text[end] == '\r' && last && more == More::Maybe) return;
            const bool returnThenFeed = text[end] == '\r' && !last && text[end + 1] == '\n';
            line(text.substr(position_, end - position_));
            position_ = end + (returnThenFeed ? 2 : 1);
        }
    }

    std::size_t position_ = 0;  // where the next line starts
    std::size_t searched_ = 0;  // no line end from the position up to here
    bool ended_ = false;        // a NUL ended the text: every line was cut
};

}  // namespace corvane
