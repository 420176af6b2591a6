#include "corvane/qt/colors.h"

#include <QGuiApplication>
#include <array>

namespace corvane {
namespace {

struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Palette entry of each system colour, indexed by its number. Captions are
// the highlight pair (active or inactive group); borders and scroll bars are
// button faces; the desktop and the workspace behind documents are the dark
// shade that frames other widgets.
constexpr std::array<PaletteEntry, 25> SystemColorEntries = {{
    {QPalette::Active, QPalette::Button},             // clScrollBar
    {QPalette::Active, QPalette::Dark},               // clBackground
    {QPalette::Active, QPalette::Highlight},          // clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},        // clInactiveCaption
    {QPalette::Active, QPalette::Window},             // clMenu
    {QPalette::Active, QPalette::Base},               // clWindow
    {QPalette::Active, QPalette::WindowText},         // clWindowFrame
    {QPalette::Active, QPalette::WindowText},         // clMenuText
    {QPalette::Active, QPalette::Text},               // clWindowText
    {QPalette::Active, QPalette::HighlightedText},    // clCaptionText
    {QPalette::Active, QPalette::Button},             // clActiveBorder
    {QPalette::Inactive, QPalette::Button},           // clInactiveBorder
    {QPalette::Active, QPalette::Dark},               // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},          // clHighlight
    {QPalette::Active, QPalette::HighlightedText},    // clHighlightText
    {QPalette::Active, QPalette::Button},             // clBtnFace
    {QPalette::Active, QPalette::Dark},               // clBtnShadow
    {QPalette::Disabled, QPalette::Text},             // clGrayText
    {QPalette::Active, QPalette::ButtonText},         // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText},  // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},              // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},             // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},           // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},        // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},        // clInfoBk
}};

TColor SystemColorToRGB(int index, const QPalette& palette) {
    if (index >= static_cast<int>(SystemColorEntries.size())) return clBlack;
    const PaletteEntry& entry = SystemColorEntries[static_cast<std::size_t>(index)];
    const QColor color = palette.color(entry.group, entry.role);
    return RGBColor(color.red(), color.green(), color.blue());
}

}  // namespace

TColor ColorToRGB(TColor color, const QPalette& palette) {
    if (IsSystemColor(color)) return SystemColorToRGB(SystemColorIndex(color), palette);
    return color & 0xFFFFFF;
}

TColor ColorToRGB(TColor color) {
    return ColorToRGB(color, QGuiApplication::palette());
}

QColor ToQColor(TColor color, const QPalette& palette) {
    const TColor rgb = ColorToRGB(color, palette);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

QColor ToQColor(TColor color) {
    return ToQColor(color, QGuiApplication::palette());
}

}  // namespace corvane
