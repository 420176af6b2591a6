// A node's text holds its cells in column order, each followed by the
// separator except the last:
//
//     "Golf;1400;55"  ->  "Golf", "1400", "55"
//     "Golf;;55"      ->  "Golf", "", "55"      (two separators: an empty cell)
//     "Golf;"         ->  "Golf"                (no empty last cell)
//     ""              ->  ""                    (one empty cell)
//
// The separator is matched exactly, byte by byte; an empty separator is never
// found, so the whole text is the first cell. A separator that begins with
// ";" right after "&lt", "&gt", "&amp" or "&quot" (in any case) closes that
// entity instead, and the cell goes on:
//
//     "R&amp;D;1"     ->  "R&amp;D", "1"
//     "AT&T;x"        ->  "AT&T", "x"           (no entity there)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// The next cell from the front of rest; rest becomes what follows its
// separator, or empty when there is none.
std::string_view SplitCell(std::string_view& rest, std::string_view separator);

// Cell `index` of a node text (0-based); past the last cell an empty text,
// for a negative index the whole text.
std::string_view CellOfText(std::string_view text, int index, std::string_view separator);

// The target of the first link in the first `cells` cells, in column order,
// or an empty text.
std::string FirstLinkInCells(std::string_view text, std::string_view separator, int cells);

// What a cell or a header caption reads as to assistive technology: its
// markup's plain text. Every such reading goes through this one function.
std::string CellPlainText(std::string_view markup);

// Cell `index` of a node text as it reads (CellPlainText).
//     "<B>Audi</B>;<A href="https://www.audi.com">www</A>", 1  ->  "www"
std::string CellReadText(std::string_view text, std::string_view separator, int index);

// The target of the first link in cell `index` of a node text, or an empty
// text: where the cell leads.
std::string CellLinkTarget(std::string_view text, std::string_view separator, int index);

// What copying a row gives: the node's plain text and, when the first
// `cells` cells hold a link, "\n" and the target of the first one. The plain
// text's own line ends stay as they are (plain_text.h).
//     "<B>Audi</B>;<A href="https://www.audi.com">www</A>"  ->  "Audi;www\nhttps://www.audi.com"
std::string RowCopyText(std::string_view text, std::string_view separator, int cells);

// A tree view hands a node's text to its own use (keyboard search, screen
// readers, the label it measures) through a buffer of this many characters,
// the last one for the terminating zero.
constexpr std::size_t DisplayTextBuffer = 260;

// The node text as the tree view takes it: its plain text, cut to fit the
// buffer without splitting a UTF-8 sequence.
std::string NodeDisplayText(std::string_view text);

}  // namespace corvane
