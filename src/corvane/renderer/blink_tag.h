// Whether a markup text has blinking text in it, for the widgets that repaint
// such text at the desktop's blink rate.
#pragma once

#include <string_view>

namespace corvane {

// True when the markup holds "<BLINK" in any case of the letters, wherever it
// stands: also inside another tag's value or after a lone "</BLINK>". A text
// without it never blinks.
bool HoldsBlinkTag(std::string_view markup);

}  // namespace corvane
