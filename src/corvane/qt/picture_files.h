// The picture files that markup shows, as a paint meets them. Laying a cell
// out needs only a picture's size, which the file's headers tell; its pixels
// are decoded when it is first drawn, once however often it is drawn, and
// kept for the rest of the paint. A paint decodes at most a budget of pixels
// in all: a picture beyond it is drawn as a missing one. After the paint the
// pictures drawn most lately stay decoded up to a bound, for the next paint,
// as long as the file keeps its size and time of change; a changed file is
// read again.
//
// Only the GUI thread uses them.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string_view>

#include "corvane/renderer/picture.h"

namespace corvane {

// How many pixels one paint may decode. The canvas of a paint shares one;
// when it goes, the pictures decoded are trimmed to what the next paint may
// keep.
class PictureDecodeBudget {
public:
    static constexpr std::int64_t DefaultPixels = std::int64_t{64} << 20;

    explicit PictureDecodeBudget(std::int64_t pixels = DefaultPixels) : pixelsLeft_(pixels) {}
    ~PictureDecodeBudget();
    PictureDecodeBudget(const PictureDecodeBudget&) = delete;
    PictureDecodeBudget& operator=(const PictureDecodeBudget&) = delete;

    // Takes the pixels from the budget, unless they are more than it has
    // left: then nothing more is left.
    bool take(std::int64_t pixels);
    bool spent() const { return pixelsLeft_ == 0; }

private:
    std::int64_t pixelsLeft_;
};

struct PictureFileEntry;

class FilePicture : public Picture {
public:
    FilePicture(std::string name, std::shared_ptr<PictureFileEntry> entry);
    int width() const override;
    int height() const override;
    // The pixels, decoded now if they are not yet and the budget allows;
    // null beyond the budget. Throws InvalidPictureError when the file does
    // not decode.
    const QImage* pixels(PictureDecodeBudget& budget) const;

private:
    std::shared_ptr<PictureFileEntry> entry_;
};

// The picture file the path names, its size read from its headers (or, for a
// format that tells it no other way, from the decoded picture), or null when
// the path names no existing file. Throws InvalidPictureError as
// LoadPictureFile does.
std::shared_ptr<const FilePicture> OpenPictureFile(std::string_view path, PictureDecodeBudget& budget);

// Pixels kept decoded from one paint to the next, at most.
constexpr std::int64_t KeptPicturePixels = std::int64_t{16} << 20;

// How many picture files were decoded since the program started: for tests.
std::uint64_t PictureFileDecodes();

}  // namespace corvane
