// Ucorvane on Windows: the demo's one form in plain Win32. A TreeList filled
// from "cars.cv", a comctl32 status bar that shows the target of the link
// under the pointer, and the image list the cells' indexed pictures come
// from. A click on a link hands its target to the shell.
#pragma once

// clang-format off
#include "corvane/win32/windows_api.h"
// clang-format on

#include <memory>
#include <string>

#include "corvane/core/model/node_id.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/win32_image_list.h"

namespace corvane {

class TForm1 {
public:
    // Creates the window, hidden, and its components with their stored
    // values, then runs FormCreate; an error it raises is reported
    // (ReportError) before the form is shown, and the form keeps what was
    // read. Closing the window ends the message loop.
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the form and gives the tree the keyboard focus.
    void show(int showCommand);

    std::unique_ptr<Win32ImageList> ImageList1;
    std::unique_ptr<TreeList> Corvane1;
    HWND StatusBar1 = nullptr;

    void FormCreate();
    void Corvane1AnchorEnter(NodeId Node, const std::string& anchor);
    void Corvane1AnchorExit(NodeId Node, const std::string& anchor);
    void Corvane1AnchorClick(NodeId Node, const std::string& anchor);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void setUpForm(HINSTANCE instance);
    void setUpImageList1();
    void setUpCorvane1();
    void setUpStatusBar1();
    void setStatusText(const std::string& text);

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
};

}  // namespace corvane
