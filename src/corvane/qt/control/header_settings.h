// The header's settings as the control publishes them. Until the control's
// window exists there is no header: the settings read the defaults of the
// control's settings (control_settings.h) and drop what is written, except
// the height, which is kept for later. Once the header exists they read and
// write the header itself, and keep the control's settings up to date.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

#include "corvane/core/control/control_settings.h"
#include "corvane/renderer/color.h"
#include "corvane/renderer/font.h"

namespace corvane {

class TCorvane;

class THeaderSettings : public QObject {
    Q_OBJECT
    // Colours and fonts through the property system as QColor and QFont
    // (property_values.h).
    Q_PROPERTY(bool AllowResize READ allowResize WRITE setAllowResize NOTIFY allowResizeChanged)
    Q_PROPERTY(QColor Color READ colorProperty WRITE setColorProperty NOTIFY colorChanged)
    Q_PROPERTY(bool Flat READ flat WRITE setFlat NOTIFY flatChanged)
    Q_PROPERTY(QFont Font READ fontProperty WRITE setFontProperty NOTIFY fontChanged)
    Q_PROPERTY(int Height READ height WRITE setHeight NOTIFY heightChanged)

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
    // Until the program sets a height, the header's fits its font.
    int height() const;
    // Also places the header above the control again at its new height.
    void setHeight(int height);

signals:
    // Each after a change of the value it reads; the font's when the
    // control's font is assigned.
    void allowResizeChanged();
    void colorChanged();
    void flatChanged();
    void fontChanged();
    void heightChanged();

private:
    // The control fits the header to its font.
    friend class TCorvane;
    void applyHeight(int height);

    QColor colorProperty() const;
    void setColorProperty(const QColor& color);
    QFont fontProperty() const;
    void setFontProperty(const QFont&) {}

    HeaderLook& look() const;

    TCorvane& owner_;
};

}  // namespace corvane
