// The error box on Win32: a message box titled with the program's file name.
#include <string>

#include "corvane/core/control/error_report.h"
#include "corvane/win32/wide_text.h"
#include "corvane/win32/windows_api.h"

namespace corvane {
namespace {

// The program's file name without its folder and extension.
std::wstring ProgramName() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0) name.resize(dot);
    return name.empty() ? L"corvane" : name;
}

}  // namespace

void ShowErrorBox(const std::string& reported) {
    MessageBoxW(nullptr, ToWideText(reported).c_str(), ProgramName().c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace corvane
