# Makes ocultos.cpp, the table of the code points a message shows by
# their bytes, from the Unicode Character Database's UnicodeData.txt:
#
#   awk -f src/console/ocultos.awk /usr/share/unicode/UnicodeData.txt \
#     > src/console/ocultos.cpp
#
# (Debian's unicode-data package installs the file there.)  Those are the
# code points of the general categories Cc, Cf, Cs, Co and Zl, Zp, given
# in the file's third field, and of Cn: every code point the file leaves
# out.  A pair of lines whose names end in ", First>" and ", Last>" gives
# one category to the whole range between them.  Adjacent ranges are
# merged, so the table is as short as the data allows.  POSIX awk: no
# extension of gawk's is used.
BEGIN {
  FS = ";"
  split("Cc Cf Cs Co Zl Zp", lista, " ")
  for (i in lista)
    oculta[lista[i]] = 1
  proximo = 0 # the first code point the file has not given yet
  aberta = 0  # a range is being gathered, from primeiro to ultimo
  quantas = 0
  ULTIMO = 1114111 # U+10FFFF
}

function valor(hex, i, v) {
  v = 0
  for (i = 1; i <= length(hex); i++)
    v = v * 16 + index("0123456789ABCDEF", toupper(substr(hex, i, 1))) - 1
  return v
}

# The code points de to ate are of the table: they extend the range being
# gathered, or close it and open another.
function junta(de, ate) {
  if (aberta && de == ultimo + 1) {
    ultimo = ate
    return
  }
  fecha()
  primeiro = de
  ultimo = ate
  aberta = 1
}

function fecha() {
  if (aberta)
    faixas[++quantas] = sprintf("{0x%06X, 0x%06X}", primeiro, ultimo)
  aberta = 0
}

NF >= 3 {
  cp = valor($1)
  if (cp < proximo) {
    print "ocultos.awk: line " NR ": U+" $1 " out of order" > "/dev/stderr"
    erro = 1
    exit 1
  }
  de = cp
  if ($2 ~ /, Last>$/)
    de = inicio
  else if (cp > proximo)
    junta(proximo, cp - 1) # unassigned: Cn
  if ($2 ~ /, First>$/) {
    inicio = cp
    proximo = cp + 1
    next
  }
  if ($3 in oculta)
    junta(de, cp)
  proximo = cp + 1
}

END {
  if (erro)
    exit 1
  if (NR == 0) {
    print "ocultos.awk: no data" > "/dev/stderr"
    exit 1
  }
  if (proximo <= ULTIMO)
    junta(proximo, ULTIMO)
  fecha()
  print "// Made by ocultos.awk from the Unicode Character Database's"
  print "// UnicodeData.txt: edit neither by hand nor apart from the data (the"
  print "// table test makes it again from the installed data and compares)."
  print "#include \"ocultos.hpp\""
  print ""
  print "namespace bolha {"
  print "namespace {"
  print ""
  print "// clang-format off"
  print "constexpr Faixa FAIXAS[] = {"
  for (i = 1; i <= quantas; i += 3) {
    linha = "    " faixas[i] ","
    if (i + 1 <= quantas)
      linha = linha " " faixas[i + 1] ","
    if (i + 2 <= quantas)
      linha = linha " " faixas[i + 2] ","
    print linha
  }
  print "};"
  print "// clang-format on"
  print ""
  print "} // namespace"
  print ""
  print "const std::span<const Faixa> OCULTOS{FAIXAS};"
  print ""
  print "} // namespace bolha"
}
