// A Win32 program that takes Corvane in as its users do, built against the
// installed package (CMake or pkg-config): a window with a TreeList of two
// columns, an outline loaded from a file, a link that opens in the shell. It
// runs no message loop: it checks that the outline's nodes are in the control
// and that its link is found where its cell is, prints what it found and exits
// non-zero on a failure.
//
// <windows.h> comes first and in full (no WIN32_LEAN_AND_MEAN, no NOMINMAX),
// as many programs have it: the installed headers need nothing defined.
#include <corvane/core/model/tree_nodes.h>
#include <corvane/win32.h>
#include <windows.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

const char* const Outline =
    "<B>Audi</B>;<A href=\"https://www.audi.com\">audi.com</A>\n"
    "\tA4;<FONT color=\"clgreen\">1.8T</FONT>\n";
const std::string AudiSite = "https://www.audi.com";

int failures = 0;

void Check(bool ok, const std::string& what) {
    if (ok) return;
    std::cerr << "tree_list_app: " << what << '\n';
    ++failures;
}

HWND CreateMainWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TreeListApp";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"TreeListApp", L"Corvane", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640,
                           480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The first point of the cell, along its middle line, whose link is the
// target; x is -1 when there is none.
POINT FindLink(const corvane::TreeList& list, corvane::NodeId node, int column, const std::string& target) {
    const corvane::TRect cell = list.cellRect(node, column);
    const int y = (cell.top + cell.bottom) / 2;
    for (int x = cell.left; x < cell.right; ++x) {
        if (list.AnchorAtPoint(node, x, y) == target) return {x, y};
    }
    return {-1, y};
}

// The control as a program sets it up, then the checks; the control goes
// before its window.
void ShowOutline(HWND window, const std::string& outlineFile) {
    corvane::TreeList list(window, 8, 26, 400, 300);
    for (const char* caption : {"<B>Make</B>", "Site"}) list.columns().Add().setHeader(caption);
    list.columns().Items(0).setWidth(150);
    list.OnAnchorClick = [](corvane::TreeList*, corvane::NodeId, const std::string& target) {
        corvane::OpenLinkTarget(target);
    };
    list.LoadFromFile(outlineFile);

    const corvane::TreeNodes& nodes = list.nodes();
    const corvane::NodeId audi = nodes.firstRoot();
    Check(nodes.size() == 2, "2 nodes expected, " + std::to_string(nodes.size()) + " loaded");
    if (nodes.size() != 2) return;
    Check(nodes.text(audi) == "<B>Audi</B>;<A href=\"https://www.audi.com\">audi.com</A>", "the root's text");
    Check(nodes.firstChild(audi) != corvane::NoNode &&
              nodes.text(nodes.firstChild(audi)) == "A4;<FONT color=\"clgreen\">1.8T</FONT>",
          "the child's text");

    const POINT link = FindLink(list, audi, 1, AudiSite);
    Check(link.x >= 0, "no link in the Site cell");
    Check(FindLink(list, audi, 0, AudiSite).x < 0, "the link in the Make cell too");
    if (failures == 0) {
        std::cout << "tree_list_app: " << nodes.size() << " nodes, " << AudiSite << " at " << link.x << ","
                  << link.y << '\n';
    }
}

}  // namespace

int main() {
    const std::filesystem::path outline =
        std::filesystem::temp_directory_path() / ("corvane-" + std::to_string(GetCurrentProcessId()) + ".cv");
    std::ofstream(outline, std::ios::binary) << Outline;
    const HWND window = CreateMainWindow();
    Check(window != nullptr, "no window");
    if (window != nullptr) {
        try {
            ShowOutline(window, outline.u8string());
        } catch (const std::exception& error) {
            Check(false, error.what());
        }
        DestroyWindow(window);
    }
    std::filesystem::remove(outline);
    return failures == 0 ? 0 : 1;
}
