// A 32-bit surface in a memory device context for the Win32 tests to draw
// on, and ways to read its pixels back. Pixels read as 0xRRGGBB.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "corvane/win32/dib_section.h"
#include "corvane/win32/gdi_canvas.h"
#include "corvane/renderer/rect.h"

namespace corvane {

// Stands in the namespace of TRect, where GoogleTest's argument-dependent lookup finds it when a
// comparison fails.
inline void PrintTo(const TRect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

}  // namespace corvane

namespace corvane::testing {

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;

class Surface {
public:
    explicit Surface(int width = 240, int height = 60, std::uint32_t paper = White)
        : bitmap_(width, height), dc_(bitmap_.handle()), paper_(paper) {
        // The top byte starts at 0xFF, opaque; pixel() masks it off again, so whatever drawing
        // leaves there does not reach a comparison.
        std::fill_n(bitmap_.pixels(), width * height, 0xFF000000u | paper);
    }

    HDC dc() const { return dc_.handle(); }
    int width() const { return bitmap_.width(); }
    int height() const { return bitmap_.height(); }
    std::uint32_t paper() const { return paper_; }

    std::uint32_t pixel(int x, int y) const {
        // GDI may hold drawing calls back in a batch; without the flush the bitmap's memory could
        // be read before they reach it.
        GdiFlush();
        // Neither coordinate is checked, so callers must keep within width() and height().
        return bitmap_.pixels()[y * bitmap_.width() + x] & 0xFFFFFFu;
    }

    // The smallest rectangle holding every pixel that passes; empty when none does.
    TRect bounds(const std::function<bool(std::uint32_t)>& passes) const {
        // Starts with no rectangle rather than a zero one, which std::min would keep stuck to the
        // origin. A lone pixel at (6, 5) gives {6, 5, 7, 6}, as right and bottom are exclusive.
        std::optional<TRect> found;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (!passes(pixel(x, y))) continue;
                if (!found) found = TRect{x, y, x + 1, y + 1};
                found->left = std::min(found->left, x);
                found->top = std::min(found->top, y);
                found->right = std::max(found->right, x + 1);
                found->bottom = std::max(found->bottom, y + 1);
            }
        }
        return found.value_or(TRect{});
    }

    // Ink is whatever differs from the paper, so something drawn in exactly the paper's colour
    // goes unseen.
    TRect inkBounds() const {
        return bounds([this](std::uint32_t pixel) { return pixel != paper_; });
    }

    int count(const std::function<bool(int, int, std::uint32_t)>& counted) const {
        int total = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) total += counted(x, y, pixel(x, y)) ? 1 : 0;
        }
        return total;
    }

    // A result of 0 means that all ink lies in the box, whose right and bottom edges are
    // exclusive.
    int inkOutside(const TRect& box) const {
        return count([&](int x, int y, std::uint32_t pixel) {
            return pixel != paper_ && !(x >= box.left && x < box.right && y >= box.top && y < box.bottom);
        });
    }

    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> all;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) all.push_back(pixel(x, y));
        }
        return all;
    }

private:
    // Must stay ahead of dc_, which is built from this bitmap's handle and is destroyed before it.
    DibSection bitmap_;
    BitmapDc dc_;
    std::uint32_t paper_;
};

// Touching edges count as inside. An empty inner rectangle gets no special treatment: {0, 0, 0, 0}
// is not in {2, 3, 18, 19}, as 0 < 2.
inline bool Contains(const TRect& outer, const TRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline Font TestFont(std::string name = "MS Sans Serif", std::int32_t height = -11) {
    Font font;
    font.name = std::move(name);
    font.height = height;
    font.color = clBlack;
    return font;
}

// A canvas on the surface in the cells' font, black on a clear brush, so
// that whatever is not paper was drawn through the canvas.
class Sheet {
public:
    explicit Sheet(int width = 240, int height = 60, std::uint32_t paper = White)
        : surface_(width, height, paper), canvas_(surface_.dc()) {
        canvas_.font = TestFont();
        canvas_.brush.setClear();
    }

    GdiCanvas& canvas() { return canvas_; }
    const Surface& surface() const { return surface_; }

private:
    // Must stay ahead of canvas_, whose constructor takes this surface's device context; the
    // canvas is then also destroyed first.
    Surface surface_;
    GdiCanvas canvas_;
};

}  // namespace corvane::testing
