// The demo program as a person meets it: the real `corvane` in a real window
// on a private X server, driven with xdotool, looked at through screenshots.
// A stand-in `xdg-open` first on PATH records what a click on a link opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "../tools/tool_process.h"
#include "x_display.h"
#include "x_session.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
constexpr int ClientWidth = 528;
constexpr int ClientHeight = 389;
// The window's layout: the tree at 8, 24 inside a one-pixel frame, rows 16
// high, a root's first cell after the indent of 19, the columns Type 100 and
// then 50 each; the status bar is the bottom 19 pixels.
constexpr int TreeLeft = 8 + 1;
constexpr int TreeTop = 24 + 1;
constexpr int RowHeight = 16;
constexpr int RowsInView = 20;
constexpr int RootCellLeft = TreeLeft + 19;
constexpr int CCLeft = TreeLeft + 100;
constexpr int CountryLeft = TreeLeft + 350;
constexpr int StatusTop = 370;
// The header stands above the tree, from 8 to 26.
constexpr int HeaderMiddle = 17;

XServer* server = nullptr;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool IsInk(QRgb pixel) {
    return qGray(pixel) < 120;
}

// The first and last column with ink in a band of the picture, or nothing.
std::optional<std::pair<int, int>> InkSpan(const QImage& picture, int left, int top, int right, int bottom) {
    std::optional<std::pair<int, int>> span;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!IsInk(picture.pixel(x, y))) continue;
            if (!span) span = std::make_pair(x, x);
            span->first = std::min(span->first, x);
            span->second = std::max(span->second, x);
        }
    }
    return span;
}

// How many rows of the tree show text in their first cell.
int RowsWithText(const QImage& window) {
    int rows = 0;
    for (int row = 0; row < RowsInView; ++row) {
        const int top = TreeTop + row * RowHeight;
        if (InkSpan(window, RootCellLeft, top + 1, TreeLeft + 96, top + RowHeight - 1)) ++rows;
    }
    return rows;
}

bool HeaderHasCaptions(const QImage& window) {
    return InkSpan(window, TreeLeft, 10, TreeLeft + 500, 22).has_value();
}

// The width of the status bar's text as drawn, 0 for none.
int StatusTextWidth(const QImage& window) {
    const auto span = InkSpan(window, 0, StatusTop + 2, ClientWidth, ClientHeight - 2);
    return span ? span->second - span->first + 1 : 0;
}

// The width a target takes in the status bar, in the form's font.
int ExpectedTextWidth(const std::string& text) {
    if (text.empty()) return 0;
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
}

int RowMiddle(int row) {
    return TreeTop + row * RowHeight + RowHeight / 2;
}

class DemoTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(server, nullptr);
        std::string pattern = (fs::temp_directory_path() / "corvane-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = fs::canonical(pattern);
        fs::create_directories(folder_ / "bin");
        fs::create_directories(folder_ / "runtime");
        chmod((folder_ / "runtime").c_str(), 0700);
        // Each call: the number of arguments, then each argument, a line each.
        const fs::path opener = folder_ / "bin" / "xdg-open";
        WriteFile(opener,
                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + (folder_ / "opened").string() + "'\n");
        fs::permissions(opener, fs::perms::owner_all);
    }

    void TearDown() override {
        demo_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void useDemoOutline() { fs::copy_file(CORVANE_DEMO_OUTLINE, folder_ / "cars.cv"); }
    void useOutline(const std::string& text) { WriteFile(folder_ / "cars.cv", text); }

    // `settings` are further environment variables of the program.
    void startDemo(const std::vector<std::string>& arguments = {},
                   const std::vector<std::string>& settings = {}) {
        std::vector<std::string> environment =
            EnvironmentWithout({"DISPLAY", "QT_QPA_PLATFORM", "PATH", "XDG_RUNTIME_DIR"});
        environment.insert(environment.end(), settings.begin(), settings.end());
        environment.push_back("DISPLAY=" + server->display());
        environment.push_back("QT_QPA_PLATFORM=xcb");
        environment.push_back("PATH=" + (folder_ / "bin").string() + ":" +
                              qEnvironmentVariable("PATH").toStdString());
        environment.push_back("XDG_RUNTIME_DIR=" + (folder_ / "runtime").string());
        demo_.emplace(CORVANE_DEMO_PATH, arguments, environment, folder_.string(),
                      (folder_ / "stdout").string(), (folder_ / "stderr").string());
    }

    std::string waitForMainWindow() {
        const std::string window = WaitForWindow(server->display(), "^Corvane demo$", 20s);
        if (window.empty())
            ADD_FAILURE() << "no window \"Corvane demo\"; stderr: " << ReadFile(folder_ / "stderr");
        return window;
    }

    // A picture of the window as the screen shows it, kept as an artefact.
    QImage screenshot(const std::string& window, const std::string& name) {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QImage picture = screen->grabWindow(static_cast<WId>(std::stoull(window))).toImage();
        fs::create_directories(CORVANE_E2E_ARTIFACTS);
        picture.save(QString::fromStdString(std::string(CORVANE_E2E_ARTIFACTS) + "/" + name + ".png"));
        return picture;
    }

    // The window shows before its first paint is done, the more so under the
    // sanitizers: pictures are taken until one is ready, for 5 s at most.
    QImage screenshotWhen(const std::string& window, const std::string& name,
                          const std::function<bool(const QImage&)>& ready) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        QImage picture = screenshot(window, name);
        while (!ready(picture) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            picture = screenshot(window, name);
        }
        return picture;
    }

    void moveTo(const std::string& window, int x, int y) {
        Xdotool(server->display(), {"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
    }

    // Waits until the status bar's text is as wide as the target, drawn in
    // the form's font, give or take the side bearings; returns the width.
    int waitForStatus(const std::string& window, const std::string& target) {
        const int expected = ExpectedTextWidth(target);
        int width = -1;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            width = StatusTextWidth(screenshot(window, "status"));
            if (std::abs(width - expected) <= 4) break;
            std::this_thread::sleep_for(50ms);
        }
        return width;
    }

    // Every call of the stand-in opener so far, each its arguments.
    std::vector<std::vector<std::string>> openerCalls() {
        std::istringstream lines(ReadFile(folder_ / "opened"));
        std::vector<std::vector<std::string>> calls;
        for (std::string count; std::getline(lines, count);) {
            std::vector<std::string>& call = calls.emplace_back();
            for (int i = std::stoi(count); i > 0 && std::getline(lines, call.emplace_back()); --i) {
            }
        }
        return calls;
    }

    std::vector<std::vector<std::string>> waitForOpenerCalls(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (openerCalls().size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
        }
        return openerCalls();
    }

    fs::path folder_;
    std::optional<BackgroundProcess> demo_;
};

// A failed load at start: the error box first, then the form with what was
// read.
struct FailedLoadCase {
    const char* name;
    std::optional<std::string> outline;
    int rows;
};

void PrintTo(const FailedLoadCase& test, std::ostream* out) {
    *out << test.name;
}

class FailedLoadTest : public DemoTest, public testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoadTest, ShowsTheErrorBoxThenTheFormWithWhatWasRead) {
    if (GetParam().outline) useOutline(*GetParam().outline);
    startDemo();
    const std::string box = WaitForWindow(server->display(), "^corvane$", 20s);
    ASSERT_FALSE(box.empty()) << "no error box titled \"corvane\"; stderr: " << ReadFile(folder_ / "stderr");
    EXPECT_EQ(WaitForWindow(server->display(), "^Corvane demo$", 0ms), "")
        << "the form opened before the box closed";

    Xdotool(server->display(), {"windowfocus", "--sync", box});
    Xdotool(server->display(), {"key", "Return"});
    const std::string window = waitForMainWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(WaitForWindow(server->display(), "^corvane$", 0ms), "") << "the error box is still open";
    const QImage picture = screenshot(window, std::string("failed-load-") + GetParam().name);
    EXPECT_TRUE(HeaderHasCaptions(picture));
    EXPECT_EQ(RowsWithText(picture), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Demo, FailedLoadTest,
                         testing::Values(FailedLoadCase{"MissingOutline", std::nullopt, 0},
                                         FailedLoadCase{"LevelError", "A;1\n\t\tB;2\nC;3\n", 1}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(DemoTest, OpensCentredAtItsClientSizeShowingTheBrands) {
    useDemoOutline();
    startDemo();
    const std::string window = waitForMainWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(WaitForWindow(server->display(), "^corvane$", 0ms), "") << "an error box opened";
    const WindowGeometry geometry = GetWindowGeometry(server->display(), window);
    EXPECT_EQ(geometry.width, ClientWidth);
    EXPECT_EQ(geometry.height, ClientHeight);
    EXPECT_NEAR(geometry.x, (ScreenWidth - ClientWidth) / 2, 1);
    EXPECT_NEAR(geometry.y, (ScreenHeight - ClientHeight) / 2, 1);
    const QImage picture = screenshot(window, "started");
    EXPECT_TRUE(HeaderHasCaptions(picture));
    EXPECT_EQ(RowsWithText(picture), 9) << "the eight brands, collapsed, and the footnote";
}

// The Country cells show the flags compiled into the program: Volvo's, the
// fourth row, is Swedish blue and yellow.
struct SwedishColors {
    int blue = 0;
    int yellow = 0;
};

SwedishColors SwedishFlagColors(const QImage& picture) {
    const QRect flag(CountryLeft + 2, TreeTop + 3 * RowHeight, 16, 11);
    SwedishColors colors;
    for (int y = flag.top(); y <= flag.bottom(); ++y) {
        for (int x = flag.left(); x <= flag.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.blue() > 120 && pixel.red() < 40) ++colors.blue;
            if (pixel.red() > 200 && pixel.green() > 160 && pixel.blue() < 60) ++colors.yellow;
        }
    }
    return colors;
}

TEST_F(DemoTest, CountryCellsShowTheFlags) {
    useDemoOutline();
    startDemo();
    const std::string window = waitForMainWindow();
    ASSERT_FALSE(window.empty());
    const QImage picture = screenshotWhen(window, "flags", [](const QImage& shown) {
        const SwedishColors colors = SwedishFlagColors(shown);
        return colors.blue > 60 && colors.yellow > 30;
    });
    const SwedishColors colors = SwedishFlagColors(picture);
    EXPECT_GT(colors.blue, 60);
    EXPECT_GT(colors.yellow, 30);
}

// With Qt scaling the demo to twice the pixels, as on a high-density
// screen, Sweden's flag comes from its twice-size picture: every pixel is
// exactly its blue or its yellow, the cross four pixels wide, which no
// scaling of the 16 x 11 picture gives.
TEST_F(DemoTest, OnADoubleDensityScreenTheFlagsAreDrawnSharp) {
    useDemoOutline();
    startDemo({}, {"QT_SCALE_FACTOR=2"});
    const std::string window = waitForMainWindow();
    ASSERT_FALSE(window.empty());
    const QRect flag(2 * (CountryLeft + 1), 2 * (TreeTop + 3 * RowHeight), 32, 22);
    const QColor blue(0x00, 0x6a, 0xa7);
    const QColor yellow(0xfe, 0xcc, 0x00);
    const auto count = [&](const QImage& picture, const QColor& color) {
        int pixels = 0;
        for (int y = flag.top(); y <= flag.bottom(); ++y) {
            for (int x = flag.left(); x <= flag.right(); ++x) pixels += picture.pixelColor(x, y) == color;
        }
        return pixels;
    };
    const QImage picture = screenshotWhen(window, "flags-at-twice-the-density",
                                          [&](const QImage& shown) { return count(shown, blue) > 400; });
    ASSERT_EQ(picture.width(), 2 * ClientWidth) << "the demo was not scaled";
    EXPECT_EQ(count(picture, yellow), 4 * 22 + 4 * 32 - 16);
    EXPECT_EQ(count(picture, blue), 32 * 22 - (4 * 22 + 4 * 32 - 16));
}

// The brands of the demo's outline: a click on a name selects it and opens
// nothing; Enter opens the selected brand's site, and nothing on a row
// without a link.
TEST_F(DemoTest, BrandNamesOpenNothingAndEnterOpensTheSelectedBrandsSite) {
    useDemoOutline();
    startDemo();
    const std::string window = waitForMainWindow();
    ASSERT_FALSE(window.empty());
    for (int row = 7; row >= 0; --row) {
        moveTo(window, RootCellLeft + 6, RowMiddle(row));
        Xdotool(server->display(), {"click", "1"});
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(openerCalls().empty()) << "a click on a brand's name opened something";

    Xdotool(server->display(), {"windowfocus", "--sync", window});
    struct Key {
        const char* key;
        std::optional<std::string> opened;
    };
    const Key keys[] = {
        {"Return", "https://www.audi.com"},
        {"Down", std::nullopt},
        {"KP_Enter", "https://www.bmw.com"},
        {"End", std::nullopt},
        {"Return", std::nullopt},  // the footnote: no link
    };
    std::size_t count = 0;
    for (const Key& key : keys) {
        Xdotool(server->display(), {"key", key.key});
        if (!key.opened) continue;
        const auto calls = waitForOpenerCalls(++count);
        ASSERT_EQ(calls.size(), count) << key.key << " opened nothing";
        EXPECT_EQ(calls.back(), std::vector<std::string>{*key.opened});
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(openerCalls().size(), count) << "Enter on the footnote opened something";
}

// The gallery of the markup: every row of markup.cv is a tag at work, among
// them a picture file named by its path, next to the program.
TEST_F(DemoTest, OpensTheOutlineNamedOnTheCommandLine) {
    for (const char* file : {"markup.cv", "car.bmp"}) {
        fs::copy_file(fs::path(CORVANE_DEMO_FOLDER) / file, folder_ / file);
    }
    startDemo({"markup.cv"});
    const std::string window = waitForMainWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(WaitForWindow(server->display(), "^corvane$", 0ms), "") << "an error box opened";
    const QImage picture = screenshotWhen(
        window, "markup", [](const QImage& shown) { return RowsWithText(shown) == RowsInView; });
    EXPECT_EQ(RowsWithText(picture), RowsInView) << "a row for every tag, more than the view holds";
}

// The demo's form keeps the cells' first look, without an ellipsis: a word
// that does not fit its row wraps below it, out of sight, so the third row
// shows what the second does.
TEST_F(DemoTest, CellsThatDoNotFitAreNotCutWithAnEllipsis) {
    useOutline("x\n3.0 quattro\n3.0 quattro quattro\n");
    startDemo({"--screenshot", "out.png"});
    const std::optional<int> status = demo_->waitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    const QImage picture(QString::fromStdString((folder_ / "out.png").string()));
    ASSERT_FALSE(picture.isNull()) << "no picture written";
    const auto cell = [&](int row) {
        return picture.copy(RootCellLeft, TreeTop + row * RowHeight, CCLeft - 2 - RootCellLeft, RowHeight);
    };
    ASSERT_TRUE(InkSpan(picture, RootCellLeft, TreeTop + RowHeight, CCLeft - 2, TreeTop + 2 * RowHeight));
    EXPECT_EQ(cell(2), cell(1));
}

// --screenshot FILE: a picture of the whole window, then the program ends;
// errors go to standard error instead of a box.
struct ScreenshotCase {
    const char* name;
    std::optional<std::string> outline;  // "demo" for the demo's own file
    const char* pictureFile;
    int status;
    const char* error;  // a part of standard error, or "" for none
    int rows;           // -1: no picture expected
};

void PrintTo(const ScreenshotCase& test, std::ostream* out) {
    *out << test.name;
}

class ScreenshotTest : public DemoTest, public testing::WithParamInterface<ScreenshotCase> {};

TEST_P(ScreenshotTest, SavesTheWindowAndReportsErrorsOnStandardError) {
    const ScreenshotCase& test = GetParam();
    if (test.outline == std::string("demo")) {
        useDemoOutline();
    } else if (test.outline) {
        useOutline(*test.outline);
    }
    startDemo({"--screenshot", test.pictureFile});
    const std::optional<int> status = demo_->waitForExit(60s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, test.status);
    const std::string error = ReadFile(folder_ / "stderr");
    if (*test.error) {
        EXPECT_THAT(error, HasSubstr(test.error));
    } else {
        EXPECT_THAT(error, testing::Not(testing::AnyOf(HasSubstr("Cannot"), HasSubstr("Invalid"))));
    }
    const QImage picture(QString::fromStdString((folder_ / test.pictureFile).string()));
    if (test.rows < 0) {
        EXPECT_TRUE(picture.isNull());
        return;
    }
    ASSERT_FALSE(picture.isNull()) << "no picture written";
    picture.save(
        QString::fromStdString(std::string(CORVANE_E2E_ARTIFACTS) + "/screenshot-" + test.name + ".png"));
    EXPECT_EQ(picture.size(), QSize(ClientWidth, ClientHeight));
    EXPECT_TRUE(HeaderHasCaptions(picture));
    EXPECT_EQ(RowsWithText(picture), test.rows);
}

INSTANTIATE_TEST_SUITE_P(Demo, ScreenshotTest,
                         testing::Values(ScreenshotCase{"DemoOutline", "demo", "out.png", 0, "", 9},
                                         ScreenshotCase{"MissingOutline", std::nullopt, "out.png", 0,
                                                        "Cannot open file cars.cv.\n", 0},
                                         // The message ends in a quotation mark: no period added.
                                         ScreenshotCase{"LevelError", "A;1\n\t\tB;2\n", "out.png", 0,
                                                        "Invalid level (2) for item \"B;2\"\n", 1},
                                         ScreenshotCase{"EmptyOutline", "", "out.png", 0, "", 0},
                                         ScreenshotCase{"UnwritablePicture", "demo", "no-such-folder/out.png",
                                                        1, "cannot write", -1}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Links in known places: the Type cell of a root starts after the indent,
// the CC cell at 100 in the tree, the Country cell at 350. The first row is
// a brand as the demo's outline has it: the name plain, the site beside it.
const char* const LinkOutline =
    "<B>Audi</B>;<A href=\"https://www.audi.com\">www</A>;;;;;DE;\n"
    "<A href=\"notes.txt\">Notes</A>;;;;;;<A href=\"my notes.txt\">mine</A>;\n"
    "Plain;;;;;;<A href=\"https://www.example.com/a b/$(touch pwned)\">odd</A>;\n"
    "<A href=\"www.example.com\">Web</A>;;;;;;<A href=\"docs\">docs</A>;\n";

struct LinkPoint {
    int x;
    int y;
};
const LinkPoint AudiName{RootCellLeft + 6, RowMiddle(0)};
const LinkPoint AudiLink{CCLeft + 6, RowMiddle(0)};
const LinkPoint PlainCountry{CountryLeft + 6, RowMiddle(0)};
const LinkPoint NotesLink{RootCellLeft + 6, RowMiddle(1)};
const LinkPoint MyNotesLink{CountryLeft + 6, RowMiddle(1)};
const LinkPoint PlainType{RootCellLeft + 6, RowMiddle(2)};
const LinkPoint OddLink{CountryLeft + 6, RowMiddle(2)};
const LinkPoint WebLink{RootCellLeft + 6, RowMiddle(3)};
const LinkPoint FolderLink{CountryLeft + 6, RowMiddle(3)};

class LinkTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        useOutline(LinkOutline);
        startDemo();
        window_ = waitForMainWindow();
        ASSERT_FALSE(window_.empty());
    }
    std::string window_;
};

TEST_F(LinkTest, StatusBarShowsTheHoveredTargetAndClearsOverPlainText) {
    struct Step {
        LinkPoint point;
        std::string status;
    };
    const Step steps[] = {
        {AudiLink, "https://www.audi.com"},
        {AudiName, ""},
        {AudiLink, "https://www.audi.com"},
        {PlainCountry, ""},
        {OddLink, "https://www.example.com/a b/$(touch pwned)"},
        {PlainType, ""},
        {NotesLink, "notes.txt"},
        {MyNotesLink, "my notes.txt"},
    };
    for (const Step& step : steps) {
        moveTo(window_, step.point.x, step.point.y);
        EXPECT_NEAR(waitForStatus(window_, step.status), ExpectedTextWidth(step.status), 4)
            << "at " << step.point.x << ", " << step.point.y << " the status should be \"" << step.status
            << "\"";
    }
}

// Off the rows the status bar clears at once, wherever the pointer goes: the
// empty area below the rows, the header, or out of the window.
TEST_F(LinkTest, StatusBarClearsWhenThePointerLeavesTheRows) {
    struct Leave {
        const char* where;
        std::function<void()> move;
    };
    const Leave leaves[] = {
        {"below the rows", [&] { moveTo(window_, AudiLink.x, RowMiddle(10)); }},
        {"onto the header", [&] { moveTo(window_, AudiLink.x, HeaderMiddle); }},
        {"out of the window",
         [&] {
             Xdotool(server->display(), {"mousemove", "5", "5"});
         }},
    };
    for (const Leave& leave : leaves) {
        moveTo(window_, AudiLink.x, AudiLink.y);
        ASSERT_NEAR(waitForStatus(window_, "https://www.audi.com"), ExpectedTextWidth("https://www.audi.com"),
                    4);
        leave.move();
        EXPECT_EQ(waitForStatus(window_, ""), 0) << "the status stayed after leaving " << leave.where;
    }
}

TEST_F(LinkTest, ClickOpensExactlyTheTargetAsOneArgument) {
    fs::create_directories(folder_ / "docs");
    struct Click {
        LinkPoint point;
        std::string opened;
    };
    const Click clicks[] = {
        {AudiLink, "https://www.audi.com"},
        // Relative targets are files in the current directory.
        {NotesLink, "file://" + folder_.string() + "/notes.txt"},
        {MyNotesLink, "file://" + folder_.string() + "/my%20notes.txt"},
        // Handed over percent-encoded, never to a shell that would run it.
        {OddLink, "https://www.example.com/a%20b/$(touch%20pwned)"},
        // A host without a scheme is a web page, as the shell opens it.
        {WebLink, "http://www.example.com"},
        {FolderLink, "file://" + folder_.string() + "/docs"},
    };
    std::size_t count = 0;
    for (const Click& click : clicks) {
        moveTo(window_, click.point.x, click.point.y);
        Xdotool(server->display(), {"click", "1"});
        const auto calls = waitForOpenerCalls(++count);
        ASSERT_EQ(calls.size(), count) << "no link opened at " << click.point.x << ", " << click.point.y;
        EXPECT_EQ(calls.back(), std::vector<std::string>{click.opened});
    }
    moveTo(window_, PlainType.x, PlainType.y);
    Xdotool(server->display(), {"click", "1"});
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(openerCalls().size(), count) << "a click on plain text opened something";
    EXPECT_FALSE(fs::exists(folder_ / "pwned")) << "a target ran a command";
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new corvane::XDisplayEnvironment(corvane::server, "demo_e2e_tests"));
    return RUN_ALL_TESTS();
}
