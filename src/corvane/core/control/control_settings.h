// What the control's published settings are, and what they start as: the
// one list both hosts hold. A host applies them to its windows; the core
// reads them where it paints, finds links and answers keys.
#pragma once

#include <string>

#include "corvane/renderer/color.h"
#include "corvane/renderer/image_list.h"

namespace corvane {

// The header above the tree.
struct HeaderLook {
    // Until a host has its header, the height it will give it.
    int height = 18;
    // Whether the program set the height: until it does, the header's
    // height fits its captions' font.
    bool heightSet = false;
    // Whether the user may drag the section borders.
    bool allowResize = true;
    TColor color = clBtnFace;
    // A flat header has no frame.
    bool flat = false;
};

struct ControlSettings {
    bool anchorHint = false;
    bool columnLines = true;
    // Pixels left free at the right of every cell. The column lines' writer
    // ties it to them (4 with lines, 2 without); a new control has 2 although
    // it has lines.
    int cellGap = 2;
    std::string separator = ";";
    // The item height to give the tree view.
    int itemHeight = 16;
    TColor urlColor = clBlue;
    TColor selectionColor = clHighlight;
    TColor selectionFontColor = clHighlightText;
    // Text, lines and frames kept readable on what they are drawn on.
    bool readableColors = true;
    // A cell whose row holds one line ends in "…" where its text is cut.
    bool elideCells = true;
    // A click on a caption sorts by its column.
    bool sortOnHeaderClick = false;
    // Pictures for markup's "idx:" sources; not owned.
    const ImageList* htmlImages = nullptr;
    HeaderLook header;
};

}  // namespace corvane
