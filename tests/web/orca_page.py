"""The page in Chromium as the real screen reader Orca speaks it, played by
keys (the last number by a click): the board entered, moves, a typed
number, an undo, a hint and the win. Each cell must be heard by its name as
the status words it ("Spalte 2, Zeile 1: 20, vorgegeben"), never by its
bare number, an English coordinate or a whole row; the congratulation must
be heard with its text when it opens. The board is read through AT-SPI,
from the same tree Orca reads, only to know where the numbers are.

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


# Orca's own log of the document's busy state: queued as Chromium reports
# it, and handled.
BUSY_QUEUED = re.compile(r"EVENT MANAGER: Queueing object:state-changed:busy \[document web \|[^]]*\] \((\d),")
BUSY_HANDLED = re.compile(r"EVENT MANAGER: Dequeued object:state-changed:busy \[document web \|[^]]*\] \((\d),")


def orca_takes_page_for_loading(log, seconds=30):
    """Whether Orca, once it has handled every busy state of the document
    it queued, takes the page for still loading. A page's load is a flood
    of events, and in one Orca (43) can handle the document's "busy" after
    its "not busy" ("Loading.  Please wait." after "Page has"); it then
    ignores the page's dialogs for as long as the page is open, the
    congratulation among them, whatever the page does."""
    end = time.time() + seconds
    while time.time() < end:
        with open(log, encoding="utf-8", errors="replace") as f:
            text = f.read()
        queued = BUSY_QUEUED.findall(text)
        handled = BUSY_HANDLED.findall(text)
        if queued and len(handled) >= len(queued):
            return handled[-1] == "1"
        time.sleep(0.2)
    sys.exit(f"Orca handled {len(handled)} of the {len(queued)} busy states of the page it queued within {seconds} s")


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
                if node.name == "Spielfeld" and node.childCount > 0:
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
    """(Orca's echo of a key, ending in a blank, is no reading.)"""
    for u in said:
        if not u.endswith(" ") and BARE.search(u.strip()):
            fail(f"{what}: Orca read a cell by its bare text or an English coordinate: {u!r}", said)


def move(speech, cells, keyname, at, what):
    """An arrow key to the cell at: Orca says its name, and no more of the
    board than that."""
    speech.mark()
    key(keyname)
    said = speech.wait(name(cells, at), what)
    show(f"Orca on {what}", said)
    expect_cell_words(said, what)
    others = [name(cells, c) for c in cells if c != at]
    if any(o in u for u in said for o in others):
        fail(f"{what}: Orca read another cell too", said)
    return at


def walk(speech, cells, at, to):
    """Arrow keys from the cell at to the cell to, each move heard."""
    while at != to:
        if at[1] != to[1]:
            step = ("Down", (at[0], at[1] + 1)) if to[1] > at[1] else ("Up", (at[0], at[1] - 1))
        else:
            step = ("Right", (at[0] + 1, at[1])) if to[0] > at[0] else ("Left", (at[0] - 1, at[1]))
        at = move(speech, cells, step[0], step[1], f"a move {step[0].lower()} to {step[1]}")
    return at


def tab_to(speech, keyname, words, what, presses=8):
    """Tab (or shift+Tab) until Orca names the control."""
    for _ in range(presses):
        speech.mark()
        key(keyname)
        said = speech.quiet()
        if any(words in u for u in said):
            return
    sys.exit(f"{what}: Orca did not name {words!r} after {presses} presses of {keyname}")


def enter_digits(number):
    key(*str(number))


def click_cell(table, at):
    for node in nodes(table):
        if (node.name or "").startswith(f"Spalte {at[0]}, Zeile {at[1]}:"):
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            point = (box.x + box.width // 2, box.y + box.height // 2)
            subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"], check=True)
            return f"{point} in the cell's {box.width}x{box.height} at {box.x},{box.y}"
    sys.exit(f"no cell {at}")


def main():
    speech = Speech()
    speech.wait("Page has", "the page loaded", seconds=60)
    for loads in range(1, 4):
        if not orca_takes_page_for_loading(speech.path):
            break
        if loads == 3:
            sys.exit("Orca took the page for still loading after each of three loads")
        print("Orca handled the page's busy state after its end and takes it for still loading: the page is loaded again")
        speech.mark()
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Serpina", "windowactivate", "--sync"],
                       check=True)
        key("F5")
        speech.wait("Page has", "the page loaded again", seconds=60)
    table = grid()
    cells = settled_board(table, lambda c: len(empties(c)) > 1, "at the start")
    # The browser's window active, so that the keys below are its.
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Serpina", "windowactivate", "--sync"],
                   check=True)
    # "Rätsel teilen" is the last control before the board while there is
    # nothing to undo.
    tab_to(speech, "Tab", "Rätsel teilen", "to the share button")

    # Entering the board: its name and the first cell's, not a whole row.
    speech.mark()
    key("Tab")
    said = speech.wait(name(cells, (1, 1)), "entering the board")
    show("Orca entering the board", said)
    expect_cell_words(said, "entering the board")
    if not any("Spielfeld" in u for u in said):
        fail("entering the board: Orca did not name the board", said)
    others = [name(cells, c) for c in cells if c != (1, 1)]
    if any(o in u for u in said for o in others):
        fail("entering the board: Orca read more of the board than its first cell", said)

    # Moves: each the cell's name, "vorgegeben" with a given; on to the first
    # empty cell.
    at = move(speech, cells, "Right", (2, 1), "a move right")
    at = move(speech, cells, "Down", (2, 2), "a move down")
    at = walk(speech, cells, at, empties(cells)[0])

    # A typed number: the status says the cell and its number.
    number = free(cells)[-1]
    speech.mark()
    enter_digits(number)
    typed = f"Spalte {at[0]}, Zeile {at[1]}: {number}"
    said = speech.wait(typed, f"{number} typed")
    show(f"Orca on {number} typed", said)
    expect_cell_words(said, "a typed number")

    # An undo takes it back: the cell is heard empty again when the cursor
    # comes back to it. (Orca ignores a name's change on a page, so the undo
    # itself is heard only as the status words it.)
    speech.mark()
    key("ctrl+z")
    # Heard before the moves below, or their words would hold it: the cell
    # left empty is one they must not read.
    speech.wait(f"Rückgängig: Spalte {at[0]}, Zeile {at[1]}: leer", "the undo")
    cells = settled_board(table, lambda c: c[at][0] == 0, "after the undo")
    back = walk(speech, cells, at, (at[0] + 1, at[1]) if at[0] < round(len(cells) ** 0.5) else (at[0] - 1, at[1]))
    walk(speech, cells, back, at)

    # A hint from its button: the status says the cell it filled.
    tab_to(speech, "shift+Tab", "Hilfe geben", "back to the hint button")
    speech.mark()
    key("space")
    said = speech.wait(re.compile(r"Hinweis: Spalte \d+, Zeile \d+: \d+"), "a hint")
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
    clicked = click_cell(table, last)
    try:
        said = speech.wait(CONGRATULATION, "the win")
    except SystemExit:
        # Whether the click missed or the box went unheard.
        print(f"clicked {last} at {clicked}; empty now: {empties(board(table))}")
        raise
    show("Orca on the win", said)
    return 0


if __name__ == "__main__":
    sys.exit(main())
