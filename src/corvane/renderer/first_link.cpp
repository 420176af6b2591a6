#include "corvane/renderer/first_link.h"

#include "corvane/renderer/remaining_markup.h"
#include "corvane/renderer/tag_attributes.h"

namespace corvane {

// The renderer's scan without the drawing: a word, then the hash tags
// unwrapped, then the tag in front, consumed up to its ">".
std::string FirstLinkTarget(std::string_view markup) {
    RemainingMarkup rest(markup);
    while (!rest.empty()) {
        rest.consumeTo(rest.wordEnd());
        rest.unwrapHashTag();
        if (!rest.startsWith('<')) continue;
        const TagLetter tag = ReadTagLetter(rest);
        if (!tag.closing && tag.letter == 'A') {
            std::string target = LinkTarget(rest);
            if (!target.empty()) return target;
        }
        const std::size_t close = rest.find('>', rest.front());
        if (close == RemainingMarkup::npos) break;
        rest.consumeTo(rest.nextLive(close));
    }
    return {};
}

}  // namespace corvane
