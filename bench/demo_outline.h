// Outline files in the demo's format for the load benchmarks: brands with
// models, eight cells a line with bold text, colours, a link and a picture,
// about 80 bytes a line.
#pragma once

#include <cstddef>
#include <string>

namespace corvane {

// Writes `lines` lines to path: a brand, then its nine models one level
// below, again and again. Returns false when the file cannot be written.
bool WriteDemoOutline(const std::string& path, std::size_t lines);

}  // namespace corvane
