"""What assistive technology sees of the running program, read through
AT-SPI as a screen reader reads it: the controls carry their names, and no
row of the puzzle (givens or solution) reaches it, neither at the start nor
after a new game and a hint have filled the hidden list anew.

Usage: accessibility_tree.py   (the program runs on the same session bus)
"""

import re
import sys
import time

import pyatspi

# A puzzle row: five to eight numbers of one or two digits, blank-separated.
ROW = re.compile(r"^\s*\d{1,2}(\s+\d{1,2}){4,7}\s*$")
NAMED = [
    ("filler", "Spielfeld"),
    ("push button", "Neues Spiel"),
    ("push button", "Hilfe geben"),
    ("check box", "korrekte Einträge"),
    ("text", "Spielregeln"),
]


def poll(find, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"{what} within {seconds} s")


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
    problems = []
    seen = set()
    for node in nodes(app):
        role = node.getRoleName()
        seen.add((role, node.name))
        shown = f"[{role}] {node.name!r}"
        if role in ("list item", "table cell"):
            problems.append(f"{when}: an item is exposed: {shown}")
        if role == "list" and node.childCount != 0:
            problems.append(f"{when}: a list has {node.childCount} children")
        for text in texts(node):
            if any(ROW.match(line) for line in text.splitlines()):
                problems.append(f"{when}: a puzzle row is exposed: {shown} {text!r}")
    for role, name in NAMED:
        if (role, name) not in seen:
            problems.append(f"{when}: no {role} named {name!r}")
    return seen, problems


def press(app, name):
    """Presses a button as a screen reader user does, through its action."""
    node = named(app, "push button", name)
    if node is None:
        sys.exit(f"no button {name!r}")
    node.queryAction().doAction(0)


def main():
    app = program()
    poll(lambda: named(app, "filler", "Spielfeld"), 30, "no board")
    seen, problems = check_tree(app, "at the start")
    # Qt presses a button a moment after the action; the new game then
    # fills the list anew, and the hint comes after it.
    press(app, "Neues Spiel")
    time.sleep(2)
    press(app, "Hilfe geben")
    time.sleep(1)
    problems += check_tree(app, "after a new game and a hint")[1]
    for role, name in sorted(n for n in seen if n[1]):
        print(f"[{role}] {name}")
    for problem in problems:
        print(problem)
    print("accessible tree: " + ("rows exposed or names missing" if problems else "names present, no row exposed"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
