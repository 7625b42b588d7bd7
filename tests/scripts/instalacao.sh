#!/usr/bin/env bash
# Installs the built program twice, with `cmake --install` and from the
# Debian package made by CPack, each into a scratch root, and checks that
# the installed bolha runs the typical dialogue, that its manual page
# renders cleanly, that the copyright file is there, that a plain install
# leaves lintian's overrides out, and that lintian has nothing to say of
# the package, not even an informational tag.  The package's relations:
# a dynamic program's Depends are dpkg-shlibdeps' own, with versions; a
# static one depends on nothing and names in Built-Using the source
# packages of the runtimes linked in, as this machine's dpkg database
# gives them, and carries their licences' notices, the C library's
# naming its source package.  Made twice with one SOURCE_DATE_EPOCH, a second apart, the
# package is the same byte for byte, and no compressed file in it keeps
# a name or a time in its gzip header.  The package is made of the
# programs as built, in a scratch folder: nothing here builds, links or
# configures the tree, which the other tests are running meanwhile.
#
# man, groff, lintian, dpkg-shlibdeps and dpkg-query are optional: without
# one, its checks are left
# out, the rest runs, and the test ends as skipped (status 77) naming what
# is missing.  Under CI (CI=true) a missing tool is a failure instead, so
# that CI never skips in silence.
#
#   instalacao.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
for ferramenta in cpack dpkg-deb gzip readelf; do
  command -v "$ferramenta" >/dev/null ||
    { echo "instalacao.sh: needs $ferramenta" >&2; exit 1; }
done
faltam=()
for ferramenta in man groff lintian dpkg-shlibdeps dpkg-query; do
  command -v "$ferramenta" >/dev/null || faltam+=("$ferramenta")
done
if [ "${#faltam[@]}" -gt 0 ] && [ "${CI:-}" = true ]; then
  echo "instalacao.sh: needs ${faltam[*]} (not installed)" >&2
  exit 1
fi
tem() { command -v "$1" >/dev/null; }

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT

esperado=$(printf '%s' \
  "Este programa le um array e ordena seus elementos na ordem crescente, " \
  "aplicando o metodo Bubble Sort (ordenacao de bolhas)" $'\n\n' \
  $'\nDigite o tamanho do array a ser lido (maximo 10000): ' \
  $'\nElemento 0: \nElemento 1: \nElemento 2: ' \
  $'\n\nElementos do array: 3 1 2 \n\nElementos do array: 1 2 3 \n\n' | od -c)

confere() { # ROOT: the installed program and manual under ROOT/usr
  local r=$1
  test -x "$r/usr/bin/bolha" || { echo "no $r/usr/bin/bolha" >&2; return 1; }
  # The Portuguese manual, whose accents the man -l check below looks at,
  # and the English one, which man shows by default.
  local manual=$r/usr/share/man/pt/man1/bolha.1.gz ingles=$r/usr/share/man/man1/bolha.1.gz
  test -f "$manual" || { echo "no $manual" >&2; return 1; }
  test -f "$ingles" || { echo "no $ingles" >&2; return 1; }
  grep -q '^License: Expat' "$r/usr/share/doc/bolha/copyright" ||
    { echo "no copyright file" >&2; return 1; }
  test -f "$r/usr/share/doc/bolha/changelog.gz" ||
    { echo "no changelog.gz" >&2; return 1; }
  # Every compressed file without a name or a time in its gzip header
  # (gzip -n), which would make each build's package differ: the magic,
  # deflate, no flags, MTIME zero.
  local gz cabecalho
  while IFS= read -r -d '' gz; do
    cabecalho=$(od -An -tx1 -N8 "$gz")
    cabecalho=${cabecalho# }
    [ "$cabecalho" = "1f 8b 08 00 00 00 00 00" ] ||
      { echo "$gz: gzip header $cabecalho, not 1f 8b 08 00 00 00 00 00" >&2; return 1; }
  done < <(find "$r" -name '*.gz' -print0)
  local saida
  saida=$(printf '3\n3 1 2\n' | "$r/usr/bin/bolha" | od -c)
  [ "$saida" = "$esperado" ] ||
    { echo "installed bolha: wrong dialogue" >&2; diff <(echo "$esperado") <(echo "$saida") >&2; return 1; }
  if tem groff; then
    local avisos m
    for m in "$manual" "$ingles"; do
      avisos=$(gzip -dc "$m" | groff -k -man -Tutf8 -ww 2>&1 >/dev/null)
      [ -z "$avisos" ] || { echo "groff warns on $m: $avisos" >&2; return 1; }
    done
  fi
  if tem man; then
    # The page in UTF-8 shows its accents; in the C locale man falls back
    # to plain letters.  Either way, without a warning.
    local pagina local_ titulo
    for local_ in C.UTF-8:'STATUS DE SAÍDA' C:'STATUS DE SAIDA'; do
      titulo=${local_#*:}
      pagina=$(LC_ALL=${local_%%:*} MANWIDTH=80 man --warnings -l "$manual" \
        2>"$raiz/man.err")
      [ ! -s "$raiz/man.err" ] ||
        { echo "man warns in ${local_%%:*}: $(cat "$raiz/man.err")" >&2; return 1; }
      grep -qF "$titulo" <<<"$pagina" ||
        { echo "man -l in ${local_%%:*} does not show '$titulo'" >&2; return 1; }
    done
  fi
}

DESTDIR="$raiz/install" cmake --install "$build" --prefix /usr >/dev/null
confere "$raiz/install"
# lintian's overrides belong in the package alone.
if [ -e "$raiz/install/usr/share/lintian" ]; then
  echo "cmake --install put lintian's overrides on the system" >&2
  exit 1
fi
echo "cmake --install: ok"

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1700000000}
# The package of the programs as built, made in a folder of its own.
# Told the build tree's generator, CPack first builds its preinstall
# target, which builds, links and even configures again the tree that the
# other tests are running; the Ninja generator has no such target, so
# CPack runs only the tree's install scripts, as cmake --install does.
empacota() { # FOLDER
  (cd "$raiz" && cpack -G DEB --config "$build/CPackConfig.cmake" \
    -D CPACK_CMAKE_GENERATOR=Ninja -B "$1" >"$raiz/cpack.log" 2>&1) ||
    { cat "$raiz/cpack.log" >&2; exit 1; }
}
empacota "$raiz/pacote"
deb=$(ls "$raiz"/pacote/bolha_*.deb)
# Every time in the package comes from SOURCE_DATE_EPOCH: the files staged
# anew a second later change nothing.
sleep 1
empacota "$raiz/outra"
cmp "$deb" "$raiz/outra/$(basename "$deb")" ||
  { echo "$(basename "$deb") made twice differs" >&2; exit 1; }
# Whole outputs into variables: grep -q closing a pipe early would fail
# the writer under pipefail.
info=$(dpkg-deb --info "$deb")
grep -q 'Package: bolha' <<<"$info" || { echo "not a bolha package" >&2; exit 1; }
dpkg -x "$deb" "$raiz/deb"
confere "$raiz/deb"

campo() { dpkg-deb -f "$deb" "$1"; }
# Whether the build found TOOL (its cache variable VAR) when it was
# configured: without it the package goes without the field it makes,
# whatever this test finds on its own PATH.
achou() { # VAR
  local valor
  valor=$(sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt")
  [ -n "$valor" ] && [[ $valor != *NOTFOUND ]]
}
programa=$raiz/deb/usr/bin/bolha
avisos=$raiz/deb/usr/share/doc/bolha/THIRD-PARTY-NOTICES.txt.gz
if readelf -d "$programa" | grep -q NEEDED; then
  [ -z "$(campo Built-Using)" ] ||
    { echo "a dynamic program's package has Built-Using: $(campo Built-Using)" >&2; exit 1; }
  # It carries no one else's code: their notices are their packages'.
  [ ! -e "$avisos" ] ||
    { echo "a dynamic program's package has THIRD-PARTY-NOTICES.txt" >&2; exit 1; }
  if ! achou BOLHA_DPKG_SHLIBDEPS; then
    [ "$(campo Depends)" = "libc6, libstdc++6, libgcc-s1" ] ||
      { echo "Depends, configured without dpkg-shlibdeps: '$(campo Depends)'" >&2; exit 1; }
  elif tem dpkg-shlibdeps; then
    # What Debian's own tooling reads from the program: the least version
    # of each library that has every symbol it binds.
    mkdir -p "$raiz/shlibs/debian"
    printf 'Source: bolha\n\nPackage: bolha\nArchitecture: any\n' \
      >"$raiz/shlibs/debian/control"
    esperado=$(cd "$raiz/shlibs" && dpkg-shlibdeps -O "$programa" 2>"$raiz/shlibs.err") ||
      { cat "$raiz/shlibs.err" >&2; exit 1; }
    esperado=${esperado#shlibs:Depends=}
    [ "$(campo Depends)" = "$esperado" ] ||
      { echo "Depends: '$(campo Depends)', not dpkg-shlibdeps' '$esperado'" >&2; exit 1; }
    # (A library without a symbols file, as the sanitizers' runtimes,
    # comes unversioned; the C library never does.)
    grep -qE '(^|, )libc6 \(>= [^)]+\)' <<<"$esperado" ||
      { echo "Depends without libc6's version: $esperado" >&2; exit 1; }
  fi
else
  for relacao in Depends Pre-Depends Recommends; do
    [ -z "$(campo $relacao)" ] ||
      { echo "a static program's package has $relacao: $(campo $relacao)" >&2; exit 1; }
  done
  esperado=
  if ! achou BOLHA_DPKG_QUERY; then
    [ -z "$(campo Built-Using)" ] ||
      { echo "Built-Using, configured without dpkg-query: '$(campo Built-Using)'" >&2; exit 1; }
  elif tem dpkg-query; then
    # The source package and version of each runtime the compiler links
    # in; none, where one is in no package (a compiler built by hand).
    compilador=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
    fontes=()
    for biblioteca in libc.a libstdc++.a libgcc.a libgcc_eh.a; do
      caminho=$(realpath "$("$compilador" -print-file-name="$biblioteca")")
      dono=$(dpkg-query -S "$caminho" 2>/dev/null) || { fontes=(); break; }
      dono=${dono%%: *}
      fonte=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "${dono%%, *}")
      grep -qFx -- "$fonte" <<<"$(printf '%s\n' "${fontes[@]}")" || fontes+=("$fonte")
    done
    esperado=$(printf '%s\n' "${fontes[@]}" | paste -sd, | sed 's/,/, /g')
    [ "$(campo Built-Using)" = "$esperado" ] ||
      { echo "Built-Using: '$(campo Built-Using)', not '$esperado'" >&2; exit 1; }
  fi
  # The notices of the code linked in, the C library's telling where its
  # source as linked is to be had: the package that Built-Using names.
  grep -qx './usr/share/doc/bolha/THIRD-PARTY-NOTICES.txt.gz' \
    <<<"$(dpkg-deb --fsys-tarfile "$deb" | tar -t)" ||
    { echo "the static package has no THIRD-PARTY-NOTICES.txt" >&2; exit 1; }
  notas=$(gzip -dc "$avisos")
  for frase in 'GNU Lesser General Public License' 'version 2.1' \
    '/usr/share/common-licenses/LGPL-2.1' 'link the program again' \
    'GCC RUNTIME LIBRARY EXCEPTION' 'Grant of Additional Permission'; do
    grep -qF -- "$frase" <<<"$notas" ||
      { echo "THIRD-PARTY-NOTICES.txt does not say '$frase'" >&2; exit 1; }
  done
  if marcas=$(grep -o '@[A-Z_]*@' <<<"$notas"); then
    echo "THIRD-PARTY-NOTICES.txt has marks left: $marcas" >&2
    exit 1
  fi
  if tem dpkg-query && [ -n "$esperado" ]; then
    glibc=$(grep -oE 'glibc \(= [^)]+\)' <<<"$esperado")
    versao=${glibc#glibc (= }
    versao=${versao%)}
    for frase in "$glibc" "apt-get source glibc=$versao" \
      "https://snapshot.debian.org/package/glibc/$versao/"; do
      grep -qF -- "$frase" <<<"$notas" ||
        { echo "THIRD-PARTY-NOTICES.txt does not say '$frase'" >&2; exit 1; }
    done
  fi
fi
echo "$(basename "$deb"): Depends '$(campo Depends)', Built-Using '$(campo Built-Using)'"
if tem lintian; then
  # Errors, warnings and even the informational tags fail; lintian's
  # complaint about running as root is not about the package.
  # One informational tag is lintian's miscount, where the program links
  # dynamically: it counts the fortified calls left to run time, and how
  # many _FORTIFY_SOURCE leaves there depends on the optimiser (at -O3,
  # none of this program's); the hardening test checks the flags instead.
  silenciadas=()
  if readelf -lW "$raiz/deb/usr/bin/bolha" | grep -q INTERP; then
    silenciadas=(--suppress-tags hardening-no-fortify-functions)
  fi
  relatorio=$(lintian --display-info "${silenciadas[@]}" \
    --fail-on error,warning,info "$deb" 2>&1) ||
    { echo "lintian: $relatorio" >&2; exit 1; }
  grep -E '^[EWI]: ' <<<"$relatorio" && { echo "lintian reports the above" >&2; exit 1; }
  echo "$(basename "$deb"): ok, lintian clean"
fi

if [ "${#faltam[@]}" -gt 0 ]; then
  echo "instalacao: skipped the checks that need ${faltam[*]} (not installed)"
  exit 77
fi
