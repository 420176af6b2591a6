// Picture files for the Win32 tests, written into a temporary folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::testing {

// A folder of its own under the temporary folder, removed with its files.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // UTF-8, as markup names paths.
    const std::string& path() const { return path_; }
    // Writes the bytes to a file of that name and gives its path.
    std::string write(const std::string& name, const std::string& bytes);

private:
    std::string path_;
    std::vector<std::string> files_;
};

// A 24-bit Windows bitmap file of 0xRRGGBB pixels, rows top-down in the vector.
std::string BitmapFileBytes(int width, int height, const std::vector<std::uint32_t>& pixels);

// An icon file holding one 32-bit image of straight-alpha 0xAARRGGBB pixels,
// rows top-down in the vector, with an AND mask set where alpha is 0.
std::string IconFileBytes(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace corvane::testing
