#include "corvane/qt/control/cv_header.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "corvane/qt/control/corvane.h"
#include "corvane/qt/control/property_values.h"
#include "corvane/qt/colors.h"
#include "corvane/qt/font_cache.h"
#include "corvane/qt/qt_canvas.h"
#include "corvane/renderer/blink_tag.h"
#include "corvane/renderer/draw_markup.h"

namespace corvane {
namespace {

// A caption stands two pixels inside its section on every side.
constexpr int CaptionInset = 2;

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

TCVHeader::TCVHeader(TCorvane& owner) : HeaderBase(owner.parentWidget()), owner_(owner) {}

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

int TCVHeader::sectionAt(int clientX) const {
    int index = 0;
    long long sum = 0;
    while (sum < clientX && index < sectionCount()) sum += sectionWidth(index++);
    return index - 1;
}

// Sections from left to right, each as wide as its stored width; the last,
// and any that comes within a pixel of the right end, reaches the right end.
// With no sections one empty section fills the header. Every section is
// painted whatever part is repainted, so each paint finds all the captions
// that blink.
void TCVHeader::paintEvent(QPaintEvent*) {
    blink_.beginPaint();
    QPainter painter(this);
    paintFrame(painter);
    const QRect client = clientRect();
    painter.translate(client.topLeft());
    // Sections and captions paint the client area only, never the frame.
    painter.setClipRect(QRect(0, 0, client.width(), client.height()));
    QtCanvas canvas(painter);
    canvas.font = ToFont(font());
    canvas.brush.setColor(color_);
    const int width = client.width();
    const int height = client.height();
    std::string caption;
    int index = 0;
    // Edges in 64 bits: the widths that code writes can be anything. A
    // section is painted from a pixel beyond either end at most, which keeps
    // its bevel there out of sight; its caption keeps its true place.
    const auto onScreen = [width](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>(x, -1, std::int64_t{width} + 1));
    };
    std::int64_t right = 0;
    do {
        std::int64_t sectionWidth = 0;
        if (index < sectionCount()) {
            sectionWidth = this->sectionWidth(index);
            caption = sectionCaption(index);
            ++index;
        }
        const std::int64_t left = right;
        right = left + sectionWidth;
        if (width - right < 2 || index == sectionCount()) right = width;
        const QRect section(onScreen(left), 0, onScreen(right) - onScreen(left), height);
        painter.fillRect(section, ToQColor(color_));
        const TRect captionRect{ClampToInt(left + CaptionInset), CaptionInset,
                                ClampToInt(right - CaptionInset), height - CaptionInset};
        DrawMarkupResult result;
        try {
            DrawMarkup(canvas, caption, captionRect, owner_.paintingOptions(blink_.visible()), result);
        } catch (const std::exception& error) {
            owner_.reportPaintError(error.what());
        }
        paintRaisedBevel(painter, section);
        if (HoldsBlinkTag(caption)) blink_.addBlinking(section.translated(client.topLeft()));
    } while (right != width);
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

void TCVHeader::hideEvent(QHideEvent* event) {
    blink_.stop();
    HeaderBase::hideEvent(event);
}

}  // namespace corvane
