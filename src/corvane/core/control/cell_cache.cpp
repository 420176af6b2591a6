/*
 * Draws cells through a cache keyed by everything that shapes them except their position. A hit
 * moves the entry to the front of the list and replays it at the new corner; a miss draws through
 * a recorder and keeps the recording if it is replayable. The key stays in probe_ from composeKey
 * to store, so nothing between them may change it. The list owns the key strings, the index only
 * views them, and bytes_ is the sum of the entries' bytes.
 */
#include "corvane/core/control/cell_cache.h"

#include <cstring>
#include <type_traits>
#include <utility>

#include "corvane/renderer/blink_tag.h"

namespace corvane {
namespace {

// A list node and an index node with its bucket, besides the entry itself.
constexpr std::size_t EntryOverhead = 6 * sizeof(void*) + sizeof(std::string_view);

template <class Value>
void AppendBytes(std::string& key, Value value) {
    // Copies the value's raw bytes, so pass plain scalars: padding inside a struct could make
    // equal values give different keys.
    static_assert(std::is_trivially_copyable_v<Value>);
    char bytes[sizeof(Value)];
    std::memcpy(bytes, &value, sizeof(Value));
    key.append(bytes, sizeof(Value));
}

std::uint8_t StyleBits(FontStyles style) {
    std::uint8_t bits = 0;
    for (FontStyle one : {FontStyle::Bold, FontStyle::Italic, FontStyle::Underline, FontStyle::StrikeOut}) {
        if (style.has(one)) bits |= static_cast<std::uint8_t>(one);
    }
    return bits;
}

// The switches that change what DrawMarkup draws. The blink phase changes
// nothing in a text without a BLINK tag, so such a text has one entry for
// both phases.
std::uint8_t OptionBits(std::string_view markup, const DrawMarkupOptions& options) {
    const bool blinkVisible = options.blinkVisible || !HoldsBlinkTag(markup);
    return static_cast<std::uint8_t>(blinkVisible | options.ignoreColors << 1 | options.stretchImages << 2 |
                                     options.measureOnly << 3 | options.hitTestOnly << 4 |
                                     options.elide << 5);
}

}  // namespace

CellCache::CellCache(std::size_t budget) : budget_(budget) {}

DrawMarkupResult CellCache::draw(Canvas& canvas, std::string_view markup, const TRect& rect,
                                 const DrawMarkupOptions& options) {
    DrawMarkupResult result;
    // The key holds neither rotation nor position, so turned text and far-off cells must bypass
    // the cache here.
    if (budget_ == 0 || canvas.rotation != 0 || !InReplayableReach(rect)) {
        DrawMarkup(canvas, markup, rect, options, result);
        return result;
    }
    composeKey(canvas, markup, rect, options);
    if (const auto found = index_.find(probe_); found != index_.end()) {
        // Splicing moves the node without invalidating its iterator, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        found->second->cell.replay(canvas, rect.left, rect.top);
        return found->second->result;
    }
    CellRecorder recorder(canvas, rect.left, rect.top);
    DrawMarkup(recorder, markup, rect, options, result);
    if (recorder.replayable()) store(recorder.finish(), result);
    return result;
}

// The fixed-size fields first and the font's name with its length, so that
// the markup after them makes every key tell its own cell.
void CellCache::composeKey(const Canvas& canvas, std::string_view markup, const TRect& rect,
                           const DrawMarkupOptions& options) {
    probe_.clear();
    AppendBytes(probe_, rect.width());
    AppendBytes(probe_, rect.height());
    const Font& font = canvas.font;
    AppendBytes(probe_, font.height);
    AppendBytes(probe_, StyleBits(font.style));
    AppendBytes(probe_, font.color);
    AppendBytes(probe_, font.charset);
    AppendBytes(probe_, canvas.brush.color());
    AppendBytes(probe_, canvas.brush.style());
    AppendBytes(probe_, options.urlColor);
    AppendBytes(probe_, OptionBits(markup, options));
    AppendBytes(probe_, options.imageScale);
    // Without the length, font "A" with markup "Bx" and font "AB" with markup "x" would give the
    // same key.
    AppendBytes(probe_, font.name.size());
    probe_ += font.name;
    probe_ += markup;
}

void CellCache::store(RecordedCell cell, const DrawMarkupResult& result) {
    const std::size_t bytes = sizeof(Entry) + EntryOverhead + probe_.size() + 1 + cell.bytes();
    // Also keeps the unsigned subtraction below from wrapping.
    if (bytes > budget_) return;
    shrinkTo(budget_ - bytes);
    entries_.push_front({probe_, std::move(cell), result, bytes});
    // The key must view the string in the list node, which stays put, and not probe_, which the
    // next cell overwrites.
    index_.emplace(entries_.front().key, entries_.begin());
    bytes_ += bytes;
}

void CellCache::setContext(const CellContext& context) {
    if (context == context_) return;
    clear();
    context_ = context;
}

void CellCache::clear() {
    index_.clear();
    entries_.clear();
    bytes_ = 0;
}

void CellCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    shrinkTo(bytes);
}

void CellCache::shrinkTo(std::size_t bytes) {
    while (bytes_ > bytes) {
        const Entry& last = entries_.back();
        bytes_ -= last.bytes;
        // Erase from the index first: the lookup reads the key that pop_back destroys.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

}  // namespace corvane
