// How a canvas reads markup bytes as characters: a valid UTF-8 sequence is
// one character, any other byte is a Windows-1252 character. So texts from
// old Windows programs and new UTF-8 texts both read correctly.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

std::u32string DecodeMarkupText(std::string_view bytes);

// The characters in UTF-16, as the wide-character functions of Windows take
// them.
std::u16string Utf16FromCharacters(std::u32string_view characters);

// The characters in UTF-8, as Qt, the clipboard and assistive technologies
// take them.
std::string Utf8FromCharacters(std::u32string_view characters);

// The number of characters DecodeMarkupText would give.
std::size_t CountMarkupCharacters(std::string_view bytes);
// How many bytes the first `characters` characters of bytes take (all of
// them when it has fewer): a cut there never splits a character.
std::size_t LeadingCharactersLength(std::string_view bytes, std::size_t characters);

// The characters of a text in a font face: the Symbol encoding for the
// "Symbol" face, DecodeMarkupText for every other.
std::u32string DecodeText(std::string_view bytes, std::string_view face);
std::size_t CountCharacters(std::string_view bytes, std::string_view face);

// Where the character that starts at byte `pos` ends, as DecodeText reads the
// bytes in that face.
std::size_t CharacterEnd(std::string_view bytes, std::size_t pos, std::string_view face);

// The ellipsis U+2026 as bytes that read as that one character in the face,
// and leave the characters before them as they were: the Symbol encoding's
// $BC, else UTF-8, whose first byte continues no sequence. Windows-1252's
// $85 would not do: after "\xE2\x80" it would complete the UTF-8 of U+2005.
std::string_view EllipsisText(std::string_view face);

}  // namespace corvane
