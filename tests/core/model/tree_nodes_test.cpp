// The compact node store: links, texts, pictures, its limits and refusals.
#include "corvane/core/model/tree_nodes.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "corvane/core/model/segmented_array.h"

namespace corvane {
namespace {

// A, with B (holding C) and D; then E. Ids follow the order of adding.
struct Outline : ::testing::Test {
    Outline() {
        a = nodes.addRoot("A");
        b = nodes.addChild(a, "B");
        c = nodes.addChild(b, "C");
        d = nodes.addChild(a, "D");
        e = nodes.addRoot("E");
    }
    TreeNodes nodes;
    NodeId a, b, c, d, e;
};

TEST_F(Outline, LinksNodesInTheOrderTheyWereAdded) {
    EXPECT_EQ(nodes.firstRoot(), a);
    EXPECT_EQ(nodes.nextSibling(a), e);
    EXPECT_EQ(nodes.firstChild(a), b);
    EXPECT_EQ(nodes.lastChild(a), d);
    EXPECT_EQ(nodes.nextSibling(b), d);
    EXPECT_EQ(nodes.parent(c), b);
    EXPECT_EQ(nodes.parent(a), NoNode);
    EXPECT_EQ(nodes.level(a), 0);
    EXPECT_EQ(nodes.level(c), 2);
    EXPECT_FALSE(nodes.hasChildren(d));
    EXPECT_EQ(nodes.imageIndex(c), -1);
}

// Pictures are kept only as far as the last node given one; every other node
// has none, those added later included.
TEST_F(Outline, ImageIndexesOfSomeNodes) {
    const std::size_t before = nodes.memoryUsage();
    nodes.setImageIndex(d, -1);
    EXPECT_EQ(nodes.memoryUsage(), before) << "no picture takes no room";
    nodes.setImageIndex(c, 4);
    EXPECT_EQ(nodes.imageIndex(c), 4);
    EXPECT_EQ(nodes.imageIndex(a), -1);
    EXPECT_EQ(nodes.imageIndex(e), -1);
    const NodeId f = nodes.addRoot("F");
    EXPECT_EQ(nodes.imageIndex(f), -1);
    nodes.setImageIndex(c, -1);
    EXPECT_EQ(nodes.imageIndex(c), -1);
}

TEST_F(Outline, WalksInTreeOrder) {
    std::string order;
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) order += nodes.text(node);
    EXPECT_EQ(order, "ABCDE");
    EXPECT_EQ(nodes.nextOutside(b), d);
    EXPECT_EQ(nodes.nextOutside(c), d);
    EXPECT_EQ(nodes.nextOutside(d), e);
    EXPECT_EQ(nodes.nextOutside(e), NoNode);
}

TEST_F(Outline, TextsChangeAndStayApart) {
    nodes.setText(b, "a much longer text than before");
    EXPECT_EQ(nodes.text(b), "a much longer text than before");
    EXPECT_EQ(nodes.text(a), "A");
    EXPECT_EQ(nodes.text(c), "C");
    nodes.addRoot("");
    EXPECT_EQ(nodes.text(static_cast<NodeId>(nodes.size() - 1)), "");
}

TEST_F(Outline, ClearLeavesNothing) {
    nodes.clear();
    EXPECT_EQ(nodes.size(), 0u);
    EXPECT_EQ(nodes.firstRoot(), NoNode);
    NodeId again = nodes.addRoot("again");
    EXPECT_EQ(nodes.firstRoot(), again);
    EXPECT_EQ(nodes.nextSibling(again), NoNode);
}

// Bytes handed over, as a file read whole: texts that lie inside them are
// kept where they are; texts from elsewhere, and texts changed later, are
// copied, and the bytes themselves are never written over.
TEST(AdoptedTexts, AreKeptInPlaceAndNeverWrittenOver) {
    const std::string file = "alpha\n\tbeta\r\n";
    ByteBlock bytes = ByteBlock::FromHeap(file.size());
    std::copy(file.begin(), file.end(), bytes.data());
    const char* block = bytes.data();
    TreeNodes nodes;
    nodes.addRoot("before");
    nodes.adoptTexts(std::move(bytes));
    const NodeId alpha = nodes.addRoot(std::string_view(block, 5));
    const NodeId beta = nodes.addChild(alpha, std::string_view(block + 7, 4));
    const std::string elsewhere = "elsewhere";
    const NodeId copied = nodes.addRoot(elsewhere);
    EXPECT_EQ(nodes.text(alpha).data(), block);
    EXPECT_EQ(nodes.text(beta).data(), block + 7);
    EXPECT_EQ(nodes.text(beta), "beta");
    EXPECT_NE(nodes.text(copied).data(), elsewhere.data());
    EXPECT_EQ(nodes.text(copied), "elsewhere");
    EXPECT_EQ(nodes.text(0), "before");

    nodes.setText(alpha, "a text longer than the line it came from");
    nodes.setText(copied, nodes.text(beta));
    EXPECT_EQ(nodes.text(alpha), "a text longer than the line it came from");
    EXPECT_EQ(nodes.text(beta), "beta");
    EXPECT_EQ(nodes.text(copied).data(), block + 7);
    EXPECT_EQ(std::string(block, file.size()), file);
    EXPECT_GE(nodes.memoryUsage(), file.size());
}

TEST(AdoptedTexts, ClearingLetsTheBytesGo) {
    TreeNodes nodes;
    nodes.adoptTexts(ByteBlock::Mapped(1000));
    const std::size_t held = nodes.memoryUsage();
    nodes.clear();
    EXPECT_LE(nodes.memoryUsage() + 1000, held);
    const NodeId node = nodes.addRoot("after");
    EXPECT_EQ(nodes.text(node), "after");
}

// Everything a store shows of its nodes, in tree order: each node's level,
// text and links, then the store's size.
std::string Everything(const TreeNodes& nodes) {
    std::string out;
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        out += std::to_string(nodes.level(node)) + ":" + std::string(nodes.text(node)) + " parent " +
               std::to_string(nodes.parent(node)) + " last " + std::to_string(nodes.lastChild(node)) + "\n";
    }
    return out + "last root " + std::to_string(nodes.lastRoot()) + ", size " + std::to_string(nodes.size());
}

// A store with small limits, filled up to them: each change beyond a limit
// is refused with its message and leaves the store exactly as it was.
TEST(NodeStoreLimits, ARefusedChangeLeavesTheStoreAsItWas) {
    TreeNodes nodes(TreeNodeLimits{4, 8, 3});
    const NodeId a = nodes.addRoot("A");
    const NodeId b = nodes.addChild(a, "B");
    const NodeId c = nodes.addChild(b, "12345678");
    struct Refusal {
        const char* what;
        std::function<void()> change;
        const char* message;
    };
    const Refusal refusals[] = {
        {"a child deeper than the levels allow", [&] { nodes.addChild(c, "D"); }, "Unable to insert an item"},
        {"a root with a text one byte too long", [&] { nodes.addRoot("123456789"); }, "node text too long"},
        {"a new text one byte too long", [&] { nodes.setText(a, "123456789"); }, "node text too long"},
        {"a child of a node the store does not hold", [&] { nodes.addChild(7, "X"); }, "No node 7"},
        {"a child of NoNode, which no node is", [&] { nodes.addChild(NoNode - 1, "X"); },
         "No node 4294967294"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const std::string before = Everything(nodes);
        try {
            refusal.change();
            ADD_FAILURE() << "not refused";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), refusal.message);
        }
        EXPECT_EQ(Everything(nodes), before);
    }
    nodes.addRoot("last");
    const std::string full = Everything(nodes);
    EXPECT_THROW(nodes.addChild(a, "more"), std::length_error);
    EXPECT_THROW(nodes.addRoot(""), std::length_error);
    EXPECT_EQ(Everything(nodes), full) << "a full store stays as it was";
    nodes.setText(c, "87654321");
    EXPECT_EQ(nodes.text(c), "87654321") << "a text at the limit fits";
}

// Address-space limits are what POSIX systems have for making memory run out.
#if !defined(_WIN32)
// The address space the process takes now, in bytes.
std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Memory running out as a node is added, where the arrays need their next
// segments: the add throws std::bad_alloc and the store is as it was.
TEST(NodeStoreLimits, MemoryRunningOutLeavesTheStoreAsItWas) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than a tight limit leaves";
#endif
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    const std::string text(256 * 1024, 'x');
    int refusals = 0;
    // Room for none of the new segments, for the first, for two of them.
    for (const std::size_t room :
         {std::size_t{64} << 10, std::size_t{600} << 10, std::size_t{1100} << 10, std::size_t{1700} << 10}) {
        SCOPED_TRACE(room);
        TreeNodes grown;
        const NodeId top = grown.addRoot("root");
        while (grown.size() < SegmentedArray<int>::SegmentSize) grown.addChild(top, "child");
        const std::string before = Everything(grown);
        rlimit tight = old;
        tight.rlim_cur = AddressSpaceInUse() + room;
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
        bool refused = false;
        try {
            grown.addChild(top, text);
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &old), 0);
        if (!refused) continue;  // this much room was enough
        ++refusals;
        EXPECT_EQ(Everything(grown), before);
        EXPECT_EQ(grown.text(grown.addChild(top, "after")), "after") << "the arrays still agree";
    }
    EXPECT_GT(refusals, 0);
}
#endif

}  // namespace
}  // namespace corvane
