// The hover state machine of links, step by step: what each move raises, in
// which order, and what the cursor does.
#include "corvane/core/control/link_hover.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// Records what the hover logic tells its host, as readable steps in the order of the calls. Each
// test moves the pointer by naming a node and an anchor, an empty anchor meaning plain text, then
// takes the steps and compares them whole, so an extra or misplaced call fails too. An exit step
// also asks the hover object for its last anchor during the callback, which shows that the old
// link is still remembered at that moment. The recorder therefore has to be given the hover object
// before the first exit.
class RecordingHost : public LinkHover::Host {
public:
    explicit RecordingHost(const LinkHover* hover = nullptr) : hover_(hover) {}
    void watch(const LinkHover& hover) { hover_ = &hover; }

    void linkEntered(NodeId node, const std::string& anchor) override {
        steps.push_back("enter " + std::to_string(node) + " " + anchor);
    }
    void linkExited(NodeId node, const std::string& anchor) override {
        steps.push_back("exit " + std::to_string(node) + " " + anchor + " (last " + hover_->lastAnchor() +
                        ")");
    }
    void showHandCursor(bool hand) override { steps.push_back(hand ? "hand" : "arrow"); }

    std::vector<std::string> steps;

private:
    const LinkHover* hover_;
};

struct HoverFixture : testing::Test {
    // Declared before the hover object, which is constructed from it. The pointer back can only be
    // set once both exist, hence SetUp.
    RecordingHost host;
    LinkHover hover{host};
    void SetUp() override { host.watch(hover); }
    // Hands over the steps and leaves the list empty, so the next check sees only what came after.
    std::vector<std::string> take() { return std::exchange(host.steps, {}); }
};

using Steps = std::vector<std::string>;

TEST_F(HoverFixture, EnteringALinkRaisesEnterAndShowsTheHand) {
    hover.moved(3, "https://a");
    EXPECT_EQ(take(), (Steps{"enter 3 https://a", "hand"}));
    EXPECT_TRUE(hover.onLink());
    EXPECT_EQ(hover.lastAnchor(), "https://a");
}

TEST_F(HoverFixture, MovingWithinTheSameLinkRaisesNothing) {
    hover.moved(3, "https://a");
    take();
    hover.moved(3, "https://a");
    hover.moved(4, "https://a");  // the same target on another node is the same link
    EXPECT_EQ(take(), Steps{});
}

TEST_F(HoverFixture, StraightFromLinkToLinkExitsTheOldThenEntersTheNew) {
    hover.moved(3, "one");
    take();
    hover.moved(5, "two");
    // The exit names node 5, where the pointer is now, although the link was entered on node 3.
    EXPECT_EQ(take(), (Steps{"exit 5 one (last one)", "enter 5 two"})) << "the hand stays";
    EXPECT_EQ(hover.lastAnchor(), "two");
}

TEST_F(HoverFixture, OntoPlainTextExitsNamingThatNodeAndGivesTheCursorBack) {
    hover.moved(3, "one");
    take();
    hover.moved(7, "");
    EXPECT_EQ(take(), (Steps{"exit 7 one (last one)", "arrow"}));
    EXPECT_EQ(hover.lastAnchor(), "");
    EXPECT_FALSE(hover.onLink());
    hover.moved(8, "");
    EXPECT_EQ(take(), Steps{}) << "nothing more to leave";
}

TEST_F(HoverFixture, OffTheRowsExitsNamingTheNodeTheLinkWasOn) {
    hover.moved(3, "one");
    // Raises nothing but still moves the remembered node from 3 to 4. Off the rows there is no new
    // node to name, so the exit reports 4.
    hover.moved(4, "one");
    take();
    hover.leftRows();
    EXPECT_EQ(take(), (Steps{"exit 4 one (last one)", "arrow"}));
    hover.leftRows();
    EXPECT_EQ(take(), Steps{});
}

TEST_F(HoverFixture, LeavingTheRowsWithoutALinkRaisesNothing) {
    // An empty anchor enters no link, so leaving the rows has nothing to exit and no cursor to
    // give back.
    hover.moved(3, "");
    hover.leftRows();
    EXPECT_EQ(take(), Steps{});
}

}  // namespace
}  // namespace corvane
