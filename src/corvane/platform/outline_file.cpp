#include "corvane/platform/outline_file.h"

#include <stdexcept>

#include "corvane/platform/file_bytes.h"
#include "corvane/platform/tree_view_base.h"

namespace corvane {
namespace {

// The text up to the first NUL: the rest of a file after one is not read.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The next line from the front of rest, without its line end.
std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        const std::string_view line = rest;
        rest = {};
        return line;
    }
    const std::string_view line = rest.substr(0, end);
    const std::size_t next =
        (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ? end + 2 : end + 1;
    rest.remove_prefix(next);
    return line;
}

// Places each new node by comparing its level with the depth of the node
// made from the line before: a sibling at the same depth, a child one level
// deeper, the sibling of an ancestor when shallower.
class OutlineBuilder {
public:
    explicit OutlineBuilder(TreeViewBase& tree) : tree_(tree) {}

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

private:
    TreeViewBase& tree_;
    NodeId previous_ = NoNode;
};

}  // namespace

void LoadOutline(TreeViewBase& tree, std::string_view outline) {
    struct BatchUpdate {
        TreeViewBase& tree;
        ~BatchUpdate() { tree.endUpdate(); }
    };
    tree.beginUpdate();
    BatchUpdate batch{tree};
    tree.clearNodes();
    OutlineBuilder builder(tree);
    std::string_view rest = UpToNul(outline);
    // A line end at the very end of the text adds no empty line.
    while (!rest.empty()) {
        const std::string_view line = NextLine(rest);
        const std::size_t indent = line.find_first_not_of("\t ");
        const std::size_t level = indent == std::string_view::npos ? line.size() : indent;
        builder.add(static_cast<int>(level), line.substr(level));
    }
}

void LoadOutlineFile(TreeViewBase& tree, const std::string& fileName) {
    const FileBytes file = ReadFileBytes(fileName);
    if (!file.error.empty()) throw std::runtime_error("Cannot open file " + fileName);
    LoadOutline(tree, file.bytes);
}

}  // namespace corvane
