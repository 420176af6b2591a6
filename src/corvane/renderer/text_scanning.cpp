#include "corvane/renderer/text_scanning.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "corvane/renderer/color.h"

namespace corvane {
namespace {

struct NamedColor {
    std::string_view name;
    TColor value;
};

// There is deliberately no name for system colour 0 (the scroll bar) and none for clNone.
constexpr std::array<NamedColor, 40> kColorNames{{
    {"clred", clRed},
    {"clblack", clBlack},
    {"clblue", clBlue},
    {"clgreen", clGreen},
    {"claqua", clAqua},
    {"clyellow", clYellow},
    {"clfuchsia", clFuchsia},
    {"clwhite", clWhite},
    {"cllime", clLime},
    {"clsilver", clSilver},
    {"clgray", clGray},
    {"clolive", clOlive},
    {"clnavy", clNavy},
    {"clpurple", clPurple},
    {"clteal", clTeal},
    {"clmaroon", clMaroon},
    {"clbackground", clBackground},
    {"clactivecaption", clActiveCaption},
    {"clinactivecaption", clInactiveCaption},
    {"clmenu", clMenu},
    {"clwindow", clWindow},
    {"clwindowframe", clWindowFrame},
    {"clmenutext", clMenuText},
    {"clwindowtext", clWindowText},
    {"clcaptiontext", clCaptionText},
    {"clactiveborder", clActiveBorder},
    {"clinactiveborder", clInactiveBorder},
    {"clappworkspace", clAppWorkSpace},
    {"clhighlight", clHighlight},
    {"clhighlighttext", clHighlightText},
    {"clbtnface", clBtnFace},
    {"clbtnshadow", clBtnShadow},
    {"clgraytext", clGrayText},
    {"clbtntext", clBtnText},
    {"clinactivecaptiontext", clInactiveCaptionText},
    {"clbtnhighlight", clBtnHighlight},
    {"cl3ddkshadow", cl3DDkShadow},
    {"cl3dlight", cl3DLight},
    {"clinfotext", clInfoText},
    {"clinfobk", clInfoBk},
}};

// Value of c as a digit of the base, or -1 when it is none.
int digitValue(char c, bool hexadecimal) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hexadecimal) return -1;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The 32-bit two's complement value of the low 32 bits of value.
std::int32_t lowInt32(std::uint64_t value) {
    const auto low = static_cast<std::uint32_t>(value);
    return low <= 0x7FFFFFFFu ? static_cast<std::int32_t>(low) : -static_cast<std::int32_t>(~low) - 1;
}

// Reads digits from text[pos] on while they belong to the base, and advances pos to the first
// character that does not. The value is kept unsigned so that a long run of digits wraps instead of
// overflowing; only its low 32 bits matter to the caller.
std::uint64_t readDigits(std::string_view text, std::size_t& pos, bool hexadecimal) {
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(text[pos], hexadecimal);
        if (digit < 0) break;
        value = value * (hexadecimal ? 16u : 10u) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// A number as ParseIntValue reads it: leading blanks, one sign or (without a sign) "$", then the
// digits of the base from digitsStart up to end.
struct NumberScan {
    std::uint64_t value = 0;
    bool negative = false;
    std::size_t digitsStart = 0;
    std::size_t end = 0;
};

NumberScan scanNumber(std::string_view text) {
    NumberScan scan;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const bool hasSign = pos < text.size() && (text[pos] == '-' || text[pos] == '+');
    scan.negative = hasSign && text[pos] == '-';
    if (hasSign) ++pos;
    const bool hexadecimal = !hasSign && pos < text.size() && text[pos] == '$';
    if (hexadecimal) ++pos;
    scan.digitsStart = pos;
    scan.value = readDigits(text, pos, hexadecimal);
    scan.end = pos;
    return scan;
}

// The digit value HexPairToByte gives a character: its code - 48, less 7 more above 10. Codes count
// from 0 to 255, so a byte above 127 gives a large value rather than a negative one.
std::int32_t pairDigitValue(char c) {
    const std::int32_t value = static_cast<unsigned char>(c) - 48;
    return value > 10 ? value - 7 : value;
}

// A character of text, or "0" where text has run out.
char charOrZero(std::string_view text, std::size_t index) {
    return index < text.size() ? text[index] : '0';
}

// HexPairToByte of the upper-cased pair at text[index].
std::int32_t upperPairValue(std::string_view text, std::size_t index) {
    const char pair[2] = {UpperAscii(charOrZero(text, index)), UpperAscii(charOrZero(text, index + 1))};
    return HexPairToByte(std::string_view(pair, 2));
}

}  // namespace

std::int32_t PosNoCase(std::string_view pattern, std::string_view text) {
    if (pattern.empty() || pattern.size() > text.size()) return 0;
    // Folding each byte on the fly finds the same position as searching upper-cased copies, since
    // upper-casing keeps every byte where it is.
    const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                                   [](char a, char b) { return UpperAscii(a) == UpperAscii(b); });
    if (found == text.end()) return 0;
    return static_cast<std::int32_t>(found - text.begin()) + 1;
}

// Decimal values wrap modulo 2^32, as 32-bit arithmetic would: "4294967297" gives 1 and "2147483648"
// gives -2147483648. Hexadecimal keeps the low 32 bits, so of more than eight digits the last eight
// count: "$123456789" gives $23456789.
std::int32_t ParseIntValue(std::string_view text) {
    const NumberScan scan = scanNumber(text);
    std::uint64_t value = scan.value;
    // The sign counts only when the digits reach the end: "-5" gives -5 but "-5px" gives 5. Negating
    // the unsigned value keeps "-2147483648" free of overflow.
    if (scan.negative && scan.end == text.size()) value = 0u - value;
    return lowInt32(value);
}

bool ReadsAsWholeNumber(std::string_view text) {
    const NumberScan scan = scanNumber(text);
    return scan.end > scan.digitsStart && scan.end == text.size();
}

TColor ColorNameToColor(std::string_view name) {
    for (const NamedColor& entry : kColorNames) {
        if (entry.name == name) return entry.value;
    }
    return 0;
}

// A character missing from a short text counts as "0", so "F" gives "F0" = 240.
std::int32_t HexPairToByte(std::string_view text) {
    return 16 * pairDigitValue(charOrZero(text, 0)) + pairDigitValue(charOrZero(text, 1));
}

// Characters missing from a short text count as "0": "#FFF" reads as "#FFF000", pairs "FF", "F0" and
// "00". A pair that is not hexadecimal carries into the next colour byte ("#G00000" gives $000100).
// Pair values lie between -816 and 3400, so the sum stays far inside 32 bits.
TColor HexToColor(std::string_view text) {
    const std::int32_t red = upperPairValue(text, 1);
    const std::int32_t green = upperPairValue(text, 3);
    const std::int32_t blue = upperPairValue(text, 5);
    return red + green * 256 + blue * 65536;
}

// A "<#" without a ">" of its own takes the next ">" of the text, even one of a later tag:
// "<#a <B>b" gives "#a <Bb".
std::string UnwrapHashTag(std::string_view text) {
    const std::size_t open = text.find("<#");
    if (open == std::string_view::npos) return std::string(text);

    std::string result(text.substr(0, open));
    const std::string_view rest = text.substr(open + 1);
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) return result.append(rest);
    return result.append(rest.substr(0, close)).append(rest.substr(close + 1));
}

}  // namespace corvane
