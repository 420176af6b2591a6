// The published properties through Qt's property system: byte strings,
// colours and fonts in Qt's types, the control's own values behind them,
// writing back what a property reads changing nothing, and a NOTIFY signal
// for every property that can change.
#include <gtest/gtest.h>

#include <QDebug>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QVariant>
#include <functional>
#include <string>

#include "control_fixture.h"
#include "corvane/qt/colors.h"
#include "corvane/qt/font_cache.h"

// Values in failure messages as QDebug writes them.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    QString text;
    QDebug(&text) << value;
    *out << text.toStdString();
}

namespace corvane {
namespace {

// A property written by name: what it reads before (unless left invalid)
// and after, and what the object's own accessor then holds.
struct PropertyCase {
    const char* name;
    QVariant initial;
    QVariant written;
    std::function<bool(const TCorvane&)> holds;
};

void PrintTo(const PropertyCase& test, std::ostream* out) {
    *out << test.name;
}

// Reads, writes and reads back the property on the object, and expects its
// NOTIFY signal once for the change and not again for the same value.
void ExpectWriteByName(QObject& object, const PropertyCase& test) {
    const QMetaProperty property =
        object.metaObject()->property(object.metaObject()->indexOfProperty(test.name));
    ASSERT_TRUE(property.isValid());
    ASSERT_TRUE(property.hasNotifySignal());
    QSignalSpy notified(&object, property.notifySignal());

    if (test.initial.isValid()) {
        EXPECT_EQ(object.property(test.name), test.initial);
    }
    EXPECT_TRUE(object.setProperty(test.name, test.written));
    EXPECT_EQ(object.property(test.name), test.written);
    EXPECT_EQ(notified.count(), 1);
    EXPECT_TRUE(object.setProperty(test.name, test.written));
    EXPECT_EQ(notified.count(), 1);
}

QFont PixelFont(const char* family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// ---- every class ----

// A property that can be written tells its changes; one that cannot is the
// object's for good.
TEST(PropertyNotifiers, EveryWritablePropertyHasANotifySignal) {
    for (const QMetaObject* meta : {&TCorvane::staticMetaObject, &TColumnItem::staticMetaObject,
                                    &THeaderSettings::staticMetaObject, &TCVHeader::staticMetaObject}) {
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            SCOPED_TRACE(std::string(meta->className()) + "::" + property.name());
            if (property.isWritable()) {
                EXPECT_TRUE(property.hasNotifySignal());
            } else {
                EXPECT_TRUE(property.isConstant());
            }
        }
    }
}

// ---- the control ----

class ControlProperties : public ControlTest, public testing::WithParamInterface<PropertyCase> {};

TEST_P(ControlProperties, ReadAndWriteInQtTypes) {
    ASSERT_NO_FATAL_FAILURE(ExpectWriteByName(*control, GetParam()));
    EXPECT_TRUE(GetParam().holds(*control));
}

INSTANTIATE_TEST_SUITE_P(
    Control, ControlProperties,
    testing::Values(
        PropertyCase{"AnchorHint", false, true, [](const TCorvane& c) { return c.anchorHint(); }},
        PropertyCase{"ColumnLines", true, false, [](const TCorvane& c) { return c.cellGap() == 2; }},
        PropertyCase{"Separator", QString(";"), QString("|"),
                     [](const TCorvane& c) { return c.separator() == "|"; }},
        // Text beyond ASCII is written as UTF-8, which the canvas reads back.
        PropertyCase{"Separator", QString(";"), QString::fromUtf8("\xc2\xa7"),
                     [](const TCorvane& c) { return c.separator() == "\xc2\xa7"; }},
        PropertyCase{"URLColor", QColor(0, 0, 255), QColor(255, 0, 0),
                     [](const TCorvane& c) { return c.urlColor() == clRed; }},
        // System colours: what they read depends on the running palette.
        PropertyCase{"SelectionColor", QVariant(), QColor(255, 255, 0),
                     [](const TCorvane& c) { return c.selectionColor() == clYellow; }},
        PropertyCase{"SelectionFontColor", QVariant(), QColor(0, 0, 128),
                     [](const TCorvane& c) { return c.selectionFontColor() == clNavy; }},
        PropertyCase{"Color", QVariant(), QColor(192, 192, 192),
                     [](const TCorvane& c) { return c.color() == clSilver; }},
        PropertyCase{"ItemHeight", 16, 20,
                     [](const TCorvane& c) { return c.TreeViewBase::itemHeight() == 20; }},
        PropertyCase{"Indent", 19, 25, [](const TCorvane& c) { return c.TreeViewBase::indent() == 25; }},
        PropertyCase{"Visible", true, false, [](const TCorvane& c) { return c.isHidden(); }},
        PropertyCase{"ReadableColors", true, false, [](const TCorvane& c) { return !c.readableColors(); }},
        PropertyCase{"ElideCells", true, false, [](const TCorvane& c) { return !c.elideCells(); }},
        PropertyCase{"SortOnHeaderClick", false, true,
                     [](const TCorvane& c) { return c.sortOnHeaderClick(); }},
        // Name, size and style come from the QFont; the colour stays.
        PropertyCase{"Font", ToQFont(Font{}), PixelFont("DejaVu Sans", 14, true),
                     [](const TCorvane& c) {
                         const Font& font = c.controlFont();
                         return font.name == "DejaVu Sans" && font.height == -14 &&
                                font.style.has(FontStyle::Bold) && font.color == clWindowText;
                     }}),
    [](const testing::TestParamInfo<PropertyCase>& param) {
        return std::string(param.param.name) + std::to_string(param.index);
    });

// The sort is no property, a column and an order together: sortChanged
// tells each change of either.
TEST_F(ControlTest, SortChangedTellsEachNewSort) {
    QSignalSpy sorted(control, &TCorvane::sortChanged);
    control->setSortColumn(1);
    control->setSortColumn(1);
    EXPECT_EQ(sorted.count(), 1);
    control->setSortColumn(1, SortOrder::Descending);
    EXPECT_EQ(sorted.count(), 2);
    control->setSortColumn(-1, SortOrder::Descending);
    control->setSortColumn(-1);
    EXPECT_EQ(sorted.count(), 3);
}

TEST_F(ControlTest, SystemColorsReadAsThePaletteResolvesThem) {
    EXPECT_EQ(control->property("SelectionColor"), QVariant(ToQColor(clHighlight)));
    EXPECT_EQ(control->property("SelectionFontColor"), QVariant(ToQColor(clHighlightText)));
    EXPECT_EQ(control->property("Color"), QVariant(ToQColor(clWindow)));
}

TEST_F(ControlTest, BytesReadAsTheCanvasReadsThem) {
    control->setSeparator("\xa7");  // Windows-1252 for the section sign
    EXPECT_EQ(control->property("Separator").toString(), QString::fromUtf8("\xc2\xa7"));
}

// Writing back what a property reads keeps the value behind it: a system
// colour stays one, so the control goes on following the desktop theme; a
// byte that is not UTF-8 and a font's exact height stay as they were.
TEST_F(ControlTest, WritingBackWhatIsReadChangesNothing) {
    control->setSeparator("\xa7");
    Font font;
    font.height = 20;
    font.color = clRed;
    control->setControlFont(font);
    QSignalSpy selection(control, &TCorvane::selectionColorChanged);
    QSignalSpy separator(control, &TCorvane::separatorChanged);
    QSignalSpy fontChanged(control, &TCorvane::fontChanged);

    for (const char* name : {"SelectionColor", "SelectionFontColor", "Color", "Separator", "Font"}) {
        EXPECT_TRUE(control->setProperty(name, control->property(name))) << name;
    }
    EXPECT_EQ(control->selectionColor(), clHighlight);
    EXPECT_EQ(control->selectionFontColor(), clHighlightText);
    EXPECT_EQ(control->color(), clWindow);
    EXPECT_EQ(control->separator(), "\xa7");
    EXPECT_EQ(control->controlFont(), font);
    EXPECT_EQ(selection.count() + separator.count() + fontChanged.count(), 0);
}

// What Qt converts to a colour or text on its own works too: colour names
// and byte arrays, as style sheets and settings files give them.
TEST_F(ControlTest, QtConversionsReachTheProperties) {
    EXPECT_TRUE(control->setProperty("URLColor", QString("#008000")));
    EXPECT_EQ(control->urlColor(), clGreen);
    EXPECT_TRUE(control->setProperty("Separator", QByteArray("|")));
    EXPECT_EQ(control->separator(), "|");
}

// No colour reads as an invalid QColor; an invalid or a transparent one
// writes no colour.
TEST_F(ControlTest, NoColorIsAnInvalidQColor) {
    control->setURLColor(clNone);
    EXPECT_FALSE(control->property("URLColor").value<QColor>().isValid());
    for (const QColor& none : {QColor(), QColor(Qt::transparent)}) {
        control->setURLColor(clRed);
        EXPECT_TRUE(control->setProperty("URLColor", none));
        EXPECT_EQ(control->urlColor(), clNone);
    }
}

TEST_F(ControlTest, ImagesByNameNotifyAlsoWhenTheListGoes) {
    QSignalSpy changed(control, &TCorvane::htmlImagesChanged);
    auto* images = new TImageList(16, 16);
    EXPECT_TRUE(control->setProperty("HTMLImages", QVariant::fromValue(images)));
    EXPECT_EQ(changed.count(), 1);
    delete images;
    EXPECT_EQ(control->htmlImages(), nullptr);
    EXPECT_EQ(changed.count(), 2);
}

// ---- header settings, columns and the header ----

class HeaderProperties : public ControlTest {
protected:
    void SetUp() override {
        addColumns({100, 50});
        control->itemHeight();
        ASSERT_NE(header(), nullptr);
    }
};

TEST_F(HeaderProperties, SettingsReadAndWriteInQtTypes) {
    THeaderSettings& settings = control->headerSettings();
    const PropertyCase cases[] = {
        {"AllowResize", true, false, nullptr},
        {"Color", ToQColor(clBtnFace), QColor(255, 0, 0), nullptr},
        {"Flat", false, true, nullptr},
        {"Height", 18, 24, nullptr},
    };
    for (const PropertyCase& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectWriteByName(settings, test);
    }
    const TCVHeader* made = header();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->allowResize());
    EXPECT_EQ(made->color(), clRed);
    EXPECT_EQ(made->borderStyle(), bsNone);
    EXPECT_EQ(made->height(), 24);
}

// The settings' font is the control's: it reads as the control's, tells
// when the control's changes, and is not replaced through the settings.
TEST_F(HeaderProperties, SettingsFontIsTheControlsOwn) {
    THeaderSettings& settings = control->headerSettings();
    QSignalSpy changed(&settings, &THeaderSettings::fontChanged);
    control->setProperty("Font", PixelFont("DejaVu Sans", 14, false));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings.property("Font"), control->property("Font"));
    EXPECT_TRUE(settings.setProperty("Font", PixelFont("DejaVu Serif", 20, true)));
    EXPECT_EQ(control->controlFont().name, "DejaVu Sans");
}

TEST_F(HeaderProperties, ColumnsReadAndWriteInQtTypes) {
    TColumnItem& column = control->columns().Items(1);
    const QFont font = ToQFont(column.font());
    const PropertyCase cases[] = {
        {"Width", 50, 80, nullptr},
        {"Header", QString("C1"),
         QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                           "e"),
         nullptr},
        {"Font", font, PixelFont("DejaVu Serif", 12, false), nullptr},
    };
    for (const PropertyCase& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectWriteByName(column, test);
    }
    EXPECT_EQ(column.header(),
              "Gr\xc3\xb6\xc3\x9f"
              "e");
    const TCVHeader* made = header();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(sectionCaptions(*made), (std::vector<std::string>{"C0",
                                                                "Gr\xc3\xb6\xc3\x9f"
                                                                "e"}));
    EXPECT_EQ(column.font().name, "DejaVu Serif");
    EXPECT_EQ(column.font().height, -12);
}

TEST_F(HeaderProperties, HeaderColorReadsAndWritesAsQColor) {
    TCVHeader* made = header();
    ASSERT_NE(made, nullptr);
    ExpectWriteByName(*made, {"Color", ToQColor(clBtnFace), QColor(0, 128, 0), nullptr});
    EXPECT_EQ(control->headerSettings().color(), clGreen);
}

}  // namespace
}  // namespace corvane
