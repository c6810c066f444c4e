#!/usr/bin/env bash
# Runs one play script headless on a fresh data folder; screenshots go to the given folder, and golden ones
# are compared with the expected pictures in GOLDEN_DIR (LK_UPDATE_GOLDEN=1 writes them there instead).
# Usage: run_play.sh LATCHKEY SCRIPT DATA_DIR SHOT_DIR GOLDEN_DIR [extra latchkey options...]
set -euo pipefail
exe="$1"; script="$2"; data="$3"; shots="$4"; golden="$5"; shift 5
rm -rf "$data"
mkdir -p "$data" "$shots"
update=()
if [ "${LK_UPDATE_GOLDEN:-}" = "1" ]; then
  update=(--update-golden)
  mkdir -p "$golden"
fi
# A fixed seed: every mini-game replays the same way in every run. A 9:16 screen at half the phone's size
# keeps the software-drawn frames cheap; the shape is what counts (the extra options may give another).
# English unless the test names a language, so the pictures do not follow the machine's locale.
exec "$exe" --headless --seed 7 --screen 540x960 --lang en --script "$script" --data-dir "$data" \
  --screenshot-dir "$shots" --golden "$golden" "${update[@]}" "$@"
