#include "corvane/platform/label_widths.h"

#include <algorithm>
#include <limits>

#include "corvane/platform/font_cache.h"

namespace corvane {

LabelWidths::LabelWidths(const QFont& font) : metrics_(font) {
    asciiAdvances_.fill(-1);
}

void LabelWidths::setFont(const QFont& font) {
    metrics_ = QFontMetrics(font);
    asciiAdvances_.fill(-1);
    clear();
}

void LabelWidths::clear() {
    widths_.clear();
    widths_.shrink_to_fit();
}

int LabelWidths::measure(NodeId node, std::string_view label) {
    long long width = 0;
    bool ascii = true;
    for (char byte : label) {
        if (static_cast<unsigned char>(byte) >= 0x80 || byte == '\t') {
            ascii = false;
            break;
        }
        width += advance(byte);
    }
    if (!ascii) width = metrics_.horizontalAdvance(ToQString(label));
    if (widths_.size() <= node) widths_.resize(std::size_t{node} + 1, -1);
    widths_[node] = static_cast<int>(std::min<long long>(width, std::numeric_limits<int>::max() / 4));
    return widths_[node];
}

void LabelWidths::forget(NodeId node) {
    if (node < widths_.size()) widths_[node] = -1;
}

int LabelWidths::advance(char ascii) {
    int& advance = asciiAdvances_[static_cast<std::size_t>(ascii)];
    if (advance < 0) advance = metrics_.horizontalAdvance(QChar(ascii));
    return advance;
}

}  // namespace corvane
