#!/usr/bin/env bash
# End-to-end time of bolha, of the straightforward program and of sort -n,
# each fed 10000 numbers through a pipe with the output discarded, side by
# side in one run.  Prints the medians and the speed-ups.
#
#   cmake --workflow --preset bench && bench/ponta_a_ponta.sh
#
# Two harnesses: Google Benchmark starting each program itself and writing
# into its pipe (the figures that count), and hyperfine running
# "cat FILE | PROGRAM" through sh, where the shell and cat are measured
# too ("pipe alone" is that harness with a program that does nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
runs=${RUNS:-20}
bolha=$build/bolha
ingenuo=$build/bench/bolha_ingenuo
sort_n="$(command -v sort) -n"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

echo "== Google Benchmark, posix_spawn and a pipe; medians of $runs runs"
"$build/bench/bolha_ponta_a_ponta" "$bolha" "$ingenuo" "$sort_n" \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null > "$dir/gb.csv"
awk -F, -v b="$bolha" -v i="$ingenuo" -v s="$sort_n" '
  $1 ~ /_median"$/ {
    nome = $1; gsub(/"/, "", nome); sub(/\/real_time_median$/, "", nome)
    dados = nome; sub(/.*\//, "", dados); sub(/\/[^\/]*$/, "", nome)
    m[nome, dados] = $3   # real time, in ms
  }
  END {
    split("random descending small", formas, " ")
    for (k = 1; k <= 3; k++) {
      f = formas[k]
      printf "%-10s bolha %.2f ms, straightforward %.1f ms, sort -n %.2f ms: bolha %.0fx faster than straightforward, %.1fx faster than sort -n\n",
             f, m[b, f], m[i, f], m[s, f], m[i, f] / m[b, f], m[s, f] / m[b, f]
    }
    # A run of one number: starting, reading, writing and exiting.
    printf "one number: bolha %.2f ms, sort -n %.2f ms; bolha on 10000 random = %.1fx its run of one, small = %.1fx\n",
           m[b, "one"], m[s, "one"], m[b, "random"] / m[b, "one"],
           m[b, "small"] / m[b, "one"]
  }' "$dir/gb.csv"

if ! command -v hyperfine >/dev/null; then
  echo "(hyperfine not installed: the shell-pipeline figures are skipped)"
  exit 0
fi
echo "== hyperfine, sh -c 'cat FILE | PROGRAM > /dev/null'; medians of $runs runs"
awk 'BEGIN { print 10000; x = 12345
       for (i = 0; i < 10000; i++) { x = (x * 1103515245 + 12345) % 4294967296
                                     print x - 2147483648 } }' > "$dir/random"
awk 'BEGIN { print 10000; for (i = 10000; i > 0; i--) print i }' \
  > "$dir/descending"
for data in random descending; do
  hyperfine --style none --warmup 3 --runs "$runs" \
    --export-csv "$dir/$data.csv" \
    -n bolha "cat $dir/$data | $bolha > /dev/null" \
    -n straightforward "cat $dir/$data | $ingenuo > /dev/null" \
    -n "sort -n" "cat $dir/$data | $sort_n > /dev/null" \
    -n pipe "cat $dir/$data | true > /dev/null" >/dev/null 2>"$dir/log" ||
    { cat "$dir/log" >&2; exit 1; }
  awk -F, -v data="$data" '
    NR > 1 { m[$1] = $4 * 1000 }
    END {
      printf "%-10s bolha %.2f ms, straightforward %.1f ms, sort -n %.2f ms, pipe alone %.2f ms: bolha %.1fx faster than straightforward\n",
             data, m["bolha"], m["straightforward"], m["sort -n"], m["pipe"],
             m["straightforward"] / m["bolha"]
    }' "$dir/$data.csv"
done
