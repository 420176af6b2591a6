// The header above the control's tree: one section per column, every
// caption drawn as markup (links in the control's link colour, pictures from
// its image list), a background colour of its own, and left and right
// clicks reported with the section under the mouse.
#pragma once

#include <QColor>
#include <vector>

#include "corvane/core/control/header_sections.h"
#include "corvane/qt/control/blinking.h"
#include "corvane/qt/control/events.h"
#include "corvane/qt/header_base.h"
#include "corvane/renderer/color.h"

namespace corvane {

class TCorvane;

class TCVHeader : public HeaderBase {
    Q_OBJECT
    // Through the property system as a QColor (property_values.h).
    Q_PROPERTY(QColor Color READ colorProperty WRITE setColorProperty NOTIFY colorChanged)

public:
    // Made by its control, which places it, fills its sections and handles
    // its events.
    explicit TCVHeader(TCorvane& owner);

    TCorvane& owner() const { return owner_; }
    TColor color() const { return color_; }
    void setColor(TColor color);

    // The section a press at client x falls on: a section runs from just
    // right of its left edge through its right edge; -1 left of them all.
    int sectionAt(int clientX) const;
    // The blink of the captions' text after BLINK tags.
    BlinkPhase& blinkPhase() { return blink_; }

    TCVHeaderClickEvent OnClick;
    TCVHeaderClickEvent OnRightClick;

signals:
    void colorChanged();
    void clicked(int sectionIdx);
    void rightClicked(int sectionIdx);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The height follows the font, unless the program set one.
    void changeEvent(QEvent* event) override;

private:
    QColor colorProperty() const;
    void setColorProperty(const QColor& color);

    // The sections as the core paints them and finds presses on them.
    std::vector<HeaderSection> sections() const;

    TCorvane& owner_;
    TColor color_;
    BlinkPhase blink_{*this};
};

}  // namespace corvane
