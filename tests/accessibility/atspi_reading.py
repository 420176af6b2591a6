#!/usr/bin/python3
"""What a screen reader reads of the tree, read the way one reads it: over
AT-SPI with pyatspi, from the running program. run_atspi_test.sh gives it an X
display and the D-Bus session in which the accessibility bus starts.

    atspi_reading.py CASE PROGRAM... (see CASES at the end)

Each case starts its programs, reads and acts through AT-SPI alone, and ends
them. Every failed check is printed; the exit status is 1 when any failed.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED:", message, flush=True)
    return condition


def pump(seconds):
    """Lets pyatspi take in the events that arrived, for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(condition, timeout=10.0):
    """Pumps events until condition() holds or the timeout passes."""
    end = time.monotonic() + timeout
    while True:
        try:
            if condition():
                return True
        except Exception:  # an object that went away while being read
            pass
        if time.monotonic() >= end:
            return False
        pump(0.05)


class Events:
    """The object events a client hears: (type, detail1, source name)."""

    kinds = ("object:state-changed", "focus:")

    def __init__(self):
        self.heard = []
        for kind in self.kinds:
            pyatspi.Registry.registerEventListener(self._heard, kind)
        # The programs learn of the listener over D-Bus.
        pump(0.5)

    def _heard(self, event):
        try:
            name = event.source.name
        except Exception:
            name = None
        self.heard.append((event.type, event.detail1, name))

    def has(self, kind, detail, name):
        return (kind, detail, name) in self.heard


class Program:
    """A program under test, on the test's display and D-Bus session."""

    def __init__(self, path, app_name, folder):
        self.folder = folder
        environment = dict(os.environ)
        environment.update(
            QT_QPA_PLATFORM="xcb",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_ACCESSIBILITY="1",
            PATH=os.environ["CORVANE_TEST_BIN"] + ":" + os.environ["PATH"],
        )
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [path], cwd=folder, env=environment, stdout=subprocess.DEVNULL, stderr=self.errors
        )
        self.app = None
        # A loaded machine may take its time to start a program and register it.
        found = wait_for(lambda: self.process.poll() is not None or self._find(app_name), 60)
        if self.process.poll() is not None:
            self.errors.seek(0)
            raise SystemExit(
                f"{app_name} ended with {self.process.returncode}: {self.errors.read().decode(errors='replace')}"
            )
        if not found:
            raise SystemExit(f"{app_name} did not appear on the accessibility bus")
        self.tree = None
        wait_for(lambda: self._find_tree(), 10)
        if self.tree is None:
            raise SystemExit(f"{app_name} shows no tree")

    def _find(self, app_name):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == app_name:
                self.app = app
                return True
        return False

    def _find_tree(self):
        self.tree = find(self.app, lambda a: a.getRole() == pyatspi.ROLE_TREE and has_table(a))
        return self.tree is not None

    def end(self):
        self.process.kill()
        self.process.wait(10)


def has_table(accessible):
    try:
        accessible.queryTable()
        return True
    except NotImplementedError:
        return False


def find(accessible, predicate):
    """The first object under accessible (itself included) for which predicate holds."""
    if predicate(accessible):
        return accessible
    for child in accessible:
        if child is None or child.getRole() in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_COLUMN_HEADER):
            continue
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def states(accessible):
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(accessible, name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    return check(name in names, f"{accessible.name!r} offers {name!r} among {names}") and action.doAction(
        names.index(name)
    )


def cell(tree, row, column):
    return tree.queryTable().getAccessibleAt(row, column)


def reading(tree):
    """What a client reads of a tree table: its headers and cells."""
    table = tree.queryTable()
    headers = []
    for column in range(table.nColumns):
        header = table.getColumnHeader(column)
        headers.append(header.name if header is not None else None)
    rows = []
    for row in range(table.nRows):
        rows.append([table.getAccessibleAt(row, column) for column in range(table.nColumns)])
    return {
        "rows": table.nRows,
        "columns": table.nColumns,
        "headers": headers,
        "descriptions": [table.getColumnDescription(column) for column in range(table.nColumns)],
        "names": [[c.name for c in row] for row in rows],
        "roles": {c.getRoleName() for row in rows for c in row},
        "expandable": [("expandable" in states(row[0])) for row in rows],
    }


def print_reading(title, read):
    print(f"--- {title}: {read['rows']} rows, {read['columns']} columns")
    print("    headers:", read["headers"])
    for names in read["names"]:
        print("    row:", names)


def check_table(tree, rows, headers):
    read = reading(tree)
    check(read["rows"] == rows, f"{rows} rows, read {read['rows']}")
    check(read["columns"] == len(headers), f"{len(headers)} columns, read {read['columns']}")
    check(read["headers"] == headers, f"column headers {headers}, read {read['headers']}")
    check(read["descriptions"] == headers, f"column descriptions {headers}, read {read['descriptions']}")
    check(tree.childCount == len(headers) * (rows + 1), f"headers and cells as children, read {tree.childCount}")
    for names in read["names"]:
        check(all(";" not in name for name in names), f"no cell reads a separator: {names}")
    return read


def check_levels(tree, levels):
    read = [cell(tree, row, 0).description for row in range(len(levels))]
    check(read == [f"Level {level}" for level in levels], f"levels {levels}, read {read}")


def check_expand_and_collapse(tree, events, row, name, rows_before, rows_after):
    """Expanding through AT-SPI opens the node and says so; collapsing closes it."""
    first = cell(tree, row, 0)
    check(not {"expanded"} & states(first), f"{name} starts collapsed")
    check(
        actions(first) == ["expand", "collapse", "activate"],
        f"{name}'s cell offers expand, collapse, activate: {actions(first)}",
    )
    do_action(first, "expand")
    check(wait_for(lambda: tree.queryTable().nRows == rows_after), f"expanding {name} shows {rows_after} rows")
    check(wait_for(lambda: events.has("object:state-changed:expanded", 1, name)), f"{name} was heard expanded")
    check("expanded" in states(cell(tree, row, 0)), f"{name} reads expanded")
    do_action(cell(tree, row, 0), "collapse")
    check(wait_for(lambda: tree.queryTable().nRows == rows_before), f"collapsing {name} hides its rows")
    check(wait_for(lambda: events.has("object:state-changed:expanded", 0, name)), f"{name} was heard collapsed")


def check_selection_moves(tree, events, a, b):
    """The row left is heard deselected, the row entered selected."""
    table = tree.queryTable()
    name_a, name_b = cell(tree, a, 0).name, cell(tree, b, 0).name
    table.addRowSelection(a)
    check(wait_for(lambda: table.isRowSelected(a)), f"row {a} selected")
    pump(0.3)
    events.heard.clear()
    table.addRowSelection(b)
    check(wait_for(lambda: table.isRowSelected(b)), f"row {b} selected")
    check(
        wait_for(lambda: events.has("object:state-changed:selected", 0, name_a)),
        f"leaving {name_a} was heard: {events.heard}",
    )
    check(events.has("object:state-changed:selected", 1, name_b), f"entering {name_b} was heard: {events.heard}")
    check("selected" not in states(cell(tree, a, 0)), f"{name_a} reads unselected")
    check("selected" in states(cell(tree, b, 0)), f"{name_b} reads selected")


def opened_targets():
    path = os.environ["CORVANE_OPENED"]
    if not os.path.exists(path):
        return []
    with open(path) as opened:
        return opened.read().split()


def case_demo(demo):
    program = Program(demo, "corvane", os.path.dirname(demo))
    events = Events()
    try:
        tree = program.tree
        headers = ["Type", "CC", "Kw", "Cyl", "Pk", "Price", "Country", "Available"]
        read = check_table(tree, 9, headers)
        print_reading("demo", read)
        audi = read["names"][0]
        check(audi[:3] == ["Audi", "www", ""], f"Audi's first cells, read {audi}")
        check(audi[6].strip() == "DE", f"Audi's country cell, read {audi[6]!r}")
        check_levels(tree, [1] * 9)
        check(
            cell(tree, 0, 1).description == "Link to https://www.audi.com",
            f"the link cell says where it leads: {cell(tree, 0, 1).description!r}",
        )
        check(cell(tree, 0, 2).description == "", "a cell without a link has no description")
        check(actions(cell(tree, 8, 0)) == ["activate"], f"a row without children: {actions(cell(tree, 8, 0))}")
        check_expand_and_collapse(tree, events, 0, "Audi", 9, 11)
        do_action(cell(tree, 0, 0), "expand")
        check(wait_for(lambda: tree.queryTable().nRows == 11), "Audi opened again")
        check(cell(tree, 1, 0).name == "A4", f"Audi's first child, read {cell(tree, 1, 0).name!r}")
        check_levels(tree, [1, 2, 2, 1])
        check_selection_moves(tree, events, 0, 1)
        # Enter on BMW's row clicks its link: the shell opens it.
        do_action(cell(tree, 3, 4), "activate")
        check(
            wait_for(lambda: opened_targets() == ["https://www.bmw.com"]),
            f"activating BMW's row opened its link: {opened_targets()}",
        )
        check(tree.queryTable().isRowSelected(3), "activating a row selects it")
    finally:
        program.end()


EXAMPLE_HEADERS = ["Type", "CC", "Kw", "Site"]


def add_maker(program, maker):
    """Types a maker into the example's entry and presses its button."""
    entry = find(program.app, lambda a: a.getRole() == pyatspi.ROLE_TEXT)
    button = find(program.app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Add maker")
    entry.queryEditableText().setTextContents(maker)
    do_action(button, "Press")


def case_example(example):
    program = Program(example, "corvane-example", os.path.dirname(example))
    events = Events()
    try:
        tree = program.tree
        read = check_table(tree, 7, EXAMPLE_HEADERS)
        print_reading("example", read)
        check(read["names"][0] == ["Audi", "", "", "audi.com"], f"Audi's cells, read {read['names'][0]}")
        check(read["names"][6] == ["M3", "3201", "236", ""], f"M3's cells, read {read['names'][6]}")
        check_levels(tree, [1, 2, 2, 1, 2, 3, 3])
        check(
            cell(tree, 3, 3).description == "Link to https://www.bmw.com",
            f"the link cell says where it leads: {cell(tree, 3, 3).description!r}",
        )
        check_selection_moves(tree, events, 1, 2)
        do_action(cell(tree, 4, 0), "collapse")
        check(wait_for(lambda: tree.queryTable().nRows == 5), "collapsing 3 series hides two rows")
        check(
            wait_for(lambda: events.has("object:state-changed:expanded", 0, "3 series")), "3 series was heard collapsed"
        )
        check_expand_and_collapse(tree, events, 4, "3 series", 5, 7)
        do_action(cell(tree, 0, 1), "activate")
        label = lambda: find(program.app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and a.name.startswith("Opened"))
        check(wait_for(lambda: label() is not None), "activating Audi's row clicked its link")
        check(label() is not None and label().name == "Opened https://www.audi.com", "the example shows what it opened")
        add_maker(program, "Rolls Royce")
        check(wait_for(lambda: tree.queryTable().nRows == 6), "a maker typed in comes as a row")
        check(cell(tree, 5, 0).name == "Rolls Royce", f"the new row, read {cell(tree, 5, 0).name!r}")
    finally:
        program.end()


def case_entities(example):
    """Markup's entities read as the characters they stand for."""
    program = Program(example, "corvane-example", os.path.dirname(example))
    try:
        tree = program.tree
        add_maker(program, "Rolls <Royce> & Co")
        check(wait_for(lambda: tree.queryTable().nRows == 8), "a maker typed in comes as a row")
        check(
            cell(tree, 7, 0).name == "Rolls <Royce> & Co",
            f"entities read as their characters, read {cell(tree, 7, 0).name!r}",
        )
    finally:
        program.end()


def case_stock(example, stock):
    """The control reads as a stock QTreeView with the same columns and nodes does."""
    control = Program(example, "corvane-example", os.path.dirname(example))
    try:
        qt = Program(stock, "stock_tree_view", os.path.dirname(stock))
        try:
            ours, theirs = reading(control.tree), reading(qt.tree)
            print_reading("example (TCorvane)", ours)
            print_reading("stock QTreeView", theirs)
            for key in ("rows", "columns", "headers", "names", "roles", "expandable"):
                check(ours[key] == theirs[key], f"{key}: TCorvane reads {ours[key]}, QTreeView {theirs[key]}")
            check(
                control.tree.getRole() == qt.tree.getRole(), f"both are {qt.tree.getRoleName()}s"
            )
            check(control.tree.childCount == qt.tree.childCount, "headers and cells as children, as QTreeView's")
        finally:
            qt.end()
    finally:
        control.end()


CASES = {"demo": case_demo, "example": case_example, "entities": case_entities, "stock": case_stock}

if __name__ == "__main__":
    # Ended from outside, the programs still end with the case.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended from outside"))
    CASES[sys.argv[1]](*sys.argv[2:])
    print("failed:" if failures else "passed", len(failures) or "")
    sys.exit(1 if failures else 0)
