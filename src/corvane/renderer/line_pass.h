// One pass of the line renderer, shared by the scan loop (markup_line.cpp)
// and the tags (markup_tags.cpp and the files of the larger tags).
#pragma once

#include <cstdint>
#include <string>

#include "corvane/renderer/markup_line.h"

namespace corvane {

struct LinePass {
    MarkupBlock& block;
    Canvas& canvas;
    PassKind kind;
    RemainingMarkup& rest;
    TRect line;  // the measuring rectangle, or the positioned one in a second pass
    LineMetrics& metrics;
    std::string* lineMarkup;

    TRect run;                  // where the next run is drawn or was last measured
    int trailingSpace = 0;      // width of a blank when the last word ended with one
    bool lineDone = false;      // a tag or a refused word ended the line
    bool lineStop = false;      // a tag must begin the next line and stays unread
    bool listItemSeen = false;  // a list item stands on this line
    int textRuns = 0;           // text runs read so far, hidden ones too
    LineCut lastCut{};          // in an elide pass: the last place where "…" fits

    bool drawing() const { return kind == PassKind::Draw; }
    // The first pass decides where the line ends; a second one goes over
    // exactly the markup the first took, so it never ends the line early.
    bool firstPass() const { return kind == PassKind::Measure || kind == PassKind::Elide; }
    // The room of the line, A.
    std::int64_t available() const { return static_cast<std::int64_t>(line.right) - line.left; }
    BlockState& state() { return block.state; }
    const DrawMarkupOptions& options() const { return block.options; }
};

// Applies the tag at the front of the rest; consuming it is the caller's job.
void ApplyTag(LinePass& pass);

// The larger tags, each in a file of its own.
void ApplyPictureTag(LinePass& pass);    // IMG
void ApplyBodyTag(LinePass& pass);       // BODY: block background
void ApplyListItemTag(LinePass& pass);   // any tag of letter L
void ApplyIndentTag(LinePass& pass);     // IND
void ApplyParagraphTag(LinePass& pass);  // P
void CloseParagraph(LinePass& pass);     // closing P
void ApplyRuleTag(LinePass& pass);       // any tag of letter H
// The band of a paragraph with a background, painted at the start of every
// draw pass while the paragraph lasts.
void PaintParagraphBand(LinePass& pass);

}  // namespace corvane
