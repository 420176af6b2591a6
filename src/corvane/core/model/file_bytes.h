// A whole file read into memory as it is, byte for byte, with one read into
// one buffer of the file's size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace corvane {

struct FileBytes {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::string error;  // the system's reason; empty when the file was read

    std::string_view view() const { return {bytes.get(), size}; }
};

// The reason given for a pipe, a device or a socket, which have no size to
// read by and may never end.
constexpr const char* NotARegularFile = "Not a regular file";

// How much FileReader::read() asks the system for at a time: small enough
// for the processor's cache to still hold a piece when a caller looks at it.
constexpr std::size_t ReadPieceBytes = std::size_t{1} << 17;

// A file open for reading, its size taken when it was opened, so that a
// caller can refuse a file too large before reading it.
class FileReader {
public:
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The system's reason when the file could not be opened, else empty.
    const std::string& error() const { return error_; }
    std::uint64_t size() const { return size_; }
    // Reads the file into `buffer`, which holds size() bytes, ReadPieceBytes
    // at a time, and after each piece shows `onRead` all the bytes read so
    // far. A file that shrinks before or while it is read gives the bytes it
    // still holds, one that grows its first size() bytes: the buffer is never
    // written past. Returns how many bytes were read; when reading failed,
    // error() tells why.
    std::size_t readInto(char* buffer, const std::function<void(std::string_view)>& onRead = nullptr);
    // The same into a buffer of its own.
    FileBytes read(const std::function<void(std::string_view)>& onRead = nullptr);

private:
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
    std::string error_;
};

// Opens and reads a file.
FileBytes ReadFileBytes(const std::string& path);

}  // namespace corvane
