// DrawMarkup on the Qt canvas into an image, for the kinds of cells the tree
// shows: painting and hit-testing, reported as cells per second (and the time
// per cell, which is the figure to hold against the targets: 20 us to paint a
// one-line cell, 10 us to hit-test it).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <string>

#include "corvane/qt/qt_canvas.h"
#include "corvane/qt/qt_image_list.h"
#include "corvane/renderer/draw_markup.h"

namespace corvane {
namespace {

constexpr TRect Cell{0, 0, 160, 60};

const char* const BoldWord = "<B>Golf</B>";
const char* const ColouredWordAndLink =
    "<FONT color=\"clred\">1400</FONT> <A href=\"https://www.example.com\">site</A>";
const char* const WrappingText =
    "The quick brown fox jumps over the lazy dog, then runs <B>far</B> away into the <I>woods</I> beyond.";

Font CellFont() {
    Font font;
    font.name = "MS Sans Serif";
    font.setSize(8);
    font.color = clWindowText;
    return font;
}

// Pictures of 16 x 16 for "idx:", as the demo's image list holds them.
const QtImageList& Pictures() {
    static const QtImageList pictures = SolidColorImages(16, 16, 2);
    return pictures;
}

void RunDrawMarkup(benchmark::State& state, std::string markup, bool hitTest) {
    QImage image(Cell.right, Cell.bottom, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawMarkupOptions options = hitTest ? DrawMarkupOptions::HitTest(&Pictures(), 40, 8)
                                        : DrawMarkupOptions::Painting(&Pictures(), clBlue);
    int lines = 0;
    for (auto _ : state) {
        // A new canvas per cell, as a paint event makes one per row.
        QtCanvas canvas(painter);
        canvas.font = CellFont();
        canvas.brush.setColor(clWindow);
        DrawMarkupResult result;
        benchmark::DoNotOptimize(DrawMarkup(canvas, markup, Cell, options, result));
        lines = result.totalHeight;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["height"] = lines;
}

// Texts never painted before: every run is shaped anew, as at the first
// paint of rows scrolled into view.
void PaintUnseenText(benchmark::State& state) {
    QImage image(Cell.right, Cell.bottom, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
    long serial = 0;
    for (auto _ : state) {
        const std::string number = std::to_string(++serial);
        const std::string markup = "<FONT color=\"clred\">" + number +
                                   "</FONT> <A href=\"https://www.example.com\">site" + number + "</A>";
        QtCanvas canvas(painter);
        canvas.font = CellFont();
        canvas.brush.setColor(clWindow);
        DrawMarkupResult result;
        benchmark::DoNotOptimize(DrawMarkup(canvas, markup, Cell, options, result));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(RunDrawMarkup, paint_bold_word, BoldWord, false);
BENCHMARK_CAPTURE(RunDrawMarkup, paint_coloured_word_and_link, ColouredWordAndLink, false);
BENCHMARK_CAPTURE(RunDrawMarkup, paint_three_wrapped_lines, WrappingText, false);
BENCHMARK_CAPTURE(RunDrawMarkup, hit_test_bold_word, BoldWord, true);
BENCHMARK_CAPTURE(RunDrawMarkup, hit_test_coloured_word_and_link, ColouredWordAndLink, true);
BENCHMARK_CAPTURE(RunDrawMarkup, hit_test_three_wrapped_lines, WrappingText, true);
BENCHMARK(PaintUnseenText);

// A picture file is read anew at every tag of every pass, as the markup may
// name a file that changes.
void PaintFilePicture(benchmark::State& state, const char* format) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QString("picture.") + format);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    if (!picture.save(path, format)) {
        state.SkipWithError("cannot write the picture file");
        return;
    }
    RunDrawMarkup(state, "<IMG src=\"file://" + path.toStdString() + "\"> 1.8 T", false);
}

BENCHMARK_CAPTURE(RunDrawMarkup, paint_image_list_picture, std::string("<IMG src=\"idx:0\"> 1.8 T"), false);
BENCHMARK_CAPTURE(RunDrawMarkup, paint_system_icon, std::string("<IMG src=\"ssys:3\"> folder"), false);
BENCHMARK_CAPTURE(PaintFilePicture, paint_bmp_file_picture, "bmp");
BENCHMARK_CAPTURE(PaintFilePicture, paint_png_file_picture, "png");
BENCHMARK_CAPTURE(RunDrawMarkup, hit_test_linked_picture,
                  std::string("<A href=\"u\"><IMG src=\"idx:0\"></A> 1.8 T"), true);

}  // namespace
}  // namespace corvane
