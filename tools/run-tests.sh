#!/usr/bin/env bash
# Sets up, builds the sanitizer test build and runs every test (unit tests,
# scenarios and the window test under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)"
ctest --preset test
