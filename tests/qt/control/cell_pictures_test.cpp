// Pictures in cells and captions on a shown control: drawn where the markup
// puts them, and a picture file that does not read reported once while the
// paint and the mouse go on.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "control_fixture.h"
#include "corvane/core/control/error_report.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

// The tests grab a shown control's viewport or header into an image, cut out one column and count
// its pixels of a colour, which checks both that something was drawn and where. SetUp writes a
// readable and an unreadable picture file and installs an error reporter that collects messages in
// a vector. Comparing that whole vector with a single message fails on a missing report as well as
// on a repeated one.
int CountColor(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

// Text is smoothed: its strokes are near its colour rather than exactly it.
int CountBluish(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Pure blue (0, 0, 255) counts, while blue half blended with white, about (128, 128,
            // 255), does not, because its red is not below 110. White fails on red too.
            count += pixel.blue() > 150 && pixel.red() < 110 && pixel.green() < 110 ? 1 : 0;
        }
    }
    return count;
}

QImage Filled(QColor color) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Three columns of 100 on a control at 8, 24, indent 19; a blue 10 x 10
// picture file and a file that is no picture at all.
class CellPictures : public ControlTest {
protected:
    void SetUp() override {
        control->SetBounds(8, 24, 513, 337);
        control->setIndent(19);
        addColumns({100, 100, 100});
        // An ASSERT inside showForm returns only from showForm, so this wrapper is what stops
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(showForm());
        ASSERT_TRUE(Filled(Qt::blue).save(folder.filePath("blue.png"), "PNG"));
        QFile broken(folder.filePath("broken.bmp"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // The file opens and starts with the bitmap signature, but no bitmap header follows. The
        // QFile closes when SetUp returns, so the text is on disk before a test body reads it.
        broken.write("BM but nothing more");
        previous = SetErrorReporter([this](const std::string& message) { reports.push_back(message); });
    }
    // The installed lambda writes to this fixture's vector, so it must be replaced before the
    // fixture is destroyed.
    void TearDown() override { SetErrorReporter(previous); }

    std::string source(const char* name) const { return "file://" + folder.filePath(name).toStdString(); }

    QTemporaryDir folder;
    std::vector<std::string> reports;
    ErrorReporter previous;
};

TEST_F(CellPictures, PicturesFromTheImageListAndFilesAreDrawnInTheirCells) {
    TImageList images(16, 16);
    images.add(Filled(Qt::red));
    control->setHTMLImages(&images);
    control->addRoot("<IMG src=\"idx:0\">;<IMG src=\"" + source("blue.png") + "\">");
    const QImage row = control->viewport()->grab(QRect(0, 0, 300, 16)).toImage();
    // The red picture is 10 x 10 but the list is 16 x 16, and all 256 pixels are expected; the
    // file's picture below keeps its own 100.
    EXPECT_EQ(CountColor(row.copy(0, 0, 100, 16), Qt::red), 16 * 16);
    EXPECT_EQ(CountColor(row.copy(100, 0, 100, 16), Qt::blue), 10 * 10);
    control->setHTMLImages(nullptr);
}

TEST_F(CellPictures, ABrokenPictureInACellIsReportedOnceAndTheRowGoesOn) {
    control->addRoot("<B>first</B>;<IMG src=\"" + source("broken.bmp") +
                     "\">;<FONT color=\"#0000FF\">third</FONT>");
    const QImage row = control->viewport()->grab(QRect(0, 0, 300, 16)).toImage();
    // A second paint of the same broken cell, after the grab, must add no second report.
    control->viewport()->repaint();
    QTest::qWait(20);
    EXPECT_EQ(reports, std::vector<std::string>{"Bitmap image is not valid."});
    EXPECT_GT(CountBluish(row.copy(200, 0, 100, 16)), 5) << "the cell after it is drawn";
}

TEST_F(CellPictures, ABrokenPictureInACaptionIsReportedOnceAndTheOtherCaptionsShow) {
    control->columns().Items(0).setHeader("<IMG src=\"" + source("broken.bmp") + "\">");
    control->columns().Items(1).setHeader("<FONT color=\"#0000FF\">Blue</FONT>");
    TCVHeader* header = control->HeaderControl();
    ASSERT_NE(header, nullptr);
    const QImage captions = header->grab().toImage();
    header->repaint();
    QTest::qWait(20);
    // The grab and the repaint both draw the broken caption, yet one message is expected.
    EXPECT_EQ(reports, std::vector<std::string>{"Bitmap image is not valid."});
    EXPECT_GT(CountBluish(captions.copy(100, 0, 100, captions.height())), 5);
}

TEST_F(CellPictures, ABrokenPictureUnderThePointerIsReportedAndIsNoLink) {
    control->addRoot("<A href=\"link\">text <IMG src=\"" + source("broken.bmp") + "\"></A>");
    // x 30 lies past the indent of 19 and y 8 is the middle of the first 16-pixel row. The move
    // and the click together may report only once.
    QTest::mouseMove(control->viewport(), QPoint(30, 8));
    QTest::mouseClick(control->viewport(), Qt::LeftButton, {}, QPoint(30, 8));
    QTest::qWait(20);
    EXPECT_EQ(reports, std::vector<std::string>{"Bitmap image is not valid."});
    EXPECT_EQ(control->LastAnchor(), "");
    EXPECT_NE(control->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_THROW(control->AnchorAtPoint(control->nodes().firstRoot(), 30, 8), InvalidPictureError)
        << "the control's own callers get the error";
}

}  // namespace
}  // namespace corvane
