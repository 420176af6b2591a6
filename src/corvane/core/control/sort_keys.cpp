#include "corvane/core/control/sort_keys.h"

#include <cstddef>

#include "corvane/core/control/node_cells.h"
#include "corvane/renderer/plain_text.h"

namespace corvane {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t FindDigit(std::string_view text, std::size_t from) {
    while (from < text.size() && !IsDigit(text[from])) ++from;
    return from;
}

// Appends the characters with a-z turned to A-Z, in one piece.
void AppendFolded(std::string& key, std::string_view characters) {
    const std::size_t from = key.size();
    key.append(characters);
    for (std::size_t at = from; at < key.size(); ++at) {
        if (key[at] >= 'a' && key[at] <= 'z') key[at] = static_cast<char>(key[at] - 'a' + 'A');
    }
}

// The count as its byte length, then its bytes, most significant first: a
// larger count is a longer one or, of the same length, larger byte by byte.
void AppendCount(std::string& key, std::size_t count) {
    unsigned char bytes[sizeof(std::size_t)];
    std::size_t length = 0;
    for (; count != 0; count >>= 8) bytes[length++] = static_cast<unsigned char>(count & 0xFF);
    key += static_cast<char>(length);
    while (length > 0) key += static_cast<char>(bytes[--length]);
}

// Appends the run of digits that starts at `at` and returns where it ends.
std::size_t AppendNumber(std::string& key, std::string_view text, std::size_t at) {
    const std::size_t start = at;
    while (at < text.size() && text[at] == '0') ++at;
    const std::size_t significant = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    key += '0';
    AppendCount(key, at - significant);
    key.append(text.substr(significant, at - significant));
    AppendCount(key, significant - start);
    return at;
}

// Whether MarkupToReadableText gives the cell unchanged: it has no tag and
// no entity, and ASCII reads the same as Windows-1252 and as UTF-8.
bool ReadsAsWritten(std::string_view cell) {
    for (char c : cell) {
        if (c == '<' || c == '&' || static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string NaturalSortKey(std::string_view readableText) {
    std::string key;
    // Room for a text with one number of fewer than 256 digits and no
    // leading zero, the common case, whose key is 4 bytes longer; a short
    // one stays inside the string.
    key.reserve(readableText.size() + 4);
    for (std::size_t at = 0; at < readableText.size();) {
        const std::size_t digit = FindDigit(readableText, at);
        AppendFolded(key, readableText.substr(at, digit - at));
        at = digit < readableText.size() ? AppendNumber(key, readableText, digit) : digit;
    }
    return key;
}

std::string CellSortKey(std::string_view nodeText, std::string_view separator, int column) {
    const std::string_view cell = CellOfText(nodeText, column, separator);
    if (ReadsAsWritten(cell)) return NaturalSortKey(cell);
    return NaturalSortKey(MarkupToReadableText(cell));
}

}  // namespace corvane
