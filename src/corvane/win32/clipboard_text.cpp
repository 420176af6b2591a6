/*
 * Fills a movable global block before opening the clipboard, so a failed allocation or lock leaves
 * the clipboard's contents as they were.
 */
#include "corvane/win32/clipboard_text.h"

#include <cstring>

namespace corvane {

bool PutClipboardText(HWND owner, const std::wstring& text) {
    // Counts the terminating zero: "ab" takes 6 bytes, empty text 2.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return false;
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    // From here the old contents are gone, even if storing then fails.
    EmptyClipboard();
    // The clipboard owns the memory once it takes it.
    const bool stored = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!stored) GlobalFree(memory);
    CloseClipboard();
    return stored;
}

}  // namespace corvane
