"""The desktop program's win as Orca speaks it: hints through the button's
action until one cell is left, a left click on it puts the one number
missing there, and the box that opens must be heard with its text, not as
its OK button alone.

Usage: orca_win.py   (the program and Orca run on the same session bus and
display; ORCA_DEBUG_FILE names Orca's debug output)"""

import sys

from accessibility_tree import click, press, program, wait_for, BOARD, named, poll
from orca_speech import Speech, show

CONGRATULATION = "Gratulation! Aufgabe wurde erfolgreich gelöst!"


def empties(board):
    return [at for at, (number, _, _) in board.cells.items() if number == 0]


def main():
    speech = Speech()
    app = program()
    poll(lambda: named(app, *BOARD), 30, "no board")
    board = wait_for(app, "at the start")
    while len(empties(board)) > 1:
        left = len(empties(board))
        press(app, "Hilfe geben")
        board = wait_for(app, "after a hint", lambda b, left=left: len(empties(b)) == left - 1)
    [last] = empties(board)
    speech.mark()
    click(board.centre(last))
    said = speech.wait(CONGRATULATION, "the box after the last cell")
    show("Orca on the win", said)
    return 0


if __name__ == "__main__":
    sys.exit(main())
