#include "corvane/core/model/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <io.h>

#include "corvane/renderer/text_encoding.h"
#endif

namespace corvane {
namespace {

#if defined(_WIN32)
// The path's bytes read as markup reads them, through the wide-character
// call, so that a name outside the ANSI code page opens too.
int OpenForReading(const std::string& path) {
    const std::u16string wide = Utf16FromCharacters(DecodeMarkupText(path));
    return ::_wopen(reinterpret_cast<const wchar_t*>(wide.c_str()), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
using ReadCount = unsigned int;
// The 64-bit size, so that a file past 2 GiB is not taken for a small one.
using FileStatus = struct _stat64;
int StatusOf(int descriptor, FileStatus& status) {
    return ::_fstat64(descriptor, &status);
}
#else
// Opened without waiting, so that a pipe without a writer cannot hold the
// caller.
int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
using ReadCount = std::size_t;
using FileStatus = struct stat;
int StatusOf(int descriptor, FileStatus& status) {
    return ::fstat(descriptor, &status);
}
#endif

}  // namespace

// Only a regular file has a size to read by.
FileReader::FileReader(const std::string& path) : descriptor_(OpenForReading(path)) {
    FileStatus status{};
    if (descriptor_ < 0 || StatusOf(descriptor_, status) != 0) {
        error_ = std::strerror(errno);
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        error_ = std::strerror(EISDIR);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        error_ = NotARegularFile;
        return;
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

FileReader::~FileReader() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t FileReader::readInto(char* buffer, const std::function<void(std::string_view)>& onRead) {
    if (!error_.empty()) return 0;
    const auto capacity = static_cast<std::size_t>(size_);
    std::size_t size = 0;
    while (size < capacity) {
        const auto piece = static_cast<ReadCount>(std::min(capacity - size, ReadPieceBytes));
        const auto count = ::read(descriptor_, buffer + size, piece);
        if (count == 0) break;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error_ = std::strerror(errno);
            break;
        }
        size += static_cast<std::size_t>(count);
        if (onRead) onRead(std::string_view(buffer, size));
    }
    return size;
}

FileBytes FileReader::read(const std::function<void(std::string_view)>& onRead) {
    FileBytes file;
    if (error_.empty()) {
        file.bytes.reset(new char[static_cast<std::size_t>(size_)]);
        file.size = readInto(file.bytes.get(), onRead);
    }
    file.error = error_;
    return file;
}

FileBytes ReadFileBytes(const std::string& path) {
    return FileReader(path).read();
}

}  // namespace corvane
