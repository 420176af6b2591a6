// Runs a program as a child process and collects what it wrote, so that the
// command-line tool is tested exactly as a person or a script calls it.
#pragma once

#include <string>
#include <vector>

namespace corvane {

struct ProcessResult {
    int status = -1;  // the exit status; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// environment holds "NAME=value" entries and replaces the caller's.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment);

// The test process's own environment without the named variables.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names);

}  // namespace corvane
