// The cache of laid-out cells on the fixed-metrics canvas: a replay draws
// exactly what a new layout draws, moved to where the cell stands now; every
// part of the key keeps cells apart; what reads from outside is laid out at
// every draw; the budget bounds what is kept, the least recently drawn going
// first.
#include "corvane/core/control/cell_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cell_corpus.h"
#include "corvane/renderer/fixed_canvas.h"

namespace corvane {
namespace {

// A fixed canvas that counts what it measures: DrawMarkup measures every
// cell (at least the height of "gh", also for empty markup); a replay
// measures nothing.
class CountingCanvas : public FixedCanvas {
public:
    int textHeight(std::string_view text) override {
        ++measured;
        return FixedCanvas::textHeight(text);
    }
    int textWidth(std::string_view text) override {
        ++measured;
        return FixedCanvas::textWidth(text);
    }
    TRect measureText(std::string_view text, TRect rect) override {
        ++measured;
        return FixedCanvas::measureText(text, rect);
    }

    // Only ever grows; a test compares it before and after a draw instead of resetting it.
    int measured = 0;
};

// Fields not set here keep their defaults, so two fonts made with the same arguments compare
// equal.
Font MakeFont(std::string name, std::int32_t height, TColor color) {
    Font font;
    font.name = std::move(name);
    font.height = height;
    font.color = color;
    return font;
}

// Names each parameterized test after its case, so a failure shows which markup or change broke.
// GoogleTest needs these names to be unique within a suite.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// Cells 141 x 34 in 8-point text on white, pictures from a list of two; each
// cell drawn through the cache on one canvas and by DrawMarkup alone on
// another, in the same text state.
class CellCacheTest : public testing::Test {
protected:
    CellCacheTest() {
        options = DrawMarkupOptions::Painting(&pictures, clBlue);
        // Both canvases must start in the same text state, or their operations and final states
        // could differ for reasons that have nothing to do with the cache. The casts give the list
        // one element type, since the two canvases are of different classes.
        for (Canvas* canvas : {static_cast<Canvas*>(&cached), static_cast<Canvas*>(&direct)}) {
            canvas->font = MakeFont("MS Sans Serif", -11, clBlack);
            canvas->brush.setColor(clWhite);
        }
    }

    // Draws through the cache; true when the cell was laid out.
    bool draw(std::string_view markup, const TRect& rect) {
        // Tells a layout from a replay by whether the count moved, which works because a layout
        // measures at least once. The drawn operations stay on the canvas until takeCached or
        // clearOperations removes them.
        const int before = cached.measured;
        cache.draw(cached, markup, rect, options);
        return cached.measured != before;
    }

    // Empties the canvas as it reads it, so that the next comparison sees only the next draw.
    std::vector<std::string> takeCached() {
        std::vector<std::string> drawn = Described(cached.operations());
        cached.clearOperations();
        return drawn;
    }

    // The reference for a comparison: the same markup and the fixture's current options, laid out
    // anew without the cache. It clears its canvas too, which keeps both sides at one draw each.
    std::vector<std::string> drawnDirectly(std::string_view markup, const TRect& rect) {
        DrawMarkupResult result;
        DrawMarkup(direct, markup, rect, options, result);
        std::vector<std::string> drawn = Described(direct.operations());
        direct.clearOperations();
        return drawn;
    }

    // The text state both canvases are left in.
    void expectSameStateLeft() {
        // A replay has to leave the canvas as a layout would, since text drawn afterwards takes up
        // whatever font, brush and rotation it finds.
        EXPECT_EQ(cached.font, direct.font);
        EXPECT_EQ(cached.brush.color(), direct.brush.color());
        EXPECT_EQ(cached.brush.style(), direct.brush.style());
        EXPECT_EQ(cached.rotation, direct.rotation);
    }

    // 160 - 19 gives the width of 141. The left edge is not zero, so a replay that mixed up
    // absolute and relative positions would show.
    const TRect cell{19, 0, 160, 34};
    FixedImageList pictures{16, 16, 2};
    DrawMarkupOptions options;
    CountingCanvas cached;
    FixedCanvas direct;
    CellCache cache;
};

class ReplayedCells : public CellCacheTest, public testing::WithParamInterface<CorpusCell> {};

INSTANTIATE_TEST_SUITE_P(Corpus, ReplayedCells, testing::ValuesIn(CellCorpus()), CaseName<CorpusCell>);

// The same cell in another row and column: the same size, another place.
TEST_P(ReplayedCells, DrawWhatANewLayoutDrawsMovedToTheirPlace) {
    const std::string_view markup = GetParam().markup;
    // Moved by 200 to the right and 68 down at an unchanged 141 x 34. The two shifts differ, so
    // swapping them would be noticed.
    const TRect moved{219, 68, 360, 102};
    EXPECT_TRUE(draw(markup, cell)) << "laid out the first time";
    EXPECT_EQ(takeCached(), drawnDirectly(markup, cell));
    expectSameStateLeft();
    EXPECT_FALSE(draw(markup, moved)) << "replayed the second time";
    EXPECT_EQ(takeCached(), drawnDirectly(markup, moved));
    expectSameStateLeft();
    // The second draw used the first one's entry and added none of its own, although its place was
    // different.
    EXPECT_EQ(cache.cells(), 1u);
}

// One change made between two draws of the same markup, and whether the second draw must lay the
// cell out again.
struct KeyCase {
    const char* name;
    const char* markup;
    // Called once for each canvas, so it must have the same effect both times.
    std::function<void(Canvas&, TRect&, DrawMarkupOptions&)> change;
    bool laidOutAgain;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const KeyCase& test, std::ostream* out) {
    *out << test.name;
}

class CellKeys : public CellCacheTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(CellKeys, EveryPartOfTheKeyKeepsCellsApart) {
    const KeyCase& test = GetParam();
    TRect rect = cell;
    // An assertion that stops the test: unless the first draw filled the cache, the second would
    // say nothing about the key.
    ASSERT_TRUE(draw(test.markup, rect));
    cached.clearOperations();
    // The second call of change is wanted only for its effect on the direct canvas, so it gets
    // copies to work on. Passing rect again would move the Place case twice, to 320 down in place
    // of 160.
    TRect directRect = rect;
    test.change(cached, rect, options);
    DrawMarkupOptions directOptions = options;
    test.change(direct, directRect, directOptions);
    EXPECT_EQ(draw(test.markup, rect), test.laidOutAgain);
    // Checked in the cases without a new layout too: leaving something out of the key is right
    // only if the replay still matches a fresh drawing.
    EXPECT_EQ(takeCached(), drawnDirectly(test.markup, rect));
    expectSameStateLeft();
}

// Holds both a link and blinking text, so that the link colour and the blink phase each have
// something to change.
const char* const LinkText = "<A href=\"t\">link</A> and <BLINK>blink</BLINK>";
// Has a link but nothing that blinks, so the phase cannot alter its drawing and must not cost a
// new layout.
const char* const SteadyText = "<A href=\"t\">link</A> and more";

INSTANTIATE_TEST_SUITE_P(
    Changes, CellKeys,
    testing::Values(
        KeyCase{"Width", LinkText, [](Canvas&, TRect& rect, DrawMarkupOptions&) { rect.right += 10; }, true},
        KeyCase{"Height", LinkText, [](Canvas&, TRect& rect, DrawMarkupOptions&) { rect.bottom += 10; },
                true},
        KeyCase{"FontName", LinkText,
                [](Canvas& canvas, TRect&, DrawMarkupOptions&) { canvas.font.name = "DejaVu Serif"; }, true},
        KeyCase{"FontHeight", LinkText,
                [](Canvas& canvas, TRect&, DrawMarkupOptions&) { canvas.font.height = -13; }, true},
        KeyCase{"FontStyle", LinkText,
                [](Canvas& canvas, TRect&, DrawMarkupOptions&) { canvas.font.style.add(FontStyle::Italic); },
                true},
        KeyCase{"FontColour", LinkText,
                [](Canvas& canvas, TRect&, DrawMarkupOptions&) { canvas.font.color = clHighlightText; },
                true},
        KeyCase{"Charset", LinkText,
                [](Canvas& canvas, TRect&, DrawMarkupOptions&) { canvas.font.charset = 0; }, true},
        KeyCase{"BrushColour", LinkText,
                [](Canvas& canvas, TRect&, DrawMarkupOptions&) { canvas.brush.setColor(clHighlight); }, true},
        KeyCase{"BrushClear", LinkText,
                [](Canvas& canvas, TRect&, DrawMarkupOptions&) { canvas.brush.setClear(); }, true},
        KeyCase{"LinkColour", LinkText,
                [](Canvas&, TRect&, DrawMarkupOptions& options) { options.urlColor = clRed; }, true},
        KeyCase{"BlinkPhase", LinkText,
                [](Canvas&, TRect&, DrawMarkupOptions& options) { options.blinkVisible = true; }, true},
        KeyCase{"IgnoredColours", LinkText,
                [](Canvas&, TRect&, DrawMarkupOptions& options) { options.ignoreColors = true; }, true},
        // What cannot change the drawing is left out of the key.
        KeyCase{"Place", LinkText,
                [](Canvas&, TRect& rect, DrawMarkupOptions&) {
                    // Left goes from 19 to -11 and right from 160 to 130, so the width stays 141
                    // while the cell starts left of the canvas's origin.
                    rect = {rect.left - 30, rect.top + 160, rect.right - 30, rect.bottom + 160};
                },
                false},
        KeyCase{"BlinkPhaseOfSteadyText", SteadyText,
                [](Canvas&, TRect&, DrawMarkupOptions& options) { options.blinkVisible = true; }, false}),
    CaseName<KeyCase>);

struct OutsideCase {
    const char* name;
    const char* markup;
};

void PrintTo(const OutsideCase& test, std::ostream* out) {
    *out << test.name;
}

class CellsReadingOutside : public CellCacheTest, public testing::WithParamInterface<OutsideCase> {};

// Files and icons can change between paints; turned text is drawn as before.
TEST_P(CellsReadingOutside, AreLaidOutAtEveryDraw) {
    // Each canvas looks pictures up in its own metrics, so a file or resource must be registered
    // with both for their drawings to agree.
    cached.metrics().addPictureFile("/pictures/a.bmp", 10, 10);
    direct.metrics().addPictureFile("/pictures/a.bmp", 10, 10);
    cached.metrics().addPictureResource("FLAG", 8, 8);
    direct.metrics().addPictureResource("FLAG", 8, 8);
    // The second round is the one that matters: a kept cell would be replayed there and measure
    // nothing.
    for (int paint = 0; paint < 2; ++paint) {
        EXPECT_TRUE(draw(GetParam().markup, cell)) << "paint " << paint;
        EXPECT_EQ(takeCached(), drawnDirectly(GetParam().markup, cell));
        expectSameStateLeft();
    }
    EXPECT_EQ(cache.cells(), 0u);
}

// The missing file is included because it may exist by the next draw. Turned text reads nothing
// from outside, but is likewise laid out each time and never kept.
INSTANTIATE_TEST_SUITE_P(
    Markup, CellsReadingOutside,
    testing::Values(OutsideCase{"PictureFile", "a <IMG src=\"file:///pictures/a.bmp\"> b"},
                    OutsideCase{"MissingPictureFile", "<IMG src=\"file:///pictures/none.bmp\">b"},
                    OutsideCase{"ProgramPicture", "<IMG src=\"res://FLAG\">flag"},
                    OutsideCase{"BodyPicture", "<BODY background=\"file:///pictures/a.bmp\">text"},
                    OutsideCase{"SmallIcon", "<IMG src=\"ssys:3\">three"},
                    OutsideCase{"LargeIconOfAFile", "<IMG src=\"lsys:readme.txt\">text"},
                    OutsideCase{"TurnedText", "<R a=\"90\">up</R> and on"}),
    CaseName<OutsideCase>);

TEST_F(CellCacheTest, AChangedPictureFileShowsAtTheNextDraw) {
    const std::string markup = "<IMG src=\"file:///pictures/a.bmp\">";
    cached.metrics().addPictureFile("/pictures/a.bmp", 10, 10);
    draw(markup, cell);
    // Stops the test before the element access below if the picture drew nothing.
    ASSERT_EQ(cached.operations().size(), 1u);
    EXPECT_EQ(cached.operations()[0].rect.width(), 10);
    cached.clearOperations();
    // The same path now gives another size, while markup, cell and options stay equal. The key
    // alone could not tell the two draws apart, so only a new layout can show the width of 20.
    cached.metrics().addPictureFile("/pictures/a.bmp", 20, 12);
    draw(markup, cell);
    ASSERT_EQ(cached.operations().size(), 1u);
    EXPECT_EQ(cached.operations()[0].rect.width(), 20);
}

// The error reaches the caller at every draw, what was drawn before it stays
// drawn, and the canvas keeps the state it came with.
TEST_F(CellCacheTest, ACellThatThrowsIsNeverKept) {
    // The broken picture comes while the FONT tag is still open, so the text colour and background
    // differ from the canvas's own when the error is thrown. That gives the checks on the restored
    // font and brush something to catch.
    const std::string markup =
        "<B>before</B> <FONT color=\"clred\" bgcolor=\"clyellow\">red<BR><IMG "
        "src=\"file:///pictures/bad.bmp\">";
    cached.metrics().addBrokenPictureFile("/pictures/bad.bmp");
    const Font entry = cached.font;
    // A cell kept after the first failure would replay its part without throwing, and the second
    // round would fail.
    for (int paint = 0; paint < 2; ++paint) {
        EXPECT_THROW(draw(markup, cell), InvalidPictureError) << "paint " << paint;
        EXPECT_FALSE(cached.operations().empty());
        // Lets the next round prove by itself that the text before the picture was drawn.
        cached.clearOperations();
        EXPECT_EQ(cached.font, entry);
        EXPECT_EQ(cached.brush.color(), clWhite);
    }
    EXPECT_EQ(cache.cells(), 0u);
}

// Far out the layout's arithmetic may saturate, and moving what it drew
// would not be exact.
TEST_F(CellCacheTest, CellsFarOutOfSightAreLaidOutAsBefore) {
    // Starts at 33,554,432 but keeps the usual 141 x 34, so the distance alone is what keeps the
    // cell out of the cache.
    const TRect far{1 << 25, 0, (1 << 25) + 141, 34};
    for (int paint = 0; paint < 2; ++paint) {
        EXPECT_TRUE(draw("far away", far));
        EXPECT_EQ(takeCached(), drawnDirectly("far away", far));
    }
    EXPECT_EQ(cache.cells(), 0u);
}

TEST_F(CellCacheTest, TheLeastRecentlyDrawnCellGoesFirst) {
    // Measures what one cell costs, then allows three and a half of them: three fit and a fourth
    // forces one out. The markups used here are equally long, so they should cost about the same.
    draw("cell 0", cell);
    const std::size_t one = cache.bytes();
    cache.clear();
    cache.setBudget(3 * one + one / 2);
    for (const char* markup : {"cell 0", "cell 1", "cell 2"}) ASSERT_TRUE(draw(markup, cell));
    // From oldest to newest the order is now 1, 2, 0, so cell 3 pushes out cell 1. Without this
    // draw it would be cell 0.
    EXPECT_FALSE(draw("cell 0", cell)) << "drawn again, it becomes the most recent";
    EXPECT_TRUE(draw("cell 3", cell));
    EXPECT_EQ(cache.cells(), 3u);
    EXPECT_FALSE(draw("cell 0", cell));
    EXPECT_FALSE(draw("cell 2", cell));
    EXPECT_FALSE(draw("cell 3", cell));
    // Comes last because drawing cell 1 lays it out and stores it again, which would push out
    // another cell and upset the checks above.
    EXPECT_TRUE(draw("cell 1", cell)) << "the least recently drawn went";
}

TEST_F(CellCacheTest, TheBudgetIsNeverExceeded) {
    const std::size_t budget = 6000;
    cache.setBudget(budget);
    for (int i = 0; i < 200; ++i) {
        // The number makes each markup unique, so each of the 200 draws brings a new cell; the 0
        // to 39 letters vary the sizes, so that evictions do not happen at one regular step.
        const std::string markup = "<B>cell</B> " + std::string(static_cast<std::size_t>(i % 40), 'x') +
                                   std::to_string(i) + " <A href=\"t\">link</A>";
        draw(markup, cell);
        ASSERT_LE(cache.bytes(), budget) << "after cell " << i;
    }
    // A cache that kept nothing would also stay within the budget; this rules that out, as the
    // last check does for the smaller budget.
    EXPECT_GT(cache.cells(), 3u);
    // No draw follows before the size is checked, so lowering the budget to 2000 must evict cells
    // at once.
    cache.setBudget(budget / 3);
    EXPECT_LE(cache.bytes(), budget / 3);
    EXPECT_GT(cache.cells(), 0u);
}

TEST_F(CellCacheTest, ACellLargerThanTheBudgetIsDrawnButNotKept) {
    // Zero allows nothing at all, while 100 is a real budget that this one cell still exceeds.
    for (const std::size_t budget : {std::size_t{0}, std::size_t{100}}) {
        cache.setBudget(budget);
        for (int paint = 0; paint < 2; ++paint) {
            EXPECT_TRUE(draw("<B>too</B> large", cell)) << budget;
            EXPECT_EQ(takeCached(), drawnDirectly("<B>too</B> large", cell));
        }
        EXPECT_EQ(cache.cells(), 0u);
        // An entry turned away must not leave its size in the total, or later cells would find
        // less room.
        EXPECT_EQ(cache.bytes(), 0u);
    }
}

TEST_F(CellCacheTest, AnotherContextEmptiesTheCache) {
    // The starting point for the six changes; each is made to a fresh copy, so one field at a time
    // differs from it.
    const CellContext context{&pictures, pictures.revision(), true, 1.0, 96, 96};
    const std::vector<std::pair<const char*, std::function<void(CellContext&)>>> changes = {
        {"images", [](CellContext& c) { c.images = nullptr; }},
        {"revision", [](CellContext& c) { ++c.imagesRevision; }},
        {"readable", [](CellContext& c) { c.readable = false; }},
        {"pixel ratio", [](CellContext& c) { c.devicePixelRatio = 2.0; }},
        {"horizontal resolution", [](CellContext& c) { c.dpiX = 120; }},
        {"vertical resolution", [](CellContext& c) { c.dpiY = 120; }},
    };
    for (const auto& [name, change] : changes) {
        cache.setContext(context);
        draw("kept", cell);
        // Setting an equal context again must not empty the cache, or a caller that sets it before
        // each paint would never get a replay.
        cache.setContext(context);
        EXPECT_FALSE(draw("kept", cell)) << "the same context keeps the cells: " << name;
        CellContext other = context;
        change(other);
        cache.setContext(other);
        // Checked without drawing, so the cells must go when the context is set and not at the
        // next draw. The next round then starts from an empty cache.
        EXPECT_EQ(cache.cells(), 0u) << name;
    }
}

}  // namespace
}  // namespace corvane
