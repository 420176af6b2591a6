// The unread rest of the markup must read exactly like a string to which
// UnwrapHashTag is applied before every step, however the steps interleave.
#include "corvane/renderer/remaining_markup.h"

#include <gtest/gtest.h>

#include <random>

#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

TEST(RemainingMarkup, UnwrapsOneHashTagPerCall) {
    RemainingMarkup rest("<#1><#2>");
    rest.unwrapHashTag();
    EXPECT_EQ(rest.rest(), "#1<#2>");
    rest.unwrapHashTag();
    EXPECT_EQ(rest.rest(), "#1#2");
    rest.unwrapHashTag();
    EXPECT_EQ(rest.rest(), "#1#2");
}

// Dropping a "<" or a ">" can bring a "<" next to a "#".
struct JoinCase {
    const char* text;
    std::vector<const char*> afterEachUnwrap;
};

class JoinedHashTags : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinedHashTags, AreFoundLikeAnyOther) {
    RemainingMarkup rest(GetParam().text);
    std::string model = GetParam().text;
    for (const char* expected : GetParam().afterEachUnwrap) {
        rest.unwrapHashTag();
        model = UnwrapHashTag(model);
        EXPECT_EQ(model, expected);
        EXPECT_EQ(rest.rest(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinedHashTags,
                         ::testing::Values(JoinCase{"<<#>", {"<#", "#"}}, JoinCase{"<#<>#", {"#<#", "##"}},
                                           JoinCase{"a<#b c>d<#", {"a#b cd<#", "a#b cd#"}},
                                           JoinCase{"<<<##>>", {"<<##>", "<##", "##"}}));

TEST(RemainingMarkup, ReadsSkipDroppedCharacters) {
    RemainingMarkup rest("<#a <B>b c");
    rest.unwrapHashTag();  // "#a <Bb c"
    EXPECT_EQ(rest.rest(), "#a <Bb c");
    EXPECT_TRUE(rest.startsWithNoCase("#A <bB"));
    EXPECT_EQ(rest.copy(rest.front(), rest.findWordEnd()), "#a");
    EXPECT_EQ(rest.find('>', rest.front()), RemainingMarkup::npos);
    EXPECT_EQ(rest.at(rest.nthFromFront(4)), 'B');
    EXPECT_EQ(rest.at(rest.nthFromFront(5)), 'b');
}

// Random texts over the characters that matter, and random interleavings of
// consuming and unwrapping, compared with the plain string model.
TEST(RemainingMarkup, MatchesTheStringModelUnderRandomSteps) {
    std::mt19937 random(20261215);
    const std::string alphabet = "<<#>> ab";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        std::size_t length = random() % 24;
        for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        RemainingMarkup rest(text);
        std::string model = text;
        for (int step = 0; step < 12 && !model.empty(); ++step) {
            if (random() % 2 == 0) {
                rest.unwrapHashTag();
                model = UnwrapHashTag(model);
            } else {
                std::size_t count = random() % (model.size() + 1);
                rest.consumeTo(rest.nthFromFront(count));
                model.erase(0, count);
            }
            ASSERT_EQ(rest.rest(), model) << "text " << text << " step " << step;
            std::size_t modelEnd = model.find_first_of("< ");
            std::size_t end = rest.findWordEnd();
            ASSERT_EQ(end == RemainingMarkup::npos, modelEnd == std::string::npos);
            if (end != RemainingMarkup::npos) {
                ASSERT_EQ(rest.copy(rest.front(), end), model.substr(0, modelEnd));
            }
        }
    }
}

}  // namespace
}  // namespace corvane
