#!/usr/bin/env bash
# Rewrites the golden screenshots (tests/play/expected/) after an intended change to how the game looks:
# builds the debug preset, plays every script that takes a golden screenshot with LK_UPDATE_GOLDEN=1, and
# lists what changed, for the commit to show.
# Usage: bash scripts/update-golden.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug
cmake --build --preset debug -j "${LK_JOBS:-3}" --target latchkey
# From scratch, so a golden screenshot that a script no longer takes leaves with its picture.
rm -rf tests/play/expected
tests="$(grep -rlE '^screenshot .* golden$' tests/play --include='*.play' | xargs -n1 basename | sed 's/\.play$//' |
  paste -sd'|')"
LK_UPDATE_GOLDEN=1 ctest --preset debug -R "^play_(${tests})(_|$)" -j "${LK_JOBS:-3}"
du -sh tests/play/expected
git status --short tests/play/expected | head -50
