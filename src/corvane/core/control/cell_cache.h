// The cells a control painted before, kept so that a repaint does not lay
// them out again: a cell drawn with the same markup, size, font, brush, link
// colour and blink phase replays what its first paint drew (cell_recording.h),
// moved to where it stands now. The result is the same operations in the same
// order as a new layout; cells whose drawing is not replayable, or throws,
// are laid out at every paint as before.
//
// What the key does not hold forms the context of the cells: the image
// list's identity and contents (its revision), which no key can hold by
// value; the device's pixel ratio and resolution, which decide the fonts'
// metrics and the pictures drawn; and the readable-colours switch. The operations are
// recorded before a readable canvas or the palette resolves their colours, so
// neither that switch nor a palette changes them, but both are rare enough to
// start afresh on. A paint in another context empties the cache first. The
// least recently drawn cells go when the recordings pass the byte budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "corvane/core/control/cell_recording.h"
#include "corvane/renderer/draw_markup.h"

namespace corvane {

struct CellContext {
    const ImageList* images = nullptr;
    std::uint64_t imagesRevision = 0;
    bool readable = false;
    double devicePixelRatio = 1;
    int dpiX = 0;
    int dpiY = 0;

    friend bool operator==(const CellContext& a, const CellContext& b) {
        return a.images == b.images && a.imagesRevision == b.imagesRevision && a.readable == b.readable &&
               a.devicePixelRatio == b.devicePixelRatio && a.dpiX == b.dpiX && a.dpiY == b.dpiY;
    }
    friend bool operator!=(const CellContext& a, const CellContext& b) { return !(a == b); }
};

class CellCache {
public:
    // A few thousand typical cells.
    static constexpr std::size_t DefaultBudget = std::size_t{2} << 20;

    explicit CellCache(std::size_t budget = DefaultBudget);

    // Draws the cell as DrawMarkup(canvas, markup, rect, options) does,
    // replaying it when it was recorded before, and gives its result.
    DrawMarkupResult draw(Canvas& canvas, std::string_view markup, const TRect& rect,
                          const DrawMarkupOptions& options);
    // Empties the cache when the context differs from the last one.
    void setContext(const CellContext& context);
    void clear();

    // A budget of 0 keeps nothing: every cell is laid out as it is drawn.
    std::size_t budget() const { return budget_; }
    void setBudget(std::size_t bytes);
    // What the kept cells take, by the estimate the budget counts.
    std::size_t bytes() const { return bytes_; }
    std::size_t cells() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        RecordedCell cell;
        DrawMarkupResult result;
        std::size_t bytes;
    };
    using Entries = std::list<Entry>;

    void composeKey(const Canvas& canvas, std::string_view markup, const TRect& rect,
                    const DrawMarkupOptions& options);
    void store(RecordedCell cell, const DrawMarkupResult& result);
    void shrinkTo(std::size_t bytes);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    CellContext context_;
    // Most recently drawn first; the index's keys view the entries' keys.
    Entries entries_;
    std::unordered_map<std::string_view, Entries::iterator> index_;
    // The key of the cell being drawn, composed anew in the same buffer.
    std::string probe_;
};

}  // namespace corvane
