/*
 * Numbers revisions from 1 with one atomic counter for all lists.
 */
#include "corvane/renderer/image_list.h"

#include <atomic>

namespace corvane {

std::uint64_t ImageList::NewRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace corvane
