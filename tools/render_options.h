// The command line of corvane-render, read into a plain struct. Parsing only
// looks at the argument texts: it opens no file and needs no Qt, so every
// rule and every error message can be checked in isolation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "corvane/renderer/color.h"
#include "corvane/renderer/font.h"
#include "corvane/renderer/rect.h"

namespace corvane {

enum class MetricsKind { Real, Fixed };

struct ImageListSize {
    int width = 0;
    int height = 0;
    int count = 0;
};

struct CanvasPoint {
    int x = 0;
    int y = 0;
};

struct RenderOptions {
    std::string markup;                     // the MARKUP argument, unless markupFile is set
    std::optional<std::string> markupFile;  // --file: the markup is that file's bytes
    TRect rect{0, 0, 200, 100};
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;  // points
    FontStyles fontStyle;
    TColor fontColor = clWindowText;
    TColor background = clWindow;
    MetricsKind metrics = MetricsKind::Real;
    std::optional<ImageListSize> images;
    TColor urlColor = clBlue;
    std::optional<CanvasPoint> hit;  // set: hit-test at this point instead of painting
    bool measureOnly = false;
    std::optional<std::string> pngFile;
    std::optional<std::string> outlineFile;  // --outline: print the tree the file gives, nothing else
    bool printCells = false;                 // --cells: with --outline, each node's cells instead
    bool printOperations = false;
    bool showHelp = false;
};

struct ParsedArguments {
    RenderOptions options;
    std::string error;  // one line without the program name; empty when the arguments are good
};

// The arguments after the program name. "--help" ends parsing at once; "--"
// makes every later argument the markup, so a markup may begin with "-".
ParsedArguments ParseRenderArguments(const std::vector<std::string>& arguments);

// The text --help prints.
const char* RenderUsage();

}  // namespace corvane
