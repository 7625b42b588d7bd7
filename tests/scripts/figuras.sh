#!/usr/bin/env bash
# The pictures of the page in the docs, from the screenshots its tests
# take in Chromium on a laptop's screen (1280×800): doc/pagina.png the
# page after a short run, doc/passadas.png the view of the passes in the
# middle of a pass.  Taken from the tests rather than by hand, so that a
# change of the page shows as a changed picture in its commit.
#
#   cmake --workflow --preset wasm && bash tests/scripts/figuras.sh build/wasm
#
# BUILD_DIR is the wasm build whose tests ran (pagina_chromium and
# passadas_chromium); a screenshot missing is an error that names them.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: figuras.sh BUILD_DIR" >&2
  exit 2
fi
build=$1
doc=$(cd "$(dirname "$0")/../../doc" && pwd)
figuras=(
  "pagina_chromium-portatil.png pagina.png"
  "passadas_chromium-portatil-meio.png passadas.png"
)
for par in "${figuras[@]}"; do
  read -r de para <<<"$par"
  if [ ! -s "$build/$de" ]; then
    echo "figuras.sh: $build/$de is missing: run the page's tests" \
      "(ctest --test-dir $build -R '(pagina|passadas)_chromium')" >&2
    exit 1
  fi
done
for par in "${figuras[@]}"; do
  read -r de para <<<"$par"
  cp "$build/$de" "$doc/$para"
  echo "doc/$para: $build/$de"
done
