#!/usr/bin/env bash
# The flowchart graph of latchkey-lint: the fixture's DOT has its blocks, commands and every edge kind,
# and every bundled level's graph is written and, where Graphviz is installed, parses with dot.
#   graph_check.sh LINT FIXTURE LEVELS_DIR
set -euo pipefail
lint=$1 fixture=$2 levels=$3
fail() { echo "FAIL: $*"; exit 1; }

dot_text=$("$lint" --graph "$fixture")
for want in '<B>TapDoor</B>' '<B>DropKey</B>' 'ItemInteraction' \
            'label="tap"' 'label="drop"' 'label="started"' 'label="call"' 'label="stops"' \
            'label="if false"' 'label="SpecialIndex"' 'label="language CN"' 'label="language EN"' \
            'label="reads"' 'label="writes"' 'tap GraphLevel/Room/Door' 'drop qrv_d1_ykq on GraphLevel/Room/Door'; do
  grep -qF -- "$want" <<<"$dot_text" || fail "the fixture's graph lacks $want"
done
# The If's false branch goes to the command after the Else; SpecialIndex 2 lands on command 2.
grep -qE 'b0_1:c0 -> b0_1:c3 \[label="if false"' <<<"$dot_text" || fail "if false does not go past the Else"
grep -qE 'b0_2:c0 -> b0_2:c2 \[label="SpecialIndex"' <<<"$dot_text" || fail "SpecialIndex edge lands wrong"
grep -qE '"DoorOpen".*' <<<"$dot_text" || fail "no variable node"

have_dot=0
command -v dot >/dev/null && have_dot=1
[ $have_dot = 1 ] || echo "note: dot (graphviz) is not installed; the graphs are not parsed"
count=0
for level in "$levels"/*.json; do
  out=$("$lint" --graph "$level") || fail "no graph for $level"
  grep -q '^digraph' <<<"$out" || fail "$level: not a DOT graph"
  if [ $have_dot = 1 ]; then dot -Tsvg -o /dev/null <<<"$out" || fail "$level: dot rejects the graph"; fi
  count=$((count + 1))
done
[ $count -gt 0 ] || fail "no bundled levels in $levels"
echo "graphs of the fixture and $count bundled level(s) checked"
