#include "corvane/qt/control/cv_header.h"

#include <QMouseEvent>
#include <QPainter>

#include "corvane/qt/colors.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/control/property_values.h"
#include "corvane/qt/font_cache.h"
#include "corvane/qt/qt_canvas.h"
#include "corvane/renderer/blink_tag.h"
#include "corvane/renderer/pixels.h"

namespace corvane {

TCVHeader::TCVHeader(TCorvane& owner)
    : HeaderBase(owner.parentWidget()), owner_(owner), color_(owner.settings().header.color) {}

void TCVHeader::setColor(TColor color) {
    const bool changed = color != color_;
    color_ = color;
    update();
    if (changed) emit colorChanged();
}

QColor TCVHeader::colorProperty() const {
    return ColorProperty(color_);
}

void TCVHeader::setColorProperty(const QColor& color) {
    setColor(ColorFromProperty(color, color_));
}

std::vector<HeaderSection> TCVHeader::sections() const {
    std::vector<HeaderSection> sections;
    for (int i = 0; i < sectionCount(); ++i) sections.push_back({sectionWidth(i), sectionCaption(i)});
    return sections;
}

int TCVHeader::sectionAt(int clientX) const {
    return SectionAt(sections(), AddPixels(clientX, offset()));
}

// Every section is painted whatever part is repainted, so each paint finds
// all the captions that blink. Sections and captions paint the client area
// only, never the frame. The sections are laid out unscrolled over the
// client width and the offset, and painted moved left by the offset.
void TCVHeader::paintEvent(QPaintEvent*) {
    blink_.beginPaint();
    QPainter painter(this);
    paintFrame(painter);
    const QRect client = clientRect();
    painter.translate(client.topLeft());
    painter.setClipRect(QRect(0, 0, client.width(), client.height()));
    painter.translate(-offset(), 0);
    const QPoint origin = client.topLeft() - QPoint(offset(), 0);
    QtCanvas canvas(painter);
    canvas.font = ToFont(font());
    canvas.brush.setColor(color_);
    owner_.paintHeaderSections(canvas, sections(), AddPixels(client.width(), offset()), client.height(),
                               color_, blink_.visible(), [&](const PaintedSection& section) {
                                   const TRect& area = section.area;
                                   const QRect rect(area.left, area.top, area.width(), area.height());
                                   paintRaisedBevel(painter, rect);
                                   if (HoldsBlinkTag(*section.caption))
                                       blink_.addBlinking(rect.translated(origin));
                               });
    blink_.endPaint();
}

// The base's handling first, which may start a drag; the click is reported
// whatever the section, also -1, and also when a drag starts.
void TCVHeader::mousePressEvent(QMouseEvent* event) {
    HeaderBase::mousePressEvent(event);
    const int section = sectionAt(toClient(event->position().toPoint()).x());
    if (event->button() == Qt::LeftButton) {
        if (OnClick) OnClick(this, section);
        emit clicked(section);
    } else if (event->button() == Qt::RightButton) {
        if (OnRightClick) OnRightClick(this, section);
        emit rightClicked(section);
    }
}

void TCVHeader::changeEvent(QEvent* event) {
    HeaderBase::changeEvent(event);
    if (event->type() == QEvent::FontChange) owner_.fitHeaderHeight();
}

void TCVHeader::hideEvent(QHideEvent* event) {
    blink_.stop();
    HeaderBase::hideEvent(event);
}

}  // namespace corvane
