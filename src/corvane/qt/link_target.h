// What a click on a link opens on Qt: the target read by the core's rule
// (core/control/link_targets.h), as a URL for QDesktopServices::openUrl. The
// URL reaches the desktop's opener as one argument, never through a shell
// command line, so no character of a target runs anything.
#pragma once

#include <QUrl>
#include <string>
#include <string_view>

namespace corvane {

// The longest URL the desktop's opener is handed: Linux takes no single
// argument of a program longer than 128 KiB, its closing NUL included
// (MAX_ARG_STRLEN), and the opener gets the URL percent-encoded.
constexpr qsizetype LinkUrlLimit = 128 * 1024 - 1;

// The URL that opens target, or an invalid QUrl when nothing opens, with the
// reason in *error when error is given. A target with a scheme is that URL
// in QUrl's tolerant reading ("https://x.org/a b" is https://x.org/a%20b;
// "http://[x", no URL, opens nothing); a local file or folder is a file URL
// of its absolute path; a URL longer than LinkUrlLimit, encoded, opens
// nothing.
QUrl LinkTargetUrl(std::string_view target, std::string* error = nullptr);

// Opens target with the desktop's opener (QDesktopServices::openUrl), or
// reports why it opens nothing (ReportError, error_report.h): no such URL,
// too long, or refused by the desktop. Returns whether it was handed over.
bool OpenLinkTarget(std::string_view target);

}  // namespace corvane
