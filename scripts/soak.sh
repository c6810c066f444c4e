#!/usr/bin/env bash
# Long random play: the monkey plays 50,000 events over several seeds and each run's summary is printed.
# Usage: scripts/soak.sh [PRESET] [EVENTS] [SEEDS...]   (default: release, 50000, seeds 1 to 5)
# It fails when any seed reports a crash, a hang, a log error or memory growth over the limit. Odd seeds
# play a fresh installation; even seeds start with every level open (a fresh installation rarely gets past
# the first levels at random), on a data folder of their own that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
events="${2:-50000}"
shift $(( $# > 2 ? 2 : $# ))
seeds=("$@")
if [ ${#seeds[@]} -eq 0 ]; then seeds=(1 2 3 4 5); fi
case "$preset" in debug | release | asan) ;; *) echo "soak: PRESET is debug, release or asan" >&2; exit 2 ;; esac
case "$events" in *[!0-9]* | "") echo "soak: EVENTS must be a whole number" >&2; exit 2 ;; esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target latchkey -j "${JOBS:-2}"
per=$(( events / ${#seeds[@]} ))
status=0
start=$(date +%s)
for seed in "${seeds[@]}"; do
  case "$seed" in *[!0-9]* | "") echo "soak: seeds are whole numbers" >&2; exit 2 ;; esac
  echo "soak: seed $seed, $per events"
  data=()
  if (( seed % 2 == 0 )); then
    dir="$(mktemp -d)"
    printf 'unlock all\nquit\n' | "build/$preset/src/latchkey" --headless --console --data-dir "$dir" >/dev/null 2>&1
    data=(--data-dir "$dir")
    echo "soak: seed $seed starts with every level open"
  fi
  if ! "build/$preset/src/latchkey" --monkey "$seed" --events "$per" --screen 540x960 "${data[@]}" \
    2>"build/$preset/soak-$seed.log"; then
    echo "soak: seed $seed FAILED (its log: build/$preset/soak-$seed.log)"
    tail -5 "build/$preset/soak-$seed.log"
    status=1
  fi
  if [ ${#data[@]} -gt 0 ]; then rm -rf "${data[1]}"; fi
done
echo "soak: ${#seeds[@]} seeds x $per events in $(( $(date +%s) - start )) s"
exit $status
