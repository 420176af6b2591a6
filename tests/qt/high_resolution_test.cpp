// Screens with a device pixel ratio above 1: image-list pictures and program
// pictures drawn from their twice-size sources when the program gives them,
// smoothly scaled when it does not, and exactly as before at ratio 1.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "corvane/qt/qt_canvas.h"
#include "corvane/qt/qt_image_list.h"
#include "corvane/renderer/draw_markup.h"
#include "image_support.h"

namespace corvane {
namespace {

// Paints pictures in telltale colours and works out from the colours that reach the device which
// source was used. In the image lists the ordinary picture is red and its twice-size source blue
// or chequered green, so one pixel or a count settles it. The first test asks QtImageList
// directly. The others send markup through ScaledSheet, which makes an image of the wanted ratio,
// draws on it through QtCanvas and then counts device pixels, so expected counts grow with the
// ratio while the layout does not.
QImage Filled(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// Squares of two pixels in two colours: a source no scaling of a plain
// colour could give.
QImage Chequered(QSize size, QColor a, QColor b) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        // Integer halving makes the squares: x of 0 and 1 give 0, 2 and 3 give 1, and an odd sum
        // picks b. A 32 x 32 image holds 256 squares, 128 of each colour.
        for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, y, (x / 2 + y / 2) % 2 ? b : a);
    }
    return image;
}

// Columns of one pixel, black and white in turn.
QImage Striped(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < size.width(); ++x) {
        for (int y = 0; y < size.height(); ++y) image.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    }
    return image;
}

TEST(QtImageListTwiceSize, GivesTheSourceForTheDevice) {
    QtImageList list(16, 16);
    list.add(Filled({16, 16}, Qt::red), Filled({32, 32}, Qt::blue));
    // This source is not twice the list's size, 20 pixels where 32 are due, so the loop below also
    // covers a source that has to be scaled.
    list.add(Filled({16, 16}, Qt::red), Filled({20, 20}, Qt::blue));
    list.add(Filled({16, 16}, Qt::red));
    const QImage plain = list.image(0, 1);
    EXPECT_EQ(plain.size(), QSize(16, 16));
    EXPECT_EQ(plain.devicePixelRatio(), 1);
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::red));
    for (int index : {0, 1}) {
        const QImage sharp = list.image(index, 2);
        EXPECT_EQ(sharp.size(), QSize(32, 32)) << "index " << index << ", scaled to twice the list's size";
        EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(16, 16));
        EXPECT_EQ(sharp.pixelColor(5, 5), QColor(Qt::blue));
        EXPECT_EQ(list.image(index, 1.5).size(), QSize(32, 32)) << "any ratio above 1";
    }
    EXPECT_EQ(list.image(2, 2).size(), QSize(16, 16)) << "without a twice-size source, the picture";
    EXPECT_TRUE(list.image(3, 2).isNull());
}

// A sheet whose device has the given pixel ratio, white.
struct ScaledSheet {
    // At ratio 2 the image has 128 x 64 pixels, and the ratio set on it lets painting go on in 64
    // x 32 units.
    explicit ScaledSheet(qreal ratio) : image(QSize(64, 32) * ratio, QImage::Format_ARGB32_Premultiplied) {
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
    }

    // The painter ends with this call, so count reads a finished image. The list may be null when
    // the markup names a program resource.
    void paint(std::string_view markup, const ImageList* images) {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.font = MakeFont(-11);
        DrawMarkupResult result;
        DrawMarkup(canvas, markup, {0, 0, 64, 32}, DrawMarkupOptions::Painting(images, clBlue), result);
    }

    int count(QColor color) const {
        return CountPixels(image, [&](QPoint, QRgb pixel) { return pixel == color.rgba(); });
    }

    QImage image;
};

TEST(HighResolutionPictures, ImageListPicturesComeFromTheirTwiceSizeSource) {
    QtImageList list(16, 16);
    list.add(Filled({16, 16}, Qt::red), Chequered({32, 32}, Qt::darkGreen, Qt::green));
    ScaledSheet sharp(2);
    sharp.paint("<IMG src=\"idx:0\">", &list);
    EXPECT_EQ(sharp.count(Qt::red), 0);
    EXPECT_EQ(sharp.count(Qt::darkGreen), 16 * 16 * 2) << "every other square of the 32 x 32 source";

    ScaledSheet plain(1);
    plain.paint("<IMG src=\"idx:0\">", &list);
    EXPECT_EQ(plain.count(Qt::red), 16 * 16) << "the picture itself at ratio 1";
    EXPECT_EQ(plain.count(Qt::darkGreen), 0);
}

TEST(HighResolutionPictures, WithoutATwiceSizeSourceThePictureIsSmoothlyScaled) {
    QtImageList list(16, 16);
    list.add(Striped({16, 16}));
    ScaledSheet sharp(2);
    sharp.paint("<IMG src=\"idx:0\">", &list);
    // Doubling without smoothing turns each stripe into two equal columns, still black or white,
    // while smoothing blends neighbours. The picture covers 32 device rows, so more than 100 greys
    // fill more than three whole columns.
    const int grey = CountPixels(sharp.image, [](QPoint, QRgb pixel) {
        return qRed(pixel) > 40 && qRed(pixel) < 215 && qRed(pixel) == qGreen(pixel);
    });
    EXPECT_GT(grey, 100) << "scaling without smoothing gives only black and white";
}

TEST(HighResolutionPictures, ProgramPicturesTakeTheirTwiceSizeResource) {
    ScaledSheet sharp(2);
    sharp.paint("<IMG src=\"res://test_green\">", nullptr);
    EXPECT_GT(sharp.count(QColor(0x00, 0x60, 0x00)), 100) << "the chequered TEST_GREEN@2x";

    ScaledSheet plain(1);
    plain.paint("<IMG src=\"res://TEST_GREEN\">", nullptr);
    EXPECT_EQ(plain.count(Qt::green), 12 * 8);
    EXPECT_EQ(plain.count(QColor(0x00, 0x60, 0x00)), 0);
}

}  // namespace
}  // namespace corvane
