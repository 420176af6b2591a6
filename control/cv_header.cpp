#include "control/cv_header.h"

#include <QMouseEvent>
#include <QPainter>

#include "control/corvane.h"
#include "platform/colors.h"
#include "platform/font_cache.h"
#include "platform/qt_canvas.h"
#include "renderer/draw_markup.h"

namespace corvane {
namespace {

// A caption stands two pixels inside its section on every side.
constexpr int CaptionInset = 2;

}  // namespace

TCVHeader::TCVHeader(TCorvane& owner) : HeaderBase(owner.parentWidget()), owner_(owner) {}

void TCVHeader::setColor(TColor color) {
    color_ = color;
    update();
}

int TCVHeader::sectionAt(int clientX) const {
    int index = 0;
    long long sum = 0;
    while (sum < clientX && index < sectionCount()) sum += sectionWidth(index++);
    return index - 1;
}

// Sections from left to right, each as wide as its stored width; the last,
// and any that comes within a pixel of the right end, reaches the right end.
// With no sections one empty section fills the header.
void TCVHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFrame(painter);
    const QRect client = clientRect();
    painter.translate(client.topLeft());
    QtCanvas canvas(painter);
    canvas.font = ToFont(font());
    canvas.brush.setColor(color_);
    const int width = client.width();
    QRect section(0, 0, 0, client.height());
    std::string caption;
    int index = 0;
    do {
        int sectionWidth = 0;
        if (index < sectionCount()) {
            sectionWidth = this->sectionWidth(index);
            caption = sectionCaption(index);
            ++index;
        }
        const int left = section.left() + section.width();
        int right = left + sectionWidth;
        if (width - right < 2 || index == sectionCount()) right = width;
        section = QRect(left, 0, right - left, client.height());
        painter.fillRect(section, ToQColor(color_));
        const TRect captionRect{section.left() + CaptionInset, section.top() + CaptionInset,
                                section.left() + section.width() - CaptionInset,
                                section.top() + section.height() - CaptionInset};
        DrawMarkupResult result;
        DrawMarkup(canvas, caption, captionRect,
                   DrawMarkupOptions::Painting(owner_.htmlImages(), owner_.urlColor()), result);
        paintRaisedBevel(painter, section);
    } while (section.left() + section.width() != width);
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

}  // namespace corvane
