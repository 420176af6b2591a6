// The state that runs on from line to line within one DrawMarkup call.
#pragma once

#include <string>

#include "renderer/color.h"

namespace corvane {

enum class Alignment { Left, Right, Center };

struct BlockState {
    bool subActive = false;  // subscript text; ends with every line
    bool supActive = false;  // superscript text; ends with every line
    bool hidden = false;     // text neither drawn nor given width
    bool inAnchor = false;   // text belongs to a link
    std::string anchorHref;  // target of the current or last link
    Alignment alignment = Alignment::Left;
    TColor fontBackRestore = clNone;  // the brush colour a closing FONT tag restores
};

}  // namespace corvane
