// What the tests of the cell cache share: cells of every kind of markup the
// cache keeps, and canvas operations written out one a line, so that a failed
// comparison of two drawings shows where they part.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "corvane/renderer/recording_canvas.h"

namespace corvane {

// Pairs a short name with a markup string and writes recorded canvas operations as text.
// CellCorpus hands out one shared, constant table of cells, while Described keeps the order of the
// operations and calls Describe for each. Two drawings can then be compared as vectors of strings,
// element by element.
struct CorpusCell {
    const char* name;
    const char* markup;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CorpusCell; a failure then names the cell, such as Wrapped.
inline void PrintTo(const CorpusCell& cell, std::ostream* out) {
    *out << cell.name;
}

// Pictures come from an image list of at least two pictures.
inline const std::vector<CorpusCell>& CellCorpus() {
    // Built on the first call and kept until the program ends, so references to its cells stay
    // good between tests.
    static const std::vector<CorpusCell> cells = {
        {"Plain", "Golf GTI"},
        {"Bold", "<B>Golf</B> GTI"},
        {"Colours", "<FONT color=\"clred\" bgcolor=\"clyellow\">31000</FONT> <I>eur</I>"},
        {"SystemColour", "<FONT color=\"clhighlight\">chosen</FONT>"},
        {"Link", "<A href=\"https://www.vw.com\">vw.com</A> site"},
        {"List", "<UL><LI>one<LI>two</UL>"},
        {"ParagraphBand", "<P align=\"right\" bgcolor=\"clsilver\">right</P>left"},
        {"Body", "<BODY bgcolor=\"clyellow\">body text"},
        {"SubAndSuperscript", "H<SUB>2</SUB>O x<SUP>2</SUP>"},
        {"Shadow", "<SHAD>shade</SHAD>"},
        {"Rule", "above<HR>below"},
        {"Pictures", "<IMG src=\"idx:0\"> <IMG src=\"idx:1\" align=\"middle\">two"},
        {"HashTag", "<#1> tag"},
        {"Wrapped", "a long text that wraps over the width of its cell into lines"},
        {"Empty", ""},
        {"StyledAndHidden", "<U>under</U> <S>struck</S> <Z>hidden</Z><IND x=\"30\">on"},
        {"FaceAndSize", "<FONT face=\"DejaVu Serif\" size=\"12\">big</FONT>"},
    };
    return cells;
}

inline std::string Describe(const CanvasOperation& operation) {
    std::ostringstream out;
    const TRect& r = operation.rect;
    out << static_cast<int>(operation.kind) << " \"" << operation.text << "\" " << r.left << "," << r.top
        << "," << r.right << "," << r.bottom;
    // Font, background and rotation are written for text only: other operations that differ just
    // in these give equal lines.
    if (operation.kind == CanvasOperation::Kind::Text) {
        const Font& font = operation.font;
        out << " font " << font.name << " " << font.height << " " << font.color << " " << int{font.charset};
        // One sign a style, in this fixed order: bold and underlined gives "+-+-".
        for (FontStyle style :
             {FontStyle::Bold, FontStyle::Italic, FontStyle::Underline, FontStyle::StrikeOut}) {
            out << (font.style.has(style) ? "+" : "-");
        }
        // A missing background reads "none", which keeps it apart from colour 0.
        out << " on " << (operation.background ? std::to_string(*operation.background) : "none") << " turned "
            << operation.rotation;
    }
    out << " colour " << operation.color << (operation.large ? " large" : "");
    return out.str();
}

inline std::vector<std::string> Described(const std::vector<CanvasOperation>& operations) {
    std::vector<std::string> lines;
    for (const CanvasOperation& operation : operations) lines.push_back(Describe(operation));
    return lines;
}

}  // namespace corvane
