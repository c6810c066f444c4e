#!/usr/bin/env bash
# Checks one music clip as the game plays it (decoded by sox):
#   check_music.sh FILE MIN_SECONDS MAX_SECONDS loop|once
# The length is within the bounds, the loudness sits in the band the game mixes for (RMS between
# -26 and -12 dBFS, peak at or below -1 dBFS) and, for a loop, the joint is smooth in both channels:
# the first sample follows on from the last two as a continuation of their slope would (no step), and
# the slopes on either side of the joint match (no kink). A click is a step of a large part of full scale;
# the tolerance, 0.03, is a few times the codec's noise at the ends of the stream.
set -euo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: check_music.sh FILE MIN_SECONDS MAX_SECONDS loop|once" >&2
  exit 2
fi
file=$1 min=$2 max=$3 kind=$4
fail() { echo "FAIL $file: $*" >&2; exit 1; }
[[ -f $file ]] || fail "no such file"

len=$(soxi -D "$file")
awk -v l="$len" -v a="$min" -v b="$max" 'BEGIN { exit !(l >= a && l <= b) }' ||
  fail "length ${len} s is outside ${min}..${max} s"

read -r rms peak < <(sox "$file" -n stat 2>&1 | awk '
  /RMS +amplitude/ { r = $3 }
  /Maximum amplitude/ { mx = $3 }
  /Minimum amplitude/ { mn = -$3 }
  END { p = mx > mn ? mx : mn; printf "%.2f %.2f\n", 20 * log(r) / log(10), 20 * log(p) / log(10) }')
awk -v r="$rms" 'BEGIN { exit !(r >= -26 && r <= -12) }' || fail "RMS ${rms} dBFS is outside -26..-12 dBFS"
awk -v p="$peak" 'BEGIN { exit !(p <= -1) }' || fail "peak ${peak} dBFS is above -1 dBFS"

if [[ $kind == loop ]]; then
  # The samples as text: a two-line header, then "time left right" per frame.
  joint=$(sox "$file" -t dat - | awk '
    NR <= 2 { next }
    { n++; if (n <= 2) { f[n, 1] = $2; f[n, 2] = $3 } l2[1] = l1[1]; l2[2] = l1[2]; l1[1] = $2; l1[2] = $3 }
    END {
      worst = 0
      for (c = 1; c <= 2; c++) {
        slopeEnd = l1[c] - l2[c]
        step = f[1, c] - (l1[c] + slopeEnd); if (step < 0) step = -step
        kink = (f[2, c] - f[1, c]) - slopeEnd; if (kink < 0) kink = -kink
        if (step > worst) worst = step
        if (kink > worst) worst = kink
      }
      printf "%.5f\n", worst
    }')
  awk -v j="$joint" 'BEGIN { exit !(j <= 0.03) }' || fail "the loop joint jumps by ${joint} (tolerance 0.03)"
fi
echo "ok $file: ${len} s, RMS ${rms} dBFS, peak ${peak} dBFS${joint:+, joint ${joint}}"
