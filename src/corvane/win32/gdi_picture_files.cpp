/*
 * Turns a picture file on disk or a bitmap resource of the program into a GdiPicture of
 * premultiplied pixels. A file's first bytes choose its route: bitmaps go to the shared decoder,
 * icons are drawn twice by GDI and their alpha worked out from the difference, and other content
 * throws. A resource is loaded by LoadImageW and made opaque. A name that finds nothing gives
 * null, while something found but unusable ends in InvalidPictureError. The checks throw halfway
 * through a load, so icons, bitmaps and files sit in owning pointers that release them on the way
 * out.
 */
#include "corvane/win32/gdi_picture_files.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "corvane/core/formats/bitmap_decoder.h"
#include "corvane/core/model/file_bytes.h"
#include "corvane/core/formats/picture_limits.h"
#include "corvane/win32/gdi_picture.h"
#include "corvane/win32/wide_text.h"

namespace corvane {
namespace {

// A unique_ptr skips its deleter for a null handle, so an icon without a colour bitmap frees only
// its mask.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct FileCloser {
    void operator()(HANDLE file) const { CloseHandle(file); }
};

enum class FileKind { Bitmap, Icon, Other };

// Only regular files are read: a device or a pipe could block or never end.
FileKind ReadFileKind(const std::wstring& path) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Tested before the handle gets an owner: INVALID_HANDLE_VALUE is not null, so the unique_ptr
    // would pass it to CloseHandle.
    RequireValidPicture(opened != INVALID_HANDLE_VALUE);
    const std::unique_ptr<void, FileCloser> file(opened);
    RequireValidPicture(GetFileType(opened) == FILE_TYPE_DISK);
    std::array<unsigned char, 4> start{};
    DWORD read = 0;
    RequireValidPicture(ReadFile(opened, start.data(), static_cast<DWORD>(start.size()), &read, nullptr) !=
                        0);
    // The count of bytes read matters because the array starts as zeros: a three-byte file 00 00
    // 01 would otherwise match the icon signature through its padding.
    if (read >= 2 && start[0] == 'B' && start[1] == 'M') return FileKind::Bitmap;
    if (read == 4 && start == std::array<unsigned char, 4>{0, 0, 1, 0}) return FileKind::Icon;
    return FileKind::Other;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    // GetObjectW returns the number of bytes it filled in, so anything but the full structure
    // means the handle gave no usable bitmap data. The size is checked here, before callers
    // allocate pixels from it.
    RequireValidPicture(GetObjectW(bitmap, sizeof info, &info) == sizeof info);
    RequirePictureSize(info.bmWidth, info.bmHeight);
    return {info.bmWidth, info.bmHeight};
}

// The bitmap's pixels made opaque: bitmaps carry no transparency.
std::shared_ptr<GdiPicture> OpaquePicture(std::string name, HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    DibSection pixels(size.cx, size.cy);
    BITMAPINFO format = TopDownArgbFormat(size.cx, size.cy);
    const HDC dc = CreateCompatibleDC(nullptr);
    const int rows =
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.cy), pixels.pixels(), &format, DIB_RGB_COLORS);
    // Released ahead of the check below, which may throw.
    DeleteDC(dc);
    RequireValidPicture(rows == size.cy);
    std::uint32_t* pixel = pixels.pixels();
    // At alpha 255 premultiplied and straight colours are equal, so setting the top byte is
    // enough: 0x00336699 becomes 0xFF336699. The count is widened to 64 bits before multiplying,
    // since LONG is 32 bits.
    for (std::int64_t count = std::int64_t{size.cx} * size.cy; count > 0; --count) *pixel++ |= 0xFF000000u;
    return std::make_shared<GdiPicture>(std::move(name), std::move(pixels));
}

// Bitmap files go through the strict decoder every platform shares, not
// LoadImageW, which takes truncated files and drops alpha masks.
std::shared_ptr<GdiPicture> ReadBitmapFile(std::string_view path, std::string name) {
    const FileBytes file = ReadFileBytes(std::string(path));
    RequireValidPicture(file.error.empty());
    const DecodedBitmap bitmap = DecodeWindowsBitmap(file.view());
    return std::make_shared<GdiPicture>(std::move(name), bitmap.width, bitmap.height, bitmap.pixels);
}

SIZE IconDimensions(HICON icon) {
    ICONINFO info{};
    RequireValidPicture(GetIconInfo(icon, &info) != 0);
    // GetIconInfo creates both bitmaps for the caller, who has to delete them.
    const OwnedBitmap color(info.hbmColor);
    const OwnedBitmap mask(info.hbmMask);
    if (color != nullptr) return BitmapSize(color.get());
    // A monochrome icon's mask holds the AND mask above the XOR mask.
    const SIZE masks = BitmapSize(mask.get());
    // The two masks are stacked, so a 32 x 64 bitmap belongs to a 32 x 32 icon.
    return {masks.cx, masks.cy / 2};
}

// Whatever form the icon's transparency takes (an alpha channel, a mask or
// both), drawing it on black and on white tells it: on black a pixel shows
// its premultiplied colour, and white shows through by what it lacks in alpha.
std::shared_ptr<GdiPicture> ReadIconFile(const std::wstring& path, std::string name) {
    // Zero width and height without LR_DEFAULTSIZE ask for the size stored in the file, not the
    // system's icon size.
    const OwnedIcon icon(
        static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE)));
    RequireValidPicture(icon != nullptr);
    const SIZE size = IconDimensions(icon.get());
    DibSection onBlack(size.cx, size.cy);
    DibSection onWhite(size.cx, size.cy);
    const std::int64_t count = std::int64_t{size.cx} * size.cy;
    // Only the white surface is filled; the black one relies on a new DibSection starting as
    // zeros.
    std::fill_n(onWhite.pixels(), count, 0xFFFFFFFFu);
    for (DibSection* surface : {&onBlack, &onWhite}) {
        const BitmapDc dc(surface->handle());
        DrawIconEx(dc.handle(), 0, 0, icon.get(), size.cx, size.cy, 0, nullptr, DI_NORMAL);
    }
    std::uint32_t* black = onBlack.pixels();
    const std::uint32_t* white = onWhite.pixels();
    for (std::int64_t index = 0; index < count; ++index) {
        // The green channel stands for all three. With alpha 128 and premultiplied green 64, black
        // shows 64 and white 64 + 127 = 191; the difference 127 gives alpha 128. A pixel that
        // inverts its background shows 255 on black and 0 on white; the clamp turns -255 into 0,
        // so it becomes opaque white.
        const int shown =
            static_cast<int>((white[index] >> 8) & 0xFF) - static_cast<int>((black[index] >> 8) & 0xFF);
        const std::uint32_t alpha = static_cast<std::uint32_t>(255 - std::clamp(shown, 0, 255));
        std::uint32_t premultiplied = alpha << 24;
        for (int shift : {0, 8, 16}) {
            // Keeps each colour at or below alpha, as premultiplied pixels require.
            premultiplied |= std::min((black[index] >> shift) & 0xFF, alpha) << shift;
        }
        black[index] = premultiplied;
    }
    return std::make_shared<GdiPicture>(std::move(name), std::move(onBlack));
}

}  // namespace

PicturePtr LoadGdiPictureFile(std::string_view path) {
    const std::wstring widePath = ToWideText(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return nullptr;
    std::string name = "file://" + std::string(path);
    switch (ReadFileKind(widePath)) {
        // ReadFileKind has closed its handle by now; both readers open the path again themselves.
        case FileKind::Bitmap:
            return ReadBitmapFile(path, std::move(name));
        case FileKind::Icon:
            return ReadIconFile(widePath, std::move(name));
        case FileKind::Other:
            break;
    }
    throw InvalidPictureError();
}

PicturePtr LoadGdiPictureResource(std::string_view name) {
    const std::wstring wideName = ToWideText(name);
    const HMODULE program = GetModuleHandleW(nullptr);
    // Looking the resource up first separates an absent name, which gives null, from one that
    // exists but fails to load, which throws.
    if (wideName.empty() ||
        FindResourceW(program, wideName.c_str(), MAKEINTRESOURCEW(2) /* RT_BITMAP */) == nullptr) {
        return nullptr;
    }
    const OwnedBitmap bitmap(
        static_cast<HBITMAP>(LoadImageW(program, wideName.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    RequireValidPicture(bitmap != nullptr);
    // OpaquePicture copies the pixels out, so the loaded bitmap can be deleted on return.
    return OpaquePicture("res://" + std::string(name), bitmap.get());
}

}  // namespace corvane
