/*
 * Turns the argument texts of the command line into RenderOptions or a one-line error.
 * ParseRenderArguments walks the arguments once, finds each option's row in kOptionRules and calls
 * its setter, which parses the value and stores it or returns false. Rules between options wait
 * for checkCombination after the loop, so they do not depend on the order of the options. An
 * option given again overwrites its earlier value. With an error, the returned options hold only
 * what was read up to then.
 */
#include "tools/render_options.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

// Font sizes and picture lists beyond these would only make the tool allocate
// without showing anything new; markup can still ask for any size itself.
constexpr int kMaxFontSize = 1000;
// The limits in this group are repeated as plain numbers in RenderUsage and in the --png message
// of checkCombination, so a change has to reach those texts too.
constexpr int kMaxImageSide = 256;
constexpr int kMaxImageCount = 256;
// The largest image QPainter's raster engine paints reliably.
constexpr std::int64_t kMaxPngSide = 32767;

// from_chars takes a leading minus but no plus sign or space, and reports a number that does not
// fit an int as an error. Comparing stop with end refuses trailing characters: "12px" stops after
// "12" and is invalid.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// Both bounds belong to the range: with 1 and 1000, "1000" passes and "0" does not.
std::optional<int> parseIntInRange(std::string_view text, int low, int high) {
    const std::optional<int> value = parseInt(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

// Exactly N whole numbers divided by separator: "1,2,3,4".
template <std::size_t N>
std::optional<std::array<int, N>> parseIntList(std::string_view text, char separator) {
    std::array<int, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        // The last number takes all the text that is left, so a surplus separator ends up inside
        // it and parseInt refuses it: "1,2,3" for two numbers fails on "2,3". Too few numbers fail
        // earlier, when find meets no separator.
        const std::size_t end = i + 1 < N ? text.find(separator) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::optional<int> value = parseInt(text.substr(0, end));
        if (!value) return std::nullopt;
        values[i] = *value;
        // Skips the separator as well, except after the last number, where end + 1 would reach
        // past the text.
        text.remove_prefix(i + 1 < N ? end + 1 : end);
    }
    return values;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Seven characters are "#" and six digits, so HexToColor is called only with the full form; "#fff"
// goes on to the name lookup instead.
bool isHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (const char c : text.substr(1)) {
        if (!isHexDigit(c)) return false;
    }
    return true;
}

// Changes only A to Z and does not depend on the locale; bytes of other characters stay as they
// are.
std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return lower;
}

// "#RRGGBB" or a name of the markup's colour table in any case. The table
// gives 0 both for "clblack" and for a name it lacks, so black is told apart
// by name.
std::optional<TColor> parseColor(std::string_view text) {
    if (isHexColor(text)) return HexToColor(text);
    const std::string name = lowerAscii(text);
    const TColor color = ColorNameToColor(name);
    // "clBlack" arrives here in lower case and passes, while a misspelt "clblak" also gives black
    // and is refused. "#000000" never gets this far. A further name for black would be refused
    // unless it is listed here.
    if (color == clBlack && name != "clblack") return std::nullopt;
    return color;
}

// One unknown letter makes the whole value invalid: "Bi" gives bold and italic, "bx" gives
// nothing. An empty text is valid and means no style.
std::optional<FontStyles> parseStyle(std::string_view letters) {
    FontStyles styles;
    for (const char letter : lowerAscii(letters)) {
        switch (letter) {
            case 'b':
                styles.add(FontStyle::Bold);
                break;
            case 'i':
                styles.add(FontStyle::Italic);
                break;
            case 'u':
                styles.add(FontStyle::Underline);
                break;
            case 's':
                styles.add(FontStyle::StrikeOut);
                break;
            default:
                return std::nullopt;
        }
    }
    return styles;
}

// Stores a parsed value into the options; false when the text is not valid.
template <typename T, typename U>
bool store(const std::optional<T>& value, U& target) {
    // An invalid value leaves the target as it was.
    if (value) target = *value;
    return value.has_value();
}

// The edges are stored as given, negative or in reverse order; only --png asks for a positive
// size, in pngRectFits.
bool setRect(RenderOptions& options, std::string_view text) {
    const auto values = parseIntList<4>(text, ',');
    if (values) options.rect = TRect{(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    return values.has_value();
}

// The field is written even when the text is empty, but the false result then ends parsing with an
// error. The setters for file names work the same way.
bool setFontName(RenderOptions& options, std::string_view text) {
    options.fontName = std::string(text);
    return !text.empty();
}

bool setFontSize(RenderOptions& options, std::string_view text) {
    return store(parseIntInRange(text, 1, kMaxFontSize), options.fontSize);
}

bool setFontStyle(RenderOptions& options, std::string_view text) {
    return store(parseStyle(text), options.fontStyle);
}

bool setFontColor(RenderOptions& options, std::string_view text) {
    return store(parseColor(text), options.fontColor);
}

bool setBackground(RenderOptions& options, std::string_view text) {
    return store(parseColor(text), options.background);
}

bool setUrlColor(RenderOptions& options, std::string_view text) {
    return store(parseColor(text), options.urlColor);
}

// Compared exactly, unlike colours and style letters, so "Real" is invalid.
bool setMetrics(RenderOptions& options, std::string_view text) {
    if (text == "real") options.metrics = MetricsKind::Real;
    if (text == "fixed") options.metrics = MetricsKind::Fixed;
    return text == "real" || text == "fixed";
}

bool setImages(RenderOptions& options, std::string_view text) {
    const auto values = parseIntList<3>(text, 'x');
    if (!values) return false;
    const auto [width, height, count] = *values;
    // Nothing is stored until all three numbers pass. A count of 0 is allowed while a side of 0 is
    // not: "16x16x0" gives an empty list, which is still different from giving no --images at all.
    if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide) return false;
    if (count < 0 || count > kMaxImageCount) return false;
    options.images = ImageListSize{width, height, count};
    return true;
}

bool setHit(RenderOptions& options, std::string_view text) {
    const auto values = parseIntList<2>(text, ',');
    if (values) options.hit = CanvasPoint{(*values)[0], (*values)[1]};
    return values.has_value();
}

bool setMarkupFile(RenderOptions& options, std::string_view text) {
    options.markupFile = std::string(text);
    return !text.empty();
}

bool setPngFile(RenderOptions& options, std::string_view text) {
    options.pngFile = std::string(text);
    return !text.empty();
}

bool setOutlineFile(RenderOptions& options, std::string_view text) {
    options.outlineFile = std::string(text);
    return !text.empty();
}

// The assignment is also the result, so a flag can never be reported as invalid. The unnamed value
// is there only to fit the signature of OptionRule::apply.
bool setPrintCells(RenderOptions& options, std::string_view) {
    return options.printCells = true;
}
bool setMeasureOnly(RenderOptions& options, std::string_view) {
    return options.measureOnly = true;
}
bool setPrintOperations(RenderOptions& options, std::string_view) {
    return options.printOperations = true;
}
bool setShowHelp(RenderOptions& options, std::string_view) {
    return options.showHelp = true;
}

// takesValue decides whether the parser uses up the next argument; when it is false, apply
// receives an empty text.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    bool (*apply)(RenderOptions& options, std::string_view value);  // false: the value is invalid
};

// A new option needs a setter, a row here, a larger array size and an entry in RenderUsage. A size
// larger than the number of rows compiles, but leaves rows whose apply is null.
constexpr std::array<OptionRule, 17> kOptionRules = {{
    {"--rect", true, setRect},
    {"--font", true, setFontName},
    {"--size", true, setFontSize},
    {"--style", true, setFontStyle},
    {"--color", true, setFontColor},
    {"--background", true, setBackground},
    {"--metrics", true, setMetrics},
    {"--images", true, setImages},
    {"--url-color", true, setUrlColor},
    {"--hit", true, setHit},
    {"--file", true, setMarkupFile},
    {"--png", true, setPngFile},
    {"--outline", true, setOutlineFile},
    {"--cells", false, setPrintCells},
    {"--measure-only", false, setMeasureOnly},
    {"--ops", false, setPrintOperations},
    {"--help", false, setShowHelp},
}};

// The whole argument must equal the name, so "--size=10" is unknown. The pointer stays valid
// because the table lives as long as the program.
const OptionRule* findRule(std::string_view name) {
    for (const OptionRule& rule : kOptionRules) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

// A lone "-" and an empty argument count as markup, not as options. A markup such as "-reverse"
// looks like an option and needs "--" before it.
bool looksLikeOption(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-';
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool pngRectFits(const TRect& rect) {
    // Widened before subtracting, since the difference may not fit an int: from -1 to 2147483647
    // the width is 2147483648.
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    return width >= 1 && width <= kMaxPngSide && height >= 1 && height <= kMaxPngSide;
}

// The rules that concern several options together, checked once all are read.
std::string checkCombination(const RenderOptions& options, bool markupGiven) {
    // Returns in either case, so the rules below do not apply to an outline: --hit beside it is
    // accepted and has no effect.
    if (options.outlineFile) {
        return markupGiven || options.markupFile ? "--outline takes no markup" : std::string();
    }
    if (options.printCells) return "--cells needs --outline";
    // Together with the next check this leaves exactly one source for the markup.
    if (markupGiven && options.markupFile) return "give either MARKUP or --file, not both";
    if (!markupGiven && !options.markupFile) return "missing markup: give MARKUP or --file PATH";
    if (options.hit && options.measureOnly) return "--hit and --measure-only cannot be combined";
    if (options.pngFile && options.metrics == MetricsKind::Fixed) return "--png needs --metrics real";
    if (options.pngFile && !pngRectFits(options.rect)) {
        return "--png needs a rectangle 1 to 32767 pixels wide and high";
    }
    return {};
}

}  // namespace

ParsedArguments ParseRenderArguments(const std::vector<std::string>& arguments) {
    ParsedArguments parsed;
    RenderOptions& options = parsed.options;
    // Kept apart from options.markup because an empty MARKUP argument is valid and must not be
    // reported as missing.
    bool markupGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only the first "--" is dropped; a second one is taken as the markup itself.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !looksLikeOption(argument)) {
            // Holds after "--" too: one markup is allowed however many arguments follow.
            if (markupGiven) return {options, "unexpected argument: " + quoted(argument)};
            options.markup = argument;
            markupGiven = true;
            continue;
        }
        const OptionRule* rule = findRule(argument);
        if (rule == nullptr) return {options, "unknown option: " + argument};
        // Has to come before the value is read, because the increment below would otherwise index
        // past the last argument.
        if (rule->takesValue && i + 1 == arguments.size()) return {options, "missing value for " + argument};
        // The next argument is the value whatever it looks like, which lets "--rect -5,0,10,10"
        // work; by the same rule "--font --ops" asks for a font named "--ops". The view points
        // into arguments, so setters copy what they keep.
        const std::string_view value =
            rule->takesValue ? std::string_view(arguments[++i]) : std::string_view();
        if (!rule->apply(options, value))
            return {options, "invalid value for " + argument + ": " + quoted(value)};
        // Leaves before checkCombination, so --help works without a markup. An error in an earlier
        // argument still wins, as it has already returned.
        if (options.showHelp) return parsed;
    }
    parsed.error = checkCombination(options, markupGiven);
    return parsed;
}

// The defaults named in this text are typed by hand and have to follow the initial values in
// RenderOptions. The raw string ends at the first closing parenthesis directly followed by a
// double quote, so the text must not contain that pair.
const char* RenderUsage() {
    return R"(Usage: corvane-render [options] MARKUP
       corvane-render [options] --file PATH
       corvane-render --outline FILE

Lays out and paints a markup text with the Corvane renderer and prints the
result as JSON: {"maxWidth":N,"totalHeight":N,"result":true|false,"anchor":"..."}

Options:
  --file PATH         read the markup from a file, bytes as they are
  --rect L,T,R,B      the block rectangle (default 0,0,200,100)
  --font NAME         entry font face (default "MS Sans Serif")
  --size PT           entry font size in points, 1 to 1000 (default 8)
  --style LETTERS     entry font style: b, i, u, s (default none)
  --color C           entry font colour (default clWindowText)
  --background C      entry brush colour (default clWindow)
  --url-color C       colour of link text (default clBlue)
  --metrics real|fixed
                      Qt fonts, or fixed metrics: each character SIZE pixels
                      wide, every text 2 x SIZE high (default real)
  --images WxHxN      an image list of N pictures of W x H pixels, each of one
                      colour, for "idx:" sources (W, H 1 to 256; N 0 to 256)
  --hit X,Y           find the link at X,Y instead of painting
  --measure-only      lay the lines out without drawing them
  --png FILE          save the painted rectangle as a PNG (real metrics only)
  --ops               print every drawing operation as a JSON line first:
                      "text", "fill", "line", "picture", "tiles" or "icon"
  --outline FILE      load an outline file into a tree list control and print
                      its nodes in tree order, a TAB per level before each;
                      on an error print what was read, then the error on
                      standard error, and exit with 1
  --cells             with --outline, print each node's cells as the control
                      splits them, a JSON array of strings a line, in tree order
  --help              print this text
  --                  treat the next argument as MARKUP even if it begins with "-"

A colour C is a name of the markup's colour table in any case (clRed,
clbtnface) or #RRGGBB.

Pictures are named in the markup: <IMG src="file://PATH"> a picture file
(Windows bitmap, PNG, JPEG, GIF ...), which keeps its real size also with
--metrics fixed; <IMG src="ssys:NAME"> and "lsys:NAME" the desktop's icon of
a file, folder, file type or standard icon number; "idx:N" a picture of
--images. A picture file that exists but does not read ends the run with
status 1 after the operations drawn before it.

Exit status: 0 done, 1 reading, rendering or writing failed, 2 bad arguments.
Only a regular file is read: a pipe, a device or a folder fails at once.
)";
}

}  // namespace corvane
