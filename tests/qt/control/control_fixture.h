// What the control tests share: a form stand-in holding the control, a control
// that records every rebuild of its header's sections, and ways to give it
// columns and to read its header back.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "corvane/qt/control/corvane.h"

// Rectangles in failure messages as x, y, width and height.
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

namespace corvane {

// A column as a rebuild of the header's sections found it.
struct ColumnSeen {
    int width;
    std::string caption;
    Font font;
};

// The control with its header rebuilds recorded, together with the columns
// each rebuild saw: the writers and the collection notify at different
// moments of a change, and the columns show which.
class CountingCorvane : public TCorvane {
public:
    using TCorvane::TCorvane;

    void SyncHeaderSections() override {
        std::vector<ColumnSeen> seen;
        for (int i = 0; i < columns().Count(); ++i) {
            const TColumnItem& column = columns().Items(i);
            seen.push_back({column.width(), column.header(), column.font()});
        }
        rebuilds.push_back(std::move(seen));
        TCorvane::SyncHeaderSections();
    }

    // The scroll handler, for positions that scrolling itself cannot repeat.
    using TCorvane::horizontalScrolled;

    int rebuildCount() const { return static_cast<int>(rebuilds.size()); }

    std::vector<std::vector<ColumnSeen>> rebuilds;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }

    int paints = 0;
};

// The font a form made as the demo's sets: 8 points of "MS Sans Serif".
inline QFont FormQFont() {
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    return font;
}

// A form stand-in with the control in it, in the font the demo's form sets,
// which its control and header follow. The form is not shown unless a test
// needs real geometry, painting or mouse input.
class ControlTest : public testing::Test {
protected:
    ControlTest() {
        form.resize(700, 500);
        form.setFont(FormQFont());
    }

    void showForm() {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Columns with these widths, captioned "C0", "C1", ...
    void addColumns(const std::vector<int>& widths) {
        for (int width : widths) {
            TColumnItem& column = control->columns().Add();
            column.setWidth(width);
            column.setHeader("C" + std::to_string(column.index()));
        }
    }

    TCVHeader* header() const { return control->HeaderControl(); }

    // The stored width of every section, the last one's computed as the
    // header computes it.
    static std::vector<int> sectionWidths(const TCVHeader& header) {
        std::vector<int> widths;
        for (int i = 0; i < header.sectionCount(); ++i) widths.push_back(header.sectionWidth(i));
        return widths;
    }

    static std::vector<std::string> sectionCaptions(const TCVHeader& header) {
        std::vector<std::string> captions;
        for (int i = 0; i < header.sectionCount(); ++i) captions.push_back(header.sectionCaption(i));
        return captions;
    }

    // Lets queued repaints happen, so that a count of paints starts clean.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    QWidget form;
    CountingCorvane* control = new CountingCorvane(&form);
};

// A link event as a test saw it: which one, the node and the target.
struct SeenAnchor {
    std::string event;
    NodeId node;
    std::string anchor;
    bool operator==(const SeenAnchor& other) const {
        return event == other.event && node == other.node && anchor == other.anchor;
    }
};

inline void PrintTo(const SeenAnchor& seen, std::ostream* out) {
    *out << seen.event << "(" << seen.node << ", " << seen.anchor << ")";
}

// The link events a control raises, as callbacks ("enter", "exit", "click")
// and as signals, each in the order they came.
class AnchorLog {
public:
    void attach(TCorvane& control) {
        control.OnAnchorEnter = record(control, "enter");
        control.OnAnchorExit = record(control, "exit");
        control.OnAnchorClick = record(control, "click");
        QObject::connect(&control, &TCorvane::anchorEntered, emitted("enter"));
        QObject::connect(&control, &TCorvane::anchorExited, emitted("exit"));
        QObject::connect(&control, &TCorvane::anchorClicked, emitted("click"));
    }

    std::vector<SeenAnchor> events;
    std::vector<SeenAnchor> signalsSeen;

private:
    TAnchorEvent record(TCorvane& control, std::string name) {
        return [this, &control, name](QObject* sender, NodeId node, std::string anchor) {
            EXPECT_EQ(sender, &control);
            events.push_back({name, node, std::move(anchor)});
        };
    }
    std::function<void(NodeId, const std::string&)> emitted(std::string name) {
        return [this, name](NodeId node, const std::string& anchor) {
            signalsSeen.push_back({name, node, anchor});
        };
    }
};

// Names a parameterised test after its case's name.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

inline Font MakeFont(std::string name, std::int32_t height, TColor color) {
    Font font;
    font.name = std::move(name);
    font.height = height;
    font.color = color;
    return font;
}

}  // namespace corvane
