#include "corvane/renderer/text_encoding.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/renderer/symbol_encoding.h"

namespace corvane {
namespace {

using namespace std::string_view_literals;

struct DecodeCase {
    std::string_view bytes;
    std::u32string_view text;
};

std::string printable(std::string_view bytes) {
    return ::testing::PrintToString(std::string(bytes));
}

// The code points as hexadecimal numbers, for failure messages.
std::string printable(std::u32string_view text) {
    std::ostringstream printed;
    for (const char32_t c : text) printed << " U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return printed.str();
}

void expectDecoded(const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        const std::u32string decoded = DecodeMarkupText(c.bytes);
        EXPECT_EQ(decoded, c.text) << printable(c.bytes) << " gave" << printable(decoded);
        EXPECT_EQ(CountMarkupCharacters(c.bytes), c.text.size()) << printable(c.bytes);
    }
}

// A minimal UTF-8 encoder, to build valid text from arbitrary code points.
std::string encodeUtf8(char32_t c) {
    const auto byte = [](char32_t bits) { return static_cast<char>(static_cast<unsigned char>(bits)); };
    if (c < 0x80) return {byte(c)};
    if (c < 0x800) return {byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F))};
    if (c < 0x10000) return {byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
    return {byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)),
            byte(0x80 | (c & 0x3F))};
}

TEST(DecodeMarkupTextTest, KeepsAsciiAsIs) {
    std::string allAscii;
    std::u32string allAsciiText;
    for (char32_t c = 0; c < 0x80; ++c) {
        allAscii += static_cast<char>(c);
        allAsciiText += c;
    }
    expectDecoded({
        {"", U""},
        {"Hello", U"Hello"},
        {"a\0b"sv, U"a\0b"sv},
        {"<b>bold</b> and a rather longer run of plain text",
         U"<b>bold</b> and a rather longer run of plain text"},
        {allAscii, allAsciiText},
    });
}

TEST(DecodeMarkupTextTest, ReadsValidUtf8SequencesAsOneCharacter) {
    expectDecoded({
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC 5", U"\u20AC 5"},
        {"\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"\xC3\xA9\xC3\xA9", U"\u00E9\u00E9"},
        // The first and last code point of each length, and both sides of the surrogates.
        {"\xC2\x80", U"\u0080"},
        {"\xDF\xBF", U"\u07FF"},
        {"\xE0\xA0\x80", U"\u0800"},
        {"\xED\x9F\xBF", U"\uD7FF"},
        {"\xEE\x80\x80", U"\uE000"},
        {"\xEF\xBF\xBF", U"\uFFFF"},
        {"\xF0\x90\x80\x80", U"\U00010000"},
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    });
}

// A byte that does not start a valid sequence is one Windows-1252 character, and reading goes on
// at the next byte, which may start a valid sequence of its own.
TEST(DecodeMarkupTextTest, ReadsEachByteOfAnInvalidSequenceAsWindows1252) {
    expectDecoded({
        {"caf\xE9", U"caf\u00E9"},
        {"\x93quoted\x94", U"\u201Cquoted\u201D"},
        {"\x80", U"\u20AC"},                                    // continuation byte without a lead
        {"\xC3", U"\u00C3"},                                    // lead byte at the end
        {"\xC3\x41", U"\u00C3A"},                               // lead byte before ASCII "A"
        {"\xE2\x82", U"\u00E2\u201A"},                          // sequence cut short at the end
        {"\xE2\x82z", U"\u00E2\u201Az"},                        // ... and before ASCII
        {"\xC3\xC3\xA9", U"\u00C3\u00E9"},                      // lead byte before a whole sequence
        {"\xF0\x9F\x98\xC3\xA9", U"\u00F0\u0178\u02DC\u00E9"},  // ... and after a cut one
        {"\xC0\x80", U"\u00C0\u20AC"},                          // overlong U+0000
        {"\xC1\xBF", U"\u00C1\u00BF"},                          // overlong U+007F
        {"\xE0\x9F\xBF", U"\u00E0\u0178\u00BF"},                // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", U"\u00F0\u008F\u00BF\u00BF"},      // overlong U+FFFF
        {"\xED\xA0\x80", U"\u00ED\u00A0\u20AC"},                // surrogate U+D800
        {"\xED\xBF\xBF", U"\u00ED\u00BF\u00BF"},                // surrogate U+DFFF
        {"\xF4\x90\x80\x80", U"\u00F4\u0090\u20AC\u20AC"},      // U+110000, past the last code point
        {"\xF5\x80\x80\x80", U"\u00F5\u20AC\u20AC\u20AC"},
        {"\xF8\x88\x80\x80\x80", U"\u00F8\u02C6\u20AC\u20AC\u20AC"},  // no five-byte sequences
        {"\xFE\xFF", U"\u00FE\u00FF"},
    });
}

TEST(DecodeMarkupTextTest, MapsBytes80To9FToWindows1252) {
    const char32_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
    };
    for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
        const std::string bytes = {'x', static_cast<char>(byte), 'y'};
        EXPECT_EQ(DecodeMarkupText(bytes), (std::u32string{U'x', expected[byte - 0x80], U'y'}))
            << "byte " << byte;
    }
}

TEST(DecodeMarkupTextTest, MapsBytesA0ToFFToTheSameCodePoint) {
    for (unsigned byte = 0xA0; byte <= 0xFF; ++byte) {
        const std::string bytes = {static_cast<char>(byte), 'y'};
        EXPECT_EQ(DecodeMarkupText(bytes), (std::u32string{static_cast<char32_t>(byte), U'y'}))
            << "byte " << byte;
    }
}

// The view ends inside a sequence whose remaining bytes follow in memory: reading past the view
// would find them and decode one character instead of two.
TEST(DecodeMarkupTextTest, NeverReadsPastTheEnd) {
    const std::string_view euro = "\xE2\x82\xAC";
    expectDecoded({
        {euro.substr(0, 2), U"\u00E2\u201A"},
        {euro.substr(0, 1), U"\u00E2"},
        {"ab\xC3\xA9"sv.substr(0, 3), U"ab\u00C3"},
        {"abcdefgh\xF0\x9F\x98\x80"sv.substr(0, 11), U"abcdefgh\u00F0\u0178\u02DC"},
    });
}

// ASCII runs are scanned eight bytes at a time: a non-ASCII character must be found at every
// offset within and across those words, be it a sequence or a lone byte with only ASCII around it,
// and the text behind it must still be read.
TEST(DecodeMarkupTextTest, FindsNonAsciiAtEveryOffsetOfLongAsciiText) {
    const DecodeCase insertions[] = {{"\xC3\xA9", U"\u00E9"}, {"\x93", U"\u201C"}, {"\xFF", U"\u00FF"}};
    const std::string ascii = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (const DecodeCase& insertion : insertions) {
        for (std::size_t offset = 0; offset <= ascii.size(); ++offset) {
            const std::string before = ascii.substr(0, offset);
            const std::string after = ascii.substr(offset);
            const std::string bytes = before + std::string(insertion.bytes) + after;
            const std::u32string text = std::u32string(before.begin(), before.end()) +
                                        std::u32string(insertion.text) +
                                        std::u32string(after.begin(), after.end());
            EXPECT_EQ(DecodeMarkupText(bytes), text) << printable(bytes);
            EXPECT_EQ(CountMarkupCharacters(bytes), text.size()) << printable(bytes);
        }
    }
}

// Encoding the characters again gives the same bytes.
TEST(DecodeMarkupTextTest, RoundTripsValidUtf8OfRandomCodePoints) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> length(0, 3);
    for (int i = 0; i < 2000; ++i) {
        std::u32string text;
        std::string bytes;
        for (int n = 0; n < 8; ++n) {
            // Spread the draws over all sequence lengths, each up to its largest code point.
            const char32_t limits[4] = {0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
            auto c = static_cast<char32_t>(
                std::uniform_int_distribution<std::uint32_t>(0, limits[length(random)])(random));
            if (c >= 0xD800 && c <= 0xDFFF) c -= 0x800;
            text += c;
            bytes += encodeUtf8(c);
        }
        ASSERT_EQ(DecodeMarkupText(bytes), text) << printable(bytes);
        ASSERT_EQ(CountMarkupCharacters(bytes), text.size()) << printable(bytes);
        ASSERT_EQ(Utf8FromCharacters(text), bytes) << printable(bytes);
    }
}

// Whatever the bytes, counting must agree with decoding.
TEST(CountMarkupCharactersTest, AgreesWithDecodingOnRandomBytes) {
    std::mt19937 random(11);
    // Mostly bytes that lead or continue sequences, with some ASCII, so that valid and invalid
    // sequences both occur often.
    const std::string pool = "a\x80\x8F\x90\xA0\xBF\xC2\xC3\xDF\xE0\xE2\xED\xEF\xF0\xF4\xF5\xFF";
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (int i = 0; i < 5000; ++i) {
        std::string bytes(static_cast<std::size_t>(i % 13), ' ');
        for (char& b : bytes) b = pool[pick(random)];
        ASSERT_EQ(CountMarkupCharacters(bytes), DecodeMarkupText(bytes).size()) << printable(bytes);
    }
}

// The first n characters' bytes decode to the first n characters, whatever
// the bytes and wherever the cut falls.
TEST(LeadingCharactersLengthTest, CutsAfterWholeCharactersOfRandomBytes) {
    std::mt19937 random(13);
    const std::string pool = "ab\x80\x8F\xA0\xBF\xC2\xC3\xE0\xE2\xED\xF0\xF4\xFF";
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (int i = 0; i < 3000; ++i) {
        std::string bytes(static_cast<std::size_t>(i % 29), ' ');
        for (char& b : bytes) b = pool[pick(random)];
        const std::u32string text = DecodeMarkupText(bytes);
        const std::size_t characters = static_cast<std::size_t>(i) % (text.size() + 2);
        const std::size_t length = LeadingCharactersLength(bytes, characters);
        ASSERT_LE(length, bytes.size());
        ASSERT_EQ(DecodeMarkupText(std::string_view(bytes).substr(0, length)), text.substr(0, characters))
            << printable(bytes) << " cut after " << characters;
    }
}

TEST(LeadingCharactersLengthTest, CountsBytesOfCharacters) {
    EXPECT_EQ(LeadingCharactersLength("", 3), 0u);
    EXPECT_EQ(LeadingCharactersLength("abc", 0), 0u);
    EXPECT_EQ(LeadingCharactersLength("caf\xC3\xA9!", 4), 5u);
    EXPECT_EQ(LeadingCharactersLength("caf\xE9!", 4), 4u);
    EXPECT_EQ(LeadingCharactersLength("\xF0\x9F\x98\x80x", 1), 4u);
    EXPECT_EQ(LeadingCharactersLength(std::string(1 << 20, 'x'), 299), 299u);
}

TEST(CountMarkupCharactersTest, CountsCharactersNotBytes) {
    EXPECT_EQ(CountMarkupCharacters(""), 0u);
    EXPECT_EQ(CountMarkupCharacters("caf\xC3\xA9"), 4u);
    EXPECT_EQ(CountMarkupCharacters("caf\xE9"), 4u);
    EXPECT_EQ(CountMarkupCharacters("\xF0\x9F\x98\x80"), 1u);
    EXPECT_EQ(CountMarkupCharacters("\xF0\x9F\x98"), 3u);
    EXPECT_EQ(CountMarkupCharacters(std::string(1000, 'x')), 1000u);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(SymbolEncodingTest, ReadsEveryByteAsOneSymbolCharacter) {
    const struct {
        std::string_view bytes;
        std::u32string_view text;
    } cases[] = {
        {"\xB7", U"\u2022"},              // the bullet of lists
        {"o", U"\u03BF"},                 // the even-level bullet, an omicron
        {"abg", U"\u03B1\u03B2\u03B3"},   // Greek letters in place of Latin ones
        {"ABG", U"\u0391\u0392\u0393"},   //
        {"1 + 2", U"1 + 2"},              // digits, blanks and operators stay
        {"\"$'", U"\u2200\u2203\u220B"},  // for all, there exists, contains
        {"\xAC\xAE\xA5", U"\u2190\u2192\u221E"},
        {"\xE5\xF2", U"\u2211\u222B"},
        {"\t\x80\xF0\xFF", U"\t\u0080\u00F0\u00FF"},  // undefined bytes keep their number
        {"\xC3\xA9", U"\u2118\u2665"},                // bytes that would be UTF-8 are two symbols
    };
    for (const auto& c : cases) {
        const std::u32string decoded = DecodeSymbolText(c.bytes);
        EXPECT_EQ(decoded, c.text) << printable(c.bytes) << " gave" << printable(decoded);
        EXPECT_EQ(DecodeText(c.bytes, "Symbol"), c.text);
        EXPECT_EQ(CountCharacters(c.bytes, "symbol"), c.bytes.size());
    }
}

TEST(SymbolEncodingTest, OnlyTheSymbolFaceUsesIt) {
    EXPECT_TRUE(IsSymbolFace("Symbol"));
    EXPECT_TRUE(IsSymbolFace("SYMBOL"));
    EXPECT_FALSE(IsSymbolFace("Symbol Sans"));
    EXPECT_FALSE(IsSymbolFace("Symbo"));
    EXPECT_FALSE(IsSymbolFace(""));
    EXPECT_EQ(DecodeText("\xC3\xA9", "Arial"), U"\u00E9");
    EXPECT_EQ(CountCharacters("\xC3\xA9", "Arial"), 1u);
}

}  // namespace
// Basic-plane characters are one unit; others a surrogate pair, high first.
TEST(Utf16FromCharactersTest, EncodesEveryPlane) {
    const struct {
        std::u32string characters;
        std::u16string units;
    } cases[] = {
        {U"", u""},
        {U"A\u00e9\u20ac", u"A\u00e9\u20ac"},
        {U"\uffff", u"\uffff"},
        {U"\U00010000", {0xD800, 0xDC00}},
        {U"x\U0001F600y", {u'x', 0xD83D, 0xDE00, u'y'}},
        {U"\U0010FFFF", {0xDBFF, 0xDFFF}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16FromCharacters(c.characters), c.units);
}

// Bytes that are not UTF-8 reach the wide functions as their Windows-1252
// characters.
TEST(Utf16FromCharactersTest, CarriesDecodedWindows1252) {
    EXPECT_EQ(Utf16FromCharacters(DecodeMarkupText("caf\xE9 \x80")), u"caf\u00e9 \u20ac");
}

}  // namespace corvane
