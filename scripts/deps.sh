#!/usr/bin/env bash
# Installs the Debian packages latchkey needs to build, test and play. Safe to run again.
#   deps.sh            what the build, the suite and the game need
#   deps.sh --music    also the tools that render the music scores (tools/music/render.sh): abc2midi,
#                      fluidsynth and its General MIDI soundfont (a 120 MB download, so not for CI;
#                      the rendered music is committed beside its scores)
#   deps.sh --bench    also LÖVE, the engine bench/compare measures the game against (not for CI)
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  fonts-noto-cjk fonts-wqy-microhei
  libimgui-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libdeflate-dev
  librsvg2-bin sox libsox-fmt-all graphviz
  clang libclang-rt-14-dev clang-format lld
  xvfb xauth xdotool
)
if [[ ${1:-} == --music ]]; then packages+=(abcmidi fluidsynth fluid-soundfont-gm python3); fi
if [[ ${1:-} == --bench ]]; then packages+=(love python3); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all packages present"
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
