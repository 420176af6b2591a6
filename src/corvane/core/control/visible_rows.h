// The rows a tree view shows: every node whose ancestors are all expanded
// (node_states.h), in tree order. A live tree changes one node at a time
// anywhere among a million rows, and each change and each lookup must cost
// the same at the top as at the end, so the rows are not one flat array
// (where an insertion moves every row after it) but chunks of up to a fixed
// number of node ids, with the first row of each chunk in an array of their
// starts: a row is a binary search over the starts away, an insertion moves
// part of one chunk and the starts after it.
//
// A node's row is found through an index by node id that names the chunk the
// node was last put in, by an id the chunk keeps while it lives, so that
// splitting or dropping a chunk rewrites only the entries of the nodes it
// moves. Rows that leave keep their entries: the scan of the named chunk
// tells that the node is no longer there. About eight bytes a row: four in a
// chunk, four in the index, which reaches as far as the largest node id shown.
//
// Chunks split when full and merge with a neighbour below a quarter full, so
// that memory stays in proportion to the rows after any changes. Every walk
// is a loop, never a recursion, so trees of any depth are safe.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "corvane/core/control/node_states.h"
#include "corvane/core/model/segmented_array.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {

class VisibleRows {
public:
    // A chunk of 1024 rows is scanned in a fraction of a microsecond and
    // keeps the starts of a million rows within a thousand entries.
    static constexpr std::size_t DefaultChunkSize = 1024;
    // Chunks of at most chunkSize rows, 4 at least; small ones make tests
    // split and merge chunks often.
    explicit VisibleRows(std::size_t chunkSize = DefaultChunkSize);

    void rebuild(const TreeNodes& nodes, const NodeStates& states);
    void clear();
    // A node that shows after every other row: it is the last row.
    void append(NodeId node) { insert(count(), node); }
    // A node that shows just before the given row.
    void insert(std::size_t row, NodeId node);
    // The node shows at row, followed by its visible descendants.
    void insertSubtree(const TreeNodes& nodes, const NodeStates& states, std::size_t row, NodeId node);
    // The rows from first on, as many as count, leave (as far as there are).
    void erase(std::size_t first, std::size_t count);
    // The rows of nodes the store no longer holds leave, the rest keeping
    // their order: after removals alone, one pass over the rows instead of
    // a rebuild.
    void dropRemoved(const TreeNodes& nodes);

    std::size_t count() const { return count_; }
    NodeId node(std::size_t row) const;
    std::optional<std::size_t> rowOf(NodeId node) const;
    // Calls visit(node) for the rows from first to before last, in order.
    template <class Visit>
    void forEach(std::size_t first, std::size_t last, Visit visit) const;
    // The same rows as runs of consecutive entries, visit(const NodeId*,
    // length), for a caller that looks a few rows ahead.
    template <class Visit>
    void forEachRun(std::size_t first, std::size_t last, Visit visit) const;

    // The node at row has just been expanded: its visible descendants follow it.
    void expanded(const TreeNodes& nodes, const NodeStates& states, std::size_t row);
    // How many rows after the row show its node's descendants: they end at
    // the row of the next node outside its subtree, which shows whenever
    // the node does.
    std::size_t descendantRows(const TreeNodes& nodes, std::size_t row) const;
    // The node at row has just been collapsed: its descendants leave.
    void collapsed(const TreeNodes& nodes, std::size_t row);

    // The bytes taken, the index by node id included.
    std::size_t memoryUsage() const;
    // Every chunk but a lone one is at least a quarter full.
    std::size_t chunkCount() const { return order_.size(); }

private:
    static constexpr std::uint32_t NoChunk = 0xFFFFFFFFu;

    struct Chunk {
        std::vector<NodeId> rows;
        std::uint32_t position = 0;  // in order_, while the chunk is in use
    };
    struct Place {
        std::size_t position;  // in order_
        std::size_t offset;    // in the chunk
    };

    // The chunk that holds the row, or for the row after the last, the last
    // chunk and its end. There is a chunk.
    Place locate(std::size_t row) const;
    std::vector<NodeId>& rowsAt(std::size_t position) { return chunks_[order_[position]].rows; }
    const std::vector<NodeId>& rowsAt(std::size_t position) const { return chunks_[order_[position]].rows; }
    // An empty chunk at position, with room for a full chunk.
    void addChunk(std::size_t position);
    void dropChunks(std::size_t first, std::size_t last);
    // Splits the full chunk at place in halves: the place of the same row after.
    Place split(Place place);
    // The node is in the chunk at position now.
    void indexAt(std::size_t position, NodeId node);
    void indexAt(std::size_t position, const NodeId* first, const NodeId* last);
    // The starts of the chunks from position on, after rows were added or
    // taken before them in one chunk: one pass over a plain array.
    void shiftStarts(std::size_t position, std::size_t added, std::size_t taken);
    // The starts and positions of the chunks from position on, after chunks
    // came or went.
    void renumber(std::size_t position);
    // Merges or evens out the chunk at position with a neighbour while it is
    // under a quarter full.
    void mend(std::size_t position);
    void mergeInto(std::size_t from, std::size_t into);
    void evenOut(std::size_t left);
    // The nodes produce(put) puts, in order, just before row, filling
    // chunks fully.
    template <class Produce>
    void splice(std::size_t row, Produce produce);

    std::size_t chunkSize_;
    std::size_t count_ = 0;
    // Every chunk by its id; the ids of chunks dropped are taken again first.
    std::vector<Chunk> chunks_;
    std::vector<std::uint32_t> freeChunks_;
    // The chunks in use in row order, and the first row of each.
    std::vector<std::uint32_t> order_;
    std::vector<std::size_t> starts_;
    // By node id, the chunk the node was last put in, or NoChunk.
    SegmentedArray<std::uint32_t> chunkOf_;
};

template <class Visit>
void VisibleRows::forEachRun(std::size_t first, std::size_t last, Visit visit) const {
    last = std::min(last, count_);
    if (first >= last) return;
    Place place = locate(first);
    for (std::size_t remaining = last - first; remaining > 0; ++place.position, place.offset = 0) {
        const std::vector<NodeId>& rows = rowsAt(place.position);
        const std::size_t length = std::min(remaining, rows.size() - place.offset);
        visit(rows.data() + place.offset, length);
        remaining -= length;
    }
}

template <class Visit>
void VisibleRows::forEach(std::size_t first, std::size_t last, Visit visit) const {
    forEachRun(first, last, [&visit](const NodeId* run, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) visit(run[i]);
    });
}

}  // namespace corvane
