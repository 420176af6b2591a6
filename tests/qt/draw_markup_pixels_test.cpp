// DrawMarkup on the Qt canvas, checked by the pixels it leaves on an image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "corvane/qt/qt_canvas.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/recording_canvas.h"

namespace corvane {
namespace {

// Runs DrawMarkup on an in-memory image and judges it by counting pixels close to a colour. The
// paint helper draws through a recording canvas laid over the Qt canvas, so one call both leaves
// pixels in the image and returns the runs with their rectangles. The tests use those rectangles
// to choose where colour must or must not appear. The image starts white and is not cleared
// between calls, so a test that paints twice has to refill it.
constexpr TRect Block{0, 0, 240, 60};

class DrawMarkupPixels : public ::testing::Test {
protected:
    DrawMarkupPixels() : image_(Block.right, Block.bottom, QImage::Format_ARGB32_Premultiplied) {
        image_.fill(Qt::white);
    }

    // Paints the markup in black 10-point text on white; returns the runs
    // drawn, with the rectangles they were drawn in.
    std::vector<CanvasOperation> paint(std::string_view markup,
                                       DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr,
                                                                                               clBlue)) {
        // The painter lives only for this call, so it has let go of the image before a test reads
        // its pixels or replaces it.
        QPainter painter(&image_);
        QtCanvas target(painter);
        RecordingCanvas canvas(target);
        canvas.font.name = "DejaVu Sans";
        canvas.font.setSize(10);
        canvas.font.color = clBlack;
        canvas.brush.setColor(clWhite);
        onAnchor_ = DrawMarkup(canvas, markup, Block, options, result_);
        return canvas.operations();
    }

    // Pixels within the rectangle that are close to the colour.
    int countNear(QRect area, QColor color) const {
        int count = 0;
        // Callers may pass a rectangle that runs past the image; the part outside is dropped, and
        // an empty overlap counts 0.
        area &= image_.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                QColor pixel = image_.pixelColor(x, y);
                // The tolerance takes in smoothed edges: a channel may differ by 59, but not by
                // 60.
                if (std::abs(pixel.red() - color.red()) < 60 &&
                    std::abs(pixel.green() - color.green()) < 60 &&
                    std::abs(pixel.blue() - color.blue()) < 60) {
                    ++count;
                }
            }
        }
        return count;
    }

    // Faint smoothing counts as white here, as long as all three channels are 196 or more.
    int countNotWhite() const {
        return image_.width() * image_.height() - countNear(image_.rect(), Qt::white);
    }

    // The width comes from the caller, usually as the distance to the next run's left edge.
    static QRect cellOf(const CanvasOperation& op, int width) {
        return QRect(op.rect.left, op.rect.top, width, op.rect.bottom - op.rect.top);
    }

    QImage image_;
    DrawMarkupResult result_;
    bool onAnchor_ = false;
};

TEST_F(DrawMarkupPixels, RedFontRunPaintsRedInItsBoxOnly) {
    auto ops = paint("plain <FONT color=\"clred\">REDRED</FONT> plain");
    ASSERT_EQ(ops.size(), 4u);
    const CanvasOperation& red = ops[1];
    int redWidth = ops[2].rect.left - red.rect.left;
    QRect box = cellOf(red, redWidth);
    EXPECT_GT(countNear(box, Qt::red), 20);
    EXPECT_EQ(countNear(QRect(0, 0, box.left(), 60), Qt::red), 0);
    EXPECT_EQ(countNear(QRect(box.right() + 1, 0, 240, 60), Qt::red), 0);
}

TEST_F(DrawMarkupPixels, BackgroundColourFillsBehindTheRun) {
    auto ops = paint("a <FONT bgcolor=\"clyellow\">yellow</FONT> b");
    ASSERT_EQ(ops.size(), 4u);
    QRect cell = cellOf(ops[1], ops[2].rect.left - ops[1].rect.left);
    // Most of the cell is yellow, the text on it black; nothing outside is.
    EXPECT_GT(countNear(cell, Qt::yellow), cell.width() * cell.height() / 2);
    EXPECT_EQ(countNear(QRect(0, 0, cell.left(), 60), Qt::yellow), 0);
    EXPECT_EQ(countNear(QRect(cell.right() + 1, 0, 240, 60), Qt::yellow), 0);
    EXPECT_GT(countNear(cell, Qt::black), 5);
}

TEST_F(DrawMarkupPixels, LinkIsUnderlinedInTheLinkColour) {
    auto ops = paint("<A href=\"u\">link</A>", DrawMarkupOptions::Painting(nullptr, clGreen));
    ASSERT_EQ(ops.size(), 1u);
    const CanvasOperation& link = ops[0];
    EXPECT_TRUE(link.font.style.has(FontStyle::Underline));
    // No run follows to give the width, so the measured width of the layout stands in.
    QRect box(link.rect.left, link.rect.top, result_.maxWidth, link.rect.bottom - link.rect.top);
    EXPECT_GT(countNear(box, QColor(0, 128, 0)), 20);
    // The underline: one row near the bottom green over most of the width.
    int longestRow = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        longestRow = std::max(longestRow, countNear(QRect(box.left(), y, box.width(), 1), QColor(0, 128, 0)));
    }
    // Letter strokes leave gaps in a row, an underline does not. With a width of 30 the limit is
    // 22, so 23 green pixels are needed.
    EXPECT_GT(longestRow, result_.maxWidth * 3 / 4);
}

TEST_F(DrawMarkupPixels, BoldInksMoreThanPlain) {
    paint("MMMM");
    int plain = countNotWhite();
    // Without this the plain text's ink would be counted again with the bold.
    image_.fill(Qt::white);
    paint("<B>MMMM</B>");
    EXPECT_GT(countNotWhite(), plain);
}

TEST_F(DrawMarkupPixels, HitTestPaintsNothing) {
    auto ops = paint("<FONT bgcolor=\"clred\" color=\"clblue\">x <A href=\"target\">link</A></FONT>",
                     DrawMarkupOptions::HitTest(nullptr, 30, 8));
    EXPECT_TRUE(ops.empty());
    EXPECT_EQ(countNotWhite(), 0);
    EXPECT_EQ(result_.anchorText, "target");
    EXPECT_TRUE(onAnchor_);
}

TEST_F(DrawMarkupPixels, TextIsClippedAtTheBlockRight) {
    // One word far wider than the block overflows and is cut at its right.
    image_ = QImage(400, 60, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. It is wider than the block because countNear drops
    // whatever lies off the image: at 240 wide, the last check would pass even if the text
    // overflowed.
    image_.fill(Qt::white);
    paint("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    EXPECT_GT(countNear(QRect(0, 0, 240, 60), Qt::black), 50);
    EXPECT_EQ(countNear(QRect(240, 0, 160, 60), Qt::black), 0);
}

}  // namespace
}  // namespace corvane
