#include "corvane/core/control/link_targets.h"

#include <algorithm>
#include <utility>

#include "corvane/core/control/link_hint.h"
#include "corvane/renderer/text_encoding.h"

namespace corvane {
namespace {

using Kind = LinkDestination::Kind;

// C0 and C1 controls and DEL: invisible where the target is shown, and
// nothing a name or an address holds.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool IsSlash(char c, PathStyle style) {
    return c == '/' || (style == PathStyle::Windows && c == '\\');
}

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return p == (t >= 'A' && t <= 'Z' ? t - 'A' + 'a' : t); });
}

// "C:", "c:\docs", "C:/docs": a drive letter and its colon.
bool BeginsWithDrive(std::string_view text) {
    return text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':';
}

// The scheme the shell gives a name that begins like the host of a web or a
// file server, or none.
std::string_view HostScheme(std::string_view text) {
    if (StartsWithNoCase(text, "www.")) return "http://";
    if (StartsWithNoCase(text, "ftp.")) return "ftp://";
    return {};
}

// A scheme of two characters or more: one letter before the colon is a
// drive. A name that begins "www." or "ftp." is a host with a port
// ("www.example.com:8080"), not a scheme.
bool HasScheme(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2 || !IsAsciiLetter(text[0])) return false;
    if (!HostScheme(text).empty()) return false;
    return std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(colon),
                       IsSchemeCharacter);
}

// The printable ASCII characters a URL never holds as they are, percent-
// encoded, so that none can end the URL where an opener's command line
// quotes it: "https://x.org/a" --flag" stays one address. A "%" stays, as
// the start of what is encoded already, and so do "\" (Windows users write
// file:///C:\docs) and characters beyond ASCII.
std::string WithUnsafeCharactersEncoded(std::string_view url) {
    static constexpr std::string_view Unsafe = " \"<>^`{|}";
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(url.size());
    for (const char c : url) {
        if (Unsafe.find(c) == std::string_view::npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[static_cast<unsigned char>(c) >> 4];
            encoded += Hex[static_cast<unsigned char>(c) & 0xF];
        }
    }
    return encoded;
}

LinkDestination Url(std::string_view url) {
    return {Kind::Url, WithUnsafeCharactersEncoded(url)};
}

std::string WithBackslashes(std::string_view path) {
    std::string windows(path);
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

std::string Joined(std::string folder, std::string_view name, char separator) {
    if (folder.empty() || folder.back() != separator) folder += separator;
    folder += name;
    return folder;
}

// The root a Windows folder stands on: "C:" of "C:\work", "\\srv\share" of
// "\\srv\share\work".
std::string_view RootOf(std::string_view folder) {
    if (BeginsWithDrive(folder)) return folder.substr(0, 2);
    const std::size_t server = folder.find('\\', 2);
    if (server == std::string_view::npos) return folder;
    return folder.substr(0, folder.find('\\', server + 1));
}

LinkDestination Refused(std::string_view target, std::string_view why) {
    return {Kind::Nothing, CannotOpenMessage(target, why)};
}

LinkDestination File(std::string path) {
    return {Kind::File, std::move(path)};
}

// A Windows path after its drive or server holds no colon: "C:\a:b" would
// name a stream of a file, and a relative ":/res/x" nothing at all. No
// Windows name holds a quotation mark, which would end the path where the
// opener's command line quotes it.
LinkDestination WindowsFile(std::string_view target, std::string path, std::size_t pathStart) {
    if (path.find(':', pathStart) != std::string::npos) {
        return Refused(target, "a colon in a Windows path belongs only after a drive letter");
    }
    if (path.find('"') != std::string::npos) return Refused(target, "a Windows path holds no quotation mark");
    return File(std::move(path));
}

LinkDestination RelativePath(std::string_view text, const LinkTargetPlace& place) {
    if (place.style == PathStyle::Posix) return File(Joined(place.currentFolder, text, '/'));
    const std::size_t start = place.currentFolder.size();
    return WindowsFile(text, Joined(place.currentFolder, WithBackslashes(text), '\\'), start);
}

// "C:\x" or "C:/x"; "C:x" is a name in the drive's own current folder,
// which the person clicking cannot know.
LinkDestination DrivePath(std::string_view text) {
    if (text.size() < 3 || !IsSlash(text[2], PathStyle::Windows)) {
        return Refused(text, "a path on a drive begins at the drive's root, as in " +
                                 std::string(text.substr(0, 2)) + "\\");
    }
    return WindowsFile(text, WithBackslashes(text), 2);
}

LinkDestination RootedPath(std::string_view text, const LinkTargetPlace& place) {
    const std::size_t slashes =
        std::find_if(text.begin(), text.end(), [&](char c) { return !IsSlash(c, place.style); }) -
        text.begin();
    const std::string_view rest = text.substr(slashes);
    if (place.style == PathStyle::Posix) return File("/" + std::string(rest));
    if (slashes == 1) {
        const std::string_view root = RootOf(place.currentFolder);
        return WindowsFile(text, std::string(root) + WithBackslashes(text), root.size());
    }
    if (slashes > 2 || rest.empty()) {
        return Refused(text, "a network path names its server after two slashes");
    }
    return WindowsFile(text, "\\\\" + WithBackslashes(rest), 2);
}

}  // namespace

LinkDestination ReadLinkTarget(std::string_view target, const LinkTargetPlace& place) {
    const std::u32string characters = DecodeMarkupText(target);
    if (std::any_of(characters.begin(), characters.end(), IsControl)) {
        return {Kind::Nothing, "Cannot open a link whose target holds a control character"};
    }
    const std::string whole = Utf8FromCharacters(characters);
    const std::string_view text = WithoutBlanks(whole);
    if (text.empty()) return {Kind::Nothing, "Cannot open a link without a target"};
    if (HasScheme(text)) return Url(text);
    if (place.style == PathStyle::Windows && BeginsWithDrive(text)) return DrivePath(text);
    if (IsSlash(text[0], place.style)) return RootedPath(text, place);
    const LinkDestination file = RelativePath(text, place);
    const std::string_view scheme = HostScheme(text);
    if (!scheme.empty() && !(file.kind == Kind::File && place.exists(file.text))) {
        return Url(std::string(scheme) + std::string(text));
    }
    return file;
}

std::string CannotOpenMessage(std::string_view target, std::string_view why) {
    return "Cannot open \"" + LinkHintText(target) + "\": " + std::string(why);
}

std::string TargetTooLongMessage(std::string_view target, std::size_t length, std::size_t limit) {
    return CannotOpenMessage(target, "it is " + std::to_string(length) +
                                         " characters long, and the desktop takes at most " +
                                         std::to_string(limit));
}

}  // namespace corvane
