// The pictures markup names on the Win32 platform: picture files on disk and
// bitmaps compiled into the program, each loaded anew into a GdiPicture.
//
// A file is told by its first bytes: "BM" starts a Windows bitmap, 00 00 01 00
// an icon file. Bitmaps are opaque; icons keep their transparency. Paths and
// names are markup bytes: valid UTF-8 reads as UTF-8, any other byte as
// Windows-1252.
#pragma once

#include <string_view>

#include "corvane/renderer/picture.h"

namespace corvane {

// Null when the path names no existing file (missing, or a folder); throws
// InvalidPictureError when the file exists but cannot be opened or is not a
// readable bitmap or icon. The picture is named "file://PATH".
PicturePtr LoadGdiPictureFile(std::string_view path);

// A bitmap resource (RT_BITMAP) of the program's own module, by name or by
// "#number": null when there is none; throws InvalidPictureError when it
// exists but does not load. The picture is named "res://NAME".
PicturePtr LoadGdiPictureResource(std::string_view name);

}  // namespace corvane
