// One pass of the line renderer, shared by the scan loop (markup_line.cpp)
// and the tags (markup_tags.cpp).
#pragma once

#include <string>

#include "renderer/markup_line.h"

namespace corvane {

struct LinePass {
    MarkupBlock& block;
    Canvas& canvas;
    PassKind kind;
    RemainingMarkup& rest;
    TRect line;  // the measuring rectangle, or the positioned one in a second pass
    LineMetrics& metrics;
    std::string* lineMarkup;

    TRect run;              // where the next run is drawn or was last measured
    int trailingSpace = 0;  // width of a blank when the last word ended with one
    bool lineDone = false;  // a tag or a refused word ended the line
    bool lineStop = false;  // a tag must begin the next line and stays unread

    bool drawing() const { return kind == PassKind::Draw; }
    BlockState& state() { return block.state; }
    const DrawMarkupOptions& options() const { return block.options; }
};

// Applies the tag at the front of the rest; consuming it is the caller's job.
void ApplyTag(LinePass& pass);

}  // namespace corvane
