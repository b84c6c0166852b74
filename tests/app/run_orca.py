"""Runs Debian's Orca (/usr/bin/orca, arguments passed on) with two changes
a test needs. Its debug file is written line by line: Orca opens it with the
default 8 KiB buffer, so what it says lands in the file only when more
follows, and a test reading the file waits for a sentence already spoken.
And another Orca of the same user is left alone rather than refused (or,
with --replace, killed): each test's Orca has a display and session bus of
its own, and tests run side by side.

Usage: run_orca.py ORCA_ARGUMENTS..."""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"


def line_buffered_open(file, mode="r", *args, **kwargs):
    if "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return builtins.open(file, mode, *args, **kwargs)


def main():
    launcher = runpy.run_path(ORCA, run_name="orca_launcher")
    module = launcher["main"].__globals__
    module["open"] = line_buffered_open
    module["otherOrcas"] = lambda: []
    sys.argv = [ORCA, *sys.argv[1:]]
    return module["main"]()


if __name__ == "__main__":
    sys.exit(main())
