// Reads back the tool's output lines: flat JSON objects whose values are
// strings, numbers, true, false or null. Strict about the syntax the tool
// writes (no blanks between tokens), so that malformed output fails a test.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace corvane {

struct JsonValue {
    bool isString = false;
    std::string text;  // a string decoded, anything else as written: "12", "true", "null"
};

class FlatJsonObject {
public:
    bool has(const std::string& key) const { return fields_.count(key) != 0; }
    // These fail the calling test when the field is missing or of another kind.
    std::string text(const std::string& key) const;
    std::int64_t number(const std::string& key) const;
    bool boolean(const std::string& key) const;
    bool isNull(const std::string& key) const;

    // False when the object already has the key.
    bool add(const std::string& key, JsonValue value) {
        return fields_.emplace(key, std::move(value)).second;
    }

private:
    const JsonValue* find(const std::string& key) const;

    std::map<std::string, JsonValue> fields_;
};

std::optional<FlatJsonObject> ParseFlatJsonObject(std::string_view line);

}  // namespace corvane
