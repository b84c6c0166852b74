#!/usr/bin/env python3
"""Fails when README.md or docs/*.md point at something the repository does
not hold: a relative link or image whose file is missing (or whose #anchor
names no heading of a Markdown file), or a path in code (`scripts/...`,
a fenced command) under one of the repository's folders that does not
exist. Text moves between these files and folders get renamed, and a
reader's first command should not fail on a path.

Paths under build/ are made by the build and are not checked. A path
without a suffix may name a unit by its stem (`game/game_flow` for its .h
and .cpp), and one with a * must match at least one file.

Usage: check-docs.py [ROOT]   (ROOT: the repository, by default this one)"""
import re
import sys
from pathlib import Path

# The repository's own folders: a path in code that starts with one of them
# must exist. Anything else (build/, /usr/games, share/doc/...) is not ours.
REPO_FOLDERS = ("scripts", "tests", "bench", "web", "app", "board", "puzzle", "game", "packaging", "man", "docs",
                ".ci")
PATH_IN_CODE = re.compile(r"(?<![\w./~$-])((?:" + "|".join(re.escape(f) for f in REPO_FOLDERS) + r")/[\w./*-]*)")
LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s*\[[^\]]+\]:\s*<?([^>\s]+)>?", re.MULTILINE)
CODE_SPAN = re.compile(r"(`+)(.+?)\1", re.DOTALL)
FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})[^\n]*\n(.*?)^ {0,3}\1[ \t]*$", re.MULTILINE | re.DOTALL)
SCHEME = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")


def slug(heading):
    """The anchor GitHub gives a heading: lower case, punctuation dropped,
    spaces turned into hyphens."""
    text = re.sub(r"`|\*\*|__", "", heading.strip().lower())
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def anchors(markdown):
    """Every heading's anchor, a repeated one numbered as GitHub does."""
    seen = {}
    result = set()
    for match in re.finditer(r"^#{1,6}[ \t]+(.+?)[ \t#]*$", FENCE.sub("", markdown), re.MULTILINE):
        base = slug(match.group(1))
        count = seen.get(base, 0)
        seen[base] = count + 1
        result.add(base if count == 0 else f"{base}-{count}")
    return result


def check_link(root, source, target):
    if SCHEME.match(target) or target.startswith("//"):
        return None
    path_part, _, anchor = target.partition("#")
    path_part = path_part.split("?", 1)[0]
    if path_part.startswith("/"):
        return f"link {target}: an absolute path; link relative to the file"
    resolved = (source.parent / path_part).resolve() if path_part else source.resolve()
    if not resolved.is_relative_to(root):
        return f"link {target}: points outside the repository"
    if not resolved.exists():
        return f"link {target}: no such file {resolved.relative_to(root)}"
    if anchor and resolved.suffix == ".md" and anchor not in anchors(resolved.read_text(encoding="utf-8")):
        return f"link {target}: {resolved.relative_to(root)} has no heading with the anchor #{anchor}"
    return None


def path_exists(root, name):
    name = name.rstrip(".")
    if "*" in name:
        return any(root.glob(name))
    path = root / name
    if path.exists():
        return True
    # A unit named by its stem: game/game_flow for game/game_flow.h and .cpp.
    return not path.suffix and path.parent.is_dir() and any(path.parent.glob(path.name + ".*"))


def code_texts(markdown):
    """The fenced blocks and the code spans outside them."""
    blocks = [m.group(2) for m in FENCE.finditer(markdown)]
    spans = [m.group(2) for m in CODE_SPAN.finditer(FENCE.sub("", markdown))]
    return blocks + spans


def check_file(root, source):
    markdown = source.read_text(encoding="utf-8")
    prose = CODE_SPAN.sub("", FENCE.sub("", markdown))
    problems = []
    for target in LINK.findall(prose) + REFERENCE.findall(prose):
        problem = check_link(root, source, target)
        if problem:
            problems.append(problem)
    for code in code_texts(markdown):
        for name in PATH_IN_CODE.findall(code):
            if not path_exists(root, name):
                problems.append(f"path {name.rstrip('.')}: not in the repository")
    return [f"{source.relative_to(root)}: {p}" for p in dict.fromkeys(problems)]


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent).resolve()
    files = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    problems = [p for f in files for p in check_file(root, f)]
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"{len(files)} documents: every relative link and repository path exists")
    return 0


if __name__ == "__main__":
    sys.exit(main())
