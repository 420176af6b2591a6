// The stored description of the demo's form: the values its components are
// created with, which the Qt demo and the Windows demo both give them. Sizes
// and places in pixels at 96 pixels per inch.
#pragma once

#include "corvane/renderer/color.h"
#include "corvane/renderer/font.h"

namespace corvane {

constexpr int FormClientWidth = 528;
constexpr int FormClientHeight = 389;
constexpr const char* FormCaption = "Corvane demo";

struct FormBounds {
    int left;
    int top;
    int width;
    int height;
};

// The tree's place; its header stands above it.
constexpr FormBounds Corvane1Bounds{8, 24, 513, 337};
// One text across the whole bar, at the form's bottom.
constexpr FormBounds StatusBar1Bounds{0, 370, 528, 19};

// The form's cells keep their first look: a text that does not fit is cut
// at the column's edge or wraps below the row, without an ellipsis.
constexpr bool Corvane1ElideCells = false;

struct FormColumn {
    const char* header;
    int width;
};

constexpr FormColumn Corvane1Columns[] = {{"Type", 100}, {"CC", 50},    {"Kw", 50},      {"Cyl", 50},
                                          {"Pk", 50},    {"Price", 50}, {"Country", 50}, {"Available", 50}};

// "MS Sans Serif", height -11 (8 points), the default charset, window text
// colour, no style: the form's font, which the columns take as well.
inline Font FormFont() {
    Font font;
    font.name = "MS Sans Serif";
    font.height = -11;
    font.charset = DefaultCharset;
    font.color = clWindowText;
    return font;
}

}  // namespace corvane
