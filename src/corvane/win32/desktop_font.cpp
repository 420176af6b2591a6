/*
 * Turns GDI font descriptions into the renderer's Font. Both public functions obtain a LOGFONTW,
 * one from the system's non-client metrics and one from a font handle, and pass it with a colour
 * to the same conversion. Nothing is kept between calls, so each result reflects the system at
 * that moment.
 */
#include "corvane/win32/desktop_font.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace corvane {
namespace {

std::string Utf8(const wchar_t* text) {
    const int length = static_cast<int>(std::wcslen(text));
    // This first call only counts the bytes. The length leaves out the terminator, so neither the
    // count nor the string includes one.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Heights in device pixels become heights at 96 pixels per inch.
std::int32_t ScreenIndependentHeight(LONG height) {
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : ScreenPixelsPerInch;
    if (screen) ReleaseDC(nullptr, screen);
    if (pixelsPerInch <= 0) return height;
    // MulDiv rounds to the nearest and keeps the sign, which tells character height from cell
    // height: -18 at 144 pixels per inch becomes -12.
    return MulDiv(height, ScreenPixelsPerInch, pixelsPerInch);
}

Font FontOfLogFont(const LOGFONTW& logFont, TColor color) {
    Font font;
    font.name = Utf8(logFont.lfFaceName);
    font.height = ScreenIndependentHeight(logFont.lfHeight);
    // Weights collapse to bold or not: 600 stays plain, 700 and 900 become bold.
    if (logFont.lfWeight >= FW_BOLD) font.style.add(FontStyle::Bold);
    if (logFont.lfItalic) font.style.add(FontStyle::Italic);
    if (logFont.lfUnderline) font.style.add(FontStyle::Underline);
    if (logFont.lfStrikeOut) font.style.add(FontStyle::StrikeOut);
    font.charset = logFont.lfCharSet;
    font.color = color;
    return font;
}

}  // namespace

Font DesktopMessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) ||
        metrics.lfMessageFont.lfFaceName[0] == L'\0') {
        return Font();
    }
    return FontOfLogFont(metrics.lfMessageFont, clWindowText);
}

std::optional<Font> FontOfGdiFont(HFONT font, TColor color) {
    LOGFONTW logFont{};
    if (font == nullptr || GetObjectW(font, sizeof(logFont), &logFont) == 0) return std::nullopt;
    return FontOfLogFont(logFont, color);
}

}  // namespace corvane
