// The shell's icons for files, folders and file types, and the icons of its
// system image list picked by number, as the markup's "ssys:" and "lsys:"
// pictures show them.
#pragma once

#include <string_view>

#include "corvane/win32/windows_api.h"
#include "corvane/renderer/picture.h"

namespace corvane {

// Looks the icon of source up in the shell's small or large system image
// list, draws it at x, y when draw is set, and gives the list's icon size
// (16 x 16 or 32 x 32 at 96 pixels per inch), also when nothing is drawn.
//
// Source is a number when all of it reads as one the way ParseIntValue reads
// numbers (" 7", "$1F"; "12abc" is a name): the index of that icon in the
// list; the empty source is index 0, without a lookup. Any other source is a
// path (markup bytes: UTF-8, else Windows-1252): an existing file or folder
// gets its own icon, a path that names nothing the icon of its file type. A
// lookup the shell cannot answer gives index 0. An index the list does not
// hold draws nothing.
//
// Unstretched, the icon is drawn with its transparency. Stretched, it is
// drawn onto a white square of its size, and the square into x, y,
// x + width x scale, y + height x scale (rounded to the nearest, halves to
// even). Without a system image list the size is 16 x 16 or 32 x 32 and
// nothing is drawn.
IconSize DrawWin32SystemIcon(HDC dc, int x, int y, std::string_view source, bool large, bool draw,
                             bool stretch, double scale);

}  // namespace corvane
