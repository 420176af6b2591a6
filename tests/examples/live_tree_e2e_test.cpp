// The live tree example as a person meets it: the real corvane-live-tree in
// a window on a private X server, driven with xdotool's keys and clicks,
// looked at through screenshots (kept in screenshots/). Its settings go to a
// temporary XDG_CONFIG_HOME, where it keeps its view between two runs.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "../demo/x_display.h"
#include "../demo/x_session.h"
#include "../tools/tool_process.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

XServer* server = nullptr;

// The selected row is the one band of a strong colour in the window.
bool IsSelectionColor(const QColor& pixel) {
    return std::max({pixel.red(), pixel.green(), pixel.blue()}) -
               std::min({pixel.red(), pixel.green(), pixel.blue()}) >
           60;
}

struct Band {
    int top = -1;
    int height = 0;
};

// Where the selected row stands: the band of the selection colour down the
// columns at x and x + 1, which cross the first cell right of its text; of
// two columns, as the focus frame's dots leave every other pixel out.
Band SelectedRow(const QImage& window, int x) {
    Band band;
    for (int y = 0; y < window.height(); ++y) {
        if (!IsSelectionColor(window.pixelColor(x, y)) && !IsSelectionColor(window.pixelColor(x + 1, y)))
            continue;
        if (band.top < 0) band.top = y;
        band.height = y - band.top + 1;
    }
    return band;
}

// The window above its status bar, whose messages differ between runs.
QImage AboveTheStatusBar(const QImage& window) {
    return window.copy(0, 0, window.width(), window.height() - 40);
}

class LiveTreeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(server, nullptr);
        std::string pattern = (fs::temp_directory_path() / "corvane-live-tree-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = fs::canonical(pattern);
        fs::create_directories(folder_ / "runtime");
        chmod((folder_ / "runtime").c_str(), 0700);
    }

    void TearDown() override {
        program_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Starts the program and waits for its window, focused.
    void start() {
        std::vector<std::string> environment =
            EnvironmentWithout({"DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"});
        environment.push_back("DISPLAY=" + server->display());
        environment.push_back("QT_QPA_PLATFORM=xcb");
        environment.push_back("XDG_RUNTIME_DIR=" + (folder_ / "runtime").string());
        environment.push_back("XDG_CONFIG_HOME=" + (folder_ / "config").string());
        program_.emplace(CORVANE_LIVE_TREE_PATH, std::vector<std::string>{}, environment, folder_.string(),
                         (folder_ / "stdout").string(), (folder_ / "stderr").string());
        window_ = WaitForWindow(server->display(), "^Corvane live tree$", 20s);
        ASSERT_FALSE(window_.empty()) << "no window \"Corvane live tree\"";
        Xdotool(server->display(), {"windowfocus", "--sync", window_});
        // The pointer away from the window, which hovers nothing.
        Xdotool(server->display(), {"mousemove", "1270", "1010"});
    }

    // Ctrl+Q closes the window, which saves the view, and ends the program.
    void quit() {
        key("ctrl+q");
        const std::optional<int> status = program_->waitForExit(20s);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        EXPECT_EQ(*status, 0);
        program_.reset();
    }

    void key(const std::string& keys) { Xdotool(server->display(), {"key", keys}); }

    QImage screenshot(const std::string& name) {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QImage picture = screen->grabWindow(static_cast<WId>(std::stoull(window_))).toImage();
        fs::create_directories(CORVANE_E2E_ARTIFACTS);
        picture.save(QString::fromStdString(std::string(CORVANE_E2E_ARTIFACTS) + "/" + name + ".png"));
        return picture;
    }

    // Pictures, a tenth of a second apart, until two in a row agree, for 5 s
    // at most: the window gets the focus, and its focus frame, a moment
    // after it first paints.
    QImage settledScreenshot(const std::string& name, QImage picture) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
            QImage next = screenshot(name);
            if (next == picture) break;
            picture = std::move(next);
        }
        return picture;
    }

    // Pictures until the selected row is where it is expected (or one is
    // found at all, for -1), for 5 s at most: keys take effect a moment
    // after xdotool sends them.
    QImage screenshotWithSelectionAt(const std::string& name, int top) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        QImage picture = screenshot(name);
        const auto ready = [&] {
            const Band band = SelectedRow(picture, SelectionColumn);
            return top < 0 ? band.top >= 0 : band.top == top;
        };
        while (!ready() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            picture = screenshot(name);
        }
        return picture;
    }

    // The first cell is 220 wide; its names end well before 150.
    static constexpr int SelectionColumn = 150;

    fs::path folder_;
    std::optional<BackgroundProcess> program_;
    std::string window_;
};

// Insert adds a part after Frame, the selected first root, Delete takes it
// again; Alt+Down moves Frame after Wheels, Alt+Up back. Each change shows
// as the selected row moving, and undone, the tree looks as it started.
TEST_F(LiveTreeTest, KeysAddDeleteAndMoveParts) {
    start();
    const QImage started = settledScreenshot("started", screenshotWithSelectionAt("started", -1));
    const Band first = SelectedRow(started, SelectionColumn);
    ASSERT_GE(first.top, 0) << "no selected row";
    ASSERT_GT(first.height, 8);
    const int rowHeight = first.height;

    const struct {
        const char* keys;
        int row;  // where the selection then is
    } steps[] = {
        {"Insert", 1},    // New part, after Frame
        {"Delete", 1},    // Wheels, the next sibling, in its place
        {"Up", 0},        // Frame
        {"alt+Down", 1},  // Frame after Wheels
        {"alt+Up", 0},
    };
    for (const auto& step : steps) {
        key(step.keys);
        const QImage shown =
            screenshotWithSelectionAt(std::string("after-") + step.keys, first.top + step.row * rowHeight);
        EXPECT_EQ(SelectedRow(shown, SelectionColumn).top, first.top + step.row * rowHeight)
            << "after " << step.keys;
        if (step.row == 0) {
            EXPECT_EQ(AboveTheStatusBar(shown), AboveTheStatusBar(started))
                << "after " << step.keys << " the tree is not as it started";
        } else {
            EXPECT_NE(AboveTheStatusBar(shown), AboveTheStatusBar(started)) << "after " << step.keys;
        }
    }
}

// A click on the Price caption sorts: Frame, the dearest, goes last of the
// five roots. Fasteners, now first, opens and loads its parts. Quit and
// start again: the same sort, the same open folder, the same selection.
TEST_F(LiveTreeTest, TheViewSavedOnQuitIsRestoredOnTheNextStart) {
    start();
    const QImage started = settledScreenshot("fresh", screenshotWithSelectionAt("fresh", -1));
    const Band first = SelectedRow(started, SelectionColumn);
    ASSERT_GE(first.top, 0) << "no selected row";
    const int rowHeight = first.height;

    // The header stands right above the first row; Price from 290 to 370.
    Xdotool(server->display(),
            {"mousemove", "--window", window_, "330", std::to_string(first.top - rowHeight / 2)});
    Xdotool(server->display(), {"click", "1"});
    Xdotool(server->display(), {"mousemove", "1270", "1010"});
    EXPECT_EQ(
        SelectedRow(screenshotWithSelectionAt("sorted", first.top + 4 * rowHeight), SelectionColumn).top,
        first.top + 4 * rowHeight)
        << "Frame is not last";

    key("Home");
    key("Right");
    key("Down");  // Bolt M5, the first part loaded
    const QImage beforeQuit = screenshotWithSelectionAt("before-quit", first.top + rowHeight);
    ASSERT_EQ(SelectedRow(beforeQuit, SelectionColumn).top, first.top + rowHeight);
    quit();
    ASSERT_TRUE(fs::exists(folder_ / "config" / "Corvane" / "corvane-live-tree.conf")) << "no view saved";

    start();
    // The focus frame shows once the window has the focus, which may come a
    // moment after the restored selection is painted.
    QImage restored = screenshotWithSelectionAt("restored", first.top + rowHeight);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (AboveTheStatusBar(restored) != AboveTheStatusBar(beforeQuit) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        restored = screenshot("restored");
    }
    EXPECT_EQ(AboveTheStatusBar(restored), AboveTheStatusBar(beforeQuit));
    EXPECT_NE(AboveTheStatusBar(restored), AboveTheStatusBar(started));
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(
        new corvane::XDisplayEnvironment(corvane::server, "live_tree_e2e_tests"));
    return RUN_ALL_TESTS();
}
