// The outline file a tree view loads: one node a line, its depth given by
// the TAB and SPACE characters that indent the line (each counts one level,
// whatever the mix), its text the rest of the line unchanged.
//
//     A            a root
//     <TAB>B       a child of A
//     <TAB><TAB>C  a child of B
//     <TAB>D       the next child of A
//     E            the next root
//
// Lines end at CR, LF or CR LF (LF CR is two line ends, with an empty line
// between); a NUL byte ends the text. Bytes are taken as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "corvane/core/model/text_arena.h"

namespace corvane {

class NodeModel;

// Replaces the model's nodes with the outline's, all at once.
// Throws std::runtime_error "Invalid level (N) for item "TEXT"" at a line
// indented more than one level below the line before it; the nodes added
// before it stay.
void LoadOutline(NodeModel& model, std::string_view outline);

// The largest outline file: the node texts stay in the bytes read, which
// the node store addresses with 32-bit offsets (4 GiB less one byte).
constexpr std::uint64_t MaxOutlineFileBytes = TextArena::MaxChunkBytes;

// Reads the whole file, then loads it, the node texts kept in the bytes read.
// Throws std::runtime_error, leaving the tree as it was, with "Cannot open
// file NAME" when it cannot be read, and with "File NAME is too large to
// load: ..." when it holds more than maxBytes.
void LoadOutlineFile(NodeModel& model, const std::string& fileName,
                     std::uint64_t maxBytes = MaxOutlineFileBytes);

}  // namespace corvane
