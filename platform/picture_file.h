// Picture files and pictures compiled into the program.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string_view>

#include "renderer/picture.h"

namespace corvane {

// True for an existing file that is not a folder (links followed).
bool PictureFileExists(std::string_view path);

// Decodes the bytes of a picture: a Windows bitmap, or any other format Qt's
// image readers know. Throws InvalidPictureError when they are not a
// readable picture.
QImage DecodePicture(const QByteArray& bytes);

// Null when the path names no existing file; throws InvalidPictureError when
// the file exists but cannot be read or decoded.
QImage LoadPictureFile(std::string_view path);

// A picture compiled into the program as a Qt resource under ":/pictures/".
// Null when there is none; throws InvalidPictureError when it does not decode.
QImage LoadPictureResource(std::string_view name);

}  // namespace corvane
