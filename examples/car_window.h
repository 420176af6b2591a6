// CarWindow: a main window that holds a Corvane tree in a layout between
// ordinary widgets. A line edit and a button above add a car maker; the
// tree's columns and nodes are made in code; its link signals reach the
// status bar and the label below. The window resizes, and the tree with it.
#pragma once

#include <corvane/qt.h>

#include <QMainWindow>

class QLabel;
class QLineEdit;

class CarWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit CarWindow(QWidget* parent = nullptr);

private:
    void addColumns();
    void addCars();
    void addMaker();
    void connectTree();

    corvane::TCorvane* tree_;
    QLineEdit* maker_;
    QLabel* lastClicked_;
};
