// The unread rest of a markup text, as the line renderer consumes it from the
// front.
//
// Before every step the renderer turns the first "<#" of the rest into text by
// dropping that "<" and the first ">" behind it (UnwrapHashTag). Doing that
// to a string copy at every step costs the whole length of the text each
// time; here the dropped characters are only marked, and the searches remember
// how far they got, so a whole layout stays linear in the length of the text:
//
//     rest:      "a <#1> b"       after the word "a ":  "<#1> b"
//     unwrapped:                  "#1 b"  ("<" and ">" marked, not moved)
//
// Positions are indexes into the original text; the marked characters are
// skipped by every read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class RemainingMarkup {
public:
    static constexpr std::size_t npos = std::string::npos;

    explicit RemainingMarkup(std::string_view markup);

    bool empty() const { return front_ == text_.size(); }
    std::size_t front() const { return front_; }
    std::size_t end() const { return text_.size(); }

    // The first live character at or after pos, or end().
    std::size_t liveFrom(std::size_t pos) const;
    // The live character after pos, or end().
    std::size_t nextLive(std::size_t pos) const { return liveFrom(pos + 1); }
    char at(std::size_t pos) const { return text_[pos]; }

    // The n-th live character from the front (0 is the front), or end().
    std::size_t nthFromFront(std::size_t n) const;
    // The first live occurrence of c at or after pos, or npos.
    std::size_t find(char c, std::size_t pos) const;
    // The first live "<" or " " from the front, or npos.
    std::size_t findWordEnd() const;
    // Where the next word ends: before the first live "<", or behind the
    // first live blank, whichever comes first (a blank belongs to the word
    // before it); end() when there is neither.
    //     "big <B>red</B> car"  ->  "big ", then the tag, then "red"
    std::size_t wordEnd() const;
    bool startsWith(char c) const { return !empty() && text_[front_] == c; }
    // Whether the rest begins with prefix, compared with a to z folded.
    bool startsWithNoCase(std::string_view prefix) const;

    // The live characters of [from, to).
    std::string copy(std::size_t from, std::size_t to) const;
    std::string rest() const { return copy(front_, text_.size()); }

    // Consumes everything before pos.
    void consumeTo(std::size_t pos) { front_ = liveFrom(pos); }
    void clear() { front_ = text_.size(); }

    // UnwrapHashTag applied to the rest, in place.
    void unwrapHashTag();

private:
    void drop(std::size_t pos) { dropped_[pos] = true; }
    std::size_t findHashTag() const;

    std::string text_;
    std::vector<bool> dropped_;
    std::size_t front_ = 0;
    bool anyDropped_ = false;
    // No "<#" starts before this position, and no live ">" lies between the
    // last unwrapped "<" and this position: both searches resume here.
    std::size_t hashTagSearch_ = 0;
    std::size_t closeSearch_ = 0;
};

}  // namespace corvane
