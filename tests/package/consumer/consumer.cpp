// A program that takes Corvane in as its users do: through the umbrella
// header alone, built against an installed package (CMake or pkg-config) or
// with the sources as a subproject. It shows a tree in a layout and checks a
// few things a broken package gets wrong; each failure goes to stderr and the
// exit status is non-zero. It has no Q_OBJECT, so it builds without moc.
#include <corvane/corvane.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRect>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <iostream>
#include <string>

// A program may put std::string in a QVariant itself; the library's headers
// must leave this declaration to it.
Q_DECLARE_METATYPE(std::string)

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
    if (ok) return;
    std::cerr << "consumer: " << what << '\n';
    ++failures;
}

// Runs the event loop until the condition holds or five seconds pass.
bool WaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Counts the paint events its widget gets.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

void CheckPlainText() {
    Check(corvane::MarkupToPlainText("<B>a</B>") == "a", "MarkupToPlainText(\"<B>a</B>\") is not \"a\"");
}

void CheckDrawMarkup() {
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    corvane::QtCanvas canvas(painter);
    corvane::DrawMarkupResult result;
    corvane::DrawMarkup(canvas, "<B>x</B>", corvane::TRect{0, 0, 64, 32},
                        corvane::DrawMarkupOptions::Painting(nullptr, corvane::clBlue), result);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    Check(ink > 0, "DrawMarkup painted no ink for <B>x</B>");
    Check(result.maxWidth > 0, "DrawMarkup measured no width for <B>x</B>");
}

// Built as a program builds its window: columns and nodes first, then shown.
void CheckWindow() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* above = new QLineEdit;
    layout->addWidget(above);
    auto* tree = new corvane::TCorvane;
    layout->addWidget(tree, 1);
    const char* captions[] = {"<B>Make</B>", "Model", "Kw"};
    for (const char* caption : captions) {
        corvane::TColumnItem& column = tree->columns().Add();
        column.setHeader(caption);
        column.setWidth(90);
    }
    const corvane::NodeId make = tree->addRoot("<B>Audi</B>;;");
    tree->addChild(make, "A4;1.8T;110");
    tree->addChild(make, "A6;2.4;125");

    PaintCounter treePaints;
    tree->viewport()->installEventFilter(&treePaints);
    window.resize(400, 300);
    window.show();
    if (!WaitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); })) {
        Check(false, "the window was never exposed");
        return;
    }
    Check(WaitUntil([&] { return treePaints.paints > 0; }), "the tree was never painted");

    const corvane::TCVHeader* header = tree->HeaderControl();
    if (!header) {
        Check(false, "the control has no header");
        return;
    }
    Check(header->isVisible(), "the header is not visible");
    const int columns = tree->columns().Count();
    Check(header->sectionCount() == columns, "the header has " + std::to_string(header->sectionCount()) +
                                                 " sections for " + std::to_string(columns) + " columns");
    for (int i = 0; i < columns && i < header->sectionCount(); ++i)
        Check(header->sectionCaption(i) == captions[i], "section " + std::to_string(i) + " reads \"" +
                                                            header->sectionCaption(i) + "\", not \"" +
                                                            captions[i] + "\"");
    // In a layout the header stays within the control and off its neighbour.
    const QRect headerInWindow(header->mapTo(&window, QPoint(0, 0)), header->size());
    const QRect treeInWindow(tree->mapTo(&window, QPoint(0, 0)), tree->size());
    Check(treeInWindow.contains(headerInWindow), "the header lies outside the control");
    Check(!headerInWindow.intersects(above->geometry()), "the header covers the line edit above the control");
}

// The property system speaks Qt's types.
void CheckProperties() {
    corvane::TCorvane tree;
    Check(tree.property("Separator").toString() == ";", "the separator does not read as \";\"");
    Check(tree.setProperty("URLColor", QColor(Qt::red)) && tree.urlColor() == corvane::clRed,
          "the link colour does not take a QColor");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CheckPlainText();
    CheckDrawMarkup();
    CheckWindow();
    CheckProperties();
    if (failures > 0) return 1;
    std::cout << "consumer: all checks passed\n";
    return 0;
}
