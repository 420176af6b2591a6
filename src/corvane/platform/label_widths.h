// The widths of the nodes' labels, as a desktop tree view measures them for
// its horizontal range: the advances of the label's characters in the view's
// font, added up without kerning, each label measured once until its text or
// the font changes. Text of ASCII characters alone, nearly every label, is
// added up from a table of the font's advances; any other goes through Qt.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <array>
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
    void forget(NodeId node);

private:
    int advance(char ascii);

    QFontMetrics metrics_;
    // -1 for a character not looked up yet.
    std::array<int, 128> asciiAdvances_;
    std::vector<int> widths_;
};

}  // namespace corvane
