#include "corvane/renderer/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace corvane {
namespace {

// Offset of the contrast formula: a screen's own glare.
constexpr double Flare = 0.05;
// Halving a step this often finds it to well below one 8-bit level of any
// channel.
constexpr int SearchSteps = 24;
// Below this OKLab chroma a colour is a grey.
constexpr double GrayChroma = 1e-4;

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

double Linear(int level) {
    return LinearChannels()[static_cast<std::size_t>(level)];
}

int EncodedLevel(double linear) {
    const double value = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// OKLab in polar form: lightness 0 to 1, chroma, hue in radians. Its hue
// stays the hue the eye sees while lightness changes, as HSL's does not
// (lightened blue there turns purple).
struct Lch {
    double lightness;
    double chroma;
    double hue;
};

struct LinearRgb {
    double red, green, blue;
    bool inGamut() const {
        constexpr double Slack = 1e-7;
        return std::min({red, green, blue}) >= -Slack && std::max({red, green, blue}) <= 1 + Slack;
    }
};

Lch ToLch(TColor color) {
    const double red = Linear(RedOf(color)), green = Linear(GreenOf(color)), blue = Linear(BlueOf(color));
    const double l = std::cbrt(0.4122214708 * red + 0.5363325363 * green + 0.0514459929 * blue);
    const double m = std::cbrt(0.2119034982 * red + 0.6806995451 * green + 0.1073969566 * blue);
    const double s = std::cbrt(0.0883024619 * red + 0.2817188376 * green + 0.6299787005 * blue);
    const double lightness = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
    const double a = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double b = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    // The matrices' rounding leaves greys a trace of chroma.
    const double chroma = std::hypot(a, b);
    return {lightness, chroma < GrayChroma ? 0 : chroma, std::atan2(b, a)};
}

LinearRgb ToLinearRgb(double lightness, double chroma, double hue) {
    const double a = chroma * std::cos(hue), b = chroma * std::sin(hue);
    const double l = std::pow(lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// The colour at the lightness and hue, with as much of the chroma as the
// screen's colours hold there.
TColor FromLch(const Lch& lch) {
    LinearRgb rgb = ToLinearRgb(lch.lightness, lch.chroma, lch.hue);
    if (!rgb.inGamut()) {
        double inside = 0, outside = lch.chroma;
        for (int step = 0; step < SearchSteps; ++step) {
            const double middle = (inside + outside) / 2;
            (ToLinearRgb(lch.lightness, middle, lch.hue).inGamut() ? inside : outside) = middle;
        }
        rgb = ToLinearRgb(lch.lightness, inside, lch.hue);
    }
    return RGBColor(EncodedLevel(rgb.red), EncodedLevel(rgb.green), EncodedLevel(rgb.blue));
}

// One way out of the ground's contrast: lighter or darker.
struct Side {
    bool lighter;

    // Lightness and luminance at the side's end: white's or black's.
    double end() const { return lighter ? 1.0 : 0.0; }
    // The luminance that stands `ratio` to 1 from the ground on this side.
    double luminanceAt(double ratio, double ground) const {
        return lighter ? ratio * (ground + Flare) - Flare : (ground + Flare) / ratio - Flare;
    }
    // How far a luminance stands from the ground on this side, below 1 when
    // it lies on the other.
    double ratioOf(double luminance, double ground) const {
        return lighter ? (luminance + Flare) / (ground + Flare) : (ground + Flare) / (luminance + Flare);
    }
};

// The colour of the same hue at the lightness closest to the original,
// between it and the side's end, that is at least `luminance` bright
// (lighter) or at most (darker); none when not even the end is. Luminance
// grows with lightness, so the test changes only once on the way.
std::optional<Lch> NearestLightness(const Lch& start, const Side& side, double luminance) {
    const auto enough = [&](const Lch& lch) {
        const double reached = RelativeLuminance(FromLch(lch));
        return side.lighter ? reached >= luminance : reached <= luminance;
    };
    Lch far = start;
    far.lightness = side.end();
    if (!enough(far)) return std::nullopt;
    Lch near = start;
    for (int step = 0; step < SearchSteps; ++step) {
        Lch middle = start;
        middle.lightness = (near.lightness + far.lightness) / 2;
        (enough(middle) ? far : near) = middle;
    }
    return far;
}

TColor SearchReadableColor(TColor color, TColor background, double minimum) {
    const double ground = RelativeLuminance(background);
    const Lch start = ToLch(color);
    constexpr Side Lighter{true}, Darker{false};
    const std::optional<Lch> lighter = NearestLightness(start, Lighter, Lighter.luminanceAt(minimum, ground));
    const std::optional<Lch> darker = NearestLightness(start, Darker, Darker.luminanceAt(minimum, ground));
    if (!lighter && !darker) {
        // Past about 4.6 to 1 one of white and black always reaches; below
        // that the stronger of the two is the best there is.
        return ContrastRatio(clWhite, background) >= ContrastRatio(clBlack, background) ? clWhite : clBlack;
    }
    const bool lighten =
        lighter && (!darker || lighter->lightness - start.lightness <= start.lightness - darker->lightness);
    const Side& side = lighten ? Lighter : Darker;
    // How far short the colour falls, as a share of the most it can: the
    // minimum squared, for a colour just readable on the other side. It goes
    // that share of the way from the minimum to the side's end, in ratios.
    const double shortfall = std::clamp(
        std::log(minimum / side.ratioOf(RelativeLuminance(color), ground)) / std::log(minimum * minimum), 0.0,
        1.0);
    const double room = side.ratioOf(side.end(), ground) / minimum;
    const double target = minimum * std::pow(room, shortfall);
    const std::optional<Lch> beyond = NearestLightness(start, side, side.luminanceAt(target, ground));
    return FromLch(beyond.value_or(lighten ? *lighter : *darker));
}

}  // namespace

double RelativeLuminance(TColor color) {
    return 0.2126 * Linear(RedOf(color)) + 0.7152 * Linear(GreenOf(color)) + 0.0722 * Linear(BlueOf(color));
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
