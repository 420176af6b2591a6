/*
 * Makes the files that the tests load: BitmapFileBytes and IconFileBytes build them as byte
 * strings, and TemporaryFolder writes such strings to disk. Both builders append field after field
 * through PutLittleEndian and PutInfoHeader, so the order of those calls is the file's layout.
 * Paths are kept as UTF-8 and widened for the Windows calls; the folder records each file it
 * writes, so that its destructor can delete them before the folder, which must be empty to go.
 */
#include "test_files.h"

#include <stdexcept>

#include "corvane/win32/windows_api.h"

namespace corvane::testing {
namespace {

std::string Utf8(const std::wstring& text) {
    // The length -1 makes the call read up to the terminating zero and count it, so the buffer has
    // room for it until pop_back.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back();  // the terminating zero
    return bytes;
}

std::wstring Wide(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), length);
    text.pop_back();
    return text;
}

// Lowest byte first, with bytes past the size dropped: 0x123456 in 3 bytes gives 56 34 12, the
// blue, green, red order of a bitmap pixel.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int index = 0; index < size; ++index)
        bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
}

// Adds 4 + 4 + 4 + 2 + 2 + 6 * 4 = 40 bytes, the size that its first field states.
void PutInfoHeader(std::string& bytes, int width, int height, int bitCount) {
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(bytes, 1, 2);  // planes
    PutLittleEndian(bytes, static_cast<std::uint32_t>(bitCount), 2);
    for (int field = 0; field < 6; ++field) PutLittleEndian(bytes, 0, 4);  // BI_RGB, sizes, colours
}

std::uint32_t At(const std::vector<std::uint32_t>& pixels, int width, int x, int y) {
    return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x));
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, base);
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempFileNameW(base, L"cvt", 0, folder);  // reserves a unique name as a file
    // CreateDirectoryW fails on a name in use, so the reserving file must go first.
    DeleteFileW(folder);
    if (!CreateDirectoryW(folder, nullptr)) throw std::runtime_error("cannot make a temporary folder");
    path_ = Utf8(folder);
}

TemporaryFolder::~TemporaryFolder() {
    for (const std::string& file : files_) DeleteFileW(Wide(file).c_str());
    RemoveDirectoryW(Wide(path_).c_str());
}

std::string TemporaryFolder::write(const std::string& name, const std::string& bytes) {
    const std::string path = path_ + "\\" + name;
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The file was opened without sharing, so it must be closed before a loader can open it.
    CloseHandle(file);
    files_.push_back(path);
    return path;
}

std::string BitmapFileBytes(int width, int height, const std::vector<std::uint32_t>& pixels) {
    // Rows are padded to a multiple of 4 bytes: the 9 bytes of width 3 become 12, the 12 of width
    // 4 stay 12.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    PutLittleEndian(bytes, static_cast<std::uint32_t>(54 + rowBytes * height), 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutInfoHeader(bytes, width, height, 24);
    // A positive height in the header means that the bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) PutLittleEndian(bytes, At(pixels, width, x, y), 3);
        bytes.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
    }
    return bytes;
}

std::string IconFileBytes(int width, int height, const std::vector<std::uint32_t>& pixels) {
    // One mask bit for a pixel, rows padded to 32 bits: width 3 gives 34 / 32 * 4 = 4 bytes.
    const int maskRowBytes = (width + 31) / 32 * 4;
    const int imageBytes = 40 + width * height * 4 + maskRowBytes * height;
    std::string bytes;
    PutLittleEndian(bytes, 0, 2);  // reserved
    PutLittleEndian(bytes, 1, 2);  // an icon
    PutLittleEndian(bytes, 1, 2);  // one image
    // Width and height have one byte each, so 256 is the limit; the cast stores it as 0, which is
    // how the format writes 256.
    bytes.push_back(static_cast<char>(width));
    bytes.push_back(static_cast<char>(height));
    PutLittleEndian(bytes, 0, 2);  // no palette, reserved
    PutLittleEndian(bytes, 1, 2);  // planes
    PutLittleEndian(bytes, 32, 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(imageBytes), 4);
    // The image begins after the 6-byte header and its single 16-byte entry.
    PutLittleEndian(bytes, 6 + 16, 4);
    PutInfoHeader(bytes, width, height * 2, 32);  // colours and mask, one above the other
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) PutLittleEndian(bytes, At(pixels, width, x, y), 4);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(maskRowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the top bit, so x = 1 sets 0x80 >> 1 = 0x40. Half-transparent
            // pixels get no bit and rely on their alpha.
            if (At(pixels, width, x, y) >> 24 == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
        bytes += row;
    }
    return bytes;
}

}  // namespace corvane::testing
