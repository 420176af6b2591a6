/*
 * Decodes a text run in one forward pass that reads only the source run: a table lookup at each
 * "&", a plain byte copy everywhere else.
 */
#include "corvane/renderer/entities.h"

#include <array>

#include "corvane/renderer/text_scanning.h"

namespace corvane {
namespace {

struct Entity {
    std::string_view name;
    char character;
};

constexpr std::array<Entity, 4> Entities{{{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}}};

const Entity* EntityAt(std::string_view run, std::size_t at) {
    for (const Entity& entity : Entities) {
        // The slice is no longer than the name, so position 1 means the whole name stands here.
        if (PosNoCase(entity.name, run.substr(at, entity.name.size())) == 1) return &entity;
    }
    return nullptr;
}

}  // namespace

std::string DecodeEntities(std::string_view run) {
    if (run.find('&') == std::string_view::npos) return std::string(run);
    std::string decoded;
    decoded.reserve(run.size());
    for (std::size_t i = 0; i < run.size();) {
        const Entity* match = run[i] == '&' ? EntityAt(run, i) : nullptr;
        decoded += match ? match->character : run[i];
        // In "a&lt;b" i goes 0, 1, 5; an unmatched "&" is kept and passed by one.
        i += match ? match->name.size() : 1;
    }
    return decoded;
}

}  // namespace corvane
