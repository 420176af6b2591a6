// What a user types, as a node's markup: the characters markup reads become
// entities, and the separator, which would begin the next cell, a comma.
#pragma once

#include <QString>
#include <string>

inline std::string TypedTextAsMarkup(const QString& text) {
    std::string markup;
    for (const char byte : text.toStdString()) {
        switch (byte) {
            case '<':
                markup += "&lt;";
                break;
            case '>':
                markup += "&gt;";
                break;
            case '&':
                markup += "&amp;";
                break;
            case ';':
                markup += ',';
                break;
            default:
                markup += byte;
        }
    }
    return markup;
}
