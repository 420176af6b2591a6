// The tags: recognised by their letter (the character after "<" or "</",
// a to z folded), then within a letter by the prefixes the rest begins with.
// Tags of an unknown letter, and tags whose effect is not drawn yet (pictures,
// lists, indents, paragraphs, backgrounds, sub- and superscript, shadow,
// blinking, rules, rotation), are consumed and change nothing.
#include <string>

#include "renderer/line_pass.h"
#include "renderer/tag_attributes.h"
#include "renderer/text_scanning.h"

namespace corvane {
namespace {

// Tag texts start at a fixed character of the tag: "<A href" from the 3rd,
// "<FONT face" from the 5th.
constexpr std::size_t AnchorTextStart = 3;
constexpr std::size_t FontTextStart = 5;

bool HasClose(const LinePass& pass) {
    return pass.rest.find('>', pass.rest.front()) != RemainingMarkup::npos;
}

void SetStyle(LinePass& pass, FontStyle style, bool on) {
    if (on) {
        pass.canvas.font.style.add(style);
    } else {
        pass.canvas.font.style.remove(style);
    }
}

// A link: underlined, in the link colour, and its target remembered. A value
// written without quotes reads as the tag's first quoted value, if any.
void OpenAnchor(LinePass& pass) {
    SetStyle(pass, FontStyle::Underline, true);
    if (!pass.options().ignoreColors) pass.canvas.font.color = pass.options().urlColor;
    pass.state().anchorHref = QuotedValue(TagText(pass.rest, AnchorTextStart), "href");
    pass.state().inAnchor = true;
}

// Back to the base font's colour, not to a colour a FONT tag set before the
// link. The target stays remembered.
void CloseAnchor(LinePass& pass) {
    SetStyle(pass, FontStyle::Underline, false);
    if (!pass.options().ignoreColors) pass.canvas.font.color = pass.block.baseFont.color;
    pass.state().inAnchor = false;
}

void OpenFont(LinePass& pass) {
    std::string tag = TagText(pass.rest, FontTextStart);
    Font& font = pass.canvas.font;
    bool colors = !pass.options().ignoreColors;
    if (PosNoCase("face", tag) > 0) font.name = QuotedValue(tag, "face");
    // The blank keeps "bgcolor" from counting as a colour.
    if (PosNoCase(" color", tag) > 0 && colors) {
        if (auto color = ColorValue(QuotedValue(tag, " color"))) font.color = *color;
    }
    if (PosNoCase("bgcolor", tag) > 0 && colors && pass.drawing()) {
        Brush& brush = pass.canvas.brush;
        pass.state().fontBackRestore = brush.style() == BrushStyle::Clear ? clNone : brush.color();
        if (auto color = ColorValue(QuotedValue(tag, "bgcolor"))) brush.setColor(*color);
    }
    if (PosNoCase("size", tag) > 0) font.setSize(ParseIntValue(QuotedValue(tag, "size")));
}

// Font tags do not nest: any closing tag goes back to the base font.
void CloseFont(LinePass& pass) {
    Font& font = pass.canvas.font;
    font.name = pass.block.baseFont.name;
    font.height = pass.block.baseFont.height;
    if (pass.options().ignoreColors || !pass.drawing()) return;
    font.color = pass.block.baseFont.color;
    TColor restore = pass.state().fontBackRestore;
    pass.canvas.brush.setColor(restore);
    if (restore == clNone) pass.canvas.brush.setClear();
}

void ApplyOpeningTag(LinePass& pass, char letter) {
    const RemainingMarkup& rest = pass.rest;
    switch (letter) {
        case 'A':
            OpenAnchor(pass);
            break;
        case 'B':
            if (rest.startsWithNoCase("<BR>")) pass.lineDone = true;
            if (rest.startsWithNoCase("<B>")) SetStyle(pass, FontStyle::Bold, true);
            break;
        case 'F':
            if (HasClose(pass)) OpenFont(pass);
            break;
        case 'I':
            if (rest.startsWithNoCase("<I>")) SetStyle(pass, FontStyle::Italic, true);
            break;
        case 'S':
            if (rest.startsWithNoCase("<S>")) SetStyle(pass, FontStyle::StrikeOut, true);
            break;
        case 'U':
            // "<UL>" opens a list and does not underline.
            if (!rest.startsWithNoCase("<UL>")) SetStyle(pass, FontStyle::Underline, true);
            break;
        case 'Z':
            pass.state().hidden = true;
            break;
        default:
            break;
    }
}

// The character after the letter of a closing tag: "</SUB>" and "</SUP>"
// end sub- and superscript, "</SHAD>" the shadow; they leave strikeout on.
char FourthCharacter(const RemainingMarkup& rest) {
    std::size_t pos = rest.nthFromFront(3);
    return pos < rest.end() ? UpperAscii(rest.at(pos)) : '\0';
}

void ApplyClosingTag(LinePass& pass, char letter) {
    const RemainingMarkup& rest = pass.rest;
    switch (letter) {
        case 'A':
            CloseAnchor(pass);
            break;
        case 'B':
            // "</BLINK>" ends blinking and leaves bold on.
            if (!rest.startsWithNoCase("</BL")) SetStyle(pass, FontStyle::Bold, false);
            break;
        case 'F':
            CloseFont(pass);
            break;
        case 'I':
            SetStyle(pass, FontStyle::Italic, false);
            break;
        case 'S': {
            char fourth = FourthCharacter(rest);
            if (fourth != 'U' && fourth != 'H') SetStyle(pass, FontStyle::StrikeOut, false);
            break;
        }
        case 'U':
            SetStyle(pass, FontStyle::Underline, false);
            break;
        case 'Z':
            pass.state().hidden = false;
            break;
        default:
            break;
    }
}

}  // namespace

void ApplyTag(LinePass& pass) {
    const RemainingMarkup& rest = pass.rest;
    bool closing = rest.startsWithNoCase("</");
    std::size_t letter = rest.nthFromFront(closing ? 2 : 1);
    if (letter >= rest.end()) return;
    if (closing) {
        ApplyClosingTag(pass, UpperAscii(rest.at(letter)));
    } else {
        ApplyOpeningTag(pass, UpperAscii(rest.at(letter)));
    }
}

}  // namespace corvane
