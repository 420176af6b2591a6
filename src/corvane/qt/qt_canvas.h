// The canvas on a QPainter: a widget's paint event or a QImage. Text is
// measured and drawn with the same realised font, so that the renderer's
// layout and the pixels agree.
#pragma once

#include <QPainter>
#include <QPalette>
#include <memory>
#include <optional>
#include <string_view>

#include "corvane/qt/picture_files.h"
#include "corvane/renderer/canvas.h"

namespace corvane {

class RealizedFont;

class QtCanvas : public Canvas {
public:
    // The painter stays the caller's; it must outlive the canvas. The canvas
    // sets the painter's font and pen when it draws text and leaves any clip
    // it adds as it found it. System colours are those of the palette of the
    // widget the painter paints on, or the application's on other devices.
    // The pictures it decodes count against `budget`, shared by the canvases
    // of one paint; without one, the canvas is a paint of its own.
    explicit QtCanvas(QPainter& painter, PictureDecodeBudget* budget = nullptr);

    int textHeight(std::string_view text) override;
    int textWidth(std::string_view text) override;
    TRect measureText(std::string_view text, TRect rect) override;
    void drawText(std::string_view text, const TRect& rect) override;
    void fillRect(const TRect& rect, TColor color) override;
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override;
    // Files through OpenPictureFile (picture_files.h), resources through
    // LoadPictureResource (picture_file.h).
    PicturePtr loadPictureFile(std::string_view path) override;
    PicturePtr loadPictureResource(std::string_view name) override;
    // Pictures of other platforms draw nothing.
    void drawPicture(const Picture& picture, const TRect& rect) override;
    void tilePicture(const Picture& picture, const TRect& area) override;
    // Through DrawSystemIcon (system_icons.h).
    IconSize drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw, bool stretch,
                            double scale) override;

private:
    RealizedFont& realizedFont();
    // The pixels a picture of this platform draws, or null.
    const QImage* imageOf(const Picture& picture);
    void paintText(const QString& text, const QRect& cell);
    void paintRotatedText(const QString& text, const QRect& cell, const QRect& bounds);

    QPainter& painter_;
    std::optional<PictureDecodeBudget> ownBudget_;
    PictureDecodeBudget& budget_;
    QPalette palette_;
    std::shared_ptr<RealizedFont> realized_;
    Font realizedFor_;
};

}  // namespace corvane
