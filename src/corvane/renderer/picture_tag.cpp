// IMG: a picture on the line, from one of five sources tried in turn:
//     "idx:2"           picture 2 of the image list
//     "ssys:NAME"       the desktop's small icon of a file, folder, type or number
//     "lsys:NAME"       the same, large
//     "res://NAME"      a picture compiled into the program
//     "file://PATH"     a picture file; "width" and "height" scale it
// A picture stands with its top on the line's top; by default text stands
// with its bottom on the picture's bottom, align "top" or "middle" lifts it.
#include <cstdint>
#include <string>
#include <string_view>

#include "corvane/renderer/line_pass.h"
#include "corvane/renderer/pixels.h"
#include "corvane/renderer/tag_attributes.h"
#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

constexpr std::size_t PictureTextStart = 3;

struct PictureBox {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A prefix counts wherever it stands in the source; the source then loses as
// many characters from its front as the prefix has, and the later sources
// look at what is left.
bool TakePrefix(std::string& source, std::string_view prefix) {
    if (PosNoCase(prefix, source) == 0) return false;
    source.erase(0, prefix.size());
    return true;
}

class PictureTag {
public:
    explicit PictureTag(LinePass& pass) : pass_(pass), tag_(TagText(pass.rest, PictureTextStart)) {}

    void apply() {
        const DrawMarkupOptions& options = pass_.options();
        resolveSource();
        if (options.stretchImages) {
            box_.width = scaled(box_.width);
            box_.height = scaled(box_.height);
        }
        if (!fits()) {
            pass_.lineStop = true;
            pass_.metrics.wrapped = true;
            return;
        }
        if (pass_.kind == PassKind::HitTest) hitTest();
        LineMetrics& m = pass_.metrics;
        m.lineWidth = AddPixels(m.lineWidth, box_.width);
        pass_.run.left = AddPixels(pass_.run.left, box_.width);
        m.lineHeight = std::max(m.lineHeight, box_.height);
        alignText();
    }

private:
    void resolveSource() {
        std::string source = QuotedValue(tag_, "src");
        if (TakePrefix(source, "idx:")) listPicture(source);
        if (TakePrefix(source, "ssys:")) systemIcon(source, false);
        if (TakePrefix(source, "lsys:")) systemIcon(source, true);
        if (TakePrefix(source, "res://")) {
            if (PicturePtr picture = pass_.canvas.loadPictureResource(source)) placeLoaded(*picture, {});
        }
        if (TakePrefix(source, "file://")) {
            if (PicturePtr picture = pass_.canvas.loadPictureFile(source))
                placeLoaded(*picture, requestedSize());
        }
    }

    // A negative index takes the list's picture size but draws nothing.
    void listPicture(const std::string& source) {
        const ImageList* images = pass_.options().images;
        if (images == nullptr) return;
        const std::int32_t index = ParseIntValue(source);
        if (index >= images->count()) return;
        box_ = {images->width(), images->height()};
        if (!pass_.drawing()) return;
        if (PicturePtr picture = images->picture(index)) draw(*picture, box_);
    }

    void systemIcon(const std::string& source, bool large) {
        const DrawMarkupOptions& options = pass_.options();
        const IconSize size =
            pass_.canvas.drawSystemIcon(pass_.run.left, pass_.line.top, source, large, pass_.drawing(),
                                        options.stretchImages, options.imageScale);
        box_ = {size.x, size.y};
    }

    // The requested size counts only when both sides are given.
    void placeLoaded(const Picture& picture, PictureBox requested) {
        const bool scaleToRequest = requested.width > 0 && requested.height > 0;
        box_ = scaleToRequest ? requested : PictureBox{picture.width(), picture.height()};
        if (pass_.drawing()) draw(picture, box_);
    }

    // "width" and "height" are looked for in lower case only.
    PictureBox requestedSize() const {
        PictureBox requested;
        if (tag_.find("width") != std::string::npos)
            requested.width = ParseIntValue(QuotedValue(tag_, "width"));
        if (tag_.find("height") != std::string::npos) {
            requested.height = ParseIntValue(QuotedValue(tag_, "height"));
        }
        return requested;
    }

    // At the pen on the line's top, scaled when the pictures are stretched.
    void draw(const Picture& picture, PictureBox box) {
        const bool stretch = pass_.options().stretchImages;
        const std::int32_t width = stretch ? scaled(box.width) : box.width;
        const std::int32_t height = stretch ? scaled(box.height) : box.height;
        const std::int32_t left = pass_.run.left;
        const std::int32_t top = pass_.line.top;
        pass_.canvas.drawPicture(picture, {left, top, AddPixels(left, width), AddPixels(top, height)});
    }

    std::int32_t scaled(std::int32_t length) const {
        return RoundPixels(length * pass_.options().imageScale);
    }

    // A picture that does not fit behind what the line holds, but would fit
    // on an empty line, begins the next one. One that ends on the right edge
    // fits; one wider than the whole line is placed anyway.
    bool fits() const {
        if (!pass_.firstPass()) return true;
        const std::int64_t available = pass_.available();
        return !(pass_.metrics.lineWidth + std::int64_t{box_.width} > available && available > box_.width);
    }

    void hitTest() {
        const BlockState& state = pass_.block.state;
        const DrawMarkupOptions& options = pass_.options();
        const std::int64_t x = std::int64_t{options.x} - pass_.line.left;
        const std::int64_t left = pass_.metrics.lineWidth;
        if (!state.inAnchor || x <= left || x >= left + box_.width) return;
        // Drawn from the line's top.
        const std::int64_t top = pass_.line.top;
        if (options.y <= top || options.y >= top + box_.height) return;
        pass_.metrics.anchorHit = true;
        pass_.block.result.anchorText = state.anchorHref;
    }

    // Both values are looked for with their opening quote, anywhere in the tag.
    void alignText() {
        if (PosNoCase("align", tag_) == 0) return;
        LineMetrics& m = pass_.metrics;
        const std::int64_t room = std::int64_t{m.lineHeight} - pass_.canvas.textHeight("gh");
        if (PosNoCase("\"top", tag_) > 0) {
            m.textOffset = ClampPixels(room);
        } else if (PosNoCase("\"middle", tag_) > 0) {
            m.textOffset = ClampPixels(room / 2);
        }
    }

    LinePass& pass_;
    const std::string tag_;
    PictureBox box_;
};

}  // namespace

void ApplyPictureTag(LinePass& pass) {
    PictureTag(pass).apply();
}

}  // namespace corvane
