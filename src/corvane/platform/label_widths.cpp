/*
 * Measures labels and keeps each width in a table indexed by node, where -1 means unmeasured.
 * ASCII text is summed from per-character advances, which are looked up on first use after a font
 * change; Qt measures other text. measure() stores both kinds of result through remember().
 */
#include "corvane/platform/label_widths.h"

#include <algorithm>
#include <limits>

#include "corvane/platform/font_cache.h"

namespace corvane {

LabelWidths::LabelWidths(const QFont& font) : metrics_(font) {}

void LabelWidths::setFont(const QFont& font) {
    metrics_ = QFontMetrics(font);
    advancesKnown_ = false;
    clear();
}

void LabelWidths::clear() {
    widths_.clear();
    widths_.shrink_to_fit();
}

int LabelWidths::measure(NodeId node, std::string_view label) {
    const std::optional<long long> ascii = asciiWidth(label);
    return remember(node, ascii ? *ascii : metrics_.horizontalAdvance(ToQString(label)));
}

// Nodes come in order of their ids as a tree is built: the table grows some
// way past the node at once rather than once a node.
int LabelWidths::remember(NodeId node, long long width) {
    constexpr std::size_t Ahead = 4096;
    // Node 10 in an empty table makes 4,106 entries, all unmeasured; without this the write below
    // would pass the end.
    if (widths_.size() <= node) widths_.resize(std::size_t{node} + Ahead, -1);
    // The cap lets up to four widths be added within int.
    widths_[node] = static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max() / 4));
    return widths_[node];
}

std::optional<long long> LabelWidths::asciiWidth(std::string_view text) {
    if (!advancesKnown_) learnAdvances();
    long long width = 0;
    for (char byte : text) {
        // A plain char may be signed, so a byte from 0x80 up could become a negative index.
        const auto code = static_cast<unsigned char>(byte);
        if (code >= asciiAdvances_.size() || byte == '\t') return std::nullopt;
        width += asciiAdvances_[code];
    }
    return width;
}

void LabelWidths::forget(NodeId node) {
    if (node < widths_.size()) widths_[node] = -1;
}

void LabelWidths::learnAdvances() {
    for (std::size_t code = 0; code < asciiAdvances_.size(); ++code)
        asciiAdvances_[code] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(code)));
    advancesKnown_ = true;
}

}  // namespace corvane
