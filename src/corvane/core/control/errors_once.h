// Errors met while painting or following the pointer (a picture file that is
// not a picture, say) must not stop the paint or the mouse, and the person
// must not see them once a repaint: each distinct message is reported once,
// after the event in which it came, through ReportError (error_report.h).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

class ErrorsOnce {
public:
    // `schedule` asks the window system to call reportPending() once the
    // event going on is over.
    explicit ErrorsOnce(std::function<void()> schedule) : schedule_(std::move(schedule)) {}

    // Keeps the message for the report, unless it was met before.
    void met(const std::string& message);
    // Keeps the message for the report even when it was met before: an
    // error of the program's own handler is told each time it comes.
    void metAgain(const std::string& message);
    void reportPending();

private:
    std::function<void()> schedule_;
    std::set<std::string> reported_;
    std::vector<std::string> pending_;
};

}  // namespace corvane
