// The control's values as Qt's property system carries them: byte strings
// as QString, colours as QColor, fonts as QFont, so that setProperty(),
// style sheets and property editors speak Qt's types. Writing back the value
// a property reads changes nothing, so a system colour read as the colour it
// stands for now stays a system colour, and a font keeps its colour, charset
// and exact height.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "corvane/renderer/color.h"
#include "corvane/renderer/font.h"

namespace corvane {

// Bytes read as the canvas reads them (UTF-8 where valid, Windows-1252
// otherwise); a QString is written as UTF-8.
QString TextProperty(std::string_view bytes);
std::string BytesFromProperty(const QString& text, std::string_view current);

// clNone reads as an invalid QColor; an invalid or fully transparent QColor
// writes clNone; any other writes its opaque colour;
// system colours read as the application palette resolves them now.
QColor ColorProperty(TColor color);
TColor ColorFromProperty(const QColor& color, TColor current);

// Name, size and styles travel; the colour and charset stay as they were.
QFont FontProperty(const Font& font);
Font FontFromProperty(const QFont& qfont, const Font& current);

}  // namespace corvane
