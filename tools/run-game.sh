#!/usr/bin/env bash
# Sets up, builds the release build and starts the game: in a window when a
# display is there, headless otherwise. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/pexo "$@"
else
  echo "No display: running headless for 250 frames."
  exec build/release/pexo --headless --frames 250 "$@"
fi
