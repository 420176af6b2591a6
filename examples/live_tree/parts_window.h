// PartsWindow: a parts list in a Corvane tree, changed while it is shown.
// The Edit menu's actions add, delete, rename and move parts by their keys;
// a click on a caption sorts; two folders load their parts the first time
// they open; the status bar tells what the tree reports. Each node keeps its
// part's id as its data. The view is saved when the window closes and
// restored when it opens.
#pragma once

#include <corvane/qt.h>

#include <QHash>
#include <QMainWindow>
#include <vector>

class QLabel;

class PartsWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit PartsWindow(QWidget* parent = nullptr);

    corvane::TCorvane* tree() const { return tree_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addColumns();
    void addParts();
    void addActions();
    void connectTree();
    void restoreView();

    corvane::NodeId addPart(corvane::NodeId parent, corvane::NodeId before, const QString& name, int count,
                            double price);
    void loadChildren(corvane::NodeId folder);
    QString partName(corvane::NodeId node) const;

    void addAfterCurrent();
    void addChildOfCurrent();
    void deleteCurrent();
    void renameCurrent();
    void moveUp();
    void moveDown();
    void outdent();
    void indent();
    void move(corvane::NodeId node, corvane::NodeId parent, corvane::NodeId before);

    // A part a folder gets when it first opens.
    struct Part {
        QString name;
        int count;
        double price;
    };

    corvane::TCorvane* tree_;
    QLabel* current_;
    // The parts of folders not opened yet, by the folder's part id.
    QHash<int, std::vector<Part>> onDemand_;
    int nextPartId_ = 1;
    int deleting_ = 0;
};
