#!/usr/bin/env bash
# Configures the project again and again in one build folder, turning the
# static link off and on, and reads the link line CMake writes for bolha
# each time: what was found for one setting must not leak into the next.
#
#   reconfigura.sh CMAKE SOURCE_DIR CXX_COMPILER
set -euo pipefail
cmake=$1 fonte=$2 compilador=$3
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falhas=0

ligacao() { # the link options that decide how bolha is linked
  grep -oE -- ' -(static-pie|static|pie|no-pie)( |$)' \
    "$pasta/CMakeFiles/bolha.dir/link.txt" | tr -d ' ' | tr '\n' ' ' || true
}

for estatico in OFF ON OFF ON; do
  "$cmake" -S "$fonte" -B "$pasta" -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compilador" \
    -DBOLHA_ESTATICO=$estatico >"$pasta.log" 2>&1 ||
    { cat "$pasta.log" >&2; rm -f "$pasta.log"; exit 1; }
  visto=$(ligacao)
  case $estatico:$visto in
  OFF:*static*)
    echo "BOLHA_ESTATICO=OFF still links: $visto" >&2
    falhas=1
    ;;
  ON:*static-pie*pie* | ON:*pie*static-pie*)
    echo "BOLHA_ESTATICO=ON: -static-pie undone by -pie: $visto" >&2
    falhas=1
    ;;
  ON:*static*) ;;
  ON:*)
    echo "BOLHA_ESTATICO=ON links dynamically: $visto" >&2
    falhas=1
    ;;
  esac
  echo "BOLHA_ESTATICO=$estatico: ${visto:-(no option)}"
done
rm -f "$pasta.log"
exit "$falhas"
