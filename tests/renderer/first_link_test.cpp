// The first link of a markup text must be the link the renderer draws and
// hit-tests first: the same tags open links, the same href is the target.
#include "corvane/renderer/first_link.h"

#include <gtest/gtest.h>

#include <string>

#include "markup_test_support.h"

namespace corvane {
namespace {

struct LinkCase {
    const char* name;
    const char* markup;
    const char* target;
    // The link's text is drawn on the first line, so that the pointer finds
    // the same target there.
    bool shown;
};

const LinkCase Cases[] = {
    {"Empty", "", "", false},
    {"NoLink", "plain <B>bold</B> &lt;A href=\"x\"&gt;", "", false},
    {"OneLink", "<A href=\"x\">a</A>", "x", true},
    {"AfterTheName", "<B>Audi</B> <A href=\"https://www.audi.com\">www</A>", "https://www.audi.com", true},
    {"FirstOfTwo", "<A href=\"one\">1</A> <A href=\"two\">2</A>", "one", true},
    {"AnyCaseOtherAttributes", "<a title=\"t\" HREF=\"x\">a</a>", "x", true},
    // Every tag of letter A is a link, as the renderer reads it.
    {"AnyTagOfLetterA", "<ABBR href=\"x\">a</ABBR>", "x", true},
    // Without quotes the first quoted value is taken.
    {"UnquotedTarget", "<A href=x title=\"t\">a</A>", "t", true},
    {"EntitiesStayInTheTarget", "<A href=\"a&amp;b\">a</A>", "a&amp;b", true},
    {"EmptyTargetIsNoLink", "<A href=\"\">a</A> <A href=\"next\">b</A>", "next", true},
    {"ClosingTagIsNoLink", "</A href=\"x\">a", "", false},
    {"BlankAfterTheBracketIsNoTag", "< A href=\"x\">a", "", false},
    // A tag ends at its first ">": the "<A" inside another tag is not one.
    {"InsideAnotherTag", "<B title=\"<A href=\"x\">\">a", "", false},
    // A hash tag is text; the link behind it counts.
    {"HashTagIsText", "<#A href=\"no\"> <A href=\"yes\">a</A>", "yes", true},
    {"OnALaterLine", "a<BR><A href=\"x\">b</A>", "x", false},
    {"UnclosedTagReadsToTheEnd", "a <A href=\"x\"", "x", false},
    {"ShowingNothing", "<A href=\"x\"></A> <A href=\"y\">b</A>", "x", false},
    {"Hidden", "<Z><A href=\"x\">a</A></Z> <A href=\"y\">b</A>", "x", false},
};

class FirstLinkTargetTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(FirstLinkTargetTest, IsTheFirstLinkInTextOrder) {
    EXPECT_EQ(FirstLinkTarget(GetParam().markup), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstLinkTargetTest, ::testing::ValuesIn(Cases),
                         [](const auto& instance) { return std::string(instance.param.name); });

// On one line the first link in text order is the leftmost one the pointer
// finds; a text without a link shows none anywhere.
TEST(FirstLinkTarget, IsWhatThePointerFindsFirstFromTheLeft) {
    for (const LinkCase& test : Cases) {
        if (!test.shown && *test.target) continue;
        SCOPED_TRACE(test.name);
        std::string found;
        for (int x = 0; x < 400 && found.empty(); ++x) {
            found = testing::HitTest(test.markup, x, 8, {0, 0, 400, 100}).result.anchorText;
        }
        EXPECT_EQ(found, test.target);
    }
}

}  // namespace
}  // namespace corvane
