#!/usr/bin/env bash
# The layer check must fail on a small tree that includes and links upwards,
# naming the file and the include, and pass on the real source tree.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
check="$top/tools/check-layers.sh"

output=$(bash "$check" "$top/tests/data/layer_check/src"); code=$?
fail() { echo "layer check: $1"; echo "$output"; exit 1; }
[ $code -eq 1 ] || fail "the fixture with an upward include passed (exit $code)"
grep -q 'engine/upward.cpp:3: includes "app/game.h"' <<<"$output" || fail "the upward include was not named"
grep -q 'pexo_engine links pexo_backends' <<<"$output" || fail "the upward link was not named"
[ "$(wc -l <<<"$output")" -eq 2 ] || fail "lines that follow the layers were reported"

output=$(bash "$check" "$top/src"); code=$?
[ $code -eq 0 ] || fail "the source tree breaks the layers"
echo "layer check: 2 passed, 0 failed"
