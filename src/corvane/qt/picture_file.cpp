#include "corvane/qt/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "corvane/core/formats/bitmap_decoder.h"
#include "corvane/core/formats/picture_limits.h"
#include "corvane/qt/font_cache.h"

namespace corvane {
namespace {

// ---- Other formats ----

// Qt's readers allocate what the header asks for, so the size the picture
// declares is checked first; the decoded size again, for readers that cannot
// tell it beforehand.
QImage DecodeWithQt(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    RequireValidPicture(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.isValid()) RequirePictureSize(declared.width(), declared.height());
    QImage image;
    RequireValidPicture(reader.read(&image));
    RequirePictureSize(image.width(), image.height());
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    RequireValidPicture(!image.isNull());
    return image;
}

// ---- Files ----

// The name the file system knows the path by; empty when the path can name
// no file, as when it holds a NUL byte, which would cut it short.
QByteArray NativePath(std::string_view path) {
    const QByteArray native = QFile::encodeName(ToQString(path));
    return native.contains('\0') ? QByteArray() : native;
}

bool IsExistingFile(const QByteArray& native) {
    struct stat status {};
    return !native.isEmpty() && ::stat(native.constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

// The first `most` bytes of a regular file, at most as many as it had when
// opened. Opened without blocking, since opening a pipe would wait for a
// writer, and checked once open, so that nothing but a regular file is read.
QByteArray ReadRegularFile(const QByteArray& native, std::int64_t most = MaxPictureFileBytes) {
    const Descriptor file(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    RequireValidPicture(file.fd() >= 0);
    struct stat status {};
    RequireValidPicture(::fstat(file.fd(), &status) == 0 && S_ISREG(status.st_mode) &&
                        status.st_size <= MaxPictureFileBytes);
    QByteArray bytes(static_cast<qsizetype>(std::min<std::int64_t>(status.st_size, most)), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count =
            ::read(file.fd(), bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (count < 0 && errno == EINTR) continue;
        RequireValidPicture(count >= 0);
        // A file cut short while it is read ends where it ends.
        if (count == 0) break;
        filled += count;
    }
    bytes.truncate(filled);
    return bytes;
}

// ---- Resources ----

QString PictureFolder() {
    return QStringLiteral(":/pictures/");
}

char16_t FoldAsciiCase(QChar character) {
    const char16_t code = character.unicode();
    return code >= u'A' && code <= u'Z' ? static_cast<char16_t>(code - u'A' + u'a') : code;
}

bool EqualIgnoringAsciiCase(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype at = 0; at < a.size(); ++at) {
        if (FoldAsciiCase(a[at]) != FoldAsciiCase(b[at])) return false;
    }
    return true;
}

// The entry of the pictures folder that the name stands for, or empty.
QString ResourceEntry(const QString& name) {
    if (name.contains(u'/')) return QString();
    if (QFileInfo(PictureFolder() + name).isFile()) return name;
    QString found;
    const QStringList entries = QDir(PictureFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (!EqualIgnoringAsciiCase(entry, name)) continue;
        // Two entries that differ only in case: neither is the one meant.
        if (!found.isEmpty()) return QString();
        found = entry;
    }
    return found;
}

// The decoded pixels become the image's own, without a copy.
QImage ToQImage(DecodedBitmap bitmap) {
    auto* pixels = new std::vector<DecodedBitmap::Pixel>(std::move(bitmap.pixels));
    return QImage(
        reinterpret_cast<const uchar*>(pixels->data()), bitmap.width, bitmap.height,
        static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* owned) { delete static_cast<std::vector<DecodedBitmap::Pixel>*>(owned); }, pixels);
}

}  // namespace

QImage DecodePicture(const QByteArray& bytes) {
    if (!bytes.startsWith("BM")) return DecodeWithQt(bytes);
    return ToQImage(
        DecodeWindowsBitmap(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

QImage LoadPictureFile(std::string_view path) {
    const QByteArray native = NativePath(path);
    if (!IsExistingFile(native)) return QImage();
    return DecodePicture(ReadRegularFile(native));
}

std::optional<PictureFileState> StatPictureFile(std::string_view path) {
    const QByteArray native = NativePath(path);
    struct stat status {};
    if (native.isEmpty() || ::stat(native.constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return std::nullopt;
    return PictureFileState{static_cast<std::uint64_t>(status.st_dev),
                            static_cast<std::uint64_t>(status.st_ino),
                            static_cast<std::int64_t>(status.st_size),
                            std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec};
}

// Every header the readers look at lies in the first bytes.
std::optional<QSize> ReadPictureFileSize(std::string_view path) {
    constexpr std::int64_t HeaderBytes = 64 * 1024;
    const QByteArray start = ReadRegularFile(NativePath(path), HeaderBytes);
    RequireValidPicture(!start.isEmpty());
    if (start.startsWith("BM")) {
        const BitmapSize size =
            WindowsBitmapSize(std::string_view(start.constData(), static_cast<std::size_t>(start.size())));
        return QSize(size.width, size.height);
    }
    QBuffer buffer;
    buffer.setData(start);
    RequireValidPicture(buffer.open(QIODevice::ReadOnly));
    const QSize declared = QImageReader(&buffer).size();
    if (!declared.isValid()) return std::nullopt;
    RequirePictureSize(declared.width(), declared.height());
    return declared;
}

QImage LoadPictureResource(std::string_view name) {
    const QString entry = ResourceEntry(ToQString(name));
    if (entry.isEmpty()) return QImage();
    QFile file(PictureFolder() + entry);
    RequireValidPicture(file.open(QIODevice::ReadOnly));
    return DecodePicture(file.readAll());
}

}  // namespace corvane
