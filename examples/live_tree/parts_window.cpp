#include "parts_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <string>

#include "../typed_markup.h"

using corvane::NodeId;
using corvane::NoNode;

namespace {

// Where QSettings keeps the view.
const char* const ViewStateKey = "view/treeState";

QString PartCount(int count) {
    return count == 1 ? QObject::tr("1 part") : QObject::tr("%1 parts").arg(count);
}

}  // namespace

PartsWindow::PartsWindow(QWidget* parent)
    : QMainWindow(parent), tree_(new corvane::TCorvane), current_(new QLabel) {
    setWindowTitle(tr("Corvane live tree"));
    setCentralWidget(tree_);
    statusBar()->addPermanentWidget(current_);

    addColumns();
    connectTree();
    addParts();
    addActions();
    restoreView();
}

void PartsWindow::addColumns() {
    const std::pair<const char*, int> columns[] = {{"<B>Part</B>", 220}, {"Count", 70}, {"Price", 80}};
    for (const auto& [caption, width] : columns) {
        corvane::TColumnItem& column = tree_->columns().Add();
        column.setHeader(caption);
        column.setWidth(width);
    }
    // A click on a caption sorts by its column, a second click reverses;
    // the header shows the arrow.
    tree_->setSortOnHeaderClick(true);
}

NodeId PartsWindow::addPart(NodeId parent, NodeId before, const QString& name, int count, double price) {
    const std::string text = TypedTextAsMarkup(name) + ";" + std::to_string(count) + ";" +
                             QString::number(price, 'f', 2).toStdString();
    const NodeId node = tree_->insertNode(parent, before, text);
    // The id is the program's own key of the part; the node carries it.
    tree_->setNodeData(node, nextPartId_++);
    return node;
}

void PartsWindow::addParts() {
    tree_->beginUpdate();
    const NodeId frame = addPart(NoNode, NoNode, tr("Frame"), 1, 180.00);
    addPart(frame, NoNode, tr("Top tube"), 1, 24.50);
    addPart(frame, NoNode, tr("Down tube"), 1, 26.00);
    addPart(frame, NoNode, tr("Seat stay"), 2, 9.80);
    const NodeId wheels = addPart(NoNode, NoNode, tr("Wheels"), 2, 95.00);
    addPart(wheels, NoNode, tr("Rim"), 2, 35.00);
    addPart(wheels, NoNode, tr("Spokes"), 64, 0.45);
    addPart(wheels, NoNode, tr("Hub"), 2, 41.00);
    // These two show a button but get their parts only when first opened.
    const NodeId fasteners = addPart(NoNode, NoNode, tr("Fasteners"), 1, 4.20);
    onDemand_[tree_->nodeData(fasteners).toInt()] = {
        {tr("Bolt M5"), 24, 0.12}, {tr("Nut M5"), 24, 0.08}, {tr("Washer"), 48, 0.02}};
    tree_->setHasChildren(fasteners, true);
    const NodeId drivetrain = addPart(NoNode, NoNode, tr("Drivetrain"), 1, 120.00);
    onDemand_[tree_->nodeData(drivetrain).toInt()] = {
        {tr("Chain"), 1, 18.90}, {tr("Cassette"), 1, 32.00}, {tr("Crank"), 1, 55.00}};
    tree_->setHasChildren(drivetrain, true);
    addPart(NoNode, NoNode, tr("Bell"), 1, 6.50);
    tree_->endUpdate();
    tree_->selectNode(frame);
}

// The parts promised to a folder, added the first time it opens. A folder
// that had none to add loses its button.
void PartsWindow::loadChildren(NodeId folder) {
    const std::vector<Part> parts = onDemand_.take(tree_->nodeData(folder).toInt());
    for (const Part& part : parts) addPart(folder, NoNode, part.name, part.count, part.price);
    statusBar()->showMessage(
        tr("Loaded %1 into %2").arg(PartCount(static_cast<int>(parts.size())), partName(folder)));
}

QString PartsWindow::partName(NodeId node) const {
    return QString::fromStdString(
        corvane::MarkupToReadableText(tree_->GetCellText(0, tree_->nodeText(node))));
}

void PartsWindow::addActions() {
    struct Command {
        const char* menu;
        const char* text;
        QKeySequence keys;
        void (PartsWindow::*slot)();
    };
    const Command commands[] = {
        {"&Edit", "&Add part", Qt::Key_Insert, &PartsWindow::addAfterCurrent},
        {"&Edit", "Add &child part", Qt::CTRL | Qt::Key_Insert, &PartsWindow::addChildOfCurrent},
        {"&Edit", "&Delete", Qt::Key_Delete, &PartsWindow::deleteCurrent},
        {"&Edit", "&Rename...", Qt::Key_F2, &PartsWindow::renameCurrent},
        {"&Move", "Move &up", Qt::ALT | Qt::Key_Up, &PartsWindow::moveUp},
        {"&Move", "Move &down", Qt::ALT | Qt::Key_Down, &PartsWindow::moveDown},
        {"&Move", "&Outdent", Qt::ALT | Qt::Key_Left, &PartsWindow::outdent},
        {"&Move", "&Indent", Qt::ALT | Qt::Key_Right, &PartsWindow::indent},
    };
    // Closing the window saves the view.
    QAction* quit = menuBar()->addMenu(tr("&File"))->addAction(tr("&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    QMenu* menu = nullptr;
    for (const Command& command : commands) {
        if (!menu || menu->title() != tr(command.menu)) menu = menuBar()->addMenu(tr(command.menu));
        QAction* action = menu->addAction(tr(command.text));
        action->setShortcut(command.keys);
        connect(action, &QAction::triggered, this, command.slot);
    }
}

void PartsWindow::connectTree() {
    using corvane::TCorvane;
    connect(tree_, &TCorvane::currentNodeChanged, this, [this](NodeId current, NodeId) {
        current_->setText(
            current == NoNode
                ? QString()
                : tr("%1 (part %2)").arg(partName(current)).arg(tree_->nodeData(current).toInt()));
    });
    connect(tree_, &TCorvane::nodeExpanded, this,
            [this](NodeId node) { statusBar()->showMessage(tr("Opened %1").arg(partName(node))); });
    connect(tree_, &TCorvane::nodeCollapsed, this,
            [this](NodeId node) { statusBar()->showMessage(tr("Closed %1").arg(partName(node))); });
    connect(tree_, &TCorvane::nodeActivated, this,
            [this](NodeId node) { statusBar()->showMessage(tr("Activated %1").arg(partName(node))); });
    connect(tree_, &TCorvane::childrenNeeded, this, &PartsWindow::loadChildren);
    // Raised for each node of a deleted subtree before it goes: the place to
    // let go of what the program keeps for it.
    connect(tree_, &TCorvane::nodeDeleting, this, [this](NodeId node) {
        onDemand_.remove(tree_->nodeData(node).toInt());
        ++deleting_;
    });
    connect(tree_, &TCorvane::sortChanged, this, [this] {
        const int column = tree_->sortColumn();
        if (column < 0) {
            statusBar()->showMessage(tr("Not sorted"));
            return;
        }
        const QString order =
            tree_->sortOrder() == corvane::SortOrder::Ascending ? tr("ascending") : tr("descending");
        statusBar()->showMessage(tr("Sorted by %1, %2")
                                     .arg(QString::fromStdString(corvane::MarkupToReadableText(
                                         tree_->columns().Items(column).header())))
                                     .arg(order));
    });
}

// A view that cannot be read (another version's, or damaged) is left alone:
// the tree opens as it was filled.
void PartsWindow::restoreView() {
    const QByteArray state = QSettings().value(ViewStateKey).toByteArray();
    if (!state.isEmpty() && !tree_->restoreState(state)) {
        statusBar()->showMessage(tr("The saved view could not be read"));
    }
}

void PartsWindow::closeEvent(QCloseEvent* event) {
    QSettings().setValue(ViewStateKey, tree_->saveState());
    QMainWindow::closeEvent(event);
}

// A new part goes after the current one, or first among the roots of an
// empty tree; in a sorted tree it takes its sorted place.
void PartsWindow::addAfterCurrent() {
    const NodeId current = tree_->selectedNode();
    const NodeId parent = current == NoNode ? NoNode : tree_->parentNode(current);
    const NodeId before = current == NoNode ? NoNode : tree_->nextSibling(current);
    tree_->selectNode(addPart(parent, before, tr("New part"), 1, 0.0));
}

void PartsWindow::addChildOfCurrent() {
    const NodeId current = tree_->selectedNode();
    if (current == NoNode) return addAfterCurrent();
    const NodeId part = addPart(current, NoNode, tr("New part"), 1, 0.0);
    tree_->setExpanded(current, true);
    tree_->selectNode(part);
}

// The control moves the selection to the next sibling, else the previous
// one, else the parent.
void PartsWindow::deleteCurrent() {
    const NodeId current = tree_->selectedNode();
    if (current == NoNode) return;
    deleting_ = 0;
    tree_->deleteNode(current);
    statusBar()->showMessage(tr("Deleted %1").arg(PartCount(deleting_)));
}

void PartsWindow::renameCurrent() {
    const NodeId current = tree_->selectedNode();
    if (current == NoNode) return;
    bool accepted = false;
    const QString name = QInputDialog::getText(this, tr("Rename part"), tr("Name:"), QLineEdit::Normal,
                                               partName(current), &accepted)
                             .trimmed();
    if (!accepted || name.isEmpty()) return;
    // The first cell is the name; the cells after the first separator stay.
    const std::string text = tree_->nodeText(current);
    const std::size_t cells = text.find(';');
    tree_->setNodeText(current,
                       TypedTextAsMarkup(name) + (cells == std::string::npos ? "" : text.substr(cells)));
}

void PartsWindow::moveUp() {
    const NodeId current = tree_->selectedNode();
    if (current == NoNode || tree_->previousSibling(current) == NoNode) return;
    move(current, tree_->parentNode(current), tree_->previousSibling(current));
}

void PartsWindow::moveDown() {
    const NodeId current = tree_->selectedNode();
    if (current == NoNode || tree_->nextSibling(current) == NoNode) return;
    move(current, tree_->parentNode(current), tree_->nextSibling(tree_->nextSibling(current)));
}

// Out of its parent, to just after it.
void PartsWindow::outdent() {
    const NodeId current = tree_->selectedNode();
    if (current == NoNode || tree_->parentNode(current) == NoNode) return;
    const NodeId parent = tree_->parentNode(current);
    move(current, tree_->parentNode(parent), tree_->nextSibling(parent));
}

// Into the previous sibling, as its last child, shown open.
void PartsWindow::indent() {
    const NodeId current = tree_->selectedNode();
    if (current == NoNode || tree_->previousSibling(current) == NoNode) return;
    const NodeId parent = tree_->previousSibling(current);
    // A folder not opened yet gets its own parts first, so that they come
    // before the one moved in.
    if (onDemand_.contains(tree_->nodeData(parent).toInt())) loadChildren(parent);
    move(current, parent, NoNode);
    tree_->setExpanded(parent, true);
}

// An order made by hand ends the sort, which would otherwise undo it.
void PartsWindow::move(NodeId node, NodeId parent, NodeId before) {
    if (tree_->sortColumn() >= 0) tree_->setSortColumn(-1);
    tree_->moveNode(node, parent, before);
    statusBar()->showMessage(tr("Moved %1").arg(partName(node)));
}
