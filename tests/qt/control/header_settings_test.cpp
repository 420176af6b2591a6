// The header settings: what they read and what becomes of writes before the
// header exists, and how they reach the header once it does.
#include <gtest/gtest.h>

#include <QVariant>

#include "control_fixture.h"

namespace corvane {
namespace {

using HeaderSettingsTest = ControlTest;

// ---- before the header exists ----

TEST_F(HeaderSettingsTest, ReadTheirFallbacksWithoutAHeader) {
    const THeaderSettings& settings = control->headerSettings();
    EXPECT_EQ(&settings.OwnerControl(), control);
    EXPECT_TRUE(settings.allowResize());
    EXPECT_EQ(settings.color(), clBtnFace);
    EXPECT_FALSE(settings.flat());
    EXPECT_EQ(settings.height(), 18);
    // Reading them made no window.
    EXPECT_EQ(header(), nullptr);
}

TEST_F(HeaderSettingsTest, WritesBeforeTheHeaderAreDroppedButTheHeight) {
    THeaderSettings& settings = control->headerSettings();
    settings.setAllowResize(false);
    settings.setColor(clRed);
    settings.setFlat(true);
    settings.setHeight(30);
    EXPECT_EQ(header(), nullptr);
    EXPECT_TRUE(settings.allowResize());
    EXPECT_EQ(settings.color(), clBtnFace);
    EXPECT_FALSE(settings.flat());
    EXPECT_EQ(settings.height(), 30);

    control->SetBounds(10, 50, 200, 100);
    control->itemHeight();
    const TCVHeader* created = header();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->allowResize());
    EXPECT_EQ(created->color(), clBtnFace);
    EXPECT_EQ(created->borderStyle(), bsSingle);
    // The header is made 18 high whatever height was kept, and from then on
    // the height is the header's.
    EXPECT_EQ(created->geometry(), QRect(10, 34, 199, 18));
    EXPECT_EQ(settings.height(), 18);
    EXPECT_TRUE(settings.allowResize());
    EXPECT_EQ(settings.color(), clBtnFace);
    EXPECT_FALSE(settings.flat());
}

// ---- with a header ----

class HeaderSettingsWithHeader : public ControlTest {
protected:
    void SetUp() override {
        control->SetBounds(8, 40, 300, 150);
        control->itemHeight();
        ASSERT_NE(header(), nullptr);
    }
};

TEST_F(HeaderSettingsWithHeader, ReadAndWriteTheHeader) {
    THeaderSettings& settings = control->headerSettings();
    TCVHeader* target = header();
    ASSERT_NE(target, nullptr);

    settings.setAllowResize(false);
    EXPECT_FALSE(target->allowResize());
    EXPECT_FALSE(settings.allowResize());
    target->setAllowResize(true);
    EXPECT_TRUE(settings.allowResize());

    settings.setColor(clRed);
    EXPECT_EQ(target->color(), clRed);
    target->setColor(clAqua);
    EXPECT_EQ(settings.color(), clAqua);

    settings.setFlat(true);
    EXPECT_EQ(target->borderStyle(), bsNone);
    EXPECT_TRUE(settings.flat());
    settings.setFlat(false);
    EXPECT_EQ(target->borderStyle(), bsSingle);
    EXPECT_FALSE(settings.flat());
}

// A new height re-places the header above the tree: its bottom two pixels
// over the tree's top, one pixel narrower than the tree.
TEST_F(HeaderSettingsWithHeader, HeightRePlacesTheHeaderOverTheTreesTop) {
    const TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    const QRect tree = control->geometry();

    for (int height : {30, 18, 2, 45}) {
        control->headerSettings().setHeight(height);
        EXPECT_EQ(control->headerSettings().height(), height);
        EXPECT_EQ(target->geometry(), QRect(8, 40 + 2 - height, 299, height)) << height;
        EXPECT_EQ(target->geometry().bottom() + 1, tree.top() + 2) << height;
        EXPECT_EQ(control->geometry(), tree) << height;
    }
}

// An aligned control keeps the top it was given for its header: a new height
// moves the tree, not the header.
TEST_F(HeaderSettingsWithHeader, HeightKeepsAnAlignedHeaderAtTheTopItWasGiven) {
    control->setAlign(alClient);
    control->SetBounds(5, 10, 600, 400);
    const TCVHeader* target = header();
    ASSERT_NE(target, nullptr);

    for (int height : {30, 30, 18, 24}) {
        control->headerSettings().setHeight(height);
        EXPECT_EQ(target->geometry(), QRect(5, 10, 599, height)) << height;
        EXPECT_EQ(control->geometry(), QRect(5, 10 + height - 2, 600, 400)) << height;
    }
}

TEST_F(HeaderSettingsTest, HeightWithoutAHeaderPlacesAnAlignedTreeBelowIt) {
    control->setAlign(alTop);
    control->SetBounds(0, 0, 600, 100);
    ASSERT_EQ(control->geometry(), QRect(0, 16, 600, 100));
    control->headerSettings().setHeight(30);
    EXPECT_EQ(control->geometry(), QRect(0, 28, 600, 100));
    control->headerSettings().setHeight(30);
    EXPECT_EQ(control->geometry(), QRect(0, 28, 600, 100));
    EXPECT_EQ(header(), nullptr);
}

TEST_F(HeaderSettingsWithHeader, SurviveTheWindowsRecreation) {
    THeaderSettings& settings = control->headerSettings();
    settings.setColor(clYellow);
    settings.setFlat(true);
    settings.setAllowResize(false);

    QWidget otherForm;
    control->setParent(&otherForm);
    const TCVHeader* kept = header();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->parentWidget(), &otherForm);
    EXPECT_EQ(settings.color(), clYellow);
    EXPECT_TRUE(settings.flat());
    EXPECT_FALSE(settings.allowResize());
    control->setParent(&form);
}

// ---- the font ----

TEST_F(HeaderSettingsTest, FontIsTheControlsOwnFontObject) {
    Font& font = control->headerSettings().font();
    EXPECT_EQ(&font, &control->controlFontObject());

    font.height = -15;
    font.name = "Courier New";
    EXPECT_EQ(control->controlFont().height, -15);
    EXPECT_EQ(control->controlFont().name, "Courier New");

    // Assigning a whole font through the settings does nothing at all.
    const Font before = control->controlFont();
    control->headerSettings().setFont(MakeFont("Arial", -40, clRed));
    EXPECT_EQ(control->controlFont(), before);
    EXPECT_EQ(&control->headerSettings().font(), &control->controlFontObject());
}

TEST_F(HeaderSettingsWithHeader, FontDoesNotReachTheHeadersOwnFont) {
    const TCVHeader* target = header();
    ASSERT_NE(target, nullptr);
    const QFont before = target->font();
    control->headerSettings().font().height = -40;
    EXPECT_EQ(target->font(), before);
}

}  // namespace
}  // namespace corvane
