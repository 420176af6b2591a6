// A node's text split into its cells at the separator.
#include "corvane/core/node_cells.h"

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

}  // namespace
}  // namespace corvane
