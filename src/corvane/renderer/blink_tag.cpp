/*
 * Decides by one plain text search, without parsing tags.
 */
#include "corvane/renderer/blink_tag.h"

#include "corvane/renderer/text_scanning.h"

namespace corvane {

bool HoldsBlinkTag(std::string_view markup) {
    // Zero means absent; a match at the very start is nonzero.
    return PosNoCase("<BLINK", markup) != 0;
}

}  // namespace corvane
