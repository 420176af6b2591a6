// The header's settings as the control publishes them. Until the control's
// window exists there is no header: the settings read their defaults and
// drop what is written, except the height, which is kept for later. Once the
// header exists they read and write the header itself.
#pragma once

#include <QObject>

#include "corvane/control/column_item.h"
#include "corvane/renderer/color.h"

namespace corvane {

class TCorvane;

class THeaderSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool AllowResize READ allowResize WRITE setAllowResize)
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(bool Flat READ flat WRITE setFlat)
    Q_PROPERTY(corvane::Font Font READ fontValue WRITE setFont)
    Q_PROPERTY(int Height READ height WRITE setHeight)

public:
    explicit THeaderSettings(TCorvane& owner);

    TCorvane& OwnerControl() const { return owner_; }

    bool allowResize() const;
    void setAllowResize(bool allow);
    TColor color() const;
    void setColor(TColor color);
    // Flat means no frame around the header.
    bool flat() const;
    void setFlat(bool flat);
    // The control's own font, the same object: changing it through here
    // changes the control's font. Assigning another font does nothing.
    Font& font() const;
    void setFont(const Font&) {}
    int height() const;
    // Also places the header above the control again at its new height.
    void setHeight(int height);

private:
    Font fontValue() const { return font(); }

    TCorvane& owner_;
    int storedHeight_ = 18;
};

}  // namespace corvane
