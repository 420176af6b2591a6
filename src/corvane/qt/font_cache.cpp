#include "corvane/qt/font_cache.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QRawFont>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "corvane/renderer/symbol_encoding.h"
#include "corvane/renderer/text_encoding.h"

namespace corvane {
namespace {

// Markup can ask for any font size, but Qt keeps font metrics in 26.6 fixed
// point: a font 20000 pixels high reports a negative height. Sizes stop far
// above any cell and far below that.
constexpr std::int64_t MaxPixelSize = 4096;
// Height 0 asks for the default size, 8 points at 96 pixels per inch.
constexpr int DefaultPixelSize = 11;
// Bounds that keep hostile markup from growing the caches without end.
constexpr std::size_t MaxFonts = 256;
constexpr std::size_t MaxAdvancesPerFont = 4096;

// A negative height is the character height and a positive one the cell
// height. Qt sizes a font by its em, which is about the character height, so
// a positive height gives a line somewhat taller than asked.
int PixelSize(std::int32_t height) {
    if (height == 0) return DefaultPixelSize;
    const std::int64_t magnitude = std::abs(std::int64_t{height});
    return static_cast<int>(std::min(magnitude, MaxPixelSize));
}

// Fontconfig may find a symbol-encoded font for "Symbol", such as the URW
// font Standard Symbols PS: its glyphs sit at the byte codes, and it has none
// of the characters the bytes stand for. Qt finds its glyphs by those codes
// and merges no other font into a symbol font, so the characters would draw
// nothing there. A font with a glyph for byte $B7 but none for the bullet it
// stands for is taken to be such a font, and the bytes are drawn in it.
bool KeepsGlyphsAtByteCodes(const QFont& qfont) {
    const QRawFont found = QRawFont::fromFont(qfont);
    return found.supportsCharacter(QChar(0xB7)) && !found.supportsCharacter(QChar(0x2022));
}

struct FontKey {
    std::string name;
    std::int32_t height;
    FontStyles style;
    int dpiX;
    int dpiY;
    bool operator==(const FontKey& other) const {
        return height == other.height && style == other.style && dpiX == other.dpiX && dpiY == other.dpiY &&
               name == other.name;
    }
};

struct FontKeyHash {
    std::size_t operator()(const FontKey& key) const {
        std::size_t hash = std::hash<std::string>()(key.name);
        for (int part :
             {static_cast<int>(key.height),
              static_cast<int>(key.style.has(FontStyle::Bold)) | key.style.has(FontStyle::Italic) << 1 |
                  key.style.has(FontStyle::Underline) << 2 | key.style.has(FontStyle::StrikeOut) << 3,
              key.dpiX, key.dpiY}) {
            hash = hash * 31 + static_cast<std::size_t>(part);
        }
        return hash;
    }
};

using FontMap = std::unordered_map<FontKey, std::shared_ptr<RealizedFont>, FontKeyHash>;

// Emptied when the application object goes, before Qt's font machinery does.
FontMap& Fonts() {
    static FontMap* fonts = [] {
        auto* map = new FontMap();
        qAddPostRoutine([] { Fonts().clear(); });
        return map;
    }();
    return *fonts;
}

}  // namespace

QFont ToQFont(const Font& font, const QPaintDevice* device) {
    QFont qfont(ToQString(font.name));
    qfont.setPixelSize(PixelSize(font.height));
    qfont.setBold(font.style.has(FontStyle::Bold));
    qfont.setItalic(font.style.has(FontStyle::Italic));
    qfont.setUnderline(font.style.has(FontStyle::Underline));
    qfont.setStrikeOut(font.style.has(FontStyle::StrikeOut));
    // Realised for the device's resolution, the painter takes the font over
    // without resolving it again on every run.
    return device != nullptr ? QFont(qfont, device) : qfont;
}

QString ToQString(std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::u32string characters = DecodeMarkupText(bytes);
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

Font ToFont(const QFont& qfont) {
    Font font;
    font.name = qfont.family().toStdString();
    font.height = qfont.pixelSize() > 0
                      ? -qfont.pixelSize()
                      : -static_cast<std::int32_t>(qfont.pointSizeF() * ScreenPixelsPerInch / 72.0 + 0.5);
    if (qfont.bold()) font.style.add(FontStyle::Bold);
    if (qfont.italic()) font.style.add(FontStyle::Italic);
    if (qfont.underline()) font.style.add(FontStyle::Underline);
    if (qfont.strikeOut()) font.style.add(FontStyle::StrikeOut);
    font.color = clWindowText;
    return font;
}

RealizedFont::RealizedFont(const Font& font, const QPaintDevice* device)
    : qfont_(ToQFont(font, device)),
      metrics_(qfont_),
      lineHeight_(metrics_.height() + std::max(0, metrics_.leading())),
      reading_(!IsSymbolFace(font.name)         ? Reading::Markup
               : KeepsGlyphsAtByteCodes(qfont_) ? Reading::SymbolBytes
                                                : Reading::SymbolCharacters) {}

QString RealizedFont::text(std::string_view bytes) const {
    if (reading_ == Reading::Markup) return ToQString(bytes);
    if (reading_ == Reading::SymbolBytes) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    const std::u32string characters = DecodeSymbolText(bytes);
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

int RealizedFont::advance(std::string_view bytes) {
    auto found = advances_.find(std::string(bytes));
    if (found != advances_.end()) return found->second;
    const QString text = this->text(bytes);
    const int width =
        text.contains(u'\t') ? metrics_.size(TabbedLine, text).width() : metrics_.horizontalAdvance(text);
    if (advances_.size() >= MaxAdvancesPerFont) advances_.clear();
    advances_.emplace(std::string(bytes), width);
    return width;
}

std::shared_ptr<RealizedFont> RealizeFont(const Font& font, const QPaintDevice* device) {
    FontMap& fonts = Fonts();
    FontKey key{font.name, font.height, font.style, device ? device->logicalDpiX() : 0,
                device ? device->logicalDpiY() : 0};
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    if (fonts.size() >= MaxFonts) fonts.clear();
    auto realized = std::make_shared<RealizedFont>(font, device);
    fonts.emplace(std::move(key), realized);
    return realized;
}

}  // namespace corvane
