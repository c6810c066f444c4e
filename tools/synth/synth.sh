#!/usr/bin/env bash
# Synthesises the game's sound effects and background loops with sox.
#   synth.sh OUT_DIR [NAME...]     (no names: every sound)
# Output: OUT_DIR/<name>.ogg, 44.1 kHz, peaks at -3 dBFS. Needs sox able to write OGG
# (Debian: sox + libsox-fmt-base, which carries the vorbis format).
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: synth.sh OUT_DIR [NAME...]" >&2
  exit 2
fi
out_dir=$1
shift
all_sounds=(Get win lose KaiGuiZi chouti chuanglian delete click bg bg2 unlock nope rattle splash coin zap buzz
  pew boom chirp puff caw reel jackpot hiss pop snip meow yip woof scrape bleat rustle creak)
if [[ $# -gt 0 ]]; then sounds=("$@"); else sounds=("${all_sounds[@]}"); fi

command -v sox >/dev/null || { echo "synth.sh: sox not found" >&2; exit 1; }
mkdir -p "$out_dir"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=44100
# calc EXPR: floating-point arithmetic for durations and frequencies.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
# -R makes noise and dither repeatable, so the same script gives the same files.
sx() { sox -R -q -V1 "$@"; }
# Intermediates are 32-bit float so sums above full scale never clip before normalising.
fmt=(-r "$rate" -c 1 -e floating-point -b 32)

# note NAME DUR WAVE FREQ VOL ATTACK [DELAY] [SHAPE]: one voice with a soft attack and a decay
# to silence over the rest of its length, starting DELAY seconds in. SHAPE is a sox fade type:
# l (the default) dies away like a struck bell, h rounds off gently.
note() {
  local name=$1 dur=$2 wave=$3 freq=$4 vol=$5 attack=$6 delay=${7:-0} shape=${8:-l}
  sx -n "${fmt[@]}" "$tmp/$name.wav" synth "$dur" "$wave" "$freq" vol "$vol" \
    fade "$shape" "$attack" "$dur" "$(calc "$dur - $attack")" pad "$delay"
}

# mix OUT IN...: sums the inputs (sox -m scales each by 1/n; the level is set at the end anyway).
mix() {
  local out=$1
  shift
  if [[ $# -eq 1 ]]; then cp "$1" "$out"; else sx -m "$@" "${fmt[@]}" "$out"; fi
}

# peak_of FILE: the largest absolute sample value, 0..1.
peak_of() {
  sox "$1" -n stat 2>&1 | awk '/(Maximum|Minimum) amplitude/ { v = $3 < 0 ? -$3 : $3; if (v > p) p = v }
    END { printf "%.6f", p }'
}

# finish IN NAME: normalise and encode. Vorbis can overshoot the source peak a little, so the
# decoded peak is measured and the gain lowered until it sits at or below -3 dBFS.
finish() {
  local in=$1 name=$2 target=-3.2 peak
  for _ in 1 2 3 4 5; do
    sx "$in" -r "$rate" -C 5 "$tmp/$name.ogg" gain -n "$target"
    peak=$(peak_of "$tmp/$name.ogg")
    if awk -v p="$peak" 'BEGIN { exit !(p <= 0.7080) }'; then break; fi
    target=$(calc "$target - 0.3")
  done
  mv "$tmp/$name.ogg" "$out_dir/$name.ogg"
}

# Pick-up chime: two bell-like tones a fifth apart, each with a quiet octave partial.
make_Get() {
  note g1 0.45 sine 1046.5 0.5 0.008
  note g1h 0.30 sine 2093 0.15 0.004
  note g2 0.55 sine 1568 0.5 0.008 0.09
  note g2h 0.35 sine 3136 0.12 0.004 0.09
  mix "$tmp/get_dry.wav" "$tmp"/g1.wav "$tmp"/g1h.wav "$tmp"/g2.wav "$tmp"/g2h.wav
  sx "$tmp/get_dry.wav" "$tmp/get.wav" pad 0 0.4 reverb 30 50 40 trim 0 0.75 fade t 0 0.75 0.15
  finish "$tmp/get.wav" Get
}

# Win jingle: a rising major arpeggio whose last note rings, doubled by a soft triangle.
make_win() {
  local freqs=(523.25 659.25 783.99 1046.5) i=0 parts=()
  for f in "${freqs[@]}"; do
    local d len=0.35
    d=$(calc "$i * 0.12")
    [[ $i -eq 3 ]] && len=0.5
    note "w$i" "$len" sine "$f" 0.5 0.005 "$d" h
    note "wt$i" "$len" triangle "$f" 0.18 0.01 "$d" h
    parts+=("$tmp/w$i.wav" "$tmp/wt$i.wav")
    i=$((i + 1))
  done
  mix "$tmp/win_dry.wav" "${parts[@]}"
  sx "$tmp/win_dry.wav" "$tmp/win.wav" pad 0 0.4 reverb 35 50 50 trim 0 0.95 fade t 0 0.95 0.2
  finish "$tmp/win.wav" win
}

# Lose thud: a low falling sine with a muffled knock of noise at its start.
make_lose() {
  sx -n "${fmt[@]}" "$tmp/l1.wav" synth 0.6 sine 140-55 fade h 0.005 0.6 0.55
  sx -n "${fmt[@]}" "$tmp/l2.wav" synth 0.12 brownnoise vol 0.6 lowpass 300 fade p 0.002 0.12 0.1
  note l3 0.6 sine 196 0.25 0.01 0.05 h
  note l4 0.6 sine 185 0.25 0.01 0.05 h
  mix "$tmp/lose.wav" "$tmp"/l1.wav "$tmp"/l2.wav "$tmp"/l3.wav "$tmp"/l4.wav
  finish "$tmp/lose.wav" lose
}

# Cabinet door creak: a slow buzz with wavering pitch, band-passed like wood, then a soft knock.
make_KaiGuiZi() {
  sx -n "${fmt[@]}" "$tmp/c1.wav" synth 0.6 sawtooth 38-55 vol 0.8 bandpass 1100 1.5q \
    tremolo 9 40 fade q 0.08 0.6 0.2
  sx -n "${fmt[@]}" "$tmp/c2.wav" synth 0.6 square 61-48 vol 0.4 bandpass 1700 2q fade q 0.1 0.6 0.25
  sx -n "${fmt[@]}" "$tmp/c3.wav" synth 0.16 sine 110-70 fade l 0.003 0.16 0.15 pad 0.6
  mix "$tmp/creak.wav" "$tmp"/c1.wav "$tmp"/c2.wav "$tmp"/c3.wav
  sx "$tmp/creak.wav" "$tmp/creak2.wav" pad 0 0.4 reverb 20 50 30 trim 0 0.85 fade t 0 0.85 0.1
  finish "$tmp/creak2.wav" KaiGuiZi
}

# Drawer slide: rumbling filtered noise that swells and stops on a small bump.
make_chouti() {
  sx -n "${fmt[@]}" "$tmp/d1.wav" synth 0.5 brownnoise vol 0.9 bandpass 500 0.8q tremolo 22 30 \
    fade q 0.08 0.5 0.12
  sx -n "${fmt[@]}" "$tmp/d2.wav" synth 0.14 sine 95-60 fade l 0.002 0.14 0.13 pad 0.45
  mix "$tmp/drawer.wav" "$tmp"/d1.wav "$tmp"/d2.wav
  finish "$tmp/drawer.wav" chouti
}

# Curtain swish: airy pink noise that rises and falls, softened by a phaser for motion.
make_chuanglian() {
  sx -n "${fmt[@]}" "$tmp/s1.wav" synth 0.65 pinknoise vol 0.8 highpass 900 lowpass 7000 \
    phaser 0.8 0.74 3 0.4 0.6 -t fade h 0.25 0.65 0.35
  finish "$tmp/s1.wav" chuanglian
}

# Soft pop for removing something: a quick downward blip.
make_delete() {
  sx -n "${fmt[@]}" "$tmp/p1.wav" synth 0.12 sine 620-180 fade p 0.002 0.12 0.1
  sx -n "${fmt[@]}" "$tmp/p2.wav" synth 0.03 pinknoise vol 0.3 lowpass 2000 fade p 0.001 0.03 0.028
  mix "$tmp/pop.wav" "$tmp"/p1.wav "$tmp"/p2.wav
  sx "$tmp/pop.wav" "$tmp/pop2.wav" pad 0 0.05
  finish "$tmp/pop2.wav" delete
}

# Button tick: a very short bright click.
make_click() {
  sx -n "${fmt[@]}" "$tmp/k1.wav" synth 0.035 sine 1900 fade p 0.001 0.035 0.033
  sx -n "${fmt[@]}" "$tmp/k2.wav" synth 0.012 whitenoise vol 0.3 highpass 3000 fade p 0.0005 0.012 0.011
  mix "$tmp/tick.wav" "$tmp"/k1.wav "$tmp"/k2.wav
  sx "$tmp/tick.wav" "$tmp/tick2.wav" pad 0 0.04
  finish "$tmp/tick2.wav" click
}

# pad_loop NAME SECONDS_PER_CHORD WAVE "CHORD1" "CHORD2"...: a seamless loop of slow pad chords.
# Every chord rings past its slot; the tail past the loop end is folded back onto the start,
# so the last chord fades into the first without a seam.
pad_loop() {
  local name=$1 slot=$2 wave=$3
  shift 3
  local tail=2 count=$# i=0 parts=() total
  total=$(calc "$slot * $count")
  local len
  len=$(calc "$slot + $tail")
  for chord in "$@"; do
    local start j=0
    start=$(calc "$slot * $i")
    for f in $chord; do
      # Two slightly detuned voices per note give the pad its slow shimmer.
      local up down
      up=$(calc "$f * 1.003")
      down=$(calc "$f * 0.997")
      sx -n "${fmt[@]}" "$tmp/${name}_${i}_${j}a.wav" synth "$len" "$wave" "$up" vol 0.3 \
        fade q 0.8 "$len" "$tail" pad "$start"
      sx -n "${fmt[@]}" "$tmp/${name}_${i}_${j}b.wav" synth "$len" sine "$down" vol 0.3 \
        fade q 0.8 "$len" "$tail" pad "$start"
      parts+=("$tmp/${name}_${i}_${j}a.wav" "$tmp/${name}_${i}_${j}b.wav")
      j=$((j + 1))
    done
    i=$((i + 1))
  done
  mix "$tmp/${name}_all.wav" "${parts[@]}"
  sx "$tmp/${name}_all.wav" "$tmp/${name}_soft.wav" lowpass 2500 tremolo 0.25 15
  sx "$tmp/${name}_soft.wav" "$tmp/${name}_body.wav" trim 0 "$total"
  sx "$tmp/${name}_soft.wav" "$tmp/${name}_tail.wav" trim "$total"
  sx "$tmp/${name}_tail.wav" "$tmp/${name}_tailpad.wav" pad 0 "$total" trim 0 "$total"
  # -m would halve both; -v 1 keeps the body and the tail at their own level.
  sx -m -v 1 "$tmp/${name}_body.wav" -v 1 "$tmp/${name}_tailpad.wav" "${fmt[@]}" "$tmp/${name}_loop.wav"
  finish "$tmp/${name}_loop.wav" "$name"
}

# Calm background: Cmaj7 - Am7 - Fmaj7 - G6, three seconds each (12 s).
make_bg() {
  pad_loop bg 3 triangle \
    "130.81 329.63 392.00 493.88" \
    "110.00 329.63 392.00 523.25" \
    "87.31 349.23 440.00 523.25" \
    "98.00 329.63 392.00 587.33"
}

# Second mood, quieter and a little mysterious: Am9 - Fmaj7 - Dm9 - Esus4, four seconds each (16 s).
make_bg2() {
  pad_loop bg2 4 sine \
    "110.00 261.63 329.63 493.88" \
    "87.31 261.63 329.63 440.00" \
    "73.42 261.63 349.23 329.63" \
    "82.41 246.94 329.63 440.00"
}

# Key turning in a lock: two bright metal clicks, then the bolt's low clack.
make_unlock() {
  sx -n "${fmt[@]}" "$tmp/u1.wav" synth 0.04 square 2600 vol 0.4 lowpass 5000 fade p 0.001 0.04 0.038
  sx -n "${fmt[@]}" "$tmp/u2.wav" synth 0.04 square 2200 vol 0.4 lowpass 5000 fade p 0.001 0.04 0.038 pad 0.09
  sx -n "${fmt[@]}" "$tmp/u3.wav" synth 0.14 brownnoise vol 0.8 bandpass 700 1q fade p 0.002 0.14 0.12 pad 0.22
  sx -n "${fmt[@]}" "$tmp/u4.wav" synth 0.16 sine 180-90 fade l 0.002 0.16 0.15 pad 0.22
  mix "$tmp/unlock.wav" "$tmp"/u1.wav "$tmp"/u2.wav "$tmp"/u3.wav "$tmp"/u4.wav
  sx "$tmp/unlock.wav" "$tmp/unlock2.wav" pad 0 0.1 reverb 15 50 20 trim 0 0.5
  finish "$tmp/unlock2.wav" unlock
}

# Wrong item: two soft low boops going down, so a refusal sounds friendly rather than harsh.
make_nope() {
  note n1 0.14 triangle 330 0.5 0.005 0 h
  note n2 0.2 triangle 247 0.5 0.005 0.15 h
  mix "$tmp/nope_dry.wav" "$tmp"/n1.wav "$tmp"/n2.wav
  sx "$tmp/nope_dry.wav" "$tmp/nope.wav" lowpass 1800 pad 0 0.05
  finish "$tmp/nope.wav" nope
}

# A locked door rattling: four quick wooden knocks of filtered noise, each a little softer.
make_rattle() {
  local i parts=()
  for i in 0 1 2 3; do
    local d v
    d=$(calc "$i * 0.065")
    v=$(calc "0.9 - $i * 0.15")
    sx -n "${fmt[@]}" "$tmp/r$i.wav" synth 0.05 brownnoise vol "$v" bandpass 900 1.2q fade p 0.001 0.05 0.045 pad "$d"
    parts+=("$tmp/r$i.wav")
  done
  mix "$tmp/rattle.wav" "${parts[@]}"
  sx "$tmp/rattle.wav" "$tmp/rattle2.wav" pad 0 0.06
  finish "$tmp/rattle2.wav" rattle
}

# Paint splash: a wet burst of noise that falls away, with two bubbly drops after it.
make_splash() {
  sx -n "${fmt[@]}" "$tmp/sp1.wav" synth 0.5 pinknoise vol 0.9 lowpass 2500 highpass 150 fade p 0.004 0.5 0.46
  sx -n "${fmt[@]}" "$tmp/sp2.wav" synth 0.07 sine 500-1100 vol 0.4 fade h 0.005 0.07 0.05 pad 0.3
  sx -n "${fmt[@]}" "$tmp/sp3.wav" synth 0.06 sine 650-1300 vol 0.3 fade h 0.005 0.06 0.045 pad 0.42
  mix "$tmp/splash.wav" "$tmp"/sp1.wav "$tmp"/sp2.wav "$tmp"/sp3.wav
  finish "$tmp/splash.wav" splash
}

# Coin: a short bright clink of two inharmonic bell partials, dropped twice.
make_coin() {
  note co1 0.25 sine 2637 0.45 0.002
  note co2 0.2 sine 3951 0.25 0.002
  note co3 0.3 sine 2793 0.35 0.002 0.11
  note co4 0.22 sine 4186 0.2 0.002 0.11
  mix "$tmp/coin.wav" "$tmp"/co1.wav "$tmp"/co2.wav "$tmp"/co3.wav "$tmp"/co4.wav
  sx "$tmp/coin.wav" "$tmp/coin2.wav" pad 0 0.05
  finish "$tmp/coin2.wav" coin
}

# Electric zap: a harsh buzz that flutters at mains rate, crackling noise on top.
make_zap() {
  sx -n "${fmt[@]}" "$tmp/z1.wav" synth 0.55 sawtooth 100 vol 0.7 tremolo 50 90 lowpass 3000 fade q 0.005 0.55 0.2
  sx -n "${fmt[@]}" "$tmp/z2.wav" synth 0.55 whitenoise vol 0.5 highpass 2500 tremolo 23 100 fade q 0.005 0.55 0.25
  mix "$tmp/zap.wav" "$tmp"/z1.wav "$tmp"/z2.wav
  finish "$tmp/zap.wav" zap
}

# Angry bees: two detuned saw voices with a fast wobble, swelling in and out.
make_buzz() {
  sx -n "${fmt[@]}" "$tmp/b1.wav" synth 0.9 sawtooth 205 vol 0.5 lowpass 1500 tremolo 28 40 fade h 0.2 0.9 0.35
  sx -n "${fmt[@]}" "$tmp/b2.wav" synth 0.9 sawtooth 219 vol 0.5 lowpass 1500 tremolo 33 40 fade h 0.25 0.9 0.3
  mix "$tmp/buzz.wav" "$tmp"/b1.wav "$tmp"/b2.wav
  finish "$tmp/buzz.wav" buzz
}

# Toy blaster shot: a quick falling square chirp, softened.
make_pew() {
  sx -n "${fmt[@]}" "$tmp/pw1.wav" synth 0.16 square 1500-400 vol 0.5 lowpass 3500 fade p 0.002 0.16 0.12
  sx "$tmp/pw1.wav" "$tmp/pw2.wav" pad 0 0.03
  finish "$tmp/pw2.wav" pew
}

# Soft explosion: a burst of brown noise with a low falling thump under it.
make_boom() {
  sx -n "${fmt[@]}" "$tmp/bo1.wav" synth 0.7 brownnoise vol 0.9 lowpass 900 fade p 0.003 0.7 0.62
  sx -n "${fmt[@]}" "$tmp/bo2.wav" synth 0.5 sine 90-35 fade l 0.003 0.5 0.45
  mix "$tmp/boom.wav" "$tmp"/bo1.wav "$tmp"/bo2.wav
  finish "$tmp/boom.wav" boom
}

# A bird setting off: two quick rising tweets.
make_chirp() {
  sx -n "${fmt[@]}" "$tmp/ch1.wav" synth 0.07 sine 2300-3400 fade h 0.005 0.07 0.04
  sx -n "${fmt[@]}" "$tmp/ch2.wav" synth 0.08 sine 2500-3700 fade h 0.005 0.08 0.05 pad 0.1
  mix "$tmp/chirp.wav" "$tmp"/ch1.wav "$tmp"/ch2.wav
  sx "$tmp/chirp.wav" "$tmp/chirp2.wav" pad 0 0.04
  finish "$tmp/chirp2.wav" chirp
}

# A bird shooed away: a puff of feathers, airy noise with a small pop.
make_puff() {
  sx -n "${fmt[@]}" "$tmp/pf1.wav" synth 0.22 pinknoise vol 0.8 highpass 1200 lowpass 6000 fade p 0.003 0.22 0.19
  sx -n "${fmt[@]}" "$tmp/pf2.wav" synth 0.06 sine 900-300 vol 0.6 fade p 0.002 0.06 0.05
  mix "$tmp/puff.wav" "$tmp"/pf1.wav "$tmp"/pf2.wav
  finish "$tmp/puff.wav" puff
}

# A crow's call: a hoarse, falling buzz, twice.
make_caw() {
  sx -n "${fmt[@]}" "$tmp/cw1.wav" synth 0.22 sawtooth 720-520 vol 0.6 bandpass 1400 1.2q tremolo 35 50 fade h 0.01 0.22 0.12
  sx -n "${fmt[@]}" "$tmp/cw2.wav" synth 0.26 sawtooth 700-480 vol 0.6 bandpass 1400 1.2q tremolo 35 50 fade h 0.01 0.26 0.14 pad 0.3
  mix "$tmp/caw.wav" "$tmp"/cw1.wav "$tmp"/cw2.wav
  finish "$tmp/caw.wav" caw
}

# A reel spinning: a fast ratchet of tiny clicks slowing down.
make_reel() {
  local i parts=() d=0
  for i in $(seq 0 13); do
    sx -n "${fmt[@]}" "$tmp/re$i.wav" synth 0.015 square 1800 vol 0.4 lowpass 4000 fade p 0.001 0.015 0.012 pad "$d"
    parts+=("$tmp/re$i.wav")
    d=$(calc "$d + 0.035 + $i * 0.004")
  done
  mix "$tmp/reel.wav" "${parts[@]}"
  finish "$tmp/reel.wav" reel
}

# Three stars: a bright bell run going up, with a sparkle on top.
make_jackpot() {
  local freqs=(784 988 1175 1568) i=0 parts=()
  for f in "${freqs[@]}"; do
    note "jp$i" 0.3 sine "$f" 0.5 0.003 "$(calc "$i * 0.08")"
    parts+=("$tmp/jp$i.wav")
    i=$((i + 1))
  done
  note jps 0.4 sine 3136 0.15 0.003 0.3
  mix "$tmp/jackpot.wav" "${parts[@]}" "$tmp/jps.wav"
  finish "$tmp/jackpot.wav" jackpot
}

# A gas valve: a soft rush of high noise that swells and dies away.
make_hiss() {
  sx -n "${fmt[@]}" "$tmp/hs1.wav" synth 0.7 whitenoise vol 0.7 highpass 2500 lowpass 9000 fade q 0.12 0.7 0.3
  finish "$tmp/hs1.wav" hiss
}

# A balloon bursting: a sharp crack of noise over a short low thump.
make_pop() {
  sx -n "${fmt[@]}" "$tmp/pp1.wav" synth 0.12 whitenoise vol 1 highpass 600 fade p 0.001 0.12 0.11
  sx -n "${fmt[@]}" "$tmp/pp2.wav" synth 0.18 sine 160-50 vol 0.8 fade p 0.001 0.18 0.16
  mix "$tmp/pop.wav" "$tmp"/pp1.wav "$tmp"/pp2.wav
  finish "$tmp/pop.wav" pop
}

# Scissors closing: two quick metallic ticks a breath apart.
make_snip() {
  sx -n "${fmt[@]}" "$tmp/sn1.wav" synth 0.05 square 2600 vol 0.5 bandpass 3500 2q fade p 0.001 0.05 0.045
  sx -n "${fmt[@]}" "$tmp/sn2.wav" synth 0.07 square 2200 vol 0.5 bandpass 3000 2q fade p 0.001 0.07 0.065 pad 0.09
  mix "$tmp/snip.wav" "$tmp"/sn1.wav "$tmp"/sn2.wav
  finish "$tmp/snip.wav" snip
}

# A kitten's mew: a short rising then falling nasal tone.
make_meow() {
  sx -n "${fmt[@]}" "$tmp/mw1.wav" synth 0.18 sawtooth 600-900 vol 0.5 bandpass 1500 1.5q fade h 0.02 0.18 0.02
  sx -n "${fmt[@]}" "$tmp/mw2.wav" synth 0.3 sawtooth 900-520 vol 0.5 bandpass 1500 1.5q fade h 0.005 0.3 0.2 pad 0.18
  mix "$tmp/meow.wav" "$tmp"/mw1.wav "$tmp"/mw2.wav
  finish "$tmp/meow.wav" meow
}

# A puppy's yip: a short bright bark that falls away.
make_yip() {
  sx -n "${fmt[@]}" "$tmp/yp1.wav" synth 0.14 sawtooth 900-600 vol 0.6 bandpass 1800 1.2q fade h 0.005 0.14 0.08
  sx -n "${fmt[@]}" "$tmp/yp2.wav" synth 0.14 pinknoise vol 0.3 bandpass 2500 2q fade p 0.002 0.14 0.1
  mix "$tmp/yip.wav" "$tmp"/yp1.wav "$tmp"/yp2.wav
  finish "$tmp/yip.wav" yip
}

# A big dog's bark: a low rough tone with a burst of breath, twice.
make_woof() {
  sx -n "${fmt[@]}" "$tmp/wf1.wav" synth 0.16 sawtooth 320-180 vol 0.7 lowpass 1200 fade h 0.005 0.16 0.1
  sx -n "${fmt[@]}" "$tmp/wf2.wav" synth 0.16 brownnoise vol 0.4 lowpass 900 fade p 0.002 0.16 0.12
  sx -n "${fmt[@]}" "$tmp/wf3.wav" synth 0.18 sawtooth 300-160 vol 0.7 lowpass 1200 fade h 0.005 0.18 0.12 pad 0.24
  mix "$tmp/woof.wav" "$tmp"/wf1.wav "$tmp"/wf2.wav "$tmp"/wf3.wav
  finish "$tmp/woof.wav" woof
}

# A wooden crate pushed over floor boards: a low rough scrape with a few bumps of the boards.
make_scrape() {
  sx -n "${fmt[@]}" "$tmp/sc1.wav" synth 0.45 brownnoise vol 0.8 bandpass 350 0.8q tremolo 18 60 fade h 0.03 0.45 0.12
  sx -n "${fmt[@]}" "$tmp/sc2.wav" synth 0.45 pinknoise vol 0.25 bandpass 1400 2q fade h 0.02 0.45 0.15
  mix "$tmp/scrape.wav" "$tmp"/sc1.wav "$tmp"/sc2.wav
  finish "$tmp/scrape.wav" scrape
}

# A goat's bleat: a nasal tone that wavers, rising then sagging.
make_bleat() {
  sx -n "${fmt[@]}" "$tmp/bl1.wav" synth 0.45 sawtooth 520-440 vol 0.6 tremolo 14 70 lowpass 2200 fade h 0.02 0.45 0.2
  sx -n "${fmt[@]}" "$tmp/bl2.wav" synth 0.45 square 1040-880 vol 0.15 tremolo 14 70 lowpass 3000 fade h 0.02 0.45 0.2
  mix "$tmp/bleat.wav" "$tmp"/bl1.wav "$tmp"/bl2.wav
  finish "$tmp/bleat.wav" bleat
}

# Hay being rummaged: soft bursts of filtered noise.
make_rustle() {
  local i parts=()
  for i in 0 1 2; do
    sx -n "${fmt[@]}" "$tmp/ru$i.wav" synth 0.12 pinknoise vol 0.7 highpass 1500 lowpass 7000 fade q 0.02 0.12 0.08 pad "$(calc "$i * 0.09")"
    parts+=("$tmp/ru$i.wav")
  done
  mix "$tmp/rustle.wav" "${parts[@]}"
  finish "$tmp/rustle.wav" rustle
}

# The windmill's wooden creak: a low rasping tone bending down.
make_creak() {
  sx -n "${fmt[@]}" "$tmp/cr1.wav" synth 0.5 sawtooth 140-95 vol 0.6 tremolo 38 90 bandpass 700 1.5q fade h 0.04 0.5 0.2
  sx -n "${fmt[@]}" "$tmp/cr2.wav" synth 0.5 brownnoise vol 0.3 bandpass 500 2q fade h 0.04 0.5 0.25
  mix "$tmp/creak.wav" "$tmp"/cr1.wav "$tmp"/cr2.wav
  finish "$tmp/creak.wav" creak
}

for s in "${sounds[@]}"; do
  if ! declare -F "make_$s" >/dev/null; then
    echo "synth.sh: unknown sound \"$s\" (known: ${all_sounds[*]})" >&2
    exit 1
  fi
  "make_$s"
done
