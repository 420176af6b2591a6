// Measuring node labels as a desktop tree view measures them for its
// horizontal range: the advances of the label's characters in the view's
// font, added up without kerning. Text of ASCII characters alone, nearly every
// label, is added up from a table of the font's advances; any other goes
// through Qt. The view keeps the widths found in its own table (NodeStates).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <optional>
#include <string_view>

namespace corvane {

class LabelWidths {
public:
    explicit LabelWidths(const QFont& font);

    void setFont(const QFont& font);

    int measure(std::string_view label);
    // The width of a text of ASCII characters without TABs, from the table;
    // nullopt for any other text, which only Qt can measure as a whole.
    std::optional<long long> asciiWidth(std::string_view text) {
        if (!advancesKnown_) learnAdvances();
        long long width = 0;
        for (char byte : text) {
            const auto code = static_cast<unsigned char>(byte);
            if (code >= asciiAdvances_.size() || byte == '\t') return std::nullopt;
            width += asciiAdvances_[code];
        }
        return width;
    }
    // A width as it is kept: at most a quarter of int's range, so that adding
    // an indent to it cannot overflow.
    static int Kept(long long width);

private:
    void learnAdvances();

    QFontMetrics metrics_;
    // Looked up all at once when first needed after the font was set.
    std::array<int, 128> asciiAdvances_{};
    bool advancesKnown_ = false;
};

}  // namespace corvane
