// What a link's target opens, on either path style: a URL, an absolute
// path, or nothing with the reason.
#include "corvane/core/control/link_targets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace corvane {
namespace {

using Kind = LinkDestination::Kind;

struct Opened {
    Kind kind;
    std::string text;  // for Nothing, a part of the message
};

std::string Describe(Kind kind) {
    return kind == Kind::Url ? "URL" : kind == Kind::File ? "file" : "nothing";
}

// Posix in /home/ann/docs, Windows in C:\work\docs, each with a file named
// like a web host.
LinkTargetPlace Place(PathStyle style) {
    static const std::set<std::string> files = {"/home/ann/docs/www.saved.html",
                                                "C:\\work\\docs\\www.saved.html"};
    const std::string folder = style == PathStyle::Posix ? "/home/ann/docs" : "C:\\work\\docs";
    return {style, folder, [](const std::string& path) { return files.count(path) > 0; }};
}

struct TargetCase {
    std::string target;
    Opened posix;
    Opened windows;
};

void ExpectOpened(const TargetCase& c, PathStyle style, const Opened& expected) {
    const LinkDestination opened = ReadLinkTarget(c.target, Place(style));
    const char* const where = style == PathStyle::Posix ? "Posix" : "Windows";
    EXPECT_EQ(Describe(opened.kind), Describe(expected.kind)) << where << ": \"" << c.target << '"';
    if (expected.kind == Kind::Nothing) {
        EXPECT_NE(opened.text.find(expected.text), std::string::npos)
            << where << ": \"" << c.target << "\" is refused with \"" << opened.text << '"';
    } else {
        EXPECT_EQ(opened.text, expected.text) << where << ": \"" << c.target << '"';
    }
}

TEST(ReadLinkTarget, EachTargetOpensWhatItSays) {
    const std::string noTarget = "Cannot open a link without a target";
    const std::string control = "Cannot open a link whose target holds a control character";
    const std::string colon = "a colon in a Windows path belongs only after a drive letter";
    const TargetCase cases[] = {
        // A scheme: the URL as it is, whatever the scheme.
        {"https://x.org/a b", {Kind::Url, "https://x.org/a%20b"}, {Kind::Url, "https://x.org/a%20b"}},
        // What no URL holds is encoded: it cannot end the URL early.
        {"https://x.org/a\" --new-window \"b",
         {Kind::Url, "https://x.org/a%22%20--new-window%20%22b"},
         {Kind::Url, "https://x.org/a%22%20--new-window%20%22b"}},
        {"https://x.org/<a>^`{|}%41\\",
         {Kind::Url, "https://x.org/%3Ca%3E%5E%60%7B%7C%7D%41\\"},
         {Kind::Url, "https://x.org/%3Ca%3E%5E%60%7B%7C%7D%41\\"}},
        {"www.x.org/a b", {Kind::Url, "http://www.x.org/a%20b"}, {Kind::Url, "http://www.x.org/a%20b"}},
        {"mailto:a@b", {Kind::Url, "mailto:a@b"}, {Kind::Url, "mailto:a@b"}},
        {"file:///tmp/x", {Kind::Url, "file:///tmp/x"}, {Kind::Url, "file:///tmp/x"}},
        {"svn+ssh://x.org/r", {Kind::Url, "svn+ssh://x.org/r"}, {Kind::Url, "svn+ssh://x.org/r"}},
        {" https://x.org ", {Kind::Url, "https://x.org"}, {Kind::Url, "https://x.org"}},
        // Web and file-server hosts, unless a file of that name is here.
        {"www.audi.com", {Kind::Url, "http://www.audi.com"}, {Kind::Url, "http://www.audi.com"}},
        {"WWW.Audi.com:8080/x",
         {Kind::Url, "http://WWW.Audi.com:8080/x"},
         {Kind::Url, "http://WWW.Audi.com:8080/x"}},
        {"ftp.x.org/pub", {Kind::Url, "ftp://ftp.x.org/pub"}, {Kind::Url, "ftp://ftp.x.org/pub"}},
        {"www.saved.html",
         {Kind::File, "/home/ann/docs/www.saved.html"},
         {Kind::File, "C:\\work\\docs\\www.saved.html"}},
        // Absolute paths: on Posix any run of leading slashes is the root;
        // on Windows one slash is the current drive's root, two a server.
        {"/etc/passwd", {Kind::File, "/etc/passwd"}, {Kind::File, "C:\\etc\\passwd"}},
        {"//etc/passwd", {Kind::File, "/etc/passwd"}, {Kind::File, "\\\\etc\\passwd"}},
        {"///etc/passwd", {Kind::File, "/etc/passwd"}, {Kind::Nothing, "names its server after two slashes"}},
        {"//", {Kind::File, "/"}, {Kind::Nothing, "names its server after two slashes"}},
        {"\\\\srv\\share\\a.txt",
         {Kind::File, "/home/ann/docs/\\\\srv\\share\\a.txt"},
         {Kind::File, "\\\\srv\\share\\a.txt"}},
        // A drive letter is no scheme.
        {"C:\\x", {Kind::File, "/home/ann/docs/C:\\x"}, {Kind::File, "C:\\x"}},
        {"c:/docs/a b.txt",
         {Kind::File, "/home/ann/docs/c:/docs/a b.txt"},
         {Kind::File, "c:\\docs\\a b.txt"}},
        {"C:x",
         {Kind::File, "/home/ann/docs/C:x"},
         {Kind::Nothing, "begins at the drive's root, as in C:\\"}},
        {"C:", {Kind::File, "/home/ann/docs/C:"}, {Kind::Nothing, "begins at the drive's root"}},
        {"C:\\a:b", {Kind::File, "/home/ann/docs/C:\\a:b"}, {Kind::Nothing, colon}},
        // Anything else is a name in the current folder, never a resource
        // compiled into the program, never an option to the opener.
        {"notes.txt", {Kind::File, "/home/ann/docs/notes.txt"}, {Kind::File, "C:\\work\\docs\\notes.txt"}},
        {"sub/my notes.txt",
         {Kind::File, "/home/ann/docs/sub/my notes.txt"},
         {Kind::File, "C:\\work\\docs\\sub\\my notes.txt"}},
        {"--help", {Kind::File, "/home/ann/docs/--help"}, {Kind::File, "C:\\work\\docs\\--help"}},
        {":/res/x", {Kind::File, "/home/ann/docs/:/res/x"}, {Kind::Nothing, colon}},
        {"a\" b",
         {Kind::File, "/home/ann/docs/a\" b"},
         {Kind::Nothing, "a Windows path holds no quotation mark"}},
        {"caf\xE9.txt",
         {Kind::File, "/home/ann/docs/caf\xC3\xA9.txt"},
         {Kind::File, "C:\\work\\docs\\caf\xC3\xA9.txt"}},
        // Nothing to open.
        {"", {Kind::Nothing, noTarget}, {Kind::Nothing, noTarget}},
        {"   ", {Kind::Nothing, noTarget}, {Kind::Nothing, noTarget}},
        {"https://x.org/\nrm", {Kind::Nothing, control}, {Kind::Nothing, control}},
        {"notes\t.txt", {Kind::Nothing, control}, {Kind::Nothing, control}},
        {std::string("a\0b", 3), {Kind::Nothing, control}, {Kind::Nothing, control}},
        {"x\x7F", {Kind::Nothing, control}, {Kind::Nothing, control}},
        {"x\xC2\x85", {Kind::Nothing, control}, {Kind::Nothing, control}},  // NEL in UTF-8
        {"x\x81", {Kind::Nothing, control}, {Kind::Nothing, control}},      // a C1 control in Windows-1252
    };
    for (const TargetCase& c : cases) {
        ExpectOpened(c, PathStyle::Posix, c.posix);
        ExpectOpened(c, PathStyle::Windows, c.windows);
    }
}

TEST(ReadLinkTarget, ANameJoinsTheCurrentFolderWhateverItIs) {
    LinkTargetPlace root = Place(PathStyle::Posix);
    root.currentFolder = "/";
    EXPECT_EQ(ReadLinkTarget("notes.txt", root).text, "/notes.txt");
    LinkTargetPlace drive = Place(PathStyle::Windows);
    drive.currentFolder = "D:\\";
    EXPECT_EQ(ReadLinkTarget("notes.txt", drive).text, "D:\\notes.txt");
    EXPECT_EQ(ReadLinkTarget("/etc/passwd", drive).text, "D:\\etc\\passwd");
    LinkTargetPlace share = Place(PathStyle::Windows);
    share.currentFolder = "\\\\srv\\share\\work";
    EXPECT_EQ(ReadLinkTarget("notes.txt", share).text, "\\\\srv\\share\\work\\notes.txt");
    EXPECT_EQ(ReadLinkTarget("\\etc\\passwd", share).text, "\\\\srv\\share\\etc\\passwd");
}

// The message names the target as a hint shows it, so a long one stays short.
TEST(ReadLinkTarget, MessagesNameTheTargetCut) {
    const std::string target = std::string(200 * 1024, 'a') + " :b";
    const LinkDestination refused = ReadLinkTarget(target, Place(PathStyle::Windows));
    ASSERT_EQ(refused.kind, Kind::Nothing);
    EXPECT_LT(refused.text.size(), 400u);
    EXPECT_EQ(refused.text.rfind("Cannot open \"aaa", 0), 0u) << refused.text;
    EXPECT_EQ(
        TargetTooLongMessage("https://x.org", 204814, 131071),
        "Cannot open \"https://x.org\": it is 204814 characters long, and the desktop takes at most 131071");
}

}  // namespace
}  // namespace corvane
