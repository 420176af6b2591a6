// Line ends as a host's text wants them: the plain text of markup ends its
// lines with CR LF or a lone CR (plain_text.h), a Qt tooltip breaks lines at
// LF, and Windows text (the clipboard, a tooltip) at CR LF.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The text with every line end, CR LF, a lone CR or a lone LF, written as
// lineEnd.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd);

}  // namespace corvane
