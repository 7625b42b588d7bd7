#!/usr/bin/env bash
# Sort time against n, log-log, for the reference bubble sort and every
# kernel this CPU runs: runs the kernel benchmark, keeps its JSON output,
# and draws the medians with gnuplot into an SVG.
#
#   cmake --workflow --preset bench && bench/grafico.sh [OUT.svg [JSON]]
#
# With JSON given, draws from that file instead of running the benchmark.
# Needs gnuplot (Debian: gnuplot-nox) and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
saida=${1:-doc/tempo_por_n.svg}
json=${2:-}
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

if [ -z "$json" ]; then
  json=$trabalho/bolha_bench.json
  build/bench/bench/bolha_bench --benchmark_filter='/random/' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$json" --benchmark_out_format=json >/dev/null
fi

# One data file per sort: n and the median time in milliseconds.
python3 - "$json" "$trabalho" <<'PY'
import json, sys
dados, pasta = json.load(open(sys.argv[1])), sys.argv[2]
series = {}
for b in dados["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    nome, forma, n = b["run_name"].split("/")
    escala = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    series.setdefault(nome, []).append((int(n), b["real_time"] * escala))
with open(f"{pasta}/ordem", "w") as ordem:
    for nome, pontos in series.items():
        with open(f"{pasta}/{nome}.dat", "w") as f:
            for n, ms in sorted(pontos):
                f.write(f"{n} {ms}\n")
        ordem.write(nome + "\n")
PY

mapfile -t nomes <"$trabalho/ordem"
plot=""
for nome in "${nomes[@]}"; do
  plot+="${plot:+, }'$trabalho/$nome.dat' using 1:2 with linespoints title '$nome'"
done
gnuplot <<GP
set terminal svg size 760,480 dynamic font 'sans,12' background '#ffffff'
set output '$saida'
set title 'bolha: sorting n random integers (median time)'
set xlabel 'n'
set ylabel 'time (ms)'
set logscale xy
set format y '10^{%L}'
set grid
set key top left
plot $plot
GP
echo "wrote $saida"
