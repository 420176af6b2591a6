/*
 * Lays out the window, fills its tree and ties the widgets together by signals. The constructor
 * places the widgets first, then adds the columns, then the nodes whose cells fill them, and
 * connects the signals last. From then on the tree's link and header signals drive the status bar
 * and the label, while the entry row adds root nodes.
 */
#include "car_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <string>

#include "typed_markup.h"

CarWindow::CarWindow(QWidget* parent)
    : QMainWindow(parent),
      tree_(new corvane::TCorvane),
      maker_(new QLineEdit),
      lastClicked_(new QLabel(tr("Click a link in the tree."))) {
    setWindowTitle(tr("Corvane example"));

    auto* add = new QPushButton(tr("Add maker"));
    maker_->setPlaceholderText(tr("A car maker"));
    auto* entry = new QHBoxLayout;
    entry->addWidget(maker_);
    entry->addWidget(add);

    // The widgets were made without parents. The layout gives them to this one, and
    // setCentralWidget gives it to the window, which then deletes them all.
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addLayout(entry);
    // The stretch of 1 gives the tree the spare height; the entry row and the label have none.
    column->addWidget(tree_, 1);
    column->addWidget(lastClicked_);
    setCentralWidget(central);

    addColumns();
    addCars();
    connectTree();
    connect(add, &QPushButton::clicked, this, &CarWindow::addMaker);
    connect(maker_, &QLineEdit::returnPressed, this, &CarWindow::addMaker);
}

void CarWindow::addColumns() {
    const std::pair<const char*, int> columns[] = {
        {"<B>Type</B>", 140}, {"CC", 60}, {"Kw", 50}, {"Site", 120}};
    for (const auto& [caption, width] : columns) {
        corvane::TColumnItem& column = tree_->columns().Add();
        column.setHeader(caption);
        column.setWidth(width);
    }
}

void CarWindow::addCars() {
    tree_->beginUpdate();
    // Semicolons part the cells: three in a row leave CC and Kw empty, so the link lands in the
    // fourth column, Site.
    const corvane::NodeId audi =
        tree_->addRoot("<B>Audi</B>;;;<A href=\"https://www.audi.com\">audi.com</A>");
    tree_->addChild(audi, "A4 1.8T;1781;<FONT color=\"clgreen\">110</FONT>");
    tree_->addChild(audi, "A6 2.4;2393;125");
    const corvane::NodeId bmw = tree_->addRoot("<B>BMW</B>;;;<A href=\"https://www.bmw.com\">bmw.com</A>");
    const corvane::NodeId three = tree_->addChild(bmw, "<I>3 series</I>");
    tree_->addChild(three, "318i;1895;87");
    tree_->addChild(three, "<FONT color=\"clred\"><B>M3</B></FONT>;3201;<U>236</U>");
    tree_->endUpdate();
    tree_->expandAll();
}

// A typed maker becomes a root node, and stays selected in view.
void CarWindow::addMaker() {
    const QString maker = maker_->text().trimmed();
    // Spaces alone trim to nothing, so no node is added and the edit is left as it was.
    if (maker.isEmpty()) return;
    tree_->selectNode(tree_->addRoot("<B>" + TypedTextAsMarkup(maker) + "</B>"));
    maker_->clear();
}

void CarWindow::connectTree() {
    connect(tree_, &corvane::TCorvane::anchorEntered, this,
            [this](corvane::NodeId, const std::string& target) {
                statusBar()->showMessage(QString::fromStdString(corvane::LinkHintText(target)));
            });
    connect(tree_, &corvane::TCorvane::anchorExited, statusBar(), &QStatusBar::clearMessage);
    connect(tree_, &corvane::TCorvane::anchorClicked, this,
            [this](corvane::NodeId, const std::string& target) {
                // One that cannot open is reported, with the reason.
                if (corvane::OpenLinkTarget(target)) {
                    lastClicked_->setText(
                        tr("Opened %1").arg(QString::fromStdString(corvane::LinkHintText(target))));
                }
            });
    // Shown for 2000 milliseconds, whereas a link's target has no time limit and stays until it is
    // cleared or replaced.
    connect(tree_, &corvane::TCorvane::headerClicked, this,
            [this](int section) { statusBar()->showMessage(tr("Column %1").arg(section), 2000); });
}
