// Link targets as names for ShellExecuteW, in the current folder of a test's
// own: URLs as they are, paths made absolute, and the targets that open
// nothing, with the reason reported.
#include "corvane/win32/link_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/core/control/error_report.h"
#include "corvane/win32/wide_text.h"
#include "corvane/win32/windows_api.h"
#include "test_files.h"

namespace corvane::testing {
namespace {

std::wstring CurrentFolder() {
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

class LinkTargetShellNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetCurrentDirectoryW(ToWideText(folder_.path()).c_str()));
        here_ = CurrentFolder();
    }
    void TearDown() override { SetCurrentDirectoryW(previous_.c_str()); }

    const std::wstring previous_ = CurrentFolder();
    TemporaryFolder folder_;
    std::wstring here_;  // the current folder, "C:\users\...\Temp\..."
};

struct Naming {
    std::wstring name;
    std::string error;
};

Naming Named(std::string_view target) {
    std::string error;
    std::wstring name = LinkTargetShellName(target, &error);
    return {std::move(name), error};
}

TEST_F(LinkTargetShellNameTest, EachTargetOpensWhatItSays) {
    folder_.write("www.saved.html", "");
    const std::string colon = "a colon in a Windows path belongs only after a drive letter";
    const std::string control = "holds a control character";
    struct TargetCase {
        std::string target;
        std::wstring name;       // "~" stands for the current folder, "@" for its drive
        std::string error = "";  // a part of the reason, when nothing opens
    };
    const TargetCase cases[] = {
        // A scheme: the URL as it is.
        {"https://x.org/a b", L"https://x.org/a%20b"},
        {"https://x.org/a\" --flag", L"https://x.org/a%22%20--flag"},
        {"mailto:a@b", L"mailto:a@b"},
        {"file:///tmp/x", L"file:///tmp/x"},
        {" https://x.org ", L"https://x.org"},
        {"https://x.org/caf\xC3\xA9", L"https://x.org/caf\u00E9"},
        // Web and file-server hosts, unless such a file is here.
        {"www.audi.com", L"http://www.audi.com"},
        {"ftp.x.org/pub", L"ftp://ftp.x.org/pub"},
        {"www.saved.html", L"~\\www.saved.html"},
        // Paths: a drive's, the current drive's root, a server's.
        {"C:\\x", L"C:\\x"},
        {"c:/docs/a b.txt", L"c:\\docs\\a b.txt"},
        {"/etc/passwd", L"@\\etc\\passwd"},
        {"//etc/passwd", L"\\\\etc\\passwd"},
        {"\\\\srv\\share\\a.txt", L"\\\\srv\\share\\a.txt"},
        {"///etc/passwd", L"", "names its server after two slashes"},
        {"C:x", L"", "begins at the drive's root, as in C:\\"},
        // Anything else is a name in the current folder, never an option.
        {"notes.txt", L"~\\notes.txt"},
        {"--help", L"~\\--help"},
        {"caf\xE9.txt", L"~\\caf\u00E9.txt"},  // Windows-1252
        {":/res/x", L"", colon},
        {"a\" b", L"", "a Windows path holds no quotation mark"},
        // Nothing to open.
        {"", L"", "Cannot open a link without a target"},
        {"https://x.org/a\nb", L"", control},
        {"notes.txt\t", L"", control},
        {"https://x.org/" + std::string(200 * 1024, 'a'), L"",
         "it is 204814 characters long, and the desktop takes at most 32766"},
        {"https://x.org/" + std::string(LinkShellNameLimit - 14, 'a'),
         L"https://x.org/" + std::wstring(LinkShellNameLimit - 14, L'a')},
    };
    const std::wstring drive = here_.substr(0, 2);
    for (const TargetCase& test : cases) {
        std::wstring expected = test.name;
        if (!expected.empty() && expected.front() == L'~') expected = here_ + expected.substr(1);
        if (!expected.empty() && expected.front() == L'@') expected = drive + expected.substr(1);
        const Naming named = Named(test.target);
        const std::string shown = test.target.substr(0, 60);
        EXPECT_EQ(named.name, expected) << '"' << shown << '"';
        if (test.name.empty()) {
            EXPECT_NE(named.error.find(test.error), std::string::npos)
                << '"' << shown << "\" gave \"" << named.error << '"';
        }
    }
}

// Only what cannot open is tried here: a name that opens would start a
// program.
TEST_F(LinkTargetShellNameTest, OpenLinkTargetReportsWhatCannotOpen) {
    std::vector<std::string> reported;
    ErrorReporter previous =
        SetErrorReporter([&reported](const std::string& message) { reported.push_back(message); });
    EXPECT_FALSE(OpenLinkTarget("no such file.txt"));
    EXPECT_FALSE(OpenLinkTarget("https://x.org/" + std::string(200 * 1024, 'a')));
    EXPECT_FALSE(OpenLinkTarget(""));
    SetErrorReporter(std::move(previous));
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0], "Cannot open \"no such file.txt\": no such file.");
    EXPECT_EQ(reported[1].rfind("Cannot open \"https://x.org/aaa", 0), 0u) << reported[1];
    EXPECT_NE(reported[1].find("it is 204814 characters long"), std::string::npos) << reported[1];
    EXPECT_EQ(reported[2], "Cannot open a link without a target.");
}

}  // namespace
}  // namespace corvane::testing
