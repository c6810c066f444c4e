#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own. The layers, lowest first, are
# listed below; a folder may include its own headers and those of any folder listed before it.
# Usage: check_layers.sh [SOURCE_ROOT]   (default: the repository's src)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)/src}"

# The modules, lowest first, then the folders inside engine and inside game, lowest first.
layers=(
  engine/platform engine/time engine/object engine/loop engine/physics engine/render engine/audio
  engine/res engine/ui engine/anim engine/inspect engine/backend/headless engine/backend/sdl
  tween flow
  game/base game/localization game/screen game/ui game/commands game/inventory game/hints game/ads
  game/minigames/plane game/minigames/birds game/minigames/slots game/minigames/scrolling game/facade
  app
)

rank() {
  local folder="$1" i
  for i in "${!layers[@]}"; do
    if [ "${layers[$i]}" = "$folder" ]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

status=0
while IFS= read -r file; do
  rel="${file#"$root"/}"
  own="$(dirname "$rel")"
  ownRank="$(rank "$own")"
  if [ "$ownRank" -lt 0 ]; then
    echo "layers: $rel is in a folder that has no layer (add \"$own\" to tools/layers/check_layers.sh)"
    status=1
    continue
  fi
  while IFS= read -r target; do
    [ "$target" = "$own" ] && continue
    targetRank="$(rank "$target")"
    if [ "$targetRank" -lt 0 ]; then
      echo "layers: $rel includes a header of \"$target\", which has no layer"
      status=1
    elif [ "$targetRank" -gt "$ownRank" ]; then
      echo "layers: $rel ($own) includes \"$target\", a layer above it"
      status=1
    fi
  done < <(sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\(.*\)/[^/]*"|\1|p' "$file" | sort -u)
done < <(find "$root" -name '*.h' -o -name '*.cpp' | sort)

if [ "$status" -eq 0 ]; then echo "layers: no include runs upward"; fi
exit "$status"
