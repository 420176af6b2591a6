// Provisional: replaced by the strict loader.
#include "platform/picture_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/font_cache.h"

namespace corvane {

bool PictureFileExists(std::string_view path) {
    const QFileInfo info(ToQString(path));
    return info.exists() && !info.isDir();
}

QImage DecodePicture(const QByteArray& bytes) {
    QImage image = QImage::fromData(bytes);
    // An empty file ends here too: no bytes give a null image, so it throws, while a missing file
    // gives the caller a null image.
    if (image.isNull()) throw InvalidPictureError();
    // Callers get one pixel format whatever the source; colours are scaled by alpha, so red 255 at
    // alpha 128 is stored as 128.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage LoadPictureFile(std::string_view path) {
    // A folder or a dangling link also returns null here instead of failing at the open below.
    if (!PictureFileExists(path)) return QImage();
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly)) throw InvalidPictureError();
    return DecodePicture(file.readAll());
}

QImage LoadPictureResource(std::string_view name) {
    QFile file(QStringLiteral(":/pictures/") + ToQString(name));
    // Tested before opening, since a failed open alone could not tell an absent name from an
    // unreadable one.
    if (!file.exists()) return QImage();
    if (!file.open(QIODevice::ReadOnly)) throw InvalidPictureError();
    return DecodePicture(file.readAll());
}

}  // namespace corvane
