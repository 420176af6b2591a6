// The desktop's icons for files, folders and file types, and a fixed table of
// standard icons picked by number, as the markup's system-icon pictures show
// them; and bitmaps stretched into a rectangle.
//
// Icons come from the desktop's icon theme: existing files and folders through
// QFileIconProvider, names that exist nowhere through the MIME type their
// extension gives, numbers through the table below. Where the theme has no
// icon for a number, Qt's standard icon stands in. The first lookup makes sure
// a theme is in effect: when none is named, or the named one has no folder
// icon (the offscreen platform names none and searches no icon folders), it
// adds the XDG icon folders to the search path and names "Adwaita", with
// "hicolor" as the fallback theme. That changes QIcon's theme for the whole
// application, once.
//
// The standard icons by number follow the numbering of the Windows shell's
// system image list, for which markup with numbered icons is written:
//
//   index  icon                          theme name                Qt standard icon
//   0      unknown file (no program)     application-x-generic     SP_FileIcon
//   1      document (with a program)     x-office-document         SP_FileIcon
//   2      application                   application-x-executable  SP_FileIcon
//   3      folder                        folder                    SP_DirClosedIcon
//   4      open folder                   folder-open               SP_DirOpenIcon
//   5      5 1/4-inch floppy             media-floppy              SP_DriveFDIcon
//   6      3 1/2-inch floppy             media-floppy              SP_DriveFDIcon
//   7      removable drive               drive-removable-media     SP_DriveFDIcon
//   8      hard disk                     drive-harddisk            SP_DriveHDIcon
//   9      network drive                 folder-remote             SP_DriveNetIcon
//   10     disconnected network drive    network-offline           SP_DriveNetIcon
//   11     CD drive                      drive-optical             SP_DriveCDIcon
//   12     RAM disk                      media-flash               SP_DriveHDIcon
//   13     entire network (a globe)      applications-internet     SP_DriveNetIcon
//   15     computer                      computer                  SP_ComputerIcon
//   16     printer                       printer                   SP_FileIcon
//   17     network                       network-workgroup         SP_DriveNetIcon
//   22     find                          system-search             SP_FileIcon
//   23     help                          help-browser              SP_DialogHelpButton
//   31     recycle bin, empty            user-trash                SP_TrashIcon
//   32     recycle bin, full             user-trash-full           SP_TrashIcon
//   34     desktop                       user-desktop              SP_DesktopIcon
//   40     audio CD                      media-optical             SP_DriveCDIcon
//
// The names are all in Debian's adwaita-icon-theme. It has one floppy for
// both sizes, no RAM disk (a memory card stands in) and no audio CD (an
// optical disc stands in). Every other number from 0 up, such as 14 or 41, is
// the unknown-file icon of index 0. A negative number has no icon, as the
// shell's image list draws nothing for one; its size is still given.
//
// Paths and names are bytes: valid UTF-8 reads as UTF-8, any other byte as
// Windows-1252 (ToQString). Only the GUI thread may call these functions.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string_view>

#include "corvane/renderer/picture.h"
#include "corvane/renderer/rect.h"

namespace corvane {

// Looks the icon of source up, draws it when draw is set and painter is not
// null, and gives its size: 16 x 16 when large is false, 32 x 32 when it is
// true, whether or not an icon was found or drawn.
//
// Source is a number when all of it reads as one the way ParseIntValue reads
// numbers: leading blanks, then either a sign or "$", then at least one digit
// of the base, and nothing after the digits. So " 7", "+7", "$1F" and
// "4294967298" (which wraps to 2) are numbers; "12abc", "7 ", "$" and "-$5" are
// names. The empty source is index 0, without a lookup. A number picks the
// standard icon of that index; any other source is an existing file or folder,
// or else a name whose extension gives the file type. A type without an icon
// gets the generic file icon (index 0).
//
// Unstretched, the icon is drawn at x, y at its size, its transparent parts
// leaving the canvas as it was. Stretched, it is drawn onto a white square of
// its size, and that square is drawn into x, y, x + width x scale,
// y + height x scale, the products rounded to the nearest whole number, halves
// to the even one: an opaque icon on white, the square even when there is no
// icon. Without a QApplication there are no icons, only sizes.
IconSize DrawSystemIcon(QPainter* painter, std::int32_t x, std::int32_t y, std::string_view source,
                        bool large, bool draw, bool stretch, double scale);

// Draws the whole bitmap scaled into the rectangle, Right - Left wide and
// Bottom - Top high, with the painter's own clip, transform and smoothing
// (smoothing off picks the nearest pixel, as a raw copy of the bits would). A
// rectangle of the bitmap's size copies an opaque bitmap exactly; a bitmap with
// transparency is blended over what is there rather than replacing it, so that
// pictures keep their transparency when stretched. An inverted rectangle
// mirrors the bitmap; an empty one draws nothing.
void StretchDrawBitmapBits(QPainter& painter, const TRect& rect, const QImage& bitmap);

// True only when path names an existing folder, or a link to one.
bool IsExistingFolder(std::string_view path);

}  // namespace corvane
