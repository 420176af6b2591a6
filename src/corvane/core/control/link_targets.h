// What a click on a link opens, read from its target apart from any window
// system: a URL, a local file or folder by its absolute path, or nothing and
// why. The target is read as the Windows shell reads a name it is asked to
// open, in the path style of the host's system. Each host turns the answer
// into what its desktop's opener takes (qt/link_target.h,
// win32/link_target.h), hands it over as one argument, never through a
// shell, and refuses what is longer than the opener takes.
//
// The first rule that fits decides; blanks around a target are dropped
// first, and "~" is the current folder:
//
//   target                          Posix                 Windows
//   holds a control character       nothing               nothing
//   blank or empty                  nothing               nothing
//   a scheme: https://x.org/a b,    the URL, blanks and   the same
//     mailto:a@b, file:///tmp/x     quotes encoded:
//                                   https://x.org/a%20b
//   a drive: C:\x, C:/x             ~/C:\x (a name)       C:\x
//   C:x, C: (from the drive's own   ~/C:x                 nothing
//     current folder)
//   /etc/passwd                     /etc/passwd           C:\etc\passwd (~'s drive)
//   //etc/passwd                    /etc/passwd           \\etc\passwd (a server)
//   ///etc/passwd                   /etc/passwd           nothing
//   www.x.org, FTP.x.org, unless    http://www.x.org,     the same
//     a file of that name is in ~   ftp://FTP.x.org
//   anything else: notes.txt, -x,   ~/notes.txt, ~/-x,    ~\notes.txt, ~\-x;
//     :/res/x, a"b                  ~/:/res/x, ~/a"b      a colon or a quote:
//                                                         nothing
//
// So a path is always absolute: a relative one is a name in the current
// folder, the one the program runs in, as for the shell, and no opener takes
// it for an option. On Posix any run of leading slashes is the root, as
// Linux reads "//x"; on Windows two slashes begin a server's name, and more
// name no server. A colon in a Windows path belongs only to its drive, and
// ":/res/x" is never a resource compiled into the program. A URL ends where
// it says: the ASCII characters no URL holds as they are (blanks, quotes,
// "<>^`{|}") are percent-encoded, so none can close the quotes around it on
// an opener's command line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

enum class PathStyle { Posix, Windows };

// Where targets are read: the system's path style, the current folder (an
// absolute path in that style, UTF-8) and whether a file or folder exists at
// an absolute path.
struct LinkTargetPlace {
    PathStyle style = PathStyle::Posix;
    std::string currentFolder;
    std::function<bool(const std::string& path)> exists;
};

// A URL or an absolute path in UTF-8, or, for Nothing, the message that
// tells why nothing opens.
struct LinkDestination {
    enum class Kind { Nothing, Url, File };
    Kind kind = Kind::Nothing;
    std::string text;
};

// The target's bytes read as UTF-8 where valid, else as Windows-1252.
LinkDestination ReadLinkTarget(std::string_view target, const LinkTargetPlace& place);

// `Cannot open "TARGET": WHY`, the target cut as a hint is (link_hint.h).
std::string CannotOpenMessage(std::string_view target, std::string_view why);
// The report of a target that is `length` characters long as the desktop
// takes it, beyond the `limit` it takes.
std::string TargetTooLongMessage(std::string_view target, std::size_t length, std::size_t limit);

}  // namespace corvane
