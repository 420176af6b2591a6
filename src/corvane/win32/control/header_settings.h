// The settings of the header above TreeList's tree, by the names TCorvane's
// header settings have on Qt. The header exists with the control, so every
// write takes effect at once: the values are the control's settings
// (control_settings.h), the header follows them.
#pragma once

#include "corvane/renderer/color.h"

namespace corvane {

class TreeList;

class THeaderSettings {
public:
    explicit THeaderSettings(TreeList& owner) : owner_(owner) {}
    THeaderSettings(const THeaderSettings&) = delete;
    THeaderSettings& operator=(const THeaderSettings&) = delete;

    // Until the program sets a height, the header's fits the control's font.
    int height() const;
    // The header keeps its place above the tree at its new height.
    void setHeight(int height);
    bool allowResize() const;
    // Without it the section borders cannot be dragged.
    void setAllowResize(bool allow);
    TColor color() const;
    void setColor(TColor color);
    // A flat header has no frame.
    bool flat() const;
    void setFlat(bool flat);

private:
    TreeList& owner_;
};

}  // namespace corvane
