#!/usr/bin/env bash
# The game installed: `cmake --install` into a fresh prefix puts the program
# into bin/ and its data into share/pexo/; the installed program, started from
# another folder, plays a scenario with the data beside it (its log names the
# folder it used), and --assets-dir and $PEXO_ASSETS_DIR point it elsewhere.
#
#   install_test.sh CMAKE BUILD_DIR SCENARIO WORK_DIR
set -uo pipefail

if (($# != 4)); then
  echo "usage: $0 CMAKE BUILD_DIR SCENARIO WORK_DIR" >&2
  exit 2
fi
cmake=$1
build=$2
scenario=$3
work=$4
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work/elsewhere"

fail() {
  echo "install test: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.txt" || fail "cmake --install failed: $(cat "$work/install.txt")"
for file in bin/pexo share/pexo/library/root.json share/pexo/sounds/manifest.json share/pexo/terrain; do
  [ -e "$prefix/$file" ] || fail "the install has no $file"
done

# One run of the installed program from another folder, with none of the
# variables that could point it back at the source tree; its log to $work/$1.txt.
play() {
  local name=$1
  shift
  (cd "$work/elsewhere" && env -u PEXO_ASSETS_DIR -u PEXO_DATA_DIR "$@" \
    "$prefix/bin/pexo" --headless --log --data-dir "$work/data-$name" --scenario "$scenario") \
    > "$work/$name.txt" 2>&1
}

play installed || fail "the installed program failed its scenario: $(tail -20 "$work/installed.txt")"
grep -qF "Game data in $prefix/share/pexo (beside the program)" "$work/installed.txt" ||
  fail "the installed program did not use the data beside it: $(grep 'Game data in' "$work/installed.txt")"
grep -qF "passed, 0 failed" "$work/installed.txt" || fail "no scenario summary: $(tail -5 "$work/installed.txt")"

# The data moved elsewhere: the variable and the option find it there.
mv "$prefix/share/pexo" "$work/moved"
play variable PEXO_ASSETS_DIR="$work/moved" || fail "PEXO_ASSETS_DIR: $(tail -20 "$work/variable.txt")"
grep -qF "Game data in $work/moved (PEXO_ASSETS_DIR)" "$work/variable.txt" ||
  fail "PEXO_ASSETS_DIR was not used: $(grep 'Game data in' "$work/variable.txt")"
(cd "$work/elsewhere" && "$prefix/bin/pexo" --headless --log --assets-dir "$work/moved" --data-dir "$work/data-option" \
  --scenario "$scenario") > "$work/option.txt" 2>&1 || fail "--assets-dir: $(tail -20 "$work/option.txt")"
grep -qF "Game data in $work/moved (--assets-dir)" "$work/option.txt" ||
  fail "--assets-dir was not used: $(grep 'Game data in' "$work/option.txt")"
echo "install test: passed"
