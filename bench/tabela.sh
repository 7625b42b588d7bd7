#!/usr/bin/env bash
# This machine's kernel table, from one run of the kernel benchmark at
# n = 10000, written into doc/desempenho.md between its markers
# (<!-- tabela: inicio --> and <!-- tabela: fim -->), with the CPU, the
# date, the commit built and the load average in its caption.
#
#   cmake --workflow --preset bench && bench/tabela.sh [JSON]
#
# With JSON, a file that bolha_bench wrote with --benchmark_out, the table
# is made from it instead of a new run.  NOTA, when set, is added to the
# caption (what the machine was doing, say).  DOC is the file written,
# doc/desempenho.md unless given (relative to the source tree).  Needs
# python3.
set -euo pipefail
json=${1:-}
[ -z "$json" ] || json=$(realpath "$json")
cd "$(dirname "$0")/.."
doc=${DOC:-doc/desempenho.md}
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

if ! grep -q '^<!-- tabela: inicio -->$' "$doc" ||
  ! grep -q '^<!-- tabela: fim -->$' "$doc"; then
  echo "tabela.sh: $doc has no table markers" >&2
  exit 1
fi

if [ -z "$json" ]; then
  json=$trabalho/bolha_bench.json
  build/bench/bench/bolha_bench --benchmark_filter='/10000$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$json" --benchmark_out_format=json >/dev/null
fi

# What the caption names: the CPU as /proc/cpuinfo gives it, and the
# commit checked out (marked when the benchmark's sources differ from it).
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
familia=$(sed -n 's/^cpu family[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
modelo=$(sed -n 's/^model[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
[ -n "$cpu" ] || cpu=$(uname -m)
[ -z "$familia" ] || cpu="$cpu, family $familia, model $modelo"
commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
git diff --quiet HEAD -- src bench/*.cpp bench/*.hpp bench/CMakeLists.txt 2>/dev/null || commit="$commit with changes"

python3 - "$json" "$cpu" "$commit" "$(date -u +%Y-%m-%d)" "${NOTA:-}" \
  >"$trabalho/tabela.md" <<'PY'
import json, sys

arquivo, cpu, commit, data, nota = sys.argv[1:6]
dados = json.load(open(arquivo))
contexto = dados["context"]
n = 10000
comparacoes = (n - 1) ** 2
ESCALA = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

# The medians, by kernel and shape, and each width's best ceiling: the
# benchmark raises it as it goes, so the last and highest is the strict one.
tempo, teto, ordem = {}, {}, []
for b in dados["benchmarks"]:
    if b.get("aggregate_name") != "median" or b.get("error_occurred"):
        continue
    nucleo, forma, _ = b["run_name"].split("/")
    if nucleo not in ordem:
        ordem.append(nucleo)
    tempo[nucleo, forma] = b["real_time"] * ESCALA[b["time_unit"]]
    if "ceiling_G/s" in b:
        bits = 16 if forma == "small" else 32
        teto[nucleo, bits] = max(teto.get((nucleo, bits), 0), b["ceiling_G/s"])

# The chain's rate, from the context, as a share of the best ceiling: the
# context's own share is of the ceiling measured first, which a busy
# moment may have lowered.
def corrente(nucleo, bits):
    for largura in (nucleo, "sse2", "128-bit"):
        texto = contexto.get(f"ceiling {largura} {bits}-bit")
        if texto and (nucleo == largura or nucleo == "vetorial"):
            g = float(texto.rsplit("(", 1)[0].rsplit(",", 1)[1])
            return f"{100 * g / teto[nucleo, bits]:.0f} %"
    return "—"

def ms(x):
    return "—" if x is None else (f"{x:#.3g} ms" if x < 100 else f"{x:.0f} ms")

def parte(nucleo, forma, bits):
    t = tempo.get((nucleo, forma))
    g = teto.get((nucleo, bits))
    if t is None or g is None:
        return [ms(t), "—", "—", "—"]
    minimo = comparacoes / (g * 1e9) * 1e3
    return [ms(t), f"{ms(minimo)} ({g:.3g} G/s)", f"{100 * minimo / t:.0f} %",
            corrente(nucleo, bits)]

carga = ", ".join(f"{x:.2f}" for x in contexto.get("load_avg") or []) or "?"
legenda = (f"{cpu}, {contexto.get('num_cpus', '?')} CPUs; {data}; commit "
           f"{commit}; load average {carga}")
if nota:
    legenda += f"; {nota}"
print(f"*{legenda}. Medians of 5, one run of `bench/tabela.sh`.*")
print()
print("| kernel | random | ascending | descending | at the ceiling | reached "
      "| chain | small | at the ceiling | reached | chain |")
print("|---|---|---|---|---|---|---|---|---|---|---|")
for nucleo in ordem:
    linha = [f"`{nucleo}`"]
    r = parte(nucleo, "random", 32)
    linha += [r[0], ms(tempo.get((nucleo, "ascending"))),
              ms(tempo.get((nucleo, "descending")))] + r[1:]
    linha += parte(nucleo, "small", 16)
    print("| " + " | ".join(linha) + " |")
PY

# The table replaces what lies between the markers; the rest stays.
awk -v tabela="$trabalho/tabela.md" '
  $0 == "<!-- tabela: fim -->" { dentro = 0 }
  !dentro { print }
  $0 == "<!-- tabela: inicio -->" {
    while ((getline linha < tabela) > 0) print linha
    dentro = 1
  }
' "$doc" >"$trabalho/doc.md"
cat "$trabalho/doc.md" >"$doc"
echo "tabela.sh: the table of this machine is in $doc"
