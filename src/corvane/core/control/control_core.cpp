/*
 * Ties together the control's settings, font, columns and nodes, and leaves the window system's
 * part to calls such as controlWidth and horizontalScrollPosition. A setter stores its value and
 * then reports through settingWritten; node calls go on to the node model. Questions about x
 * positions build a fresh CellGeometry from the current widths, gap and scroll. The cell cache and
 * the paint errors live in the separate state object.
 */
#include "corvane/core/control/control_core.h"

#include <algorithm>

#include "corvane/core/control/control_state.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/node_model.h"
#include "corvane/core/model/outline_file.h"
#include "corvane/renderer/pixels.h"

namespace corvane {

ControlCore::ControlCore()
    : columns_(controlFont_, [this] { columnsChanged(); }), state_(std::make_unique<State>(*this)) {}

ControlCore::~ControlCore() = default;

void ControlCore::setAnchorHint(bool hint) {
    // Compared before the assignment, which would make both sides equal. The write is reported
    // even when nothing changed, with the flag telling which; setters that return early report
    // only real changes.
    const bool changed = hint != settings_.anchorHint;
    settings_.anchorHint = hint;
    settingWritten(ControlSetting::AnchorHint, changed);
}

// Lines between columns want room: the cells keep 4 pixels free at their
// right with lines and 2 without.
void ControlCore::setColumnLines(bool lines) {
    if (lines == settings_.columnLines) return;
    settings_.columnLines = lines;
    // For a column ending at 100 the cell then stops at 96 and the line stands at 98; without
    // lines the cell runs to 98.
    settings_.cellGap = lines ? 4 : 2;
    settingWritten(ControlSetting::ColumnLines, true);
}

void ControlCore::setSeparator(std::string separator) {
    const bool changed = separator != settings_.separator;
    settings_.separator = std::move(separator);
    settingWritten(ControlSetting::Separator, changed);
}

void ControlCore::setURLColor(TColor color) {
    const bool changed = color != settings_.urlColor;
    settings_.urlColor = color;
    settingWritten(ControlSetting::URLColor, changed);
}

void ControlCore::setSelectionColor(TColor color) {
    const bool changed = color != settings_.selectionColor;
    settings_.selectionColor = color;
    settingWritten(ControlSetting::SelectionColor, changed);
}

void ControlCore::setSelectionFontColor(TColor color) {
    const bool changed = color != settings_.selectionFontColor;
    settings_.selectionFontColor = color;
    settingWritten(ControlSetting::SelectionFontColor, changed);
}

void ControlCore::setReadableColors(bool readable) {
    if (readable == settings_.readableColors) return;
    settings_.readableColors = readable;
    settingWritten(ControlSetting::ReadableColors, true);
}

void ControlCore::setElideCells(bool elide) {
    if (elide == settings_.elideCells) return;
    settings_.elideCells = elide;
    settingWritten(ControlSetting::ElideCells, true);
}

void ControlCore::setControlFont(const Font& font) {
    const bool changed = font != controlFont_;
    controlFont_ = font;
    // Set even when the font is the same as before: an explicit choice ends following, so later
    // followFont calls do nothing.
    controlFontSet_ = true;
    settingWritten(ControlSetting::ControlFont, changed);
}

void ControlCore::followFont(const Font& font) {
    if (controlFontSet()) return;
    const bool changed = font != controlFont_;
    // Both must be written together, or controlFontSet would take the followed font for one set by
    // hand and stop following.
    controlFont_ = followedFont_ = font;
    settingWritten(ControlSetting::ControlFont, changed);
}

// A font changed in place no longer is the one followed.
bool ControlCore::controlFontSet() const {
    return controlFontSet_ || controlFont_ != followedFont_;
}

int ControlCore::fittingHeaderHeight(const Font& captionFont) const {
    const std::unique_ptr<Canvas> probe = probeCanvas();
    // The font must be on the probe before measuring; the empty text stands for a line's height
    // without any caption.
    probe->font = captionFont;
    return FittingHeaderHeight(probe->textHeight(""));
}

NodeId ControlCore::addRoot(std::string_view text) {
    return insertNode(NoNode, NoNode, text);
}

NodeId ControlCore::addChild(NodeId parent, std::string_view text) {
    return insertNode(parent, NoNode, text);
}

void ControlCore::setNodeImageIndex(NodeId node, int index) {
    nodeModel().setImageIndex(node, index);
}

void ControlCore::clearNodes() {
    nodeModel().clear();
}

void ControlCore::beginUpdate() {
    // Batches the node model only; the columns count their own batches.
    nodeModel().beginUpdate();
}

void ControlCore::endUpdate() {
    nodeModel().endUpdate();
}

void ControlCore::LoadFromFile(const std::string& fileName) {
    LoadOutlineFile(nodeModel(), fileName);
    // The loaded nodes come in the file's order, so an active sort is applied again; a negative
    // sort column means there is none. If loading throws, no sorting takes place.
    if (sortColumn_ >= 0) sortChildren(NoNode, sortColumn_, sortOrder_, true);
}

const TreeNodes& ControlCore::shownNodes() const {
    return nodeModel().nodes();
}

int ControlCore::GetColumnWidth(int index) const {
    // The last column and any index outside the list give the control's width. With widths 100 50
    // 400, index 1 gives 50, but 2, 3 and -1 give the control's width, not 400.
    if (index >= 0 && index < columns_.Count() - 1) return columns_.Items(index).width();
    return controlWidth();
}

const Font& ControlCore::GetColumnFont(int index) const {
    return columns_.fontOf(index);
}

CellGeometry ControlCore::cellGeometry() const {
    // A snapshot: fetch it again after a change of width, gap or scroll.
    return columns_.geometry(controlWidth(), settings_.cellGap, horizontalScrollPosition());
}

bool ControlCore::inTreeColumn(int x) const {
    // Both sides are scrolled client positions: with two columns, the first 100 wide, and scroll
    // 30, x 69 is inside and 70 is not.
    return x < cellGeometry().right(0);
}

int ControlCore::columnsWidth() const {
    // Widths are stored unchecked, so a negative sum counts as 0; a huge one is clamped to the
    // pixel range.
    return ClampPixels(std::max(columns_.totalWidth(), 0LL));
}

std::string ControlCore::GetCellText(int index, std::string_view text) const {
    return std::string(CellOfText(text, index, settings_.separator));
}

int ControlCore::reachableCells() const {
    // Without columns a row still has cell 0, matching the geometry, where column 0 then spans the
    // control.
    return std::max(columns_.Count(), 1);
}

void ControlCore::reportPaintError(const std::string& message) {
    state_->errors.met(message);
}

void ControlCore::reportPendingErrors() {
    state_->errors.reportPending();
}

CellCache& ControlCore::cellCache() {
    return state_->cellCache;
}

}  // namespace corvane
