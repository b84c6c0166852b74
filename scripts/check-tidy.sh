#!/usr/bin/env bash
# Static analysis of the C++ with Debian 12's clang-tidy 14 and the checks of
# .clang-tidy (narrowed for tests/ by tests/.clang-tidy): fails on any
# finding. It reads the compile commands of a native build in build/tidy,
# and adds the two kinds of file that build does not compile: the fuzzer's
# (it wants clang's libFuzzer) and those for WebAssembly alone (the page's
# module, the generator's timing under node), checked as emscripten
# compiles them, with emscripten's headers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/install-packages.sh clang-tidy python3
root="$PWD"
jobs="$(nproc)"
# Emscripten's tools find their JavaScript modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs

# The plain build's settings, and of the build only what clang-tidy reads:
# the files Qt's moc makes and the window icon's header. Moc waits for
# nothing else, but CMake makes it wait for the libraries each target links
# unless told otherwise after project(), which sets that every time.
mkdir -p build/tidy
echo 'set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)' >build/tidy/autogen_alone.cmake
cmake -S . -B build/tidy -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DCMAKE_GLOBAL_AUTOGEN_TARGET=ON -DCMAKE_PROJECT_INCLUDE="$root/build/tidy/autogen_alone.cmake" >/dev/null
cmake --build build/tidy -j"$jobs" --target autogen >/dev/null

# One list of every file to check, so that all of them share the jobs.
mkdir -p build/tidy/all
python3 - "$root" "$(em++ --cflags)" <<'EOF'
import json, shlex, sys

root, em_flags = sys.argv[1], sys.argv[2]
commands = json.load(open("build/tidy/compile_commands.json"))
# The fuzzer's files are compiled as the engine's tests are.
model = next(c for c in commands if c["file"] == f"{root}/tests/game/saved_game_test.cpp")
for name in ("saved_game_fuzz.cpp", "saved_game_examples.cpp", "puzzle_code_fuzz.cpp"):
    file = f"{root}/tests/game/fuzz/{name}"
    command = model["command"].replace(model["file"], file)
    commands.append({"directory": model["directory"], "file": file, "command": command})
# The files for WebAssembly alone as em++ compiles them, the page's module
# with its test hooks.
for name, defines in (("web/flow_exports.cpp", "-DSERPINA_TEST_HOOKS"), ("bench/node_generator_bench.cpp", "")):
    file = f"{root}/{name}"
    flags = f"{em_flags} -std=c++17 -I{shlex.quote(root)} -Wall -Wextra -Wpedantic -Werror {defines}"
    commands.append({"directory": root, "file": file, "command": f"clang++ {flags} -c {shlex.quote(file)}"})
json.dump(commands, open("build/tidy/all/compile_commands.json", "w"), indent=1)
EOF

# Our files only, not the build's generated ones. Of clang-tidy's output
# each file's name is kept (a finding in a header follows the file that
# included it) and the findings; not the colours or the count of warnings
# in other people's headers.
start=$SECONDS
status=0
run-clang-tidy -p build/tidy/all -j"$jobs" -quiet "^$root/(app|board|bench|game|puzzle|tests|web)/" 2>&1 |
  sed -E -e 's/\x1b\[[0-9;]*m//g' -e "s|^[^ ]*clang-tidy(-[0-9]+)? .* $root/(.*)$|checked \\2|" \
    -e '/^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$/d' || status=$?
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above (mend them, or NOLINT(check): reason at the line)"
  exit 1
fi
echo "clang-tidy: no findings ($((SECONDS - start)) s)"
