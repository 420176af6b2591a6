// Image lists: same-size pictures in the order they were added.
#include "corvane/qt/qt_image_list.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "image_support.h"

namespace corvane {
namespace {

// The default format has no alpha channel, so a translucent colour needs a format such as ARGB32
// to keep its transparency.
QImage FilledImage(QSize size, QColor color, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(color);
    return image;
}

// Alpha is compared as well: a colour made with qRgb has alpha 255, so a translucent pixel of the
// same hue does not match.
bool IsFilledWith(const QImage& image, QRgb color) {
    return CountPixels(image, [&](QPoint, QRgb pixel) { return pixel != color; }) == 0;
}

TEST(QtImageList, KeepsPicturesInOrderAtTheListSize) {
    QtImageList list(16, 12);
    // The return value is the index under which image() gives the picture back.
    EXPECT_EQ(list.add(FilledImage({16, 12}, Qt::red)), 0);
    EXPECT_EQ(list.add(FilledImage({40, 5}, Qt::green)), 1);
    EXPECT_EQ(list.add(FilledImage({3, 3}, QColor(0, 0, 255, 128), QImage::Format_ARGB32)), 2);

    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.width(), 16);
    EXPECT_EQ(list.height(), 12);
    for (int index = 0; index < list.count(); ++index) {
        EXPECT_EQ(list.image(index).size(), QSize(16, 12)) << index;
        EXPECT_EQ(list.image(index).format(), Premultiplied) << index;
    }
    EXPECT_TRUE(IsFilledWith(list.image(0), qRgb(255, 0, 0)));
    // The 40 x 5 picture has to be stretched in both directions. Scaled with its proportions kept
    // it would be only 16 x 2 and leave the rest of the 16 x 12 unfilled.
    EXPECT_TRUE(IsFilledWith(list.image(1), qRgb(0, 255, 0)));
    // The half-transparent alpha has to survive both the scaling and the change of format.
    EXPECT_EQ(qAlpha(list.image(2).pixel(8, 6)), 128);
}

TEST(QtImageList, IndexesOutOfRangeGiveANullImage) {
    QtImageList list(8, 8);
    list.add(FilledImage({8, 8}, Qt::red));
    // The list holds one picture, so 0 is the only valid index and 1 is the first past the end.
    for (int index : {-1, 1, 2, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_TRUE(list.image(index).isNull()) << index;
    }
}

TEST(QtImageList, RefusesWhatCannotBeAPicture) {
    for (QSize size : {QSize(0, 8), QSize(8, 0), QSize(-1, 8), QSize(8, -5)}) {
        EXPECT_THROW(QtImageList(size.width(), size.height()), std::invalid_argument)
            << size.width() << "x" << size.height();
    }
    QtImageList list(8, 8);
    // A refused picture must leave the list as it was, which the count shows.
    EXPECT_THROW(list.add(QImage()), std::invalid_argument);
    EXPECT_EQ(list.count(), 0);
}

// What is drawn from a list stays good while its revision does.
TEST(QtImageList, TheRevisionChangesWithEveryPictureAndCopiesShareIt) {
    QtImageList list(8, 8);
    const QtImageList other(8, 8);
    // Even two empty lists of the same size differ, so a revision can stand for a list's contents
    // without naming the list.
    EXPECT_NE(list.revision(), other.revision());
    const std::uint64_t empty = list.revision();
    list.add(FilledImage({8, 8}, Qt::red));
    EXPECT_NE(list.revision(), empty);
    // A copy holds the same pictures, so whatever was drawn from the original is good for it too.
    // Assignment below follows the same rule.
    const QtImageList copy = list;
    EXPECT_EQ(copy.revision(), list.revision());
    const std::uint64_t one = list.revision();
    list.add(FilledImage({8, 8}, Qt::red));
    EXPECT_NE(list.revision(), one) << "the same picture again still changes the list";
    list = other;
    EXPECT_EQ(list.revision(), other.revision());
}

TEST(SolidColorImages, GivesOneClearlyDifferentColourPerPicture) {
    const QtImageList list = SolidColorImages(16, 8, 12);

    ASSERT_EQ(list.count(), 12);
    std::vector<QColor> colors;
    for (int index = 0; index < list.count(); ++index) {
        const QImage image = list.image(index);
        ASSERT_EQ(image.size(), QSize(16, 8));
        const QRgb first = image.pixel(0, 0);
        EXPECT_EQ(qAlpha(first), 255) << index;
        EXPECT_TRUE(IsFilledWith(image, first)) << index;
        colors.push_back(QColor::fromRgb(first));
    }
    // Neighbours, which markup most often shows side by side, sit far apart
    // on the colour wheel.
    for (std::size_t i = 1; i < colors.size(); ++i) {
        // Hue is an angle, so the shorter way round counts: 350 and 20 differ by 330, but are only
        // 30 apart on the wheel, which would be too close.
        const int apart = std::abs(colors[i].hue() - colors[i - 1].hue());
        EXPECT_GE(std::min(apart, 360 - apart), 90) << i;
    }
}

TEST(SolidColorImages, NoTwoAlikeUpToTheLimit) {
    // At 1 x 1 a single pixel tells the picture's colour. The set drops duplicates, so its size
    // reaches the limit only if all colours differ.
    const QtImageList list = SolidColorImages(1, 1, MaxSolidColorImages);
    std::set<QRgb> colors;
    for (int index = 0; index < list.count(); ++index) colors.insert(list.image(index).pixel(0, 0));

    EXPECT_EQ(colors.size(), static_cast<std::size_t>(MaxSolidColorImages));
}

TEST(SolidColorImages, RefusesCountsOutsideItsRange) {
    // Zero is a valid count and gives an empty list; the range ends at the limit itself, and one
    // more is refused. The last case has a valid count but no width.
    EXPECT_EQ(SolidColorImages(4, 4, 0).count(), 0);
    EXPECT_THROW(SolidColorImages(4, 4, -1), std::invalid_argument);
    EXPECT_THROW(SolidColorImages(4, 4, MaxSolidColorImages + 1), std::invalid_argument);
    EXPECT_THROW(SolidColorImages(0, 4, 3), std::invalid_argument);
}

}  // namespace
}  // namespace corvane
