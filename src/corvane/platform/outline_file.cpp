#include "corvane/platform/outline_file.h"

#include <stdexcept>

#include "corvane/platform/file_bytes.h"
#include "corvane/platform/outline_lines.h"
#include "corvane/platform/tree_view_base.h"

namespace corvane {
namespace {

// The leading TABs and SPACEs: each is one level.
std::size_t IndentOf(std::string_view line) {
    std::size_t indent = 0;
    while (indent < line.size() && (line[indent] == '\t' || line[indent] == ' ')) ++indent;
    return indent;
}

// Places each new node by comparing its level with the depth of the node
// made from the line before: a sibling at the same depth, a child one level
// deeper, the sibling of an ancestor when shallower.
class OutlineBuilder {
public:
    explicit OutlineBuilder(TreeViewBase& tree) : tree_(tree) {}

    void add(std::string_view line) {
        const std::size_t indent = IndentOf(line);
        add(static_cast<int>(indent), line.substr(indent));
    }

private:
    void add(int level, std::string_view text) {
        if (previous_ == NoNode) {
            previous_ = tree_.addRoot(text);
            return;
        }
        const TreeNodes& nodes = tree_.nodes();
        int depth = nodes.level(previous_);
        if (level > depth + 1) {
            throw std::runtime_error("Invalid level (" + std::to_string(level) + ") for item \"" +
                                     std::string(text) + "\"");
        }
        if (level == depth + 1) {
            previous_ = tree_.addChild(previous_, text);
            return;
        }
        NodeId sibling = previous_;
        for (; depth > level; --depth) sibling = nodes.parent(sibling);
        const NodeId parent = nodes.parent(sibling);
        previous_ = parent == NoNode ? tree_.addRoot(text) : tree_.addChild(parent, text);
    }

    TreeViewBase& tree_;
    NodeId previous_ = NoNode;
};

// The tree view offers its node store read-only, and every node is added
// through the view. Through the store the loader only makes room for the
// nodes and hands over the bytes read, which changes no node the view knows.
TreeNodes& NodeStoreOf(TreeViewBase& tree) {
    return const_cast<TreeNodes&>(tree.nodes());
}

// An outline's bytes and the text in them up to the first NUL, with the
// number of lines in that text. When `owner` holds the bytes, the node store
// takes them over and each node's text stays where its line has it: the line
// without its indent and its line end. A node whose text changes later gets
// the new text elsewhere, so the bytes are never written over.
struct OutlineBytes {
    std::unique_ptr<char[]> owner;  // empty: the texts are copied
    std::size_t ownedSize = 0;
    std::string_view text;
    std::size_t lines = 0;
};

void LoadLines(TreeViewBase& tree, OutlineBytes outline) {
    struct BatchUpdate {
        TreeViewBase& tree;
        ~BatchUpdate() { tree.endUpdate(); }
    };
    tree.beginUpdate();
    BatchUpdate batch{tree};
    tree.clearNodes();
    TreeNodes& store = NodeStoreOf(tree);
    store.reserve(outline.lines);
    if (outline.owner) store.adoptTexts(std::move(outline.owner), outline.ownedSize);
    OutlineBuilder builder(tree);
    LineScanner().finish(outline.text, [&builder](std::string_view line) { builder.add(line); });
}

}  // namespace

void LoadOutline(TreeViewBase& tree, std::string_view outline) {
    LineCounter counter;
    counter.grow(outline);
    const std::size_t lines = counter.finish(outline);
    LoadLines(tree, {nullptr, 0, outline.substr(0, counter.textSize()), lines});
}

// The lines are counted while the file is read, each piece still in the
// processor's cache, so that the node store can be given room for them all.
void LoadOutlineFile(TreeViewBase& tree, const std::string& fileName, std::uint64_t maxBytes) {
    FileReader reader(fileName);
    if (!reader.error().empty()) throw std::runtime_error("Cannot open file " + fileName);
    if (reader.size() > maxBytes) {
        throw std::runtime_error("File " + fileName +
                                 " is too large to load: " + std::to_string(reader.size()) +
                                 " bytes, more than " + std::to_string(maxBytes));
    }
    LineCounter counter;
    FileBytes file = reader.read([&counter](std::string_view read) { counter.grow(read); });
    if (!file.error.empty()) throw std::runtime_error("Cannot open file " + fileName);
    const std::string_view bytes = file.view();
    const std::size_t lines = counter.finish(bytes);
    LoadLines(tree, {std::move(file.bytes), file.size, bytes.substr(0, counter.textSize()), lines});
}

}  // namespace corvane
