/*
 * Converts in two steps, bytes to characters and characters to UTF-16 units, each unit then
 * filling one wchar_t of Windows.
 */
#include "corvane/win32/wide_text.h"

#include "corvane/renderer/text_encoding.h"

namespace corvane {

std::wstring ToWideText(std::string_view bytes) {
    return ToWideText(DecodeMarkupText(bytes));
}

std::wstring ToWideText(const std::u32string& characters) {
    const std::u16string units = Utf16FromCharacters(characters);
    return std::wstring(units.begin(), units.end());
}

}  // namespace corvane
