// The plain-text conversion: the pieces one after another are the plain
// text, none of them empty, and the plain text is never longer than the
// markup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "corvane/renderer/plain_text.h"
#include "corvane/renderer/plain_text_pieces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const std::string plain = corvane::MarkupToPlainText(markup);
    std::string pieces;
    corvane::ForEachPlainTextPiece(markup, [&pieces](std::string_view piece) {
        if (piece.empty()) std::abort();
        pieces.append(piece);
        return true;
    });
    if (pieces != plain || plain.size() > markup.size()) std::abort();
    return 0;
}
