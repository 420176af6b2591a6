// Finding the first of a few bytes: at every place of a sixteen-byte block
// and of the rest behind the last whole block, from every start.
#include "corvane/renderer/byte_search.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

TEST(FindFirstOf, FindsTheFirstOfTheBytesFromEveryStart) {
    for (std::size_t size = 0; size <= 40; ++size) {
        for (std::size_t place = 0; place < size; ++place) {
            std::string text(size, 'x');
            text[place] = '\r';
            if (place + 3 < size) text[place + 3] = '\n';
            for (std::size_t from = 0; from <= size; ++from) {
                SCOPED_TRACE("size " + std::to_string(size) + ", CR at " + std::to_string(place) + ", from " +
                             std::to_string(from));
                const std::size_t feed = place + 3 < size && from <= place + 3 ? place + 3 : size;
                EXPECT_EQ((FindFirstOf<'\n', '\r'>(text, from)), from <= place ? place : feed);
                EXPECT_EQ((FindFirstOf<'\n'>(text, from)), feed);
                EXPECT_EQ((FindFirstOf<'<'>(text, from)), size) << "none";
            }
        }
    }
}

TEST(FindFirstOf, FindsANulAndBytesAboveTheAsciiRange) {
    const std::string text = std::string(20, 'a') + "\xe9" + std::string(3, 'b') + '\0' + "c";
    EXPECT_EQ((FindFirstOf<'\0'>(text, 0)), 24u);
    EXPECT_EQ((FindFirstOf<'\xe9'>(text, 0)), 20u);
    EXPECT_EQ((FindFirstOf<'\0', 'c'>(text, 25)), 25u);
}

}  // namespace
}  // namespace corvane
