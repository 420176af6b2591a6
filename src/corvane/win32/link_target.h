// What a click on a link opens on Win32: the target read by the core's rule
// (core/control/link_targets.h) in Windows paths, as the name ShellExecuteW
// opens. The name is the file to open, never a command line: no character of
// a target runs anything. Under wine the shell hands a URL to xdg-open.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// The longest name the shell is handed: the program that opens it takes it
// on a command line, which holds at most 32,767 characters with its NUL.
constexpr std::size_t LinkShellNameLimit = 32767 - 1;

// The name that opens target: a URL, with what no URL holds as it is
// encoded ("https://x.org/a%20b"), or a file or folder by its absolute path
// ("C:\work\notes.txt"). Empty when
// nothing opens, with the reason in *error when error is given, as for a
// name longer than LinkShellNameLimit.
std::wstring LinkTargetShellName(std::string_view target, std::string* error = nullptr);

// Opens target with ShellExecuteW ("open", SW_SHOWNORMAL), or reports why it
// opens nothing (ReportError, error_report.h): no such name, too long, or
// refused by the shell (no such file, no program for it). Returns whether
// the shell took it.
bool OpenLinkTarget(std::string_view target);

}  // namespace corvane
