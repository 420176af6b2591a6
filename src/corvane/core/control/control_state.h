// What ControlCore keeps besides its settings and columns: the hover state
// of links and where the pointer is, the cut cells of the last paint, the
// errors to report and the cell cache. Only the core's own files see it.
#pragma once

#include <optional>
#include <string>

#include "corvane/core/control/cell_cache.h"
#include "corvane/core/control/control_core.h"
#include "corvane/core/control/cut_cells.h"
#include "corvane/core/control/errors_once.h"
#include "corvane/core/control/link_hover.h"

namespace corvane {

struct ControlCore::State {
    // The hover state's steps go to the host.
    class HoverSteps : public LinkHover::Host {
    public:
        explicit HoverSteps(ControlCore& core) : core_(core) {}
        void linkEntered(NodeId node, const std::string& anchor) override { core_.linkEntered(node, anchor); }
        void linkExited(NodeId node, const std::string& anchor) override { core_.linkExited(node, anchor); }
        void showHandCursor(bool hand) override { core_.showHandCursor(hand); }

    private:
        ControlCore& core_;
    };

    explicit State(ControlCore& core) : hoverSteps(core), errors([&core] { core.scheduleErrorReport(); }) {}

    HoverSteps hoverSteps;
    LinkHover linkHover{hoverSteps};
    CutCells cutCells;
    ErrorsOnce errors;
    CellCache cellCache;
    std::optional<PointerPosition> pointer;
    // Where the cells of the paint going on stand.
    CellGeometry paintGeometry{{}, 0, 0};
};

}  // namespace corvane
