#!/usr/bin/env bash
# Builds the fuzz preset and runs one fuzz target for a bounded time on a copy of its seed corpus.
# Usage: scripts/fuzz.sh TARGET SECONDS   (TARGET is a file name of tests/fuzz without .cpp)
# A crash or hang fails the run; the input that caused it lands in build/fuzz/artifacts/.
# LK_FUZZ_OPT (-O0, -O1 or -O2; default -O1) is the optimisation of the fuzz build: CI builds at -O0, five
# times faster to compile on two cores, and runs fewer inputs a second.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target="$1"
seconds="$2"
case "$target" in *[!a-z0-9_]* | "") echo "fuzz: bad target name '$target'" >&2; exit 2 ;; esac
case "$seconds" in *[!0-9]* | "") echo "fuzz: SECONDS must be a whole number" >&2; exit 2 ;; esac
if ! grep -qs LLVMFuzzerTestOneInput "tests/fuzz/$target.cpp"; then
  echo "fuzz: no target tests/fuzz/$target.cpp" >&2
  exit 2
fi
opt="${LK_FUZZ_OPT:--O1}"
case "$opt" in -O0 | -O1 | -O2) ;; *) echo "fuzz: LK_FUZZ_OPT is -O0, -O1 or -O2" >&2; exit 2 ;; esac
cmake --preset fuzz -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$opt -gline-tables-only" >/dev/null
cmake --build --preset fuzz --target "fuzz_$target" -j "${JOBS:-2}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -d "tests/fuzz/corpus/$target" ]; then cp -r "tests/fuzz/corpus/$target/." "$work/"; fi
mkdir -p build/fuzz/artifacts
echo "fuzz: $target for $seconds s"
"build/fuzz/tests/fuzz/fuzz_$target" "$work" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
  -max_len=16384 -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$target-"
