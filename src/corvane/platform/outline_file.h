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

#include <string>
#include <string_view>

namespace corvane {

class TreeViewBase;

// Replaces the tree's nodes with the outline's, inside one batch update.
// Throws std::runtime_error "Invalid level (N) for item "TEXT"" at a line
// indented more than one level below the line before it; the nodes added
// before it stay.
void LoadOutline(TreeViewBase& tree, std::string_view outline);

// Reads the whole file, then loads it; throws std::runtime_error "Cannot open
// file NAME" when it cannot be read, leaving the tree as it was.
void LoadOutlineFile(TreeViewBase& tree, const std::string& fileName);

}  // namespace corvane
