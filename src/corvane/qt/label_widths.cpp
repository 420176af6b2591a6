/*
 * Adds up a label's width from a table of advances filled on first use, leaves text the table
 * cannot measure to Qt, and bounds the result.
 */
#include "corvane/qt/label_widths.h"

#include <algorithm>
#include <limits>

#include "corvane/qt/font_cache.h"

namespace corvane {

LabelWidths::LabelWidths(const QFont& font) : metrics_(font) {}

void LabelWidths::setFont(const QFont& font) {
    metrics_ = QFontMetrics(font);
    // The table still holds the old font's advances; the next asciiWidth refills it.
    advancesKnown_ = false;
}

int LabelWidths::measure(std::string_view label) {
    const std::optional<long long> ascii = asciiWidth(label);
    return Kept(ascii ? *ascii : metrics_.horizontalAdvance(ToQString(label)));
}

int LabelWidths::Kept(long long width) {
    // With a 32-bit int the ceiling is 536870911.
    return static_cast<int>(std::clamp<long long>(width, 0, std::numeric_limits<int>::max() / 4));
}

void LabelWidths::learnAdvances() {
    for (std::size_t code = 0; code < asciiAdvances_.size(); ++code)
        asciiAdvances_[code] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(code)));
    advancesKnown_ = true;
}

}  // namespace corvane
