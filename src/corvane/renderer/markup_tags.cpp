// The tags: recognised by their letter (the character after "<" or "</",
// a to z folded), then within a letter by the prefixes the rest begins with;
// several prefixes of one letter can apply to the same tag. Tags of an
// unknown letter are consumed and change nothing. The text attributes are
// here; pictures, lists, indents, paragraphs, backgrounds and rules have
// files of their own.
#include <string>

#include "corvane/renderer/line_pass.h"
#include "corvane/renderer/pixels.h"
#include "corvane/renderer/tag_attributes.h"
#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

// Tag texts start at a fixed character of the tag: "<FONT face" from the
// 5th, "<R a" from the 3rd.
constexpr std::size_t FontTextStart = 5;
constexpr std::size_t RotationTextStart = 3;

bool HasClose(const LinePass& pass) {
    return pass.rest.find('>', pass.rest.front()) != RemainingMarkup::npos;
}

// Text from here is turned by the angle of "a", in whole degrees
// counter-clockwise; rotations do not nest.
void OpenRotation(LinePass& pass) {
    pass.canvas.rotation = ParseIntValue(QuotedValue(TagText(pass.rest, RotationTextStart), "a"));
}

void SetStyle(LinePass& pass, FontStyle style, bool on) {
    if (on) {
        pass.canvas.font.style.add(style);
    } else {
        pass.canvas.font.style.remove(style);
    }
}

// A link: underlined, in the link colour, and its target remembered.
void OpenAnchor(LinePass& pass) {
    SetStyle(pass, FontStyle::Underline, true);
    if (!pass.options().ignoreColors) pass.canvas.font.color = pass.options().urlColor;
    pass.state().anchorHref = LinkTarget(pass.rest);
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
    BlockState& state = pass.state();
    switch (letter) {
        case 'A':
            OpenAnchor(pass);
            break;
        case 'B':
            if (rest.startsWithNoCase("<BR>")) pass.lineDone = true;
            if (rest.startsWithNoCase("<B>")) SetStyle(pass, FontStyle::Bold, true);
            // Hidden blinking text takes the colour of what surrounds the block.
            if (rest.startsWithNoCase("<BLINK") && !pass.options().blinkVisible) {
                pass.canvas.font.color = pass.block.surroundingColor;
            }
            if (rest.startsWithNoCase("<BODY")) ApplyBodyTag(pass);
            break;
        case 'F':
            if (HasClose(pass)) OpenFont(pass);
            break;
        case 'H':
            ApplyRuleTag(pass);
            break;
        case 'I':
            if (rest.startsWithNoCase("<I>")) SetStyle(pass, FontStyle::Italic, true);
            if (rest.startsWithNoCase("<IND")) ApplyIndentTag(pass);
            if (rest.startsWithNoCase("<IMG")) ApplyPictureTag(pass);
            break;
        case 'L':
            ApplyListItemTag(pass);
            break;
        case 'P':
            if (HasClose(pass)) ApplyParagraphTag(pass);
            break;
        case 'R':
            OpenRotation(pass);
            break;
        case 'S':
            if (rest.startsWithNoCase("<S>")) SetStyle(pass, FontStyle::StrikeOut, true);
            if (rest.startsWithNoCase("<SUB>")) state.subActive = true;
            if (rest.startsWithNoCase("<SUP>")) state.supActive = true;
            if (rest.startsWithNoCase("<SHAD>")) state.shadowed = true;
            break;
        case 'U':
            // "<UL>" opens a list and does not underline.
            if (rest.startsWithNoCase("<UL>")) {
                state.listLevel = AddPixels(state.listLevel, 1);
            } else {
                SetStyle(pass, FontStyle::Underline, true);
            }
            break;
        case 'Z':
            state.hidden = true;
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
    BlockState& state = pass.state();
    switch (letter) {
        case 'A':
            CloseAnchor(pass);
            break;
        case 'B':
            // "</BLINK>" ends blinking and leaves bold on.
            if (rest.startsWithNoCase("</BL")) {
                pass.canvas.font.color = pass.block.baseFont.color;
            } else {
                SetStyle(pass, FontStyle::Bold, false);
            }
            break;
        case 'F':
            CloseFont(pass);
            break;
        case 'I':
            SetStyle(pass, FontStyle::Italic, false);
            break;
        case 'P':
            CloseParagraph(pass);
            break;
        case 'R':
            pass.canvas.rotation = 0;
            break;
        case 'S': {
            // "</SUB>" and "</SUP>" each end both.
            const char fourth = FourthCharacter(rest);
            if (fourth == 'U') {
                state.subActive = false;
                state.supActive = false;
            } else if (fourth == 'H') {
                state.shadowed = false;
            } else {
                SetStyle(pass, FontStyle::StrikeOut, false);
            }
            break;
        }
        case 'U':
            // At list level 0 "</UL>" ends underlining like any closing U tag.
            if (rest.startsWithNoCase("</UL>") && state.listLevel > 0) {
                --state.listLevel;
            } else {
                SetStyle(pass, FontStyle::Underline, false);
            }
            break;
        case 'Z':
            state.hidden = false;
            break;
        default:
            break;
    }
}

}  // namespace

// A tag without a letter, "<" or "</" at the end, changes nothing; nor does
// any letter that no tag has.
void ApplyTag(LinePass& pass) {
    const TagLetter tag = ReadTagLetter(pass.rest);
    if (tag.closing) {
        ApplyClosingTag(pass, tag.letter);
    } else {
        ApplyOpeningTag(pass, tag.letter);
    }
}

}  // namespace corvane
