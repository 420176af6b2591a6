// Cutting an outline's text into lines when it arrives in pieces, as a file
// does while it is read: every place the pieces may meet, inside a CR LF
// included, gives the lines and the count of the whole text.
#include "corvane/platform/outline_lines.h"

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

// A CR is looked for a window of 64 KiB ahead of the line: one at the
// window's end and one just behind it are found all the same.
TEST(OutlineLines, AReturnAtTheEdgeOfTheSearchWindow) {
    const std::size_t window = std::size_t{1} << 16;
    for (const std::size_t filler : {window - 2, window - 1}) {
        SCOPED_TRACE(filler);
        const std::string text = "a\n" + std::string(filler, 'x') + "\r\n" + "y";
        EXPECT_EQ(LinesOf(text), (std::vector<std::string>{"a", std::string(filler, 'x'), "y"}));
    }
}

struct CountCase {
    std::string text;
    std::size_t lines;
    std::size_t textSize;
};

TEST(OutlineLines, CountsTheLinesUpToTheFirstNulWhereverThePiecesMeet) {
    const CountCase cases[] = {
        {"", 0, 0},             // no lines at all
        {"A\r\nB\n\rC", 4, 7},  // each kind of line end, LF CR as two
        {"A\r", 1, 2},          // a CR at the very end
        {"A\n\0B\nC"s, 1, 2},   // the text ends at the NUL
        {"A\r\0\nB"s, 1, 2},    // a NUL between CR and LF
        {"\0A"s, 0, 0},         // a NUL first
        {"A\nB\0"s, 2, 3},      // a NUL last
    };
    for (const CountCase& c : cases) {
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
            SCOPED_TRACE(testing::PrintToString(c.text) + " cut at " + std::to_string(cut));
            LineCounter counter;
            counter.grow(std::string_view(c.text).substr(0, cut));
            counter.grow(c.text);
            EXPECT_EQ(counter.finish(c.text), c.lines);
            EXPECT_EQ(counter.textSize(), c.textSize);
        }
    }
}

}  // namespace
}  // namespace corvane
