// The canvas on a GDI device context: a window's in WM_PAINT or custom draw,
// or a memory device context with a bitmap. Text goes through the wide
// functions, so markup shows the same characters whatever the ANSI code page.
#pragma once

#include <memory>
#include <string_view>

#include "corvane/renderer/canvas.h"
#include "corvane/win32/windows_api.h"

namespace corvane {

class GdiFont;

class GdiCanvas : public Canvas {
public:
    // The device context stays the caller's and must outlive the canvas. The
    // canvas selects fonts, colours, pens and clip regions into it as it
    // draws, and gives it back as it found it when it goes.
    explicit GdiCanvas(HDC dc);

    HDC dc() const { return dc_; }
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    int textHeight(std::string_view text) override;
    int textWidth(std::string_view text) override;
    TRect measureText(std::string_view text, TRect rect) override;
    void drawText(std::string_view text, const TRect& rect) override;
    void fillRect(const TRect& rect, TColor color) override;
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override;
    // Through LoadGdiPictureFile and LoadGdiPictureResource
    // (gdi_picture_files.h).
    PicturePtr loadPictureFile(std::string_view path) override;
    PicturePtr loadPictureResource(std::string_view name) override;
    // Pictures of other platforms draw nothing.
    void drawPicture(const Picture& picture, const TRect& rect) override;
    void tilePicture(const Picture& picture, const TRect& area) override;
    // Through DrawWin32SystemIcon (win32_system_icons.h).
    IconSize drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw, bool stretch,
                            double scale) override;

private:
    // The canvas font unturned, selected into the device context.
    const GdiFont& uprightFont();
    void select(const std::shared_ptr<const GdiFont>& realized);
    int width(const GdiFont& realized, std::string_view bytes);
    void setTextColors();
    void drawRotatedText(std::string_view bytes, const TRect& rect);

    HDC dc_;
    int savedState_;
    std::shared_ptr<const GdiFont> upright_;
    Font uprightFor_;
    // Kept while it is selected into the device context.
    std::shared_ptr<const GdiFont> selected_;
};

}  // namespace corvane
