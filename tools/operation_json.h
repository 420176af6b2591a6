// The tool's output lines: one JSON object per drawing operation and the
// final line with the outputs of DrawMarkup. Colours are written resolved,
// as "#rrggbb", so system colours show what the palette made of them.
#pragma once

#include <string>

#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/recording_canvas.h"

namespace corvane {

// Needs a QGuiApplication: system colours resolve from its palette.
std::string OperationJson(const CanvasOperation& operation);

std::string ResultJson(bool result, const DrawMarkupResult& output);

}  // namespace corvane
