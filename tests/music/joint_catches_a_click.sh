#!/usr/bin/env bash
# The loop check must reject a loop that clicks: a 437.25 Hz sine cut after one second ends a quarter
# cycle away from where it starts, a step of the whole amplitude at the joint. The same tone cut after
# whole cycles passes, so the check tells the two apart rather than failing everything.
set -euo pipefail
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 44100 -c 2 -b 16 "$tmp/click.wav" synth 1 sine 437.25 vol 0.2
sox -n -r 44100 -c 2 -b 16 "$tmp/smooth.wav" synth 1 sine 437 vol 0.2
bash "$here/check_music.sh" "$tmp/smooth.wav" 0.5 2 loop
if bash "$here/check_music.sh" "$tmp/click.wav" 0.5 2 loop 2>"$tmp/err"; then
  echo "FAIL: a loop with a click passed the joint check" >&2
  exit 1
fi
grep -q "joint jumps" "$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
echo "ok: the click was caught: $(cat "$tmp/err")"
