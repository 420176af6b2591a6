// Loading an outline into a model: levels from the leading TABs and SPACEs,
// the placement of every node, line ends, and the errors.
#include "corvane/core/model/outline_file.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "../temporary_folder.h"
#include "corvane/core/model/file_bytes.h"
#include "corvane/core/model/node_model.h"
#include "corvane/core/model/segmented_array.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

// The tree in tree order, one node a line: a TAB per level, then the text.
std::string Dump(const NodeModel& tree) {
    std::string dump;
    const TreeNodes& nodes = tree.nodes();
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        dump += std::string(static_cast<std::size_t>(nodes.level(node)), '\t');
        dump += nodes.text(node);
        dump += '\n';
    }
    return dump;
}

struct OutlineCase {
    const char* name;
    std::string outline;
    std::string tree;
};

class Outlines : public testing::TestWithParam<OutlineCase> {};

TEST_P(Outlines, BuildTheTree) {
    NodeModel tree;
    LoadOutline(tree, GetParam().outline);
    EXPECT_EQ(Dump(tree), GetParam().tree);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, Outlines,
    testing::Values(OutlineCase{"Nested", "A\n\tB\n\t\tC\n\tD\nE", "A\n\tB\n\t\tC\n\tD\nE\n"},
                    OutlineCase{"FirstLineIndentIgnored", "\t\tX\n\tY", "X\n\tY\n"},
                    OutlineCase{"UpSeveralLevels", "A\n\tB\n\t\tC\n\t\t\tD\nE\n\tF",
                                "A\n\tB\n\t\tC\n\t\t\tD\nE\n\tF\n"},
                    OutlineCase{"UpToAnAncestorsSibling", "A\n\tB\n\t\tC\n\tD", "A\n\tB\n\t\tC\n\tD\n"},
                    OutlineCase{"TabAndSpaceAreOneLevelEach", "A\n B\n \tC", "A\n\tB\n\t\tC\n"},
                    OutlineCase{"WindowsLineEnds", "A\r\n\tB\r\nC\r\n", "A\n\tB\nC\n"},
                    OutlineCase{"OldMacLineEnds", "A\r\tB\rC", "A\n\tB\nC\n"},
                    OutlineCase{"LineFeedThenCarriageReturnIsTwoEnds", "A\n\rB", "A\n\nB\n"},
                    OutlineCase{"NoFinalLineEnd", "A\nB", "A\nB\n"},
                    OutlineCase{"EmptyLineIsAnEmptyRoot", "A\n\nB", "A\n\nB\n"},
                    OutlineCase{"BlanksOnlyIsAnEmptyNodeAtTheirLevel", "A\n\t\nB", "A\n\t\nB\n"},
                    OutlineCase{"TextKeepsItsBlanks", "A; b ;c  \n\tx y ", "A; b ;c  \n\tx y \n"},
                    OutlineCase{"Empty", "", ""}, OutlineCase{"NulEndsTheText", "A\n\tB\0\nC"s, "A\n\tB\n"},
                    OutlineCase{"NulFirst", "\0A"s, ""},
                    OutlineCase{"BytesAsTheyAre", "caf\xe9;<B>x</B>\n\tna\xc3\xafve",
                                "caf\xe9;<B>x</B>\n\tna\xc3\xafve\n"}),
    [](const testing::TestParamInfo<OutlineCase>& param) { return std::string(param.param.name); });

TEST(OutlineErrors, ALevelTooDeepStopsTheLoadAndKeepsWhatWasRead) {
    NodeModel tree;
    try {
        LoadOutline(tree, "A\n\tB\n\t\t\tC\nD");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid level (3) for item \"C\"");
    }
    EXPECT_EQ(Dump(tree), "A\n\tB\n");
}

TEST(OutlineErrors, FourSpacesPerLevelFailAtTheFirstChild) {
    NodeModel tree;
    try {
        LoadOutline(tree, "A\n    B");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid level (4) for item \"B\"");
    }
    EXPECT_EQ(Dump(tree), "A\n");
}

TEST(OutlineErrors, LoadingReplacesTheNodesEvenAfterAnError) {
    NodeModel tree;
    tree.addRoot("old");
    EXPECT_THROW(LoadOutline(tree, "new\n\t\tbad"), std::runtime_error);
    EXPECT_EQ(Dump(tree), "new\n");
    tree.addRoot("after");
    EXPECT_EQ(Dump(tree), "new\nafter\n");
}

class OutlineFiles : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    TemporaryFolder folder_;
};

TEST_F(OutlineFiles, AFileIsReadWhole) {
    NodeModel tree;
    LoadOutlineFile(tree, write("cars.cv", "Audi\n\tA4;1781\nBMW\n"));
    EXPECT_EQ(Dump(tree), "Audi\n\tA4;1781\nBMW\n");
}

TEST_F(OutlineFiles, AMissingFileLeavesTheTreeAsItWas) {
    NodeModel tree;
    tree.addRoot("kept");
    const std::string missing = folder_.file("missing.cv");
    try {
        LoadOutlineFile(tree, missing);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
    }
    EXPECT_EQ(Dump(tree), "kept\n");
}

// A folder, a pipe without a writer and an endless device are refused at
// once with the loader's message, and the tree keeps its nodes.
#if !defined(_WIN32)
TEST_F(OutlineFiles, FoldersPipesAndDevicesAreRefusedAtOnce) {
    const std::string pipe = folder_.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {folder_.path(), pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        NodeModel tree;
        tree.addRoot("kept");
        try {
            LoadOutlineFile(tree, path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
        }
        EXPECT_EQ(Dump(tree), "kept\n");
    }
}
#endif

// The most a store of `nodes` nodes whose texts lie in `textBytes` bytes
// read takes: the bytes once, and 32 bytes a node in arrays that grow a
// whole segment at a time, with some bytes for the tables of segments.
std::size_t MostStoreBytes(std::size_t textBytes, std::size_t nodes) {
    constexpr std::size_t segment = SegmentedArray<int>::SegmentSize;
    return textBytes + 36 * ((nodes + segment - 1) / segment * segment) + 1024;
}

// The node texts stay in the bytes read, at the places the lines had in the
// file: the store holds the file once, besides 36 bytes a node.
TEST_F(OutlineFiles, TheTextsStayInTheBytesReadAndAreNotCopied) {
    std::string outline;
    std::vector<std::size_t> textOffsets;
    for (int brand = 0; brand < 3001; ++brand) {
        textOffsets.push_back(outline.size());
        outline += "Brand " + std::to_string(brand) + ";;Germany\r\n";
        textOffsets.push_back(outline.size() + 1);
        outline += "\tModel;1984\n";
    }
    NodeModel tree;
    LoadOutlineFile(tree, write("brands.cv", outline));
    const TreeNodes& nodes = tree.nodes();
    ASSERT_EQ(nodes.size(), textOffsets.size());
    const char* file = nodes.text(0).data();
    for (NodeId node = 0; node < nodes.size(); ++node) {
        ASSERT_EQ(nodes.text(node).data() - file, static_cast<std::ptrdiff_t>(textOffsets[node])) << node;
    }
    EXPECT_EQ(nodes.text(1), "Model;1984");
    EXPECT_GE(nodes.memoryUsage(), outline.size() + 32 * nodes.size());
    EXPECT_LT(nodes.memoryUsage(), MostStoreBytes(outline.size(), nodes.size()));
}

// Pieces of a file are read one after another; lines and line ends that
// they cut load as from the whole text at once.
TEST_F(OutlineFiles, LinesAcrossTheReadPiecesLoadAsFromTheWholeText) {
    const std::string filler(ReadPieceBytes - 1, 'x');
    const std::string texts[] = {
        filler + "\r\n\tB",  // CR LF across
        filler + "\rB",      // CR at the end of a piece
        filler + "\n\rB",    // LF CR across: an empty line between
        filler + "\r",       // CR at the end of the file
        filler + "x\0\nB"s,  // NUL at the start of a piece
        filler + "\n\t\tB",  // an indent across
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text.substr(filler.size())));
        NodeModel fromFile;
        try {
            LoadOutlineFile(fromFile, write("pieces.cv", text));
        } catch (const std::runtime_error&) {
        }
        NodeModel fromText;
        try {
            LoadOutline(fromText, text);
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Dump(fromFile), Dump(fromText));
        EXPECT_LT(fromFile.nodes().memoryUsage(), MostStoreBytes(text.size(), fromFile.nodes().size()));
    }
}

// Node texts are 32-bit offsets into the bytes read: a larger file is
// refused before a byte of it is read, and the tree is left as it was. The
// file is sparse: it takes no room on the disk.
TEST_F(OutlineFiles, AFileLargerThanTheNodeStoreCanAddressIsRefused) {
    const std::string path = write("huge.cv", "");
    std::filesystem::resize_file(path, MaxOutlineFileBytes + 1);
    NodeModel tree;
    tree.addRoot("kept");
    try {
        LoadOutlineFile(tree, path);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "File " + path + " is too large to load: 4294967296 bytes, more than 4294967295");
    }
    EXPECT_EQ(Dump(tree), "kept\n");
}

TEST_F(OutlineFiles, TheLimitIsTheLargestSizeThatLoads) {
    struct Case {
        std::string bytes;
        bool loads;
    };
    constexpr std::uint64_t limit = 8;
    const Case cases[] = {{"A\n\tB", true}, {"A\n\tB\n\tC\n", true}, {"A\n\tB\n\tCD\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const std::string path = write("limit.cv", c.bytes);
        NodeModel tree;
        tree.addRoot("old");
        if (c.loads) {
            LoadOutlineFile(tree, path, limit);
            EXPECT_EQ(Dump(tree).substr(0, 5), "A\n\tB\n");
        } else {
            EXPECT_THROW(LoadOutlineFile(tree, path, limit), std::runtime_error);
            EXPECT_EQ(Dump(tree), "old\n");
        }
    }
}

// Many lines, deep and shallow, in one pass: no recursion, no quadratic walk.
TEST(OutlineLoad, ALongDeepOutlineLoads) {
    std::string outline;
    for (int level = 0; level < 50000; ++level)
        outline += std::string(static_cast<std::size_t>(level), ' ') + "x\n";
    outline += "last\n";
    NodeModel tree;
    LoadOutline(tree, outline);
    EXPECT_EQ(tree.nodes().size(), 50001u);
    EXPECT_EQ(tree.nodes().level(49999), 49999);
    EXPECT_EQ(tree.nodes().level(50000), 0);
}

}  // namespace
}  // namespace corvane
