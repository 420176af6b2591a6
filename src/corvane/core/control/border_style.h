// Whether a control draws a one-pixel frame around its client area.
#pragma once

namespace corvane {

enum BorderStyle { bsNone, bsSingle };

}  // namespace corvane
