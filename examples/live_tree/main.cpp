// corvane-live-tree: a parts list that is edited while it is shown. Its
// view (open nodes, sort, selection, column widths) is kept between runs.
#include <QApplication>

#include "parts_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // QSettings keeps the view under these names (on Linux in
    // ~/.config/Corvane/corvane-live-tree.conf).
    QApplication::setOrganizationName("Corvane");
    QApplication::setApplicationName("corvane-live-tree");
    PartsWindow window;
    window.resize(520, 420);
    window.show();
    return QApplication::exec();
}
