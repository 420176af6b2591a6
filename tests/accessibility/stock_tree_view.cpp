// A stock QTreeView with the example program's columns and nodes in plain
// text: what a screen reader reads of Qt's own tree, to hold the control's
// reading against.
#include <QApplication>
#include <QStandardItemModel>
#include <QStringList>
#include <QTreeView>

namespace {

QList<QStandardItem*> Row(const QStringList& cells) {
    QList<QStandardItem*> row;
    for (const QString& cell : cells) row.append(new QStandardItem(cell));
    return row;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({"Type", "CC", "Kw", "Site"});
    QList<QStandardItem*> audi = Row({"Audi", "", "", "audi.com"});
    audi.front()->appendRow(Row({"A4 1.8T", "1781", "110", ""}));
    audi.front()->appendRow(Row({"A6 2.4", "2393", "125", ""}));
    model.appendRow(audi);
    QList<QStandardItem*> bmw = Row({"BMW", "", "", "bmw.com"});
    QList<QStandardItem*> three = Row({"3 series", "", "", ""});
    three.front()->appendRow(Row({"318i", "1895", "87", ""}));
    three.front()->appendRow(Row({"M3", "3201", "236", ""}));
    bmw.front()->appendRow(three);
    model.appendRow(bmw);
    QTreeView view;
    view.setModel(&model);
    view.expandAll();
    view.setWindowTitle("Stock tree view");
    view.resize(560, 400);
    view.show();
    return QApplication::exec();
}
