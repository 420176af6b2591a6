/*
 * Reads a file in binary mode, 64 KiB at a time, and returns a failed open or read as text in the
 * result.
 */
#include "corvane/platform/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace corvane {

FileBytes ReadFileBytes(const std::string& path) {
    FileBytes file;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!stream) {
        file.error = std::strerror(errno);
        return file;
    }
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) file.bytes.append(buffer, count);
    // A failed read also ends the loop, so bytes may then hold only part of the file.
    if (std::ferror(stream.get())) file.error = std::strerror(errno);
    return file;
}

}  // namespace corvane
