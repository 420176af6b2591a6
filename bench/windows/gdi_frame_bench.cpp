// corvane_gdi_frame_bench: one 513 x 337 frame of TreeList, the frame of
// corvane_row_bench on Win32: 20 rows in eight columns of typical markup, in
// trees of 1,000 and of 1,000,000 nodes, at the top of the tree and at its
// end, painted by the tree view into a 32-bit DIB through WM_PRINTCLIENT,
// custom draw and all. Beside it the same cells painted straight through
// GdiCanvas and DrawMarkup, without the tree view, which shows what the
// control's own cell drawing costs within the frame.
//
// Each case runs in a fresh process (the program starts itself with --case
// N), so that its first frame meets fonts and caches as a program's first
// paint does; it is reported apart from the frames after it. Times come from
// QueryPerformanceCounter. The load is reported in two parts: building the
// nodes, and handing them to the control, in which every root becomes a tree
// item. A case whose frame lacks the red price of the Golf
// rows, or does not show the rows it should, fails, and so does the program.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/frame_rows.h"
#include "corvane/core/control/node_cells.h"
#include "corvane/core/model/new_nodes.h"
#include "corvane/win32/control/tree_list.h"
#include "corvane/win32/dib_section.h"
#include "corvane/win32/gdi_canvas.h"
#include "demo/form_description.h"

namespace corvane {
namespace {

constexpr std::uint32_t Red = 0xFF0000;
// Where the tree stands in its form, as in corvane_row_bench.
constexpr int TreeLeft = 8;
constexpr int TreeTop = 24;
constexpr int TreeWidth = 513;
constexpr int TreeHeight = 337;

// The frames after the first: at least MinFrames, then until the time is
// spent or MaxFrames are painted.
constexpr int MinFrames = 20;
constexpr int MaxFrames = 2000;
constexpr double FramesMilliseconds = 2000;

enum class Painter { TreeView, CellsOnly };

struct Case {
    Painter painter;
    int nodes;
    bool atEnd;
};

// The cells do not depend on the tree's size: cells only is measured on the
// small tree.
const Case Cases[] = {
    {Painter::TreeView, 1000, false},    {Painter::TreeView, 1000, true},
    {Painter::TreeView, 1000000, false}, {Painter::TreeView, 1000000, true},
    {Painter::CellsOnly, 1000, false},   {Painter::CellsOnly, 1000, true},
};

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceCounter(&start_); }
    double milliseconds() const {
        LARGE_INTEGER now{};
        LARGE_INTEGER frequency{};
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
               static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER start_{};
};

struct Timings {
    double cold = 0;
    std::vector<double> frames;
};

Timings Measure(const std::function<void()>& paint) {
    Timings timings;
    Stopwatch first;
    paint();
    timings.cold = first.milliseconds();
    const Stopwatch all;
    while (static_cast<int>(timings.frames.size()) < MinFrames ||
           (all.milliseconds() < FramesMilliseconds && static_cast<int>(timings.frames.size()) < MaxFrames)) {
        const Stopwatch frame;
        paint();
        timings.frames.push_back(frame.milliseconds());
    }
    return timings;
}

HWND CreateForm() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"CorvaneBenchForm";
    if (!RegisterClassW(&windowClass)) return nullptr;
    return CreateWindowExW(0, L"CorvaneBenchForm", L"form", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640,
                           480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void AddColumns(TreeList& list) {
    ColumnList& columnList = list.columns();
    columnList.BeginUpdate();
    for (const FormColumn& stored : Corvane1Columns) {
        ColumnItem& column = columnList.Add();
        column.setHeader(stored.header);
        column.setWidth(stored.width);
    }
    columnList.EndUpdate();
}

// A brand and its 99 models for every hundred nodes, handed to the list as
// a loader hands them; the milliseconds building the nodes took, and the
// handing over, in which the roots become tree items.
std::pair<double, double> Fill(TreeList& list, int nodes) {
    const Stopwatch building;
    NewNodes added(list.model());
    for (int brand = 0; brand < nodes / 100; ++brand) {
        const NodeId parent = added.addRoot(FrameBrand);
        for (int model = 0; model < 99; ++model) added.addChild(parent, FrameModels[model % 3]);
    }
    const double built = building.milliseconds();
    const Stopwatch handing;
    added.handOver();
    return {built, handing.milliseconds()};
}

// A row wholly in view and where its first cell stands, found before the
// frames so that painting the cells asks the tree view nothing.
struct RowInView {
    NodeId node;
    TRect firstCell;
};

std::vector<RowInView> RowsInView(const TreeList& list, const RECT& client) {
    std::vector<RowInView> rows;
    const int height = list.itemHeight();
    for (int top = 0; top + height <= client.bottom; top += height) {
        const NodeId node = list.nodeAt(200, top + 1);
        rows.push_back({node, list.cellRect(node, 0)});
    }
    return rows;
}

// The cells of the rows in view as paintRow draws them, on the rows'
// background, and the lines between the columns; no tree view.
void PaintCells(const TreeList& list, const std::vector<RowInView>& rows, int treeWidth, HDC dc) {
    const CellGeometry cells = list.columns().geometry(treeWidth, list.cellGap());
    const DrawMarkupOptions options = DrawMarkupOptions::Painting(nullptr, clBlue);
    int bottom = 0;
    for (const auto& [node, first] : rows) {
        bottom = first.bottom;
        GdiCanvas canvas(dc);
        canvas.fillRect({first.left, first.top, treeWidth, first.bottom}, list.color());
        std::string_view text = list.nodes().text(node);
        int index = 0;
        do {
            canvas.font = list.columns().fontOf(index);
            canvas.brush.setColor(list.color());
            const std::string_view cell = SplitCell(text, list.separator());
            const TRect rect = cells.cell(index, first.left, first.top, first.bottom);
            if (rect.left < rect.right) {
                DrawMarkupResult result;
                DrawMarkup(canvas, cell, rect, options, result);
            }
            ++index;
        } while (!text.empty());
    }
    GdiCanvas canvas(dc);
    for (int k = 0; k < cells.lineCount(); ++k)
        canvas.drawLine(cells.lineX(k), 0, cells.lineX(k), bottom, clSilver);
}

bool HasRed(const DibSection& frame) {
    GdiFlush();
    const std::uint32_t* pixels = frame.pixels();
    return std::any_of(pixels, pixels + frame.width() * frame.height(),
                       [](std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == Red; });
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string CaseName(const Case& c) {
    std::string name = c.painter == Painter::TreeView ? "tree view" : "cells only";
    name += c.nodes == 1000 ? ", 1,000" : ", 1,000,000";
    name += c.atEnd ? ", end" : ", top";
    return name;
}

void PrintHeader() {
    std::printf("%-28s %9s %9s %9s %7s %10s %10s\n", "frame (painter, nodes, at)", "nodes ms", "items ms",
                "cold ms", "frames", "median ms", "least ms");
}

// One case in this process: prints its line of the table; false when the
// frame is not the one it should be.
bool RunCase(const Case& c) {
    const HWND form = CreateForm();
    if (!form) {
        std::fprintf(stderr, "Cannot create the form window\n");
        return false;
    }
    TreeList list(form, TreeLeft, TreeTop, TreeWidth, TreeHeight);
    list.setIndent(19);
    AddColumns(list);
    const auto [built, handedOver] = Fill(list, c.nodes);
    const TreeNodes& nodes = list.nodes();
    // Only the brand in view is expanded: the roots are tree items from the
    // load, a node's children become items when it first expands.
    const NodeId shown = c.atEnd ? nodes.lastRoot() : nodes.firstRoot();
    list.setExpanded(shown, true);
    if (c.atEnd) SendMessageW(list.treeWindow(), WM_VSCROLL, SB_BOTTOM, 0);

    RECT client{};
    GetClientRect(list.treeWindow(), &client);
    const std::vector<RowInView> rows = RowsInView(list, client);
    const NodeId expected = c.atEnd ? nodes.lastChild(shown) : shown;
    if (rows.empty() || (c.atEnd ? rows.back() : rows.front()).node != expected) {
        std::fprintf(stderr, "%s: the rows in view are not those of the %s\n", CaseName(c).c_str(),
                     c.atEnd ? "end" : "top");
        return false;
    }

    DibSection frame(client.right, client.bottom);
    BitmapDc dc(frame.handle());
    const Timings timings =
        c.painter == Painter::TreeView ? Measure([&] {
            SendMessageW(list.treeWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.handle()),
                         PRF_CLIENT | PRF_ERASEBKGND);
        })
                                       : Measure([&] { PaintCells(list, rows, TreeWidth, dc.handle()); });
    if (!HasRed(frame)) {
        std::fprintf(stderr, "%s: the frame has no red price\n", CaseName(c).c_str());
        return false;
    }
    const auto least = *std::min_element(timings.frames.begin(), timings.frames.end());
    if (c.painter == Painter::TreeView) {
        std::printf("%-28s %9.1f %9.1f", CaseName(c).c_str(), built, handedOver);
    } else {
        std::printf("%-28s %9s %9s", CaseName(c).c_str(), "", "");
    }
    std::printf(" %9.2f %7zu %10.3f %10.3f\n", timings.cold, timings.frames.size(), Median(timings.frames),
                least);
    std::fflush(stdout);
    return true;
}

// Runs every case in a process of its own, with this program's output.
bool RunAll() {
    wchar_t program[MAX_PATH];
    if (GetModuleFileNameW(nullptr, program, MAX_PATH) == 0) return false;
    PrintHeader();
    std::fflush(stdout);
    bool passed = true;
    for (std::size_t index = 0; index < std::size(Cases); ++index) {
        std::wstring command = L"\"" + std::wstring(program) + L"\" --case " + std::to_wstring(index);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &process)) {
            std::fprintf(stderr, "Cannot start case %zu\n", index);
            return false;
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        passed = passed && exitCode == 0;
    }
    return passed;
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) {
        const int index = std::atoi(argv[2]);
        if (index < 0 || index >= static_cast<int>(std::size(corvane::Cases))) return 2;
        try {
            return corvane::RunCase(corvane::Cases[index]) ? 0 : 1;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    return corvane::RunAll() ? 0 : 1;
}
