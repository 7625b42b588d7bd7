#!/usr/bin/env bash
# End-to-end time of bolha against the straightforward program, both fed
# 10000 numbers through a pipe with the output discarded, side by side in
# one hyperfine run.  Prints the medians and their ratio.
#
#   cmake --workflow --preset bench && bench/ponta_a_ponta.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${RUNS:-30}
for p in hyperfine awk; do
  command -v "$p" >/dev/null || { echo "$0: needs $p" >&2; exit 1; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# A fixed pseudo-random sequence over the whole 32-bit range, and a
# strictly descending one.
awk 'BEGIN { print 10000; x = 12345
       for (i = 0; i < 10000; i++) { x = (x * 1103515245 + 12345) % 4294967296
                                     print x - 2147483648 } }' > "$dir/random"
awk 'BEGIN { print 10000; for (i = 10000; i > 0; i--) print i }' \
  > "$dir/descending"

for data in random descending; do
  hyperfine --style basic --warmup 3 --runs "$runs" \
    --export-csv "$dir/$data.csv" \
    -n bolha "cat $dir/$data | $build/bolha > /dev/null" \
    -n straightforward "cat $dir/$data | $build/bench/bolha_ingenuo > /dev/null" \
    -n "sort -n" "cat $dir/$data | sort -n > /dev/null" >/dev/null
  awk -F, -v data="$data" '
    NR > 1 { median[$1] = $4 * 1000 }
    END {
      printf "%-10s bolha %.2f ms  straightforward %.1f ms  sort -n %.2f ms  speed-up %.0fx\n",
             data, median["bolha"], median["straightforward"],
             median["sort -n"], median["straightforward"] / median["bolha"]
    }' "$dir/$data.csv"
done
