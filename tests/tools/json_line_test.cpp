/*
 * Checks the text that JsonString and JsonLine produce, byte for byte. The string cases cover
 * escapes, control characters, and input that is or is not valid UTF-8; the other tests cover the
 * separators and braces around fields.
 */
#include "tools/json_line.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

struct StringCase {
    std::string bytes;
    std::string json;
};

TEST(JsonLineTest, StringsAreEscapedAndAlwaysUtf8) {
    using namespace std::string_literals;
    // The s suffix on the case with a zero byte keeps the full length, where a plain literal would
    // end at the zero. In the broken sequence, C3 is read alone as U+00C3 and written as C3 83,
    // while 28 stays a bracket.
    const StringCase cases[] = {
        {"", R"("")"},
        {"Hello", R"("Hello")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\dir\file)", R"("C:\\dir\\file")"},
        {"a\tb\nc\rd", R"("a\tb\nc\rd")"},
        {"a\x01z\x1f", R"("a\u0001z\u001f")"},
        {"a\0b"s, R"("a\u0000b")"},
        {"\x7f/<>&", "\"\x7f/<>&\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 stays as it is
        {"caf\xe9", "\"caf\xc3\xa9\""},      // a lone byte is Windows-1252: e acute
        {"\x80 \x93q\x94", "\"\xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d\""},  // euro sign, curly quotes
        {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},                      // four-byte UTF-8 stays whole
        {"\xc3\x28", "\"\xc3\x83(\""},  // a broken sequence: its bytes one by one
    };
    for (const StringCase& text : cases) {
        SCOPED_TRACE(text.json);
        EXPECT_EQ(JsonString(text.bytes), text.json);
    }
}

TEST(JsonLineTest, FieldsInOrderDividedByCommas) {
    // The lowest 32-bit value needs LL, since 2147483648 alone does not fit a 32-bit int.
    const std::string line = JsonLine()
                                 .addNumber("left", -2147483648LL)
                                 .addBool("result", true)
                                 .addBool("other", false)
                                 .addNull("background")
                                 .addText("anchor", "x\"y")
                                 .str();
    EXPECT_EQ(line, R"({"left":-2147483648,"result":true,"other":false,"background":null,"anchor":"x\"y"})");
}

TEST(JsonLineTest, EmptyObject) {
    EXPECT_EQ(JsonLine().str(), "{}");
}

}  // namespace
}  // namespace corvane
