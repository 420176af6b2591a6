// The header above the tree, apart from any window system: where it stands,
// which section a press falls on, and where each section and its caption are
// painted.
//
// Sections are painted from left to right, each as wide as its width; the
// last, and any that comes within a pixel of the right end or passes it,
// reaches the right end, and no later section is painted. With no sections
// one empty section fills the header:
//
//     client 512, widths 100 50 50   ->  [0,100) [100,150) [150,512)
//     client 400, widths 300 300 50  ->  [0,300) [300,400)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "corvane/renderer/rect.h"

namespace corvane {

// Where the header stands when it is made, whatever the settings say: its
// top this far above the tree's, and this high.
constexpr int InitialHeaderOffset = 16;
constexpr int InitialHeaderHeight = 18;
// The header's bottom rows lie over the tree's top rows.
constexpr int HeaderOverlap = 2;
// A caption stands two pixels inside its section on every side.
constexpr int CaptionInset = 2;

// How high a header is for one caption line of this height to fit in it:
// inside its one-pixel frame, below the caption's inset and above the
// section's one-pixel bevel; never lower than InitialHeaderHeight, which
// fits a line of 13 (8 points of "MS Sans Serif").
int FittingHeaderHeight(int captionLineHeight);

// Where a header of this height stands above a tree whose outer rectangle is
// `tree`, in the same parent: as far left, one pixel narrower, its bottom
// HeaderOverlap pixels over the tree's top.
TRect HeaderAbove(const TRect& tree, int height);

// A section as the header holds it: its width as the header reads it and its
// caption (markup).
struct HeaderSection {
    int width = 0;
    std::string caption;
};

// The section a press at client x falls on: a section runs from just right
// of its left edge through its right edge; -1 left of them all, and for a
// header without sections.
int SectionAt(const std::vector<HeaderSection>& sections, int clientX);

// A section as it is painted: its area, cut to a pixel beyond either end of
// the client area so that its bevel there stays out of sight, and its
// caption's rectangle, which keeps its true place.
struct PaintedSection {
    TRect area;
    TRect captionRect;
    const std::string* caption;
    // Which section it is; -1 for the one that stands in for no sections.
    int index;
};

// Each section in the order it is painted, in a client area this wide and high.
void ForEachPaintedSection(const std::vector<HeaderSection>& sections, int clientWidth, int clientHeight,
                           const std::function<void(const PaintedSection&)>& paint);

}  // namespace corvane
