// A JSON object written on one line, field by field, for the tool's output.
// Texts are markup bytes and are written as the canvas reads them: valid
// UTF-8 stays UTF-8, any other byte is taken as Windows-1252, so the output
// is always valid UTF-8 JSON whatever the markup held.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class JsonLine {
public:
    JsonLine& addNumber(std::string_view key, std::int64_t value);
    JsonLine& addBool(std::string_view key, bool value);
    JsonLine& addText(std::string_view key, std::string_view bytes);
    JsonLine& addNull(std::string_view key);

    // The object: "{" the fields in the order added "}".
    std::string str() const { return "{" + fields_ + "}"; }

private:
    JsonLine& addRaw(std::string_view key, std::string_view json);

    std::string fields_;
};

// bytes as a quoted JSON string.
std::string JsonString(std::string_view bytes);

}  // namespace corvane
