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
// calls these functions; they keep no cache and no state.
#pragma once

#include <QByteArray>
#include <QImage>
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

// A picture compiled into the program as a Qt resource under ":/pictures/":
// the entry of exactly that name first, else the one entry of that folder
// whose name equals it ignoring the case of a-z (program resource names are
// case-insensitive). Null when there is none, when several entries differ
// from the name only in case, or when the name holds a "/" (names are entries
// of that folder, not paths). Throws InvalidPictureError when the entry
// exists but does not decode.
QImage LoadPictureResource(std::string_view name);

}  // namespace corvane
