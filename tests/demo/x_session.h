// What the end-to-end tests drive the demo with: processes started in the
// background and always ended, a private X server (Xvfb), and xdotool.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A child process that runs until it exits or this object goes away; then it
// is killed and reaped. It is also killed when the test process dies.
class BackgroundProcess {
public:
    // environment holds "NAME=value" entries and replaces the caller's. The
    // child's standard output and error go to the given files (or
    // /dev/null); passedFd, when not -1, becomes the child's descriptor 3.
    BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::string& workDir,
                      const std::string& outFile = "/dev/null", const std::string& errFile = "/dev/null",
                      int passedFd = -1);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // The exit status once the process has exited, or nothing when it is
    // still running at the timeout (or was ended by a signal: -1).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Xvfb on a display number it picks itself (-displayfd), 1280 x 1024 x 24;
// ready when constructed.
class XServer {
public:
    XServer();
    const std::string& display() const { return display_; }

private:
    std::optional<BackgroundProcess> process_;
    std::string display_;
};

// xdotool on the given display; its standard output. Throws when it fails.
std::string Xdotool(const std::string& display, const std::vector<std::string>& arguments);
// The id of a visible window whose whole title matches the extended regular
// expression (xdotool matches without regard to case), or an empty text
// when none appears before the timeout.
std::string WaitForWindow(const std::string& display, const std::string& titleRegex,
                          std::chrono::milliseconds timeout);
WindowGeometry GetWindowGeometry(const std::string& display, const std::string& window);

}  // namespace corvane
