#!/usr/bin/env bash
# What cmake --workflow --preset dist leaves for a teacher to hand out,
# and nothing else: the sources of the commit it was made from, without a
# build or the page's npm packages; the Debian package of the static
# program; the Windows zip, whose page is byte for byte the one beside it;
# and the page.  (The zip's own contents: zip.sh.)
#
#   dist.sh DIST_DIR SOURCE_DIR VERSION
set -euo pipefail
dist=$(cd "$1" && pwd) fonte=$2 versao=$3
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falhou=0
falha() { echo "dist.sh: $*" >&2; falhou=1; }

tarball=bolha-$versao.tar.gz
zip=bolha-$versao-windows-x86_64.zip
deb=$(cd "$dist" && ls bolha_"$versao"_*.deb 2>/dev/null || true)
esperados=$(printf '%s\n' "$tarball" "$zip" bolha.html "${deb:-bolha_${versao}_ARCH.deb}" | sort)
achados=$(cd "$dist" && ls -A | sort)
[ "$achados" = "$esperados" ] ||
  falha "holds '$(paste -sd' ' <<<"$achados")', not '$(paste -sd' ' <<<"$esperados")'"

# The sources: every file of the commit under bolha-VERSION/, and no more.
if [ -s "$dist/$tarball" ]; then
  tar -tzf "$dist/$tarball" | grep -v '/$' | sort >"$pasta/tem"
  git -C "$fonte" ls-tree -r --name-only HEAD | sed "s|^|bolha-$versao/|" |
    sort >"$pasta/commit"
  diff "$pasta/commit" "$pasta/tem" >"$pasta/diferenca" ||
    falha "the tarball is not the commit's files: $(head -5 "$pasta/diferenca")"
  if grep -E '(^|/)(build|node_modules)/' "$pasta/tem" >"$pasta/demais"; then
    falha "the tarball holds a build: $(head -3 "$pasta/demais")"
  fi
  grep -qx "bolha-$versao/src/main.cpp" "$pasta/tem" ||
    falha "the tarball has no src/main.cpp"
else
  falha "no $tarball"
fi

# The package: this version, and a program that needs no library.
if [ -n "$deb" ]; then
  [ "$(dpkg-deb -f "$dist/$deb" Package Version | tr '\n' ' ')" = \
    "Package: bolha Version: $versao " ] || falha "$deb is not bolha $versao"
  [ -z "$(dpkg-deb -f "$dist/$deb" Depends)" ] ||
    falha "$deb depends on: $(dpkg-deb -f "$dist/$deb" Depends)"
  dpkg-deb --fsys-tarfile "$dist/$deb" | tar -xO ./usr/bin/bolha >"$pasta/bolha"
  if readelf -d "$pasta/bolha" | grep -q NEEDED; then
    falha "the program in $deb is linked dynamically"
  fi
else
  falha "no bolha_${versao}_*.deb"
fi

# The zip's page is the page handed out beside it.
if [ -s "$dist/$zip" ] && [ -s "$dist/bolha.html" ]; then
  (cd "$pasta" && cmake -E tar xf "$dist/$zip")
  cmp "$pasta/bolha-$versao-windows-x86_64/bolha.html" "$dist/bolha.html" ||
    falha "the zip's bolha.html is not $dist/bolha.html"
else
  falha "no $zip or no bolha.html"
fi

[ "$falhou" -eq 0 ] && echo "dist.sh: $dist ok"
exit "$falhou"
