// A whole file read into memory as it is, byte for byte.
#pragma once

#include <string>

namespace corvane {

struct FileBytes {
    std::string bytes;
    std::string error;  // the system's reason; empty when the whole file was read
};

FileBytes ReadFileBytes(const std::string& path);

}  // namespace corvane
