// Cutting an outline's text into lines when it arrives in pieces, as a file
// does while it is read: every place the pieces may meet, inside a CR LF
// included, gives the lines of the whole text.
#include "corvane/core/model/outline_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane {
namespace {

using namespace std::string_literals;

struct CutCase {
    std::string text;
    std::vector<std::string> lines;
};

std::vector<std::string> LinesInTwoPieces(const std::string& text, std::size_t cut) {
    std::vector<std::string> lines;
    const auto keep = [&lines](std::string_view line) { lines.emplace_back(line); };
    LineScanner scanner;
    scanner.grow(std::string_view(text).substr(0, cut), keep);
    scanner.grow(text, keep);
    scanner.finish(text, keep);
    return lines;
}

TEST(OutlineLines, EveryCutIntoTwoPiecesGivesTheLinesOfTheWholeText) {
    const CutCase cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\nB", {"A", "B"}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\rB\r", {"A", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {"\r\n", {""}},
        {"\r\r\n\n", {"", "", ""}},
        {"\n\n", {"", ""}},
        {"A\r\n\r\n\tB \r", {"A", "", "\tB "}},
        {"mixed\rends\nand\r\nall", {"mixed", "ends", "and", "all"}},
    };
    for (const CutCase& c : cases) {
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
            SCOPED_TRACE(testing::PrintToString(c.text) + " cut at " + std::to_string(cut));
            EXPECT_EQ(LinesInTwoPieces(c.text, cut), c.lines);
        }
    }
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    LineScanner().finish(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Texts of one kind of line end, long enough that a search that started
// over at every line would not end in the test's time.
TEST(OutlineLines, LongTextsOfEachKindOfLineEnd) {
    for (const std::string& end : {"\n"s, "\r"s, "\r\n"s}) {
        std::string text;
        for (int line = 0; line < 100000; ++line) text += "line" + end;
        const std::vector<std::string> lines = LinesOf(text);
        EXPECT_EQ(lines.size(), 100000u) << testing::PrintToString(end);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "line"), 100000) << testing::PrintToString(end);
    }
}

// A line that arrives in many pieces: each piece is searched once, so that
// a line of megabytes read a kibibyte at a time is cut in linear time.
TEST(OutlineLines, ALineLongerThanManyPieces) {
    const std::string text = "a\n" + std::string(std::size_t{4} << 20, 'x') + "\r\ny";
    std::vector<std::string> lines;
    const auto keep = [&lines](std::string_view line) { lines.emplace_back(line); };
    LineScanner scanner;
    for (std::size_t size = 1024; size < text.size(); size += 1024)
        scanner.grow(std::string_view(text).substr(0, size), keep);
    scanner.finish(text, keep);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", std::string(std::size_t{4} << 20, 'x'), "y"}));
}

// Every line end is found whichever of the sixteen places of a block it takes.
TEST(OutlineLines, LineEndsAtEveryPlaceOfABlock) {
    for (std::size_t length = 1; length < 40; ++length) {
        SCOPED_TRACE(length);
        const std::string line(length, 'x');
        EXPECT_EQ(LinesOf(line + "\r" + line + "\n" + line), (std::vector<std::string>{line, line, line}));
    }
}

TEST(OutlineLines, TheTextEndsAtTheFirstNulWhereverThePiecesMeet) {
    const CutCase cases[] = {
        {"A\n\0B\nC"s, {"A"}},    // the text ends at the NUL
        {"A\r\0\nB"s, {"A"}},     // a NUL between CR and LF
        {"\0A"s, {}},             // a NUL first
        {"A\nB\0"s, {"A", "B"}},  // a NUL last
        {"A\0B\0C"s, {"A"}},      // the first NUL counts
    };
    for (const CutCase& c : cases) {
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
            SCOPED_TRACE(testing::PrintToString(c.text) + " cut at " + std::to_string(cut));
            EXPECT_EQ(LinesInTwoPieces(c.text, cut), c.lines);
        }
    }
}

}  // namespace
}  // namespace corvane
