"""The page in Chromium as the real screen reader Orca speaks it, played by
keys alone: the board entered, a move, a typed number, a hint, an undo and
the win. Each cell must be heard by its name as the status words it
("Spalte 2, Zeile 1: 20, vorgegeben"), never by its bare number, an English
coordinate or a whole row; the congratulation must be heard with its text
when it opens. The board is read through AT-SPI, from the same tree Orca
reads, only to know where the numbers are.

Usage: orca_page.py   (Chromium shows the page on the same session bus and
display as Orca; ORCA_DEBUG_FILE names Orca's debug output)"""

import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from orca_speech import Speech, fail, show  # noqa: E402

CELL = re.compile(r"^Spalte (\d+), Zeile (\d+): (leer|\d+)(, vorgegeben)?(, korrekt)?$")
CONGRATULATION = "Gratulation! Aufgabe wurde erfolgreich gelöst!"
# What Orca said wrongly of a cell before it had its name alone: its bare
# number or "leer", a coordinate in English.
BARE = re.compile(r"^(\d+|leer)\.?$|\b(column|row) \d")


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def grid():
    """The page's board in Chromium's tree."""
    end = time.time() + 60
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or "hromium" not in (app.name or ""):
                continue
            for node in nodes(app):
                if node.name == "Spielfeld" and node.getRoleName() in ("table", "grid"):
                    return node
        time.sleep(0.5)
    sys.exit("no board named Spielfeld in Chromium's accessibility tree within 60 s")


def board(table):
    """(x, y) -> (number or 0, given) as the cells' names say."""
    cells = {}
    for node in nodes(table):
        match = CELL.match(node.name or "")
        if match:
            x, y, number, given, _ = match.groups()
            cells[(int(x), int(y))] = (0 if number == "leer" else int(number), given is not None)
    return cells


def settled_board(table, test, what, seconds=20):
    end = time.time() + seconds
    previous = None
    while time.time() < end:
        cells = board(table)
        side = round(len(cells) ** 0.5)
        if cells == previous and side * side == len(cells) and side >= 5 and test(cells):
            return cells
        previous = cells
        time.sleep(0.3)
    sys.exit(f"{what}: the board did not read as expected within {seconds} s")


def name(cells, at):
    number, given = cells[at]
    return f"Spalte {at[0]}, Zeile {at[1]}: {number or 'leer'}" + (", vorgegeben" if given else "")


def empties(cells):
    return sorted((at for at, (number, _) in cells.items() if number == 0), key=lambda at: (at[1], at[0]))


def free(cells):
    side = round(len(cells) ** 0.5)
    taken = {number for number, _ in cells.values()}
    return [k for k in range(1, side * side + 1) if k not in taken]


def expect_cell_words(said, what):
    for u in said:
        if BARE.search(u.strip()):
            fail(f"{what}: Orca read a cell by its bare text or an English coordinate: {u!r}", said)


def focus(table, speech, words, what):
    """Gives the named button the focus through AT-SPI, as a click would,
    and waits for Orca to name it."""
    document = table
    while document.parent is not None and document.getRoleName() != "document web":
        document = document.parent
    button = next((n for n in nodes(document) if n.getRoleName() == "push button" and n.name == words), None)
    if button is None:
        sys.exit(f"{what}: no button {words!r}")
    speech.mark()
    button.queryComponent().grabFocus()
    speech.wait(words, what)


def enter_digits(number):
    key(*str(number))


def click_cell(table, at):
    for node in nodes(table):
        if (node.name or "").startswith(f"Spalte {at[0]}, Zeile {at[1]}:"):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                            "click", "1"], check=True)
            return
    sys.exit(f"no cell {at}")


def main():
    speech = Speech()
    speech.wait("Page has", "the page loaded", seconds=60)
    table = grid()
    cells = settled_board(table, lambda c: len(empties(c)) > 1, "at the start")
    # The browser's window active, so that the focus given below is its.
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Serpina", "windowactivate", "--sync"],
                   check=True)

    # Entering the board: its name and the first cell's, not a whole row.
    speech.mark()
    focus(table, speech, "Neues Spiel", "to the new game button")
    speech.mark()
    key("Tab")
    said = speech.wait(name(cells, (1, 1)), "entering the board")
    show("Orca entering the board", said)
    expect_cell_words(said, "entering the board")
    row = [name(cells, (x, 1)) for x in range(2, round(len(cells) ** 0.5) + 1)]
    if any(r in u for u in said for r in row):
        fail("entering the board: Orca read more of the first row than its first cell", said)

    # A move: the next cell's name, "vorgegeben" with it.
    speech.mark()
    key("Right")
    said = speech.wait(name(cells, (2, 1)), "a move to the right", seconds=60)
    show("Orca on a move", said)
    expect_cell_words(said, "a move")

    # A typed number into the first empty cell: the status says it.
    speech.mark()
    key("Down")
    said = speech.wait(name(cells, (2, 2)), "a move down onto an empty cell")
    show("Orca on a move onto an empty cell", said)
    expect_cell_words(said, "a move down")
    number = free(cells)[-1]
    speech.mark()
    enter_digits(number)
    typed = f"Spalte 2, Zeile 2: {number}"
    said = speech.wait(typed, f"{number} typed")
    show(f"Orca on {number} typed", said)
    expect_cell_words(said, "a typed number")

    # An undo takes it back: the cell's place is heard.
    speech.mark()
    key("ctrl+z")
    said = speech.wait("Spalte 2, Zeile 2", "an undo")
    show("Orca on an undo", said)
    cells = settled_board(table, lambda c: c[(2, 2)][0] == 0, "after the undo")

    # A hint from its button: the status says the cell it filled.
    focus(table, speech, "Hilfe geben", "to the hint button")
    speech.mark()
    key("space")
    said = speech.wait(re.compile(r"Hinweis: Spalte \d, Zeile \d: \d+"), "a hint")
    show("Orca on a hint", said)

    # Hints until one cell is left, then a click fills it.
    cells = settled_board(table, lambda c: True, "after a hint")
    while len(empties(cells)) > 1:
        left = len(empties(cells))
        key("space")
        cells = settled_board(table, lambda c, left=left: len(empties(c)) == left - 1, "after a hint")
    [last] = empties(cells)
    # A left click on the last empty cell puts the one number missing.
    speech.mark()
    click_cell(table, last)
    said = speech.wait(CONGRATULATION, "the win")
    show("Orca on the win", said)
    return 0


if __name__ == "__main__":
    sys.exit(main())
