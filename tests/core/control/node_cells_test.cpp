// A node's text split into its cells at the separator.
#include "corvane/core/control/node_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

std::vector<std::string> Cells(std::string_view text, std::string_view separator) {
    std::vector<std::string> cells;
    std::string_view rest = text;
    do {
        cells.emplace_back(SplitCell(rest, separator));
    } while (!rest.empty());
    return cells;
}

struct CellsCase {
    const char* text;
    const char* separator;
    std::vector<std::string> cells;
};

TEST(SplitCell, EntitiesKeepTheirSemicolons) {
    const std::vector<CellsCase> cases = {
        {"R&amp;D;1", ";", {"R&amp;D", "1"}},
        {"&lt;b&gt;;x", ";", {"&lt;b&gt;", "x"}},
        {"a&QUOT;;b", ";", {"a&QUOT;", "b"}},       // any case; the second ";" splits
        {"x;&amp;", ";", {"x", "&amp;"}},           // an entity at the end of the text
        {"x;&amp", ";", {"x", "&amp"}},             // not closed
        {"&amp;lt;;y", ";", {"&amp;lt", "", "y"}},  // the "&" of "&amp;" begins no second entity
        {"AT&T;x", ";", {"AT&T", "x"}},             // a "&" that begins no entity
        {"&nbsp;x", ";", {"&nbsp", "x"}},           // nor does a name the markup does not know
        {"a;;b", ";", {"a", "", "b"}},              // an empty cell
        {"&amp;;", ";", {"&amp;"}},                 // no empty last cell
        {"R&amp;D|1", "|", {"R&amp;D", "1"}},       // another separator leaves entities alone
        {"a&amp|b", "|", {"a&amp", "b"}},
        {"&amp;;x;;y", ";;", {"&amp;;x", "y"}},  // a longer separator that closes an entity
    };
    for (const CellsCase& c : cases) EXPECT_EQ(Cells(c.text, c.separator), c.cells) << c.text;
}

// A cell by its index, as painting and the link hit test take it.
TEST(CellOfText, PicksTheCellByIndex) {
    const struct {
        int index;
        const char* cell;
    } cases[] = {
        {-1, "a;R&amp;D;c"},  // the whole text
        {0, "a"},
        {1, "R&amp;D"},
        {2, "c"},
        {3, ""},  // past the last cell
        {40, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CellOfText("a;R&amp;D;c", c.index, ";"), c.cell) << c.index;
}

// Enter and copying take the first link in column order, among the cells the
// pointer can reach.
TEST(FirstLinkInCells, TakesTheFirstLinkOfTheReachableCells) {
    const char* text = "plain;<a href=\"one\">1</a>;<a href=\"two\">2</a>";
    EXPECT_EQ(FirstLinkInCells(text, ";", 3), "one");
    EXPECT_EQ(FirstLinkInCells(text, ";", 1), "") << "the links lie past the reachable cells";
    EXPECT_EQ(FirstLinkInCells("<a href=\"x\">x</a>;y", "|", 1), "x") << "one cell holds everything";
    EXPECT_EQ(FirstLinkInCells("", ";", 8), "");
}

// Copying a row: the readable text of every cell, however long, divided by
// tabs, and the first link of the reachable cells on a line of its own.
TEST(RowCopyText, IsTheCellsReadableTextsByTabsAndTheFirstLinksTarget) {
    const std::string longCell(300, 'x');
    const struct {
        const char* name;
        std::string text;
        int cells;
        std::string copied;
    } cases[] = {
        {"with a link", "<B>Audi</B>;<A href=\"https://www.audi.com\">www</A>;;", 3,
         "Audi\twww\t\nhttps://www.audi.com"},
        {"without a link", "<B>A4</B>;1781;", 3, "A4\t1781"},
        {"empty cells keep their place", "a;;c", 3, "a\t\tc"},
        {"long", longCell + ";<A href=\"t\">l</A>", 3, longCell + "\tl\nt"},
        {"line ends and tabs inside a cell become blanks", "a<br>b<BR>c;d\te", 1, "a  b c\td e"},
        {"entities decoded", "Rolls &lt;Royce&gt;;R&amp;D;&quot;x&quot;", 1, "Rolls <Royce>\tR&D\t\"x\""},
        {"an entity's ; is no separator", "R&amp;D;1", 1, "R&D\t1"},
        {"Windows-1252 read as drawn", "\xC9t\xE9;caf\xC3\xA9", 1, "\xC3\x89t\xC3\xA9\tcaf\xC3\xA9"},
        {"link past the reachable cells", "a;b;c;<A href=\"unseen\">d</A>", 3, "a\tb\tc\td"},
        {"empty", "", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RowCopyText(c.text, ";", c.cells), c.copied) << c.name;
}

// A screen reader reads each cell on its own: its plain text, and where its
// link leads.
TEST(CellReadText, IsTheCellsPlainTextAndLinkTarget) {
    const char* text =
        "<B>Audi</B>;<A href=\"https://www.audi.com\">www</A>;;x<br>2;<a href=\"\">none</a>;R&amp;D "
        "&lt;x&gt;";
    const struct {
        int index;
        const char* reads;
        const char* link;
    } cases[] = {
        {0, "Audi", ""},    {1, "www", "https://www.audi.com"},
        {2, "", ""},         // an empty cell between two separators
        {3, "x\r\n2", ""},   // line ends kept
        {4, "none", ""},     // a link with an empty target is no link
        {5, "R&D <x>", ""},  // entities read as the characters drawn for them
        {6, "", ""},         // past the last cell
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellReadText(text, ";", c.index), c.reads) << c.index;
        EXPECT_EQ(CellLinkTarget(text, ";", c.index), c.link) << c.index;
    }
}

// The display text is the node's readable text, separators and all, cut to
// the tree view's buffer of UTF-16 units without splitting a character,
// whichever encoding the bytes are in.
TEST(NodeDisplayText, IsTheReadableTextCutOnACharacterBoundary) {
    const std::size_t limit = DisplayTextBuffer - 1;
    const std::string x(limit - 2, 'x');
    const std::string e = "\xC3\xA9";  // U+00E9 in UTF-8
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"tags go, separators stay", "<b>Golf</b>;1400", "Golf;1400"},
        {"entities decoded", "Rolls &lt;Royce&gt;;R&amp;D", "Rolls <Royce>;R&D"},
        {"UTF-8", "caf\xC3\xA9", "caf" + e},
        {"Windows-1252", "\xC9t\xE9", "\xC3\x89t" + e},
        {"mixed", "\xC9t" + e + "\x92", "\xC3\x89t" + e + "\xE2\x80\x99"},
        {"ASCII at the cut", std::string(300, 'x'), std::string(limit, 'x')},
        {"UTF-8 across the cut", x + "a" + e + e, x + "a" + e},
        {"a two-byte character at the limit is left out whole", std::string(limit - 1, 'x') + e + e,
         std::string(limit - 1, 'x') + e},
        {"Windows-1252 bytes 0x80-0xBF at the cut", "abc" + std::string(300, '\x92'),
         "abc" +
             [&] {
                 std::string quotes;
                 for (std::size_t i = 0; i < limit - 3; ++i) quotes += "\xE2\x80\x99";
                 return quotes;
             }()},
        {"a pair of UTF-16 units is not split", x + "a\xF0\x9F\x98\x80", x + "a"},
        {"a pair that fits", x + "\xF0\x9F\x98\x80", x + "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(NodeDisplayText(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace corvane
