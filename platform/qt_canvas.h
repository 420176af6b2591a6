// The canvas on a QPainter: a widget's paint event or a QImage. Text is
// measured and drawn with the same realised font, so that the renderer's
// layout and the pixels agree.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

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
    struct RealizedFont {
        Font font;
        QFont qfont;
        QFontMetrics metrics;
    };
    // The renderer measures each run twice and then draws it; shaping the
    // text once for all three is most of the cost of a run.
    struct ShapedText {
        std::string bytes;
        QString text;
        int advance = 0;
    };

    const RealizedFont& realizedFont();
    const ShapedText& shaped(std::string_view bytes);
    void paintText(const RealizedFont& realized, const QString& text, const QRect& cell);

    QPainter& painter_;
    std::optional<RealizedFont> realized_;
    std::optional<ShapedText> lastShaped_;
};

}  // namespace corvane
