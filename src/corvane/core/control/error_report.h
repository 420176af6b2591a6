// The standard report of an error that reached the top of an event: a
// message box with an error icon and an OK button, titled with the program's
// name. A program without a screen, or a test, installs its own reporter.
#pragma once

#include <functional>
#include <string>

namespace corvane {

using ErrorReporter = std::function<void(const std::string& message)>;

// Reports the message, with the period rule applied, to the installed
// reporter or else in the window system's message box.
void ReportError(const std::string& message);
// The window system's message box, titled with the program's name: each
// host defines it.
void ShowErrorBox(const std::string& reported);
// Replaces the reporter; an empty one brings back the message box. Returns the
// one it replaces.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// The message as reported: a period is added when the last character sorts
// after the period, so "Cannot open file cars.cv" gets one and a message
// ending in a quotation mark does not.
std::string WithReportPeriod(std::string message);

}  // namespace corvane
