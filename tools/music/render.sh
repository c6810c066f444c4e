#!/usr/bin/env bash
# Renders one of the game's ABC scores to OGG: abc2midi makes the MIDI, fluidsynth plays it through a
# General MIDI soundfont, sox levels and encodes it.
#   render.sh SCORE.abc OUT.ogg [SOUNDFONT]
# A score with a "% loop: N bars" line is a seamless loop exactly N bars long: the score is played three
# times over, the middle pass is kept (so its start carries the previous pass's ringing tails, as it
# does in the game), and its last 40 ms cross-fade into the samples that precede the pass, so the last
# sample leads into the first. A score with "% sting" is played once and trimmed after its tail dies.
# Output: 44.1 kHz stereo, peak at or below -3 dBFS. Chorus is off: its LFO would differ between passes.
set -euo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: render.sh SCORE.abc OUT.ogg [SOUNDFONT]" >&2
  exit 2
fi
score=$1
out=$2
font=${3:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
for tool in abc2midi fluidsynth sox python3; do
  command -v "$tool" >/dev/null || { echo "render.sh: $tool not found" >&2; exit 1; }
done
[[ -f $font ]] || { echo "render.sh: no soundfont at $font (Debian: fluid-soundfont-gm)" >&2; exit 1; }

rate=44100
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# field NAME: the value of the score's header line "NAME:value".
field() { sed -n "s/^$1:[[:space:]]*//p" "$score" | head -n 1; }

bars=$(sed -n 's/^% loop: \([0-9][0-9]*\) bars.*/\1/p' "$score")
if [[ -n $bars ]]; then
  # Header up to the first voice, then the voices three times: abc2midi continues each voice.
  awk '/^V:/ { exit } { print }' "$score" >"$tmp/play.abc"
  body=$(awk 'seen || /^V:/ { seen = 1; print }' "$score")
  for _ in 1 2 3; do printf '%s\n' "$body" >>"$tmp/play.abc"; done
else
  cp "$score" "$tmp/play.abc"
fi

abc2midi "$tmp/play.abc" -o "$tmp/play.mid" -silent >/dev/null
fluidsynth -ni -q -r "$rate" -g 0.5 -o synth.chorus.active=0 -O float -F "$tmp/play.wav" \
  "$font" "$tmp/play.mid" >/dev/null 2>&1
sox -V1 "$tmp/play.wav" -t f32 -r "$rate" -c 2 "$tmp/play.raw"

if [[ -n $bars ]]; then
  # The loop's length in frames, from the metre (M:b/n) and the tempo (Q:1/4=bpm).
  meter=$(field M)
  bpm=$(field Q | sed 's/.*=//')
  frames=$(awk -v m="$meter" -v bpm="$bpm" -v bars="$bars" -v r="$rate" \
    'BEGIN { split(m, a, "/"); quarters = a[1] * 4 / a[2]; printf "%d", bars * quarters * 60 / bpm * r + 0.5 }')
  python3 - "$tmp/play.raw" "$tmp/loop.raw" "$frames" <<'PY'
import array, sys
src, dst, frames = sys.argv[1], sys.argv[2], int(sys.argv[3])
s = array.array("f")
with open(src, "rb") as f:
    s.frombytes(f.read())
if len(s) < 4 * frames:
    sys.exit("render.sh: the rendering is shorter than two passes")
fade = 1764  # 40 ms
loop = s[2 * frames:4 * frames]  # the middle pass, stereo interleaved
lead = s[2 * (frames - fade):2 * frames]  # what comes just before the pass begins
base = 2 * (frames - fade)
for i in range(fade):
    w = (i + 1) / fade
    for c in (0, 1):
        k = base + 2 * i + c
        loop[k] = loop[k] * (1 - w) + lead[2 * i + c] * w
with open(dst, "wb") as f:
    loop.tofile(f)
PY
  sox -t f32 -r "$rate" -c 2 "$tmp/loop.raw" "$tmp/level.wav"
else
  # Drop the silence after the tail, then round off the last 0.2 s.
  sox -t f32 -r "$rate" -c 2 "$tmp/play.raw" "$tmp/trim.wav" reverse silence 1 0.005 -70d reverse
  len=$(soxi -D "$tmp/trim.wav")
  sox "$tmp/trim.wav" "$tmp/level.wav" fade t 0 "$len" 0.2
fi

# peak_of FILE: the largest absolute sample value, 0..1.
peak_of() {
  sox "$1" -n stat 2>&1 | awk '/(Maximum|Minimum) amplitude/ { v = $3 < 0 ? -$3 : $3; if (v > p) p = v }
    END { printf "%.6f", p }'
}
# Vorbis can overshoot the source peak a little: lower the gain until the decoded peak is <= -3 dBFS.
target=-3.2
for _ in 1 2 3 4 5; do
  sox "$tmp/level.wav" -C 5 "$tmp/out.ogg" gain -n "$target"
  peak=$(peak_of "$tmp/out.ogg")
  if awk -v p="$peak" 'BEGIN { exit !(p <= 0.7080) }'; then break; fi
  target=$(awk -v t="$target" 'BEGIN { print t - 0.3 }')
done
mkdir -p "$(dirname "$out")"
mv "$tmp/out.ogg" "$out"
