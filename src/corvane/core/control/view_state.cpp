/*
 * Turns a view's layout into a string of tagged fields and back. Encoding passes the open,
 * selected and top nodes through one PathRecords, which gathers the path records and hands back
 * their indexes, and then writes the fields. Decoding has two stages: ReadState checks the bytes
 * without looking at the tree and yields records and indexes, then RecordFinder matches the
 * records against the tree. Malformed bytes are refused in the first stage, while a node the tree
 * lacks is dropped in the second. Both directions count equal keys in sibling order, which is what
 * makes an occurrence mean the same node.
 */
#include "corvane/core/control/view_state.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

namespace corvane {
namespace {

constexpr std::string_view Magic = "CVVS";
constexpr unsigned char Major = 1;
constexpr unsigned char Minor = 0;

// The values are the tags in the bytes, so a new field goes just before FieldsKnown: inserted
// earlier, it would renumber the tags of states already saved. FieldsKnown is both the size of the
// `seen` array and the first tag that is skipped.
enum Field : std::uint64_t { End, Widths, Sort, Nodes, Open, Selected, Top, FieldsKnown };

// The high bit marks that another byte follows. 300 becomes 0xAC 0x02: its low seven bits 0x2C
// with the high bit set, then 300 >> 7 = 2.
void PutVarint(std::string& out, std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) out += static_cast<char>((value & 0x7F) | 0x80);
    out += static_cast<char>(value);
}

void PutSigned(std::string& out, int value) {
    // Widened to 64 bits and made unsigned before the shift, so that no int overflows. For -2 the
    // shifted bits are those of -4, and their complement is 3.
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    PutVarint(out, value < 0 ? ~(bits << 1) : bits << 1);
}

void PutField(std::string& out, Field field, const std::string& payload) {
    PutVarint(out, field);
    PutVarint(out, payload.size());
    out += payload;
}

// The path records of the nodes a state names, each record written once: a
// node's ancestors come before it, and the nodes of one path share them.
class PathRecords {
public:
    PathRecords(const TreeNodes& nodes, const NodeKey& key) : nodes_(nodes), key_(key) {}

    // Climbs to the nearest ancestor already recorded, or past the root, then writes the missing
    // records from the top down, because a record may refer only to an earlier one. With "VW"
    // recorded as 0, asking for its child "Golf" adds one record with parent 1 and returns 1.
    std::uint64_t recordOf(NodeId node) {
        std::vector<NodeId> unrecorded;
        NodeId above = node;
        for (; above != NoNode && records_.count(above) == 0; above = nodes_.parent(above)) {
            unrecorded.push_back(above);
        }
        std::uint64_t parent = above == NoNode ? 0 : records_[above] + 1;
        for (auto it = unrecorded.rbegin(); it != unrecorded.rend(); ++it) {
            const Name& name = nameOf(*it);
            PutVarint(bytes_, parent);
            PutVarint(bytes_, name.occurrence);
            PutVarint(bytes_, name.key.size());
            bytes_ += name.key;
            records_.emplace(*it, count_);
            // The raised count is 1 + the index just stored, the form in which the next record
            // down names its parent.
            parent = ++count_;
        }
        return records_[node];
    }

    // The count comes first in the payload but is final only after the last recordOf, so this is
    // called once all nodes have been recorded.
    std::string field() const {
        std::string payload;
        PutVarint(payload, count_);
        return payload + bytes_;
    }

private:
    struct Name {
        std::string key;
        std::uint64_t occurrence;
    };

    // Names the node's whole sibling group at once, counting keys as it goes.
    const Name& nameOf(NodeId node) {
        auto named = names_.find(node);
        // The reference returned stays good while later groups are added: an unordered_map keeps
        // its elements in place when it rehashes.
        if (named != names_.end()) return named->second;
        const NodeId parent = nodes_.parent(node);
        std::unordered_map<std::string, std::uint64_t> seen;
        for (NodeId sibling = parent == NoNode ? nodes_.firstRoot() : nodes_.firstChild(parent);
             sibling != NoNode; sibling = nodes_.nextSibling(sibling)) {
            std::string key = key_(sibling);
            // Siblings keyed "Golf", "Polo", "Golf" get 0, 0 and 1. The key is counted here before
            // the next line moves it away.
            const std::uint64_t occurrence = seen[key]++;
            names_.emplace(sibling, Name{std::move(key), occurrence});
        }
        return names_.at(node);
    }

    // Held by reference, so the tree and the key function must outlive this object.
    const TreeNodes& nodes_;
    const NodeKey& key_;
    std::unordered_map<NodeId, std::uint64_t> records_;
    std::unordered_map<NodeId, Name> names_;
    std::string bytes_;
    std::uint64_t count_ = 0;
};

// Reads from the front of the bytes; a read past their end, or of a varint
// over 64 bits, fails it and every read after it gives 0.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool failed() const { return failed_; }
    bool atEnd() const { return rest_.empty(); }
    std::size_t remaining() const { return rest_.size(); }
    // Whether everything was read, and nothing more.
    bool readExactly() const { return !failed_ && rest_.empty(); }

    std::uint64_t varint() {
        std::uint64_t value = 0;
        for (int shift = 0; !failed_ && shift < 64; shift += 7) {
            if (rest_.empty()) break;
            const auto byte = static_cast<unsigned char>(rest_.front());
            rest_.remove_prefix(1);
            // The tenth byte has room for bit 63 alone; a value above 1 would overflow or announce
            // an eleventh byte.
            if (shift == 63 && byte > 1) break;
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        return fail();
    }

    // A count of items of at least `itemBytes` bytes each: never more than
    // the bytes left can hold.
    std::size_t count(std::size_t itemBytes) {
        const std::uint64_t value = varint();
        // Dividing the bytes left avoids the overflow that multiplying a huge count could cause.
        // With 10 bytes left and items of 3, a count of 3 passes and 4 fails.
        if (value > remaining() / itemBytes) return static_cast<std::size_t>(fail());
        return static_cast<std::size_t>(value);
    }

    int integer() {
        const std::uint64_t coded = varint();
        // Undoes PutSigned: the low bit selects whether the rest is complemented. 3 gives 1 ^ -1 =
        // -2, and 4 gives 2 ^ 0 = 2.
        const auto value = static_cast<std::int64_t>(coded >> 1) ^ -static_cast<std::int64_t>(coded & 1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return static_cast<int>(fail());
        }
        return static_cast<int>(value);
    }

    // The result is a view into the source bytes, not a copy. The length is compared at 64 bits
    // before it is narrowed.
    std::string_view bytes(std::uint64_t length) {
        if (length > rest_.size()) {
            fail();
            return {};
        }
        const std::string_view taken = rest_.substr(0, static_cast<std::size_t>(length));
        rest_.remove_prefix(taken.size());
        return taken;
    }

private:
    std::uint64_t fail() {
        failed_ = true;
        // With nothing left, atEnd() is true after a failure too; readExactly() tells the two
        // apart.
        rest_ = {};
        return 0;
    }

    std::string_view rest_;
    bool failed_ = false;
};

// The key points into the bytes being decoded, so a record must not outlive them.
struct Record {
    std::uint64_t parent;  // 0 for the roots, else 1 + the index of its record
    std::uint64_t occurrence;
    std::string_view key;
};

// A state as the bytes give it, its nodes still records.
struct SavedState {
    ViewState view;
    std::vector<Record> records;
    std::vector<std::uint64_t> open;
    std::optional<std::uint64_t> selected;
    std::optional<std::uint64_t> top;
};

void ReadWidths(Reader& in, SavedState& saved) {
    const std::size_t count = in.count(1);
    saved.view.columnWidths.reserve(count);
    for (std::size_t n = 0; n < count; ++n) saved.view.columnWidths.push_back(in.integer());
}

bool ReadSort(Reader& in, SavedState& saved) {
    saved.view.sortColumn = in.integer();
    const std::uint64_t order = in.varint();
    saved.view.sortOrder = order == 1 ? SortOrder::Descending : SortOrder::Ascending;
    return saved.view.sortColumn >= -1 && order <= 1;
}

bool ReadRecords(Reader& in, SavedState& saved) {
    // A record takes at least three bytes: one each for parent, occurrence and key length, the key
    // itself possibly empty.
    const std::size_t count = in.count(3);
    saved.records.reserve(count);
    for (std::size_t n = 0; n < count && !in.failed(); ++n) {
        Record record{};
        record.parent = in.varint();
        record.occurrence = in.varint();
        record.key = in.bytes(in.varint());
        // Record n may name at most n, which stands for record n - 1; the first must therefore be
        // a root. RecordFinder::find relies on this when it indexes `found`.
        if (record.parent > n) return false;
        saved.records.push_back(record);
    }
    return true;
}

void ReadOpen(Reader& in, SavedState& saved) {
    const std::size_t count = in.count(1);
    saved.open.reserve(count);
    for (std::size_t n = 0; n < count; ++n) saved.open.push_back(in.varint());
}

// False means a value out of range. A payload that runs short still returns true here in most
// cases, and the caller catches it with readExactly().
bool ReadField(std::uint64_t field, Reader& in, SavedState& saved) {
    switch (field) {
        case Widths:
            ReadWidths(in, saved);
            return true;
        case Sort:
            return ReadSort(in, saved);
        case Nodes:
            return ReadRecords(in, saved);
        case Open:
            ReadOpen(in, saved);
            return true;
        case Selected:
            saved.selected = in.varint();
            return true;
        case Top:
            saved.top = in.varint();
            return true;
        default:
            return true;
    }
}

std::optional<SavedState> ReadState(std::string_view bytes) {
    Reader in(bytes);
    if (in.bytes(Magic.size()) != Magic) return std::nullopt;
    const std::string_view version = in.bytes(2);
    // The failure check comes first: on bytes cut short `version` is empty and has no element 0.
    if (in.failed() || static_cast<unsigned char>(version[0]) != Major) return std::nullopt;
    SavedState saved;
    bool seen[FieldsKnown] = {};
    // A failed read gives 0, the same as End, so cut bytes also leave the loop; the readExactly()
    // after it refuses them.
    for (std::uint64_t field = in.varint(); field != End; field = in.varint()) {
        // A reader of its own confines a field to its stated length, whatever its contents claim.
        Reader payload(in.bytes(in.varint()));
        if (in.failed()) return std::nullopt;
        if (field >= FieldsKnown) continue;  // added by a later version
        if (seen[field]) return std::nullopt;
        seen[field] = true;
        if (!ReadField(field, payload, saved) || !payload.readExactly()) return std::nullopt;
    }
    if (!in.readExactly()) return std::nullopt;
    const std::uint64_t records = saved.records.size();
    // Indexes are checked after all fields are read, since the open, selected or top field may
    // come before the nodes.
    for (std::uint64_t index : saved.open) {
        if (index >= records) return std::nullopt;
    }
    if ((saved.selected && *saved.selected >= records) || (saved.top && *saved.top >= records)) {
        return std::nullopt;
    }
    return saved;
}

// Finds the records' nodes in the tree, indexing each parent's children by
// key the first time a record looks among them.
class RecordFinder {
public:
    RecordFinder(const TreeNodes& nodes, const NodeKey& key) : nodes_(nodes), key_(key) {}

    // The result runs parallel to the records, with NoNode for those not found.
    std::vector<NodeId> find(const std::vector<Record>& records) {
        std::vector<NodeId> found;
        found.reserve(records.size());
        for (const Record& record : records) {
            const NodeId parent =
                record.parent == 0 ? NoNode : found[static_cast<std::size_t>(record.parent - 1)];
            // A lost parent must not reach child(), where NoNode means the roots: its children
            // would be looked up among the root nodes.
            found.push_back(record.parent != 0 && parent == NoNode ? NoNode : child(parent, record));
        }
        return found;
    }

private:
    using ChildrenByKey = std::unordered_map<std::string, std::vector<NodeId>>;

    NodeId child(NodeId parent, const Record& record) {
        auto indexed = children_.find(parent);
        if (indexed == children_.end()) indexed = children_.emplace(parent, index(parent)).first;
        const auto same = indexed->second.find(std::string(record.key));
        if (same == indexed->second.end() || record.occurrence >= same->second.size()) return NoNode;
        return same->second[static_cast<std::size_t>(record.occurrence)];
    }

    ChildrenByKey index(NodeId parent) const {
        ChildrenByKey byKey;
        for (NodeId child = parent == NoNode ? nodes_.firstRoot() : nodes_.firstChild(parent);
             child != NoNode; child = nodes_.nextSibling(child)) {
            // Pushed in sibling order, so a node's place in the list equals the occurrence
            // PathRecords::nameOf gave it.
            byKey[key_(child)].push_back(child);
        }
        return byKey;
    }

    const TreeNodes& nodes_;
    const NodeKey& key_;
    // By parent, NoNode for the roots.
    std::unordered_map<NodeId, ChildrenByKey> children_;
};

}  // namespace

std::string EncodeViewState(const TreeNodes& nodes, const ViewState& state, const NodeKey& key) {
    PathRecords records(nodes, key);
    std::string open;
    std::size_t openCount = 0;
    for (NodeId node : state.openNodes) {
        if (!nodes.contains(node)) continue;
        PutVarint(open, records.recordOf(node));
        // Counted separately because nodes left out make the list shorter than openNodes.
        ++openCount;
    }
    std::string selected;
    if (nodes.contains(state.selectedNode)) PutVarint(selected, records.recordOf(state.selectedNode));
    std::string top;
    if (nodes.contains(state.topNode)) PutVarint(top, records.recordOf(state.topNode));

    std::string widths;
    PutVarint(widths, state.columnWidths.size());
    for (int width : state.columnWidths) PutSigned(widths, width);
    std::string sort;
    PutSigned(sort, state.sortColumn);
    PutVarint(sort, state.sortOrder == SortOrder::Descending ? 1 : 0);
    std::string openField;
    PutVarint(openField, openCount);
    openField += open;

    std::string bytes(Magic);
    bytes += static_cast<char>(Major);
    bytes += static_cast<char>(Minor);
    PutField(bytes, Widths, widths);
    PutField(bytes, Sort, sort);
    // Written after the open, selected and top payloads have been built, since building them is
    // what adds the records.
    PutField(bytes, Nodes, records.field());
    PutField(bytes, Open, openField);
    // Any index, 0 included, takes at least one byte, so an empty payload means there was no node
    // to save.
    if (!selected.empty()) PutField(bytes, Selected, selected);
    if (!top.empty()) PutField(bytes, Top, top);
    PutVarint(bytes, End);
    return bytes;
}

std::optional<ViewState> DecodeViewState(const TreeNodes& nodes, std::string_view bytes, const NodeKey& key) {
    std::optional<SavedState> saved = ReadState(bytes);
    if (!saved) return std::nullopt;
    const std::vector<NodeId> found = RecordFinder(nodes, key).find(saved->records);
    ViewState state = std::move(saved->view);
    const auto at = [&found](std::uint64_t index) { return found[static_cast<std::size_t>(index)]; };
    for (std::uint64_t index : saved->open) {
        if (at(index) != NoNode) state.openNodes.push_back(at(index));
    }
    if (saved->selected) state.selectedNode = at(*saved->selected);
    if (saved->top) state.topNode = at(*saved->top);
    return state;
}

}  // namespace corvane
