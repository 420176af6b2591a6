// The state that runs on from line to line within one DrawMarkup call.
#pragma once

#include <string>

#include "corvane/renderer/color.h"

namespace corvane {

enum class Alignment { Left, Right, Center };

struct BlockState {
    bool subActive = false;  // subscript text; ends with every line
    bool supActive = false;  // superscript text; ends with every line
    bool shadowed = false;   // text gets a shadow
    bool hidden = false;     // text neither drawn nor given width
    bool inAnchor = false;   // text belongs to a link
    std::string anchorHref;  // target of the current or last link
    int listLevel = 0;       // nesting depth of bulleted lists, never below 0
    Alignment alignment = Alignment::Left;
    bool paraBand = false;            // a paragraph's background band is painted on every line
    TColor fontBackRestore = clNone;  // the brush colour a closing FONT tag restores
    TColor paraBackRestore = clNone;  // the brush colour a closing P tag restores
};

}  // namespace corvane
