/*
 * Runs child processes by fork and exec, and builds on them a private X server and the xdotool
 * calls that find and measure windows on it. The server is a background process that reports its
 * display number through a pipe; that number then goes into the environment of each xdotool run. A
 * child's state is held in one optional status, filled when the child is reaped, and both waiting
 * and destruction go through that same check.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "../tools/tool_process.h"

namespace corvane {
namespace {

// The pointers lead into the strings of texts, which must outlive the result and stay unchanged
// while it is in use. execve finds the end of the list by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Between fork and exec only system calls: the parent may have threads.
[[noreturn]] void ExecChild(const char* program, char** argv, char** envp, const char* workDir,
                            const char* outFile, const char* errFile, int passedFd) {
    // The setting survives execve. The kernel ties it to the thread that forked, so that thread
    // has to live as long as the child is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Both files are opened before chdir, so relative names count from the caller's directory,
    // whereas a relative program path counts from workDir.
    const int out = open(outFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(workDir) != 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (passedFd >= 0) dup2(passedFd, 3);
    execve(program, argv, envp);
    // Reached only when execve fails. _exit skips the exit handlers and the stdio buffers copied
    // from the parent, which would otherwise run or be written twice.
    _exit(127);
}

// Reads the display number Xvfb writes once it accepts clients.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    // Takes one byte at a time up to the newline, with one deadline for the whole number: "99\n"
    // gives "99". A timeout or the end of the pipe leaves the loop early.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        number += c;
    }
    // Without the newline the number may be cut short, "9" of "99", so it is refused.
    if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not start");
    number.pop_back();
    return number;
}

std::vector<std::string> DisplayEnvironment(const std::string& display) {
    std::vector<std::string> environment = EnvironmentWithout({"DISPLAY"});
    environment.push_back("DISPLAY=" + display);
    return environment;
}

}  // namespace

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment, const std::string& workDir,
                                     const std::string& outFile, const std::string& errFile, int passedFd) {
    // All strings and pointer arrays are made before the fork, because allocating in the child
    // could hang on a lock that another thread held. The program itself becomes argv[0].
    std::vector<std::string> argvTexts{program};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envTexts = environment;
    std::vector<char*> argv = Pointers(argvTexts);
    std::vector<char*> envp = Pointers(envTexts);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + program);
    if (pid_ == 0) {
        ExecChild(program.c_str(), argv.data(), envp.data(), workDir.c_str(), outFile.c_str(),
                  errFile.c_str(), passedFd);
    }
}

// running() reaps a child that has already exited; otherwise the blocking waitpid after the kill
// leaves no zombie.
BackgroundProcess::~BackgroundProcess() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Once status_ is set the child has been reaped and its pid may belong to another process, so
// waitpid must not be asked again. With WNOHANG it returns 0 while the child still runs.
bool BackgroundProcess::running() {
    if (status_) return false;
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, WNOHANG) != pid_) return true;
    // An exit with 3 is stored as 3, a death by signal as -1.
    status_ = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    return false;
}

std::optional<int> BackgroundProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // running() comes first, so even a timeout of zero checks the child once and can return its
    // status.
    while (running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
    try {
        process_.emplace(XVFB_PATH,
                         // -noreset: a server that resets when its last client goes
                         // refuses a program that connects meanwhile.
                         std::vector<std::string>{"-displayfd", "3", "-screen", "0", "1280x1024x24",
                                                  "-nolisten", "tcp", "-noreset"},
                         EnvironmentWithout({}), "/", "/dev/null", "/dev/null", fds[1]);
        // The child has its own copy of the write end. With this one closed, a server that dies
        // early ends the pipe, and the read fails at once instead of waiting out the 20 seconds.
        close(fds[1]);
        display_ = ":" + ReadDisplayNumber(fds[0], std::chrono::seconds(20));
    } catch (...) {
        // The descriptor is a plain int and needs closing by hand; process_ is a finished member,
        // so the rethrow destroys it and thereby ends the server.
        close(fds[0]);
        throw;
    }
    close(fds[0]);
}

std::string Xdotool(const std::string& display, const std::vector<std::string>& arguments) {
    const ProcessResult result = RunProcess(XDOTOOL_PATH, arguments, DisplayEnvironment(display));
    if (result.status != 0) throw std::runtime_error("xdotool failed: " + result.err);
    return result.out;
}

std::string WaitForWindow(const std::string& display, const std::string& titleRegex,
                          std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The search runs before the deadline is looked at, so it happens at least once. When several
    // windows match, the first line of the output wins.
    do {
        // A search that finds nothing exits with status 1.
        const ProcessResult found = RunProcess(
            XDOTOOL_PATH, {"search", "--onlyvisible", "--name", titleRegex}, DisplayEnvironment(display));
        std::istringstream lines(found.out);
        std::string window;
        if (found.status == 0 && std::getline(lines, window) && !window.empty()) return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

WindowGeometry GetWindowGeometry(const std::string& display, const std::string& window) {
    std::istringstream lines(Xdotool(display, {"getwindowgeometry", "--shell", window}));
    WindowGeometry geometry;
    // "WIDTH=800" splits into WIDTH and 800. Lines without an equals sign are skipped, a name that
    // never appears leaves its field at 0, and stoi throws on a value that does not start with a
    // number, even under a name not used here.
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals);
        const int value = std::stoi(line.substr(equals + 1));
        if (name == "X") geometry.x = value;
        if (name == "Y") geometry.y = value;
        if (name == "WIDTH") geometry.width = value;
        if (name == "HEIGHT") geometry.height = value;
    }
    return geometry;
}

}  // namespace corvane
