// corvane: the demo program on Windows. Shows the form, which loads
// "cars.cv" from the current directory, and runs until the form is closed.
// clang-format off
#include "corvane/win32/windows_api.h"
// clang-format on

#include <objbase.h>

#include "demo/win32/ucorvane.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // The shell may hand a link's target on through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    corvane::TForm1 form(instance);
    form.show(showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return static_cast<int>(message.wParam);
}
