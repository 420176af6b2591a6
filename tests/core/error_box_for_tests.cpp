// The core's tests run without a window system, so without its message box:
// an error that reaches it, with no reporter installed, fails the test.
#include <gtest/gtest.h>

#include "corvane/core/control/error_report.h"

namespace corvane {

void ShowErrorBox(const std::string& reported) {
    ADD_FAILURE() << "an error reached the message box: " << reported;
}

}  // namespace corvane
