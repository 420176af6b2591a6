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

// Copying a row: all of its plain text, however long, and the first link of
// the reachable cells on a line of its own.
TEST(RowCopyText, IsThePlainTextAndTheFirstLinksTarget) {
    const std::string longCell(300, 'x');
    const struct {
        const char* name;
        std::string text;
        int cells;
        std::string copied;
    } cases[] = {
        {"with a link", "<B>Audi</B>;<A href=\"https://www.audi.com\">www</A>;;", 3,
         "Audi;www;;\nhttps://www.audi.com"},
        {"without a link", "<B>A4</B>;1781;", 3, "A4;1781;"},
        {"long", longCell + ";<A href=\"t\">l</A>", 3, longCell + ";l\nt"},
        {"line ends kept", "a<br>b<BR>c", 1, "a\r\nb\rc"},
        {"link past the reachable cells", "a;b;c;<A href=\"unseen\">d</A>", 3, "a;b;c;d"},
        {"empty", "", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RowCopyText(c.text, ";", c.cells), c.copied) << c.name;
}

// A screen reader reads each cell on its own: its plain text, and where its
// link leads.
TEST(CellReadText, IsTheCellsPlainTextAndLinkTarget) {
    const char* text = "<B>Audi</B>;<A href=\"https://www.audi.com\">www</A>;;x<br>2;<a href=\"\">none</a>";
    const struct {
        int index;
        const char* reads;
        const char* link;
    } cases[] = {
        {0, "Audi", ""},   {1, "www", "https://www.audi.com"},
        {2, "", ""},        // an empty cell between two separators
        {3, "x\r\n2", ""},  // line ends kept
        {4, "none", ""},    // a link with an empty target is no link
        {5, "", ""},        // past the last cell
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellReadText(text, ";", c.index), c.reads) << c.index;
        EXPECT_EQ(CellLinkTarget(text, ";", c.index), c.link) << c.index;
    }
    EXPECT_EQ(CellPlainText("<B>Make</B> <I>and</I> model"), "Make and model") << "a header caption";
}

// Entities read as the characters the renderer draws for them. Enabled once
// CellPlainText decodes them.
TEST(CellPlainText, DISABLED_ReadsEntitiesAsTheirCharacters) {
    EXPECT_EQ(CellPlainText("Rolls &lt;Royce&gt;"), "Rolls <Royce>");
    EXPECT_EQ(CellReadText("R&amp;D;&quot;x&quot;", ";", 0), "R&D");
    EXPECT_EQ(CellReadText("R&amp;D;&quot;x&quot;", ";", 1), "\"x\"");
}

// The display text is the plain text, cut to what the tree view's buffer
// holds without splitting a character.
TEST(NodeDisplayText, IsThePlainTextCutOnACharacterBoundary) {
    EXPECT_EQ(NodeDisplayText("<b>Golf</b>;1400"), "Golf;1400");
    const std::string ascii(300, 'x');
    EXPECT_EQ(NodeDisplayText(ascii), std::string(DisplayTextBuffer - 1, 'x'));
    // A two-byte character across the limit is left out whole.
    const std::string text = std::string(DisplayTextBuffer - 2, 'x') + "\xC3\xA9";
    EXPECT_EQ(NodeDisplayText(text), std::string(DisplayTextBuffer - 2, 'x'));
}

}  // namespace
}  // namespace corvane
