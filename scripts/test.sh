#!/usr/bin/env bash
# Installs what is needed, builds latchkey and runs every test (unit tests, play scripts, linter).
# Usage: bash scripts/test.sh [preset]   (preset: debug (default), release, asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/deps.sh
jobs="$(nproc)"
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
