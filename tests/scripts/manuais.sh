#!/usr/bin/env bash
# The two manuals, English (doc/bolha.1, installed in man1) and Portuguese
# (doc/pt/bolha.1, installed in pt/man1): each renders without a warning;
# they agree where a machine can tell, that is on the program's own texts
# they quote (its messages, the words shown in them, the exit statuses,
# the example sessions), which the English one quotes in Portuguese byte
# for byte; and once installed, man finds the Portuguese one for
# `-L pt` and for the pt_BR and pt_PT locales, the English one for
# `-L en` and for any other.
#
# man, groff and localedef are optional: without one, its checks are left
# out and the test ends as skipped (status 77) naming what is missing;
# under CI (CI=true) a missing tool is a failure instead.
#
#   manuais.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
fonte=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
ingles=$fonte/doc/bolha.1
portugues=$fonte/doc/pt/bolha.1
faltam=()
for ferramenta in man groff localedef; do
  command -v "$ferramenta" >/dev/null || faltam+=("$ferramenta")
done
if [ "${#faltam[@]}" -gt 0 ] && [ "${CI:-}" = true ]; then
  echo "manuais.sh: needs ${faltam[*]} (not installed)" >&2
  exit 1
fi
tem() { command -v "$1" >/dev/null; }
falha() { echo "manuais.sh: $*" >&2; exit 1; }

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT

# What both manuals quote of the program, in roff as written: each .B
# line (the messages, the exit statuses, the keys), each bold word inside
# a line (a refused word and how its message shows it), as sets; and
# the example sessions, line by line in their order.
citacoes() { # MANUAL
  {
    sed -n 's/^\.B //p' "$1"
    grep -oP '\\fB.*?\\fP' "$1"
  } | LC_ALL=C sort -u
  sed -n '/^\.nf$/,/^\.fi$/p' "$1"
}
[ -s "$ingles" ] || falha "no manual at $ingles"
[ -s "$portugues" ] || falha "no manual at $portugues"
diferencas=$(diff <(citacoes "$portugues") <(citacoes "$ingles")) ||
  falha "the manuals quote the program differently (< Portuguese, > English):
$diferencas"
# A check that found nothing to compare would pass on anything.
mensagens=$(grep -c '^\.B Erro: ' "$ingles") || true
[ "$mensagens" -ge 4 ] || falha "found $mensagens error messages in $ingles"
echo "the manuals quote the same texts: ok"

if tem groff; then
  for m in "$ingles" "$portugues"; do
    avisos=$(groff -k -man -Tutf8 -ww "$m" 2>&1 >/dev/null)
    [ -z "$avisos" ] || falha "groff warns on $m: $avisos"
  done
  echo "groff -ww: ok"
fi

if tem man; then
  cmake --install "$build" --prefix "$raiz/usr" >"$raiz/install.log" 2>&1 ||
    { cat "$raiz/install.log" >&2; falha "cmake --install failed"; }
  # The section headings of each manual, as man prints them: every line
  # that starts at the margin, between the header and the footer.
  titulos_pt=$'NOME\nSINOPSE\nDESCRIÇÃO\nENTRADA\nEXEMPLOS\nSTATUS DE SAÍDA'
  titulos_pt+=$'\nAMBIENTE\nNOTAS\nBUGS\nAUTORES\nVEJA TAMBÉM'
  titulos_en=$'NAME\nSYNOPSIS\nDESCRIPTION\nINPUT\nEXAMPLES\nEXIT STATUS'
  titulos_en+=$'\nENVIRONMENT\nNOTES\nBUGS\nAUTHORS\nSEE ALSO'
  confere() { # WHAT EXPECTED [VAR=VALUE...] -- MAN-ARGUMENTS...
    local oque=$1 esperado=$2 pagina titulos
    shift 2
    local ambiente=()
    while [ "$1" != -- ]; do ambiente+=("$1"); shift; done
    shift
    pagina=$(env LC_ALL=C.UTF-8 "${ambiente[@]}" MANPATH="$raiz/usr/share/man" \
      MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings "$@" 2>"$raiz/man.err") ||
      falha "$oque: man failed: $(cat "$raiz/man.err")"
    [ ! -s "$raiz/man.err" ] || falha "$oque: man warns: $(cat "$raiz/man.err")"
    titulos=$(sed '1d;$d' <<<"$pagina" | grep '^[^[:space:]]')
    [ "$titulos" = "$esperado" ] ||
      falha "$oque: not the expected manual; its headings:
$titulos"
  }
  confere "man -L pt" "$titulos_pt" -- -L pt bolha
  confere "man -L en" "$titulos_en" -- -L en bolha
  confere "man in C.UTF-8" "$titulos_en" -- bolha
  echo "man -L pt, -L en: ok"
  if tem localedef; then
    # The locales a Brazilian or a Portuguese system runs in, made here:
    # the machine may have neither.
    # localedef warns with status 1 and still writes the locale; without
    # the locales' sources (Debian's locales package) it writes none.
    mkdir "$raiz/locais"
    for local_ in pt_BR pt_PT; do
      localedef -i "$local_" -f UTF-8 "$raiz/locais/$local_.UTF-8" \
        >"$raiz/localedef.log" 2>&1 || true
      [ -d "$raiz/locais/$local_.UTF-8" ] || break
      confere "man in $local_.UTF-8" "$titulos_pt" \
        LOCPATH="$raiz/locais" LC_ALL="$local_.UTF-8" -- bolha
    done
    if [ -d "$raiz/locais/pt_PT.UTF-8" ]; then
      echo "man in pt_BR.UTF-8 and pt_PT.UTF-8: ok"
    elif [ "${CI:-}" = true ]; then
      cat "$raiz/localedef.log" >&2
      falha "localedef could not make $local_.UTF-8"
    else
      faltam+=("the locales' sources for localedef")
    fi
  fi
fi

if [ "${#faltam[@]}" -gt 0 ]; then
  echo "manuais: skipped the checks that need ${faltam[*]} (not installed)"
  exit 77
fi
