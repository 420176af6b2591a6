#include "corvane/core/model/outline_file.h"

#include <stdexcept>

#include "corvane/core/model/file_bytes.h"
#include "corvane/core/model/new_nodes.h"
#include "corvane/core/model/outline_lines.h"

namespace corvane {
namespace {

// The leading TABs and SPACEs: each is one level.
std::size_t IndentOf(std::string_view line) {
    std::size_t indent = 0;
    while (indent < line.size() && (line[indent] == '\t' || line[indent] == ' ')) ++indent;
    return indent;
}

// Adds a node for each line of an outline, in order. Places each new node by
// comparing its level with the depth of the node made from the line before:
// a sibling at the same depth, a child one level deeper, the sibling of an
// ancestor when shallower.
class OutlineBuilder {
public:
    explicit OutlineBuilder(NewNodes& nodes) : nodes_(nodes) {}

    void add(std::string_view line) {
        const std::size_t indent = IndentOf(line);
        add(static_cast<int>(indent), line.substr(indent));
    }

private:
    void add(int level, std::string_view text) {
        if (previous_ == NoNode) {
            previous_ = nodes_.addRoot(text);
            return;
        }
        const TreeNodes& built = nodes_.nodes();
        int depth = built.level(previous_);
        if (level > depth + 1) {
            throw std::runtime_error("Invalid level (" + std::to_string(level) + ") for item \"" +
                                     std::string(text) + "\"");
        }
        if (level == depth + 1) {
            previous_ = nodes_.addChild(previous_, text);
            return;
        }
        NodeId sibling = previous_;
        for (; depth > level; --depth) sibling = built.parent(sibling);
        const NodeId parent = built.parent(sibling);
        previous_ = parent == NoNode ? nodes_.addRoot(text) : nodes_.addChild(parent, text);
    }

    NewNodes& nodes_;
    NodeId previous_ = NoNode;
};

// Builds the nodes of an outline aside as its text arrives; they take the
// tree's place at the end. A build that fails on a line still gives the tree
// the nodes made before it, then reports the failure.
class OutlineLoad {
public:
    explicit OutlineLoad(NodeModel& model) : nodes_(model) {}

    NewNodes& nodes() { return nodes_; }
    // The text now holds `text`: adds the nodes of the lines completed.
    void grow(std::string_view text) {
        build([&] { lines_.grow(text, [this](std::string_view line) { builder_.add(line); }); });
    }
    // The text is complete: adds the rest and gives the tree the nodes.
    void finish(std::string_view text) {
        build([&] { lines_.finish(text, [this](std::string_view line) { builder_.add(line); }); });
        nodes_.handOver();
    }

private:
    template <typename Build>
    void build(const Build& lines) {
        try {
            lines();
        } catch (...) {
            nodes_.handOver();
            throw;
        }
    }

    NewNodes nodes_;
    LineScanner lines_;
    OutlineBuilder builder_{nodes_};
};

}  // namespace

void LoadOutline(NodeModel& model, std::string_view outline) {
    OutlineLoad(model).finish(outline);
}

// Each piece read is cut into lines and nodes while it is still in the
// processor's cache. The node store takes over the buffer before it is read
// into, so that every node's text stays where its line has it: the line
// without its indent and its line end. A node whose text changes later gets
// the new text elsewhere, so the bytes are never written over.
void LoadOutlineFile(NodeModel& model, const std::string& fileName, std::uint64_t maxBytes) {
    FileReader reader(fileName);
    if (!reader.error().empty()) throw std::runtime_error("Cannot open file " + fileName);
    if (reader.size() > maxBytes) {
        throw std::runtime_error("File " + fileName +
                                 " is too large to load: " + std::to_string(reader.size()) +
                                 " bytes, more than " + std::to_string(maxBytes));
    }
    ByteBlock bytes = ByteBlock::Mapped(static_cast<std::size_t>(reader.size()));
    char* const buffer = bytes.data();
    OutlineLoad load(model);
    load.nodes().adoptTexts(std::move(bytes));
    const std::size_t read = reader.readInto(buffer, [&load](std::string_view text) { load.grow(text); });
    // The tree keeps its nodes when the file cannot be read to its end.
    if (!reader.error().empty()) throw std::runtime_error("Cannot open file " + fileName);
    load.finish(std::string_view(buffer, read));
}

}  // namespace corvane
