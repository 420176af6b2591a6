// Painting rows with the cell cache on a shown control: a frame painted with
// the cache cold, warm and off draws the same operations and the same
// pixels; every change that can change a cell's drawing has the cell laid
// out again, and nothing else does; picture files and blinking text show
// their changes at the next paint.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <functional>

#include "core/control/cell_corpus.h"
#include "control_fixture.h"
#include "corvane/core/control/cell_cache.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

// Records what a cell draws, and whether it was laid out: a layout measures
// its text (at least the height of "gh", also for empty markup); a replay
// measures nothing.
class CellProbe : public RecordingCanvas {
public:
    explicit CellProbe(Canvas& target) : RecordingCanvas(target) {
        font = target.font;
        brush = target.brush;
        rotation = target.rotation;
    }
    int textHeight(std::string_view text) override {
        measured = true;
        return RecordingCanvas::textHeight(text);
    }
    int textWidth(std::string_view text) override {
        measured = true;
        return RecordingCanvas::textWidth(text);
    }
    TRect measureText(std::string_view text, TRect rect) override {
        measured = true;
        return RecordingCanvas::measureText(text, rect);
    }

    bool measured = false;
};

class ProbedCorvane : public TCorvane {
public:
    using TCorvane::TCorvane;

    void forget() {
        cells = 0;
        drawn.clear();
        laidOut.clear();
    }

    // The cells drawn, the operations of every cell, and the markup of the
    // cells laid out, in the order they were drawn.
    std::size_t cells = 0;
    std::vector<std::string> drawn;
    std::vector<std::string> laidOut;

protected:
    DrawMarkupResult drawCell(Canvas& canvas, std::string_view markup, const TRect& rect,
                              const DrawMarkupOptions& options) override {
        ++cells;
        CellProbe probe(canvas);
        const DrawMarkupResult result = TCorvane::drawCell(probe, markup, rect, options);
        for (const std::string& line : Described(probe.operations())) drawn.push_back(line);
        if (probe.measured) laidOut.emplace_back(markup);
        return result;
    }
};

QImage Filled(QColor color, int side = 16) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

class CachedPainting : public testing::Test {
protected:
    void SetUp() override {
        savedPalette = QApplication::palette();
        form.resize(700, 800);
        tree = new ProbedCorvane(&form);
        pictures = new TImageList(16, 16, &form);
        pictures->add(Filled(Qt::red));
        pictures->add(Filled(Qt::blue));
        tree->setHTMLImages(pictures);
    }
    void TearDown() override { QApplication::setPalette(savedPalette); }

    void show(int itemHeight) {
        tree->SetBounds(8, 24, 600, 700);
        tree->setIndent(19);
        tree->setItemHeight(itemHeight);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Paints the whole viewport now, with what it draws recorded.
    QImage paint() {
        tree->forget();
        return tree->viewport()->grab().toImage();
    }

    QPalette savedPalette;
    QWidget form;
    ProbedCorvane* tree = nullptr;
    TImageList* pictures = nullptr;
};

struct CorpusVariant {
    const char* name;
    bool readable;
    bool selected;
};

void PrintTo(const CorpusVariant& variant, std::ostream* out) {
    *out << variant.name;
}

class CachedCorpus : public CachedPainting, public testing::WithParamInterface<CorpusVariant> {};

INSTANTIATE_TEST_SUITE_P(Variants, CachedCorpus,
                         testing::Values(CorpusVariant{"Readable", true, false},
                                         CorpusVariant{"ReadableSelected", true, true},
                                         CorpusVariant{"AsGiven", false, false},
                                         CorpusVariant{"AsGivenSelected", false, true}),
                         CaseName<CorpusVariant>);

// Every cell of the corpus twice in a row, in two columns of different
// widths, in rows high enough for two lines.
TEST_P(CachedCorpus, ColdWarmAndOffDrawTheSame) {
    for (int width : {160, 120}) tree->columns().Add().setWidth(width);
    std::vector<NodeId> rows;
    for (const CorpusCell& cell : CellCorpus()) {
        rows.push_back(tree->addRoot(std::string(cell.markup) + ";" + cell.markup));
    }
    ASSERT_NO_FATAL_FAILURE(show(36));
    tree->setReadableColors(GetParam().readable);
    if (GetParam().selected) tree->selectNode(rows[3]);

    tree->cellCache().setBudget(0);
    const QImage off = paint();
    const std::vector<std::string> drawnOff = tree->drawn;
    // The empty cell's row ends with the separator: one cell.
    EXPECT_EQ(tree->cells, 2 * CellCorpus().size() - 1);
    EXPECT_EQ(tree->laidOut.size(), tree->cells);

    tree->cellCache().setBudget(CellCache::DefaultBudget);
    const QImage cold = paint();
    EXPECT_EQ(tree->drawn, drawnOff);
    EXPECT_EQ(tree->laidOut.size(), tree->cells);

    const QImage warm = paint();
    EXPECT_EQ(tree->drawn, drawnOff);
    EXPECT_EQ(tree->laidOut, std::vector<std::string>{}) << "every cell replayed";

    EXPECT_EQ(cold, off);
    EXPECT_EQ(warm, off);
}

// Two rows in four columns, the second selected; the cells each change lays
// out again, in the order they are painted.
struct ChangeCase {
    const char* name;
    std::function<void(ProbedCorvane&, TImageList*)> change;
    std::vector<std::string> laidOutAgain;
};

void PrintTo(const ChangeCase& test, std::ostream* out) {
    *out << test.name;
}

const std::vector<std::string> PlainRow = {"Golf", "1400", "55", "x"};
const std::vector<std::string> SelectedRow = {"Polo", "1200", "44", "y"};
const std::vector<std::string> BothRows = {"Golf", "1400", "55", "x", "Polo", "1200", "44", "y"};

class CellChanges : public CachedPainting, public testing::WithParamInterface<ChangeCase> {};

TEST_P(CellChanges, LayTheCellsOutAgainThatTheyChange) {
    for (int width : {100, 50, 50}) tree->columns().Add().setWidth(width);
    tree->columns().Add();
    tree->addRoot("Golf;1400;55;x");
    tree->selectNode(tree->addRoot("Polo;1200;44;y"));
    ASSERT_NO_FATAL_FAILURE(show(16));
    paint();
    paint();
    ASSERT_EQ(tree->laidOut, std::vector<std::string>{}) << "the cache is warm";

    tree->forget();
    GetParam().change(*tree, pictures);
    // A change may have been painted already when the events ran.
    const std::vector<std::string> before = tree->laidOut;
    paint();
    std::vector<std::string> laidOut = before;
    laidOut.insert(laidOut.end(), tree->laidOut.begin(), tree->laidOut.end());
    EXPECT_EQ(laidOut, GetParam().laidOutAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CellChanges,
    testing::Values(
        ChangeCase{"NodeText",
                   [](ProbedCorvane& tree, TImageList*) {
                       tree.setNodeText(tree.nodes().firstRoot(), "Golf;1500;55;x");
                   },
                   {"1500"}},
        // Column 2 moves, keeping its width: its cells are replayed there.
        ChangeCase{"ColumnWidth",
                   [](ProbedCorvane& tree, TImageList*) { tree.columns().Items(1).setWidth(60); },
                   {"1400", "x", "1200", "y"}},
        ChangeCase{"ColumnFont",
                   [](ProbedCorvane& tree, TImageList*) {
                       tree.columns().Items(0).setFont(MakeFont("DejaVu Serif", -13, clWindowText));
                   },
                   {"Golf", "Polo"}},
        ChangeCase{"ColumnCount", [](ProbedCorvane& tree, TImageList*) { tree.columns().Add(); }, {"x", "y"}},
        // Lines switched off and on again want a wider gap.
        ChangeCase{"CellGap",
                   [](ProbedCorvane& tree, TImageList*) {
                       tree.setColumnLines(false);
                       tree.setColumnLines(true);
                   },
                   BothRows},
        ChangeCase{"Separator",
                   [](ProbedCorvane& tree, TImageList*) { tree.setSeparator(","); },
                   {"Golf;1400;55;x", "Polo;1200;44;y"}},
        ChangeCase{"LinkColour", [](ProbedCorvane& tree, TImageList*) { tree.setURLColor(clRed); }, BothRows},
        ChangeCase{"SelectionColour",
                   [](ProbedCorvane& tree, TImageList*) { tree.setSelectionColor(clNavy); }, SelectedRow},
        ChangeCase{"SelectionFontColour",
                   [](ProbedCorvane& tree, TImageList*) { tree.setSelectionFontColor(clYellow); },
                   SelectedRow},
        ChangeCase{"ControlColour", [](ProbedCorvane& tree, TImageList*) { tree.setColor(clInfoBk); },
                   PlainRow},
        ChangeCase{"ReadableColours", [](ProbedCorvane& tree, TImageList*) { tree.setReadableColors(false); },
                   BothRows},
        ChangeCase{
            "AnotherImageList",
            [](ProbedCorvane& tree, TImageList*) { tree.setHTMLImages(new TImageList(16, 16, &tree)); },
            BothRows},
        ChangeCase{"APictureAdded",
                   [](ProbedCorvane&, TImageList* images) { images->add(Filled(Qt::green)); }, BothRows},
        ChangeCase{"ImageListGone", [](ProbedCorvane&, TImageList* images) { delete images; }, BothRows},
        ChangeCase{"Palette",
                   [](ProbedCorvane&, TImageList*) {
                       QPalette palette = QApplication::palette();
                       palette.setColor(QPalette::Text, Qt::darkGreen);
                       QApplication::setPalette(palette);
                       QCoreApplication::processEvents();
                   },
                   BothRows},
        ChangeCase{"WidgetFont",
                   [](ProbedCorvane& tree, TImageList*) {
                       QFont font = tree.font();
                       font.setPixelSize(QFontInfo(font).pixelSize() + 3);
                       tree.setFont(font);
                       QCoreApplication::processEvents();
                   },
                   BothRows},
        // The frame on a screen of twice the density, then the plain one.
        ChangeCase{"DevicePixelRatio",
                   [](ProbedCorvane& tree, TImageList*) {
                       QImage screen(tree.viewport()->size() * 2, QImage::Format_ARGB32_Premultiplied);
                       screen.setDevicePixelRatio(2);
                       tree.viewport()->render(&screen);
                   },
                   {"Golf", "1400", "55", "x", "Polo", "1200", "44", "y", "Golf", "1400", "55", "x", "Polo",
                    "1200", "44", "y"}},
        // The same texts in another row are replayed there.
        ChangeCase{"ARowOfTheSameTexts",
                   [](ProbedCorvane& tree, TImageList*) { tree.addRoot("Golf;1400;55;x"); },
                   {}}),
    CaseName<ChangeCase>);

TEST_F(CachedPainting, BlinkingCellsAreKeptForEachPhase) {
    tree->addRoot("<BLINK>on</BLINK>;steady");
    ASSERT_NO_FATAL_FAILURE(show(16));
    paint();
    tree->blinkPhase().tick();
    paint();
    EXPECT_EQ(tree->laidOut, std::vector<std::string>{"<BLINK>on</BLINK>"}) << "the hidden phase, once";
    tree->blinkPhase().tick();
    paint();
    EXPECT_EQ(tree->laidOut, std::vector<std::string>{}) << "the shown phase again";
    tree->blinkPhase().tick();
    paint();
    EXPECT_EQ(tree->laidOut, std::vector<std::string>{}) << "the hidden phase again";
}

int CountColor(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

// The README promises it: picture files are read anew at every paint.
TEST_F(CachedPainting, AChangedPictureFileShowsAtTheNextPaint) {
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.png");
    ASSERT_TRUE(Filled(Qt::blue, 10).save(path, "PNG"));
    tree->addRoot("<IMG src=\"file://" + path.toStdString() + "\">;steady");
    ASSERT_NO_FATAL_FAILURE(show(16));
    paint();
    QImage frame = paint();
    EXPECT_EQ(CountColor(frame, Qt::blue), 10 * 10);
    EXPECT_EQ(tree->laidOut, std::vector<std::string>{tree->GetCellText(0, tree->nodes().text(0))})
        << "the picture's cell only";
    ASSERT_TRUE(Filled(Qt::green, 10).save(path, "PNG"));
    frame = paint();
    EXPECT_EQ(CountColor(frame, Qt::blue), 0);
    EXPECT_EQ(CountColor(frame, QColor(Qt::green)), 10 * 10);
}

}  // namespace
}  // namespace corvane
