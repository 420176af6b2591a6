// Markup bytes as the UTF-16 text that the wide Windows functions take, so
// that a text shows the same characters whatever the ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Valid UTF-8 as UTF-8, any other byte as Windows-1252 (text_encoding.h).
std::wstring ToWideText(std::string_view bytes);

// Characters beyond the basic plane become surrogate pairs.
std::wstring ToWideText(const std::u32string& characters);

}  // namespace corvane
