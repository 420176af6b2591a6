#include "corvane/renderer/plain_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/renderer/plain_text_pieces.h"

namespace corvane {
namespace {

using namespace std::string_view_literals;

std::string printable(std::string_view text) {
    return ::testing::PrintToString(std::string(text));
}

std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) text.append(piece);
    return text;
}

// ---- ReplaceFirst ----------------------------------------------------------------------------------

struct ReplaceCase {
    std::string_view text;
    std::string_view pattern;
    std::string_view replacement;
    std::string_view result;
};

TEST(ReplaceFirstTest, ReplacesOnlyTheFirstExactOccurrence) {
    const ReplaceCase cases[] = {
        {"a<br>b", "<br>", "\r\n", "a\r\nb"},
        // The first of several; the others stay.
        {"a<br>b<br>c", "<br>", "\r\n", "a\r\nb<br>c"},
        // At the start, at the end, and as the whole text.
        {"<hr>tail", "<hr>", "\r", "\rtail"},
        {"head<hr>", "<hr>", "\r", "head\r"},
        {"<HR>", "<HR>", "\r", "\r"},
        // A partial match in front must not hide the real occurrence, and overlapping candidates give
        // the leftmost.
        {"<b<br>", "<br>", "\r\n", "<b\r\n"},
        {"aaa", "aa", "b", "ba"},
        // The replacement may be empty, longer than the pattern, or contain it: it is not searched again.
        {"a<B>b", "<B>", "", "ab"},
        {"ab", "a", "aa", "aab"},
        // Zero bytes and bytes beyond ASCII are ordinary characters.
        {"x\0<br>\xE9"sv, "<br>", "\r\n", "x\0\r\n\xE9"sv},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(printable(c.text) + " / " + printable(c.pattern) + " -> " + printable(c.replacement));
        EXPECT_EQ(ReplaceFirst(c.text, c.pattern, c.replacement), c.result);
    }
}

TEST(ReplaceFirstTest, GivesTheTextUnchangedWhenThePatternDoesNotOccur) {
    const ReplaceCase cases[] = {
        {"", "<br>", "\r\n", ""},
        {"a<br", "<br>", "\r\n", "a<br"},
        // Exact case only.
        {"a<BR>b", "<br>", "\r\n", "a<BR>b"},
        {"a<Br>b", "<BR>", "\r", "a<Br>b"},
        // A pattern longer than the text.
        {"<br", "<br>", "\r\n", "<br"},
        // An empty pattern occurs nowhere, in an empty text as in any other.
        {"", "", "x", ""},
        {"abc", "", "x", "abc"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(printable(c.text) + " / " + printable(c.pattern) + " -> " + printable(c.replacement));
        EXPECT_EQ(ReplaceFirst(c.text, c.pattern, c.replacement), c.result);
    }
}

// ---- MarkupToPlainText -----------------------------------------------------------------------------

struct PlainCase {
    std::string_view markup;
    std::string_view plain;
};

void expectPlainText(const std::vector<PlainCase>& cases) {
    for (const PlainCase& c : cases) {
        EXPECT_EQ(MarkupToPlainText(c.markup), c.plain) << printable(c.markup);
    }
}

TEST(MarkupToPlainTextTest, TurnsBreakAndRuleTagsIntoLineEnds) {
    expectPlainText({
        {"a<br>b", "a\r\nb"},
        {"a<BR>b", "a\rb"},
        {"a<hr>b", "a\rb"},
        {"a<HR>b", "a\rb"},
        {"<br>", "\r\n"},
        {"<br><br><BR><BR>", "\r\n\r\n\r\r"},
        {"a<br>b<BR>c<hr>d<HR>e", "a\r\nb\rc\rd\re"},
        {"<B>x</B><br><I>y</I>", "x\r\ny"},
    });
}

TEST(MarkupToPlainTextTest, RemovesEveryOtherTag) {
    expectPlainText({
        // Only the four exact spellings become line ends.
        {"a<Br>b", "ab"},
        {"a<bR>b", "ab"},
        {"a<hR>b", "ab"},
        {"a<br/>b", "ab"},
        {"a<br >b", "ab"},
        {"<B>bold</B> and <I>italic</I>", "bold and italic"},
        // The cells' separators are text and survive.
        {"<FONT color=clred>x</FONT>;<A href=y>z</A>", "x;z"},
        // Hash tags, which the renderer shows as text, go like any other tag.
        {"<#12>", ""},
        {"a<#12>b", "ab"},
        {"<>", ""},
        // A tag runs from its "<" to the first ">" behind it, whatever lies between, quotes included.
        {"<<b>", ""},
        {"<<x>br>", "br>"},
        {"a<A href='>'>b", "a'>b"},
    });
}

TEST(MarkupToPlainTextTest, CopiesTheTextBetweenTagsUnchanged) {
    expectPlainText({
        {"", ""},
        {"plain text; no tags", "plain text; no tags"},
        // A ">" in front of the "<" does not end the tag, and no text is repeated.
        {"x > y <B>z", "x > y z"},
        {">", ">"},
        {"<B>a</B>>b", "a>b"},
        // Entities are not decoded.
        {"a&lt;b", "a&lt;b"},
        {"&amp;<B>&gt;</B>&", "&amp;&gt;&"},
        // Line ends, zero bytes and bytes beyond ASCII already in the text pass through.
        {"a\r\nb\tc", "a\r\nb\tc"},
        {"\0<B>\xE9</B>\0"sv, "\0\xE9\0"sv},
    });
}

TEST(MarkupToPlainTextTest, KeepsAnUnclosedAngleBracketAndEverythingBehindItAsText) {
    expectPlainText({
        {"a < b", "a < b"},
        {"x<B", "x<B"},
        {"<", "<"},
        {"a<", "a<"},
        // The tags in front are removed; from the unclosed "<" on nothing more is.
        {"a<b>c<d", "ac<d"},
        {"<B>x</B><I y", "x<I y"},
        {"a<b>c<d<e", "ac<d<e"},
        // The line ends are already in when the tags are removed, so they show in the kept rest too.
        {"a<B <br>c", "a<B \r\nc"},
        {"a <br> < b", "a \r\n < b"},
    });
}

// The line ends are put in first and the tags removed afterwards, so a break that lies inside the
// span of another tag is removed with that tag.
TEST(MarkupToPlainTextTest, RemovesBreaksThatLieInsideAnotherTag) {
    expectPlainText({
        {"a<B <br> c>d", "ad"},
        {"<<br>>", ""},
        {"<b<br>r>x", "x"},
        {"<A title=\"1<hr>2\">link</A>", "link"},
    });
}

TEST(MarkupToPlainTextTest, ReplacesEveryBreakOfALongRun) {
    EXPECT_EQ(MarkupToPlainText(repeated("<br>", 1000)), repeated("\r\n", 1000));
    EXPECT_EQ(MarkupToPlainText(repeated("<HR>", 1000)), repeated("\r", 1000));
}

// For texts too long to print whole: the first place where actual and expected differ.
::testing::AssertionResult sameLongText(const std::string& actual, const std::string& expected) {
    const std::size_t common = std::min(actual.size(), expected.size());
    std::size_t at = 0;
    while (at < common && actual[at] == expected[at]) ++at;
    if (at == common && actual.size() == expected.size()) return ::testing::AssertionSuccess();
    const std::size_t from = at < 10 ? 0 : at - 10;
    return ::testing::AssertionFailure()
           << "lengths " << actual.size() << " and " << expected.size() << ", first difference at " << at
           << ": " << printable(actual.substr(from, 20)) << " instead of "
           << printable(expected.substr(from, 20));
}

// Replacing the first occurrence from the start again and again, or erasing each tag from the middle
// of a string, takes time quadratic in the length: tens of billions of character copies here, far
// beyond the test's time limit. A linear conversion takes milliseconds.
TEST(MarkupToPlainTextTest, ConvertsHugeTextsInLinearTime) {
    constexpr std::size_t kCount = 200'000;

    EXPECT_TRUE(sameLongText(MarkupToPlainText(repeated("<B>x</B><br>", kCount)), repeated("x\r\n", kCount)));
    EXPECT_TRUE(sameLongText(MarkupToPlainText(repeated("a<br>b<BR>c<hr>d<HR>", kCount)),
                             repeated("a\r\nb\rc\rd\r", kCount)));
    EXPECT_TRUE(sameLongText(MarkupToPlainText(repeated("<#1>", kCount)), ""));

    // Unclosed: every "<" but the first lies behind the one that ends the conversion.
    const std::string unclosed = repeated("a < b ", kCount);
    EXPECT_TRUE(sameLongText(MarkupToPlainText("<B>x</B>" + unclosed), "x" + unclosed));
    // One tag spanning everything: the ">" is searched for once, not from every "<".
    EXPECT_TRUE(sameLongText(MarkupToPlainText(repeated("<", kCount) + ">x"), "x"));
}

// The conversion done the slow, obvious way: each tag of the table replaced first occurrence by first
// occurrence while one remains, then each tag cut off the front of the rest until a "<" has no ">"
// behind it.
std::string referencePlainText(std::string text) {
    constexpr std::array<std::array<std::string_view, 2>, 4> kRows{{
        {"<br>", "\r\n"},
        {"<BR>", "\r"},
        {"<hr>", "\r"},
        {"<HR>", "\r"},
    }};
    for (const auto& row : kRows) {
        while (text.find(row[0]) != std::string::npos) text = ReplaceFirst(text, row[0], row[1]);
    }
    std::string output;
    for (;;) {
        const std::size_t open = text.find('<');
        if (open == std::string::npos) break;
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        output += text.substr(0, open);
        text = text.substr(close + 1);
    }
    return output + text;
}

// The pieces are never empty, come in order, and stop when the caller has seen enough.
TEST(PlainTextPiecesTest, ComeInOrderAndStopWhenAsked) {
    struct Case {
        std::string_view markup;
        std::vector<std::string_view> pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"<B></B><br>", {"\r\n"}},
        {"a<B>b</B>c<br>d", {"a", "b", "c", "\r\n", "d"}},
        {"a<B <br>c", {"a", "<B ", "\r\n", "c"}},
    };
    for (const Case& c : cases) {
        // Asks for `wanted` pieces, at least one since the first piece is seen before the answer.
        for (std::size_t wanted = 0; wanted <= c.pieces.size() + 1; ++wanted) {
            std::vector<std::string_view> seen;
            const bool all = ForEachPlainTextPiece(c.markup, [&](std::string_view piece) {
                seen.push_back(piece);
                return seen.size() < wanted;
            });
            const std::size_t expected = std::min(std::max<std::size_t>(wanted, 1), c.pieces.size());
            EXPECT_EQ(seen, std::vector<std::string_view>(c.pieces.begin(), c.pieces.begin() + expected))
                << printable(c.markup) << " stopping after " << wanted;
            EXPECT_EQ(all, wanted > c.pieces.size() || c.pieces.empty()) << printable(c.markup);
        }
    }
}

TEST(MarkupToPlainTextTest, AgreesWithTheNaiveConversionOnRandomTexts) {
    // Single characters of the tags' alphabet, plus whole tags so that each of the four and a near miss
    // turn up often, next to and inside one another.
    const std::array<std::string_view, 16> pieces{
        "<", ">", "b", "r", "B", "R", "h", "H", "a", " ", "&", "<br>", "<BR>", "<hr>", "<HR>", "<Br>",
    };
    std::mt19937 random(20240612);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 24);

    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (std::size_t n = length(random); n > 0; --n) text.append(pieces[pick(random)]);
        ASSERT_EQ(MarkupToPlainText(text), referencePlainText(text)) << printable(text);
    }
}

// The readable text is what the renderer draws: the entities it knows
// decoded in each run between tags, the bytes read as it reads them.
TEST(MarkupToReadableTextTest, ReadsTheTextAsTheRendererDrawsIt) {
    const struct {
        const char* name;
        std::string markup;
        std::string text;
    } cases[] = {
        {"tags go", "<B>bold</B> and <I>italic</I>", "bold and italic"},
        {"the four entities, in any case", "&lt;B&gt; &AMP; &quot;x&Quot;", "<B> & \"x\""},
        {"decoded once", "&amp;lt;", "&lt;"},
        {"no other entity", "&#233; &eacute; AT&T &", "&#233; &eacute; AT&T &"},
        {"an entity cut by a tag stays", "&l<B>t;", "&lt;"},
        {"line ends stay", "a<br>b<HR>c", "a\r\nb\rc"},
        {"UTF-8", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"Windows-1252", "\xC9t\xE9 \x80", "\xC3\x89t\xC3\xA9 \xE2\x82\xAC"},
        {"mixed", "\xC3\xA9\xE9", "\xC3\xA9\xC3\xA9"},
        {"a sequence cut by a tag is two Windows-1252 characters", "\xC3<B>\xA9", "\xC3\x83\xC2\xA9"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MarkupToReadableText(c.markup), c.text) << c.name;
}

}  // namespace
}  // namespace corvane
