/*
 * Turns a link's target into a URL and hands it to the desktop. LinkTargetUrl has ReadLinkTarget
 * classify the text, builds the URL from the outcome, then checks validity and length. Its
 * refusals come back as an invalid QUrl with a message, which OpenLinkTarget reports.
 */
#include "corvane/qt/link_target.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/link_targets.h"

namespace corvane {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The paths ReadLinkTarget hands QFileInfo are absolute: never a ":" that
// would name a resource compiled into the program.
LinkTargetPlace CurrentPlace() {
#ifdef Q_OS_WIN
    const PathStyle style = PathStyle::Windows;
#else
    const PathStyle style = PathStyle::Posix;
#endif
    return {style, QDir::toNativeSeparators(QDir::currentPath()).toStdString(),
            [](const std::string& path) { return QFileInfo::exists(FromUtf8(path)); }};
}

QUrl Refused(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return QUrl();
}

}  // namespace

QUrl LinkTargetUrl(std::string_view target, std::string* error) {
    const LinkDestination destination = ReadLinkTarget(target, CurrentPlace());
    if (destination.kind == LinkDestination::Kind::Nothing) return Refused(error, destination.text);
    // A file name may hold # or ?: fromLocalFile keeps them in the path, where parsing the name as
    // a URL would start a fragment or query.
    const QUrl url = destination.kind == LinkDestination::Kind::Url
                         ? QUrl(FromUtf8(destination.text))
                         : QUrl::fromLocalFile(QDir::fromNativeSeparators(FromUtf8(destination.text)));
    if (!url.isValid()) return Refused(error, CannotOpenMessage(target, "it is not a valid URL"));
    // The limit applies to the encoded form, where one space counts as three bytes (%20); 131071
    // bytes still pass.
    const qsizetype length = url.toEncoded().size();
    if (length > LinkUrlLimit) {
        return Refused(error, TargetTooLongMessage(target, static_cast<std::size_t>(length),
                                                   static_cast<std::size_t>(LinkUrlLimit)));
    }
    return url;
}

bool OpenLinkTarget(std::string_view target) {
    std::string error;
    const QUrl url = LinkTargetUrl(target, &error);
    // LinkTargetUrl returns an invalid URL only through Refused, so error holds the reason here.
    if (!url.isValid()) {
        ReportError(error);
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        ReportError(CannotOpenMessage(target, "the desktop found no program to open it"));
        return false;
    }
    return true;
}

}  // namespace corvane
