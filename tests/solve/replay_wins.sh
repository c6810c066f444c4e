#!/usr/bin/env bash
# Replays every winning script latchkey-solve wrote, as the play-script tests play theirs; a script that
# does not end on the result panel fails.
#   replay_wins.sh LATCHKEY SCRIPT_DIR DATA_DIR
set -euo pipefail
exe=$1 dir=$2 data=$3
count=0
for script in "$dir"/*_solution.play; do
  [ -e "$script" ] || { echo "FAIL: no solution scripts in $dir"; exit 1; }
  rm -rf "$data" && mkdir -p "$data"
  if ! out=$("$exe" --headless --seed 7 --screen 540x960 --script "$script" --data-dir "$data" 2>&1); then
    echo "$out" | tail -20
    echo "FAIL: $script does not replay to a win"
    exit 1
  fi
  count=$((count + 1))
done
echo "$count solution script(s) replayed to a win"
