// The desktop's font: a control made in code takes its widget's font (the
// application's, a parent's, a style sheet's) and follows its changes until
// the program sets a font; a column follows the control's until it has its
// own; the header's height fits its font until the program sets a height.
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <functional>
#include <map>
#include <stdexcept>

#include "control_fixture.h"
#include "corvane/core/control/header_sections.h"
#include "corvane/qt/font_cache.h"

namespace corvane {
namespace {

// Records the font every cell is drawn in, by its markup.
class FontRecordingCorvane : public TCorvane {
public:
    using TCorvane::TCorvane;
    std::map<std::string, Font> cellFonts;

protected:
    DrawMarkupResult drawCell(Canvas& canvas, std::string_view markup, const TRect& rect,
                              const DrawMarkupOptions& options) override {
        cellFonts[std::string(markup)] = canvas.font;
        return TCorvane::drawCell(canvas, markup, rect, options);
    }
};

QFont Points(const char* family, int points) {
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// Qt tells the widgets of a new application font only while its event loop
// runs (exec); the tests run without it, and tell them as Qt does then.
void SetApplicationFont(const QFont& font) {
    QApplication::setFont(font);
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent changed(QEvent::ApplicationFontChange);
        QApplication::sendEvent(widget, &changed);
    }
}

// The application's font is the process's: each test gives it back.
class DesktopFont : public testing::Test {
protected:
    DesktopFont() : applicationFont_(QApplication::font()) {}
    ~DesktopFont() override {
        delete window;
        SetApplicationFont(applicationFont_);
    }

    // A control in a window, made in code: in a layout, or placed by
    // SetBounds in a form; two columns, the second in a font of its own.
    void makeControl(bool inALayout) {
        window = new QWidget;
        window->resize(600, 400);
        tree = new FontRecordingCorvane;
        if (inALayout) {
            (new QHBoxLayout(window))->addWidget(tree);
        } else {
            tree->setParent(window);
            tree->SetBounds(8, 40, 500, 300);
        }
        tree->columns().Add().setHeader("Mg");
        TColumnItem& own = tree->columns().Add();
        own.setWidth(100);
        own.setFont(MakeFont("DejaVu Serif", -13, clWindowText));
        tree->addRoot("Golf;1.8;past");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Paints the rows and gives the font each cell was drawn in.
    Font cellFont(const std::string& cell) {
        tree->cellFonts.clear();
        tree->viewport()->repaint();
        return tree->cellFonts[cell];
    }

    int headerLineHeight() const { return RealizeFont(ToFont(header().font()), &header())->lineHeight(); }
    TCVHeader& header() const {
        TCVHeader* made = tree->HeaderControl();
        if (!made) throw std::logic_error("the control has no header");
        return *made;
    }

    // How many pixel rows of the first section's client area the caption's
    // glyphs reach, the bevel and frame left out.
    int captionRows() const {
        const QImage image = header().grab().toImage();
        const QRect client = header().clientRect();
        int rows = 0;
        for (int y = client.top() + 1; y < client.bottom(); ++y) {
            for (int x = client.left() + 1; x < client.left() + 80; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    }

    QWidget* window = nullptr;
    FontRecordingCorvane* tree = nullptr;

private:
    QFont applicationFont_;
};

class UnderA16PointFont : public DesktopFont, public testing::WithParamInterface<bool> {};

// In a layout the header is the control's child, placed by a form it is the
// form's: either way its caption shows whole, as tall as its glyphs are.
TEST_P(UnderA16PointFont, CellsAndCaptionsAreDrawnInIt) {
    SetApplicationFont(Points("DejaVu Sans", 16));
    makeControl(GetParam());
    EXPECT_EQ(tree->controlFont().name, "DejaVu Sans");
    EXPECT_EQ(tree->controlFont().size(), 16);
    EXPECT_EQ(cellFont("Golf"), tree->controlFont()) << "a column without a font of its own";
    EXPECT_EQ(cellFont("1.8").name, "DejaVu Serif") << "a column's own font";
    EXPECT_EQ(cellFont("past"), tree->controlFont()) << "past the last column";

    EXPECT_EQ(header().font().pointSize(), 16);
    EXPECT_EQ(header().height(), FittingHeaderHeight(headerLineHeight()));
    EXPECT_GT(header().height(), InitialHeaderHeight);
    const QFontMetrics metrics(header().font());
    EXPECT_GE(captionRows(), metrics.tightBoundingRect("Mg").height() - 1) << "the caption is not cut";
}

INSTANTIATE_TEST_SUITE_P(Placements, UnderA16PointFont, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "InALayout" : "PlacedByAForm");
                         });

struct FontChangeCase {
    const char* name;
    std::function<void(QWidget& window)> change;
};

class LaterFont : public DesktopFont, public testing::WithParamInterface<FontChangeCase> {};

// The control's font, the columns without their own and the header's height
// follow, and the control tells of its new font.
TEST_P(LaterFont, IsFollowed) {
    SetApplicationFont(Points("DejaVu Sans", 8));
    makeControl(true);
    const int smallHeader = header().height();
    QSignalSpy told(tree, &TCorvane::fontChanged);
    GetParam().change(*window);
    EXPECT_EQ(tree->controlFont().size(), 20);
    EXPECT_EQ(cellFont("Golf"), tree->controlFont());
    EXPECT_EQ(cellFont("1.8").name, "DejaVu Serif");
    EXPECT_EQ(header().height(), FittingHeaderHeight(headerLineHeight()));
    EXPECT_GT(header().height(), smallHeader);
    EXPECT_GE(told.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LaterFont,
    testing::Values(
        FontChangeCase{"ApplicationFont", [](QWidget&) { SetApplicationFont(Points("DejaVu Sans", 20)); }},
        FontChangeCase{"StyleSheet", [](QWidget& window) { window.setStyleSheet("* { font-size: 20pt; }"); }},
        FontChangeCase{"ParentsFont", [](QWidget& window) { window.setFont(Points("DejaVu Sans", 20)); }}),
    CaseName<FontChangeCase>);

// A font the program sets, whole or in place, and a height it sets stay
// whatever the desktop's font does; the columns without a font of their own
// follow the program's.
TEST_F(DesktopFont, WhatTheProgramSetsSticks) {
    const std::function<void(TCorvane&)> sets[] = {
        [](TCorvane& control) { control.setControlFont(MakeFont("DejaVu Serif", -15, clWindowText)); },
        [](TCorvane& control) { control.setProperty("Font", Points("DejaVu Serif", 11)); },
        [](TCorvane& control) { control.headerSettings().font().name = "DejaVu Serif"; },
    };
    for (const auto& set : sets) {
        SetApplicationFont(Points("DejaVu Sans", 8));
        makeControl(true);
        set(*tree);
        const Font program = tree->controlFont();
        tree->headerSettings().setHeight(18);
        SetApplicationFont(Points("DejaVu Sans", 20));
        EXPECT_EQ(tree->controlFont(), program);
        EXPECT_EQ(cellFont("Golf"), program);
        EXPECT_EQ(header().height(), 18);
        delete window;
        window = nullptr;
    }
}

// The widget's font set by the program is the control's font, as on any
// widget; the application's later font does not reach it.
TEST_F(DesktopFont, TheWidgetsOwnFontIsTheControls) {
    makeControl(true);
    tree->setFont(Points("DejaVu Serif", 14));
    EXPECT_EQ(tree->controlFont().name, "DejaVu Serif");
    SetApplicationFont(Points("DejaVu Sans", 20));
    EXPECT_EQ(tree->controlFont().name, "DejaVu Serif");
    EXPECT_EQ(tree->controlFont().size(), 14);
}

}  // namespace
}  // namespace corvane
