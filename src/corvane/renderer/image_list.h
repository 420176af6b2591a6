// A list of same-size pictures that markup can show by index.
#pragma once

#include <cstdint>

#include "corvane/renderer/picture.h"

namespace corvane {

class ImageList {
public:
    virtual ~ImageList() = default;
    virtual int count() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Null for an index outside the list, which draws nothing.
    virtual PicturePtr picture(int index) const = 0;

    // Changes with every change of the pictures. Two lists have the same
    // revision only when one is a copy of the other, pictures and all; so
    // whoever keeps something drawn from a list can tell when it went stale.
    std::uint64_t revision() const { return revision_; }

protected:
    ImageList() : revision_(NewRevision()) {}
    ImageList(const ImageList&) = default;
    ImageList& operator=(const ImageList&) = default;
    // A subclass tells of each change of its pictures.
    void picturesChanged() { revision_ = NewRevision(); }

private:
    // Unique in the process; lists may be filled on any thread.
    static std::uint64_t NewRevision();

    std::uint64_t revision_;
};

}  // namespace corvane
