// A header: a row of sections, each a caption with a stored width, whose
// borders the user may drag to resize the sections. It paints a plain look of
// its own, which a subclass can replace entirely with the geometry and the
// frame painting offered here.
//
// Coordinates of sections are client coordinates: 0 is just inside the frame.
#pragma once

#include <QCursor>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "corvane/core/control/border_style.h"

class QPainter;

namespace corvane {

class HeaderBase : public QWidget {
    Q_OBJECT

public:
    using SizedEvent = std::function<void(HeaderBase& sender, int section, int width)>;

    // The stored width of a section until code or a drag sets another.
    static constexpr int DefaultSectionWidth = 64;
    // How far, in pixels, the pointer may be left or right of a border and
    // still grab it.
    static constexpr int BorderGrabDistance = 3;

    // 250 x 25 pixels, resizable sections, a single frame, no sections.
    explicit HeaderBase(QWidget* parent = nullptr);

    // Indexes out of range are ignored: reads give 0 or an empty caption,
    // writes do nothing.
    int sectionCount() const;
    void addSection(std::string caption);
    void clearSections();
    std::string sectionCaption(int index) const;
    // The last section reads as the client width less the widths of all the
    // others, so that it reaches the right end; that can be 0 or negative.
    // Its stored width matters again once another section follows it.
    int sectionWidth(int index) const;
    void setSectionWidth(int index, int width);
    // The part of the section that lies in the client area, in client
    // coordinates and as high as the client area. Empty when the section
    // lies outside it, has no width or does not exist.
    QRect sectionRect(int index) const;

    // How far the sections are scrolled to the left, so that they follow a
    // view below the header that scrolls sideways: section 0 begins at
    // client x -offset, and the last still reaches the right end.
    int offset() const { return offset_; }
    void setOffset(int offset);

    bool allowResize() const { return allowResize_; }
    // Turning it off also ends a drag in progress, without OnSized.
    void setAllowResize(bool allow);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);

    // The area inside the frame, in widget coordinates: its top-left corner
    // is client (0, 0).
    QRect clientRect() const;
    int clientWidth() const;
    int clientHeight() const;

    // The section whose right border is being dragged, or -1.
    int draggedSection() const { return dragSection_; }

    // Raised when the button is released at the end of a drag, with the
    // section and its new width; the signal sized follows.
    SizedEvent OnSized;

signals:
    void sized(int section, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A left press on a border starts a drag, and that is all a press does,
    // so a subclass can call this first and then handle the press itself.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QPoint toClient(QPoint widgetPoint) const;
    // The frame of bsSingle, in widget coordinates; nothing for bsNone.
    void paintFrame(QPainter& painter) const;
    // A one-pixel raised edge inside the rectangle, in the painter's
    // coordinates: light at the top and left, dark at the bottom and right.
    void paintRaisedBevel(QPainter& painter, const QRect& rect) const;

public:
    // Whether a press started dragging a section's border.
    bool dragging() const { return dragSection_ >= 0; }

private:
    struct Section {
        std::string caption;
        int width;
    };

    bool isSection(int index) const;
    // In client coordinates, scrolled by the offset.
    std::int64_t sectionLeft(int index) const;
    int borderNear(int clientX) const;
    void followPointer(int clientX);
    void finishDrag(int clientX);
    void showSizingCursor(bool sizing);
    void paintSection(QPainter& painter, const QRect& rect, const std::string& caption) const;

    std::vector<Section> sections_;
    int offset_ = 0;
    bool allowResize_ = true;
    BorderStyle borderStyle_ = bsSingle;
    int dragSection_ = -1;
    // The pointer's distance from the border when the drag started, kept so
    // that the border does not jump to the pointer.
    int dragOffset_ = 0;
    bool sizingCursorShown_ = false;
    // The cursor set on the widget before the sizing cursor, if any.
    std::optional<QCursor> savedCursor_;
};

}  // namespace corvane
