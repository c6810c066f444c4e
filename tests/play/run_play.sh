#!/usr/bin/env bash
# Runs one play script headless on a fresh data folder; screenshots go to the given folder.
# Usage: run_play.sh LATCHKEY SCRIPT DATA_DIR SHOT_DIR [extra latchkey options...]
set -euo pipefail
exe="$1"; script="$2"; data="$3"; shots="$4"; shift 4
rm -rf "$data"
mkdir -p "$data" "$shots"
# A fixed seed: every mini-game replays the same way in every run. A 9:16 screen at half the phone's size
# keeps the software-drawn frames cheap; the shape is what counts.
exec "$exe" --headless --seed 7 --screen 540x960 --script "$script" --data-dir "$data" --screenshot-dir "$shots" "$@"
