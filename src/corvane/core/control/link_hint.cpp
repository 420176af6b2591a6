#include "corvane/core/control/link_hint.h"

#include "corvane/renderer/text_encoding.h"

namespace corvane {

// Only the characters kept are walked, so a long target costs no more than
// a short one.
std::string LinkHintText(std::string_view target) {
    const std::size_t kept = LeadingCharactersLength(target, LinkHintCharacters - 1);
    const std::string_view rest = target.substr(kept);
    if (LeadingCharactersLength(rest, 1) == rest.size()) return std::string(target);
    std::string hint(target.substr(0, kept));
    hint += "\xE2\x80\xA6";
    return hint;
}

}  // namespace corvane
