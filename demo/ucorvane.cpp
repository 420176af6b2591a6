#include "demo/ucorvane.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QStyle>
#include <exception>
#include <utility>

#include "corvane/core/control/error_report.h"
#include "corvane/core/control/link_hint.h"
#include "corvane/qt/font_cache.h"
#include "corvane/qt/link_target.h"
#include "demo/form_description.h"

namespace corvane {
namespace {

// A 16 x 16 picture on a transparent ground, one thick stroke path drawn by
// the given function in those units; at scale 2 the same picture with twice
// the pixels, for screens with a device pixel ratio above 1.
template <typename Draw>
QImage Picture(const QColor& color, int scale, Draw draw) {
    QImage image(16 * scale, 16 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    return image;
}

QImage GreenCheckMark(int scale) {
    return Picture(QColor(0, 160, 0), scale, [](QPainter& painter) {
        const QPointF stroke[] = {{3.0, 8.5}, {6.5, 12.0}, {13.0, 4.0}};
        painter.drawPolyline(stroke, 3);
    });
}

QImage RedCross(int scale) {
    return Picture(QColor(210, 0, 0), scale, [](QPainter& painter) {
        painter.drawLine(QPointF(4.0, 4.0), QPointF(12.0, 12.0));
        painter.drawLine(QPointF(12.0, 4.0), QPointF(4.0, 12.0));
    });
}

}  // namespace

TForm1::TForm1(QWidget* parent, std::string outlineFile)
    : QWidget(parent), outlineFile_(std::move(outlineFile)) {
    setUpForm();
    setUpImageList1();
    setUpCorvane1();
    setUpStatusBar1();
    // The form's creation catches what its OnCreate raises and reports it;
    // the form then opens with whatever was loaded.
    try {
        FormCreate(this);
    } catch (const std::exception& error) {
        ReportError(error.what());
    }
}

void TForm1::setUpForm() {
    // A fixed dialog frame: a title and a close box, no minimise or maximise
    // box, and no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(FormClientWidth, FormClientHeight);
    setWindowTitle(FormCaption);
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    setFont(font);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    }
}

void TForm1::setUpImageList1() {
    ImageList1 = new TImageList(16, 16, this);
    ImageList1->setObjectName("ImageList1");
    ImageList1->add(GreenCheckMark(1), GreenCheckMark(2));
    ImageList1->add(RedCross(1), RedCross(2));
}

// The values in the order the control expects them: Indent creates the
// control's window and with it the header, which the columns and header
// settings that follow then reach.
void TForm1::setUpCorvane1() {
    Corvane1 = new TCorvane(this);
    Corvane1->setObjectName("Corvane1");
    Corvane1->SetBounds(Corvane1Bounds.left, Corvane1Bounds.top, Corvane1Bounds.width, Corvane1Bounds.height);
    Corvane1->setIndent(19);
    Corvane1->setVisible(true);
    Corvane1->setAnchorHint(false);
    for (const FormColumn& stored : Corvane1Columns) {
        TColumnItem& column = Corvane1->columns().Add();
        column.setHeader(stored.header);
        column.setWidth(stored.width);
        column.setFont(FormFont());
    }
    Corvane1->setColumnLines(true);
    Corvane1->setSeparator(";");
    Corvane1->setItemHeight(16);
    THeaderSettings& header = Corvane1->headerSettings();
    header.setAllowResize(true);
    header.setColor(clBtnFace);
    header.setFlat(false);
    header.setHeight(18);
    Corvane1->setHTMLImages(ImageList1);
    Corvane1->setSelectionColor(clHighlight);
    Corvane1->setSelectionFontColor(clHighlightText);
    Corvane1->setURLColor(clBlue);
    Corvane1->setElideCells(Corvane1ElideCells);
    Corvane1->OnAnchorClick = [this](QObject* sender, NodeId node, const std::string& anchor) {
        Corvane1AnchorClick(sender, node, anchor);
    };
    Corvane1->OnAnchorEnter = [this](QObject* sender, NodeId node, const std::string& anchor) {
        Corvane1AnchorEnter(sender, node, anchor);
    };
    Corvane1->OnAnchorExit = [this](QObject* sender, NodeId node, const std::string& anchor) {
        Corvane1AnchorExit(sender, node, anchor);
    };
}

void TForm1::setUpStatusBar1() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(StatusBar1Bounds.left, StatusBar1Bounds.top, StatusBar1Bounds.width,
                            StatusBar1Bounds.height);
}

void TForm1::FormCreate(QObject*) {
    Corvane1->LoadFromFile(outlineFile_);
}

// As much of the target as anyone reads there: a long one costs no layout.
void TForm1::Corvane1AnchorEnter(QObject*, NodeId, const std::string& anchor) {
    StatusBar1->showMessage(ToQString(LinkHintText(anchor)));
}

void TForm1::Corvane1AnchorExit(QObject*, NodeId, const std::string&) {
    StatusBar1->clearMessage();
}

// The target goes to the desktop's opener as one argument, never through a
// shell, so no target can run a command; one that cannot open is reported
// in the error box, with the reason.
void TForm1::Corvane1AnchorClick(QObject*, NodeId, const std::string& anchor) {
    OpenLinkTarget(anchor);
}

}  // namespace corvane
