#include "corvane/qt/link_target.h"

#include <QDir>
#include <QFileInfo>

#include "corvane/qt/font_cache.h"

namespace corvane {
namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSchemeCharacter(QChar c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// "C:", "c:\docs", "C:/docs": a drive letter and its colon.
bool beginsWithDrive(const QString& text) {
    return text.size() >= 2 && isAsciiLetter(text[0]) && text[1] == u':';
}

// The scheme the shell gives a name that begins like the host of a web or a
// file server, or none.
QString hostScheme(const QString& text) {
    if (text.startsWith(u"www.", Qt::CaseInsensitive)) return QStringLiteral("http://");
    if (text.startsWith(u"ftp.", Qt::CaseInsensitive)) return QStringLiteral("ftp://");
    return QString();
}

// A scheme of two characters or more: one letter before the colon is a drive.
bool hasScheme(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 2 || !isAsciiLetter(text[0]) || !hostScheme(text).isEmpty()) return false;
    for (qsizetype i = 1; i < colon; ++i) {
        if (!isSchemeCharacter(text[i])) return false;
    }
    return true;
}

}  // namespace

QUrl LinkTargetUrl(std::string_view target) {
    const QString text = ToQString(target);
    if (hasScheme(text)) return QUrl(text);
    const QString path = QDir::current().absoluteFilePath(text);
    // The empty name would be the current folder itself.
    if (!text.isEmpty() && QFileInfo::exists(path)) return QUrl::fromLocalFile(path);
    if (const QString scheme = hostScheme(text); !scheme.isEmpty()) return QUrl(scheme + text);
    // A drive letter is no scheme; where drives do not exist, the path is a name.
    if (beginsWithDrive(text)) return QUrl::fromLocalFile(path);
    return QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile);
}

}  // namespace corvane
