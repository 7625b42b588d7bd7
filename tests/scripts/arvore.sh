#!/usr/bin/env bash
# The build tree as the tests run it: its programs, objects and libraries,
# and the build system its configure step writes, each file's time, size
# and SHA-256.  Recorded before the first test (grava) and compared after
# the last (confere): a test that builds, links or configures again the
# tree the others are running fails the run, naming each file it changed
# or removed.
#
#   arvore.sh grava|confere BUILD_DIR RECORD
set -euo pipefail
modo=$1 build=$2 registro=$3

# One line a file, by path: TIME SIZE SHA-256 PATH.  Testing/ is CTest's
# own log, wine/ the wine prefix the tests run in; the rest is what the
# build made.
retrato() {
  local tempo tamanho caminho soma
  (cd "$build" &&
    find . \( -path ./Testing -o -path ./wine \) -prune -o -type f \
      \( -perm -u+x -o -name '*.o' -o -name '*.obj' -o -name '*.a' \
      -o -name '*.wasm' -o -path ./CMakeFiles/Makefile.cmake \
      -o -path ./build.ninja \) -printf '%T@ %s %p\0') |
    while IFS=' ' read -r -d '' tempo tamanho caminho; do
      soma=$(sha256sum <"$build/$caminho")
      printf '%s %s %s %s\n' "$tempo" "$tamanho" "${soma%% *}" "$caminho"
    done | LC_ALL=C sort -k4
}

case $modo in
grava)
  retrato >"$registro"
  # A build tree without a program is not the one the tests run.
  grep -q . "$registro" || { echo "arvore.sh: no program in $build" >&2; exit 1; }
  echo "$(wc -l <"$registro") files of $build recorded"
  ;;
confere)
  # The files recorded, as they are now: a file a test leaves of its own
  # is no program the others ran.
  agora=$(retrato | awk '
    { caminho = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", caminho) }
    NR == FNR { gravado[caminho]; next }
    caminho in gravado' "$registro" -)
  if ! diff -u "$registro" - <<<"$agora" >&2; then
    echo "the tests changed the build tree they ran (above: - before, + after)" >&2
    exit 1
  fi
  echo "$(wc -l <"$registro") files of $build as the tests found them"
  ;;
*)
  echo "arvore.sh: grava or confere, not '$modo'" >&2
  exit 2
  ;;
esac
