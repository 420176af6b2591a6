/*
 * Decodes markup bytes to code points and writes these as UTF-16, with a surrogate pair for each
 * one above 0xFFFF.
 */
#include "corvane/platform/win32/wide_text.h"

#include "corvane/renderer/text_encoding.h"

namespace corvane {

std::wstring ToWideText(std::string_view bytes) {
    return ToWideText(DecodeMarkupText(bytes));
}

std::wstring ToWideText(const std::u32string& characters) {
    std::wstring text;
    text.reserve(characters.size());
    for (const char32_t character : characters) {
        if (character < 0x10000) {
            text.push_back(static_cast<wchar_t>(character));
            continue;
        }
        // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
        const char32_t offset = character - 0x10000;
        text.push_back(static_cast<wchar_t>(0xD800 + (offset >> 10)));
        text.push_back(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
    }
    return text;
}

}  // namespace corvane
