// corvane-example: a Corvane tree in an ordinary Qt main window.
#include <QApplication>

#include "car_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CarWindow window;
    window.resize(560, 400);
    window.show();
    return QApplication::exec();
}
