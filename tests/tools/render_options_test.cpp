/*
 * Exercises ParseRenderArguments, which turns a list of arguments into options plus an error text
 * that is empty on success. Tests of accepted input go through parseGood and look at the option
 * fields; tests of refused input go through parseError and compare the whole message, so a change
 * of wording in the parser must be made here too. The tables hold one case per row, and
 * SCOPED_TRACE names the row that failed.
 */
#include "tools/render_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

using Arguments = std::vector<std::string>;

// The check does not stop the test: after an error the options are still returned, and the
// caller's own checks run on them as well.
RenderOptions parseGood(const Arguments& arguments) {
    const ParsedArguments parsed = ParseRenderArguments(arguments);
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

// An empty result means that the arguments were accepted.
std::string parseError(const Arguments& arguments) {
    return ParseRenderArguments(arguments).error;
}

TEST(RenderOptionsTest, DefaultsWithMarkupOnly) {
    const RenderOptions options = parseGood({"Hello"});
    EXPECT_EQ(options.markup, "Hello");
    EXPECT_FALSE(options.markupFile);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(options.rect, (TRect{0, 0, 200, 100}));
    EXPECT_EQ(options.fontName, "MS Sans Serif");
    EXPECT_EQ(options.fontSize, 8);
    EXPECT_TRUE(options.fontStyle.empty());
    EXPECT_EQ(options.fontColor, clWindowText);
    EXPECT_EQ(options.background, clWindow);
    EXPECT_EQ(options.metrics, MetricsKind::Real);
    EXPECT_FALSE(options.images);
    EXPECT_EQ(options.urlColor, clBlue);
    EXPECT_FALSE(options.hit);
    EXPECT_FALSE(options.measureOnly);
    EXPECT_FALSE(options.pngFile);
    EXPECT_FALSE(options.printOperations);
    EXPECT_FALSE(options.showHelp);
}

// Nearly every value differs from its default, so an option that is read but not stored shows up.
// The rectangle has its bottom far above its top, which is accepted as long as no --png is given.
// As --ops takes no value, the last x is the markup.
TEST(RenderOptionsTest, EveryOptionReachesItsField) {
    const RenderOptions options = parseGood({"--rect",       "-5,-6,2147483647,-2147483648",
                                             "--font",       "DejaVu Sans",
                                             "--size",       "12",
                                             "--style",      "bu",
                                             "--color",      "clRed",
                                             "--background", "#102030",
                                             "--url-color",  "cllime",
                                             "--metrics",    "fixed",
                                             "--images",     "16x24x3",
                                             "--hit",        "-3,7",
                                             "--ops",        "x"});
    // The lowest int is written as a subtraction because 2147483648 does not fit a 32-bit int, so
    // negating it would not be int arithmetic.
    EXPECT_EQ(options.rect, (TRect{-5, -6, 2147483647, -2147483647 - 1}));
    EXPECT_EQ(options.fontName, "DejaVu Sans");
    EXPECT_EQ(options.fontSize, 12);
    EXPECT_TRUE(options.fontStyle.has(FontStyle::Bold));
    EXPECT_TRUE(options.fontStyle.has(FontStyle::Underline));
    // The letters b and u must set their two styles and leave the others alone.
    EXPECT_FALSE(options.fontStyle.has(FontStyle::Italic));
    EXPECT_FALSE(options.fontStyle.has(FontStyle::StrikeOut));
    EXPECT_EQ(options.fontColor, clRed);
    // The hex digits are read in the order red, green, blue.
    EXPECT_EQ(options.background, RGBColor(0x10, 0x20, 0x30));
    EXPECT_EQ(options.urlColor, clLime);
    EXPECT_EQ(options.metrics, MetricsKind::Fixed);
    // ASSERT leaves the test when the value is unset, so the lines below never dereference an
    // empty optional.
    ASSERT_TRUE(options.images);
    EXPECT_EQ(options.images->width, 16);
    EXPECT_EQ(options.images->height, 24);
    EXPECT_EQ(options.images->count, 3);
    ASSERT_TRUE(options.hit);
    EXPECT_EQ(options.hit->x, -3);
    EXPECT_EQ(options.hit->y, 7);
    EXPECT_TRUE(options.printOperations);
    EXPECT_EQ(options.markup, "x");
}

TEST(RenderOptionsTest, PaintingSwitches) {
    // The two switches may be combined. The default rectangle of 200 by 100 and the default real
    // metrics already meet what --png asks for.
    const RenderOptions options = parseGood({"--measure-only", "--png", "out.png", "x"});
    EXPECT_TRUE(options.measureOnly);
    EXPECT_EQ(options.pngFile, "out.png");
}

TEST(RenderOptionsTest, StyleLettersInAnyCaseAndOrder) {
    const RenderOptions all = parseGood({"--style", "SuIb", "x"});
    for (FontStyle style : {FontStyle::Bold, FontStyle::Italic, FontStyle::Underline, FontStyle::StrikeOut}) {
        EXPECT_TRUE(all.fontStyle.has(style));
    }
    // An empty style is a valid value meaning no style, unlike an empty font, size or colour,
    // which are refused.
    EXPECT_TRUE(parseGood({"--style", "", "x"}).fontStyle.empty());
}

struct ColorCase {
    std::string text;
    TColor expected;
};

// Black is the colour the name table also gives for names it lacks, so it is
// the case where a valid name is most easily refused.
const ColorCase kColorCases[] = {
    {"clRed", clRed},
    {"clred", clRed},
    {"CLRED", clRed},
    {"clBlack", clBlack},
    {"clblack", clBlack},
    {"clWindowText", clWindowText},
    {"clbtnface", clBtnFace},
    {"cl3DDkShadow", cl3DDkShadow},
    {"#FF8000", RGBColor(0xFF, 0x80, 0x00)},
    {"#ff8000", RGBColor(0xFF, 0x80, 0x00)},
    {"#000000", clBlack},
};

TEST(RenderOptionsTest, ColoursByNameInAnyCaseOrHex) {
    // All three colour options must accept the same spellings, so each row runs through each of
    // them.
    for (const ColorCase& color : kColorCases) {
        SCOPED_TRACE(color.text);
        EXPECT_EQ(parseGood({"--color", color.text, "x"}).fontColor, color.expected);
        EXPECT_EQ(parseGood({"--background", color.text, "x"}).background, color.expected);
        EXPECT_EQ(parseGood({"--url-color", color.text, "x"}).urlColor, color.expected);
    }
}

TEST(RenderOptionsTest, ImageListLimits) {
    // The smallest image is 1 by 1, but a count of 0 is allowed. The table of invalid values holds
    // the neighbours just outside: 0 wide, 257 high, and counts of -1 and 257.
    const RenderOptions smallest = parseGood({"--images", "1x1x0", "x"});
    ASSERT_TRUE(smallest.images);
    EXPECT_EQ(smallest.images->count, 0);
    const RenderOptions largest = parseGood({"--images", "256x256x256", "x"});
    ASSERT_TRUE(largest.images);
    EXPECT_EQ(largest.images->width, 256);
}

TEST(RenderOptionsTest, LaterValueWins) {
    // Both options are repeated with other options in between. The size must end at 12, neither
    // the first value 9 nor the default 8.
    const RenderOptions options =
        parseGood({"--size", "9", "--metrics", "fixed", "--size", "12", "--metrics", "real", "x"});
    EXPECT_EQ(options.fontSize, 12);
    EXPECT_EQ(options.metrics, MetricsKind::Real);
}

struct MarkupCase {
    Arguments arguments;
    std::string markup;
};

TEST(RenderOptionsTest, MarkupArgument) {
    const MarkupCase cases[] = {
        {{""}, ""},                      // empty markup is markup: it lays out no line
        {{"-"}, "-"},                    // a lone dash is no option
        {{"--", "-x"}, "-x"},            // after "--" nothing is an option
        {{"--", "--"}, "--"},            // ... not even a second "--"
        {{"--", "--ops"}, "--ops"},      //
        {{"<B>a</B> b"}, "<B>a</B> b"},  // kept byte for byte
    };
    for (const MarkupCase& markup : cases) {
        SCOPED_TRACE(markup.markup);
        const RenderOptions options = parseGood(markup.arguments);
        EXPECT_EQ(options.markup, markup.markup);
        // Shows that --ops after the double dash was kept as text and did not also act as the
        // switch.
        EXPECT_FALSE(options.printOperations);
    }
}

TEST(RenderOptionsTest, FileInsteadOfMarkup) {
    const RenderOptions options = parseGood({"--file", "cell.txt"});
    EXPECT_EQ(options.markupFile, "cell.txt");
    EXPECT_EQ(options.markup, "");
}

TEST(RenderOptionsTest, HelpEndsParsing) {
    // Parsing stops at --help, so the unknown option behind it is not reported, and neither is the
    // missing markup. In the reverse order the unknown option comes first and its error wins.
    const ParsedArguments parsed = ParseRenderArguments({"--help", "--bogus"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.showHelp);
    EXPECT_EQ(parseError({"--bogus", "--help"}), "unknown option: --bogus");
}

TEST(RenderOptionsTest, PngRectangleAtItsLimits) {
    // The first rectangle is 1 by 1. The second runs from -10 to 32757, which makes 32767, the
    // largest size allowed; the limit applies to the width and height, not to the coordinates.
    EXPECT_EQ(parseError({"--png", "a.png", "--rect", "0,0,1,1", "x"}), "");
    EXPECT_EQ(parseError({"--png", "a.png", "--rect", "-10,-10,32757,32757", "x"}), "");
}

struct InvalidValueCase {
    std::string option;
    std::string value;
};

// Each value is wrong for its own option only, and the test adds valid markup, so no other error
// can come first. Numbers allow no blanks, plus sign, unit or fraction, and 2147483648 is one more
// than a 32-bit int holds. Hex colours need exactly six digits after the #. Metrics names and the
// x between image sizes must be lower case, while colour names may be in any case.
const InvalidValueCase kInvalidValues[] = {
    {"--rect", "1,2,3"},
    {"--rect", "1,2,3,4,5"},
    {"--rect", "1,,3,4"},
    {"--rect", "a,b,c,d"},
    {"--rect", " 1,2,3,4"},
    {"--rect", "1,2,3,4 "},
    {"--rect", "+1,2,3,4"},
    {"--rect", "1;2;3;4"},
    {"--rect", "2147483648,0,1,1"},
    {"--rect", ""},
    {"--font", ""},
    {"--size", "0"},
    {"--size", "-8"},
    {"--size", "1001"},
    {"--size", "8pt"},
    {"--size", "8.5"},
    {"--size", "abc"},
    {"--size", ""},
    {"--style", "bx"},
    {"--style", "bold"},
    {"--color", "clOrange"},
    {"--color", "red"},
    {"--color", "cl"},
    {"--color", "#12345"},
    {"--color", "#1234567"},
    {"--color", "#12345G"},
    {"--color", "FF0000"},
    {"--color", ""},
    {"--background", "clNone"},
    {"--url-color", "blue"},
    {"--metrics", "Real"},
    {"--metrics", "pixel"},
    {"--metrics", ""},
    {"--images", "16x16"},
    {"--images", "16x16x2x1"},
    {"--images", "16X16X2"},
    {"--images", "0x16x2"},
    {"--images", "16x257x2"},
    {"--images", "16x16x-1"},
    {"--images", "16x16x257"},
    {"--hit", "1"},
    {"--hit", "1,2,3"},
    {"--hit", "a,b"},
    {"--file", ""},
    {"--png", ""},
};

TEST(RenderOptionsTest, InvalidValuesNameOptionAndValue) {
    for (const InvalidValueCase& invalid : kInvalidValues) {
        SCOPED_TRACE(invalid.option + " " + invalid.value);
        // The message repeats the value unchanged between quotes, so 8pt gives: invalid value for
        // --size: "8pt".
        EXPECT_EQ(parseError({invalid.option, invalid.value, "x"}),
                  "invalid value for " + invalid.option + ": \"" + invalid.value + "\"");
    }
}

// A value option that wrongly took no value would read the markup as an
// option or the next option as markup; this catches both.
TEST(RenderOptionsTest, EveryValueOptionNeedsItsValue) {
    for (const char* option : {"--rect", "--font", "--size", "--style", "--color", "--background",
                               "--metrics", "--images", "--url-color", "--hit", "--file", "--png"}) {
        SCOPED_TRACE(option);
        // The markup comes first and the option last, so the only thing missing is the option's
        // value.
        EXPECT_EQ(parseError({"x", option}), std::string("missing value for ") + option);
    }
}

TEST(RenderOptionsTest, SwitchesTakeNoValue) {
    for (const char* option : {"--ops", "--measure-only"}) {
        SCOPED_TRACE(option);
        // If the switch took a value it would swallow the x, and parseGood would then report an
        // error for the missing markup.
        EXPECT_EQ(parseGood({option, "x"}).markup, "x");
    }
}

struct ErrorCase {
    Arguments arguments;
    std::string error;
};

// The two orders of --png and --metrics give the same error, so the check must wait until all
// arguments are read. Empty markup next to --file still counts as given. The refused rectangles
// are 0 wide, -10 high, 32768 wide, and 4294967295 wide; the last difference does not fit a 32-bit
// int, so the width must be computed in a wider type.
const ErrorCase kArgumentErrors[] = {
    {{"--bogus", "x"}, "unknown option: --bogus"},
    {{"-x"}, "unknown option: -x"},
    {{"--RECT", "0,0,1,1", "x"}, "unknown option: --RECT"},
    {{"--metrics=fixed", "x"}, "unknown option: --metrics=fixed"},
    {{}, "missing markup: give MARKUP or --file PATH"},
    {{"--ops"}, "missing markup: give MARKUP or --file PATH"},
    {{"a", "b"}, "unexpected argument: \"b\""},
    {{"a", "--", "b"}, "unexpected argument: \"b\""},
    {{"a", "--file", "cell.txt"}, "give either MARKUP or --file, not both"},
    {{"--file", "cell.txt", ""}, "give either MARKUP or --file, not both"},
    {{"--hit", "1,2", "--measure-only", "x"}, "--hit and --measure-only cannot be combined"},
    {{"--png", "a.png", "--metrics", "fixed", "x"}, "--png needs --metrics real"},
    {{"--metrics", "fixed", "--png", "a.png", "x"}, "--png needs --metrics real"},
    {{"--png", "a.png", "--rect", "5,0,5,10", "x"},
     "--png needs a rectangle 1 to 32767 pixels wide and high"},
    {{"--png", "a.png", "--rect", "0,10,5,0", "x"},
     "--png needs a rectangle 1 to 32767 pixels wide and high"},
    {{"--png", "a.png", "--rect", "-1,0,32767,10", "x"},
     "--png needs a rectangle 1 to 32767 pixels wide and high"},
    {{"--png", "a.png", "--rect", "-2147483648,0,2147483647,10", "x"},
     "--png needs a rectangle 1 to 32767 pixels wide and high"},
    {{"--outline", "tree.cv", "x"}, "--outline takes no markup"},
    {{"--outline", "tree.cv", "--file", "cell.txt"}, "--outline takes no markup"},
    {{"--outline", ""}, "invalid value for --outline: \"\""},
};

TEST(RenderOptionsTest, OutlineNeedsNoMarkup) {
    // An outline file stands in for the markup, so the missing markup error must not appear.
    const ParsedArguments parsed = ParseRenderArguments({"--outline", "tree.cv"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.outlineFile, "tree.cv");
}

TEST(RenderOptionsTest, ArgumentErrors) {
    for (const ErrorCase& error : kArgumentErrors) {
        SCOPED_TRACE(error.error);
        // The whole message is compared, so a case that fails for a different reason than intended
        // does not pass.
        EXPECT_EQ(parseError(error.arguments), error.error);
    }
}

}  // namespace
}  // namespace corvane
