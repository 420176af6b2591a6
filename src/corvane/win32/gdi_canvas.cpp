#include "corvane/win32/gdi_canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "corvane/win32/gdi_colors.h"
#include "corvane/win32/gdi_coordinates.h"
#include "corvane/win32/gdi_fonts.h"
#include "corvane/win32/gdi_picture.h"
#include "corvane/win32/gdi_picture_files.h"
#include "corvane/win32/win32_image_list.h"
#include "corvane/win32/win32_system_icons.h"
#include "corvane/renderer/pixels.h"

namespace corvane {
namespace {

// One line, its bottom on the rectangle's bottom, tabs expanded, "&" shown as
// it is, clipped to the rectangle; measured with the same layout.
constexpr UINT DrawFlags = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
constexpr UINT MeasureFlags = DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;

constexpr double Pi = 3.14159265358979323846;

// Colour changes only what is drawn, so it does not ask for a new font.
bool SameTypeface(const Font& a, const Font& b) {
    return a.height == b.height && a.style == b.style && a.charset == b.charset && a.name == b.name;
}

int Length(const std::wstring& text) {
    return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

}  // namespace

GdiCanvas::GdiCanvas(HDC dc) : dc_(dc), savedState_(SaveDC(dc)) {
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBkMode(dc_, TRANSPARENT);
}

// The fonts the canvas holds go after the device context has let go of them.
GdiCanvas::~GdiCanvas() {
    RestoreDC(dc_, savedState_);
}

const GdiFont& GdiCanvas::uprightFont() {
    if (!upright_ || !SameTypeface(uprightFor_, font)) {
        upright_ = RealizeGdiFont(font, 0, dc_);
        uprightFor_ = font;
    }
    select(upright_);
    return *upright_;
}

void GdiCanvas::select(const std::shared_ptr<const GdiFont>& realized) {
    if (selected_ == realized) return;
    SelectObject(dc_, realized->handle());
    selected_ = realized;
}

// The font must be selected. Text without tabs is measured directly; tabs
// expand as DrawTextW expands them when it draws.
int GdiCanvas::width(const GdiFont& realized, std::string_view bytes) {
    const std::wstring text = realized.text(bytes);
    if (text.find(L'\t') == std::wstring::npos) {
        SIZE extent{};
        GetTextExtentPoint32W(dc_, text.data(), Length(text), &extent);
        return extent.cx;
    }
    RECT measured{};
    DrawTextW(dc_, text.data(), Length(text), &measured, MeasureFlags);
    return measured.right - measured.left;
}

int GdiCanvas::textHeight(std::string_view) {
    return uprightFont().height();
}

int GdiCanvas::textWidth(std::string_view text) {
    return width(uprightFont(), text);
}

TRect GdiCanvas::measureText(std::string_view text, TRect rect) {
    const GdiFont& realized = uprightFont();
    rect.right = AddPixels(rect.left, width(realized, text));
    rect.bottom = AddPixels(rect.top, realized.lineHeight());
    return rect;
}

void GdiCanvas::setTextColors() {
    SetTextColor(dc_, ToColorRef(font.color));
    if (const std::optional<TColor> background = brush.textBackground()) {
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, ToColorRef(*background));
    } else {
        SetBkMode(dc_, TRANSPARENT);
    }
}

void GdiCanvas::drawText(std::string_view bytes, const TRect& rect) {
    if (bytes.empty()) return;
    if (rotation % 360 != 0) {
        drawRotatedText(bytes, rect);
        return;
    }
    const GdiFont& realized = uprightFont();
    RECT bounds = ToGdiRect(rect);
    if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) return;
    const std::wstring text = realized.text(bytes);
    setTextColors();
    DrawTextW(dc_, text.data(), Length(text), &bounds, DrawFlags);
}

// Turned about the middle of the cell it would have unturned, so that it
// stays where the line left room for it, its background turned with it; it
// may reach above and below the line, but not past the rectangle's right.
// GDI turns the cell about its top-left corner, which therefore goes where
// the turned cell's corner lies.
void GdiCanvas::drawRotatedText(std::string_view bytes, const TRect& rect) {
    const GdiFont& upright = uprightFont();
    const double middleX = rect.left + width(upright, bytes) / 2.0;
    const double middleY = rect.bottom - upright.height() / 2.0;
    const std::shared_ptr<const GdiFont> turned = RealizeGdiFont(font, rotation, dc_);
    const std::wstring text = turned->text(bytes);
    const int saved = SaveDC(dc_);
    IntersectClipRect(dc_, -static_cast<int>(GdiCoordinateLimit), -static_cast<int>(GdiCoordinateLimit),
                      ToGdiCoordinate(rect.right), static_cast<int>(GdiCoordinateLimit));
    SelectObject(dc_, turned->handle());
    SIZE extent{};
    GetTextExtentPoint32W(dc_, text.data(), Length(text), &extent);
    // Along the text (cos, -sin) and down across it (sin, cos): y runs down.
    const double angle = rotation * Pi / 180.0;
    const double halfWidth = extent.cx / 2.0;
    const double halfHeight = turned->height() / 2.0;
    const double x = middleX - halfWidth * std::cos(angle) - halfHeight * std::sin(angle);
    const double y = middleY + halfWidth * std::sin(angle) - halfHeight * std::cos(angle);
    setTextColors();
    ExtTextOutW(dc_, ToGdiCoordinate(std::llround(x)), ToGdiCoordinate(std::llround(y)), 0, nullptr,
                text.data(), static_cast<UINT>(Length(text)), nullptr);
    RestoreDC(dc_, saved);
}

void GdiCanvas::fillRect(const TRect& rect, TColor color) {
    if (color == clNone) return;
    const RECT area = ToGdiRect(rect);
    if (area.left >= area.right || area.top >= area.bottom) return;
    SetDCBrushColor(dc_, ToColorRef(color));
    FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A pen one pixel wide leaves the end point out.
void GdiCanvas::drawLine(int x1, int y1, int x2, int y2, TColor color) {
    if (color == clNone) return;
    SelectObject(dc_, GetStockObject(DC_PEN));
    SetDCPenColor(dc_, ToColorRef(color));
    MoveToEx(dc_, ToGdiCoordinate(x1), ToGdiCoordinate(y1), nullptr);
    LineTo(dc_, ToGdiCoordinate(x2), ToGdiCoordinate(y2));
}

PicturePtr GdiCanvas::loadPictureFile(std::string_view path) {
    return LoadGdiPictureFile(path);
}

PicturePtr GdiCanvas::loadPictureResource(std::string_view name) {
    return LoadGdiPictureResource(name);
}

void GdiCanvas::drawPicture(const Picture& picture, const TRect& rect) {
    const auto* listed = dynamic_cast<const ImageListPicture*>(&picture);
    if (listed != nullptr && rect.width() == listed->width() && rect.height() == listed->height()) {
        ImageList_Draw(listed->list(), listed->index(), dc_, ToGdiCoordinate(rect.left),
                       ToGdiCoordinate(rect.top), ILD_TRANSPARENT);
        return;
    }
    if (const auto* own = dynamic_cast<const GdiPicture*>(&picture)) DrawGdiPicture(dc_, *own, rect);
}

void GdiCanvas::tilePicture(const Picture& picture, const TRect& area) {
    if (const auto* own = dynamic_cast<const GdiPicture*>(&picture)) TileGdiPicture(dc_, *own, area);
}

IconSize GdiCanvas::drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw, bool stretch,
                                   double scale) {
    return DrawWin32SystemIcon(dc_, x, y, source, large, draw, stretch, scale);
}

}  // namespace corvane
