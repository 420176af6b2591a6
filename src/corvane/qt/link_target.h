// What a click on a link opens: the target read the way the Windows shell
// reads a name it is asked to open, given as a URL for
// QDesktopServices::openUrl. The URL reaches the desktop's opener as one
// argument, never through a shell command line, so no character of a target
// runs anything.
#pragma once

#include <QUrl>
#include <string_view>

namespace corvane {

// The URL that opens target. Its bytes read as UTF-8 when they are valid
// UTF-8, else as Windows-1252. The first rule that fits decides:
//
//   1. A scheme (a letter, then letters, digits, "+", "-" or ".", then ":"):
//      the target is a URL as it is, in QUrl's tolerant reading, so
//      "mailto:a@b.c" stays and "https://x.org/a b" is https://x.org/a%20b.
//      One that does not read as a URL ("http://[x") gives an invalid QUrl,
//      which openUrl refuses. A single letter is a drive, not a scheme
//      ("C:\docs\a.txt"); neither is a name that begins "www." or "ftp.",
//      which is a host with a port ("www.example.com:8080").
//   2. An existing file or folder, its path absolute or from the current
//      folder: that local file, by its absolute path.
//   3. A name that begins "www." is a web page, "http://" and the name; one
//      that begins "ftp." a file server, "ftp://" and the name (any case):
//      "WWW.Example.com" is http://www.example.com.
//   4. A path that begins with a drive: that local file where drives exist,
//      else a file of that name in the current folder.
//   5. Anything else is what QUrl::fromUserInput makes of it from the current
//      folder with AssumeLocalFile: "notes.txt" is a file there, blanks around
//      the target are dropped, and the empty target gives an invalid QUrl.
QUrl LinkTargetUrl(std::string_view target);

}  // namespace corvane
