// The model tells its views of every change as it happens, of a batch's end
// once, and of a load's steps; a change it refuses tells nobody.
#include "corvane/core/model/node_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "corvane/core/model/new_nodes.h"
#include "corvane/core/model/outline_file.h"
#include "corvane/core/model/tree_nodes.h"

namespace corvane {
namespace {

std::string Name(NodeId node) {
    return node == NoNode ? "roots" : std::to_string(node);
}

// Every notice as a line: "added 3", "text 1", "loaded 0 A", ...
class NoticeLog : public NodeObserver {
public:
    void nodeAdded(NodeId node) override { notices.push_back("added " + std::to_string(node)); }
    void nodeRemoving(NodeId node) override { notices.push_back("removing " + std::to_string(node)); }
    void nodeRemoved(NodeId node, NodeId parent) override {
        notices.push_back("removed " + std::to_string(node) + " from " + Name(parent));
    }
    void nodeMoving(NodeId node) override { notices.push_back("moving " + std::to_string(node)); }
    void nodeMoved(NodeId node, NodeId oldParent) override {
        notices.push_back("moved " + std::to_string(node) + " from " + Name(oldParent));
    }
    void childrenReordered(NodeId parent, bool recursive) override {
        notices.push_back("reordered " + Name(parent) + (recursive ? " and below" : ""));
    }
    void nodeChanged(NodeId node, NodeChange change) override {
        static const char* const names[] = {"text ", "picture ", "button "};
        notices.push_back(names[static_cast<int>(change)] + std::to_string(node));
    }
    void nodesCleared() override { notices.push_back("cleared"); }
    void updateBegan() override { notices.push_back("began"); }
    void updateEnded() override { notices.push_back("ended"); }
    void loadStarted() override { notices.push_back("load"); }
    void rootLoaded(NodeId root, std::string_view text) override {
        notices.push_back("loaded " + std::to_string(root) + " " + std::string(text));
    }
    void nodesReplaced() override { notices.push_back("replaced"); }
    void loadAbandoned() override { notices.push_back("abandoned"); }

    std::vector<std::string> notices;
};

using Notices = std::vector<std::string>;

class ModelNotices : public testing::Test {
protected:
    ModelNotices() { model.addObserver(log); }

    NodeModel model;
    NoticeLog log;
};

TEST_F(ModelNotices, EveryChangeIsToldAsItHappens) {
    const NodeId a = model.addRoot("A");
    const NodeId b = model.addChild(a, "B");
    model.setText(b, "B2");
    model.setImageIndex(a, 3);
    model.clear();
    EXPECT_EQ(log.notices, (Notices{"added 0", "added 1", "text 1", "picture 0", "cleared"}));
    EXPECT_EQ(model.nodes().size(), 0u);
}

TEST_F(ModelNotices, ABatchIsToldOnceAtItsOutermostEnds) {
    model.beginUpdate();
    model.beginUpdate();
    model.addRoot("A");
    model.endUpdate();
    EXPECT_TRUE(model.updating());
    model.endUpdate();
    model.endUpdate();  // one end too many changes nothing
    EXPECT_FALSE(model.updating());
    EXPECT_EQ(log.notices, (Notices{"began", "added 0", "ended"}));
}

TEST_F(ModelNotices, ARefusedChangeTellsNobody) {
    model.addRoot("A");
    log.notices.clear();
    EXPECT_THROW(model.addChild(9, "X"), std::invalid_argument);
    EXPECT_EQ(log.notices, Notices{});
    EXPECT_EQ(model.nodes().size(), 1u);
}

TEST_F(ModelNotices, AViewThatStopsIsToldNothingMore) {
    NoticeLog other;
    model.addObserver(other);
    model.removeObserver(log);
    model.addRoot("A");
    EXPECT_EQ(log.notices, Notices{});
    EXPECT_EQ(other.notices, Notices{"added 0"});
}

// Roots are told with their texts while the load builds them aside; the
// model's nodes stay until the hand-over.
TEST_F(ModelNotices, ALoadTellsItsRootsAndThenReplacesTheNodes) {
    model.addRoot("old");
    log.notices.clear();
    LoadOutline(model, "A\n\tB\nC");
    EXPECT_EQ(log.notices, (Notices{"load", "loaded 0 A", "loaded 2 C", "replaced"}));
    EXPECT_EQ(model.nodes().text(1), "B");
}

TEST_F(ModelNotices, ALoadThatIsNotHandedOverIsAbandoned) {
    model.addRoot("kept");
    log.notices.clear();
    {
        NewNodes aside(model);
        aside.addRoot("new");
        EXPECT_EQ(model.nodes().text(0), "kept");
    }
    EXPECT_EQ(log.notices, (Notices{"load", "loaded 0 new", "abandoned"}));
    EXPECT_EQ(model.nodes().text(0), "kept");
}

}  // namespace
}  // namespace corvane
