"""What assistive technology sees of the running program, read through
AT-SPI as a screen reader reads it: the controls carry their names, the
board is the table "Spielfeld" whose cells say what the board shows, and no
row of the puzzle (givens or solution) reaches it, neither at the start nor
after a new game and hints have filled the hidden list anew.

The cells are checked against what the player can tell from the screen
alone: a fresh game shows its ring, given, and an empty inside; a hint fills
one empty cell with its solution number; a left click steps a cell to the
next number not on the board, a right click empties it. So "korrekt" (with
the box ticked) belongs exactly on the cells a hint filled, never on a given
and never on a cell holding a hint's number that a hint put elsewhere.
Clicks land where the board's geometry puts a cell, worked out here from
the board's extents, so a table that names one cell after another fails.

Name changes are heard by a second client, as a screen reader hears them
(accessibility_tree.py --listen); this one only reads, since a client
that listens may answer a read from what it kept before the change.

Usage: accessibility_tree.py   (the program runs on the same session bus
and display)
"""

import atexit
import re
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

# A puzzle row: five to eight numbers of one or two digits, blank-separated.
ROW = re.compile(r"^\s*\d{1,2}(\s+\d{1,2}){4,7}\s*$")
CELL = re.compile(r"^Spalte (\d+), Zeile (\d+): (leer|\d+)(, vorgegeben)?(, korrekt)?$")
BOARD = ("table", "Spielfeld")
NAMED = [
    BOARD,
    ("push button", "Neues Spiel"),
    ("push button", "Hilfe geben"),
    ("check box", "korrekte Einträge"),
    ("text", "Spielregeln"),
]

problems = []
renamed = []  # the new names of the cells, in the order AT-SPI announced them


def expect(condition, problem):
    # The board is read again and again while a change is awaited: each
    # problem is told once.
    if not condition and problem not in problems:
        problems.append(problem)
    return condition


def listen():
    """Prints the new name of every cell whose name change AT-SPI announces."""
    def renamed(event):
        event.source.clear_cache()
        print(event.source.name, flush=True)
    pyatspi.Registry.registerEventListener(renamed, "object:property-change:accessible-name")
    print("listening", flush=True)
    pyatspi.Registry.start()


def start_listener():
    listener = subprocess.Popen([sys.executable, __file__, "--listen"], stdout=subprocess.PIPE, text=True)
    atexit.register(listener.terminate)
    if listener.stdout.readline() != "listening\n":
        sys.exit("the listener did not start")

    def read():
        for line in listener.stdout:
            renamed.append(line.rstrip("\n"))
    threading.Thread(target=read, daemon=True).start()


def poll(find, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    expect(False, f"{what} within {seconds} s")
    sys.exit(report())


def program():
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Serpina":
                return app
        return None
    return poll(find, 30, "the program did not appear on the accessibility bus")


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def named(app, role, name):
    return next((n for n in nodes(app) if n.getRoleName() == role and n.name == name), None)


def texts(node):
    """The name, the description and the text of a node."""
    found = [node.name or "", node.description or ""]
    try:
        text = node.queryText()
        found.append(text.getText(0, text.characterCount))
    except NotImplementedError:
        pass
    return found


def check_tree(app, when):
    seen = set()
    for node in nodes(app):
        role = node.getRoleName()
        seen.add((role, node.name))
        shown = f"[{role}] {node.name!r}"
        if role == "list item":
            expect(False, f"{when}: an item is exposed: {shown}")
        if role == "table cell":
            parent = node.parent
            expect(parent is not None and (parent.getRoleName(), parent.name) == BOARD,
                   f"{when}: a table cell outside the board: {shown}")
        if role == "list" and node.childCount != 0:
            expect(False, f"{when}: a list has {node.childCount} children")
        for text in texts(node):
            if any(ROW.match(line) for line in text.splitlines()):
                expect(False, f"{when}: a puzzle row is exposed: {shown} {text!r}")
    for role, name in NAMED:
        expect((role, name) in seen, f"{when}: no {role} named {name!r}")
    return seen


class Board:
    """The board as its table reads: per (x, y) from 1 the number (0 for
    "leer"), whether it is given and whether it is "korrekt"."""

    def __init__(self, app, when):
        # What is wrong with the table as read; a read while the board
        # changes can be torn, so the caller decides what counts.
        self.problems = []

        def expect(condition, problem):
            if not condition:
                self.problems.append(problem)
            return condition

        self.node = named(app, *BOARD)
        table = self.node.queryTable()
        self.side = table.nRows
        expect(table.nColumns == self.side and 5 <= self.side <= 8,
               f"{when}: the board has {table.nRows} rows and {table.nColumns} columns")
        expect(self.node.childCount == self.side * self.side,
               f"{when}: the board has {self.node.childCount} cells for side {self.side}")
        self.cells = {}
        self.extents = {}
        for row in range(self.side):
            for column in range(self.side):
                cell = table.getAccessibleAt(row, column)
                where = f"{when}: row {row}, column {column}"
                # The children run row by row, as in the table.
                child = self.node.getChildAtIndex(row * self.side + column)
                if not expect(cell is not None and child is not None, f"{where}: no cell"):
                    continue
                expect(cell.getRoleName() == "table cell", f"{where} is a {cell.getRoleName()}")
                expect(child.name == cell.name, f"{where}: child {child.name!r} but cell {cell.name!r}")
                match = CELL.match(cell.name)
                if not expect(match, f"{where} is named {cell.name!r}"):
                    continue
                x, y, number, given, correct = match.groups()
                expect((int(x), int(y)) == (column + 1, row + 1), f"{where} is named {cell.name!r}")
                self.cells[(column + 1, row + 1)] = (0 if number == "leer" else int(number),
                                                     given is not None, correct is not None)
                self.extents[(column + 1, row + 1)] = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def name(self, at):
        number, given, correct = self.cells[at]
        return (f"Spalte {at[0]}, Zeile {at[1]}: {number or 'leer'}"
                + (", vorgegeben" if given else "") + (", korrekt" if correct else ""))

    def numbers(self):
        return {number for number, _, _ in self.cells.values() if number}

    def ring(self, at):
        return 1 in at or self.side in at

    def changed(self, other):
        return sorted(at for at in self.cells if other.cells.get(at) != self.cells[at])

    def correct(self):
        return sorted(at for at, (_, _, correct) in self.cells.items() if correct)

    def centre(self, at):
        """Where the board's geometry puts the cell's centre on the screen."""
        box = self.node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        n = self.side
        size = max(1, min((box.height - 60) // n, (box.width - 60) // n))
        left = (box.width - n * size) // 2
        top = (box.height - n * size) // 2 - 5
        point = (box.x + left + (at[0] - 1) * size + size // 2, box.y + top + (at[1] - 1) * size + size // 2)
        e = self.extents[at]
        expect(e.x <= point[0] < e.x + e.width and e.y <= point[1] < e.y + e.height,
               f"cell {at} lies at {e.x},{e.y} {e.width}x{e.height}, its centre at {point}")
        return point


def check_fresh(board, when):
    """A game as it starts: the ring given and numbered, the inside empty,
    every number at most once, nothing "korrekt"."""
    numbers = []
    for at, (number, given, correct) in sorted(board.cells.items()):
        if board.ring(at):
            expect(given and 1 <= number <= board.side ** 2, f"{when}: ring cell reads {board.name(at)!r}")
            numbers.append(number)
        else:
            expect(not given and number == 0, f"{when}: inner cell reads {board.name(at)!r}")
        expect(not correct, f"{when}: {board.name(at)!r} with the box unticked")
    expect(len(set(numbers)) == len(numbers), f"{when}: a number stands twice on the ring")


def reads_fresh(board):
    """The board reads as a game that has just started: the names of a new
    game arrive cell by cell, and a read among them mixes two games."""
    ring = [number for at, (number, given, correct) in board.cells.items() if board.ring(at)]
    inner_empty = all(number == 0 for at, (number, given, correct) in board.cells.items() if not board.ring(at))
    return inner_empty and 0 not in ring and len(set(ring)) == len(ring)


def wait_for(app, when, test=lambda board: True, seconds=30):
    """The board once it reads twice the same without a fault and
    test(board) holds; the last read's faults when that does not come. The
    cells are read one by one, and the board can change among them: a new
    game is on show as soon as it is made, and a read across that moment
    mixes two games, which can pass every test of a game. So a read counts
    only when the one before it read the same and no name was announced
    since that one began. Each read starts from an empty cache, should
    AT-SPI keep names here: this process runs no event loop to hear of a
    change."""
    last = []
    previous = []

    def find():
        announced = len(renamed)
        app.clear_cache()
        try:
            board = Board(app, when)
        except (GLib.Error, NotImplementedError) as error:  # a cell of the side just left
            last[:] = [f"{when}: {error!r}"]
            return None
        last[:] = board.problems
        # Worked out before `previous` takes this read: a test on the list
        # itself would see the read it is compared with.
        settled = bool(previous) and previous[0][0].cells == board.cells and previous[0][1] == len(renamed)
        previous[:] = [(board, announced)]
        return board if settled and not board.problems and test(board) else None
    end = time.time() + seconds
    while time.time() < end:
        board = find()
        if board is not None:
            return board
        time.sleep(0.2)
    for problem in last:
        expect(False, problem)
    expect(False, f"{when}: the board did not read as expected within {seconds} s")
    sys.exit(report())


def press(app, name):
    """Presses a button as a screen reader user does, through its action."""
    node = named(app, "push button", name)
    if node is None:
        sys.exit(f"no button {name!r}")
    node.queryAction().doAction(0)


def click(point, button=1, times=1):
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]),
                    "click", "--repeat", str(times), "--delay", "120", str(button)], check=True)


def tick(app, by_action=False):
    """Ticks or unticks the check box with a click, or as a screen reader
    user does, through its action."""
    node = named(app, "check box", "korrekte Einträge")
    if by_action:
        node.queryAction().doAction(0)
        return
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    click((box.x + box.width // 2, box.y + box.height // 2))


def expect_announced(mark, board, cells, when):
    """AT-SPI has announced the cells' new names since mark: a screen reader
    that keeps the names it has read learns of the change only so."""
    end = time.time() + 5
    while time.time() < end and not all(board.name(at) in renamed[mark:] for at in cells):
        time.sleep(0.1)
    for at in cells:
        expect(board.name(at) in renamed[mark:], f"{when}: no name change announced for {board.name(at)!r}")


def hint(app, board, when, clicked=()):
    """Presses "Hilfe geben"; returns the board after it and the cell filled.
    The clicked cells may hold any number, the hint's too."""
    mark = len(renamed)
    press(app, "Hilfe geben")
    after = wait_for(app, when, lambda b: b.changed(board))
    changed = after.changed(board)
    expect(len(changed) == 1, f"{when}: cells {changed} changed")
    at = changed[0]
    number, given, _ = after.cells[at]
    expect(not board.ring(at) and board.cells[at][0] == 0 and not given,
           f"{when}: {board.name(at)!r} became {after.name(at)!r}")
    # The hint's number is the cell's solution, so no given holds it.
    elsewhere = {board.cells[c][0] for c in board.cells if c not in clicked}
    expect(1 <= number <= board.side ** 2 and number not in elsewhere,
           f"{when}: {after.name(at)!r} repeats a number on the board")
    expect_announced(mark, after, changed, when)
    return after, at


def main():
    start_listener()
    app = program()
    poll(lambda: named(app, *BOARD), 30, "no board")
    seen = check_tree(app, "at the start")
    before = wait_for(app, "at the start")
    check_fresh(before, "at the start")

    # Qt presses a button a moment after the action; the new game then
    # fills the list anew, with another ring.
    press(app, "Neues Spiel")
    # A search of side 8 under the sanitizers on a busy machine takes its time.
    board = wait_for(app, "after a new game", lambda b: b.changed(before) and reads_fresh(b), seconds=90)
    check_fresh(board, "after a new game")

    board, hinted = hint(app, board, "after a hint")
    expect(not board.correct(), f"after a hint: {board.correct()} korrekt with the box unticked")

    mark = len(renamed)
    tick(app)
    board = wait_for(app, "with the box ticked", lambda b: b.cells[hinted][2])
    expect(board.correct() == [hinted], f"with the box ticked: {board.correct()} korrekt, the hint filled {hinted}")
    expect_announced(mark, board, [hinted], "with the box ticked")

    # The hint's number set by clicks on another cell: wrong there.
    number = board.cells[hinted][0]
    click(board.centre(hinted), button=3)
    cleared = wait_for(app, "after a right click", lambda b: b.changed(board))
    expect(cleared.changed(board) == [hinted] and cleared.cells[hinted] == (0, False, False),
           f"after a right click on {hinted}: {[cleared.name(at) for at in cleared.changed(board)]}")
    other = next(at for at in sorted(cleared.cells)
                 if not cleared.ring(at) and at[0] != at[1] and at != hinted and cleared.cells[at][0] == 0)
    free = [k for k in range(1, cleared.side ** 2 + 1) if k not in cleared.numbers()]
    click(cleared.centre(other), times=free.index(number) + 1)
    board = wait_for(app, "after clicks", lambda b: b.cells[other][0] == number)
    expect(board.changed(cleared) == [other] and board.cells[other] == (number, False, False),
           f"clicks on {other} up to {number}: {[board.name(at) for at in board.changed(cleared)]}")

    board, hinted = hint(app, board, "after a hint with the box ticked", clicked=[other])
    expect(board.correct() == [hinted], f"after a hint with the box ticked: {board.correct()} korrekt")

    tick(app, by_action=True)
    board = wait_for(app, "with the box unticked", lambda b: not b.cells[hinted][2])
    expect(not board.correct(), f"with the box unticked: {board.correct()} korrekt")

    check_tree(app, "after a new game, hints, clicks and the check box")
    for role, name in sorted(n for n in seen if n[1] and n[0] != "table cell"):
        print(f"[{role}] {name}")
    print("the board at the end (v vorgegeben, k korrekt):")
    for y in range(1, board.side + 1):
        print(" ".join("{:>2}{}{}".format(board.cells[(x, y)][0] or ".", "v" if board.cells[(x, y)][1] else " ",
                                          "k" if board.cells[(x, y)][2] else " ")
                       for x in range(1, board.side + 1)))
    return report()


def report():
    for problem in problems[:30]:
        print(problem)
    if len(problems) > 30:
        print(f"and {len(problems) - 30} problems more")
    print("accessible tree: " + ("wrong" if problems else "names present, cells as on the board, no row exposed"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(listen() if sys.argv[1:] == ["--listen"] else main())
