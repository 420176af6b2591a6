// A canvas with deterministic metrics for tests and for the command-line
// tool's fixed mode. With S the font size in points, a text is S pixels wide
// per character (after entity decoding; a tab is one character) and 2 x S
// pixels high, an empty text too, whatever the face or style. Its pictures
// have a size and nothing else; system icons are 16 x 16, large ones
// 32 x 32. It draws nothing and records every operation.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "corvane/renderer/image_list.h"
#include "corvane/renderer/recording_canvas.h"

namespace corvane {

// A picture that is only a size.
class FixedPicture : public Picture {
public:
    FixedPicture(std::string name, int width, int height);
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    int width_;
    int height_;
};

// Count pictures of one size, named "idx:0", "idx:1" ...
class FixedImageList : public ImageList {
public:
    FixedImageList(int width, int height, int count);
    int count() const override { return count_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    PicturePtr picture(int index) const override;

private:
    int width_;
    int height_;
    int count_;
};

// The fixed metrics alone; drawing does nothing. Picture files and resources
// exist only when they were added.
class FixedMetricsCanvas : public Canvas {
public:
    void addPictureFile(const std::string& path, int width, int height);
    // A file that exists but does not read as a picture.
    void addBrokenPictureFile(const std::string& path);
    void addPictureResource(const std::string& name, int width, int height);

    int textHeight(std::string_view text) override;
    int textWidth(std::string_view text) override;
    TRect measureText(std::string_view text, TRect rect) override;
    void drawText(std::string_view text, const TRect& rect) override;
    void fillRect(const TRect& rect, TColor color) override;
    void drawLine(int x1, int y1, int x2, int y2, TColor color) override;
    PicturePtr loadPictureFile(std::string_view path) override;
    PicturePtr loadPictureResource(std::string_view name) override;
    void drawPicture(const Picture& picture, const TRect& rect) override;
    void tilePicture(const Picture& picture, const TRect& area) override;
    IconSize drawSystemIcon(int x, int y, std::string_view source, bool large, bool draw, bool stretch,
                            double scale) override;

private:
    struct Size {
        int width;
        int height;
    };
    // A file without a size is a broken one.
    std::map<std::string, std::optional<Size>, std::less<>> files_;
    std::map<std::string, Size, std::less<>> resources_;
};

class FixedCanvas : public RecordingCanvas {
public:
    FixedCanvas() : RecordingCanvas(metrics_) {}
    FixedMetricsCanvas& metrics() { return metrics_; }

private:
    FixedMetricsCanvas metrics_;
};

}  // namespace corvane
