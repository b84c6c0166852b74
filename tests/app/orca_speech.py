"""What Orca said, read from its debug output: each "SPEECH OUTPUT" line is
one utterance. Tests mark where they are, act, and wait for an utterance
that contains their words; a failure prints what Orca said instead."""

import os
import re
import sys
import time

UTTERANCE = re.compile(r" - SPEECH OUTPUT: '(.*)' ?(\{.*\})?$")


class Speech:
    def __init__(self, path=None):
        self.path = path or os.environ["ORCA_DEBUG_FILE"]
        self.seen = 0

    def all(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return [m.group(1) for m in map(UTTERANCE.search, f.read().splitlines()) if m]

    def mark(self):
        """From now on: what was said before counts no more."""
        self.seen = len(self.all())

    def since(self):
        return self.all()[self.seen:]

    def wait(self, words, what, seconds=20, settle=1.0):
        """Waits for an utterance containing words (or matching them, when a
        compiled pattern) since the mark; returns all said since the mark, a
        moment after it came, so that what follows at once is in too."""
        end = time.time() + seconds
        while time.time() < end:
            said = self.since()
            if any(heard(words, u) for u in said):
                time.sleep(settle)
                return self.since()
            time.sleep(0.1)
        fail(f"{what}: Orca did not say {describe(words)} within {seconds} s", self.since())

    def quiet(self, seconds=20, still=0.6):
        """Waits until Orca has echoed a key since the mark, said something
        after it and then nothing for a moment; returns what it said after
        the echo. (Orca's key echoes end in a blank.)"""
        end = time.time() + seconds
        count, since = -1, time.time()
        while time.time() < end:
            said = self.since()
            echoes = [i for i, u in enumerate(said) if u.endswith(" ")]
            after = said[echoes[0] + 1:] if echoes else []
            if len(said) != count:
                count, since = len(said), time.time()
            elif any(not u.endswith(" ") for u in after) and time.time() - since >= still:
                return after
            time.sleep(0.1)
        return self.since()

    def expect_none(self, words, what, said):
        if any(heard(words, u) for u in said):
            fail(f"{what}: Orca said {describe(words)}", said)


def heard(words, utterance):
    return words.search(utterance) is not None if isinstance(words, re.Pattern) else words in utterance


def describe(words):
    return f"/{words.pattern}/" if isinstance(words, re.Pattern) else repr(words)


def fail(problem, said):
    print(problem)
    print("Orca said:")
    for u in said:
        print(f"  {u!r}")
    sys.exit(1)


def show(what, said):
    print(f"{what}:")
    for u in said:
        print(f"  {u!r}")
