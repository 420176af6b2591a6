// probe: reads the state of a running corvane.exe for its end-to-end tests,
// from another process under the same wineserver. Prints UTF-8 lines on
// standard output; exits 1 when what it looks for is not there, 2 on wrong
// use.
//
//   probe form             the form's window and client rectangles on the
//                          screen ("window L T R B", "client L T R B") and
//                          the screen's size ("screen W H")
//   probe status           the status bar's text
//   probe box TITLE        the text of the message box titled TITLE
//   probe count            the number of the tree view's items
//   probe row PREFIX       the first row whose text starts with PREFIX: the
//                          tree's client origin on the screen ("tree X Y")
//                          and the row's top and bottom on the screen
//                          ("row TOP BOTTOM")
//   probe selected         the selected node's text
//   probe close            asks the form to close
//
// Messages of the tree view and the status bar that fill a buffer take a
// pointer into the demo's address space: the buffer is made there.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int NotThere = 1;
constexpr int WrongUse = 2;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

std::wstring Wide(const char* bytes) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes, -1, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, -1, text.data(), size);
    text.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
    return text;
}

void PrintLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// A buffer in the address space of the process that owns a window.
class RemoteBuffer {
public:
    RemoteBuffer(HWND window, std::size_t size) : size_(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process_ != nullptr) {
            address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        }
    }
    ~RemoteBuffer() {
        if (address_ != nullptr) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_ != nullptr) CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    bool valid() const { return address_ != nullptr; }
    // The address `offset` bytes into the buffer, as the other process sees it.
    LPARAM at(std::size_t offset) const { return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset); }
    void write(const void* data, std::size_t size) {
        WriteProcessMemory(process_, address_, data, size, nullptr);
    }
    std::vector<char> read() const {
        std::vector<char> data(size_);
        ReadProcessMemory(process_, address_, data.data(), size_, nullptr);
        return data;
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    std::size_t size_;
};

HWND Form() {
    return FindWindowW(L"TForm1", L"Corvane demo");
}

struct ChildSearch {
    const wchar_t* className;
    HWND found;
};

// A function, not a lambda: 32-bit Windows calls it as stdcall.
BOOL CALLBACK MatchClass(HWND window, LPARAM data) {
    auto* const target = reinterpret_cast<ChildSearch*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, target->className) != 0) return TRUE;
    target->found = window;
    return FALSE;
}

// The first window of the class among the form's descendants.
HWND Descendant(const wchar_t* className) {
    const HWND form = Form();
    if (form == nullptr) return nullptr;
    ChildSearch search{className, nullptr};
    EnumChildWindows(form, MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PrintRect(const char* name, const RECT& rect) {
    PrintLine(std::string(name) + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
              std::to_string(rect.right) + " " + std::to_string(rect.bottom));
}

int FormGeometry() {
    const HWND form = Form();
    if (form == nullptr) return NotThere;
    RECT window{};
    GetWindowRect(form, &window);
    RECT client{};
    GetClientRect(form, &client);
    MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
    PrintRect("window", window);
    PrintRect("client", client);
    PrintLine("screen " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " +
              std::to_string(GetSystemMetrics(SM_CYSCREEN)));
    return 0;
}

int StatusText() {
    const HWND bar = Descendant(STATUSCLASSNAMEW);
    if (bar == nullptr) return NotThere;
    // A bar in simple mode answers for part 0 with its simple text.
    const std::size_t length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
    RemoteBuffer buffer(bar, (length + 1) * sizeof(wchar_t));
    if (!buffer.valid()) return NotThere;
    SendMessageW(bar, SB_GETTEXTW, 0, buffer.at(0));
    const std::vector<char> data = buffer.read();
    PrintLine(Utf8(std::wstring(reinterpret_cast<const wchar_t*>(data.data()), length)));
    return 0;
}

int BoxText(const char* title) {
    const HWND box = FindWindowW(L"#32770", Wide(title).c_str());
    if (box == nullptr || !IsWindowVisible(box)) return NotThere;
    // The message box's text is its static control 0xFFFF.
    const HWND text = GetDlgItem(box, 0xFFFF);
    if (text == nullptr) return NotThere;
    wchar_t characters[1024] = {};
    GetWindowTextW(text, characters, 1024);
    PrintLine(Utf8(characters));
    return 0;
}

int NodeCount(HWND tree) {
    PrintLine(std::to_string(SendMessageW(tree, TVM_GETCOUNT, 0, 0)));
    return 0;
}

std::wstring ItemText(HWND tree, HTREEITEM item) {
    constexpr int Characters = 1024;
    RemoteBuffer buffer(tree, sizeof(TVITEMW) + Characters * sizeof(wchar_t));
    if (!buffer.valid()) return {};
    TVITEMW request{};
    request.mask = TVIF_TEXT | TVIF_HANDLE;
    request.hItem = item;
    request.pszText = reinterpret_cast<LPWSTR>(buffer.at(sizeof(TVITEMW)));
    request.cchTextMax = Characters;
    buffer.write(&request, sizeof request);
    SendMessageW(tree, TVM_GETITEMW, 0, buffer.at(0));
    const std::vector<char> data = buffer.read();
    const auto* const text = reinterpret_cast<const wchar_t*>(data.data() + sizeof(TVITEMW));
    return std::wstring(text, wcsnlen(text, Characters));
}

int Row(HWND tree, const char* prefix) {
    const std::wstring wanted = Wide(prefix);
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    for (; item != nullptr;
         item = reinterpret_cast<HTREEITEM>(
             SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)))) {
        if (ItemText(tree, item).compare(0, wanted.size(), wanted) != 0) continue;
        RemoteBuffer buffer(tree, sizeof(RECT));
        if (!buffer.valid()) return NotThere;
        // TVM_GETITEMRECT takes the item in the rectangle it fills.
        RECT rect{};
        std::memcpy(&rect, &item, sizeof item);
        buffer.write(&rect, sizeof rect);
        if (SendMessageW(tree, TVM_GETITEMRECT, FALSE, buffer.at(0)) == 0) return NotThere;
        std::memcpy(&rect, buffer.read().data(), sizeof rect);
        POINT origin{0, 0};
        ClientToScreen(tree, &origin);
        PrintLine("tree " + std::to_string(origin.x) + " " + std::to_string(origin.y));
        PrintLine("row " + std::to_string(origin.y + rect.top) + " " + std::to_string(origin.y + rect.bottom));
        return 0;
    }
    return NotThere;
}

int SelectedText(HWND tree) {
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (item == nullptr) return NotThere;
    PrintLine(Utf8(ItemText(tree, item)));
    return 0;
}

int Close() {
    const HWND form = Form();
    if (form == nullptr) return NotThere;
    PostMessageW(form, WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "form" && argc == 2) return FormGeometry();
    if (command == "status" && argc == 2) return StatusText();
    if (command == "box" && argc == 3) return BoxText(argv[2]);
    if (command == "close" && argc == 2) return Close();
    const HWND tree = Descendant(WC_TREEVIEWW);
    if (command == "count" && argc == 2) return tree != nullptr ? NodeCount(tree) : NotThere;
    if (command == "row" && argc == 3) return tree != nullptr ? Row(tree, argv[2]) : NotThere;
    if (command == "selected" && argc == 2) return tree != nullptr ? SelectedText(tree) : NotThere;
    std::fputs("usage: probe form|status|box TITLE|count|row PREFIX|selected|close\n", stderr);
    return WrongUse;
}
