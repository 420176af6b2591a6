// A view's state saved as bytes and found again in the same tree, in the
// same outline loaded anew and in one that changed.
#include "corvane/core/control/view_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/control/node_cells.h"

namespace corvane {
namespace {

// One node a line, a TAB for each level below the roots.
using Outline = std::vector<std::string>;

int Depth(const std::string& line) {
    return static_cast<int>(line.find_first_not_of('\t'));
}

// Builds the tree with the nodes added line by line, as a loader adds them,
// or one level after another, which gives the same tree other ids.
TreeNodes Load(const Outline& outline, bool levelByLevel = false) {
    // Each line's parent is the nearest line above it one level less deep.
    std::vector<std::size_t> parentLine(outline.size(), std::string::npos);
    std::vector<std::size_t> lastAtDepth;
    for (std::size_t n = 0; n < outline.size(); ++n) {
        const auto depth = static_cast<std::size_t>(Depth(outline[n]));
        lastAtDepth.resize(depth + 1);
        lastAtDepth[depth] = n;
        if (depth > 0) parentLine[n] = lastAtDepth[depth - 1];
    }
    std::vector<std::size_t> order(outline.size());
    for (std::size_t n = 0; n < order.size(); ++n) order[n] = n;
    if (levelByLevel) {
        std::stable_sort(order.begin(), order.end(), [&outline](std::size_t a, std::size_t b) {
            return Depth(outline[a]) < Depth(outline[b]);
        });
    }
    TreeNodes nodes;
    std::vector<NodeId> lineNodes(outline.size(), NoNode);
    for (std::size_t n : order) {
        const std::string text = outline[n].substr(static_cast<std::size_t>(Depth(outline[n])));
        lineNodes[n] = parentLine[n] == std::string::npos ? nodes.addRoot(text)
                                                          : nodes.addChild(lineNodes[parentLine[n]], text);
    }
    return nodes;
}

const NodeKey FirstCell(const TreeNodes& nodes) {
    return [&nodes](NodeId node) { return CellReadText(nodes.text(node), ";", 0); };
}

// The node at a path of node texts, or NoNode.
NodeId At(const TreeNodes& nodes, const std::vector<std::string>& path) {
    NodeId node = NoNode;
    for (const std::string& text : path) {
        NodeId child = node == NoNode ? nodes.firstRoot() : nodes.firstChild(node);
        while (child != NoNode && nodes.text(child) != text) child = nodes.nextSibling(child);
        if (child == NoNode) return NoNode;
        node = child;
    }
    return node;
}

// The texts on the way from a root to the node: where it is, whatever its id.
std::vector<std::string> PathOf(const TreeNodes& nodes, NodeId node) {
    std::vector<std::string> path;
    for (; node != NoNode; node = nodes.parent(node))
        path.insert(path.begin(), std::string(nodes.text(node)));
    return path;
}

std::vector<std::vector<std::string>> PathsOf(const TreeNodes& nodes, const std::vector<NodeId>& ids) {
    std::vector<std::vector<std::string>> paths;
    for (NodeId id : ids) paths.push_back(PathOf(nodes, id));
    return paths;
}

// Two VW roots with the same key, two Golfs under the first with the same
// key, open nodes at three levels.
const Outline Cars = {
    "VW;de",       "\tGolf;1",  "\t\tGTI",    "\t\tDiesel", "\tPolo", "\t<I>Golf</I>;2",
    "\t\tR",       "\t\t\tR32", "\t\t\tR36",  "Audi",       "\tA4",   "\t\tAvant",
    "<B>VW</B>;x", "\tGolf;3",  "\t\tCabrio",
};

using Path = std::vector<std::string>;
const std::vector<Path> OpenPaths = {
    {"VW;de"},
    {"VW;de", "Golf;1"},
    {"VW;de", "<I>Golf</I>;2"},
    {"VW;de", "<I>Golf</I>;2", "R"},
    {"Audi"},
    {"Audi", "A4"},
    {"<B>VW</B>;x"},
    {"<B>VW</B>;x", "Golf;3"},
};
const Path SelectedPath = {"VW;de", "<I>Golf</I>;2", "R", "R36"};
const Path TopPath = {"VW;de", "<I>Golf</I>;2"};

ViewState CarsState(const TreeNodes& nodes) {
    ViewState state;
    state.columnWidths = {120, 0, 75, -3};
    state.sortColumn = 2;
    state.sortOrder = SortOrder::Descending;
    for (const Path& path : OpenPaths) state.openNodes.push_back(At(nodes, path));
    state.selectedNode = At(nodes, SelectedPath);
    state.topNode = At(nodes, TopPath);
    return state;
}

void ExpectSameState(const ViewState& decoded, const ViewState& expected) {
    EXPECT_EQ(decoded.columnWidths, expected.columnWidths);
    EXPECT_EQ(decoded.sortColumn, expected.sortColumn);
    EXPECT_EQ(decoded.sortOrder, expected.sortOrder);
    EXPECT_EQ(decoded.openNodes, expected.openNodes);
    EXPECT_EQ(decoded.selectedNode, expected.selectedNode);
    EXPECT_EQ(decoded.topNode, expected.topNode);
}

TEST(ViewState, RoundTripsInTheSameTree) {
    const TreeNodes nodes = Load(Cars);
    const ViewState state = CarsState(nodes);
    for (NodeId node : state.openNodes) ASSERT_NE(node, NoNode);
    const std::optional<ViewState> decoded =
        DecodeViewState(nodes, EncodeViewState(nodes, state, FirstCell(nodes)), FirstCell(nodes));
    ASSERT_TRUE(decoded);
    ExpectSameState(*decoded, state);
}

TEST(ViewState, EmptyStateRoundTrips) {
    const TreeNodes nodes = Load(Cars);
    const std::optional<ViewState> decoded =
        DecodeViewState(nodes, EncodeViewState(nodes, ViewState{}, FirstCell(nodes)), FirstCell(nodes));
    ASSERT_TRUE(decoded);
    ExpectSameState(*decoded, ViewState{});
}

// Every integer at its limits, and the format written as documented.
TEST(ViewState, WritesTheDocumentedBytes) {
    const TreeNodes empty;
    ViewState state;
    state.columnWidths = {120, -1};
    const std::string expected = std::string("CVVS\x01\x00", 6) +
                                 std::string("\x01\x04\x02\xF0\x01\x01", 6) +  // widths: 2, 120, -1
                                 std::string("\x02\x02\x01\x00", 4) +          // sort: -1, ascending
                                 std::string("\x03\x01\x00", 3) +              // no records
                                 std::string("\x04\x01\x00", 3) +              // nothing open
                                 std::string("\x00", 1);
    EXPECT_EQ(EncodeViewState(empty, state, FirstCell(empty)), expected);

    state.columnWidths = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0};
    state.sortColumn = std::numeric_limits<int>::max();
    const std::optional<ViewState> decoded =
        DecodeViewState(empty, EncodeViewState(empty, state, FirstCell(empty)), FirstCell(empty));
    ASSERT_TRUE(decoded);
    ExpectSameState(*decoded, state);
}

TEST(ViewState, FindsTheNodesInTheOutlineLoadedAgain) {
    const TreeNodes nodes = Load(Cars);
    const std::string bytes = EncodeViewState(nodes, CarsState(nodes), FirstCell(nodes));
    const TreeNodes again = Load(Cars, /*levelByLevel=*/true);
    ASSERT_NE(At(again, SelectedPath), At(nodes, SelectedPath));  // other ids
    const std::optional<ViewState> decoded = DecodeViewState(again, bytes, FirstCell(again));
    ASSERT_TRUE(decoded);
    ExpectSameState(*decoded, CarsState(again));
    EXPECT_EQ(PathsOf(again, decoded->openNodes), OpenPaths);
}

// Nodes added before and among the saved ones, and some saved ones removed.
TEST(ViewState, KeepsTheNodesFoundInAChangedOutline) {
    const TreeNodes nodes = Load(Cars);
    const std::string bytes = EncodeViewState(nodes, CarsState(nodes), FirstCell(nodes));
    const Outline changed = {
        "BMW",  // a new first root
        "\t3er",     "VW;de",
        "\tUp!",  // a new first child
        "\tGolf;1",  "\t\tGTI", "\t<I>Golf</I>;2", "\t\tR",
        "\t\t\tR36",  // R32 gone
        "Audi",       // A4 gone
        "\tA6",
        "VW",  // a third VW root: the second keeps its occurrence
        "\tGolf;3",
    };
    const TreeNodes after = Load(changed);
    const std::optional<ViewState> decoded = DecodeViewState(after, bytes, FirstCell(after));
    ASSERT_TRUE(decoded);
    const std::vector<Path> expectedOpen = {
        {"VW;de"},
        {"VW;de", "Golf;1"},
        {"VW;de", "<I>Golf</I>;2"},
        {"VW;de", "<I>Golf</I>;2", "R"},
        {"Audi"},
        {"VW"},  // the second root keyed "VW" now
        {"VW", "Golf;3"},
    };
    EXPECT_EQ(PathsOf(after, decoded->openNodes), expectedOpen);
    EXPECT_EQ(PathOf(after, decoded->selectedNode), SelectedPath);
    EXPECT_EQ(PathOf(after, decoded->topNode), TopPath);
    EXPECT_EQ(decoded->columnWidths, CarsState(nodes).columnWidths);
}

TEST(ViewState, LeavesOutTheSelectedAndTopNodesNotFound) {
    const TreeNodes nodes = Load(Cars);
    const std::string bytes = EncodeViewState(nodes, CarsState(nodes), FirstCell(nodes));
    const TreeNodes after = Load({"VW;de", "\tPolo", "Audi"});
    const std::optional<ViewState> decoded = DecodeViewState(after, bytes, FirstCell(after));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(PathsOf(after, decoded->openNodes), (std::vector<Path>{{"VW;de"}, {"Audi"}}));
    EXPECT_EQ(decoded->selectedNode, NoNode);
    EXPECT_EQ(decoded->topNode, NoNode);
}

// A node whose parent is saved already costs its own record and index, not
// its whole path again.
TEST(ViewState, OpenNodesShareTheirPaths) {
    const TreeNodes nodes = Load(Cars);
    ViewState one;
    one.openNodes = {At(nodes, {"VW;de", "<I>Golf</I>;2", "R"})};
    ViewState two = one;
    two.openNodes.push_back(At(nodes, {"VW;de", "<I>Golf</I>;2", "R", "R36"}));
    const std::size_t oneBytes = EncodeViewState(nodes, one, FirstCell(nodes)).size();
    const std::size_t twoBytes = EncodeViewState(nodes, two, FirstCell(nodes)).size();
    // parent, occurrence, key length, "R36", and its index
    EXPECT_EQ(twoBytes - oneBytes, 3u + 3u + 1u);
}

TEST(ViewState, LeavesOutIdsTheTreeDoesNotHold) {
    const TreeNodes nodes = Load(Cars);
    ViewState state = CarsState(nodes);
    state.openNodes.insert(state.openNodes.begin() + 1, static_cast<NodeId>(nodes.size()));
    state.selectedNode = static_cast<NodeId>(nodes.size() + 7);
    const std::optional<ViewState> decoded =
        DecodeViewState(nodes, EncodeViewState(nodes, state, FirstCell(nodes)), FirstCell(nodes));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->openNodes, CarsState(nodes).openNodes);
    EXPECT_EQ(decoded->selectedNode, NoNode);
    EXPECT_EQ(decoded->topNode, CarsState(nodes).topNode);
}

// Bytes written by hand, as the header describes them.
std::string Varint(std::uint64_t value) {
    std::string bytes;
    for (; value >= 0x80; value >>= 7) bytes += static_cast<char>((value & 0x7F) | 0x80);
    return bytes + static_cast<char>(value);
}

std::string Field(std::uint64_t tag, const std::string& payload) {
    return Varint(tag) + Varint(payload.size()) + payload;
}

std::string Record(std::uint64_t parent, std::uint64_t occurrence, const std::string& key) {
    return Varint(parent) + Varint(occurrence) + Varint(key.size()) + key;
}

std::string State(const std::string& fields, char minor = 0) {
    return std::string("CVVS\x01", 5) + minor + fields + std::string(1, '\0');
}

// The first Golf under VW open, the second selected.
const std::string GolfRecords =
    Field(3, Varint(3) + Record(0, 0, "VW") + Record(1, 0, "Golf") + Record(1, 1, "Golf"));
const std::string GolfState =
    State(GolfRecords + Field(4, Varint(2) + Varint(0) + Varint(1)) + Field(5, Varint(2)));

TEST(ViewState, ReadsStatesWrittenByHand) {
    const TreeNodes nodes = Load(Cars);
    const std::optional<ViewState> decoded = DecodeViewState(nodes, GolfState, FirstCell(nodes));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(PathsOf(nodes, decoded->openNodes), (std::vector<Path>{{"VW;de"}, {"VW;de", "Golf;1"}}));
    EXPECT_EQ(PathOf(nodes, decoded->selectedNode), (Path{"VW;de", "<I>Golf</I>;2"}));
    EXPECT_EQ(decoded->sortColumn, -1);  // absent fields keep the defaults
    EXPECT_TRUE(decoded->columnWidths.empty());

    // A later minor version's fields are skipped, wherever they are; its known fields are read.
    const std::string later = State(Field(9, "new") + GolfRecords + Field(200, std::string(300, '\xFF')) +
                                        Field(4, Varint(1) + Varint(2)) + Field(1u << 20, ""),
                                    7);
    const std::optional<ViewState> laterDecoded = DecodeViewState(nodes, later, FirstCell(nodes));
    ASSERT_TRUE(laterDecoded);
    EXPECT_EQ(PathsOf(nodes, laterDecoded->openNodes), (std::vector<Path>{{"VW;de", "<I>Golf</I>;2"}}));
}

TEST(ViewState, RejectsBytesThatAreNoState) {
    const TreeNodes nodes = Load(Cars);
    const std::string huge = Varint(std::uint64_t{1} << 62);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"magic only", "CVVS"},
        {"wrong magic", "XVVS" + GolfState.substr(4)},
        {"lower-case magic", "cvvs" + GolfState.substr(4)},
        {"later major version", "CVVS\x02" + GolfState.substr(5)},
        {"major version 0", std::string("CVVS\x00", 5) + GolfState.substr(5)},
        {"no end", GolfState.substr(0, GolfState.size() - 1)},
        {"bytes after the end", GolfState + "x"},
        {"field length past the end", State(Varint(1) + huge)},
        {"field length one past the end", std::string("CVVS\x01\x00\x01\x03\x01\x00\x00", 11)},
        {"width count past the field", State(Field(1, huge + Varint(2)))},
        {"record count past the field", State(Field(3, huge + Record(0, 0, "VW")))},
        {"record count of one more", State(Field(3, Varint(2) + Record(0, 0, "VW")))},
        {"key length past the field", State(Field(3, Varint(1) + Varint(0) + Varint(0) + huge + "VW"))},
        {"open count past the field", State(GolfRecords + Field(4, huge + Varint(0)))},
        {"a record's own parent", State(Field(3, Varint(1) + Record(1, 0, "VW")))},
        {"a later parent", State(Field(3, Varint(2) + Record(2, 0, "VW") + Record(0, 0, "Audi")))},
        {"open past the records", State(GolfRecords + Field(4, Varint(1) + Varint(3)))},
        {"selected past the records", State(GolfRecords + Field(5, Varint(3)))},
        {"top past the records", State(GolfRecords + Field(6, Varint(99)))},
        {"selected without records", State(Field(5, Varint(0)))},
        {"sort order 2", State(Field(2, Varint(0) + Varint(2)))},
        {"sort column below -1", State(Field(2, Varint(3) + Varint(0)))},
        {"sort column past int", State(Field(2, Varint(std::uint64_t{1} << 32) + Varint(0)))},
        {"width past int", State(Field(1, Varint(1) + Varint(std::uint64_t{1} << 33)))},
        {"a field twice", State(Field(1, Varint(0)) + Field(1, Varint(0)))},
        {"bytes left in a field", State(Field(2, Varint(0) + Varint(0) + Varint(0)))},
        {"a field cut short", State(Field(2, Varint(0)))},
        {"varint of 11 bytes", State(Field(1, Varint(1) + std::string(10, '\x80') + '\x01'))},
        {"varint past 64 bits", State(Field(1, Varint(1) + std::string(9, '\xFF') + '\x02'))},
        {"tag varint unfinished", std::string("CVVS\x01\x00\x80", 7)},
    };
    for (const auto& c : cases) EXPECT_FALSE(DecodeViewState(nodes, c.bytes, FirstCell(nodes))) << c.what;
}

// Cut anywhere, a good state is no state: the end byte is missing.
TEST(ViewState, RejectsAGoodStateCutAtEveryLength) {
    const TreeNodes nodes = Load(Cars);
    const std::string bytes = EncodeViewState(nodes, CarsState(nodes), FirstCell(nodes));
    ASSERT_TRUE(DecodeViewState(nodes, bytes, FirstCell(nodes)));
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // A copy of exactly that length, so that a read past it is caught by the sanitizers.
        const std::string cut = bytes.substr(0, length);
        EXPECT_FALSE(DecodeViewState(nodes, cut, FirstCell(nodes))) << length;
    }
}

}  // namespace
}  // namespace corvane
