// Text on the Windows clipboard as programs read it: UTF-16
// (CF_UNICODETEXT), from which the system makes the ANSI and OEM forms.
// Windows text ends its lines with CR LF; callers write them so.
#pragma once

#include <string>

#include "corvane/win32/windows_api.h"

namespace corvane {

// Replaces what the clipboard holds with the text, the owner window opening
// it. False when the clipboard cannot be opened (another program holds it)
// or the text not stored.
bool PutClipboardText(HWND owner, const std::wstring& text);

}  // namespace corvane
