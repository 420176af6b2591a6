// Pictures, turned text, shadows, bands, rules and bullets on the Qt canvas,
// checked by the pixels they leave on a white image.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include "corvane/qt/qt_canvas.h"
#include "corvane/qt/qt_image_list.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/recording_canvas.h"
#include "image_support.h"

namespace corvane {
namespace {

using Kind = CanvasOperation::Kind;
// The image is made this size and the markup is laid out in this same rectangle, so block
// coordinates can be used directly as pixel coordinates in the checks.
constexpr TRect Block{0, 0, 240, 80};

// Compares channel by channel and ignores alpha. The bound is strict, so the default tolerance
// accepts a difference of 39 and refuses 40.
bool Near(QRgb pixel, QColor color, int tolerance = 40) {
    return std::abs(qRed(pixel) - color.red()) < tolerance &&
           std::abs(qGreen(pixel) - color.green()) < tolerance &&
           std::abs(qBlue(pixel) - color.blue()) < tolerance;
}

QImage Filled(QSize size, QColor color) {
    // A new QImage holds undefined pixels until it is filled.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

class ExtendedMarkupPixels : public ::testing::Test {
protected:
    ExtendedMarkupPixels() : image_(BlankImage(QSize(Block.right, Block.bottom))) {}

    // Black 10-point text on white.
    std::vector<CanvasOperation> paint(std::string_view markup, const ImageList* images = nullptr) {
        // The painter is local, so it is destroyed and has let go of image_ before a test reads or
        // refills the pixels. It is declared first because the canvases built on it must go before
        // it.
        QPainter painter(&image_);
        QtCanvas target(painter);
        RecordingCanvas canvas(target);
        // The negative height asks for a character size in pixels: 10 points at 96 dpi are about
        // 13 pixels.
        canvas.font = MakeFont(-13, {}, "DejaVu Sans");
        canvas.brush.setColor(clWhite);
        DrawMarkupResult result;
        try {
            DrawMarkup(canvas, markup, Block, DrawMarkupOptions::Painting(images, clBlue), result);
        } catch (...) {
            // An exception discards the return value, so the operations recorded up to the failure
            // are kept in the member for the test. The rethrow lets the test still see the error.
            operations_ = canvas.operations();
            throw;
        }
        return canvas.operations();
    }

    int count(QRect area, const std::function<bool(QRgb)>& counted) const {
        int found = 0;
        // Clipping to the image lets a test name an area that reaches past the edge, where
        // QImage::pixel has nothing valid to read. An area wholly outside becomes empty and counts
        // 0.
        area &= image_.rect();
        // QRect::bottom() and right() are the last row and column inside the rectangle, hence the
        // inclusive comparisons.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) found += counted(image_.pixel(x, y)) ? 1 : 0;
        }
        return found;
    }
    int countNear(QRect area, QColor color) const {
        return count(area, [color](QRgb pixel) { return Near(pixel, color); });
    }
    // Counts every pixel that is not exactly Paper, so faint antialiased edges count as ink too.
    int countInk(QRect area) const {
        return count(area, [](QRgb pixel) { return pixel != Paper; });
    }

    static CanvasOperation only(const std::vector<CanvasOperation>& ops, Kind kind) {
        std::vector<CanvasOperation> found;
        for (const CanvasOperation& op : ops) {
            if (op.kind == kind) found.push_back(op);
        }
        // A failed expectation does not stop the test, so the return below must also cope with an
        // empty list.
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? CanvasOperation{} : found.front();
    }

    // Keeps what earlier calls of paint left on it; a test that paints twice refills it with Paper
    // in between.
    QImage image_;
    // Filled only when painting throws; after a normal paint the operations are the return value.
    std::vector<CanvasOperation> operations_;
};

TEST_F(ExtendedMarkupPixels, AListPictureIsDrawnAtItsPlace) {
    QtImageList images(16, 16);
    images.add(Filled({16, 16}, Qt::red));
    images.add(Filled({16, 16}, Qt::blue));
    // Picture indexes count from 0, so idx:1 is the blue one, added second.
    const CanvasOperation picture = only(paint("ab<IMG src=\"idx:1\">", &images), Kind::Picture);
    EXPECT_EQ(countNear(ToQRect(picture.rect), Qt::blue), 16 * 16);
    EXPECT_EQ(countNear(image_.rect(), Qt::blue), 16 * 16) << "nowhere else";
    EXPECT_EQ(countNear(image_.rect(), Qt::red), 0);
    EXPECT_EQ(picture.rect.top, 0);
}

TEST_F(ExtendedMarkupPixels, AFilePictureIsDrawnAtItsSizeOrScaled) {
    // The folder and its file are deleted when this object goes, so it has to outlive both paints.
    QTemporaryDir folder;
    const QString path = folder.filePath("green.bmp");
    ASSERT_TRUE(Filled({10, 6}, Qt::green).save(path, "BMP"));
    const std::string source = "file://" + path.toStdString();
    only(paint("<IMG src=\"" + source + "\">"), Kind::Picture);
    // The line starts one pixel inside the block, so the picture covers x 1 to 10. Its 10 x 6
    // pixels give the 60.
    EXPECT_EQ(countNear(QRect(1, 0, 10, 6), Qt::green), 60);
    EXPECT_EQ(countNear(image_.rect(), Qt::green), 60);

    // Without the wipe, green left by the first picture would count towards the 20 x 12 = 240 of
    // the scaled one.
    image_.fill(Paper);
    only(paint("<IMG src=\"" + source + "\" width=\"20\" height=\"12\">"), Kind::Picture);
    EXPECT_EQ(countNear(QRect(1, 0, 20, 12), Qt::green), 240);
    EXPECT_EQ(countNear(image_.rect(), Qt::green), 240);
}

TEST_F(ExtendedMarkupPixels, AProgramPictureIsDrawnByItsName) {
    // The letter in front moves the picture by a width that depends on the font, so its place is
    // taken from the recorded rectangle.
    const CanvasOperation picture = only(paint("a<IMG src=\"res://test_green\">"), Kind::Picture);
    EXPECT_EQ(picture.rect.right - picture.rect.left, 12);
    EXPECT_EQ(countNear(ToQRect(picture.rect), Qt::green), 12 * 8);
    EXPECT_EQ(countNear(image_.rect(), Qt::green), 12 * 8);
}

TEST_F(ExtendedMarkupPixels, SystemIconsAreDrawnSmallAndLarge) {
    const std::vector<CanvasOperation> ops = paint("<IMG src=\"ssys:2\"><IMG src=\"lsys:2\">");
    ASSERT_EQ(ops.size(), 2u);
    // The icons stand side by side after the one-pixel indent: 1 + 16 = 17 ends the small one, and
    // 17 + 32 = 49 ends the large one.
    EXPECT_EQ(ops[0].rect, (TRect{1, 0, 17, 16}));
    EXPECT_EQ(ops[1].rect, (TRect{17, 0, 49, 32}));
    // The icon's exact look is not fixed here, so only a minimum of ink is asked for: 30 of 256
    // pixels, and 120 of 1024 for the large one.
    EXPECT_GT(countInk(QRect(1, 0, 16, 16)), 30);
    EXPECT_GT(countInk(QRect(17, 0, 32, 32)), 120);
    EXPECT_EQ(countInk(QRect(49, 0, 100, 80)), 0);
}

TEST_F(ExtendedMarkupPixels, ACorruptPictureFileRaisesTheErrorAndKeepsEarlierLines) {
    QTemporaryDir folder;
    const QString path = folder.filePath("bad.bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The data begins with the BM signature of a bitmap, but no valid header follows.
    file.write("BM this is no bitmap at all");
    // Closing flushes the text to disk before the painting opens the file.
    file.close();
    EXPECT_THROW(paint("first line<BR><IMG src=\"file://" + path.toStdString() + "\">"), InvalidPictureError);
    // The first line is recorded as two runs, which joined give its text; nothing is recorded for
    // the picture.
    ASSERT_EQ(operations_.size(), 2u);
    EXPECT_EQ(operations_[0].text + operations_[1].text, "first line");
    EXPECT_GT(countInk(QRect(0, 0, Block.right, operations_[0].rect.bottom)), 20)
        << "the first line stays drawn";
    try {
        paint("<IMG src=\"file://" + path.toStdString() + "\">");
    } catch (const InvalidPictureError& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
    }
}

TEST_F(ExtendedMarkupPixels, ATurnedRunStandsUpright) {
    // The two breaks put the run on the third line, because turning it about its middle makes it
    // reach above and below its own line.
    paint("<BR><BR><R a=\"90\">WWWW</R>");
    const QRect turned = InkBounds(image_);
    image_.fill(Paper);
    paint("<BR><BR>WWWW");
    const QRect flat = InkBounds(image_);
    ASSERT_FALSE(turned.isEmpty());
    EXPECT_GT(flat.width(), 2 * flat.height());
    EXPECT_GT(turned.height(), 2 * turned.width());
    EXPECT_NEAR(turned.center().x(), flat.center().x(), 3) << "turned about the middle of its place";
    EXPECT_NEAR(turned.center().y(), flat.center().y(), 3);
}

// The background of a turned run turns with it: a run turned by 90 degrees
// stands on a background taller than wide.
TEST_F(ExtendedMarkupPixels, ATurnedRunsBackgroundTurnsWithIt) {
    // The background colour is set outside the turned run, and green appears nowhere else, so the
    // green pixels alone show the background's shape.
    paint("<BR><BR><FONT bgcolor=\"#00FF00\"><R a=\"90\">WWWW</R></FONT>");
    QRect green;
    for (int y = 0; y < image_.height(); ++y) {
        for (int x = 0; x < image_.width(); ++x) {
            // Uniting with a null QRect gives the other rectangle, so the first green pixel starts
            // the bounds and later ones widen them.
            if (Near(image_.pixel(x, y), Qt::green)) green |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(green.isEmpty());
    EXPECT_GT(green.height(), 2 * green.width());
}

TEST_F(ExtendedMarkupPixels, AShadowIsGreyOnePixelRightAndDown) {
    paint("<FONT color=\"clred\"><SHAD>HHHH</SHAD></FONT>");
    const int grey = countNear(image_.rect(), QColor(0x80, 0x80, 0x80));
    EXPECT_GT(grey, 10);
    image_.fill(Paper);
    // The control: smoothing red text on white keeps the red channel full, so grey near 0x80 can
    // come only from the shadow.
    paint("<FONT color=\"clred\">HHHH</FONT>");
    EXPECT_EQ(countNear(image_.rect(), QColor(0x80, 0x80, 0x80)), 0);
}

TEST_F(ExtendedMarkupPixels, AParagraphBandSpansTheBlockOnItsLinesOnly) {
    const std::vector<CanvasOperation> ops = paint("<P bgcolor=\"#00FF00\">ab</P>cd");
    const CanvasOperation band = only(ops, Kind::Fill);
    // The band belongs to the first line and starts at the block's top, so its bottom is also the
    // line's height.
    const int lineHeight = band.rect.bottom;
    ASSERT_GT(lineHeight, 10);
    // The band's row runs from the block's left to its right, text aside.
    EXPECT_TRUE(Near(image_.pixel(0, lineHeight / 2), Qt::green));
    EXPECT_TRUE(Near(image_.pixel(Block.right - 1, lineHeight / 2), Qt::green));
    EXPECT_GT(countNear(QRect(0, 0, Block.right, lineHeight), Qt::green), Block.right * lineHeight * 3 / 4);
    EXPECT_EQ(countNear(QRect(0, lineHeight, Block.right, Block.bottom - lineHeight), Qt::green), 0);
}

TEST_F(ExtendedMarkupPixels, ARuleIsABlackRowOnePixelBelowTheLine) {
    const CanvasOperation rule = only(paint("ab<HR>"), Kind::Line);
    const int y = rule.rect.top;
    // The tolerance of 2 lets a channel be off by 1 at most, so a smoothed grey row would fail.
    // The row runs from x 1 to 239.
    EXPECT_EQ(count(QRect(1, y, Block.right - 1, 1), [](QRgb pixel) { return Near(pixel, Qt::black, 2); }),
              Block.right - 1);
    EXPECT_EQ(image_.pixel(0, y), Paper) << "the rule starts at the line's left";
    // Four blank rows beneath show that the rule is one pixel thick.
    EXPECT_EQ(countInk(QRect(0, y + 1, Block.right, 4)), 0);
}

TEST_F(ExtendedMarkupPixels, ListBulletsAreDrawn) {
    const std::vector<CanvasOperation> ops = paint("<UL><LI>x</UL>");
    // One operation is the bullet and the other the item's text, in that order.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].font.name, "Symbol");
    EXPECT_GT(countInk(QRect(1, 0, 12, ops[0].rect.bottom)), 4);
}

}  // namespace
}  // namespace corvane
