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

// Cell `index` of a node text as it reads to assistive technology: its
// readable text (MarkupToReadableText, plain_text.h).
//     "<B>Audi</B>;<A href="https://www.audi.com">www</A>", 1  ->  "www"
std::string CellReadText(std::string_view text, std::string_view separator, int index);

// The target of the first link in cell `index` of a node text, or an empty
// text: where the cell leads.
std::string CellLinkTarget(std::string_view text, std::string_view separator, int index);

// What copying a row gives: the readable text of each cell (plain_text.h),
// its line ends and tabs as blanks, the cells divided by tabs, as a
// spreadsheet takes a row; then, when the first `cells` cells hold a link,
// "\n" and the target of the first one.
//     "<B>Audi</B>;<A href="https://www.audi.com">www</A>"  ->  "Audi\twww\nhttps://www.audi.com"
std::string RowCopyText(std::string_view text, std::string_view separator, int cells);

// A tree view hands a node's text to its own use (keyboard search, screen
// readers, the label it measures) through a buffer of this many characters,
// the last one for the terminating zero.
constexpr std::size_t DisplayTextBuffer = 260;

// The node text as the tree view takes it: its readable text in UTF-8
// (plain_text.h), separators and all, cut to fit the buffer's UTF-16 units
// without splitting a character.
std::string NodeDisplayText(std::string_view text);

}  // namespace corvane
