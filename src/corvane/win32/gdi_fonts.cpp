/*
 * Creates GDI fonts from the renderer's Font and shares them through one cache for the whole
 * process. RealizeGdiFont looks a font up by everything that shapes it; on a miss it constructs a
 * GdiFont, which creates the handle, reads the metrics through the caller's device context and
 * settles how text() will read bytes. The cache has no lock, so calls must not overlap.
 */
#include "corvane/win32/gdi_fonts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <unordered_map>

#include "corvane/win32/wide_text.h"
#include "corvane/renderer/symbol_encoding.h"

namespace corvane {
namespace {

// Markup can ask for any font size; sizes stop far above any cell.
constexpr std::int64_t MaxPixelHeight = 4096;
// Height 0 asks for the default size, 8 points at 96 pixels per inch.
constexpr std::int32_t DefaultHeight = -11;
// A bound that keeps hostile markup from growing the cache without end.
constexpr std::size_t MaxFonts = 256;

// The remainder keeps the sign in C++, hence the second step: -90 becomes 270, and 450 becomes 90.
// Equal turns thus share one cache entry.
int NormalizedRotation(int degrees) {
    return (degrees % 360 + 360) % 360;
}

// A negative height is the character height and a positive one the cell
// height, in pixels at 96 per inch; the device's resolution scales them.
LONG DeviceHeight(std::int32_t height, int pixelsPerInch) {
    if (height == 0) height = DefaultHeight;
    // Widened before abs, because the lowest 32-bit value has no positive counterpart. The limit
    // applies before scaling, so a finer device can still get more than 4096 pixels.
    const std::int64_t magnitude = std::min(std::abs(std::int64_t{height}), MaxPixelHeight);
    // Half the divisor is added to round to the nearest: the default -11 at 144 pixels per inch
    // gives (1584 + 48) / 96 = 17, returned as -17.
    const std::int64_t scaled = (magnitude * pixelsPerInch + ScreenPixelsPerInch / 2) / ScreenPixelsPerInch;
    return static_cast<LONG>(height < 0 ? -scaled : scaled);
}

LOGFONTW ToLogFont(const Font& font, int rotation, int pixelsPerInch) {
    LOGFONTW logFont{};
    logFont.lfHeight = DeviceHeight(font.height, pixelsPerInch);
    // GDI counts in tenths of a degree, so 90 becomes 900. Escapement and orientation must agree
    // in GDI's default graphics mode.
    logFont.lfEscapement = rotation * 10;
    logFont.lfOrientation = rotation * 10;
    logFont.lfWeight = font.style.has(FontStyle::Bold) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.style.has(FontStyle::Italic);
    logFont.lfUnderline = font.style.has(FontStyle::Underline);
    logFont.lfStrikeOut = font.style.has(FontStyle::StrikeOut);
    logFont.lfCharSet = font.charset;
    logFont.lfOutPrecision = rotation != 0 ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = ToWideText(font.name);
    // Cut to leave room for the terminator, which the zeroed structure already supplies.
    const std::size_t length = std::min(face.size(), std::size(logFont.lfFaceName) - 1);
    std::copy_n(face.begin(), length, logFont.lfFaceName);
    return logFont;
}

// Holds each input that ToLogFont depends on. An input added there must be added here, to the
// comparison too, or the cache returns a font made for another request.
struct FontKey {
    std::string name;
    std::int32_t height;
    FontStyles style;
    std::uint8_t charset;
    int rotation;
    int pixelsPerInch;
    bool operator==(const FontKey& other) const {
        return height == other.height && style == other.style && charset == other.charset &&
               rotation == other.rotation && pixelsPerInch == other.pixelsPerInch && name == other.name;
    }
};

struct FontKeyHash {
    std::size_t operator()(const FontKey& key) const {
        std::size_t hash = std::hash<std::string>()(key.name);
        // One bit for each style, so bold and underline together give 1 + 4 = 5.
        const int styleBits = key.style.has(FontStyle::Bold) | key.style.has(FontStyle::Italic) << 1 |
                              key.style.has(FontStyle::Underline) << 2 |
                              key.style.has(FontStyle::StrikeOut) << 3;
        for (int part : {static_cast<int>(key.height), styleBits, static_cast<int>(key.charset), key.rotation,
                         key.pixelsPerInch}) {
            hash = hash * 31 + static_cast<std::size_t>(part);
        }
        return hash;
    }
};

using FontMap = std::unordered_map<FontKey, std::shared_ptr<const GdiFont>, FontKeyHash>;

FontMap& Fonts() {
    static FontMap fonts;
    return fonts;
}

bool CanTurn(const TEXTMETRICW& metrics) {
    return (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
}

}  // namespace

GdiFont::GdiFont(const Font& font, int rotation, HDC dc) {
    const int turn = NormalizedRotation(rotation);
    LOGFONTW logFont = ToLogFont(font, turn, GetDeviceCaps(dc, LOGPIXELSY));
    realize(logFont, dc);
    // The font mapper keeps a bitmap face asked for by name, which then does
    // not turn: a TrueType font of its family stands in.
    if (turn != 0 && !CanTurn(metrics_)) {
        // Deleted here because realize overwrites handle_; it has already taken the font out of
        // the device context.
        DeleteObject(handle_);
        logFont.lfFaceName[0] = L'\0';
        // The upper four bits hold the family and the lower four the pitch flags. With the face
        // name cleared, the family guides GDI's choice.
        logFont.lfPitchAndFamily = static_cast<BYTE>(metrics_.tmPitchAndFamily & 0xF0);
        realize(logFont, dc);
    }
    // The name is the one asked for, while the character set is that of the font GDI actually
    // found.
    if (IsSymbolFace(font.name)) {
        reading_ = metrics_.tmCharSet == SYMBOL_CHARSET ? Reading::SymbolBytes : Reading::SymbolCharacters;
    }
}

void GdiFont::realize(const LOGFONTW& logFont, HDC dc) {
    handle_ = CreateFontIndirectW(&logFont);
    if (handle_ == nullptr) throw std::bad_alloc();
    // Selected only to read its metrics. Putting the previous font back also leaves this one free
    // to be deleted.
    const HGDIOBJ previous = SelectObject(dc, handle_);
    GetTextMetricsW(dc, &metrics_);
    SelectObject(dc, previous);
}

GdiFont::~GdiFont() {
    DeleteObject(handle_);
}

std::wstring GdiFont::text(std::string_view bytes) const {
    switch (reading_) {
        case Reading::Markup:
            return ToWideText(bytes);
        case Reading::SymbolCharacters:
            return ToWideText(DecodeSymbolText(bytes));
        case Reading::SymbolBytes:
            break;
    }
    std::wstring text;
    text.reserve(bytes.size());
    // Through unsigned char, so that byte 0xB7 becomes 0x00B7 and is not sign-extended to 0xFFB7.
    for (const char byte : bytes) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return text;
}

std::shared_ptr<const GdiFont> RealizeGdiFont(const Font& font, int rotation, HDC dc) {
    FontMap& fonts = Fonts();
    FontKey key{font.name,
                font.height,
                font.style,
                font.charset,
                NormalizedRotation(rotation),
                GetDeviceCaps(dc, LOGPIXELSY)};
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    // Entries carry no record of use, so the whole map is emptied at once.
    if (fonts.size() >= MaxFonts) fonts.clear();
    // Made before it is inserted, so a failed creation leaves no entry behind.
    auto realized = std::make_shared<const GdiFont>(font, rotation, dc);
    fonts.emplace(std::move(key), realized);
    return realized;
}

}  // namespace corvane
