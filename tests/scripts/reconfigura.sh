#!/usr/bin/env bash
# Configures the project again and again in one build folder, turning the
# static link off and on and changing the compile flags, and reads the
# link line CMake writes for bolha each time: what was found for one
# setting must not leak into the next.  AddressSanitizer's runtime is not
# to be had in a static program (cmake/estatico.cmake finds that by
# trying), so its flags, given to the whole build or to the configuration
# the probe is built in, must make the probe ask again and the link come
# out dynamic; and the flags of an earlier setting, given again, find
# their cached answer without a probe.
#
#   reconfigura.sh CMAKE SOURCE_DIR CXX_COMPILER
set -euo pipefail
cmake=$1 fonte=$2 compilador=$3
pasta=$(mktemp -d)
trap 'rm -rf "$pasta" "$pasta.log"' EXIT
falhas=0
asan=-fsanitize=address
release='-O3 -DNDEBUG' # CMake's own flags for Release

ligacao() { # the link options that decide how bolha is linked
  grep -oE -- ' -(static-pie|static|pie|no-pie)( |$)' \
    "$pasta/CMakeFiles/bolha.dir/link.txt" | tr -d ' ' | tr '\n' ' ' || true
}
provas() { # how many answers of the link probe the cache holds
  grep -cE '^BOLHA_LIGA_[0-9a-f]{32}:' "$pasta/CMakeCache.txt" || true
}

# BOLHA_ESTATICO, CMAKE_CXX_FLAGS, CMAKE_TRY_COMPILE_CONFIGURATION and
# the flags of Release (- for none), and the link expected.
casos=(
  "OFF - - - dynamic"
  "ON - - - static"
  "OFF - - - dynamic"
  "ON - - - static"
  "ON $asan - - dynamic"
  "ON - - - static"
  "ON - Release - static"
  "ON - Release $asan dynamic"
  "ON - Release - static"
)
declare -A vistos
for caso in "${casos[@]}"; do
  read -r estatico flags configuracao proprias esperada <<<"$caso"
  [ "$flags" != - ] || flags=
  [ "$configuracao" != - ] || configuracao=
  [ "$proprias" != - ] || proprias=
  antes=0
  [ ! -f "$pasta/CMakeCache.txt" ] || antes=$(provas)
  "$cmake" -S "$fonte" -B "$pasta" -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compilador" \
    -DBOLHA_ESTATICO="$estatico" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_TRY_COMPILE_CONFIGURATION="$configuracao" \
    -DCMAKE_CXX_FLAGS_RELEASE="$release${proprias:+ $proprias}" >"$pasta.log" 2>&1 ||
    { cat "$pasta.log" >&2; exit 1; }
  visto=$(ligacao)
  nome="BOLHA_ESTATICO=$estatico${flags:+ CMAKE_CXX_FLAGS=$flags}"
  nome+="${configuracao:+ probed in $configuracao}${proprias:+ with $proprias}"
  case $esperada:$visto in
  dynamic:*static*)
    echo "$nome links statically: $visto" >&2
    falhas=1
    ;;
  static:*static-pie*pie* | static:*pie*static-pie*)
    echo "$nome: -static-pie undone by -pie: $visto" >&2
    falhas=1
    ;;
  static:*static*) ;;
  static:*)
    echo "$nome links dynamically: $visto" >&2
    falhas=1
    ;;
  esac
  # A setting tried before is answered from the cache; a new one probes.
  if [ "$estatico" = ON ]; then
    chave="$flags|$configuracao|$proprias"
    despois=$(provas)
    if [ -n "${vistos[$chave]:-}" ] && [ "$despois" != "$antes" ]; then
      echo "$nome: probed again, though its answer was cached" >&2
      falhas=1
    elif [ -z "${vistos[$chave]:-}" ] && [ "$despois" -le "$antes" ]; then
      echo "$nome: not probed, an answer for other flags taken" >&2
      falhas=1
    fi
    vistos[$chave]=1
  fi
  echo "$nome: ${visto:-(no option)}"
done
exit "$falhas"
