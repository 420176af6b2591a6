#include "corvane/win32/win32_system_icons.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "corvane/win32/dib_section.h"
#include "corvane/win32/wide_text.h"
#include "corvane/renderer/pixels.h"
#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

constexpr int SmallIconSize = 16;
constexpr int LargeIconSize = 32;

UINT SizeFlag(bool large) {
    return large ? SHGFI_LARGEICON : SHGFI_SMALLICON;
}

// A path that names nothing is answered by its name alone, as an ordinary
// file of that name: in practice by its extension.
int LookUpIconIndex(std::string_view source, bool large) {
    const std::wstring path = ToWideText(source);
    UINT flags = SHGFI_SYSICONINDEX | SizeFlag(large);
    DWORD attributes = 0;
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        flags |= SHGFI_USEFILEATTRIBUTES;
        attributes = FILE_ATTRIBUTE_NORMAL;
    }
    SHFILEINFOW info{};
    if (SHGetFileInfoW(path.c_str(), attributes, &info, sizeof info, flags) == 0) return 0;
    return info.iIcon;
}

int IconIndex(std::string_view source, bool large) {
    if (source.empty()) return 0;
    if (ReadsAsWholeNumber(source)) return ParseIntValue(source);
    return LookUpIconIndex(source, large);
}

// The list's handle is what a lookup with SHGFI_SYSICONINDEX returns. It is
// asked for a folder by its attributes alone, which every shell answers
// without touching the disk.
HIMAGELIST SystemImageList(bool large) {
    SHFILEINFOW info{};
    const DWORD_PTR list = SHGetFileInfoW(L"C:\\", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                                          SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES | SizeFlag(large));
    return reinterpret_cast<HIMAGELIST>(list);
}

void DrawStretched(HDC dc, HIMAGELIST list, int index, int x, int y, IconSize size, double scale) {
    DibSection square(size.x, size.y);
    std::fill_n(square.pixels(), std::int64_t{size.x} * size.y, 0xFFFFFFFFu);
    const BitmapDc squareDc(square.handle());
    ImageList_Draw(list, index, squareDc.handle(), 0, 0, ILD_TRANSPARENT);
    StretchBlt(dc, x, y, RoundPixels(size.x * scale), RoundPixels(size.y * scale), squareDc.handle(), 0, 0,
               size.x, size.y, SRCCOPY);
}

}  // namespace

IconSize DrawWin32SystemIcon(HDC dc, int x, int y, std::string_view source, bool large, bool draw,
                             bool stretch, double scale) {
    const int index = IconIndex(source, large);
    const HIMAGELIST list = SystemImageList(large);
    const int side = large ? LargeIconSize : SmallIconSize;
    if (list == nullptr) return {side, side};
    int width = side;
    int height = side;
    ImageList_GetIconSize(list, &width, &height);
    const IconSize size{width, height};
    if (!draw) return size;
    if (stretch) {
        DrawStretched(dc, list, index, x, y, size, scale);
    } else {
        ImageList_Draw(list, index, dc, x, y, ILD_TRANSPARENT);
    }
    return size;
}

}  // namespace corvane
