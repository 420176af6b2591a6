// Link targets as URLs for the desktop's opener: schemes, existing files and
// folders, web and file-server hosts, paths, and the targets that open
// nothing, with the reason reported.
#include "corvane/qt/link_target.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "corvane/core/control/error_report.h"
#include "corvane/renderer/text_encoding.h"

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

// The URL as openUrl hands it to the opener, or the reason for none.
struct Opening {
    std::optional<std::string> url;
    std::string error;
};

Opening Opened(std::string_view target) {
    std::string error;
    const QUrl url = LinkTargetUrl(target, &error);
    if (!url.isValid()) return {std::nullopt, error};
    EXPECT_EQ(error, "") << "an error beside a URL";
    return {url.toString(QUrl::FullyEncoded).toStdString(), ""};
}

std::string Repeated(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

TEST_F(LinkTargetUrlTest, EachTargetOpensWhatItSays) {
    makeFile("notes.txt");
    makeFile("my notes.txt");
    makeFolder("sub");
    makeFile("www.saved.html");
    makeFile("a;b $(rm -rf x) `c` | d");
    makeFile(QStringLiteral("caf\u00E9.txt"));
    const std::string tooLong = "characters long, and the desktop takes at most 131071";
    const std::string control = "holds a control character";
    struct TargetCase {
        std::string target;
        std::optional<std::string> opened;  // "~" stands for the folder's URL
        std::string error = "";             // a part of the reason, when nothing opens
    };
    const TargetCase cases[] = {
        // A scheme: the URL as it is, in QUrl's tolerant reading.
        {"https://x.org/a b", "https://x.org/a%20b"},
        {"mailto:a@b", "mailto:a@b"},
        {"file:///tmp/x", "file:///tmp/x"},
        {"HTTPS://X.org/Page", "https://x.org/Page"},
        {"svn+ssh://x.org/repo", "svn+ssh://x.org/repo"},
        {"x-note.v2:7", "x-note.v2:7"},
        {" https://x.org ", "https://x.org"},
        {"http://[x", std::nullopt, "Cannot open \"http://[x\": it is not a valid URL"},
        {"http://exa mple.com/", std::nullopt, "it is not a valid URL"},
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
        // Absolute paths: leading slashes are the root, as Linux reads them.
        {"/etc/passwd", "file:///etc/passwd"},
        {"//etc/passwd", "file:///etc/passwd"},
        {"///etc/passwd", "file:///etc/passwd"},
        {"/no/such/file", "file:///no/such/file"},
        // Web and file-server hosts.
        {"www.audi.com", "http://www.audi.com"},
        {"WWW.Example.com", "http://www.example.com"},
        {"www.example.com/a b?q=1", "http://www.example.com/a%20b?q=1"},
        {"www.example.com:8080/x", "http://www.example.com:8080/x"},
        {"ftp.example.com", "ftp://ftp.example.com"},
        {"Ftp.Example.com/pub", "ftp://ftp.example.com/pub"},
        {"wwwexample.com", "~/wwwexample.com"},
        // A drive letter is no scheme; no such drive is here.
        {"C:\\docs\\a.txt", "~/C:%5Cdocs%5Ca.txt"},
        {"c:/docs", "~/c:/docs"},
        // Anything else is a name in the current folder: never a resource
        // compiled into the program (the tests have :/pictures/TEST_GREEN),
        // never an option to the opener.
        {":/res/x", "~/:/res/x"},
        {":/pictures/TEST_GREEN", "~/:/pictures/TEST_GREEN"},
        {"--help", "~/--help"},
        {"plain", "~/plain"},
        {"missing file.txt", "~/missing%20file.txt"},
        {"x;y $(touch z) `w` | v", "~/x;y%20$(touch%20z)%20%60w%60%20%7C%20v"},
        // Nothing to open.
        {"", std::nullopt, "Cannot open a link without a target"},
        {"https://x.org/a\nb", std::nullopt, control},
        {"notes.txt\r", std::nullopt, control},
        {std::string("notes.txt\0x", 11), std::nullopt, control},
        // Linux takes no longer argument, as the opener gets it: encoded.
        {"https://x.org/" + std::string(200 * 1024, 'a'), std::nullopt, "it is 204814 " + tooLong},
        {Repeated("\xC3\xA9", 25 * 1024), std::nullopt, tooLong},
        {"https://x.org/" + std::string(LinkUrlLimit - 14, 'a'),
         "https://x.org/" + std::string(LinkUrlLimit - 14, 'a')},
    };
    for (const TargetCase& test : cases) {
        std::optional<std::string> expected = test.opened;
        if (expected && expected->front() == '~') expected = here_ + expected->substr(1);
        const Opening opened = Opened(test.target);
        const std::string shown = test.target.substr(0, 60);
        EXPECT_EQ(opened.url, expected) << '"' << shown << '"';
        if (!test.opened) {
            EXPECT_NE(opened.error.find(test.error), std::string::npos)
                << '"' << shown << "\" gave \"" << opened.error << '"';
            EXPECT_LT(CountMarkupCharacters(opened.error), 400u) << "the reason names the target cut";
        }
    }
}

TEST_F(LinkTargetUrlTest, AFileCountsOnlyWhileItExists) {
    EXPECT_EQ(Opened("www.later.org").url, "http://www.later.org");
    makeFile("www.later.org");
    EXPECT_EQ(Opened("www.later.org").url, here_ + "/www.later.org");
    ASSERT_TRUE(QFile::remove(folder_.filePath("www.later.org")));
    EXPECT_EQ(Opened("www.later.org").url, "http://www.later.org");
}

// Stands in for the desktop's opener of some schemes.
class Opener : public QObject {
    Q_OBJECT

public:
    std::vector<std::string> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded).toStdString()); }
};

class OpenLinkTargetTest : public LinkTargetUrlTest {
protected:
    void SetUp() override {
        LinkTargetUrlTest::SetUp();
        for (const char* scheme : {"https", "file"}) QDesktopServices::setUrlHandler(scheme, &opener, "open");
        previousReporter_ =
            SetErrorReporter([this](const std::string& message) { reported.push_back(message); });
    }
    void TearDown() override {
        SetErrorReporter(std::move(previousReporter_));
        for (const char* scheme : {"https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
        LinkTargetUrlTest::TearDown();
    }

    Opener opener;
    std::vector<std::string> reported;

private:
    ErrorReporter previousReporter_;
};

TEST_F(OpenLinkTargetTest, OpensWhatTheTargetSaysAndReportsWhatCannotOpen) {
    EXPECT_TRUE(OpenLinkTarget("https://x.org/a b"));
    EXPECT_TRUE(OpenLinkTarget("//etc/passwd"));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://x.org/a%20b", "file:///etc/passwd"}));
    EXPECT_EQ(reported, std::vector<std::string>{});

    opener.opened.clear();
    EXPECT_FALSE(OpenLinkTarget("https://x.org/" + std::string(200 * 1024, 'a')));
    EXPECT_FALSE(OpenLinkTarget(""));
    EXPECT_FALSE(OpenLinkTarget("http://[x"));
    EXPECT_EQ(opener.opened, std::vector<std::string>{}) << "nothing reaches the opener";
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0].rfind("Cannot open \"https://x.org/aaa", 0), 0u) << reported[0];
    EXPECT_NE(reported[0].find("it is 204814 characters long, and the desktop takes at most 131071."),
              std::string::npos)
        << reported[0];
    EXPECT_EQ(reported[1], "Cannot open a link without a target.");
    EXPECT_EQ(reported[2], "Cannot open \"http://[x\": it is not a valid URL.");
}

}  // namespace
}  // namespace corvane

#include "link_target_test.moc"
