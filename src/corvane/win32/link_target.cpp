/*
 * Turns a link's target into a single name and hands it to ShellExecuteW. The core reads the
 * target against the current folder and a test for existing paths, both given to it in UTF-8, and
 * its answer is widened and measured against the limit. An empty name means failure throughout,
 * with the reason passed beside it for OpenLinkTarget to report.
 */
#include "corvane/win32/link_target.h"

#include <string>
#include <utility>

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/link_targets.h"
#include "corvane/win32/wide_text.h"
#include "corvane/win32/windows_api.h"

namespace corvane {
namespace {

std::string Utf8(const std::wstring& text) {
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered here. The
    // first call below only measures; with an explicit length, no NUL is counted or written.
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string CurrentFolder() {
    // Asked with no buffer, the function counts the NUL; on success it does not. For C:\work that
    // is 8, then 7, and the resize drops the NUL.
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return Utf8(folder);
}

LinkTargetPlace CurrentPlace() {
    return {PathStyle::Windows, CurrentFolder(), [](const std::string& path) {
                return GetFileAttributesW(ToWideText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
            }};
}

std::wstring Refused(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return {};
}

// What ShellExecuteW's result of 32 or less means.
std::string ShellRefusal(INT_PTR code) {
    switch (code) {
        case 0:
        case SE_ERR_OOM:
            return "the system is out of memory";
        case SE_ERR_FNF:
            return "no such file";
        case SE_ERR_PNF:
            return "no such folder";
        case SE_ERR_ACCESSDENIED:
            return "access is denied";
        case SE_ERR_NOASSOC:
        case SE_ERR_ASSOCINCOMPLETE:
            return "no program is set to open it";
        default:
            return "the shell refused it (error " + std::to_string(code) + ")";
    }
}

}  // namespace

std::wstring LinkTargetShellName(std::string_view target, std::string* error) {
    const LinkDestination destination = ReadLinkTarget(target, CurrentPlace());
    if (destination.kind == LinkDestination::Kind::Nothing) return Refused(error, destination.text);
    std::wstring name = ToWideText(destination.text);
    // Counted in UTF-16 units, so a character beyond the basic plane takes two. A name of exactly
    // the limit still passes.
    if (name.size() > LinkShellNameLimit) {
        return Refused(error, TargetTooLongMessage(target, name.size(), LinkShellNameLimit));
    }
    return name;
}

bool OpenLinkTarget(std::string_view target) {
    std::string error;
    const std::wstring name = LinkTargetShellName(target, &error);
    if (name.empty()) {
        ReportError(error);
        return false;
    }
    // The returned HINSTANCE is no real handle but a number, and success is anything above 32.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", name.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) {
        ReportError(CannotOpenMessage(target, ShellRefusal(result)));
        return false;
    }
    return true;
}

}  // namespace corvane
