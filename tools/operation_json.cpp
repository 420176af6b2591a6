/*
 * Turns recorded drawing operations and the final outputs of DrawMarkup into JSON lines.
 * OperationJson picks a writer by the operation's kind, and the writer fills a JsonLine, which
 * keeps the order of the add calls. The kinds share the fields of CanvasOperation: rect is a box
 * for most of them but the two end points for a line, and text holds a drawn text, a picture's
 * name or an icon's source.
 */
#include "tools/operation_json.h"

#include <cstdio>
#include <optional>

#include "corvane/qt/colors.h"
#include "tools/json_line.h"

namespace corvane {
namespace {

std::string colorText(TColor color) {
    // A system colour has no red, green and blue parts of its own, so it is resolved before it is
    // split. The buffer fits "#", six digits and the terminator.
    const TColor rgb = ColorToRGB(color);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
    return text;
}

// The same letters that --style accepts, but in a fixed order: a font set with "sb" is written as
// "bs".
std::string styleLetters(FontStyles style) {
    std::string letters;
    if (style.has(FontStyle::Bold)) letters += 'b';
    if (style.has(FontStyle::Italic)) letters += 'i';
    if (style.has(FontStyle::Underline)) letters += 'u';
    if (style.has(FontStyle::StrikeOut)) letters += 's';
    return letters;
}

// A missing colour is written as null rather than left out, so the key is present either way.
void addColor(JsonLine& line, std::string_view key, std::optional<TColor> color) {
    if (color) {
        line.addText(key, colorText(*color));
    } else {
        line.addNull(key);
    }
}

void addRect(JsonLine& line, const TRect& rect) {
    line.addNumber("left", rect.left)
        .addNumber("top", rect.top)
        .addNumber("right", rect.right)
        .addNumber("bottom", rect.bottom);
}

void addFontFace(JsonLine& line, const Font& font) {
    line.addText("font", font.name).addNumber("size", font.size()).addText("style", styleLetters(font.style));
}

std::string textOperationJson(const CanvasOperation& operation) {
    JsonLine line;
    line.addText("op", "text").addText("text", operation.text);
    addRect(line, operation.rect);
    addColor(line, "color", operation.font.color);
    addColor(line, "background", operation.background);
    addFontFace(line, operation.font);
    // Text that is not rotated gets no key, so a reader has to take a missing rotation as 0.
    if (operation.rotation != 0) line.addNumber("rotation", operation.rotation);
    return line.str();
}

std::string fillOperationJson(const CanvasOperation& operation) {
    JsonLine line;
    line.addText("op", "fill");
    addRect(line, operation.rect);
    // clNone has to become null here, because colorText writes digits for whatever value it is
    // given.
    addColor(line, "color",
             operation.color == clNone ? std::nullopt : std::optional<TColor>(operation.color));
    return line.str();
}

std::string lineOperationJson(const CanvasOperation& operation) {
    const TRect& ends = operation.rect;
    return JsonLine()
        .addText("op", "line")
        .addNumber("x1", ends.left)
        .addNumber("y1", ends.top)
        .addNumber("x2", ends.right)
        .addNumber("y2", ends.bottom)
        .addText("color", colorText(operation.color))
        .str();
}

// Pictures and tiles by name, icons by source.
std::string pictureOperationJson(const CanvasOperation& operation, std::string_view op,
                                 std::string_view key) {
    JsonLine line;
    line.addText("op", op).addText(key, operation.text);
    addRect(line, operation.rect);
    if (operation.kind == CanvasOperation::Kind::Icon) line.addBool("large", operation.large);
    return line.str();
}

}  // namespace

std::string OperationJson(const CanvasOperation& operation) {
    switch (operation.kind) {
        case CanvasOperation::Kind::Text:
            return textOperationJson(operation);
        case CanvasOperation::Kind::Fill:
            return fillOperationJson(operation);
        case CanvasOperation::Kind::Line:
            return lineOperationJson(operation);
        case CanvasOperation::Kind::Picture:
            return pictureOperationJson(operation, "picture", "picture");
        case CanvasOperation::Kind::Tiles:
            return pictureOperationJson(operation, "tiles", "picture");
        case CanvasOperation::Kind::Icon:
            return pictureOperationJson(operation, "icon", "source");
    }
    // Reached only when kind holds none of the values above. Without a default case, compilers can
    // warn about a new kind that has no writer yet.
    return {};
}

std::string ResultJson(bool result, const DrawMarkupResult& output) {
    return JsonLine()
        .addNumber("maxWidth", output.maxWidth)
        .addNumber("totalHeight", output.totalHeight)
        .addBool("result", result)
        .addText("anchor", output.anchorText)
        .str();
}

}  // namespace corvane
