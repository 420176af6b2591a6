/*
 * Converts the renderer's colours to GDI's, looking system colours up again at each call.
 */
#include "corvane/win32/gdi_colors.h"

namespace corvane {

COLORREF ToColorRef(TColor color) {
    if (IsSystemColor(color)) return GetSysColor(SystemColorIndex(color));
    return static_cast<COLORREF>(color) & 0xFFFFFFu;
}

TColor ResolvedColor(TColor color) {
    return static_cast<TColor>(ToColorRef(color));
}

}  // namespace corvane
