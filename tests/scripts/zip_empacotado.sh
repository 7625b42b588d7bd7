#!/usr/bin/env bash
# The Windows zip as CPack makes it from this build, checked by zip.sh:
# packed in a folder of its own, from the build as it is, so that the test
# neither builds anything again nor writes into the build tree, which the
# other tests are running from.  CPack would build `preinstall` first,
# and the install script writes its manifest into the tree: a copy of the
# install script, whose manifest goes into that folder, installs there,
# and CPack packs what it installed.
#
#   zip_empacotado.sh BUILD CMAKE CPACK MANUAL [sem-pagina]
#     BUILD: the windows build tree; sem-pagina: the build names no page
set -euo pipefail
arvore=$1
cmake=$2
cpack=$3
manual=$4
pagina=${5:-}
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT

# The install script, but for where its manifest is written.
mkdir "$pasta/instala"
de="file(WRITE \"$arvore/" para="file(WRITE \"$pasta/instala/"
DE=$de PARA=$para awk '
  index($0, ENVIRON["DE"]) == 1 {
    $0 = ENVIRON["PARA"] substr($0, length(ENVIRON["DE"]) + 1)
    trocado = 1
  }
  { print }
  END { exit !trocado }' "$arvore/cmake_install.cmake" \
  >"$pasta/instala/cmake_install.cmake" || {
  echo "zip_empacotado.sh: no manifest written in $arvore/cmake_install.cmake" >&2
  exit 1
}
if grep -rqF "$de" "$pasta/instala"; then
  echo "zip_empacotado.sh: the copied install script still writes into $arvore" >&2
  exit 1
fi

# Installed as CPack installs for a package, stripped, into the folder;
# CPack then packs that.
"$cmake" -DCMAKE_INSTALL_PREFIX="$pasta/raiz" -DCMAKE_INSTALL_DO_STRIP=1 \
  -P "$pasta/instala/cmake_install.cmake" >"$pasta/instala.log" || {
  cat "$pasta/instala.log" >&2
  exit 1
}
cat >"$pasta/CPackConfig.cmake" <<EOF
include("$arvore/CPackConfig.cmake")
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "$pasta/raiz;.")
set(CPACK_PACKAGE_DIRECTORY "$pasta/pacote")
set(CPACK_OUTPUT_CONFIG_FILE "$pasta/CPackConfig.cmake")
EOF
(cd "$pasta" && "$cpack" -G ZIP --config "$pasta/CPackConfig.cmake" >"$pasta/cpack.log") || {
  cat "$pasta/cpack.log" >&2
  exit 1
}
zips=("$pasta"/pacote/*.zip)
if [ "${#zips[@]}" -ne 1 ] || [ ! -f "${zips[0]}" ]; then
  echo "zip_empacotado.sh: CPack made no one zip: ${zips[*]}" >&2
  exit 1
fi
bash "$(dirname "$0")/zip.sh" "${zips[0]}" "$manual" ${pagina:+"$pagina"}
