// The pictures markup names: files on disk and pictures compiled into the
// program as Qt resources, decoded into QImage::Format_ARGB32_Premultiplied.
//
// Windows bitmaps (bytes starting with "BM") are read by bitmap_decoder.h,
// strictly.
//
// Every other format is left to Qt's image readers (PNG, JPEG, GIF, ICO, the
// PBM family, XPM, XBM... as the installed plugins allow). The size such a
// picture declares is checked against the limits of picture_limits.h before
// it is decoded, and the decoded size again. Qt's own allocation limit, which is global to
// the application and left as it is (128 MiB by default), can refuse such a
// picture below them.
//
// Paths and names are bytes: valid UTF-8 reads as UTF-8, any other byte as
// Windows-1252 (ToQString). A path is opened as it is, without expansion,
// and never as a resource even when it starts with ":". Only the GUI thread
// calls these functions; they keep no cache and no state (picture_files.h
// keeps decoded files).
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string_view>

#include "corvane/renderer/picture.h"

namespace corvane {

// Decodes the bytes of a picture, a Windows bitmap or any format Qt's image
// readers know. Throws InvalidPictureError when the bytes are not a readable
// picture, empty bytes included.
QImage DecodePicture(const QByteArray& bytes);

// A null QImage when the path names no existing file (missing, or a folder);
// throws InvalidPictureError when the file exists but cannot be read or
// decoded. Only regular files are read: a device or a pipe could block or
// never end, so it throws too, as does a file larger than 512 MiB.
QImage LoadPictureFile(std::string_view path);

// What tells one version of a file from another: the file it is, its size
// and the time of its last change.
struct PictureFileState {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    friend bool operator==(const PictureFileState& a, const PictureFileState& b) {
        return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified == b.modified;
    }
};

// The state of the file the path names, nullopt when it names no existing
// file (as LoadPictureFile returns a null picture).
std::optional<PictureFileState> StatPictureFile(std::string_view path);

// The size a picture file declares, from its first bytes alone: the headers
// of a Windows bitmap, what Qt's reader for another format tells without
// decoding. Nullopt for a format that tells its size only once decoded.
// Throws InvalidPictureError as LoadPictureFile does when the headers are not
// a picture's; the rest of the file is checked when it is decoded.
std::optional<QSize> ReadPictureFileSize(std::string_view path);

// A picture compiled into the program as a Qt resource under ":/pictures/":
// the entry of exactly that name first, else the one entry of that folder
// whose name equals it ignoring the case of a-z (program resource names are
// case-insensitive). Null when there is none, when several entries differ
// from the name only in case, or when the name holds a "/" (names are entries
// of that folder, not paths). Throws InvalidPictureError when the entry
// exists but does not decode.
QImage LoadPictureResource(std::string_view name);

}  // namespace corvane
