// corvane-example: a window with a TCorvane built in code: three columns
// under the header and a few nodes. With --screenshot FILE it saves a picture
// of the window once it is painted, and quits.
#include <QApplication>
#include <QWidget>
#include <memory>

#include "control/corvane.h"
#include "platform/window_screenshot.h"

namespace {

void AddCars(corvane::TCorvane& tree) {
    tree.beginUpdate();
    // With three columns, two semicolons leave only CC empty and put the link under Kw.
    const corvane::NodeId audi = tree.addRoot("<B>Audi</B>;;<A href=\"https://www.audi.com\">audi.com</A>");
    tree.addChild(audi, "A4 1.8T;1781;<FONT color=\"clgreen\">110</FONT>");
    tree.addChild(audi, "A6 2.4;2393;125");
    const corvane::NodeId bmw = tree.addRoot("<B>BMW</B>;;<A href=\"https://www.bmw.com\">bmw.com</A>");
    const corvane::NodeId three = tree.addChild(bmw, "<I>3 series</I>");
    tree.addChild(three, "318i;1895;87");
    tree.addChild(three, "<FONT color=\"clred\"><B>M3</B></FONT>;3201;<U>236</U>");
    tree.addChild(three, "<S>325td</S>;2498;<FONT bgcolor=\"clyellow\">85</FONT>");
    // The escapes are the two UTF-8 bytes of one letter, e with a diaeresis. The second ends at
    // the n, which is no hex digit.
    tree.addRoot("<B>Citro\xc3\xabn</B>;;<FONT face=\"DejaVu Serif\" size=\"10\">fr</FONT>");
    tree.endUpdate();
    tree.expandAll();
}

void AddColumns(corvane::TCorvane& tree) {
    const std::pair<const char*, int> columns[] = {{"Type", 100}, {"CC", 50}, {"Kw", 50}};
    for (const auto& [caption, width] : columns) {
        corvane::TColumnItem& column = tree.columns().Add();
        column.setHeader(caption);
        column.setWidth(width);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Read before the form is built, since --help ends the program here. No file argument is
    // passed, so a single positional one ends it too, with status 2.
    const QString screenshotFile = corvane::ParseScreenshotOption(application);

    QWidget form;
    form.setWindowTitle("Corvane example");
    form.resize(528, 389);
    // Declared after the form and so destroyed before it, which takes the tree off the form's
    // children; in the other order the form would delete an object on the stack.
    corvane::TCorvane tree(&form);
    // No layout holds the tree, so it keeps this place when the form is resized: 8 + 513 = 521
    // leaves 7 pixels at the right of 528.
    tree.SetBounds(8, 24, 513, 337);
    tree.setIndent(19);
    AddColumns(tree);
    AddCars(tree);
    // Declared outside the if so that it lives through exec(), and created before show() so that
    // the first paint is caught.
    std::unique_ptr<corvane::ScreenshotOnPaint> shooter;
    if (!screenshotFile.isEmpty()) {
        shooter = std::make_unique<corvane::ScreenshotOnPaint>(form, screenshotFile, "corvane-example");
    }
    form.show();
    return QApplication::exec();
}
