// The demo's form in this process, on the offscreen platform: the status bar
// and the opening of links, driven with the mouse. Opened URLs reach a
// stand-in for the desktop's opener of https.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/link_hint.h"
#include "demo/ucorvane.h"

namespace corvane {
namespace {

// Qt finds the handler's slot by its name at run time, so open must stay a slot of a Q_OBJECT
// class; the moc include at the end of the file supplies its meta-object.
class Opener : public QObject {
    Q_OBJECT

public:
    std::vector<std::string> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded).toStdString()); }
};

// 14 characters of prefix plus 2^20 = 1048576 letters make the 1048590 that the error message is
// expected to name.
const std::string LongTarget = "https://x.org/" + std::string(1 << 20, 'a');

// Row 0 links a megabyte, row 1 Audi's site; each link in the CC cell, 100
// pixels into the tree's rows, which are 16 high.
class DemoForm : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QFile outline(folder_.filePath("cars.cv"));
        ASSERT_TRUE(outline.open(QIODevice::WriteOnly));
        outline.write(("Long;<A href=\"" + LongTarget + "\">long</A>;;;;;;\n").c_str());
        outline.write("Audi;<A href=\"https://www.audi.com\">www</A>;;;;;;\n");
        outline.close();
        // Installed before the form exists, so reports made while it loads the outline are caught
        // too. The lambda holds this, so TearDown must replace it before the fixture goes.
        previousReporter_ =
            SetErrorReporter([this](const std::string& message) { reported.push_back(message); });
        QDesktopServices::setUrlHandler("https", &opener, "open");
        form = std::make_unique<TForm1>(nullptr, folder_.filePath("cars.cv").toStdString());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        // The form goes first, while the URL handler and the reporter it may still use are in
        // place.
        form.reset();
        QDesktopServices::unsetUrlHandler("https");
        SetErrorReporter(std::move(previousReporter_));
    }

    QWidget* rows() const { return form->Corvane1->viewport(); }
    // The middle of a row's height: row 1 spans y 16 to 31, so its point is (104, 24).
    static QPoint link(int row) { return QPoint(104, row * 16 + 8); }

    QTemporaryDir folder_;
    ErrorReporter previousReporter_;
    Opener opener;
    std::vector<std::string> reported;
    std::unique_ptr<TForm1> form;
};

TEST_F(DemoForm, TheStatusBarShowsTheHoveredTargetCut) {
    QTest::mouseMove(rows(), link(1));
    EXPECT_EQ(form->StatusBar1->currentMessage(), "https://www.audi.com");
    QTest::mouseMove(rows(), link(0));
    const QString shown = form->StatusBar1->currentMessage();
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(LinkHintCharacters));
    EXPECT_TRUE(shown.startsWith("https://x.org/aaa"));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // Still row 0 but left of the CC cell, so leaving a link within its own row must clear the
    // text as well.
    QTest::mouseMove(rows(), QPoint(30, 8));
    EXPECT_EQ(form->StatusBar1->currentMessage(), "");
}

TEST_F(DemoForm, AClickOpensTheTargetOrReportsWhyNot) {
    QTest::mouseClick(rows(), Qt::LeftButton, {}, link(1));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://www.audi.com"});
    EXPECT_EQ(reported, std::vector<std::string>{});

    // The opener still holds the first click's URL, so a size of 1 means that this click added
    // nothing.
    QTest::mouseClick(rows(), Qt::LeftButton, {}, link(0));
    EXPECT_EQ(opener.opened.size(), 1u) << "a target too long for the desktop reaches no opener";
    ASSERT_EQ(reported.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix.
    EXPECT_EQ(reported[0].rfind("Cannot open \"https://x.org/aaa", 0), 0u) << reported[0].substr(0, 80);
    EXPECT_NE(reported[0].find("it is 1048590 characters long, and the desktop takes at most 131071."),
              std::string::npos)
        << reported[0];
}

}  // namespace
}  // namespace corvane

#include "demo_form_test.moc"
