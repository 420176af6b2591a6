// System icons: the standard icons by number, existing files and folders,
// names by their type, sizes, measuring only and stretching; bitmaps stretched
// into rectangles; the folder test.
#include "corvane/qt/system_icons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image_support.h"

namespace corvane {
namespace {

// The icon tests draw into small in-memory images and judge the result by its pixels. DrawOnSheet
// places an icon at an offset, to check the returned size and where the ink falls, while
// IconPicture and ThemePicture draw at the origin so that SamePicture can tell which icon a source
// gave. A theme picture means something only after a first icon lookup, so the helpers and tests
// see to that before they ask the theme. The bitmap tests go through Stretched onto a grey sheet,
// where white pixels show as well as coloured ones.
constexpr QRgb Grey = 0xFF808080;
// The two coordinates differ, so swapping x and y would show. The largest target drawn here, 48
// pixels square, ends at 58, 68 and still fits the 80 x 80 sheet.
const QPoint At(10, 20);

// The tests fill this by position, as in {large} or {false, true, true, 2.0, Grey}, so the order
// of the fields matters: three of them are bools, and swapping those would still compile. The
// defaults give a small icon, drawn unstretched on white.
struct Drawing {
    bool large = false;
    bool draw = true;
    bool stretch = false;
    double scale = 1.0;
    QRgb background = Paper;
};

// The size is what the call returned, which stays 16 or 32 a side even where the image shows the
// icon stretched to another size.
struct Drawn {
    QImage image;
    IconSize size;
};

// One call on an 80 x 80 sheet, with the icon's box at 10, 20.
Drawn DrawOnSheet(const std::string& source, const Drawing& drawing = {}) {
    QImage image(80, 80, Premultiplied);
    // A new QImage holds undefined pixels, so the whole sheet is filled before anything is drawn
    // or counted.
    image.fill(drawing.background);
    QPainter painter(&image);
    const IconSize size = DrawSystemIcon(&painter, At.x(), At.y(), source, drawing.large, drawing.draw,
                                         drawing.stretch, drawing.scale);
    // Painting ends before the image is copied into the result, so the caller gets a finished
    // picture with no painter at work on it.
    painter.end();
    return {image, size};
}

// The icon alone, drawn at 0, 0 on white, for comparing which icon a source gives.
QImage IconPicture(const std::string& source, bool large = false) {
    // The sheet is exactly the size of the icon, so two pictures can be compared whole, without
    // cropping.
    const int side = large ? 32 : 16;
    QImage image(side, side, Premultiplied);
    image.fill(Paper);
    QPainter painter(&image);
    DrawSystemIcon(&painter, 0, 0, source, large, true, false, 1.0);
    painter.end();
    return image;
}

// The first lookup puts the icon theme in place; each test may run alone.
void PutIconThemeInPlace() {
    // With no painter and drawing off, index 0 is looked up only for its effect on the theme; the
    // returned size is dropped.
    DrawSystemIcon(nullptr, 0, 0, "0", false, false, false, 1.0);
}

// The theme's icon of that name drawn the same way.
QImage ThemePicture(const char* name, bool large = false) {
    // QIcon::fromTheme searches the theme in effect when it is called, so this comes before it. In
    // a test that runs alone, nothing else may have set the theme yet.
    PutIconThemeInPlace();
    const int side = large ? 32 : 16;
    QImage image(side, side, Premultiplied);
    image.fill(Paper);
    QPainter painter(&image);
    // A name that is not found gives a null icon, which paints nothing and leaves the picture
    // white. That is why the table test asserts hasThemeIcon before it compares.
    QIcon::fromTheme(name).paint(&painter, QRect(0, 0, side, side));
    painter.end();
    return image;
}

// Equal pictures, or the first pixel in which they differ.
testing::AssertionResult SamePicture(const QImage& actual, const QImage& expected) {
    // The loops below run over the size of the first image, so a smaller second one would be read
    // outside its bounds if the sizes were not compared first.
    if (actual.size() != expected.size()) return testing::AssertionFailure() << "the sizes differ";
    const auto hex = [](QRgb pixel) { return QString::number(pixel, 16).toStdString(); };
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is #" << hex(actual.pixel(x, y)) << ", not #"
                       << hex(expected.pixel(x, y));
            }
        }
    }
    // The message is for EXPECT_FALSE and ASSERT_FALSE: when pictures that should differ turn out
    // equal, that is the text gtest prints.
    return testing::AssertionSuccess() << "the pictures are the same";
}

// Covers x 10 to 25 and y 20 to 35 for a small icon, and 10 to 41 and 20 to 51 for a large one,
// where DrawOnSheet puts it.
QRect IconBox(bool large) {
    return QRect(At, large ? QSize(32, 32) : QSize(16, 16));
}

// CountPixels serves only to visit the pixels here: the callback grows the bounds, returns false,
// and the count is dropped. If no pixel differs, the result stays a null QRect, which the tests
// compare with QRect().
QRect BoundsOfPixelsOtherThan(const QImage& image, QRgb background) {
    QRect bounds;
    CountPixels(image, [&](QPoint point, QRgb pixel) {
        if (pixel != background) bounds |= QRect(point, QSize(1, 1));
        return false;
    });
    return bounds;
}

// Counts exact matches only, so a pixel where the icon is blended with its background counts for
// neither colour.
int PixelsIn(const QImage& image, const QRect& rect, QRgb color) {
    return CountPixels(image,
                       [&](QPoint point, QRgb pixel) { return rect.contains(point) && pixel == color; });
}

// toStdString gives UTF-8, so paths made from the temporary folder reach the code under test as
// UTF-8 bytes. Tests of Windows-1252 names append the odd byte by hand.
std::string Bytes(const QString& text) {
    return text.toStdString();
}

// The icon theme is state of the whole process, so the lookup comes first and the checks hold in
// whatever order the tests run.
TEST(SystemIconTheme, IsInEffectOnceIconsAreLookedUp) {
    PutIconThemeInPlace();
    EXPECT_FALSE(QIcon::themeName().isEmpty());
    EXPECT_TRUE(QIcon::hasThemeIcon("folder")) << QIcon::themeName().toStdString();
}

// A source and the theme's icon it shows.
struct IconCase {
    const char* source;
    const char* themeName;
};
// The shell's numbers; those the table leaves out show the unknown-file icon.
const IconCase NumberCases[] = {
    {"0", "application-x-generic"},
    {"1", "x-office-document"},
    {"2", "application-x-executable"},
    {"3", "folder"},
    {"4", "folder-open"},
    {"5", "media-floppy"},
    {"6", "media-floppy"},
    {"7", "drive-removable-media"},
    {"8", "drive-harddisk"},
    {"9", "folder-remote"},
    {"10", "network-offline"},
    {"11", "drive-optical"},
    {"12", "media-flash"},
    {"13", "applications-internet"},
    {"15", "computer"},
    {"16", "printer"},
    {"17", "network-workgroup"},
    {"22", "system-search"},
    {"23", "help-browser"},
    {"31", "user-trash"},
    {"32", "user-trash-full"},
    {"34", "user-desktop"},
    {"40", "media-optical"},
    {"14", "application-x-generic"},
    {"18", "application-x-generic"},
    {"41", "application-x-generic"},
    {"999", "application-x-generic"},
    {"$7FFFFFFF", "application-x-generic"},
};

// Each number is checked twice over. On the offset sheet the returned size must be right and the
// ink must stay in the icon's box, for "3" small within 10 to 25 across and 20 to 35 down. At the
// origin the picture must equal the theme's own, pixel for pixel. The last five entries, 14 to
// $7FFFFFFF, must all come out as the icon of index 0.
TEST(SystemIconTable, NumbersFollowTheShellsNumberingWithTheThemesIcons) {
    PutIconThemeInPlace();
    for (const IconCase& test : NumberCases) {
        // The theme itself has the icon, so no stand-in is compared here.
        ASSERT_TRUE(QIcon::hasThemeIcon(test.themeName)) << test.themeName;
        for (bool large : {false, true}) {
            const Drawn drawn = DrawOnSheet(test.source, {large});
            EXPECT_EQ(drawn.size, (IconSize{large ? 32 : 16, large ? 32 : 16})) << test.source;
            const QRect ink = InkBounds(drawn.image);
            EXPECT_FALSE(ink.isEmpty()) << test.source << " large " << large;
            EXPECT_TRUE(IconBox(large).contains(ink)) << test.source << " large " << large;
            EXPECT_TRUE(SamePicture(IconPicture(test.source, large), ThemePicture(test.themeName, large)))
                << test.source << " as " << test.themeName << " large " << large;
        }
    }
}

// Backs up the test above: if two theme icons looked alike, a wrong entry in the table could pass
// there unseen. The comparison is by theme name, not by number, so 5 and 6, which share
// "media-floppy", are not held against each other. Of "computer" and "folder" only the order 15
// and 3 is compared, because the other way round the first name is the greater.
TEST(SystemIconTable, NumbersOfDifferentIconsDrawDifferentPictures) {
    for (bool large : {false, true}) {
        for (const IconCase& a : NumberCases) {
            for (const IconCase& b : NumberCases) {
                // Each pair of different icons once.
                if (std::string_view(a.themeName) >= b.themeName) continue;
                EXPECT_FALSE(SamePicture(IconPicture(a.source, large), IconPicture(b.source, large)))
                    << a.source << " and " << b.source << " large " << large;
            }
        }
    }
}

// The sign counts after wrapping, not as written: 2147483648 less 2^32 is -2147483648, and
// $FFFFFFFF is -1. Both are therefore negative indexes, which leave the sheet blank but still
// return 16 or 32 a side.
TEST(SystemIconTable, NegativeNumbersDrawNothingButGiveTheSize) {
    // Decimals wrap modulo 2^32 as ParseIntValue reads them, and so does "$FFFFFFFF".
    for (const char* source : {"-1", "-40", "-2147483648", "2147483648", "$FFFFFFFF"}) {
        for (bool large : {false, true}) {
            const Drawn drawn = DrawOnSheet(source, {large});
            EXPECT_EQ(InkCount(drawn.image), 0) << source << " large " << large;
            EXPECT_EQ(drawn.size, (IconSize{large ? 32 : 16, large ? 32 : 16})) << source;
        }
    }
}

// Which icon a source gives is told by comparing its picture with that of a
// plain index; a name without a known extension gives the generic file icon,
// index 0.
struct SourceCase {
    const char* source;
    std::optional<const char*> sameAs;  // none: nothing drawn
};

// The rule is that the whole text must be a number. A leading space, plus sign or zero is
// accepted, but anything after the digits, even a space, makes it a name. So "-2" is a negative
// index and draws nothing, while "-2x" is a name without a known extension and shows the generic
// icon. 4294967298 less 2^32 gives 2.
TEST(SystemIconSource, WholeNumbersAsParseIntValueReadsThemPickIndexesAndAllElseIsAName) {
    const SourceCase cases[] = {
        {" 2", "2"},  {"+2", "2"},          {"02", "2"},         {"$2", "2"},
        {"$a", "10"}, {"$A", "10"},         {"4294967298", "2"},  // decimal wraps modulo 2^32
        {"", "0"},    {"-2", std::nullopt}, {"12abc", "0"},      {"2abc", "0"},
        {"2 ", "0"},  {"-2x", "0"},  // ParseIntValue gives 2 here, but not for the whole text
        {"0x2", "0"}, {"$2G", "0"},         {"2.", "0"},
    };
    for (const SourceCase& test : cases) {
        const QImage picture = IconPicture(test.source);
        if (test.sameAs) {
            EXPECT_TRUE(SamePicture(picture, IconPicture(*test.sameAs)))
                << '"' << test.source << "\" as " << *test.sameAs;
            // Two blank pictures would also be equal, so the match counts only if something was
            // drawn.
            EXPECT_GT(InkCount(picture), 0) << '"' << test.source << '"';
        } else {
            EXPECT_EQ(InkCount(picture), 0) << '"' << test.source << '"';
        }
    }
    // The two references above are different pictures, so a name read as a
    // number would show.
    ASSERT_FALSE(SamePicture(IconPicture("0"), IconPicture("2")));
    // "12abc" must show index 0 and not 12. If those two icons looked the same, that case would
    // prove nothing.
    ASSERT_FALSE(SamePicture(IconPicture("0"), IconPicture("12")));
}

// These names must not exist as files, because an existing path shows the icon of what is there.
// Upper case and a Windows folder in front must not change the type found. The byte E9 stands
// alone in the fourth name, where the dot ends the hex escape.
TEST(SystemIconNames, NamesThatExistNowhereShowTheIconOfTheirType) {
    const IconCase cases[] = {
        {"readme.txt", "text-x-generic"},
        {"README.TXT", "text-x-generic"},
        {"C:\\docs\\readme.txt", "text-x-generic"},
        {"caf\xE9.txt", "text-x-generic"},  // Windows-1252
        {"photo.png", "image-x-generic"},
        {"song.mp3", "audio-x-generic"},
        {"clip.mp4", "video-x-generic"},
        {"bundle.zip", "package-x-generic"},
        {"report.odt", "x-office-document"},
        {"setup.exe", "application-x-executable"},
        {"noextension", "application-x-generic"},
    };
    for (const IconCase& test : cases) {
        for (bool large : {false, true}) {
            EXPECT_TRUE(SamePicture(IconPicture(test.source, large), ThemePicture(test.themeName, large)))
                << test.source << " large " << large;
        }
    }
}

TEST(SystemIconNames, ATypeTheThemeHasNoIconForGivesTheGenericFileIcon) {
    // 3D models: neither "model-stl" nor "model-x-generic" is in the theme.
    PutIconThemeInPlace();
    // Both names have to be absent for the fallback to be reached. If the theme gained either
    // icon, the test would stop here instead of failing later on a picture.
    ASSERT_FALSE(QIcon::hasThemeIcon("model-stl"));
    ASSERT_FALSE(QIcon::hasThemeIcon("model-x-generic"));
    const QImage picture = IconPicture("part.stl");
    EXPECT_GT(InkCount(picture), 0);
    EXPECT_TRUE(SamePicture(picture, IconPicture("0")));
}

// Files and folders that exist, in a folder of their own.
class SystemIconFiles : public testing::Test {
protected:
    // An ASSERT in SetUp keeps the test body from running without a folder. gtest makes a new
    // fixture object for each test, so each one starts with an empty folder, which QTemporaryDir
    // removes afterwards.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Only builds the path and creates nothing, so it also serves for names that must be missing.
    std::string path(const QString& name) const { return Bytes(folder_.filePath(name)); }
    // Leaves an empty file, closed when the QFile goes out of scope at the return. EXPECT is used
    // because gtest's ASSERT macros cannot stand in a function that returns a value.
    std::string makeFile(const QString& name) const {
        QFile file(folder_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path(name);
    }
    // QDir::mkdir fails if the name is already taken, so a test that uses a name again must remove
    // what is there first.
    std::string makeFolder(const QString& name) const {
        EXPECT_TRUE(QDir(folder_.path()).mkdir(name));
        return path(name);
    }

    QTemporaryDir folder_;
};

// What exists wins over how it is called: the folder "photo.png" must not show the image icon, and
// a path that ends in "12" is no index. A slash at the end of the path changes nothing either.
TEST_F(SystemIconFiles, ExistingFoldersShowTheFolderIconWhateverTheirName) {
    const QImage folderIcon = IconPicture("3");
    EXPECT_TRUE(SamePicture(IconPicture(Bytes(folder_.path())), folderIcon));
    EXPECT_TRUE(SamePicture(IconPicture(Bytes(folder_.path()) + "/"), folderIcon));
    EXPECT_TRUE(SamePicture(IconPicture(makeFolder("photo.png")), folderIcon));
    EXPECT_TRUE(SamePicture(IconPicture(makeFolder("12")), folderIcon));
    // Bytes that are not UTF-8 read as Windows-1252 and find the folder by
    // its Unicode name.
    makeFolder(QStringLiteral("caf\u00E9"));
    // In UTF-8 the byte E9 opens a sequence of three bytes, and here the text ends after it, so
    // the path cannot be read as UTF-8.
    EXPECT_TRUE(SamePicture(IconPicture(Bytes(folder_.path()) + "/caf\xE9"), folderIcon));
}

// The same file name is looked up in two ways. The full path finds the file and must show the
// provider's icon, while the bare name does not lead into the temporary folder and shows the icon
// of its type.
TEST_F(SystemIconFiles, ExistingFilesShowTheFileIconProvidersIconNotTheOneOfTheirName) {
    const std::string file = makeFile("bundle.zip");
    // The first lookup puts the icon theme in place; the provider's picture
    // below must come from the same theme.
    const QImage byName = IconPicture("bundle.zip");
    // The reference is built the way IconPicture builds its own, 16 pixels square on white, so
    // only the choice of icon can make the two differ.
    QImage provided(16, 16, Premultiplied);
    provided.fill(Paper);
    QPainter painter(&provided);
    QFileIconProvider().icon(QFileInfo(folder_.filePath("bundle.zip"))).paint(&painter, 0, 0, 16, 16);
    painter.end();
    // The two ways give different pictures here, so the test tells them apart.
    ASSERT_FALSE(SamePicture(provided, byName));

    EXPECT_GT(InkCount(provided), 0);
    EXPECT_TRUE(SamePicture(IconPicture(file), provided));
    // A name in an existing folder that is not there itself goes by its type.
    EXPECT_TRUE(SamePicture(IconPicture(path("missing.png")), ThemePicture("image-x-generic")));
}

// The same path is asked for while it names nothing, then a folder, then a file, then nothing
// again. An answer remembered from an earlier lookup would fail at one of these steps.
TEST_F(SystemIconFiles, FollowWhatThePathNamesNowAfterItChanges) {
    const std::string target = path("thing.png");
    const QImage pictureIcon = ThemePicture("image-x-generic");
    EXPECT_TRUE(SamePicture(IconPicture(target), pictureIcon));
    makeFolder("thing.png");
    EXPECT_TRUE(SamePicture(IconPicture(target), IconPicture("3")));
    // The folder has to be gone before makeFile can open a file of that name.
    ASSERT_TRUE(QDir(folder_.filePath("thing.png")).removeRecursively());
    makeFile("thing.png");
    // Only says that the folder icon is gone; which picture an existing file shows is checked in
    // the test before this one.
    EXPECT_FALSE(SamePicture(IconPicture(target), IconPicture("3")));
    ASSERT_TRUE(QFile::remove(folder_.filePath("thing.png")));
    EXPECT_TRUE(SamePicture(IconPicture(target), pictureIcon));
}

TEST_F(SystemIconFiles, EverySourceGivesTheSizeAndDrawsOnlyInItsBoxOrOnlyMeasures) {
    struct SizeCase {
        // A string and not a char pointer, because some sources are paths put together at run
        // time, and a pointer into such a temporary would dangle.
        std::string source;
        bool hasIcon;
    };
    const std::vector<SizeCase> cases = {
        {"3", true},
        {"99", true},
        {"-1", false},
        {"", true},
        {Bytes(folder_.path()), true},
        {makeFile("notes"), true},
        {"readme.txt", true},
        {"photo.png", true},
        {"12abc", true},
        {"noextension", true},
    };
    for (const SizeCase& test : cases) {
        for (bool large : {false, true}) {
            const IconSize expected{large ? 32 : 16, large ? 32 : 16};
            const Drawn drawn = DrawOnSheet(test.source, {large});
            EXPECT_EQ(drawn.size, expected) << test.source << " large " << large;
            const QRect ink = InkBounds(drawn.image);
            EXPECT_EQ(!ink.isEmpty(), test.hasIcon) << test.source << " large " << large;
            // The first half lets "-1" through: it draws no ink, and QRect::contains is false for
            // a null rectangle.
            EXPECT_TRUE(ink.isEmpty() || IconBox(large).contains(ink)) << test.source << " large " << large;

            for (bool stretch : {false, true}) {
                // Measuring ignores both stretch and scale: at scale 2.0 a small icon still gives
                // 16, not 32, and the sheet stays untouched.
                const Drawn measured = DrawOnSheet(test.source, {large, false, stretch, 2.0});
                EXPECT_EQ(measured.size, expected) << test.source << " large " << large;
                EXPECT_EQ(InkCount(measured.image), 0) << test.source << " large " << large;
            }
            // Here drawing is asked for but there is no painter; the call must then only measure.
            EXPECT_EQ(DrawSystemIcon(nullptr, At.x(), At.y(), test.source, large, true, false, 1.0), expected)
                << test.source;
        }
    }
}

// The side of the target is the icon's size times the scale, rounded with halves going to the even
// number: 16 * 1.5 = 24 and 32 * 0.5 = 16. The scales that give halves are exact in binary, so 16
// * 1.40625 is exactly 22.5. QRect built from two points includes both corners, so 10 to 41 is 32
// pixels wide.
TEST(SystemIconStretch, DrawsTheIconOnAWhiteSquareScaledAndRounded) {
    struct StretchCase {
        double scale;
        bool large;
        QRect target;
    };
    const StretchCase cases[] = {
        {2.0, false, QRect(QPoint(10, 20), QPoint(41, 51))},
        {1.5, false, QRect(QPoint(10, 20), QPoint(33, 43))},
        {1.0, false, QRect(10, 20, 16, 16)},
        {1.5, true, QRect(10, 20, 48, 48)},
        {0.5, true, QRect(10, 20, 16, 16)},
        {1.40625, false, QRect(10, 20, 22, 22)},  // 22.5 goes down to the even 22
        {1.46875, false, QRect(10, 20, 24, 24)},  // 23.5 goes up to the even 24
        {2.03125, false, QRect(10, 20, 32, 32)},  // 32.5 goes down to the even 32
        {2.09375, false, QRect(10, 20, 34, 34)},  // 33.5 goes up to the even 34
    };
    for (const StretchCase& test : cases) {
        // On the usual white sheet the white square could not be seen, so this one is grey.
        const Drawn drawn = DrawOnSheet("7", {test.large, true, true, test.scale, Grey});
        EXPECT_EQ(drawn.size, (IconSize{test.large ? 32 : 16, test.large ? 32 : 16})) << test.scale;
        EXPECT_EQ(BoundsOfPixelsOtherThan(drawn.image, Grey), test.target)
            << test.scale << " large " << test.large;
        // Opaque: nothing of the grey sheet shows through; the white square does.
        EXPECT_EQ(PixelsIn(drawn.image, test.target, Grey), 0) << test.scale;
        EXPECT_GT(PixelsIn(drawn.image, test.target, Paper), 0) << test.scale;
    }
}

// At scale 1.0 the target is 16 pixels square and nothing is resampled. The part cut out of the
// grey sheet must then equal the icon drawn plainly on white.
TEST(SystemIconStretch, AtScaleOneItIsTheIconOverWhite) {
    for (const char* source : {"2", "photo.png"}) {
        const Drawn stretched = DrawOnSheet(source, {false, true, true, 1.0, Grey});
        EXPECT_TRUE(SamePicture(stretched.image.copy(IconBox(false)), IconPicture(source))) << source;
    }
}

// Unstretched, a negative index leaves the sheet alone; stretched, the square is still painted. 16
// * 2.0 gives 32 a side, and all 1024 pixels in it must be white.
TEST(SystemIconStretch, AnIconThatIsNotThereLeavesTheWhiteSquare) {
    const Drawn drawn = DrawOnSheet("-1", {false, true, true, 2.0, Grey});
    const QRect target(10, 20, 32, 32);
    EXPECT_EQ(BoundsOfPixelsOtherThan(drawn.image, Grey), target);
    EXPECT_EQ(PixelsIn(drawn.image, target, Paper), 32 * 32);
}

// 16 * 0.03125 is exactly 0.5 and goes down to the even 0, and 16 * 0.02 = 0.32 rounds to 0 as
// well.
TEST(SystemIconStretch, AScaleThatRoundsToNothingDrawsNothing) {
    for (double scale : {0.0, 0.03125, 0.02}) {
        EXPECT_EQ(InkCount(DrawOnSheet("7", {false, true, true, scale}).image), 0) << scale;
    }
}

// The first colour is at top left and bottom right, the second in the other two corners, so
// mirroring along one axis swaps the colours.
QImage Checker(QRgb a, QRgb b) {
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, a);
    bitmap.setPixel(1, 0, b);
    bitmap.setPixel(0, 1, b);
    bitmap.setPixel(1, 1, a);
    return bitmap;
}

QImage Stretched(const QImage& bitmap, const TRect& rect, QSize sheet = {16, 16}) {
    QImage image(sheet, Premultiplied);
    image.fill(Grey);
    QPainter painter(&image);
    StretchDrawBitmapBits(painter, rect, bitmap);
    painter.end();
    return image;
}

// The rectangle 7, 4, 12, 7 is 5 wide and 3 high, because its right and bottom edges lie outside
// it.
TEST(StretchDrawBitmapBits, ARectangleOfTheBitmapsSizeCopiesItExactly) {
    QImage source(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        // Red and blue follow x and green follows y, so all fifteen pixels differ and a shifted or
        // swapped one shows. The values stay within a byte: red goes up to 167, green to 163, and
        // blue from 200 down to 80.
        for (int x = 0; x < 5; ++x) source.setPixel(x, y, qRgb(40 * x + 7, 80 * y + 3, 200 - 30 * x));
    }
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8}) {
        const QImage bitmap = source.convertToFormat(format);
        const QImage image = Stretched(bitmap, {7, 4, 12, 7});
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x >= 7 && x < 12 && y >= 4 && y < 7;
                // The expected colour comes from the converted bitmap, so a change made by the
                // conversion itself does not count against the drawing.
                EXPECT_EQ(image.pixel(x, y), inside ? bitmap.pixel(x - 7, y - 4) : Grey)
                    << x << "," << y << " format " << format;
            }
        }
    }
}

// The block is the area one bitmap pixel must fill. The rectangle 2, 1, 8, 3 is 6 x 2, so each of
// the 2 x 2 pixels becomes a block of 3 x 1, and x = 5 falls in column (5 - 2) / 3 = 1. Any
// smoothing would mix red and blue at the edges and fail.
TEST(StretchDrawBitmapBits, ScalesByRepeatingTheNearestPixel) {
    constexpr QRgb Red = 0xFFFF0000;
    constexpr QRgb Blue = 0xFF0000FF;
    const QImage checker = Checker(Red, Blue);
    struct ScaleCase {
        TRect rect;
        QSize block;
    };
    for (const ScaleCase& test : {ScaleCase{{0, 0, 4, 4}, {2, 2}}, ScaleCase{{2, 1, 8, 3}, {3, 1}},
                                  ScaleCase{{0, 0, 16, 8}, {8, 4}}}) {
        const QImage image = Stretched(checker, test.rect);
        const QRect target = ToQRect(test.rect);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QRgb expected = Grey;
                if (target.contains(x, y)) {
                    const int column = (x - target.left()) / test.block.width();
                    const int row = (y - target.top()) / test.block.height();
                    expected = checker.pixel(column, row);
                }
                // ASSERT stops at the first wrong pixel; a shifted picture would otherwise report
                // hundreds.
                ASSERT_EQ(image.pixel(x, y), expected)
                    << x << "," << y << " into " << target.width() << "x" << target.height();
            }
        }
    }
}

// Left is 10 and right is 6, so columns 6 to 9 are covered, with the bitmap's first pixel at the
// right end: blue on 6 and 7, red on 8 and 9.
TEST(StretchDrawBitmapBits, AnInvertedRectangleMirrorsTheBitmap) {
    QImage bitmap(2, 1, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, 0xFFFF0000);
    bitmap.setPixel(1, 0, 0xFF0000FF);
    const QImage image = Stretched(bitmap, {10, 0, 6, 1});
    EXPECT_EQ(image.pixel(6, 0), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(7, 0), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(8, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(9, 0), 0xFFFF0000u);
    EXPECT_EQ(BoundsOfPixelsOtherThan(image, Grey), QRect(6, 0, 4, 1));
}

TEST(StretchDrawBitmapBits, AnEmptyRectangleOrBitmapDrawsNothing) {
    const QImage checker = Checker(0xFFFF0000, 0xFF0000FF);
    for (const TRect& rect : {TRect{4, 4, 4, 10}, TRect{4, 4, 10, 4}, TRect{4, 4, 4, 4}}) {
        EXPECT_EQ(BoundsOfPixelsOtherThan(Stretched(checker, rect), Grey), QRect());
    }
    EXPECT_EQ(BoundsOfPixelsOtherThan(Stretched(QImage(), {0, 0, 8, 8}), Grey), QRect());
}

// The width, max less min, is 4294967295 and does not fit in 32 bits. The middle lies at -0.5, so
// pixel 0 is already in the right and lower half, which is red. An error along one axis alone
// would bring up blue.
TEST(StretchDrawBitmapBits, HugeRectanglesCoverTheDeviceWithoutOverflowing) {
    const QImage checker = Checker(0xFFFF0000, 0xFF0000FF);
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // The sheet lies just past the middle of the rectangle: in the bitmap's
    // bottom-right pixel.
    const QImage image = Stretched(checker, {min, min, max, max});
    EXPECT_EQ(PixelsIn(image, image.rect(), 0xFFFF0000), 16 * 16);
}

// The pixel is white with alpha 0, so copying it without blending would change the grey sheet.
TEST(StretchDrawBitmapBits, BlendsTransparencyOverWhatIsThere) {
    QImage bitmap(1, 1, QImage::Format_ARGB32);
    bitmap.setPixel(0, 0, qRgba(255, 255, 255, 0));
    const QImage image = Stretched(bitmap, {0, 0, 4, 4});
    EXPECT_EQ(PixelsIn(image, image.rect(), Grey), 16 * 16);
}

TEST(StretchDrawBitmapBits, WorksInThePaintersCoordinatesAndLeavesThemAsTheyWere) {
    QImage image(16, 16, Premultiplied);
    image.fill(Grey);
    QPainter painter(&image);
    painter.translate(5, 6);
    const QTransform before = painter.transform();
    StretchDrawBitmapBits(painter, {0, 0, 4, 4}, Checker(0xFFFF0000, 0xFF0000FF));
    // The transform is read before end(), while the painter is still active. The translation moves
    // the rectangle to columns 5 to 8 and rows 6 to 9.
    EXPECT_EQ(painter.transform(), before);
    painter.end();
    EXPECT_EQ(BoundsOfPixelsOtherThan(image, Grey), QRect(5, 6, 4, 4));
}

// A link counts as what it leads to, so the one to "sub" is a folder and the one to the file is
// not. The accented folder must be found by its Windows-1252 bytes and by its UTF-8 bytes alike.
TEST_F(SystemIconFiles, IsExistingFolderIsTrueOnlyForFolders) {
    const std::string folder = makeFolder("sub");
    const std::string file = makeFile("file.txt");
    makeFolder(QStringLiteral("caf\u00E9"));
    ASSERT_TRUE(QFile::link(folder_.filePath("sub"), folder_.filePath("to-folder")));
    ASSERT_TRUE(QFile::link(folder_.filePath("file.txt"), folder_.filePath("to-file")));
    // A link can be made to a name that does not exist, which gives a path that is there as a link
    // but leads nowhere.
    ASSERT_TRUE(QFile::link(folder_.filePath("gone"), folder_.filePath("dangling")));
    struct FolderCase {
        std::string path;
        bool folder;
    };
    const std::vector<FolderCase> cases = {
        {folder, true},
        {folder + "/", true},
        {Bytes(folder_.path()), true},
        {path("to-folder"), true},
        {Bytes(folder_.path()) + "/caf\xE9", true},      // Windows-1252
        {Bytes(folder_.path()) + "/caf\xC3\xA9", true},  // UTF-8
        {file, false},
        {path("to-file"), false},
        {path("dangling"), false},
        {path("missing"), false},
        {path("missing/sub"), false},
        {"", false},
    };
    for (const FolderCase& test : cases) {
        EXPECT_EQ(IsExistingFolder(test.path), test.folder) << '"' << test.path << '"';
    }
}

}  // namespace
}  // namespace corvane
