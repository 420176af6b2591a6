#include "corvane/renderer/text_scanning.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/renderer/color.h"

namespace corvane {
namespace {

using namespace std::string_view_literals;

std::string printable(std::string_view text) {
    return ::testing::PrintToString(std::string(text));
}

// The first length characters of text, which go on behind the view: a routine that reads past the
// end of its argument sees them and gives a different result.
std::string_view cut(std::string_view text, std::size_t length) {
    return text.substr(0, length);
}

// ---- PosNoCase -------------------------------------------------------------------------------------

struct PosCase {
    std::string_view pattern;
    std::string_view text;
    std::int32_t position;
};

TEST(PosNoCaseTest, FindsFirstOccurrenceInAnyCase) {
    const PosCase cases[] = {
        {"<br>", "x<BR>", 2},
        {"<B>", "<b>bold", 1},
        {"HrEf", "<a hREF=x>", 4},
        // At the very end, the first of two, and after a partial match that must not skip the real one.
        {"bc", "abc", 2},
        {"b", "abcb", 2},
        {"aab", "aaab", 2},
        // As long as the text.
        {"abc", "ABC", 1},
        // A zero byte is an ordinary character, bytes beyond ASCII and other non-letters match
        // themselves.
        {"b", "a\0b"sv, 3},
        {"\xE9", "caf\xE9", 4},
        {"1<#", "21<#a>", 2},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(printable(c.pattern) + " in " + printable(c.text));
        EXPECT_EQ(PosNoCase(c.pattern, c.text), c.position);
    }
}

TEST(PosNoCaseTest, GivesZeroWhenThereIsNothingToFind) {
    const PosCase cases[] = {
        {"", "abc", 0},   {"abc", "", 0}, {"", "", 0}, {"abcd", "abc", 0}, {"<i>", "<b>text</b>", 0},
        {"ab", "a b", 0},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(printable(c.pattern) + " in " + printable(c.text));
        EXPECT_EQ(PosNoCase(c.pattern, c.text), c.position);
    }
}

// Bytes that differ only in bit 0x20 but are not the letters a to z must stay apart; folding by
// clearing that bit, or by a locale's toupper, would join them.
TEST(PosNoCaseTest, FoldsOnlyTheLettersAToZ) {
    const PosCase cases[] = {
        {"[", "{", 0},
        {"{", "[", 0},
        {"@", "`", 0},
        {"^", "~", 0},
        // E acute and e acute in the 8-bit code page.
        {"\xC9", "\xE9", 0},
        {"\xE9", "\xC9", 0},
        {"z", "Z", 1},
        {"A", "a", 1},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(printable(c.pattern) + " in " + printable(c.text));
        EXPECT_EQ(PosNoCase(c.pattern, c.text), c.position);
    }
}

// The plain rule, searching upper-cased copies, against the implementation on random texts drawn
// from letters in both cases and look-alike bytes.
TEST(PosNoCaseTest, AgreesWithSearchingUpperCasedCopies) {
    const std::string alphabet = "aAbB[{`@\xE9\xC9";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    const auto randomText = [&](std::size_t maxLength) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
        for (char& c : text) c = alphabet[pick(random)];
        return text;
    };
    const auto upper = [](std::string text) {
        for (char& c : text) c = UpperAscii(c);
        return text;
    };

    for (int i = 0; i < 5000; ++i) {
        const std::string pattern = randomText(3);
        const std::string text = randomText(10);
        const std::size_t found = upper(text).find(upper(pattern));
        const std::int32_t expected =
            pattern.empty() || found == std::string::npos ? 0 : static_cast<std::int32_t>(found) + 1;
        ASSERT_EQ(PosNoCase(pattern, text), expected) << printable(pattern) << " in " << printable(text);
    }
}

// ---- ParseIntValue ---------------------------------------------------------------------------------

TEST(ReadsAsWholeNumberTest, AsksThatTheNumberFillTheText) {
    const struct {
        std::string_view text;
        bool whole;
    } cases[] = {{"7", true},   {" 7", true},    {"+7", true},   {"-40", true}, {"$1F", true},
                 {"$1f", true}, {"", false},     {" ", false},   {"7 ", false}, {"12abc", false},
                 {"$", false},  {"-$5", false},  {"+", false},   {"$G", false}, {"4294967298", true},
                 {"1F", false}, {"0x10", false}, {"- 5", false}, {"\t5", false}};
    for (const auto& c : cases) EXPECT_EQ(ReadsAsWholeNumber(c.text), c.whole) << printable(c.text);
}

struct IntCase {
    std::string_view text;
    std::int32_t value;
};

void expectParsed(const std::vector<IntCase>& cases) {
    for (const IntCase& c : cases) {
        EXPECT_EQ(ParseIntValue(c.text), c.value) << printable(c.text);
    }
}

TEST(ParseIntValueTest, ReadsDecimalNumbersAtTheStart) {
    expectParsed({
        {"", 0},
        {"0", 0},
        {"12", 12},
        {"0012", 12},
        {"12px", 12},
        {"1e3", 1},
        {"5-", 5},
        {" 7", 7},
        {"   42", 42},
        {"7 ", 7},
        {"abc", 0},
        {"   ", 0},
        {"\t7", 0},  // only the blank is skipped
        {"0x10", 0},
    });
}

TEST(ParseIntValueTest, AppliesTheSignOnlyWhenTheDigitsRunToTheEnd) {
    expectParsed({
        {"-12", -12},
        {"+3", 3},
        {"  -7", -7},
        {"-12px", 12},
        {"-5px", 5},
        {"-7 ", 7},
        {"-", 0},
        {"+", 0},
        {"--5", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"-0", 0},
    });
}

TEST(ParseIntValueTest, ReadsHexadecimalAfterDollarWithoutSign) {
    expectParsed({
        {"$1F", 31},
        {"$ff", 255},
        {"$aBc", 0xABC},
        {"$fg", 15},
        {"  $10", 16},
        {"$", 0},
        {"$-5", 0},
        {"-$10", 0},  // with a sign "$" is no digit
        {"+$10", 0},
        {"$$1", 0},
    });
}

TEST(ParseIntValueTest, KeepsTheLow32BitsOfLongHexadecimal) {
    expectParsed({
        {"$7FFFFFFF", INT32_MAX},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$123456789", 0x23456789},
        {"$1FFFFFFFF", -1},
        {"$00000000000000000000012", 0x12},
        {"$FFFFFFFFFFFFFFFFFFFFFFFF", -1},
    });
}

// Decimal numbers beyond 32 bits wrap modulo 2^32, and negating the most negative value must not
// overflow (UndefinedBehaviorSanitizer would stop the test on signed overflow).
TEST(ParseIntValueTest, WrapsDecimalNumbersModulo2To32) {
    expectParsed({
        {"2147483647", INT32_MAX},
        {"-2147483647", -INT32_MAX},
        {"2147483648", INT32_MIN},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MAX},
        {"4294967295", -1},
        {"4294967296", 0},
        {"4294967297", 1},
        {"-4294967297", -1},
        {"99999999999999999999", 0x630FFFFF},  // (10^20 - 1) mod 2^32
        // Past 2^64 as well, so a 64-bit accumulator must wrap too.
        {"12345678901234567890123", 0x714244CB},
        {"-12345678901234567890123", -0x714244CB},
        {"-12345678901234567890123px", 0x714244CB},
    });
}

// ---- ColorNameToColor ------------------------------------------------------------------------------

struct ColorCase {
    std::string_view text;
    TColor color;
};

TEST(ColorNameToColorTest, KnowsEveryNamedColour) {
    const ColorCase cases[] = {
        {"clred", 0x0000FF},
        {"clblack", 0x000000},
        {"clblue", 0xFF0000},
        {"clgreen", 0x008000},
        {"claqua", 0xFFFF00},
        {"clyellow", 0x00FFFF},
        {"clfuchsia", 0xFF00FF},
        {"clwhite", 0xFFFFFF},
        {"cllime", 0x00FF00},
        {"clsilver", 0xC0C0C0},
        {"clgray", 0x808080},
        {"clolive", 0x008080},
        {"clnavy", 0x800000},
        {"clpurple", 0x800080},
        {"clteal", 0x808000},
        {"clmaroon", 0x000080},
        {"clbackground", SystemColor(1)},
        {"clactivecaption", SystemColor(2)},
        {"clinactivecaption", SystemColor(3)},
        {"clmenu", SystemColor(4)},
        {"clwindow", SystemColor(5)},
        {"clwindowframe", SystemColor(6)},
        {"clmenutext", SystemColor(7)},
        {"clwindowtext", SystemColor(8)},
        {"clcaptiontext", SystemColor(9)},
        {"clactiveborder", SystemColor(10)},
        {"clinactiveborder", SystemColor(11)},
        {"clappworkspace", SystemColor(12)},
        {"clhighlight", SystemColor(13)},
        {"clhighlighttext", SystemColor(14)},
        {"clbtnface", SystemColor(15)},
        {"clbtnshadow", SystemColor(16)},
        {"clgraytext", SystemColor(17)},
        {"clbtntext", SystemColor(18)},
        {"clinactivecaptiontext", SystemColor(19)},
        {"clbtnhighlight", SystemColor(20)},
        {"cl3ddkshadow", SystemColor(21)},
        {"cl3dlight", SystemColor(22)},
        {"clinfotext", SystemColor(23)},
        {"clinfobk", SystemColor(24)},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(ColorNameToColor(c.text), c.color) << c.text;
    }
    // System colour n is $80000000 + n.
    EXPECT_EQ(ColorNameToColor("cl3ddkshadow"), static_cast<TColor>(0x80000015u));
}

TEST(ColorNameToColorTest, GivesBlackForAnythingButAnExactLowerCaseName) {
    const std::string_view misses[] = {
        "clRed",
        "CLRED",
        "clorange",
        "",
        "cl",
        "red",
        "clred ",
        " clred",
        "clredx",
        "clred\0"sv,
        // A prefix of several names, and a longer name's extension.
        "clbtn",
        "clwindowtextx",
        // No entries for system colour 0 or for no colour.
        "clscrollbar",
        "clnone",
    };
    for (const std::string_view name : misses) {
        EXPECT_EQ(ColorNameToColor(name), 0) << printable(name);
    }
}

// ---- HexPairToByte ---------------------------------------------------------------------------------

TEST(HexPairToByteTest, ConvertsUpperCaseHexadecimalPairs) {
    const IntCase cases[] = {
        {"00", 0}, {"09", 9}, {"0A", 10}, {"A0", 160}, {"FF", 255}, {"7F", 127}, {"FFx", 255},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(HexPairToByte(c.text), c.value) << printable(c.text);
    }
}

// Each character's value is its code - 48, less 7 more above 10, with no check and no case folding.
TEST(HexPairToByteTest, GivesRawDigitValuesForOtherCharacters) {
    const IntCase cases[] = {
        {"ff", 799},  // 47 * 16 + 47
        {"0a", 42},
        {":0", 160},  // ":" is 10 like "A": the threshold is 10, not 9
        {"0:", 10},
        {";0", 64},    // 59 - 48 = 11, less 7 gives 4
        {"@0", 144},   // 16 - 7 = 9
        {"G0", 256},   // 23 - 7 = 16
        {" 0", -256},  // 32 - 48 = -16
        // Bytes count from 0 to 255: byte 255 gives 207 - 7 = 200, never a negative value.
        {"\xFF\x30", 3200},
        {"0\x80", 73},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(HexPairToByte(c.text), c.value) << printable(c.text);
    }
}

TEST(HexPairToByteTest, CountsMissingCharactersAsZero) {
    EXPECT_EQ(HexPairToByte(cut("FF", 1)), 0xF0);
    EXPECT_EQ(HexPairToByte(cut("1F", 1)), 0x10);
    EXPECT_EQ(HexPairToByte(cut("FF", 0)), 0);
}

// ---- HexToColor ------------------------------------------------------------------------------------

TEST(HexToColorTest, ReadsRedGreenBluePairs) {
    const ColorCase cases[] = {
        {"#0000FF", 0xFF0000},
        {"#FF0000", 0x0000FF},
        {"#FF8000", 0x0080FF},
        {"#123456", 0x563412},
        {"#FFFFFF", 0xFFFFFF},
        {"#000000", 0},
        // Pairs are upper-cased before conversion.
        {"#ff8000", 0x0080FF},
        {"#aBcDeF", 0xEFCDAB},
        // The first character is dropped whatever it is, and characters behind the sixth are ignored.
        {"x112233", 0x332211},
        {"1112233", 0x332211},
        {"#11223344", 0x332211},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(HexToColor(c.text), c.color) << printable(c.text);
    }
}

// Values are added, not masked, so a pair beyond FF carries into the next colour byte and one below
// 00 borrows from it.
TEST(HexToColorTest, LetsNonHexadecimalPairsCarryIntoTheNextByte) {
    const ColorCase cases[] = {
        {"#G00000", 0x000100},      // red 256
        {"#GG0000", 0x000110},      // red 16 * 16 + 16 = 272
        {"#00G000", 0x010000},      // green 256
        {"#0000G0", 0x1000000},     // blue 256 reaches above the colour bytes
        {"# 00000", -256},          // red -256
        {"#zz0000", 35 * 16 + 35},  // "ZZ" after upper-casing
        {"#\xFF\xFF\xFF\xFF\xFF\xFF", 3400 + 3400 * 256 + 3400 * 65536},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(HexToColor(c.text), c.color) << printable(c.text);
    }
}

TEST(HexToColorTest, CountsMissingCharactersAsZero) {
    const ColorCase cases[] = {
        // "#FFF": pairs "FF", "F0", "00".
        {cut("#FFFFFF", 4), 0x00F0FF}, {cut("#FFFFFF", 6), 0xF0FFFF}, {cut("#123456", 6), 0x503412},
        {cut("#FFFFFF", 2), 0xF0},     {cut("#ffffff", 3), 0xFF},     {cut("#FFFFFF", 1), 0},
        {cut("#FFFFFF", 0), 0},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(HexToColor(c.text), c.color) << printable(c.text);
    }
}

// ---- UnwrapHashTag ---------------------------------------------------------------------------------

struct UnwrapCase {
    std::string_view text;
    std::string_view result;
};

TEST(UnwrapHashTagTest, DropsTheAngleBracketsOfTheFirstHashTag) {
    const UnwrapCase cases[] = {
        {"a<#12>b", "a#12b"},
        {"<#>", "#"},
        {"<#x", "#x"},  // no ">" at all: only the "<" goes
        {"<#", "#"},
        {"<#a <B>b", "#a <Bb"},  // takes the ">" of a later tag
        {"<#1><#2>", "#1<#2>"},  // only the first per call
        {"<<#1>", "<#1"},
        {"a>b<#c>d>", "a>b#cd>"},  // a ">" before the "<#" and one after the first stay
        {"x<#\xE9>y", "x#\xE9y"},
    };
    for (const UnwrapCase& c : cases) {
        EXPECT_EQ(UnwrapHashTag(c.text), c.result) << printable(c.text);
    }
}

TEST(UnwrapHashTagTest, LeavesTextWithoutHashTagUnchanged) {
    const std::string_view unchanged[] = {"", "abc", "<b>x</b>", "< #1>", "#1>", "<\0#>"sv, "a<", "<"};
    for (const std::string_view text : unchanged) {
        EXPECT_EQ(UnwrapHashTag(text), text) << printable(text);
    }
}

}  // namespace
}  // namespace corvane
