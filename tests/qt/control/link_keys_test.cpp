// Links from the keyboard: Enter on the selected row clicks its first link in
// column order, Ctrl+C copies the row with that link's target.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "control_fixture.h"

namespace corvane {
namespace {

// Counts the key presses that reach the form, which the control passed on;
// the presses of Ctrl, Shift and Alt themselves, which a test's key click
// sends first, do not count.
class KeysPassedOn : public QObject {
public:
    explicit KeysPassedOn(QWidget* widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt) ++count;
        return false;
    }

    int count = 0;
};

// Three columns; a node text may hold a fourth field, past the last column.
class LinkKeys : public ControlTest {
protected:
    LinkKeys() {
        addColumns({100, 50, 50});
        log.attach(*control);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(control, key, modifiers);
    }

    AnchorLog log;
    KeysPassedOn passedOn{&form};
};

struct EnterCase {
    const char* name;
    const char* text;
    const char* target;  // "" when Enter clicks nothing
};

void PrintTo(const EnterCase& test, std::ostream* out) {
    *out << test.name;
}

class EnterOnARow : public LinkKeys, public testing::WithParamInterface<EnterCase> {};

// The link is clicked as a click of the pointer clicks it, callback and
// signal, and the key goes no further; without a link the key goes on.
TEST_P(EnterOnARow, ClicksTheFirstLinkInColumnOrder) {
    control->addRoot("above;<A href=\"above\">a</A>");
    const NodeId node = control->addRoot(GetParam().text);
    control->selectNode(node);
    const std::string target = GetParam().target;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        log.events.clear();
        log.signalsSeen.clear();
        passedOn.count = 0;
        press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        const std::vector<SeenAnchor> expected =
            target.empty() ? std::vector<SeenAnchor>{} : std::vector<SeenAnchor>{{"click", node, target}};
        EXPECT_EQ(log.events, expected);
        EXPECT_EQ(log.signalsSeen, expected);
        EXPECT_EQ(passedOn.count, target.empty() ? 1 : 0);
        EXPECT_EQ(control->selectedNode(), node);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnterOnARow,
    testing::Values(EnterCase{"OneLink", "x;<A href=\"one\">link</A>", "one"},
                    EnterCase{"FirstColumnFirst", "<A href=\"first\">a</A>;<A href=\"second\">b</A>",
                              "first"},
                    EnterCase{"SecondColumnWhenTheFirstHasNone", "plain;<A href=\"second\">b</A>", "second"},
                    EnterCase{"FirstInTextOrderWithinACell",
                              "x;;<B>c</B> <A href=\"one\">1</A> <A href=\"two\">2</A>", "one"},
                    EnterCase{"NoLink", "plain;<B>bold</B>;text", ""},
                    // Past the last column a field is never shown, nor clicked.
                    EnterCase{"PastTheLastColumn", "a;b;c;<A href=\"unseen\">d</A>", ""}),
    CaseName<EnterCase>);

TEST_F(LinkKeys, WithoutColumnsOnlyTheFirstFieldCounts) {
    control->columns().Clear();
    const NodeId node = control->addRoot("x;<A href=\"second\">b</A>");
    control->selectNode(node);
    press(Qt::Key_Return);
    EXPECT_TRUE(log.events.empty());
    control->setNodeText(node, "<A href=\"first\">a</A>;<A href=\"second\">b</A>");
    press(Qt::Key_Return);
    EXPECT_EQ(log.events, (std::vector<SeenAnchor>{{"click", node, "first"}}));
}

TEST_F(LinkKeys, EnterWithoutASelectedRowClicksNothing) {
    control->addRoot("<A href=\"one\">a</A>");
    ASSERT_EQ(control->selectedNode(), NoNode);
    press(Qt::Key_Return);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(passedOn.count, 1);
    EXPECT_EQ(control->selectedNode(), NoNode);
}

// Enter with Ctrl, Shift or Alt may mean something else to the program.
TEST_F(LinkKeys, EnterWithAModifierIsPassedOn) {
    control->selectNode(control->addRoot("<A href=\"one\">a</A>"));
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        press(Qt::Key_Return, modifier);
    }
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(passedOn.count, 3);
}

struct CopyCase {
    const char* name;
    std::string text;
    QString copied;
};

void PrintTo(const CopyCase& test, std::ostream* out) {
    *out << test.name;
}

class CopyARow : public LinkKeys, public testing::WithParamInterface<CopyCase> {};

TEST_P(CopyARow, CopiesThePlainTextAndTheFirstLinksTarget) {
    QGuiApplication::clipboard()->setText("before");
    control->selectNode(control->addRoot(GetParam().text));
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), GetParam().copied);
    EXPECT_EQ(passedOn.count, 0);
}

const std::string LongCell(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyARow,
    testing::Values(CopyCase{"WithALink", "<B>Audi</B>;<A href=\"https://www.audi.com\">www</A>;;",
                             "Audi\twww\t\nhttps://www.audi.com"},
                    CopyCase{"WithoutALink", "<FONT color=\"clnavy\"><B>A4</B></FONT>;1781;", "A4\t1781"},
                    // Whole, however long: not cut as the tree's own text is.
                    CopyCase{"Long", LongCell + ";<A href=\"t\">l</A>",
                             QString::fromStdString(LongCell) + "\tl\nt"},
                    // One row a line, as a spreadsheet takes it.
                    CopyCase{"LineBreaks", "a<br>b<BR>c;d", "a  b c\td"},
                    CopyCase{"Entities", "Rolls &lt;Royce&gt;;R&amp;D", "Rolls <Royce>\tR&D"},
                    // Bytes read as the cells draw them: Windows-1252 where not UTF-8.
                    CopyCase{"Windows1252", "Citro\xEBn;<A href=\"caf\xC3\xA9\">c</A>",
                             QString::fromUtf8("Citro\xC3\xABn\tc\ncaf\xC3\xA9")},
                    CopyCase{"LinkPastTheLastColumn", "a;b;c;<A href=\"unseen\">d</A>", "a\tb\tc\td"}),
    CaseName<CopyCase>);

TEST_F(LinkKeys, CopyWithoutASelectedRowLeavesTheClipboard) {
    control->addRoot("<A href=\"one\">a</A>");
    QGuiApplication::clipboard()->setText("before");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(passedOn.count, 1);
}

// Typing finds a row by the text its cells show, in whichever encoding the
// node's bytes are and with its entities read as characters.
TEST_F(LinkKeys, TypingFindsARowByTheTextItShows) {
    control->addRoot("Audi");
    const NodeId windows1252 = control->addRoot("\xC9t\xE9;1");
    const NodeId utf8 = control->addRoot("\xC3\x84rger;2");
    const NodeId entity = control->addRoot("&lt;R&amp;D&gt;;3");
    control->setFocus();
    const struct {
        QString typed;
        NodeId found;
    } cases[] = {{QString::fromUtf8("\xC3\x89t"), windows1252},
                 {QString::fromUtf8("\xC3\x84r"), utf8},
                 {"<R&D>", entity}};
    for (const auto& c : cases) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(control, c.typed);
        EXPECT_EQ(control->selectedNode(), c.found) << c.typed.toStdString();
    }
}

}  // namespace
}  // namespace corvane
