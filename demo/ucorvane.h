// Ucorvane: the demo's one form. A TCorvane filled from "cars.cv", a status
// bar that shows the target of the link under the pointer, and the image
// list the cells' indexed pictures come from. A click on a link, or Enter on
// its selected row, opens it.
#pragma once

#include <QStatusBar>
#include <QWidget>
#include <string>

#include "corvane/qt/control/corvane.h"
#include "corvane/qt/timage_list.h"

namespace corvane {

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Creates the components with their stored values, then runs
    // FormCreate; an error it raises is reported (ReportError) and the form
    // opens with what was read.
    // FormCreate loads the outline file, "cars.cv" unless another is named.
    explicit TForm1(QWidget* parent = nullptr, std::string outlineFile = "cars.cv");

    // Owned by the form, as Qt children.
    TImageList* ImageList1;
    TCorvane* Corvane1;
    QStatusBar* StatusBar1;

    void FormCreate(QObject* Sender);
    void Corvane1AnchorEnter(QObject* Sender, NodeId Node, const std::string& anchor);
    void Corvane1AnchorExit(QObject* Sender, NodeId Node, const std::string& anchor);
    void Corvane1AnchorClick(QObject* Sender, NodeId Node, const std::string& anchor);

private:
    void setUpForm();
    void setUpImageList1();
    void setUpCorvane1();
    void setUpStatusBar1();

    std::string outlineFile_;
};

}  // namespace corvane
