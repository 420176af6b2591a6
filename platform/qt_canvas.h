// The canvas on a QPainter: a widget's paint event or a QImage. Text is
// measured and drawn with the same realised font, so that the renderer's
// layout and the pixels agree.
#pragma once

#include <QPainter>
#include <memory>
#include <string_view>

#include "platform/font_cache.h"
#include "renderer/canvas.h"

namespace corvane {

class QtCanvas : public Canvas {
public:
    // The painter stays the caller's; it must outlive the canvas. The canvas
    // sets the painter's font and pen when it draws text and leaves any clip
    // it adds as it found it.
    explicit QtCanvas(QPainter& painter);

    int textHeight(std::string_view text) override;
    int textWidth(std::string_view text) override;
    TRect measureText(std::string_view text, TRect rect) override;
    void drawText(std::string_view text, const TRect& rect) override;

private:
    RealizedFont& realizedFont();
    void paintText(const QString& text, const QRect& cell);

    QPainter& painter_;
    std::shared_ptr<RealizedFont> realized_;
    Font realizedFor_;
};

}  // namespace corvane
