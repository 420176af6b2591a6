#include "corvane/core/control/visible_rows.h"

namespace corvane {
namespace {

// Walks the subtree in tree order with a loop: into the children of an
// expanded node, else on to the next sibling, climbing back towards node when
// a level runs out.
template <class Visit>
void ForEachVisibleDescendant(const TreeNodes& nodes, const NodeStates& states, NodeId node, Visit visit) {
    if (!states.isExpanded(node)) return;
    NodeId current = nodes.firstChild(node);
    while (current != NoNode) {
        visit(current);
        if (states.isExpanded(current) && nodes.hasChildren(current)) {
            current = nodes.firstChild(current);
            continue;
        }
        while (current != NoNode && nodes.nextSibling(current) == NoNode) {
            current = nodes.parent(current);
            if (current == node) return;
        }
        if (current != NoNode) current = nodes.nextSibling(current);
    }
}

// Room for extra more rows, growing by doubling up to a full chunk.
void MakeRoom(std::vector<NodeId>& rows, std::size_t extra, std::size_t chunkSize) {
    const std::size_t needed = rows.size() + extra;
    if (needed > rows.capacity()) rows.reserve(std::min(chunkSize, std::max(needed, 2 * rows.size())));
}

// A chunk that lost most of its rows gives back the room, so that the rows
// take at most twice what they hold.
void GiveBackRoom(std::vector<NodeId>& rows) {
    if (rows.capacity() / 2 > rows.size()) rows.shrink_to_fit();
}

}  // namespace

// The rows from row on are taken out of their chunk and put back after the
// new ones: the chunk fills up to full, further chunks follow it, and only
// the last of them may need mending.
template <class Produce>
void VisibleRows::splice(std::size_t row, Produce produce) {
    if (order_.empty()) addChunk(0);
    const Place place = locate(std::min(row, count_));
    std::vector<NodeId>& head = rowsAt(place.position);
    const std::size_t headSize = head.size();
    const std::vector<NodeId> tail(head.begin() + static_cast<std::ptrdiff_t>(place.offset), head.end());
    head.resize(place.offset);
    std::size_t position = place.position;
    auto put = [&](NodeId node) {
        std::vector<NodeId>* rows = &rowsAt(position);
        if (rows->size() == chunkSize_) {
            addChunk(++position);
            rows = &rowsAt(position);
        }
        MakeRoom(*rows, 1, chunkSize_);
        rows->push_back(node);
        indexAt(position, node);
    };
    produce(put);
    for (const NodeId node : tail) put(node);
    if (position == place.position) {
        shiftStarts(position + 1, rowsAt(position).size() - headSize, 0);
    } else {
        renumber(place.position);
    }
    if (count_ == 0) return clear();
    GiveBackRoom(rowsAt(position));
    mend(position);
}

VisibleRows::VisibleRows(std::size_t chunkSize) : chunkSize_(std::max<std::size_t>(4, chunkSize)) {}

void VisibleRows::clear() {
    count_ = 0;
    chunks_ = {};
    freeChunks_ = {};
    order_ = {};
    starts_ = {};
    chunkOf_.clear();
}

void VisibleRows::rebuild(const TreeNodes& nodes, const NodeStates& states) {
    clear();
    splice(0, [&](auto put) {
        for (NodeId root = nodes.firstRoot(); root != NoNode; root = nodes.nextSibling(root)) {
            put(root);
            ForEachVisibleDescendant(nodes, states, root, put);
        }
    });
}

NodeId VisibleRows::node(std::size_t row) const {
    if (row >= count_) return NoNode;
    const Place place = locate(row);
    return rowsAt(place.position)[place.offset];
}

std::optional<std::size_t> VisibleRows::rowOf(NodeId node) const {
    if (node >= chunkOf_.size() || chunkOf_[node] == NoChunk) return std::nullopt;
    const Chunk& chunk = chunks_[chunkOf_[node]];
    const auto found = std::find(chunk.rows.begin(), chunk.rows.end(), node);
    if (found == chunk.rows.end()) return std::nullopt;
    return starts_[chunk.position] + static_cast<std::size_t>(found - chunk.rows.begin());
}

void VisibleRows::insert(std::size_t row, NodeId node) {
    if (count_ == 0) return splice(0, [node](auto put) { put(node); });
    Place place = locate(std::min(row, count_));
    if (rowsAt(place.position).size() == chunkSize_) place = split(place);
    std::vector<NodeId>& rows = rowsAt(place.position);
    MakeRoom(rows, 1, chunkSize_);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place.offset), node);
    indexAt(place.position, node);
    shiftStarts(place.position + 1, 1, 0);
}

// The upper half of the chunk moves to a new chunk after it.
VisibleRows::Place VisibleRows::split(Place place) {
    const std::size_t half = chunkSize_ / 2;
    addChunk(place.position + 1);
    std::vector<NodeId>& first = rowsAt(place.position);
    std::vector<NodeId>& second = rowsAt(place.position + 1);
    second.assign(first.begin() + static_cast<std::ptrdiff_t>(half), first.end());
    indexAt(place.position + 1, second.data(), second.data() + second.size());
    first.resize(half);
    renumber(place.position + 1);
    return place.offset < half ? place : Place{place.position + 1, place.offset - half};
}

void VisibleRows::insertSubtree(const TreeNodes& nodes, const NodeStates& states, std::size_t row,
                                NodeId node) {
    splice(row, [&](auto put) {
        put(node);
        ForEachVisibleDescendant(nodes, states, node, put);
    });
}

void VisibleRows::expanded(const TreeNodes& nodes, const NodeStates& states, std::size_t row) {
    const NodeId node = this->node(row);
    if (node == NoNode) return;
    splice(row + 1, [&](auto put) { ForEachVisibleDescendant(nodes, states, node, put); });
}

// The range starts in one chunk and ends in the same or a later one; the
// chunks wholly inside it go at once, the one or two at its ends are trimmed
// and mended. A range inside one chunk moves only the starts after it.
void VisibleRows::erase(std::size_t first, std::size_t count) {
    if (first >= count_ || count == 0) return;
    count = std::min(count, count_ - first);
    if (count == count_) return clear();
    const Place start = locate(first);
    std::size_t wholeFirst = start.position;
    std::size_t wholeLast = start.position;
    std::size_t position = start.position;
    for (std::size_t offset = start.offset, left = count; left > 0; ++position, offset = 0) {
        std::vector<NodeId>& rows = rowsAt(position);
        const std::size_t taken = std::min(left, rows.size() - offset);
        left -= taken;
        if (taken == rows.size()) {
            wholeLast = position + 1;
            continue;
        }
        if (position == start.position) wholeFirst = wholeLast = position + 1;
        const auto from = rows.begin() + static_cast<std::ptrdiff_t>(offset);
        rows.erase(from, from + static_cast<std::ptrdiff_t>(taken));
        GiveBackRoom(rows);
    }
    if (position == start.position + 1 && wholeFirst == wholeLast) {
        shiftStarts(position, 0, count);
    } else {
        dropChunks(wholeFirst, wholeLast);
        renumber(start.position);
    }
    // The trimmed chunks are now at start.position and the one after it.
    mend(std::min(start.position + 1, order_.size() - 1));
    mend(std::min(start.position, order_.size() - 1));
}

// Each chunk keeps the rows that stay, so that their index entries stay
// right; the chunks left empty go, and those left under a quarter full are
// mended.
void VisibleRows::dropRemoved(const TreeNodes& nodes) {
    std::size_t kept = 0;
    for (std::size_t position = 0; position < order_.size(); ++position) {
        std::vector<NodeId>& rows = rowsAt(position);
        rows.erase(
            std::remove_if(rows.begin(), rows.end(), [&nodes](NodeId node) { return !nodes.contains(node); }),
            rows.end());
        if (rows.empty()) {
            rows = std::vector<NodeId>();
            freeChunks_.push_back(order_[position]);
            continue;
        }
        GiveBackRoom(rows);
        order_[kept++] = order_[position];
    }
    order_.resize(kept);
    starts_.resize(kept);
    if (kept == 0) return clear();
    renumber(0);
    // A chunk merged into the one before it leaves the next chunk at its
    // position, to be looked at in turn.
    for (std::size_t position = 0; position < order_.size();) {
        const std::size_t chunks = order_.size();
        mend(position);
        if (order_.size() == chunks) ++position;
    }
}

std::size_t VisibleRows::descendantRows(const TreeNodes& nodes, std::size_t row) const {
    const NodeId node = this->node(row);
    if (node == NoNode) return 0;
    const NodeId outside = nodes.nextOutside(node);
    const std::optional<std::size_t> end = outside == NoNode ? std::nullopt : rowOf(outside);
    return std::max(end.value_or(count_), row + 1) - row - 1;
}

void VisibleRows::collapsed(const TreeNodes& nodes, std::size_t row) {
    erase(row + 1, descendantRows(nodes, row));
}

std::size_t VisibleRows::memoryUsage() const {
    std::size_t bytes = chunks_.capacity() * sizeof(Chunk) + freeChunks_.capacity() * sizeof(std::uint32_t) +
                        order_.capacity() * sizeof(std::uint32_t) + starts_.capacity() * sizeof(std::size_t) +
                        chunkOf_.memoryUsage();
    for (const Chunk& chunk : chunks_) bytes += chunk.rows.capacity() * sizeof(NodeId);
    return bytes;
}

VisibleRows::Place VisibleRows::locate(std::size_t row) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), row);
    const auto position = static_cast<std::size_t>(after - starts_.begin()) - 1;
    return {position, row - starts_[position]};
}

void VisibleRows::addChunk(std::size_t position) {
    std::uint32_t id;
    if (freeChunks_.empty()) {
        id = static_cast<std::uint32_t>(chunks_.size());
        chunks_.emplace_back();
    } else {
        id = freeChunks_.back();
        freeChunks_.pop_back();
    }
    chunks_[id].rows.reserve(chunkSize_);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(position), id);
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(position), position == 0 ? 0 : count_);
}

// Each chunk's memory goes back at once, its id to the ids to take again.
void VisibleRows::dropChunks(std::size_t first, std::size_t last) {
    for (std::size_t position = first; position < last; ++position) {
        chunks_[order_[position]].rows = std::vector<NodeId>();
        freeChunks_.push_back(order_[position]);
    }
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(first),
                 order_.begin() + static_cast<std::ptrdiff_t>(last));
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(first),
                  starts_.begin() + static_cast<std::ptrdiff_t>(last));
}

void VisibleRows::indexAt(std::size_t position, NodeId node) {
    while (chunkOf_.size() <= node) chunkOf_.push_back(NoChunk);
    chunkOf_[node] = order_[position];
}

void VisibleRows::indexAt(std::size_t position, const NodeId* first, const NodeId* last) {
    for (; first != last; ++first) indexAt(position, *first);
}

void VisibleRows::shiftStarts(std::size_t position, std::size_t added, std::size_t taken) {
    for (; position < starts_.size(); ++position) starts_[position] = starts_[position] + added - taken;
    count_ = count_ + added - taken;
}

void VisibleRows::renumber(std::size_t position) {
    for (; position < order_.size(); ++position) {
        starts_[position] = position == 0 ? 0 : starts_[position - 1] + rowsAt(position - 1).size();
        chunks_[order_[position]].position = static_cast<std::uint32_t>(position);
    }
    count_ = order_.empty() ? 0 : starts_.back() + rowsAt(order_.size() - 1).size();
}

// Only the chunks a change just trimmed or filled last can be under a
// quarter full: merged with a neighbour that is not, a chunk is no longer.
void VisibleRows::mend(std::size_t position) {
    while (order_.size() > 1 && rowsAt(position).size() < chunkSize_ / 4) {
        const bool last = position + 1 == order_.size();
        const bool intoPrevious =
            last || (position > 0 && rowsAt(position - 1).size() <= rowsAt(position + 1).size());
        const std::size_t neighbour = intoPrevious ? position - 1 : position + 1;
        const std::size_t left = std::min(position, neighbour);
        if (rowsAt(position).size() + rowsAt(neighbour).size() > chunkSize_) return evenOut(left);
        mergeInto(position, neighbour);
        position = left;
    }
}

void VisibleRows::mergeInto(std::size_t from, std::size_t into) {
    const std::vector<NodeId>& moving = rowsAt(from);
    std::vector<NodeId>& rows = rowsAt(into);
    MakeRoom(rows, moving.size(), chunkSize_);
    rows.insert(into < from ? rows.end() : rows.begin(), moving.begin(), moving.end());
    indexAt(into, moving.data(), moving.data() + moving.size());
    dropChunks(from, from + 1);
    renumber(std::min(from, into));
}

// Two neighbours too full to merge share their rows half and half.
void VisibleRows::evenOut(std::size_t left) {
    std::vector<NodeId>& first = rowsAt(left);
    std::vector<NodeId>& second = rowsAt(left + 1);
    const std::size_t half = (first.size() + second.size()) / 2;
    if (first.size() > half) {
        const std::size_t moved = first.size() - half;
        MakeRoom(second, moved, chunkSize_);
        second.insert(second.begin(), first.end() - static_cast<std::ptrdiff_t>(moved), first.end());
        indexAt(left + 1, second.data(), second.data() + moved);
        first.resize(half);
        GiveBackRoom(first);
    } else {
        const std::size_t moved = half - first.size();
        MakeRoom(first, moved, chunkSize_);
        first.insert(first.end(), second.begin(), second.begin() + static_cast<std::ptrdiff_t>(moved));
        indexAt(left, second.data(), second.data() + moved);
        second.erase(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(moved));
        GiveBackRoom(second);
    }
    renumber(left + 1);
}

}  // namespace corvane
