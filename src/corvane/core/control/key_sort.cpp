#include "corvane/core/control/key_sort.h"

#include <algorithm>
#include <stdexcept>

namespace corvane {
namespace {

constexpr std::size_t PrefixBytes = sizeof(std::uint64_t);

// Eight bytes from `from`, the first the most significant, a key that ends
// before them padded with zeros: a key before another never has a larger
// prefix.
std::uint64_t PrefixAt(std::string_view key, std::size_t from) {
    std::uint64_t prefix = 0;
    for (std::size_t at = from; at < from + PrefixBytes; ++at) {
        prefix = (prefix << 8) | (at < key.size() ? static_cast<unsigned char>(key[at]) : 0u);
    }
    return prefix;
}

}  // namespace

void KeySort::clear() {
    keys_.clear();
    ends_.clear();
}

void KeySort::add(std::string_view key) {
    keys_.append(key);
    ends_.push_back(keys_.size());
}

std::string_view KeySort::key(std::uint32_t item) const {
    const std::size_t begin = item == 0 ? 0 : ends_[item - 1];
    return std::string_view(keys_).substr(begin, ends_[item] - begin);
}

std::size_t KeySort::sharedLength() const {
    if (ends_.empty()) return 0;
    const std::string_view first = key(0);
    std::size_t shared = first.size();
    for (std::uint32_t item = 1; item < ends_.size() && shared > 0; ++item) {
        const std::string_view other = key(item);
        const std::size_t length = std::min(shared, other.size());
        shared = static_cast<std::size_t>(
            std::mismatch(first.begin(), first.begin() + length, other.begin()).first - first.begin());
    }
    return shared;
}

// Entries that tie on their prefixes compare the rest of their keys: after
// the prefix when both keys reach past it, else from where it began, as
// padding is not a byte of the key. The item's place settles equal keys,
// so that an unstable sort gives the stable order.
void KeySort::sort(std::vector<NodeId>& items, SortOrder order) {
    if (items.size() != ends_.size()) throw std::logic_error("A key for every item to sort");
    const std::size_t shared = sharedLength();
    entries_.resize(ends_.size());
    for (std::uint32_t item = 0; item < ends_.size(); ++item)
        entries_[item] = {PrefixAt(key(item), shared), item};
    const bool ascending = order == SortOrder::Ascending;
    std::sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return ascending == (a.prefix < b.prefix);
        const std::string_view first = key(a.item);
        const std::string_view second = key(b.item);
        const std::size_t past = shared + PrefixBytes;
        const std::size_t from = first.size() >= past && second.size() >= past ? past : shared;
        const int rest = first.substr(from).compare(second.substr(from));
        if (rest != 0) return ascending == (rest < 0);
        return a.item < b.item;
    });
    sorted_.resize(items.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) sorted_[i] = items[entries_[i].item];
    items.swap(sorted_);
}

}  // namespace corvane
