// The line rules on fixed metrics: with the 8-point cell font a character is
// 8 pixels wide and every line 16 high; the block starts its text one pixel
// right of the rectangle's left.
#include <gtest/gtest.h>

#include <optional>

#include "markup_test_support.h"

namespace corvane::testing {
namespace {

struct RunCase {
    const char* markup;
    TRect rect;
    std::vector<DrawnRun> runs;
    int maxWidth;
    int totalHeight;
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) {
    return out << '"' << c.markup << '"';
}

class WordsAndWrapping : public ::testing::TestWithParam<RunCase> {};

TEST_P(WordsAndWrapping, PlacesEveryRun) {
    const RunCase& c = GetParam();
    Rendered rendered = Paint(c.markup, c.rect);
    std::vector<DrawnRun> runs;
    for (const CanvasOperation& op : rendered.operations) runs.push_back({op.text, op.rect});
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(rendered.result.maxWidth, c.maxWidth);
    EXPECT_EQ(rendered.result.totalHeight, c.totalHeight);
}

// A narrow block: 40 pixels of room (41 wide, less the one-pixel start).
constexpr TRect Narrow{0, 0, 41, 100};
constexpr TRect Wide{0, 0, 200, 100};

INSTANTIATE_TEST_SUITE_P(
    Cases, WordsAndWrapping,
    ::testing::Values(
        // a blank belongs to the word before it; the line's trailing blank does not count
        RunCase{"a b", Wide, {{"a ", {1, 0, 200, 16}}, {"b", {17, 0, 200, 16}}}, 24, 16},
        RunCase{"a ", Wide, {{"a ", {1, 0, 200, 16}}}, 8, 16},
        RunCase{"a  b",
                Wide,
                {{"a ", {1, 0, 200, 16}}, {" ", {17, 0, 200, 16}}, {"b", {25, 0, 200, 16}}},
                32,
                16},
        // a word that does not fit begins the next line
        RunCase{"abc de", Narrow, {{"abc ", {1, 0, 41, 16}}, {"de", {1, 16, 41, 32}}}, 24, 32},
        // a word ending exactly at the right edge is refused ...
        RunCase{"ab cd", Narrow, {{"ab ", {1, 0, 41, 16}}, {"cd", {1, 16, 41, 32}}}, 16, 32},
        // ... unless it is the first thing on the line
        RunCase{"abcde<BR>f", Narrow, {{"abcde", {1, 0, 41, 16}}, {"f", {1, 16, 41, 32}}}, 40, 32},
        // a word wider than the line is placed anyway, also after others, and overflows
        RunCase{"a bcdefghij k",
                Narrow,
                {{"a ", {1, 0, 41, 16}}, {"bcdefghij ", {17, 0, 41, 16}}, {"k", {1, 16, 41, 32}}},
                88,
                32},
        // words end at tags; a tag between words joins nothing
        RunCase{"ab<B>cd</B> e",
                Wide,
                {{"ab", {1, 0, 200, 16}},
                 {"cd", {17, 0, 200, 16}},
                 {" ", {33, 0, 200, 16}},
                 {"e", {41, 0, 200, 16}}},
                48,
                16},
        // line breaks
        RunCase{"a<BR>b", Wide, {{"a", {1, 0, 200, 16}}, {"b", {1, 16, 200, 32}}}, 8, 32},
        RunCase{"a<br>b", Wide, {{"a", {1, 0, 200, 16}}, {"b", {1, 16, 200, 32}}}, 8, 32},
        RunCase{"a<BR/>b", Wide, {{"a", {1, 0, 200, 16}}, {"b", {9, 0, 200, 16}}}, 16, 16},
        RunCase{"<BR>", Wide, {}, 0, 16},
        // hidden words take no room and are not drawn
        RunCase{"<Z>hidden </Z>shown", Wide, {{"shown", {1, 0, 200, 16}}}, 40, 16},
        RunCase{"<z>x</z>y", Wide, {{"y", {1, 0, 200, 16}}}, 8, 16},
        // a "<" with no ">" ends the markup
        RunCase{"ab <B", Wide, {{"ab ", {1, 0, 200, 16}}}, 16, 16},
        RunCase{"ab <B>c <I d", Wide, {{"ab ", {1, 0, 200, 16}}, {"c ", {25, 0, 200, 16}}}, 32, 16},
        // "<#" shows as text from its "#" on, without its ">"; the line's markup as read holds
        // "a#12b", which the drawing pass takes as one word
        RunCase{"a<#12>b", Wide, {{"a#12b", {1, 0, 200, 16}}}, 40, 16},
        // ... and takes the next ">" even when it belongs to a later tag, which then has none
        RunCase{"x <#a <B>b", Wide, {{"x ", {1, 0, 200, 16}}, {"#a ", {17, 0, 200, 16}}}, 32, 16},
        // unwrapping "<<#>" leaves "<#", which is text as well: "a" and "#b"
        RunCase{"a<<#>b>", Wide, {{"a#b", {1, 0, 200, 16}}}, 24, 16},
        // unknown letters are consumed and ignored
        RunCase{"<Q attr=\"1\">a<>b", Wide, {{"a", {1, 0, 200, 16}}, {"b", {9, 0, 200, 16}}}, 16, 16},
        // a bigger font widens and heightens the line
        RunCase{
            "<FONT size=\"12\">a</FONT>b", Wide, {{"a", {1, 0, 200, 24}}, {"b", {13, 0, 200, 24}}}, 20, 24},
        // a size written as "-5px" reads 5
        RunCase{"<FONT size=\"-5px\">ab", Wide, {{"ab", {1, 0, 200, 16}}}, 10, 16}));

// A text that begins with "<#" is measured as it is drawn: the widest line
// the measure gives is the widest the drawing reaches (8 pixels a character,
// trailing blanks not counted, from the block's start one pixel in).
TEST(HashTagTexts, AreMeasuredAsDrawn) {
    const std::vector<std::pair<const char*, TRect>> cases = {
        {"<<#>b>", Wide},                       // alone
        {"a<<#>b>", Wide},                      // after text
        {"a<<<#>>b>>", Wide},                   // nested twice
        {"aa <<#>bb> cc", Narrow},              // at a wrap
        {"ab <<#>cdefgh>", Narrow},             // a word too wide for the line
        {"<A href=\"t\">a<<#>b></A> c", Wide},  // inside a link
        {"<P align=\"right\">a<<#>b>", Wide},   // placed by the measured width
    };
    for (const auto& [markup, rect] : cases) {
        Rendered rendered = Paint(markup, rect);
        int reach = 0;
        for (const CanvasOperation& op : rendered.operations) {
            const std::size_t shown = op.text.find_last_not_of(' ') + 1;
            reach = std::max(reach, op.rect.left - 1 + 8 * static_cast<int>(shown));
        }
        const int start = rendered.operations.empty() ? 1 : rendered.operations.front().rect.left;
        EXPECT_EQ(rendered.result.maxWidth, reach - (start - 1)) << markup;
    }
}

struct EntityCase {
    const char* markup;
    const char* drawn;
};

class Entities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(Entities, DecodeOnceInAnyCase) {
    Rendered rendered = Paint(GetParam().markup);
    ASSERT_EQ(rendered.operations.size(), 1u);
    EXPECT_EQ(rendered.operations[0].text, GetParam().drawn);
    EXPECT_EQ(rendered.result.maxWidth, 8 * static_cast<int>(std::string(GetParam().drawn).size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Entities,
                         ::testing::Values(EntityCase{"&lt;B&gt;", "<B>"}, EntityCase{"&amp;lt;", "&lt;"},
                                           EntityCase{"&lt;&gt;", "<>"}, EntityCase{"&amp;&amp;", "&&"},
                                           EntityCase{"&x&lt;", "&x<"}, EntityCase{"&LT;&Quot;", "<\""},
                                           EntityCase{"&", "&"}, EntityCase{"&lt", "&lt"},
                                           EntityCase{"a&amp", "a&amp"}));

// The font and background each drawn run gets.
struct StyleCase {
    const char* markup;
    const char* run;
    bool bold, italic, underline, strikeOut;
    TColor color;
    std::optional<TColor> background;
};

std::ostream& operator<<(std::ostream& out, const StyleCase& c) {
    return out << c.markup << " / " << c.run;
}

class RunStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(RunStyles, CarryTheTagsInForce) {
    const StyleCase& c = GetParam();
    Rendered rendered = Paint(c.markup);
    const CanvasOperation* found = nullptr;
    for (const CanvasOperation& op : rendered.operations) {
        if (op.text == c.run) found = &op;
    }
    ASSERT_NE(found, nullptr) << "run not drawn";
    EXPECT_EQ(found->font.style.has(FontStyle::Bold), c.bold);
    EXPECT_EQ(found->font.style.has(FontStyle::Italic), c.italic);
    EXPECT_EQ(found->font.style.has(FontStyle::Underline), c.underline);
    EXPECT_EQ(found->font.style.has(FontStyle::StrikeOut), c.strikeOut);
    EXPECT_EQ(found->font.color, c.color);
    EXPECT_EQ(found->background, c.background);
}

constexpr auto None = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, RunStyles,
    ::testing::Values(
        StyleCase{"<B>a</B>b", "a", true, false, false, false, clBlack, None},
        StyleCase{"<b>a</b>b", "b", false, false, false, false, clBlack, None},
        StyleCase{"<I><U><S>a", "a", false, true, true, true, clBlack, None},
        StyleCase{"<I><U><S>a</I></U></S>b", "b", false, false, false, false, clBlack, None},
        // styles do not nest: one closing tag ends them
        StyleCase{"<B><B>a</B>b", "b", false, false, false, false, clBlack, None},
        // closing tags are told apart by their letter alone
        StyleCase{"<B>a</BODY>b", "b", false, false, false, false, clBlack, None},
        StyleCase{"<B>a</BLINK>b", "b", true, false, false, false, clBlack, None},
        StyleCase{"<S>a</SUB>b", "b", false, false, false, true, clBlack, None},
        StyleCase{"<S>a</SHAD>b", "b", false, false, false, true, clBlack, None},
        StyleCase{"<S>a</SX>b", "b", false, false, false, false, clBlack, None},
        StyleCase{"<U>a</UL>b", "b", false, false, false, false, clBlack, None},
        StyleCase{"<UL>a", "a", false, false, false, false, clBlack, None},
        StyleCase{"<Ux>a", "a", false, false, true, false, clBlack, None},
        StyleCase{"<Sx>a", "a", false, false, false, false, clBlack, None},
        // links: underlined in the link colour; after the link the base colour, not the FONT colour
        StyleCase{"<A href=\"u\">a</A>b", "a", false, false, true, false, clBlue, None},
        StyleCase{"<FONT color=\"clred\">a<A href=\"u\">b</A>c", "b", false, false, true, false, clBlue,
                  None},
        StyleCase{"<FONT color=\"clred\">a<A href=\"u\">b</A>c", "c", false, false, false, false, clBlack,
                  None},
        // font colours: by name in any case, by "#RRGGBB" (which wins), unquoted values ignored
        StyleCase{"<FONT color=\"clRed\">a", "a", false, false, false, false, clRed, None},
        StyleCase{"<FONT color=\"#00FF00\">a", "a", false, false, false, false, clLime, None},
        StyleCase{"<FONT color=\"#0000FF clred\">a", "a", false, false, false, false, clBlue, None},
        StyleCase{"<FONT color=clred>a", "a", false, false, false, false, clBlack, None},
        StyleCase{"<FONT color=\"nothing\">a", "a", false, false, false, false, clBlack, None},
        // background colours, in either order with the text colour
        StyleCase{"<FONT bgcolor=\"clyellow\" color=\"clred\">a", "a", false, false, false, false, clRed,
                  clYellow},
        StyleCase{"<FONT color=\"clred\" bgcolor=\"clyellow\">a", "a", false, false, false, false, clRed,
                  clYellow},
        StyleCase{"<FONT bgcolor=\"clyellow\">a</FONT>b", "b", false, false, false, false, clBlack, None},
        // a closing FONT brings back the background in force before the tag
        StyleCase{"<FONT bgcolor=\"clyellow\">a<FONT bgcolor=\"claqua\">b</FONT>c", "c", false, false, false,
                  false, clBlack, clYellow},
        StyleCase{"<FONT bgcolor=\"clyellow\">a</FONT>b<FONT color=\"clred\">c", "c", false, false, false,
                  false, clRed, None},
        // every tag of letter F is a font tag; its text starts at the fifth character
        StyleCase{"<FNT  color=\"clred\">a", "a", false, false, false, false, clRed, None},
        StyleCase{"<Fx color=\"clred\">a", "a", false, false, false, false, clBlack, None}));

TEST(RunStyles, FontFaceChangesAndComesBack) {
    Rendered rendered = Paint("<FONT face=\"Arial\">a</FONT>b");
    ASSERT_EQ(rendered.operations.size(), 2u);
    EXPECT_EQ(rendered.operations[0].font.name, "Arial");
    EXPECT_EQ(rendered.operations[1].font.name, "MS Sans Serif");
}

TEST(RunStyles, IgnoreColorsKeepsColoursButNotStyles) {
    DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
    options.ignoreColors = true;
    Rendered rendered = Paint("<A href=\"u\">a</A><FONT color=\"clred\" bgcolor=\"clyellow\">b<B>c",
                              {0, 0, 200, 100}, options);
    ASSERT_EQ(rendered.operations.size(), 3u);
    EXPECT_EQ(rendered.operations[0].font.color, clBlack);
    EXPECT_TRUE(rendered.operations[0].font.style.has(FontStyle::Underline));
    EXPECT_EQ(rendered.operations[1].font.color, clBlack);
    EXPECT_EQ(rendered.operations[1].background, std::nullopt);
    EXPECT_TRUE(rendered.operations[2].font.style.has(FontStyle::Bold));
}

TEST(HiddenText, CountsForTheLineHeight) {
    Rendered rendered = Paint("<Z><FONT size=\"16\">big</FONT></Z>x");
    ASSERT_EQ(rendered.operations.size(), 1u);
    EXPECT_EQ(rendered.operations[0].rect, (TRect{1, 0, 200, 32}));
    EXPECT_EQ(rendered.result.totalHeight, 32);
}

// Link hit-testing: "<A href="x">link</A> text" puts "link" at 1..33.
struct HitCase {
    int x, y;
    const char* anchor;
    bool onAnchor;
};

std::ostream& operator<<(std::ostream& out, const HitCase& c) {
    return out << c.x << ',' << c.y;
}

class LinkHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(LinkHits, FindTheLinkUnderThePoint) {
    const HitCase& c = GetParam();
    FixedCanvas canvas;
    canvas.font = CellFont();
    DrawMarkupResult result;
    result.anchorText = "untouched";
    bool onAnchor =
        DrawMarkup(canvas, "<A href=\"x\">link</A> text <A href=\"y\">two</A><BR><A href=\"z\">next</A>",
                   {0, 0, 200, 100}, DrawMarkupOptions::HitTest(nullptr, c.x, c.y), result);
    EXPECT_EQ(result.anchorText, c.anchor);
    EXPECT_EQ(onAnchor, c.onAnchor);
    EXPECT_TRUE(canvas.operations().empty()) << "a hit test paints nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkHits,
                         ::testing::Values(HitCase{10, 8, "x", true},           // inside "link"
                                           HitCase{1, 8, "x", true},            // its first column
                                           HitCase{33, 8, "x", true},           // its end counts
                                           HitCase{34, 8, "untouched", false},  // plain text after it
                                           HitCase{0, 8, "untouched", false},   // left of the text
                                           HitCase{90, 1, "y", true},           // the second link
                                           HitCase{10, 0, "untouched", false},  // on the line's top edge
                                           HitCase{10, 15, "x", true},          // its last row
                                           HitCase{10, 20, "z", true},          // the next line's link
                                           HitCase{60, 20, "untouched", false}));

TEST(LinkHits, HiddenLinkTextIsNotHit) {
    Rendered rendered = HitTest("<A href=\"x\"><Z>hidden</Z></A>", 10, 8);
    EXPECT_EQ(rendered.result.anchorText, "");
    EXPECT_FALSE(rendered.onAnchor);
}

TEST(LinkHits, TargetWithoutHrefIsTheFirstQuotedValue) {
    EXPECT_EQ(HitTest("<A title=\"t\" target=\"u\">a</A>", 4, 8).result.anchorText, "t");
    EXPECT_EQ(HitTest("<A href=x>a</A>", 4, 8).result.anchorText, "");
}

}  // namespace
}  // namespace corvane::testing
