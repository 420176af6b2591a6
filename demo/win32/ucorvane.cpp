#include "demo/win32/ucorvane.h"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/link_hint.h"
#include "corvane/win32/dib_section.h"
#include "corvane/win32/gdi_picture.h"
#include "corvane/win32/link_target.h"
#include "corvane/win32/wide_text.h"
#include "demo/form_description.h"

namespace corvane {
namespace {

// A fixed dialog frame: a title and a close box, no minimise or maximise
// box, no sizing border.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
constexpr wchar_t FormClass[] = L"TForm1";

HFONT CreateFormFont() {
    const Font form = FormFont();
    LOGFONTW font{};
    font.lfHeight = form.height;
    font.lfCharSet = form.charset;
    lstrcpynW(font.lfFaceName, ToWideText(form.name).c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// A 16 x 16 picture of strokes 2 pixels wide in one colour on a transparent
// ground. GDI leaves the alpha byte of what it draws 0, so every pixel it
// touched is made opaque: a one-bit mask, as an image list keeps it.
GdiPicture Strokes(std::string name, COLORREF color,
                   std::initializer_list<std::initializer_list<POINT>> strokes) {
    DibSection pixels(16, 16);
    {
        const BitmapDc dc(pixels.handle());
        const LOGBRUSH brush{BS_SOLID, color, 0};
        const HPEN pen =
            ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 2, &brush, 0, nullptr);
        if (pen == nullptr) throw std::bad_alloc();
        const HGDIOBJ previous = SelectObject(dc.handle(), pen);
        for (const auto& stroke : strokes) {
            Polyline(dc.handle(), stroke.begin(), static_cast<int>(stroke.size()));
        }
        SelectObject(dc.handle(), previous);
        DeleteObject(pen);
    }
    GdiFlush();
    std::uint32_t* const end = pixels.pixels() + 16 * 16;
    for (std::uint32_t* pixel = pixels.pixels(); pixel != end; ++pixel) {
        if (*pixel != 0) *pixel |= 0xFF000000u;
    }
    return GdiPicture(std::move(name), std::move(pixels));
}

GdiPicture GreenCheckMark() {
    return Strokes("green check mark", RGB(0, 160, 0), {{{3, 8}, {6, 11}, {12, 4}}});
}

GdiPicture RedCross() {
    return Strokes("red cross", RGB(210, 0, 0), {{{4, 4}, {11, 11}}, {{11, 4}, {4, 11}}});
}

}  // namespace

TForm1::TForm1(HINSTANCE instance) {
    setUpForm(instance);
    setUpImageList1();
    setUpCorvane1();
    setUpStatusBar1();
    // The form's creation catches what its OnCreate raises and reports it;
    // the form then opens with whatever was loaded.
    try {
        FormCreate();
    } catch (const std::exception& error) {
        ReportError(error.what());
    }
}

TForm1::~TForm1() {
    if (IsWindow(window_)) DestroyWindow(window_);
    Corvane1.reset();
    if (font_ != nullptr) DeleteObject(font_);
}

void TForm1::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(Corvane1->treeWindow());
}

// Centred on the screen at its client size, like a form whose position is
// the screen's centre.
void TForm1::setUpForm(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = FormClass;
    if (RegisterClassExW(&windowClass) == 0) throw std::runtime_error("Cannot register the form's class");

    RECT frame{0, 0, FormClientWidth, FormClientHeight};
    AdjustWindowRectEx(&frame, FormStyle, FALSE, FormExStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    window_ = CreateWindowExW(FormExStyle, FormClass, ToWideText(FormCaption).c_str(), FormStyle,
                              (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                              (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                              instance, nullptr);
    if (window_ == nullptr) throw std::runtime_error("Cannot create the form's window");
    font_ = CreateFormFont();
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void TForm1::setUpImageList1() {
    ImageList1 = std::make_unique<Win32ImageList>(16, 16);
    ImageList1->add(GreenCheckMark());
    ImageList1->add(RedCross());
}

// The values in the order the control expects them: Indent before the
// columns and header settings.
void TForm1::setUpCorvane1() {
    Corvane1 = std::make_unique<TreeList>(window_, Corvane1Bounds.left, Corvane1Bounds.top,
                                          Corvane1Bounds.width, Corvane1Bounds.height);
    Corvane1->setControlFont(FormFont());
    Corvane1->setIndent(19);
    Corvane1->setAnchorHint(false);
    ColumnList& list = Corvane1->columns();
    list.BeginUpdate();
    for (const FormColumn& stored : Corvane1Columns) {
        ColumnItem& column = list.Add();
        column.setHeader(stored.header);
        column.setWidth(stored.width);
    }
    list.EndUpdate();
    Corvane1->setColumnLines(true);
    Corvane1->setSeparator(";");
    Corvane1->setItemHeight(16);
    Corvane1->headerSettings().setAllowResize(true);
    Corvane1->headerSettings().setColor(clBtnFace);
    Corvane1->headerSettings().setFlat(false);
    Corvane1->headerSettings().setHeight(18);
    Corvane1->setHTMLImages(ImageList1.get());
    Corvane1->setSelectionColor(clHighlight);
    Corvane1->setSelectionFontColor(clHighlightText);
    Corvane1->setURLColor(clBlue);
    Corvane1->setElideCells(Corvane1ElideCells);
    Corvane1->OnAnchorClick = [this](TreeList*, NodeId node, const std::string& anchor) {
        Corvane1AnchorClick(node, anchor);
    };
    Corvane1->OnAnchorEnter = [this](TreeList*, NodeId node, const std::string& anchor) {
        Corvane1AnchorEnter(node, anchor);
    };
    Corvane1->OnAnchorExit = [this](TreeList*, NodeId node, const std::string& anchor) {
        Corvane1AnchorExit(node, anchor);
    };
}

void TForm1::setUpStatusBar1() {
    StatusBar1 =
        CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE,
                        StatusBar1Bounds.left, StatusBar1Bounds.top, StatusBar1Bounds.width,
                        StatusBar1Bounds.height, window_, nullptr, nullptr, nullptr);
    if (StatusBar1 == nullptr) throw std::runtime_error("Cannot create the status bar");
    SendMessageW(StatusBar1, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(StatusBar1, SB_SIMPLE, TRUE, 0);
}

void TForm1::FormCreate() {
    Corvane1->LoadFromFile("cars.cv");
}

// As much of the target as anyone reads there.
void TForm1::Corvane1AnchorEnter(NodeId, const std::string& anchor) {
    setStatusText(LinkHintText(anchor));
}

void TForm1::Corvane1AnchorExit(NodeId, const std::string&) {
    setStatusText("");
}

// The target goes to the shell in UTF-16, read from the markup as the cells
// show it, so a target beyond the ANSI code page arrives intact; one that
// cannot open is reported in the error box, with the reason.
void TForm1::Corvane1AnchorClick(NodeId, const std::string& anchor) {
    OpenLinkTarget(anchor);
}

void TForm1::setStatusText(const std::string& text) {
    SendMessageW(StatusBar1, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(ToWideText(text).c_str()));
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace corvane
