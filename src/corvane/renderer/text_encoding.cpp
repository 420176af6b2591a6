#include "corvane/renderer/text_encoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "corvane/renderer/symbol_encoding.h"

namespace corvane {
namespace {

// Windows-1252 for the bytes 0x80 to 0x9F. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) keep their own value, as the C1 control of that number.
constexpr std::array<char32_t, 32> kWindows1252High{{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
}};

struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length;  // bytes read
};

std::uint8_t byteAt(std::string_view bytes, std::size_t index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

char32_t windows1252(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80u];
    return byte;  // ASCII and 0xA0 to 0xFF are the code points of the same number
}

// The length of the UTF-8 sequence a lead byte announces, or 0 when the byte cannot lead one.
std::size_t announcedLength(std::uint8_t lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The smallest code point that needs a sequence of the given length; anything below it is an
// overlong form (0xC0 0x80 for U+0000, say), which is not valid UTF-8.
char32_t shortestFormMinimum(std::size_t length) {
    if (length == 2) return 0x80;
    if (length == 3) return 0x800;
    return 0x10000;
}

bool isValidCodePoint(char32_t codePoint, std::size_t length) {
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint >= shortestFormMinimum(length) && !surrogate && codePoint <= 0x10FFFF;
}

// The character that starts at bytes[0], a byte above 0x7F: a valid UTF-8 sequence, else that one
// byte as Windows-1252. After an invalid byte decoding resumes at the very next byte, so in
// "\xC3\xC3\xA9" the second lead byte still starts the sequence for U+00E9.
DecodedCharacter decodeNonAscii(std::string_view bytes) {
    const std::uint8_t lead = byteAt(bytes, 0);
    const DecodedCharacter single{windows1252(lead), 1};
    const std::size_t length = announcedLength(lead);
    if (length == 0 || length > bytes.size()) return single;

    // The lead byte keeps 7 - length payload bits; each continuation byte 10xxxxxx adds six.
    char32_t codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byteAt(bytes, i);
        if ((next & 0xC0) != 0x80) return single;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return isValidCodePoint(codePoint, length) ? DecodedCharacter{codePoint, length} : single;
}

// The number of ASCII bytes at the start of bytes. Whole eight-byte words are tested at once, which
// keeps plain ASCII text quick.
std::size_t asciiPrefixLength(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t length = 0;
    while (bytes.size() - length >= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + length, sizeof word);
        if ((word & kHighBits) != 0) break;
        length += sizeof word;
    }
    while (length < bytes.size() && byteAt(bytes, length) < 0x80) ++length;
    return length;
}

// Splits bytes into runs of ASCII, handed to onAsciiRun whole, and single other characters, handed
// to onCharacter. Decoding and counting both walk the text this way.
template <typename AsciiRunHandler, typename CharacterHandler>
void walkMarkupText(std::string_view bytes, AsciiRunHandler onAsciiRun, CharacterHandler onCharacter) {
    while (!bytes.empty()) {
        const std::size_t asciiLength = asciiPrefixLength(bytes);
        if (asciiLength > 0) onAsciiRun(bytes.substr(0, asciiLength));
        bytes.remove_prefix(asciiLength);
        if (bytes.empty()) break;

        const DecodedCharacter character = decodeNonAscii(bytes);
        onCharacter(character.codePoint);
        bytes.remove_prefix(character.length);
    }
}

}  // namespace

std::u32string DecodeMarkupText(std::string_view bytes) {
    std::u32string text;
    text.reserve(bytes.size());
    walkMarkupText(
        bytes,
        [&text](std::string_view run) {
            for (const char c : run) text.push_back(static_cast<char32_t>(c));
        },
        [&text](char32_t codePoint) { text.push_back(codePoint); });
    return text;
}

std::size_t CountMarkupCharacters(std::string_view bytes) {
    std::size_t count = 0;
    walkMarkupText(
        bytes, [&count](std::string_view run) { count += run.size(); }, [&count](char32_t) { ++count; });
    return count;
}

std::size_t LeadingCharactersLength(std::string_view bytes, std::size_t characters) {
    std::size_t length = 0;
    while (characters > 0 && length < bytes.size()) {
        const std::string_view rest = bytes.substr(length);
        const std::size_t ascii = asciiPrefixLength(rest.substr(0, characters));
        const std::size_t taken = ascii > 0 ? ascii : decodeNonAscii(rest).length;
        length += taken;
        characters -= ascii > 0 ? ascii : 1;
    }
    return length;
}

std::u32string DecodeText(std::string_view bytes, std::string_view face) {
    return IsSymbolFace(face) ? DecodeSymbolText(bytes) : DecodeMarkupText(bytes);
}

std::size_t CountCharacters(std::string_view bytes, std::string_view face) {
    return IsSymbolFace(face) ? bytes.size() : CountMarkupCharacters(bytes);
}

std::size_t CharacterEnd(std::string_view bytes, std::size_t pos, std::string_view face) {
    if (IsSymbolFace(face) || byteAt(bytes, pos) < 0x80) return pos + 1;
    return pos + decodeNonAscii(bytes.substr(pos)).length;
}

std::string_view EllipsisText(std::string_view face) {
    return IsSymbolFace(face) ? "\xBC" : "\xE2\x80\xA6";
}

// Characters past the basic plane take a surrogate pair.
std::u16string Utf16FromCharacters(std::u32string_view characters) {
    std::u16string units;
    units.reserve(characters.size());
    for (const char32_t c : characters) {
        if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            const char32_t offset = c - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return units;
}

// One to four bytes a character, as its code point needs.
std::string Utf8FromCharacters(std::u32string_view characters) {
    std::string bytes;
    bytes.reserve(characters.size());
    for (const char32_t c : characters) {
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return bytes;
}

}  // namespace corvane
