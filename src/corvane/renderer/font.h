// The text state a canvas carries: the font and the brush behind text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "corvane/renderer/color.h"

namespace corvane {

enum class FontStyle : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

class FontStyles {
public:
    FontStyles() = default;
    bool has(FontStyle style) const { return (bits_ & bit(style)) != 0; }
    void add(FontStyle style) { bits_ = static_cast<std::uint8_t>(bits_ | bit(style)); }
    void remove(FontStyle style) { bits_ = static_cast<std::uint8_t>(bits_ & ~bit(style)); }
    bool empty() const { return bits_ == 0; }
    friend bool operator==(FontStyles a, FontStyles b) { return a.bits_ == b.bits_; }
    friend bool operator!=(FontStyles a, FontStyles b) { return a.bits_ != b.bits_; }

private:
    static std::uint8_t bit(FontStyle style) { return static_cast<std::uint8_t>(style); }
    std::uint8_t bits_ = 0;
};

constexpr std::uint8_t DefaultCharset = 1;
constexpr int ScreenPixelsPerInch = 96;

// Fonts are sized as Windows sizes them: a negative height is the character
// height in pixels, a positive one the cell height. The size in points is
// derived at 96 pixels per inch, so height -11 is 8 points.
struct Font {
    std::string name = "MS Sans Serif";
    std::int32_t height = -11;
    FontStyles style;
    TColor color = clWindowText;
    std::uint8_t charset = DefaultCharset;

    std::int32_t size() const;
    void setSize(std::int32_t points);

    friend bool operator==(const Font& a, const Font& b) {
        return a.height == b.height && a.style == b.style && a.color == b.color && a.charset == b.charset &&
               a.name == b.name;
    }
    friend bool operator!=(const Font& a, const Font& b) { return !(a == b); }
};

enum class BrushStyle : std::uint8_t { Solid, Clear };

// Setting a colour makes a clear brush solid, as a canvas brush does; going
// back to no background therefore always means setting the style to clear.
class Brush {
public:
    TColor color() const { return color_; }
    BrushStyle style() const { return style_; }
    void setColor(TColor color) {
        color_ = color;
        style_ = BrushStyle::Solid;
    }
    void setClear() { style_ = BrushStyle::Clear; }

    // The colour text is drawn on, or none while the brush is clear.
    std::optional<TColor> textBackground() const {
        if (style_ == BrushStyle::Clear || color_ == clNone) return std::nullopt;
        return color_;
    }

private:
    TColor color_ = clWindow;
    BrushStyle style_ = BrushStyle::Solid;
};

}  // namespace corvane
