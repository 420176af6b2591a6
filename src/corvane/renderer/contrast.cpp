#include "corvane/renderer/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace corvane {
namespace {

// Offset of the contrast formula: a screen's own glare.
constexpr double Flare = 0.05;
// Halving the lightness step this often finds it to well below one 8-bit
// level of any channel.
constexpr int SearchSteps = 24;

const std::array<double, 256>& LinearChannels() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> linear{};
        for (int level = 0; level < 256; ++level) {
            const double value = level / 255.0;
            linear[static_cast<std::size_t>(level)] =
                value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return table;
}

struct Hsl {
    double hue;  // 0 to 6, in sixths of the circle
    double saturation;
    double lightness;
};

Hsl ToHsl(TColor color) {
    const double red = RedOf(color) / 255.0;
    const double green = GreenOf(color) / 255.0;
    const double blue = BlueOf(color) / 255.0;
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    const double lightness = (high + low) / 2;
    const double chroma = high - low;
    if (chroma == 0) return {0, 0, lightness};
    const double saturation = chroma / (1 - std::abs(2 * lightness - 1));
    double hue = high == red     ? std::fmod((green - blue) / chroma + 6, 6)
                 : high == green ? (blue - red) / chroma + 2
                                 : (red - green) / chroma + 4;
    return {hue, saturation, lightness};
}

TColor FromHsl(const Hsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double second = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    const double base = hsl.lightness - chroma / 2;
    double red = 0, green = 0, blue = 0;
    switch (static_cast<int>(hsl.hue) % 6) {
        case 0:
            red = chroma, green = second;
            break;
        case 1:
            red = second, green = chroma;
            break;
        case 2:
            green = chroma, blue = second;
            break;
        case 3:
            green = second, blue = chroma;
            break;
        case 4:
            red = second, blue = chroma;
            break;
        default:
            red = chroma, blue = second;
            break;
    }
    const auto level = [base](double channel) {
        return static_cast<int>(std::lround(std::clamp(channel + base, 0.0, 1.0) * 255));
    };
    return RGBColor(level(red), level(green), level(blue));
}

// The colour at the lightness closest to the original, between it and
// `towards` (0 or 1), whose luminance satisfies `enough`; none when not even
// the end does. Luminance grows with lightness, so the test changes only once
// on the way.
template <typename Enough>
std::optional<Hsl> NearestLightness(const Hsl& start, double towards, const Enough& enough) {
    Hsl end = start;
    end.lightness = towards;
    if (!enough(RelativeLuminance(FromHsl(end)))) return std::nullopt;
    double near = start.lightness;
    double far = towards;
    for (int step = 0; step < SearchSteps; ++step) {
        Hsl middle = start;
        middle.lightness = (near + far) / 2;
        (enough(RelativeLuminance(FromHsl(middle))) ? far : near) = middle.lightness;
    }
    end.lightness = far;
    return end;
}

TColor SearchReadableColor(TColor color, TColor background, double minimum) {
    const double ground = RelativeLuminance(background);
    const Hsl start = ToHsl(color);
    const std::optional<Hsl> lighter = NearestLightness(
        start, 1.0, [&](double luminance) { return luminance + Flare >= minimum * (ground + Flare); });
    const std::optional<Hsl> darker = NearestLightness(
        start, 0.0, [&](double luminance) { return ground + Flare >= minimum * (luminance + Flare); });
    if (lighter && darker) {
        const bool lightenLess = lighter->lightness - start.lightness <= start.lightness - darker->lightness;
        return FromHsl(lightenLess ? *lighter : *darker);
    }
    if (lighter) return FromHsl(*lighter);
    if (darker) return FromHsl(*darker);
    // Past about 4.6 to 1 one of white and black always reaches; below that
    // the stronger of the two is the best there is.
    return ContrastRatio(clWhite, background) >= ContrastRatio(clBlack, background) ? clWhite : clBlack;
}

}  // namespace

double RelativeLuminance(TColor color) {
    const auto& linear = LinearChannels();
    return 0.2126 * linear[static_cast<std::size_t>(RedOf(color))] +
           0.7152 * linear[static_cast<std::size_t>(GreenOf(color))] +
           0.0722 * linear[static_cast<std::size_t>(BlueOf(color))];
}

double ContrastRatio(TColor a, TColor b) {
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + Flare) / (std::min(first, second) + Flare);
}

// Text is drawn in few colours on few backgrounds, run after run: the last
// answers are kept, so that each pair is searched for once.
TColor ReadableColor(TColor color, TColor background, double minimum) {
    if (ContrastRatio(color, background) >= minimum) return color;
    struct Answer {
        TColor color, background;
        double minimum;
        TColor readable;
    };
    thread_local std::array<Answer, 16> answers{};
    thread_local std::size_t next = 0;
    for (const Answer& answer : answers) {
        if (answer.color == color && answer.background == background && answer.minimum == minimum) {
            return answer.readable;
        }
    }
    const TColor readable = SearchReadableColor(color, background, minimum);
    answers[next] = {color, background, minimum, readable};
    next = (next + 1) % answers.size();
    return readable;
}

}  // namespace corvane
