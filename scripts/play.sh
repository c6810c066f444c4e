#!/usr/bin/env bash
# Installs what is needed, builds latchkey and plays it: a window when a display is present,
# otherwise the bundled walkthrough headless, with screenshots in a folder it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target latchkey
exe=build/release/src/latchkey
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
else
  exec "$exe" --headless --walkthrough "$@"
fi
