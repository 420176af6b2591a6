// corvane-render: runs DrawMarkup from the command line and prints what it
// drew and what it returned. Run with --help for the options.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/file_bytes.h"
#include "corvane/core/model/tree_nodes.h"
#include "corvane/qt/colors.h"
#include "corvane/qt/control/corvane.h"
#include "corvane/qt/picture_file.h"
#include "corvane/qt/qt_canvas.h"
#include "corvane/qt/qt_image_list.h"
#include "corvane/renderer/draw_markup.h"
#include "corvane/renderer/fixed_canvas.h"
#include "corvane/renderer/recording_canvas.h"
#include "tools/json_line.h"
#include "tools/operation_json.h"
#include "tools/render_options.h"

namespace corvane {
namespace {

constexpr int kStatusFailed = 1;
constexpr int kStatusBadArguments = 2;
// 96 pixels per inch, the resolution font sizes are given for.
constexpr int kDotsPerMeter = 3780;

int fail(int status, const std::string& message) {
    std::cerr << "corvane-render: " << message << '\n';
    return status;
}

bool environmentHas(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt would abort at start without a display; the offscreen platform still has
// fonts and a palette, which is all the tool needs.
void useOffscreenWithoutDisplay() {
    if (environmentHas("QT_QPA_PLATFORM") || environmentHas("DISPLAY") || environmentHas("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void setEntryState(Canvas& canvas, const RenderOptions& options) {
    canvas.font.name = options.fontName;
    canvas.font.setSize(options.fontSize);
    canvas.font.style = options.fontStyle;
    canvas.font.color = options.fontColor;
    canvas.brush.setColor(options.background);
}

DrawMarkupOptions drawOptions(const RenderOptions& options, const ImageList* images) {
    if (options.hit) return DrawMarkupOptions::HitTest(images, options.hit->x, options.hit->y);
    DrawMarkupOptions painting = DrawMarkupOptions::Painting(images, options.urlColor);
    painting.measureOnly = options.measureOnly;
    return painting;
}

void printOperations(const RecordingCanvas& canvas, const RenderOptions& options) {
    if (!options.printOperations) return;
    for (const CanvasOperation& operation : canvas.operations())
        std::cout << OperationJson(operation) << '\n';
}

// Prints the operations also when a picture error ends the call: what was
// drawn before it is part of what the tool shows.
void runDrawMarkup(RecordingCanvas& canvas, const std::string& markup, const RenderOptions& options,
                   const ImageList* images) {
    setEntryState(canvas, options);
    DrawMarkupResult output;
    bool result = false;
    try {
        result = DrawMarkup(canvas, markup, options.rect, drawOptions(options, images), output);
    } catch (...) {
        printOperations(canvas, options);
        throw;
    }
    printOperations(canvas, options);
    std::cout << ResultJson(result, output) << '\n';
}

// The image covers the rectangle when it is saved; otherwise the painter only
// needs a device to measure and draw on, and one pixel spares a large
// allocation for a rectangle that may be huge or empty.
QImage targetImage(const RenderOptions& options) {
    QImage image = options.pngFile ? QImage(options.rect.width(), options.rect.height(), QImage::Format_RGB32)
                                   : QImage(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(ToQColor(ColorToRGB(options.background)));
    return image;
}

int renderReal(const std::string& markup, const RenderOptions& options, const ImageList* images) {
    QImage image = targetImage(options);
    if (image.isNull()) return fail(kStatusFailed, "cannot create an image of the rectangle's size");
    {
        QPainter painter(&image);
        // The image's pixel (0,0) is the rectangle's top-left corner.
        painter.translate(-options.rect.left, -options.rect.top);
        QtCanvas qtCanvas(painter);
        RecordingCanvas canvas(qtCanvas);
        runDrawMarkup(canvas, markup, options, images);
    }
    if (options.pngFile && !image.save(QString::fromStdString(*options.pngFile), "PNG")) {
        return fail(kStatusFailed, "cannot write --png: \"" + *options.pngFile + "\"");
    }
    return EXIT_SUCCESS;
}

// Fixed metrics for text; picture files and the program's pictures take the
// size they really have, so that they lay out as on the screen.
class FixedMetricsWithPictures : public FixedMetricsCanvas {
public:
    PicturePtr loadPictureFile(std::string_view path) override {
        return sized("file://", path, LoadPictureFile(path));
    }
    PicturePtr loadPictureResource(std::string_view name) override {
        return sized("res://", name, LoadPictureResource(name));
    }

private:
    static PicturePtr sized(const char* prefix, std::string_view name, const QImage& image) {
        if (image.isNull()) return nullptr;
        return std::make_shared<FixedPicture>(prefix + std::string(name), image.width(), image.height());
    }
};

int renderFixed(const std::string& markup, const RenderOptions& options, const ImageList* images) {
    FixedMetricsWithPictures metrics;
    RecordingCanvas canvas(metrics);
    runDrawMarkup(canvas, markup, options, images);
    return EXIT_SUCCESS;
}

int render(const std::string& markup, const RenderOptions& options) {
    std::optional<QtImageList> images;
    if (options.images) {
        images = SolidColorImages(options.images->width, options.images->height, options.images->count);
    }
    const ImageList* imageList = images ? &*images : nullptr;
    return options.metrics == MetricsKind::Real ? renderReal(markup, options, imageList)
                                                : renderFixed(markup, options, imageList);
}

// The nodes in tree order, a TAB per level before each text as stored.
// Each node a line: its level in tabs and its text, or with `cells` its cells
// as the control splits them, as a JSON array.
void printTree(const TCorvane& tree, bool cells) {
    const TreeNodes& nodes = tree.nodes();
    for (NodeId node = nodes.firstRoot(); node != NoNode; node = nodes.next(node)) {
        if (!cells) {
            std::cout << std::string(static_cast<std::size_t>(nodes.level(node)), '\t') << nodes.text(node)
                      << '\n';
            continue;
        }
        std::string_view rest = nodes.text(node);
        std::string array = "[";
        do {
            if (array.size() > 1) array += ',';
            array += JsonString(SplitCell(rest, tree.separator()));
        } while (!rest.empty());
        std::cout << array << "]\n";
    }
}

int printOutline(const std::string& fileName, bool cells) {
    TCorvane tree;
    try {
        tree.LoadFromFile(fileName);
    } catch (const std::exception& error) {
        printTree(tree, cells);
        std::cout.flush();
        std::cerr << error.what() << '\n';
        return kStatusFailed;
    }
    printTree(tree, cells);
    return EXIT_SUCCESS;
}

int runTool(int argc, char* argv[]) {
    const ParsedArguments parsed = ParseRenderArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return fail(kStatusBadArguments, parsed.error);
    const RenderOptions& options = parsed.options;
    if (options.showHelp) {
        std::cout << RenderUsage();
        return EXIT_SUCCESS;
    }

    std::string markup = options.markup;
    if (options.markupFile) {
        FileBytes file = ReadFileBytes(*options.markupFile);
        if (!file.error.empty()) {
            return fail(kStatusFailed, "cannot read --file: \"" + *options.markupFile + "\": " + file.error);
        }
        markup.assign(file.view());
    }

    useOffscreenWithoutDisplay();
    // Qt sees the program name only, so that a markup such as "-reverse" is
    // never taken for one of Qt's own options.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (options.outlineFile) return printOutline(*options.outlineFile, options.printCells);
    try {
        return render(markup, options);
    } catch (const std::exception& error) {
        return fail(kStatusFailed, error.what());
    }
}

}  // namespace
}  // namespace corvane

// Whatever goes wrong ends the run with one line and status 1, never with
// an abort: no memory for a file or a picture included.
int main(int argc, char* argv[]) {
    try {
        return corvane::runTool(argc, argv);
    } catch (const std::exception& error) {
        return corvane::fail(corvane::kStatusFailed, error.what());
    } catch (...) {
        return corvane::fail(corvane::kStatusFailed, "unknown error");
    }
}
