// corvane-render run as a process, as a person or a script runs it. The
// figures of the fixed-metrics cases follow from those metrics: at size S a
// character is S pixels wide and every line 2 x S high; the block starts its
// text one pixel right of the rectangle's left.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "flat_json.h"
#include "tool_process.h"

namespace corvane {
namespace {

using Arguments = std::vector<std::string>;
namespace fs = std::filesystem;

// One finished run in parsed form. The raw process result is kept beside the parsed lines so that
// a test can still look at the exit status and standard error.
struct RenderRun {
    ProcessResult process;
    std::vector<FlatJsonObject> operations;  // every line but the last
    FlatJsonObject result;                   // the last line
};

// Every stdout line must be a JSON object; a line that is not fails the test.
RenderRun parseOutput(ProcessResult process) {
    RenderRun run;
    std::vector<FlatJsonObject> lines;
    // start is the first byte after the last line break found. After the loop it equals the size
    // of the output only when the output ends with a line break. Empty output passes that check
    // with 0 == 0 and is caught below, where no result line is found.
    std::size_t start = 0;
    for (std::size_t end = process.out.find('\n'); end != std::string::npos;
         start = end + 1, end = process.out.find('\n', start)) {
        const std::string line = process.out.substr(start, end - start);
        std::optional<FlatJsonObject> object = ParseFlatJsonObject(line);
        if (!object) {
            ADD_FAILURE() << "not a JSON object line: " << line;
            // A bad line is recorded as a failure and left out, and the loop goes on so that every
            // bad line of the run is reported. The result is then the last line that did parse,
            // which need not be the last line printed.
            continue;
        }
        lines.push_back(*object);
    }
    EXPECT_EQ(start, process.out.size()) << "output does not end with a line break";
    if (!lines.empty()) {
        // The result has to be copied out before pop_back, which destroys the element that back()
        // refers to.
        run.result = lines.back();
        lines.pop_back();
    } else {
        ADD_FAILURE() << "no result line; stderr: " << process.err;
    }
    run.operations = std::move(lines);
    // The process is moved last because the loop and the failure messages above still read its out
    // and err.
    run.process = std::move(process);
    return run;
}

// Runs the tool and checks nothing, so that tests of failing runs can examine the status and both
// streams themselves. Tests that expect success go through render instead.
ProcessResult runTool(const Arguments& arguments,
                      const std::vector<std::string>& environment = EnvironmentWithout({})) {
    return RunProcess(CORVANE_RENDER_PATH, arguments, environment);
}

// Uses EXPECT_EQ because the ASSERT macros return without a value and so do not compile in a
// function that returns one. After a failed run the caller therefore goes on, and has to check the
// number of operations before it indexes them.
RenderRun render(const Arguments& arguments) {
    RenderRun run = parseOutput(runTool(arguments));
    EXPECT_EQ(run.process.status, 0) << run.process.err;
    return run;
}

// The options go in front of the caller's because a case may contain "--": with {"--", "-x"}
// anything appended would come after the end of the options. The vector is taken by value, so the
// constant case tables stay as they are.
Arguments withFixedMetrics(Arguments arguments) {
    arguments.insert(arguments.begin(), {"--metrics", "fixed", "--ops"});
    return arguments;
}

// Gives each test an empty folder of its own, named after the test, so that tests running side by
// side do not overwrite each other's files.
class CorvaneRenderTest : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(testing::TempDir()) / (std::string("corvane-render-") + test->name());
        // Clears what an earlier run left behind when it ended before TearDown. Without this a
        // stale file could satisfy or spoil a check that a file exists.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // An empty name gives the folder itself with a trailing separator, which the unreadable-file
    // test uses as its directory case.
    std::string pathOf(const std::string& name) const { return (folder_ / name).string(); }

    // Binary mode keeps line breaks and bytes beyond ASCII as given. The stream is a temporary
    // that closes at the end of its statement, so the bytes are in the file before the path is
    // returned and the tool starts. A second call with the same name replaces the content, which
    // the loops over cases rely on.
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(pathOf(name), std::ios::binary) << bytes;
        return pathOf(name);
    }

private:
    fs::path folder_;
};

// ---------------------------------------------------------------------------
// Errors

struct ErrorCase {
    Arguments arguments;
    std::string message;  // the whole stderr line, without the line break
};

// Compares the whole of standard error, so a second message or a usage text after the first would
// fail, and requires that nothing reaches standard output.
TEST_F(CorvaneRenderTest, BadArgumentsGiveOneLineAndStatus2) {
    // The file really exists, so the case that gives both MARKUP and --file can fail only because
    // of the combination.
    const std::string markupFile = writeFile("cell.txt", "Hello");
    const ErrorCase cases[] = {
        {{"--bogus", "x"}, "corvane-render: unknown option: --bogus"},
        {{"--rect", "1,2,3", "x"}, "corvane-render: invalid value for --rect: \"1,2,3\""},
        {{"--size", "big", "x"}, "corvane-render: invalid value for --size: \"big\""},
        {{"--color", "clOrange", "x"}, "corvane-render: invalid value for --color: \"clOrange\""},
        {{"--background", "#12345", "x"}, "corvane-render: invalid value for --background: \"#12345\""},
        {{"--metrics", "pixel", "x"}, "corvane-render: invalid value for --metrics: \"pixel\""},
        {{"--images", "16x16", "x"}, "corvane-render: invalid value for --images: \"16x16\""},
        {{"x", "--hit"}, "corvane-render: missing value for --hit"},
        {{}, "corvane-render: missing markup: give MARKUP or --file PATH"},
        {{"a", "b"}, "corvane-render: unexpected argument: \"b\""},
        {{"x", "--file", markupFile}, "corvane-render: give either MARKUP or --file, not both"},
        {{"--png", pathOf("a.png"), "--metrics", "fixed", "x"}, "corvane-render: --png needs --metrics real"},
    };
    for (const ErrorCase& error : cases) {
        SCOPED_TRACE(error.message);
        const ProcessResult process = runTool(error.arguments);
        EXPECT_EQ(process.status, 2);
        EXPECT_EQ(process.err, error.message + "\n");
        EXPECT_EQ(process.out, "");
    }
    // The rejected --png case must be refused before anything is written to its path.
    EXPECT_FALSE(fs::exists(pathOf("a.png")));
}

// Only a regular file is read: a missing file, a folder, a pipe without a
// writer and a device that never ends each fail at once with one line and
// status 1, for the markup as for an outline.
TEST_F(CorvaneRenderTest, FilesThatCannotBeReadFailAtOnceWithStatus1) {
    const std::string pipe = pathOf("pipe");
    // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero never
    // reaches an end. A tool that simply opened and read these would hang here instead of failing
    // a comparison.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Unreadable {
        std::string path;
        std::string reason;
    };
    const Unreadable files[] = {
        {pathOf("missing.txt"), "No such file or directory"},
        {pathOf(""), "Is a directory"},
        {pipe, "Not a regular file"},
        {"/dev/zero", "Not a regular file"},
    };
    for (const Unreadable& file : files) {
        SCOPED_TRACE(file.path);
        const ProcessResult markup = runTool({"--file", file.path});
        EXPECT_EQ(markup.status, 1);
        EXPECT_EQ(markup.err,
                  "corvane-render: cannot read --file: \"" + file.path + "\": " + file.reason + "\n");
        EXPECT_EQ(markup.out, "");
        const ProcessResult outline = runTool({"--outline", file.path});
        EXPECT_EQ(outline.status, 1);
        // The outline message is searched for and not compared whole, so other text around it on
        // standard error is accepted. The --file message above has to match exactly.
        EXPECT_NE(outline.err.find("Cannot open file " + file.path + "\n"), std::string::npos) << outline.err;
        EXPECT_EQ(outline.out, "");
    }
}

TEST_F(CorvaneRenderTest, UnwritablePngFailsWithStatus1) {
    // The parent folder is missing, so the write fails whatever rights the test runs with. A
    // folder made read-only would not stop a privileged user.
    const std::string png = pathOf("no-such-folder/out.png");
    const ProcessResult process = runTool({"--png", png, "Hello"});
    EXPECT_EQ(process.status, 1);
    EXPECT_NE(process.err.find("corvane-render: cannot write --png: \"" + png + "\"\n"), std::string::npos)
        << process.err;
}

TEST_F(CorvaneRenderTest, HelpGoesToStdoutWithStatus0) {
    const ProcessResult process = runTool({"--help"});
    EXPECT_EQ(process.status, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the usage line.
    EXPECT_EQ(process.out.rfind("Usage: corvane-render", 0), 0u) << process.out;
    EXPECT_EQ(process.err, "");
}

// ---------------------------------------------------------------------------
// Fixed metrics: exact figures

struct ExpectedText {
    // A text operation reduced to what the layout decides. The right edge is that of the
    // rectangle, not the end of the drawn text: "Hello" is 40 px wide, but its right is 200.
    std::string text;
    std::int64_t left, top, right, bottom;
    std::string style;

    friend bool operator==(const ExpectedText& a, const ExpectedText& b) {
        return a.text == b.text && a.left == b.left && a.top == b.top && a.right == b.right &&
               a.bottom == b.bottom && a.style == b.style;
    }
    // GoogleTest finds this operator through the argument type and prints mismatches with it.
    // Without it a failed comparison would show the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const ExpectedText& t) {
        return out << "{\"" << t.text << "\" " << t.left << "," << t.top << "," << t.right << "," << t.bottom
                   << " style \"" << t.style << "\"}";
    }
};

// Keeps the order of the output. An operation of another kind fails the test here but is still
// converted, so the comparison of the lists shows where it stood.
std::vector<ExpectedText> textOperations(const RenderRun& run) {
    std::vector<ExpectedText> texts;
    for (const FlatJsonObject& operation : run.operations) {
        EXPECT_EQ(operation.text("op"), "text");
        texts.push_back({operation.text("text"), operation.number("left"), operation.number("top"),
                         operation.number("right"), operation.number("bottom"), operation.text("style")});
    }
    return texts;
}

// One markup with the operations and totals it must give. The widths count from where the text
// starts, so maxWidth leaves out the one pixel between the rectangle's left and the text.
struct LayoutCase {
    std::string name;
    Arguments arguments;  // run with --metrics fixed --ops
    std::vector<ExpectedText> texts;
    std::int64_t maxWidth;
    std::int64_t totalHeight;
};

// Cases without --size and --rect use size 8 and a rectangle from 0,0 with its right at 200:
// "Hello" gives 5 x 8 = 40 and one line of 2 x 8 = 16. In the wrapping case the rectangle is 51 -
// 10 = 41 wide, less the starting pixel 40. The blank that ends "aaa " does not count, so maxWidth
// is 3 x 8 = 24, and two lines give 32.
const LayoutCase kLayoutCases[] = {
    {"one word", {"Hello"}, {{"Hello", 1, 0, 200, 16, ""}}, 40, 16},
    {"bold word, then a blank and a word",
     {"<B>a</B> b"},
     {{"a", 1, 0, 200, 16, "b"}, {" ", 9, 0, 200, 16, ""}, {"b", 17, 0, 200, 16, ""}},
     24,
     16},
    {"trailing blank not counted", {"a "}, {{"a ", 1, 0, 200, 16, ""}}, 8, 16},
    {"size 10: 10 px a character, 20 px a line",
     {"--size", "10", "Hello"},
     {{"Hello", 1, 0, 200, 20, ""}},
     50,
     20},
    {"entry style on every run",
     {"--style", "ib", "a<U>b"},
     {{"a", 1, 0, 200, 16, "bi"}, {"b", 9, 0, 200, 16, "biu"}},
     16,
     16},
    // The measuring line is 40 px wide: "aaa " ends at 32, "bbb" would end at 56.
    {"wraps at the rectangle's right, lines placed from its top",
     {"--rect", "10,20,51,100", "aaa bbb"},
     {{"aaa ", 11, 20, 51, 36, ""}, {"bbb", 11, 36, 51, 52, ""}},
     24,
     32},
    {"a line break tag", {"ab<BR>c"}, {{"ab", 1, 0, 200, 16, ""}, {"c", 1, 16, 200, 32, ""}}, 16, 32},
    // After the first line the top is 16 and 16 + 16 > 20: no second line.
    {"stops at the rectangle's bottom",
     {"--rect", "0,0,41,20", "aaa bbb ccc"},
     {{"aaa ", 1, 0, 41, 16, ""}},
     24,
     16},
    {"measure-only runs on past the bottom and draws nothing",
     {"--rect", "0,0,41,20", "--measure-only", "aaa bbb ccc"},
     {},
     24,
     48},
    {"empty markup: no line, the height of one", {""}, {}, 0, 16},
    {"entities drawn decoded", {"&lt;B&gt;"}, {{"<B>", 1, 0, 200, 16, ""}}, 24, 16},
    {"markup after --", {"--", "-x"}, {{"-x", 1, 0, 200, 16, ""}}, 16, 16},
};

TEST_F(CorvaneRenderTest, FixedMetricsLayout) {
    for (const LayoutCase& layout : kLayoutCases) {
        SCOPED_TRACE(layout.name);
        const RenderRun run = render(withFixedMetrics(layout.arguments));
        EXPECT_EQ(textOperations(run), layout.texts);
        EXPECT_EQ(run.result.number("maxWidth"), layout.maxWidth);
        EXPECT_EQ(run.result.number("totalHeight"), layout.totalHeight);
        // None of the cases passes --hit, so the result has to report no hit and an empty anchor.
        EXPECT_FALSE(run.result.boolean("result"));
        EXPECT_EQ(run.result.text("anchor"), "");
    }
}

TEST_F(CorvaneRenderTest, OperationsOnlyWithOps) {
    // The options are spelled out because withFixedMetrics would add --ops, whose absence is the
    // point here. The result line still has to come, with 5 x 8 = 40.
    const RenderRun run = render({"--metrics", "fixed", "Hello"});
    EXPECT_TRUE(run.operations.empty());
    EXPECT_EQ(run.result.number("maxWidth"), 40);
}

TEST_F(CorvaneRenderTest, TextOperationFields) {
    const RenderRun run = render(withFixedMetrics({"--font", "DejaVu Sans", "--size", "9", "x"}));
    ASSERT_EQ(run.operations.size(), 1u);
    const FlatJsonObject& operation = run.operations[0];
    EXPECT_EQ(operation.text("font"), "DejaVu Sans");
    EXPECT_EQ(operation.number("size"), 9);
    EXPECT_EQ(operation.text("style"), "");
    EXPECT_TRUE(operation.isNull("background"));
    // The default colour is a system colour: written resolved, never as its raw value.
    const std::string color = operation.text("color");
    // "#" and six digits. This must be an ASSERT because the checks below search from index 1 and
    // read index 0. Only the form is tested, since the value depends on how the system colour is
    // resolved.
    ASSERT_EQ(color.size(), 7u) << color;
    EXPECT_EQ(color.find_first_not_of("0123456789abcdef", 1), std::string::npos) << color;
    EXPECT_EQ(color[0], '#');
}

// Names one operation of a run by its index and the colours it must carry. The same markup can
// appear twice with different indexes to check the text before and inside a tag.
struct ColorCase {
    std::string name;
    Arguments arguments;  // run with --metrics fixed --ops
    std::size_t operation;
    std::string color;
    std::string background;  // "" for null
};

// The inputs mix names in different letter case with #RRGGBB, while the expected side is always
// lower-case #rrggbb. The last case checks that the link colour ends with the link and the colour
// from --color returns.
const ColorCase kColorCases[] = {
    {"entry colour by name", {"--color", "clRed", "x"}, 0, "#ff0000", ""},
    {"entry colour in lower case", {"--color", "clmaroon", "x"}, 0, "#800000", ""},
    {"entry colour as #RRGGBB", {"--color", "#123456", "x"}, 0, "#123456", ""},
    {"a FONT colour", {"<FONT color=\"clLime\">x</FONT>"}, 0, "#00ff00", ""},
    {"a FONT background",
     {"--color", "clBlack", "a<FONT bgcolor=\"#FF8000\">b</FONT>"},
     1,
     "#000000",
     "#ff8000"},
    {"no background before it",
     {"--color", "clBlack", "a<FONT bgcolor=\"#FF8000\">b</FONT>"},
     0,
     "#000000",
     ""},
    {"link in the default URL colour", {"<A href=\"u\">x</A>"}, 0, "#0000ff", ""},
    {"link in --url-color", {"--url-color", "clFuchsia", "<A href=\"u\">x</A>"}, 0, "#ff00ff", ""},
    {"after the link: the entry colour", {"--color", "#0a0b0c", "<A href=\"u\">x</A>y"}, 1, "#0a0b0c", ""},
};

TEST_F(CorvaneRenderTest, ColoursResolvedInOperations) {
    for (const ColorCase& color : kColorCases) {
        SCOPED_TRACE(color.name);
        const RenderRun run = render(withFixedMetrics(color.arguments));
        // Guards the index below: reading past the end of the vector would be undefined behaviour,
        // not a test failure.
        ASSERT_GT(run.operations.size(), color.operation);
        const FlatJsonObject& operation = run.operations[color.operation];
        EXPECT_EQ(operation.text("color"), color.color);
        if (color.background.empty()) {
            EXPECT_TRUE(operation.isNull("background"));
        } else {
            EXPECT_EQ(operation.text("background"), color.background);
        }
    }
}

// ---------------------------------------------------------------------------
// Markup from a file, bytes as they are

struct FileCase {
    // Bytes written to the file and the text expected back as UTF-8. The width counts characters,
    // not bytes: the UTF-8 file with "caf" and an e acute holds five bytes but measures 4 x 8 =
    // 32, the same as the single-byte form.
    std::string name;
    std::string bytes;
    std::string drawn;  // UTF-8
    std::int64_t maxWidth;
};

TEST_F(CorvaneRenderTest, FileBytesAsTheyAre) {
    using namespace std::string_literals;
    // The s suffix on the NUL case builds the string with its full length of 3. A plain literal
    // would be cut at the zero byte and the case would test only "a".
    const FileCase cases[] = {
        {"Windows-1252 byte", "caf\xe9", "caf\xc3\xa9", 32},
        {"UTF-8", "caf\xc3\xa9", "caf\xc3\xa9", 32},
        {"line break kept, counts as a character", "Hello\n", "Hello\n", 48},
        {"NUL byte kept", "a\0b"s, "a\0b"s, 24},
        {"quotes and backslash", "C:\\\"x\"", "C:\\\"x\"", 48},
    };
    for (const FileCase& file : cases) {
        SCOPED_TRACE(file.name);
        const std::string path = writeFile("cell.txt", file.bytes);
        const RenderRun run = render(withFixedMetrics({"--file", path}));
        ASSERT_EQ(run.operations.size(), 1u);
        EXPECT_EQ(run.operations[0].text("text"), file.drawn);
        EXPECT_EQ(run.result.number("maxWidth"), file.maxWidth);
    }
}

TEST_F(CorvaneRenderTest, FileWithMarkupAndSeveralLines) {
    const std::string path = writeFile("cell.txt", "<B>bold</B><BR>plain");
    const RenderRun run = render(withFixedMetrics({"--file", path}));
    EXPECT_EQ(textOperations(run),
              (std::vector<ExpectedText>{{"bold", 1, 0, 200, 16, "b"}, {"plain", 1, 16, 200, 32, ""}}));
    // Two lines of 16. The bold tag changes the style but not the height.
    EXPECT_EQ(run.result.number("totalHeight"), 32);
}

// ---------------------------------------------------------------------------
// Outline files

// The tree a file gives, a TAB per level; on an error what was read, the
// message alone on standard error and status 1.
struct OutlineCase {
    std::string name;
    std::string bytes;
    std::string out;
    std::string err;
    int status;
};

TEST_F(CorvaneRenderTest, OutlinePrintsTheTreeInTreeOrder) {
    // In "texts as stored" the blank before x counts as one level and comes out as a TAB, while
    // the blank after it stays in the text and the carriage return is dropped. In "level error" B
    // sits at level 2 directly below A at level 0, so reading stops there: A is printed, and C is
    // not.
    const OutlineCase cases[] = {
        {"nested", "A\n\tB\n\t\tC\n\tD\nE", "A\n\tB\n\t\tC\n\tD\nE\n", "", 0},
        {"texts as stored", "<B>Golf</B>;1400;55\r\n x ", "<B>Golf</B>;1400;55\n\tx \n", "", 0},
        {"level error", "A\n\t\tB\nC", "A\n", "Invalid level (2) for item \"B\"\n", 1},
        {"empty file", "", "", "", 0},
    };
    for (const OutlineCase& outline : cases) {
        SCOPED_TRACE(outline.name);
        const ProcessResult process = runTool({"--outline", writeFile("tree.cv", outline.bytes)});
        EXPECT_EQ(process.status, outline.status);
        EXPECT_EQ(process.out, outline.out);
        // An empty err means that standard error is not checked at all. Searching for an empty
        // string would succeed on any output.
        if (!outline.err.empty()) {
            EXPECT_NE(process.err.find(outline.err), std::string::npos) << process.err;
        }
    }
}

// --cells: each node's cells as the control splits them; a ";" that ends an
// entity stays in its cell.
TEST_F(CorvaneRenderTest, OutlineCellsAsTheControlSplitsThem) {
    // A ";" at the end closes the last cell and opens no further one, so "AT&T;x;" has two cells
    // and ";;" has two empty ones. "&T;" is not taken as an entity, so its ";" separates, while
    // that of "&gt;" stays and the next one closes the cell. Entities are printed undecoded, the
    // bytes 93 and 94 come out as curly quotes, and child nodes are not indented.
    const ProcessResult process = runTool(
        {"--outline", writeFile("cells.cv", "R&amp;D;1\n\tAT&T;x;\n;;\n\t&lt;\x93q\x94&gt;;\n"), "--cells"});
    EXPECT_EQ(process.status, 0) << process.err;
    EXPECT_EQ(process.out,
              "[\"R&amp;D\",\"1\"]\n"
              "[\"AT&T\",\"x\"]\n"
              "[\"\",\"\"]\n"
              "[\"&lt;\u201cq\u201d&gt;\"]\n");
    EXPECT_EQ(runTool({"--cells", "x"}).status, 2) << "--cells needs --outline";
}

TEST_F(CorvaneRenderTest, OutlineOfAMissingFile) {
    const std::string missing = pathOf("missing.cv");
    const ProcessResult process = runTool({"--outline", missing});
    EXPECT_EQ(process.status, 1);
    EXPECT_EQ(process.out, "");
    EXPECT_NE(process.err.find("Cannot open file " + missing + "\n"), std::string::npos) << process.err;
}

// ---------------------------------------------------------------------------
// Hit test

struct HitCase {
    // A point to test and the link expected under it. A miss must give false together with an
    // empty anchor.
    std::string name;
    Arguments arguments;  // run with --metrics fixed --ops
    bool result;
    std::string anchor;
};

TEST_F(CorvaneRenderTest, HitTestFindsTheLinkUnderThePoint) {
    // At the default size of 8 the word "link" covers x from 1 to 1 + 4 x 8 = 33 and y from 0 to
    // 16. So 10,8 hits and 50,8 falls on the text behind it. The left edge belongs to the link, as
    // 1,1 shows, but the top edge at y 0 does not.
    const std::string link = "<A href=\"http://example.org/a?b=1&c\">link</A> text";
    const HitCase cases[] = {
        {"on the link", {"--hit", "10,8", link}, true, "http://example.org/a?b=1&c"},
        {"on the link's first pixel", {"--hit", "1,1", link}, true, "http://example.org/a?b=1&c"},
        {"on the text after it", {"--hit", "50,8", link}, false, ""},
        {"below the line", {"--hit", "10,40", link}, false, ""},
        {"on the line's top edge", {"--hit", "10,0", link}, false, ""},
        // The rectangle moves the text: the link spans x 11 to 43 and y 20 to 36.
        {"moved rectangle, on the link",
         {"--rect", "10,20,200,100", "--hit", "15,25", link},
         true,
         "http://example.org/a?b=1&c"},
        {"moved rectangle, left of the link", {"--rect", "10,20,200,100", "--hit", "5,25", link}, false, ""},
        {"link on the second line", {"--hit", "10,24", "top<BR><A href=\"two\">two</A>"}, true, "two"},
        {"backslashes in the target",
         {"--hit", "4,8", "<A href=\"C:\\dir\\f.txt\">f</A>"},
         true,
         "C:\\dir\\f.txt"},
    };
    for (const HitCase& hit : cases) {
        SCOPED_TRACE(hit.name);
        // The helper also passes --ops, so the empty list below shows that nothing was painted,
        // not merely that nothing was printed.
        const RenderRun run = render(withFixedMetrics(hit.arguments));
        EXPECT_TRUE(run.operations.empty()) << "the hit test paints nothing";
        EXPECT_EQ(run.result.boolean("result"), hit.result);
        EXPECT_EQ(run.result.text("anchor"), hit.anchor);
    }
}

// ---------------------------------------------------------------------------
// Pictures, shapes and the other operations

TEST_F(CorvaneRenderTest, ImageListPicturesTakeTheListsSize) {
    // The option gives width, height and number of pictures, so idx:2 is the last of three. It
    // follows two characters, hence left 1 + 2 x 8 = 17 and right 17 + 20 = 37. The width is 16 +
    // 20 = 36, and the line grows from 16 to the picture's 24.
    const RenderRun run = render(withFixedMetrics({"--images", "20x24x3", "ab<IMG src=\"idx:2\">"}));
    ASSERT_EQ(run.operations.size(), 2u);
    const FlatJsonObject& picture = run.operations[1];
    EXPECT_EQ(picture.text("op"), "picture");
    EXPECT_EQ(picture.text("picture"), "idx:2");
    EXPECT_EQ(picture.number("left"), 17);
    EXPECT_EQ(picture.number("top"), 0);
    EXPECT_EQ(picture.number("right"), 37);
    EXPECT_EQ(picture.number("bottom"), 24);
    EXPECT_EQ(run.result.number("maxWidth"), 36);
    EXPECT_EQ(run.result.number("totalHeight"), 24);

    // Index 3 is one past the end: the picture gives no operation and takes no room, so only the
    // 16 x 16 of "ab" remains.
    const RenderRun outside = render(withFixedMetrics({"--images", "20x24x3", "ab<IMG src=\"idx:3\">"}));
    EXPECT_EQ(outside.operations.size(), 1u);
    EXPECT_EQ(outside.result.number("maxWidth"), 16);
    EXPECT_EQ(outside.result.number("totalHeight"), 16);
}

TEST_F(CorvaneRenderTest, AFilePictureIsNamedByItsPathAndKeepsItsSize) {
    const std::string path = pathOf("car.bmp");
    // The pixels are never set, because only the size of 30 x 10 matters to the test.
    ASSERT_TRUE(QImage(30, 10, QImage::Format_RGB32).save(QString::fromStdString(path), "BMP"));
    const struct {
        std::string markup;
        std::int64_t right;
        std::int64_t bottom;
    } cases[] = {
        {"<IMG src=\"file://" + path + "\">", 31, 10},
        {"<IMG src=\"file://" + path + "\" width=\"40\" height=\"20\">", 41, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        // The size of a picture does not depend on the font, so both kinds of metrics must give
        // the same figures.
        for (const char* metrics : {"fixed", "real"}) {
            const RenderRun run = render({"--metrics", metrics, "--ops", c.markup});
            ASSERT_EQ(run.operations.size(), 1u);
            EXPECT_EQ(run.operations[0].text("picture"), "file://" + path);
            EXPECT_EQ(run.operations[0].number("right"), c.right);
            EXPECT_EQ(run.operations[0].number("bottom"), c.bottom);
            EXPECT_EQ(run.result.number("maxWidth"), c.right - 1);
        }
    }
}

TEST_F(CorvaneRenderTest, ABrokenPictureFileFailsAfterWhatWasDrawn) {
    // The content starts with the two letters that mark a bitmap file, but what follows is no
    // valid header.
    const std::string path = writeFile("broken.bmp", "BM not a bitmap");
    const ProcessResult process = runTool(withFixedMetrics({"first<BR><IMG src=\"file://" + path + "\">"}));
    EXPECT_EQ(process.status, 1);
    const std::string lastLine = "corvane-render: Bitmap image is not valid\n";
    // Needed before the subtraction below: with a shorter text the unsigned difference would wrap
    // around and substr would throw. Only the end of standard error is compared, so earlier lines
    // are accepted.
    ASSERT_GE(process.err.size(), lastLine.size());
    EXPECT_EQ(process.err.substr(process.err.size() - lastLine.size()), lastLine) << process.err;
    // The text before the broken picture must already have been written out when the run fails.
    // The output is searched directly, since render would count the status of 1 as a failure.
    EXPECT_NE(process.out.find("\"text\":\"first\""), std::string::npos) << process.out;
}

TEST_F(CorvaneRenderTest, HiddenBlinkingTextTakesTheBackgroundColour) {
    // The hidden text still gives an operation of its own, drawn in the colour from --background
    // with no background behind it.
    const RenderRun run = render(withFixedMetrics({"--background", "#123456", "a<BLINK>b"}));
    ASSERT_EQ(run.operations.size(), 2u);
    EXPECT_EQ(run.operations[1].text("color"), "#123456");
    EXPECT_TRUE(run.operations[1].isNull("background"));
}

TEST_F(CorvaneRenderTest, EveryKindOfOperationIsPrinted) {
    const RenderRun run =
        render(withFixedMetrics({"<BODY bgcolor=\"#00FF00\"><IMG src=\"lsys:2\"><R a=\"90\">up</R><HR>"}));
    // The operations come in the order of the markup, and the checks below rely on their indexes:
    // fill, icon, rotated text, line.
    ASSERT_EQ(run.operations.size(), 4u);
    const FlatJsonObject& fill = run.operations[0];
    EXPECT_EQ(fill.text("op"), "fill");
    EXPECT_EQ(fill.text("color"), "#00ff00");
    EXPECT_EQ(fill.number("right"), 200);
    const FlatJsonObject& icon = run.operations[1];
    EXPECT_EQ(icon.text("op"), "icon");
    EXPECT_EQ(icon.text("source"), "2");
    EXPECT_TRUE(icon.boolean("large"));
    EXPECT_EQ(icon.number("right") - icon.number("left"), 32);
    EXPECT_EQ(run.operations[2].number("rotation"), 90);
    const FlatJsonObject& rule = run.operations[3];
    EXPECT_EQ(rule.text("op"), "line");
    EXPECT_EQ(rule.number("x1"), 1);
    EXPECT_EQ(rule.number("y1"), 33);
    EXPECT_EQ(rule.number("x2"), 200);
    EXPECT_EQ(rule.text("color"), "#000000");
}

// ---------------------------------------------------------------------------
// Real metrics

TEST_F(CorvaneRenderTest, RealMetricsRecordOperations) {
    // Glyph widths depend on the fonts of the machine, so only figures that follow from the
    // rectangle are exact: left 5 + 1 = 6, top 7 and right 300. The rest is compared between the
    // two runs of text. maxWidth must exceed the distance between their left edges because it also
    // includes "world".
    const RenderRun run = render({"--ops", "--rect", "5,7,300,100", "Hello <B>world</B>"});
    ASSERT_EQ(run.operations.size(), 2u);
    const FlatJsonObject& first = run.operations[0];
    const FlatJsonObject& second = run.operations[1];
    EXPECT_EQ(first.text("text"), "Hello ");
    EXPECT_EQ(first.number("left"), 6);
    EXPECT_EQ(first.number("top"), 7);
    EXPECT_EQ(first.number("right"), 300);
    EXPECT_EQ(second.text("text"), "world");
    EXPECT_EQ(second.text("style"), "b");
    EXPECT_GT(second.number("left"), first.number("left"));
    EXPECT_EQ(second.number("top"), 7);
    EXPECT_GT(run.result.number("maxWidth"), second.number("left") - first.number("left"));
    EXPECT_EQ(run.result.number("totalHeight"), first.number("bottom") - first.number("top"));
}

TEST_F(CorvaneRenderTest, RunsWithoutAnyDisplay) {
    // Takes away the variables by which Qt would find a display or be told its platform, so the
    // tool has to manage without them. The status is asserted before parsing, so a failed start is
    // reported with its standard error and not as a missing result line.
    const ProcessResult process =
        runTool({"Hello"}, EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}));
    ASSERT_EQ(process.status, 0) << process.err;
    const RenderRun run = parseOutput(process);
    EXPECT_GT(run.result.number("maxWidth"), 0);
}

// Pixels in the colour of the text or blended with the dark background at a
// glyph's edge, never the background itself.
bool isRed(QRgb pixel) {
    // The limits fit the background #102030 of the picture test, which is 16, 32, 48. A pixel
    // halfway between it and pure red is about 135, 16, 24 and still counts, while the background
    // fails on its red of 16. Another background colour could need other limits.
    return qRed(pixel) > 128 && qGreen(pixel) < 40 && qBlue(pixel) < 60;
}
bool isBlue(QRgb pixel) {
    // The background's blue of 48 is well below the limit, and its red of 16 and green of 32 stay
    // under 40, so pixels at the edge of a glyph that are mostly blue pass.
    return qBlue(pixel) > 128 && qRed(pixel) < 40 && qGreen(pixel) < 40;
}

// The smallest box around the matching pixels. With no match the count is 0 and right and bottom
// stay at -1, so a caller has to look at count before it trusts the edges.
struct PixelBox {
    int count = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
};

PixelBox boxOf(const QImage& image, const std::function<bool(QRgb)>& matches) {
    PixelBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!matches(image.pixel(x, y))) continue;
            // The first match sets left and top outright. They start at 0, so taking the minimum
            // from the beginning would keep them at 0 for ever. Right and bottom start at -1 and
            // need no such case.
            box.left = box.count == 0 ? x : std::min(box.left, x);
            box.top = box.count == 0 ? y : std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
            // Must come after the edges are updated, because they use a count of 0 to recognise
            // the first match.
            ++box.count;
        }
    }
    return box;
}

TEST_F(CorvaneRenderTest, PngShowsTheRectangle) {
    const std::string png = pathOf("out.png");
    const RenderRun run = render({"--png", png, "--rect", "10,20,210,70", "--size", "16", "--background",
                                  "#102030", "<FONT color=\"clred\">XXXX</FONT> <A href=\"u\">link</A>"});
    EXPECT_GT(run.result.number("maxWidth"), 0);

    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // The image has the size of the rectangle, 210 - 10 by 70 - 20, and its pixel 0,0 is the
    // rectangle's corner 10,20.
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.height(), 50);
    // The two lower corners lie away from the text, which starts at the top, so they must show the
    // plain background.
    EXPECT_EQ(image.pixel(199, 49), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixel(0, 49), qRgb(0x10, 0x20, 0x30));

    const PixelBox red = boxOf(image, isRed);
    const PixelBox blue = boxOf(image, isBlue);
    // Asks for a fair number of pixels first, because an empty box has left 0 and right -1 and
    // would pass several of the position checks below.
    EXPECT_GT(red.count, 20);
    EXPECT_GT(blue.count, 20);
    // The text starts 1 px right of the rectangle's left, which is the
    // image's left edge; untranslated it would start 11 px in and 20 px down.
    EXPECT_LE(red.left, 5);
    EXPECT_LT(red.top, 12);
    EXPECT_LT(red.right, blue.left) << "the link follows the red text";
    // The bottom of the box is inclusive and counts from the image's top, as totalHeight counts
    // from the rectangle's, so the last row of the link must lie inside the measured height.
    EXPECT_LT(blue.bottom, run.result.number("totalHeight"));
}

TEST_F(CorvaneRenderTest, PngOfEmptyMarkupIsTheBackground) {
    const std::string png = pathOf("empty.png");
    // A rectangle that starts at negative coordinates gives an image of 5 + 3 = 8 by 6 + 4 = 10.
    // Empty markup draws no text, so every pixel must be the background.
    render({"--png", png, "--rect", "-3,-4,5,6", "--background", "clYellow", ""});
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(8, 10));
    // Stops at the first wrong pixel, so one fault does not fill the log with up to 80 messages.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 0)) << x << "," << y;
    }
}

}  // namespace
}  // namespace corvane
