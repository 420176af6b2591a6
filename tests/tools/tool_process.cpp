/*
 * Runs a child process and returns its exit status and both output streams. RunProcess turns the
 * program, arguments and environment into null-ended pointer arrays, sends stdout and stderr to
 * two temporary files, and reads the files back only after the wait for the child.
 * EnvironmentWithout copies this process's environment minus chosen names, in the form RunProcess
 * takes.
 */
#include "tool_process.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace corvane {
namespace {

// An unnamed temporary file: the child writes into it, the parent reads it
// back after the child has exited, and no pipe can fill up and block.
int temporaryFile() {
    std::string path = (std::filesystem::temp_directory_path() / "corvane-render-test-XXXXXX").string();
    const int fd = mkstemp(path.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    // The file loses its name but lives until the last descriptor on it closes, so nothing is left
    // behind.
    unlink(path.c_str());
    return fd;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    // The child's writes moved the offset that this descriptor shares with it through dup2, so
    // reading has to start over from 0.
    lseek(fd, 0, SEEK_SET);
    ssize_t count = 0;
    while ((count = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(count));
    close(fd);
    return text;
}

// The pointers lead into the strings' own buffers: texts must outlive them and stay unchanged.
// posix_spawn finds the end by the null.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    std::vector<std::string> argvTexts{program};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envTexts = environment;
    std::vector<char*> argv = pointers(argvTexts);
    std::vector<char*> envp = pointers(envTexts);

    const int outFd = temporaryFile();
    const int errFd = temporaryFile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    pid_t pid = 0;
    const int spawnError = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);

    ProcessResult result;
    int waitStatus = 0;
    // A failed spawn or a child ended by a signal leaves status at -1.
    if (spawnError == 0 && waitpid(pid, &waitStatus, 0) == pid && WIFEXITED(waitStatus)) {
        result.status = WEXITSTATUS(waitStatus);
    }
    result.out = readAll(outFd);
    result.err = readAll(errFd);
    return result;
}

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        // "PATH=/usr/bin" gives "PATH"; without a '=' the whole entry is the name.
        const std::string name = text.substr(0, text.find('='));
        bool dropped = false;
        for (const std::string& drop : names) dropped = dropped || name == drop;
        if (!dropped) environment.push_back(text);
    }
    return environment;
}

}  // namespace corvane
