#!/usr/bin/env bash
# Installs what is needed, builds latchkey and runs every test (unit tests, play scripts, linter).
# Usage: bash scripts/test.sh [preset [cmake options...]]   (preset: debug (default), release, asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
[ $# -gt 0 ] && shift
bash scripts/deps.sh
jobs="$(nproc)"
cmake --preset "$preset" "$@"
cmake --build --preset "$preset" -j "$jobs"
# Window tests need a display: without one, give the suite a virtual one. Under the sanitizers the window
# tests skip themselves (system GL and D-Bus libraries leak), so that run needs none.
if [ -z "${DISPLAY:-}" ] && [ "$preset" != "asan" ] && command -v xvfb-run > /dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$jobs"
else
  ctest --preset "$preset" -j "$jobs"
fi
