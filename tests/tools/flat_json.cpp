/*
 * Parses one line of JSON into a map of fields and gives tests typed access to them.
 * ParseFlatJsonObject drives a Reader, a cursor that moves forward over the text, and stops with
 * nullopt at the first character that does not fit. Parsing itself records no test failure; the
 * accessors do, through ADD_FAILURE, and then return a fallback so that the test goes on.
 */
#include "flat_json.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

namespace corvane {
namespace {

// Views the text without owning it, so the text must outlive the reader. After a failed read the
// position may stand in the middle of a token, so the caller has to give up.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ == text_.size(); }
    // Moves on only when the character matches. The parser relies on this to try '}' first and ','
    // next at the same place.
    bool take(char c) {
        if (atEnd() || text_[position_] != c) return false;
        ++position_;
        return true;
    }
    bool peek(char c) const { return !atEnd() && text_[position_] == c; }

    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        std::string value;
        while (!atEnd() && text_[position_] != '"') {
            const char c = text_[position_++];
            // The cast keeps bytes from 0x80 up, such as those of UTF-8, from turning negative
            // where char is signed and being refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                value += c;
            } else if (!escape(value)) {
                return std::nullopt;
            }
        }
        // The loop also ends when the text runs out; this is where an unclosed string is refused.
        if (!take('"')) return std::nullopt;
        return value;
    }

    // A number, true, false or null, kept as written.
    std::optional<std::string> literal() {
        const std::size_t start = position_;
        while (!atEnd() &&
               (std::isalnum(static_cast<unsigned char>(text_[position_])) || text_[position_] == '-')) {
            ++position_;
        }
        // The whole run of letters, digits and dashes is taken, so 12abc is refused as one token.
        // For 1.5 the token is 1, and the parser then fails on the dot.
        const std::string token(text_.substr(start, position_ - start));
        if (token == "true" || token == "false" || token == "null") return token;
        char* end = nullptr;
        std::strtoll(token.c_str(), &end, 10);
        // The empty check is needed because strtoll leaves end at the terminator for an empty
        // token. It also refuses nested objects and arrays, whose opening bracket yields no token.
        if (token.empty() || *end != '\0') return std::nullopt;
        return token;
    }

private:
    bool escape(std::string& value) {
        if (atEnd()) return false;
        const char c = text_[position_++];
        switch (c) {
            case '"':
                value += '"';
                return true;
            case '\\':
                value += '\\';
                return true;
            case '/':
                value += '/';
                return true;
            case 'b':
                value += '\b';
                return true;
            case 'f':
                value += '\f';
                return true;
            case 'n':
                value += '\n';
                return true;
            case 'r':
                value += '\r';
                return true;
            case 't':
                value += '\t';
                return true;
            case 'u':
                return unicodeEscape(value);
            default:
                return false;
        }
    }

    // The tool escapes only control characters this way, so one UTF-16 unit
    // below U+0080 is all a test meets.
    bool unicodeEscape(std::string& value) {
        // The position never passes the end, so this unsigned subtraction cannot wrap.
        if (text_.size() - position_ < 4) return false;
        const std::string digits(text_.substr(position_, 4));
        char* end = nullptr;
        const long code = std::strtol(digits.c_str(), &end, 16);
        // For 001f the code is 31 and one byte is appended; 00e9 gives 233 and is refused, since
        // one byte would not be its UTF-8 form.
        if (*end != '\0' || code >= 0x80) return false;
        position_ += 4;
        value += static_cast<char>(code);
        return true;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

const JsonValue* FlatJsonObject::find(const std::string& key) const {
    const auto entry = fields_.find(key);
    if (entry == fields_.end()) {
        ADD_FAILURE() << "no field \"" << key << "\"";
        return nullptr;
    }
    return &entry->second;
}

std::string FlatJsonObject::text(const std::string& key) const {
    const JsonValue* value = find(key);
    // A value of the wrong kind is reported but its text is still returned.
    if (value != nullptr && !value->isString) ADD_FAILURE() << "field \"" << key << "\" is not a string";
    return value != nullptr ? value->text : std::string();
}

std::int64_t FlatJsonObject::number(const std::string& key) const {
    const JsonValue* value = find(key);
    // A missing field is reported twice, first by find and then here.
    if (value == nullptr || value->isString || value->text == "true" || value->text == "false" ||
        value->text == "null") {
        ADD_FAILURE() << "field \"" << key << "\" is not a number";
        return 0;
    }
    return std::strtoll(value->text.c_str(), nullptr, 10);
}

bool FlatJsonObject::boolean(const std::string& key) const {
    const JsonValue* value = find(key);
    if (value == nullptr || value->isString || (value->text != "true" && value->text != "false")) {
        ADD_FAILURE() << "field \"" << key << "\" is not true or false";
        return false;
    }
    return value->text == "true";
}

// Only a missing field fails the test; another kind of value just gives false, and so does the
// string "null".
bool FlatJsonObject::isNull(const std::string& key) const {
    const JsonValue* value = find(key);
    return value != nullptr && !value->isString && value->text == "null";
}

std::optional<FlatJsonObject> ParseFlatJsonObject(std::string_view line) {
    Reader reader(line);
    FlatJsonObject object;
    if (!reader.take('{')) return std::nullopt;
    bool first = true;
    // An empty object ends here at once. After a trailing comma the next step wants a key, so
    // {"a":1,} is refused.
    while (!reader.take('}')) {
        if (!first && !reader.take(',')) return std::nullopt;
        first = false;
        const std::optional<std::string> key = reader.string();
        if (!key || !reader.take(':')) return std::nullopt;
        const bool isString = reader.peek('"');
        const std::optional<std::string> value = isString ? reader.string() : reader.literal();
        // A repeated key makes add return false and refuses the whole line.
        if (!value || !object.add(*key, JsonValue{isString, *value})) return std::nullopt;
    }
    // Anything after the closing brace is an error, even a newline, so the caller must strip it.
    if (!reader.atEnd()) return std::nullopt;
    return object;
}

}  // namespace corvane
