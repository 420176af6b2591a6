// Windows' own headers, as the Win32 platform layer takes them: its files
// include them only through here, in the order they need.
#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
// clang-format on
