/*
 * Converts between the renderer's values and Qt's types. A write first converts the current value
 * as a read would, and returns it untouched on a match, because the round trip loses detail.
 */
#include "corvane/qt/control/property_values.h"

#include "corvane/qt/colors.h"
#include "corvane/qt/font_cache.h"

namespace corvane {

QString TextProperty(std::string_view bytes) {
    return ToQString(bytes);
}

std::string BytesFromProperty(const QString& text, std::string_view current) {
    // A lone byte E9 reads as an accented e and stays that byte, not the two bytes of its UTF-8
    // form.
    if (text == TextProperty(current)) return std::string(current);
    return text.toUtf8().toStdString();
}

QColor ColorProperty(TColor color) {
    return color == clNone ? QColor() : ToQColor(color);
}

TColor ColorFromProperty(const QColor& color, TColor current) {
    if (color == ColorProperty(current)) return current;
    if (!color.isValid() || color.alpha() == 0) return clNone;
    const QColor rgb = color.toRgb();
    return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

QFont FontProperty(const Font& font) {
    return ToQFont(font);
}

Font FontFromProperty(const QFont& qfont, const Font& current) {
    if (qfont == FontProperty(current)) return current;
    Font font = ToFont(qfont);
    // ToFont has set the window text colour, so the old one goes back after it.
    font.color = current.color;
    font.charset = current.charset;
    return font;
}

}  // namespace corvane
