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

#include <string_view>

namespace corvane {

// The next cell from the front of rest; rest becomes what follows its
// separator, or empty when there is none.
std::string_view SplitCell(std::string_view& rest, std::string_view separator);

}  // namespace corvane
