// Ctrl+C (and Ctrl+Insert) on TreeList's selected row puts the row's plain
// text and its first link's target on the clipboard as Windows text: UTF-16,
// every line ended with CR LF.
#include <string>

#include "corvane/win32/clipboard_text.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

std::wstring ClipboardText() {
    if (!OpenClipboard(nullptr)) return L"(cannot open the clipboard)";
    std::wstring text = L"(no text)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

class TreeListCopy : public TreeListTest {
protected:
    void SetUp() override {
        TreeListTest::SetUp();
        ASSERT_TRUE(PutClipboardText(tree(), L"before"));
    }

    // The key pressed while the modifiers are held.
    void press(WPARAM key, std::initializer_list<int> modifiers) {
        BYTE keys[256] = {};
        ASSERT_TRUE(GetKeyboardState(keys));
        for (int modifier : modifiers) keys[modifier] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(tree(), WM_KEYDOWN, key, 0);
        for (int modifier : modifiers) keys[modifier] = 0;
        SetKeyboardState(keys);
    }

    void selectRow(const std::string& text) {
        load(text + "\n");
        list().selectNode(node({0}));
    }
};

TEST_F(TreeListCopy, CopiesThePlainTextAndTheFirstLinksTarget) {
    const struct {
        const char* name;
        std::string text;
        std::wstring copied;
    } cases[] = {
        {"with a link", "<B>Audi</B>;<A href=\"https://www.audi.com\">www</A>;;",
         L"Audi\twww\t\r\nhttps://www.audi.com"},
        {"without a link", "<FONT color=\"clnavy\"><B>A4</B></FONT>;1781;", L"A4\t1781"},
        {"whole, however long", std::string(300, 'x') + ";<A href=\"t\">l</A>",
         std::wstring(300, L'x') + L"\tl\r\nt"},
        {"one row a line", "a<br>b<BR>c;d", L"a  b c\td"},
        {"entities decoded", "Rolls &lt;Royce&gt;;R&amp;D", L"Rolls <Royce>\tR&D"},
        // Bytes read as the cells draw them: Windows-1252 where not UTF-8.
        {"Windows-1252", "Citro\xEBn;<A href=\"caf\xC3\xA9\">c</A>", L"Citro\u00EBn\tc\r\ncaf\u00E9"},
        {"link past the last column", "a;b;c;<A href=\"unseen\">d</A>", L"a\tb\tc\td"},
    };
    for (const auto& c : cases) {
        selectRow(c.text);
        press('C', {VK_CONTROL});
        EXPECT_EQ(ClipboardText(), c.copied) << c.name;
    }
}

TEST_F(TreeListCopy, CtrlInsertCopiesToo) {
    selectRow("Golf;1400");
    press(VK_INSERT, {VK_CONTROL});
    EXPECT_EQ(ClipboardText(), L"Golf\t1400");
}

// Without a selected row, without Ctrl, or with Shift or Alt too, the key
// is the tree's.
TEST_F(TreeListCopy, OtherPressesLeaveTheClipboard) {
    load("Golf;1400\n");
    press('C', {VK_CONTROL});
    EXPECT_EQ(ClipboardText(), L"before") << "no selected row";
    list().selectNode(node({0}));
    press('C', {});
    press('C', {VK_CONTROL, VK_SHIFT});
    press('C', {VK_CONTROL, VK_MENU});
    press(VK_INSERT, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(ClipboardText(), L"before");
}

}  // namespace
}  // namespace corvane::testing
