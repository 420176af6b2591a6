/*
 * Builds one-line JSON objects as text. Each add call turns its value into JSON and hands it to
 * addRaw, which appends key and value to fields_, so the fields come out in call order and str()
 * only adds the braces. Strings are decoded from markup bytes to code points, escaped where JSON
 * demands it and encoded again as UTF-8.
 */
#include "tools/json_line.h"

#include <cstdio>

#include "corvane/renderer/text_encoding.h"

namespace corvane {
namespace {

// The first byte tells the length of the sequence and each later byte carries six bits: 0xE9 is
// below 0x800 and gives 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t codePoint) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        out += byte(codePoint);
    } else if (codePoint < 0x800) {
        out += byte(0xC0 | (codePoint >> 6));
        out += byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += byte(0xE0 | (codePoint >> 12));
        out += byte(0x80 | ((codePoint >> 6) & 0x3F));
        out += byte(0x80 | (codePoint & 0x3F));
    } else {
        out += byte(0xF0 | (codePoint >> 18));
        out += byte(0x80 | ((codePoint >> 12) & 0x3F));
        out += byte(0x80 | ((codePoint >> 6) & 0x3F));
        out += byte(0x80 | (codePoint & 0x3F));
    }
}

// JSON forbids raw control characters in strings; the common ones get their
// short escapes so that tabs and line breaks in markup stay readable.
void appendEscaped(std::string& out, char32_t codePoint) {
    switch (codePoint) {
        case U'"':
            out += "\\\"";
            return;
        case U'\\':
            out += "\\\\";
            return;
        case U'\n':
            out += "\\n";
            return;
        case U'\r':
            out += "\\r";
            return;
        case U'\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (codePoint < 0x20) {
        // Room for a backslash, "u", four digits and the terminator, 7 bytes in all; 0x1F ends in
        // "001f".
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(codePoint));
        out += escape;
        return;
    }
    appendUtf8(out, codePoint);
}

}  // namespace

std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    for (const char32_t codePoint : DecodeMarkupText(bytes)) appendEscaped(out, codePoint);
    out += '"';
    return out;
}

JsonLine& JsonLine::addNumber(std::string_view key, std::int64_t value) {
    return addRaw(key, std::to_string(value));
}

JsonLine& JsonLine::addBool(std::string_view key, bool value) {
    return addRaw(key, value ? "true" : "false");
}

JsonLine& JsonLine::addText(std::string_view key, std::string_view bytes) {
    return addRaw(key, JsonString(bytes));
}

JsonLine& JsonLine::addNull(std::string_view key) {
    return addRaw(key, "null");
}

// The key is escaped like any text, but json goes in as it stands, so a caller must pass one
// complete JSON value. A key added twice is written twice.
JsonLine& JsonLine::addRaw(std::string_view key, std::string_view json) {
    if (!fields_.empty()) fields_ += ',';
    fields_ += JsonString(key);
    fields_ += ':';
    fields_ += json;
    return *this;
}

}  // namespace corvane
