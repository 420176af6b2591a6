#include "corvane/renderer/plain_text.h"

#include "corvane/renderer/entities.h"
#include "corvane/renderer/plain_text_pieces.h"
#include "corvane/renderer/text_encoding.h"

namespace corvane {

// The text never grows.
std::string MarkupToPlainText(std::string_view markup) {
    std::string text;
    text.reserve(markup.size());
    ForEachPlainTextPiece(markup, [&text](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

// Piece by piece, since the renderer reads each run between tags on its own: "&l<B>t;" shows as
// "&lt;", and a UTF-8 sequence cut by a tag as two Windows-1252 characters.
std::string MarkupToReadableText(std::string_view markup) {
    std::string text;
    text.reserve(markup.size());
    ForEachPlainTextPiece(markup, [&text](std::string_view piece) {
        text += Utf8FromCharacters(DecodeMarkupText(DecodeEntities(piece)));
        return true;
    });
    return text;
}

std::string ReplaceFirst(std::string_view text, std::string_view pattern, std::string_view replacement) {
    // find would report an empty pattern in front of the first character of a text that is not empty.
    // Counting it as absent instead leaves every text unchanged, the empty one included, rather than
    // inserting the replacement everywhere but there.
    const std::size_t found = pattern.empty() ? std::string_view::npos : text.find(pattern);
    if (found == std::string_view::npos) return std::string(text);
    std::string result;
    result.reserve(text.size() - pattern.size() + replacement.size());
    return result.append(text.substr(0, found))
        .append(replacement)
        .append(text.substr(found + pattern.size()));
}

}  // namespace corvane
