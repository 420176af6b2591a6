// Cutting an outline's text into lines, as the outline loader reads them
// (outline_file.h): a line ends at CR, at LF or at CR LF, and a NUL byte ends
// the text. The text may arrive piece by piece, as a file does while it is
// read, so that the lines can be counted while each piece is still in the
// processor's cache; cutting a whole text is the same with one piece.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace corvane {

// Cuts lines out of a text that grows at its end. A line is cut once its line
// end has arrived; a CR at the end of what has arrived waits for the byte
// after it, which may make it a CR LF.
//
//     "A\r\nB\n\rC"  gives  "A", "B", "", "C"   (LF CR is two line ends)
//     "A\n"          gives  "A"                 (no empty line after the last end)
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
        while (position_ < text.size()) {
            const std::size_t feed = nextFeed(text);
            const std::size_t end = firstReturn(text, feed);
            const bool complete = more == More::No;
            if (end == text.size()) {
                if (!complete) return;
                line(text.substr(position_));
                position_ = end;
                return;
            }
            if (text[end] == '\r' && end + 1 == text.size() && !complete) return;
            const bool returnThenFeed = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            line(text.substr(position_, end - position_));
            position_ = end + (returnThenFeed ? 2 : 1);
        }
    }

    // The next LF at or after the position, or the text's size. Where one was
    // found is kept until the lines pass it, and so is how far none was: a
    // text with CR line ends alone holds no LF, and looking for one afresh at
    // every line would read the rest of the text again and again.
    std::size_t nextFeed(std::string_view text) {
        if (feed_ < position_) feed_ = position_;
        if (feed_ < text.size() && text[feed_] != '\n') feed_ = Find(text, '\n', feed_, text.size());
        return feed_;
    }
    // The first CR from the position up to `limit`, or limit. Most texts hold
    // no CR, or one a line: the search runs a window ahead of the line and
    // keeps how far it found none, so that a text of LF line ends is searched
    // once a window, not once a line.
    std::size_t firstReturn(std::string_view text, std::size_t limit) {
        if (return_ < position_) return_ = position_;
        if (return_ < limit && text[return_] != '\r') {
            constexpr std::size_t Window = 1 << 16;
            const std::size_t windowEnd = std::min(text.size(), std::max(limit, return_ + Window));
            return_ = Find(text, '\r', return_, windowEnd);
        }
        return std::min(return_, limit);
    }
    // The first `byte` in [from, to), or `to`.
    static std::size_t Find(std::string_view text, char byte, std::size_t from, std::size_t to) {
        const void* found = std::memchr(text.data() + from, byte, to - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : to;
    }

    std::size_t position_ = 0;  // where the next line starts
    std::size_t feed_ = 0;      // no LF from the position up to here
    std::size_t return_ = 0;    // no CR from the position up to here
};

// Counts the lines of a text piece by piece, up to its first NUL.
class LineCounter {
public:
    // The text now holds `text` (what it held before and more).
    void grow(std::string_view text) {
        if (ended_) return;
        const void* nul = std::memchr(text.data() + size_, '\0', text.size() - size_);
        size_ = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
        ended_ = nul != nullptr;
        scanner_.grow(text.substr(0, size_), [this](std::string_view) { ++lines_; });
    }
    // Nothing more comes: the number of lines.
    std::size_t finish(std::string_view text) {
        scanner_.finish(text.substr(0, size_), [this](std::string_view) { ++lines_; });
        return lines_;
    }
    // The bytes before the first NUL, or all.
    std::size_t textSize() const { return size_; }

private:
    LineScanner scanner_;
    std::size_t size_ = 0;
    std::size_t lines_ = 0;
    bool ended_ = false;
};

}  // namespace corvane
