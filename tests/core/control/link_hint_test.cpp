// A link's target as it is shown: whole up to a few hundred characters, else
// cut after whole characters with an ellipsis.
#include "corvane/core/control/link_hint.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane/renderer/text_encoding.h"

namespace corvane {
namespace {

const std::string Ellipsis = "\xE2\x80\xA6";

TEST(LinkHintText, KeepsATargetThatFitsAndCutsOneThatDoesNot) {
    const std::string fits(LinkHintCharacters, 'x');
    const std::string euros = std::string(LinkHintCharacters - 2, 'x') + "\xE2\x82\xAC\xE2\x82\xAC!";
    const std::string cp1252 = std::string(LinkHintCharacters - 2, 'x') + "\xE9\xE9\xE9";
    const struct {
        const char* name;
        std::string target;
        std::string hint;
    } cases[] = {
        {"empty", "", ""},
        {"short", "https://www.audi.com", "https://www.audi.com"},
        {"exactly the limit", fits, fits},
        {"one past the limit", fits + "y", std::string(LinkHintCharacters - 1, 'x') + Ellipsis},
        // The cut falls after the first euro sign, never inside a sequence.
        {"UTF-8 characters", euros, std::string(LinkHintCharacters - 2, 'x') + "\xE2\x82\xAC" + Ellipsis},
        // Bytes that are not UTF-8 are one character each.
        {"Windows-1252 bytes", cp1252, std::string(LinkHintCharacters - 2, 'x') + "\xE9" + Ellipsis},
        {"Windows-1252 at the limit", cp1252.substr(0, cp1252.size() - 1),
         cp1252.substr(0, cp1252.size() - 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(LinkHintText(c.target), c.hint) << c.name;
}

TEST(LinkHintText, AMegabyteTargetShowsAFewHundredCharacters) {
    std::string target = "https://x.org/";
    target.resize(1 << 20, 'a');
    const std::string hint = LinkHintText(target);
    EXPECT_EQ(CountMarkupCharacters(hint), LinkHintCharacters);
    EXPECT_EQ(hint.substr(0, 20), target.substr(0, 20));
    EXPECT_EQ(hint.substr(hint.size() - Ellipsis.size()), Ellipsis);
}

}  // namespace
}  // namespace corvane
