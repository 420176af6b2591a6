// Windows' own headers, as the Win32 platform layer takes them: its files
// include them only through here.
//
// The renderer's font.h declares a constant named DEFAULT_CHARSET, a name
// that <wingdi.h> defines as a macro (of the same value, 1). Declared before
// the macro exists, the constant stays intact, so font.h comes first.
#pragma once

// clang-format off
#include "corvane/renderer/font.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
// clang-format on
