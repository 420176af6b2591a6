// Pictures that markup shows: a picture of an image list, a program
// resource or a file. A canvas loads them and draws them; a canvas draws only
// the pictures of its own platform, and a picture of another one takes its
// room but draws nothing there.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace corvane {

// Shared, so that what drew a picture once can keep it to draw it again.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    virtual ~Picture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Where the picture came from, as markup names it: "idx:2",
    // "res://NAME", "file://PATH". Read by tests and the command-line tool.
    const std::string& name() const { return name_; }

protected:
    explicit Picture(std::string name) : name_(std::move(name)) {}
    Picture(const Picture&) = default;
    Picture& operator=(const Picture&) = default;

private:
    std::string name_;
};

using PicturePtr = std::shared_ptr<const Picture>;

// The size of a system icon in pixels: x the width, y the height.
struct IconSize {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const IconSize& a, const IconSize& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const IconSize& a, const IconSize& b) { return !(a == b); }
};

// The error for a picture file or resource that exists but cannot be read as
// a picture. It ends the DrawMarkup call and reaches its caller.
constexpr const char* InvalidPictureMessage = "Bitmap image is not valid";

class InvalidPictureError : public std::runtime_error {
public:
    InvalidPictureError() : std::runtime_error(InvalidPictureMessage) {}
};

}  // namespace corvane
