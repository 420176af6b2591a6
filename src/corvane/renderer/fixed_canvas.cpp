/*
 * Gives layout a surface whose metrics follow from the font size and the number of characters
 * alone, and whose painting calls do nothing. Pictures are bare sizes registered under a path or
 * name; the load calls look them up and build a new FixedPicture for each hit. A picture must
 * therefore be registered before the markup that shows it is rendered.
 */
#include "corvane/renderer/fixed_canvas.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "corvane/renderer/pixels.h"
#include "corvane/renderer/text_encoding.h"

namespace corvane {
namespace {

// S: the font size in points, taken as a magnitude so that a negative size
// from markup cannot give negative extents.
std::int64_t PointSize(const Font& font) {
    // Widened before the sign is dropped, since the most negative int has no positive counterpart
    // in its own type.
    return std::llabs(static_cast<std::int64_t>(font.size()));
}

constexpr std::int32_t SmallIconSide = 16;
constexpr std::int32_t LargeIconSide = 32;

}  // namespace

FixedPicture::FixedPicture(std::string name, int width, int height)
    : Picture(std::move(name)), width_(width), height_(height) {}

FixedImageList::FixedImageList(int width, int height, int count)
    : width_(width), height_(height), count_(count) {}

PicturePtr FixedImageList::picture(int index) const {
    if (index < 0 || index >= count_) return nullptr;
    return std::make_shared<FixedPicture>("idx:" + std::to_string(index), width_, height_);
}

void FixedMetricsCanvas::addPictureFile(const std::string& path, int width, int height) {
    files_[path] = Size{width, height};
}

void FixedMetricsCanvas::addBrokenPictureFile(const std::string& path) {
    // An entry without a size is a file that exists but cannot be read: loading it throws, while a
    // path with no entry gives null. Registering the path again replaces the entry.
    files_[path] = std::nullopt;
}

void FixedMetricsCanvas::addPictureResource(const std::string& name, int width, int height) {
    resources_[name] = Size{width, height};
}

int FixedMetricsCanvas::textHeight(std::string_view) {
    // Size 10 and size -10 both give 20.
    return ClampPixels(2 * PointSize(font));
}

int FixedMetricsCanvas::textWidth(std::string_view text) {
    return ClampPixels(PointSize(font) * static_cast<std::int64_t>(CountCharacters(text, font.name)));
}

TRect FixedMetricsCanvas::measureText(std::string_view text, TRect rect) {
    // The incoming right and bottom are ignored: at size 10, "abc" placed at left 5, top 7 gives
    // right 35 and bottom 27.
    rect.right = AddPixels(rect.left, textWidth(text));
    rect.bottom = AddPixels(rect.top, textHeight(text));
    return rect;
}

void FixedMetricsCanvas::drawText(std::string_view, const TRect&) {}

void FixedMetricsCanvas::fillRect(const TRect&, TColor) {}

void FixedMetricsCanvas::drawLine(int, int, int, int, TColor) {}

PicturePtr FixedMetricsCanvas::loadPictureFile(std::string_view path) {
    const auto found = files_.find(path);
    if (found == files_.end()) return nullptr;
    if (!found->second) throw InvalidPictureError();
    return std::make_shared<FixedPicture>("file://" + std::string(path), found->second->width,
                                          found->second->height);
}

PicturePtr FixedMetricsCanvas::loadPictureResource(std::string_view name) {
    const auto found = resources_.find(name);
    if (found == resources_.end()) return nullptr;
    return std::make_shared<FixedPicture>("res://" + std::string(name), found->second.width,
                                          found->second.height);
}

void FixedMetricsCanvas::drawPicture(const Picture&, const TRect&) {}

void FixedMetricsCanvas::tilePicture(const Picture&, const TRect&) {}

// The size depends on large alone; the source is not looked up, and stretch and scale do not
// change the result.
IconSize FixedMetricsCanvas::drawSystemIcon(int, int, std::string_view, bool large, bool, bool, double) {
    const std::int32_t side = large ? LargeIconSide : SmallIconSide;
    return {side, side};
}

}  // namespace corvane
