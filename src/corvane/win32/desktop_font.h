// The desktop's fonts as the renderer takes them: the font the desktop gives
// to messages and to the controls in windows (the non-client metrics'
// message font, which the desktop announces the changes of with
// WM_SETTINGCHANGE), and a font a program hands a window with WM_SETFONT.
#pragma once

#include <optional>

#include "corvane/renderer/font.h"
#include "corvane/win32/windows_api.h"

namespace corvane {

// The desktop's message font now, in the window text colour; the default
// Font when the desktop tells none.
Font DesktopMessageFont();

// A GDI font, its height taken at 96 pixels per inch whatever the screen's
// resolution, in `color`; nullopt for a handle that is no font.
std::optional<Font> FontOfGdiFont(HFONT font, TColor color);

}  // namespace corvane
