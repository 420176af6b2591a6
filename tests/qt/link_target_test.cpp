// Link targets as URLs for the desktop's opener: schemes, existing files and
// folders, web and file-server hosts, drives, everything else as a path.
#include "corvane/qt/link_target.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace corvane {
namespace {

// A folder of its own as the current folder, with files and folders in it.
class LinkTargetUrlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
        here_ = QUrl::fromLocalFile(folder_.path()).toString(QUrl::FullyEncoded).toStdString();
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    void makeFile(const QString& name) const {
        QFile file(folder_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    void makeFolder(const QString& name) const { EXPECT_TRUE(QDir(folder_.path()).mkdir(name)); }

    const QString previous_ = QDir::currentPath();
    QTemporaryDir folder_;
    std::string here_;  // the folder's URL, "file:///tmp/..."
};

// The URL as openUrl hands it to the opener; none for an invalid one.
std::optional<std::string> Opened(std::string_view target) {
    const QUrl url = LinkTargetUrl(target);
    if (!url.isValid()) return std::nullopt;
    return url.toString(QUrl::FullyEncoded).toStdString();
}

TEST_F(LinkTargetUrlTest, EachTargetOpensAsTheShellWouldOpenIt) {
    makeFile("notes.txt");
    makeFile("my notes.txt");
    makeFolder("sub");
    makeFile("www.saved.html");
    makeFile("a;b $(rm -rf x) `c` | d");
    makeFile(QStringLiteral("caf\u00E9.txt"));
    struct TargetCase {
        std::string target;
        std::optional<std::string> opened;  // "~" stands for the folder's URL
    };
    const TargetCase cases[] = {
        // A scheme: the URL as it is, in QUrl's tolerant reading.
        {"https://x.org/a b", "https://x.org/a%20b"},
        {"mailto:a@b.c", "mailto:a@b.c"},
        {"HTTPS://X.org/Page", "https://x.org/Page"},
        {"svn+ssh://x.org/repo", "svn+ssh://x.org/repo"},
        {"x-note.v2:7", "x-note.v2:7"},
        {"http://[x", std::nullopt},
        {"http://exa mple.com/", std::nullopt},
        // Existing files and folders, relative or absolute.
        {"notes.txt", "~/notes.txt"},
        {"my notes.txt", "~/my%20notes.txt"},
        {"sub", "~/sub"},
        {"sub/", "~/sub/"},
        {folder_.filePath("notes.txt").toStdString(), "~/notes.txt"},
        {"www.saved.html", "~/www.saved.html"},
        {"a;b $(rm -rf x) `c` | d", "~/a;b%20$(rm%20-rf%20x)%20%60c%60%20%7C%20d"},
        {"caf\xE9.txt", "~/caf%C3%A9.txt"},      // Windows-1252
        {"caf\xC3\xA9.txt", "~/caf%C3%A9.txt"},  // UTF-8
        // Web and file-server hosts.
        {"www.example.com", "http://www.example.com"},
        {"WWW.Example.com", "http://www.example.com"},
        {"www.example.com/a b?q=1", "http://www.example.com/a%20b?q=1"},
        {"www.example.com:8080/x", "http://www.example.com:8080/x"},
        {"ftp.example.com", "ftp://ftp.example.com"},
        {"Ftp.Example.com/pub", "ftp://ftp.example.com/pub"},
        {"wwwexample.com", "~/wwwexample.com"},
        // A drive letter is no scheme; no such drive is here.
        {"C:\\docs\\a.txt", "~/C:%5Cdocs%5Ca.txt"},
        {"c:/docs", "~/c:/docs"},
        // Anything else, as QUrl::fromUserInput reads it from the folder.
        {"plain", "~/plain"},
        {"missing file.txt", "~/missing%20file.txt"},
        {"x;y $(touch z) `w` | v", "~/x;y%20$(touch%20z)%20%60w%60%20%7C%20v"},
        {"/no/such/file", "file:///no/such/file"},
        {" https://x.org ", "https://x.org"},
        {"", std::nullopt},
    };
    for (const TargetCase& test : cases) {
        std::optional<std::string> expected = test.opened;
        if (expected && expected->front() == '~') expected = here_ + expected->substr(1);
        EXPECT_EQ(Opened(test.target), expected) << '"' << test.target << '"';
    }
}

TEST_F(LinkTargetUrlTest, AFileCountsOnlyWhileItExists) {
    EXPECT_EQ(Opened("www.later.org"), "http://www.later.org");
    makeFile("www.later.org");
    EXPECT_EQ(Opened("www.later.org"), here_ + "/www.later.org");
    ASSERT_TRUE(QFile::remove(folder_.filePath("www.later.org")));
    EXPECT_EQ(Opened("www.later.org"), "http://www.later.org");
}

}  // namespace
}  // namespace corvane
