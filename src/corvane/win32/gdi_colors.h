// Colour values as GDI takes them.
#pragma once

#include "corvane/win32/windows_api.h"
#include "corvane/renderer/color.h"

namespace corvane {

// System colour n ($80000000 + n) from GetSysColor, at the moment of the
// call, so drawing follows the desktop's colours; any other value is an
// explicit colour, $00BBGGRR as a COLORREF is. Callers treat clNone as "no
// colour" before converting.
COLORREF ToColorRef(TColor color);

// The same colour as an explicit $00BBGGRR value, as ReadableCanvas and the
// contrast functions (contrast.h) take it.
TColor ResolvedColor(TColor color);

}  // namespace corvane
