// The API both hosts share (core/control/control_api_cases.h), on Qt: the
// control in a shown form in the demo's form font, placed by SetBounds, its
// header above it.
#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "control_fixture.h"
#include "core/control/control_api_cases.h"
#include "core/control/live_tree_cases.h"
#include "core/control/sorting_cases.h"
#include "core/control/view_state_cases.h"
#include "corvane/qt.h"

namespace corvane {
namespace {

// Adapts the Qt control to the shared typed suites instantiated at the end, which take this class
// as their host type. Mouse actions become QTest events on the viewport or the header, and results
// come back as plain values such as pixels, node ids and integers. The control is placed before
// the form is shown, so a new host starts with a laid-out, exposed window.
class QtHost {
public:
    using Control = TCorvane;

    QtHost() {
        form_.resize(700, 500);
        form_.setFont(FormQFont());
        tree_->SetBounds(8, 24, 513, 200);
        form_.show();
        // EXPECT is needed here because a fatal ASSERT cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    }

    TCorvane& control() { return *tree_; }

    void press(int x, int y) { QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, QPoint(x, y)); }

    void pressHeader(int clientX) { QTest::mouseClick(header(), Qt::LeftButton, {}, headerPoint(clientX)); }

    // With columns 100 and 50 wide, dragging section 1 to 80 presses at 150 and releases at 180,
    // which is 80 past the section's left edge at 100.
    void dragBorder(int section, int toWidth) {
        int left = 0;
        for (int i = 0; i < section; ++i) left += tree_->columns().Items(i).width();
        const int border = left + tree_->columns().Items(section).width();
        QTest::mousePress(header(), Qt::LeftButton, {}, headerPoint(border));
        QTest::mouseMove(header(), headerPoint(left + toWidth));
        QTest::mouseRelease(header(), Qt::LeftButton, {}, headerPoint(left + toWidth));
    }

    void giveNodePictures(int width) {
        // A width of zero or less takes the pictures away by passing null. The list is owned here,
        // since the control gets only a raw pointer.
        pictures_ = width > 0 ? std::make_unique<TImageList>(width, 16) : nullptr;
        tree_->setImages(pictures_.get());
    }

    void pump() { QCoreApplication::processEvents(); }

    void scrollDown(int rows) {
        tree_->verticalScrollBar()->setValue(tree_->verticalScrollBar()->value() + rows);
        pump();
    }

    HeaderPixels headerPixels() {
        const QImage image = header()->grab(header()->clientRect()).toImage();
        HeaderPixels pixels{image.width(), image.height(), {}};
        for (int y = 0; y < image.height(); ++y) {
            // Pixels are stored row by row, so (x, y) is at y * width + x, with the alpha byte
            // masked off.
            for (int x = 0; x < image.width(); ++x) pixels.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
        }
        return pixels;
    }

    std::vector<NodeId> shownRows() {
        std::vector<NodeId> rows;
        for (std::size_t row = 0; row < tree_->visibleRowCount(); ++row)
            rows.push_back(tree_->nodeAtRow(row));
        return rows;
    }

    void setData(NodeId node, std::uintptr_t value) {
        // Zero is stored as an invalid QVariant and data() reads that back as 0, so zero and no
        // data look the same.
        tree_->setNodeData(node,
                           value == 0 ? QVariant() : QVariant::fromValue(static_cast<qulonglong>(value)));
    }
    std::uintptr_t data(NodeId node) {
        const QVariant value = tree_->nodeData(node);
        return value.isValid() ? static_cast<std::uintptr_t>(value.toULongLong()) : 0;
    }

private:
    TCVHeader* header() const { return tree_->HeaderControl(); }
    QPoint headerPoint(int clientX) const {
        return header()->clientRect().topLeft() + QPoint(clientX, header()->clientHeight() / 2);
    }

    QWidget form_;
    // The form owns the control as its child, and form_ must stay declared first because this
    // initializer uses it.
    TCorvane* tree_ = new TCorvane(&form_);
    std::unique_ptr<TImageList> pictures_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ControlApi, QtHost);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ControlApiLiveTree, QtHost);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ControlApiSorting, QtHost);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ControlApiViewState, QtHost);

}  // namespace
}  // namespace corvane
