#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what clang-format makes of it (the repo's
# .clang-format). Usage: check_format.sh [--fix]   (--fix rewrites the files in place)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
if ! command -v clang-format > /dev/null; then
  echo "format: clang-format is not installed"
  exit 1
fi
mapfile -t files < <(find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/layers/*' | sort)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  echo "format: ${#files[@]} files formatted"
  exit 0
fi
if clang-format --dry-run -Werror "${files[@]}"; then
  echo "format: ${#files[@]} files match .clang-format"
else
  echo "format: files above differ from .clang-format; run bash tools/format/check_format.sh --fix"
  exit 1
fi
