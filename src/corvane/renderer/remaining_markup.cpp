/*
 * Reads, searches and copies a markup text by index while stepping over the characters that
 * unwrapping has dropped. The walks go through liveFrom, which tests the dropped_ marks, so two
 * characters become neighbours once everything between them is dropped. Until the first drop,
 * anyDropped_ allows plain index arithmetic instead.
 */
#include "corvane/renderer/remaining_markup.h"

#include <algorithm>

#include "corvane/renderer/text_scanning.h"

namespace corvane {

RemainingMarkup::RemainingMarkup(std::string_view markup) : text_(markup), dropped_(markup.size(), false) {}

std::size_t RemainingMarkup::liveFrom(std::size_t pos) const {
    if (!anyDropped_) return std::min(pos, text_.size());
    while (pos < text_.size() && dropped_[pos]) ++pos;
    return std::min(pos, text_.size());
}

std::size_t RemainingMarkup::nthFromFront(std::size_t n) const {
    std::size_t pos = front_;
    if (!anyDropped_) return std::min(front_ + n, text_.size());
    for (; n > 0 && pos < text_.size(); --n) pos = nextLive(pos);
    return pos;
}

std::size_t RemainingMarkup::find(char c, std::size_t pos) const {
    for (pos = liveFrom(pos); pos < text_.size(); pos = nextLive(pos)) {
        if (text_[pos] == c) return pos;
    }
    return npos;
}

std::size_t RemainingMarkup::findWordEnd() const {
    for (std::size_t pos = front_; pos < text_.size(); pos = nextLive(pos)) {
        if (text_[pos] == '<' || text_[pos] == ' ') return pos;
    }
    return npos;
}

std::size_t RemainingMarkup::wordEnd() const {
    const std::size_t stop = findWordEnd();
    if (stop == npos) return end();
    return text_[stop] == ' ' ? nextLive(stop) : stop;
}

bool RemainingMarkup::startsWithNoCase(std::string_view prefix) const {
    std::size_t pos = front_;
    for (char expected : prefix) {
        if (pos >= text_.size() || UpperAscii(text_[pos]) != UpperAscii(expected)) return false;
        pos = nextLive(pos);
    }
    return true;
}

std::string RemainingMarkup::copy(std::size_t from, std::size_t to) const {
    to = std::min(to, text_.size());
    // Testing from < to first keeps to - from from wrapping and substr from throwing when the
    // start lies past the end.
    if (!anyDropped_) return from < to ? text_.substr(from, to - from) : std::string();
    std::string result;
    for (std::size_t pos = liveFrom(from); pos < to; pos = nextLive(pos)) result += text_[pos];
    return result;
}

std::size_t RemainingMarkup::findHashTag() const {
    std::size_t pos = liveFrom(std::max(front_, hashTagSearch_));
    while (pos < text_.size()) {
        std::size_t next = nextLive(pos);
        if (text_[pos] == '<' && next < text_.size() && text_[next] == '#') return pos;
        pos = next;
    }
    return npos;
}

// Dropping the "<" at p can join the character before it with the "#" into a
// new "<#" ("<<#>" becomes "<#"), so the next search starts one live
// character before p. The ">" dropped is the first live one after p; no live
// ">" lies between p and it, so the next search for a ">" resumes behind it.
void RemainingMarkup::unwrapHashTag() {
    std::size_t open = findHashTag();
    if (open == npos) {
        // Only a drop can join characters into a new "<#", so once none is found, later calls end
        // at once.
        hashTagSearch_ = text_.size();
        return;
    }
    std::size_t before = open;
    while (before > front_ && (before == open || dropped_[before])) --before;
    drop(open);
    // Must be set before liveFrom runs on front_ below, which would otherwise stay on the "<" just
    // dropped.
    anyDropped_ = true;
    hashTagSearch_ = before;
    // The search may have to begin far behind this "<": in "<<#a>b>" the first call drops indexes
    // 1 and 4, the second drops index 0 and resumes at 5, finding the ">" at 6, which leaves
    // "#ab".
    std::size_t close = find('>', std::max(open + 1, closeSearch_));
    if (close != npos) {
        drop(close);
        closeSearch_ = close + 1;
    } else {
        closeSearch_ = text_.size();
    }
    front_ = liveFrom(front_);
}

}  // namespace corvane
