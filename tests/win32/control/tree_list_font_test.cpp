// The desktop's font on Win32: a TreeList made in code takes the desktop's
// message font and follows it when WM_SETTINGCHANGE tells of a change, until
// the program sets a font (setControlFont, or WM_SETFONT to the tree); the
// columns without a font of their own follow the control's, and the header's
// height fits its font until the program sets one.
#include <functional>
#include <memory>
#include <string>

#include "corvane/core/control/header_sections.h"
#include "corvane/win32/desktop_font.h"
#include "corvane/win32/gdi_fonts.h"
#include "corvane/win32/wide_text.h"
#include "tree_list_fixture.h"

namespace corvane::testing {
namespace {

NONCLIENTMETRICSW DesktopMetrics() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics;
}

std::wstring Face(const LOGFONTW& font) {
    return font.lfFaceName;
}

// The desktop's message font made 16 points for the test's time, for this
// session only (no profile written, nobody told but the test's windows).
class LargerMessageFont {
public:
    LargerMessageFont() : saved_(DesktopMetrics()) {
        NONCLIENTMETRICSW larger = saved_;
        larger.lfMessageFont.lfHeight = -MulDiv(16, ScreenPixelsPerInch, 72);
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(larger), &larger, 0);
    }
    ~LargerMessageFont() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(saved_), &saved_, 0); }
    LargerMessageFont(const LargerMessageFont&) = delete;
    LargerMessageFont& operator=(const LargerMessageFont&) = delete;

private:
    NONCLIENTMETRICSW saved_;
};

// A list as a program makes it, without a font of its own; two columns, the
// second in a font of its own.
class TreeListFont : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = CreateForm();
        ASSERT_NE(form_, nullptr);
        list_ = std::make_unique<TreeList>(form_, TreeLeft, TreeTop, TreeWidth, TreeHeight);
        list_->columns().Add().setWidth(100);
        list_->columns().Add().setFont(TestFont("Courier New", -13));
    }

    void TearDown() override {
        list_.reset();
        DestroyWindow(form_);
        PumpMessages();
    }

    TreeList& list() { return *list_; }
    void desktopChanged() { SendMessageW(form_, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0); }

    int headerHeight() const {
        RECT header{};
        GetWindowRect(list_->headerWindow(), &header);
        return header.bottom - header.top;
    }
    // The height of a line of the control's font, as the header's captions
    // are drawn in it.
    int lineHeight() {
        HDC dc = GetDC(list_->treeWindow());
        const int height = RealizeGdiFont(list_->controlFont(), 0, dc)->height();
        ReleaseDC(list_->treeWindow(), dc);
        return height;
    }
    // The face of the font the tree window measures its labels in.
    std::wstring treeFace() const {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(list_->treeWindow(), WM_GETFONT, 0, 0)), sizeof(font),
                   &font);
        return Face(font);
    }

private:
    HWND form_ = nullptr;
    std::unique_ptr<TreeList> list_;
};

TEST_F(TreeListFont, ANewListTakesTheDesktopsMessageFont) {
    const LOGFONTW desktop = DesktopMetrics().lfMessageFont;
    EXPECT_EQ(ToWideText(list().controlFont().name), Face(desktop));
    EXPECT_EQ(list().controlFont().height, desktop.lfHeight);
    EXPECT_NE(list().controlFont().name, Font().name) << "not the built-in font";
    EXPECT_EQ(list().GetColumnFont(0), list().controlFont());
    EXPECT_EQ(list().GetColumnFont(1).name, "Courier New");
    EXPECT_EQ(treeFace(), Face(desktop));
    EXPECT_EQ(headerHeight(), FittingHeaderHeight(lineHeight()));
}

// The change comes to the parent, a top-level window, or to the tree when a
// parent hands it on.
TEST_F(TreeListFont, TheDesktopsLaterFontIsFollowed) {
    const int smallHeader = headerHeight();
    {
        const LargerMessageFont larger;
        desktopChanged();
        EXPECT_EQ(list().controlFont().size(), 16);
        EXPECT_EQ(list().GetColumnFont(0), list().controlFont());
        EXPECT_EQ(list().GetColumnFont(1).name, "Courier New");
        EXPECT_EQ(headerHeight(), FittingHeaderHeight(lineHeight()));
        EXPECT_GT(headerHeight(), smallHeader);
    }
    SendMessageW(list().treeWindow(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    EXPECT_EQ(list().controlFont().height, DesktopMetrics().lfMessageFont.lfHeight);
    EXPECT_EQ(headerHeight(), smallHeader);
}

struct ProgramFontCase {
    const char* name;
    std::function<void(TreeList&)> set;
};

class ProgramFont : public TreeListFont, public ::testing::WithParamInterface<ProgramFontCase> {};

// A font the program sets, and a header height it sets, stay whatever the
// desktop's font does; the columns without a font of their own take the
// program's.
TEST_P(ProgramFont, Sticks) {
    GetParam().set(list());
    EXPECT_EQ(list().controlFont().name, "Arial");
    EXPECT_EQ(list().controlFont().height, -15);
    EXPECT_TRUE(list().controlFont().style.has(FontStyle::Bold));
    EXPECT_EQ(list().GetColumnFont(0), list().controlFont());
    EXPECT_EQ(treeFace(), L"Arial") << "the tree measures its labels in it";
    list().headerSettings().setHeight(18);
    const LargerMessageFont larger;
    desktopChanged();
    EXPECT_EQ(list().controlFont().name, "Arial");
    EXPECT_EQ(list().controlFont().height, -15);
    EXPECT_EQ(headerHeight(), 18);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramFont,
                         ::testing::Values(ProgramFontCase{"SetControlFont",
                                                           [](TreeList& list) {
                                                               Font arial = TestFont("Arial", -15);
                                                               arial.style.add(FontStyle::Bold);
                                                               list.setControlFont(arial);
                                                           }},
                                           ProgramFontCase{"SetFontMessage",
                                                           [](TreeList& list) {
                                                               HFONT arial = CreateFontW(
                                                                   -15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                                                   DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
                                                               SendMessageW(list.treeWindow(), WM_SETFONT,
                                                                            reinterpret_cast<WPARAM>(arial),
                                                                            TRUE);
                                                               DeleteObject(arial);
                                                           }}),
                         [](const ::testing::TestParamInfo<ProgramFontCase>& param) {
                             return param.param.name;
                         });

}  // namespace
}  // namespace corvane::testing
