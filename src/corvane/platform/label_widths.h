// The widths of the nodes' labels, as a desktop tree view measures them for
// its horizontal range: the advances of the label's characters in the view's
// font, added up without kerning, each label measured once until its text or
// the font changes. Text of ASCII characters alone, nearly every label, is
// added up from a table of the font's advances; any other goes through Qt.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "corvane/platform/tree_nodes.h"

namespace corvane {

class LabelWidths {
public:
    explicit LabelWidths(const QFont& font);

    // Forgets every width: the font changed, or the nodes were cleared.
    void setFont(const QFont& font);
    void clear();

    bool measured(NodeId node) const { return node < widths_.size() && widths_[node] >= 0; }
    // Only for a measured node.
    int width(NodeId node) const { return widths_[node]; }
    int measure(NodeId node, std::string_view label);
    // Keeps a width worked out with asciiWidth() by a caller that gets the
    // label in pieces.
    int remember(NodeId node, long long width);
    void forget(NodeId node);

    // The width of a text of ASCII characters without TABs, from the table;
    // nullopt for any other text, which only Qt can measure as a whole.
    std::optional<long long> asciiWidth(std::string_view text);

private:
    void learnAdvances();

    QFontMetrics metrics_;
    // Looked up all at once when first needed after the font was set.
    std::array<int, 128> asciiAdvances_{};
    bool advancesKnown_ = false;
    std::vector<int> widths_;
};

}  // namespace corvane
