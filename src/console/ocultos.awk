# Makes ocultos.cpp, the tables of the code points a message shows by
# their bytes, from the Unicode Character Database's UnicodeData.txt and
# DerivedCoreProperties.txt, in that order:
#
#   awk -f src/console/ocultos.awk /usr/share/unicode/UnicodeData.txt \
#     /usr/share/unicode/DerivedCoreProperties.txt > src/console/ocultos.cpp
#
# (Debian's unicode-data package installs the files there.)  The first
# table, shown escaped wherever they are: the code points of the general
# categories Cc, Cf, Cs, Co, Zl, Zp and Zs, given in UnicodeData.txt's
# third field, and of Cn: every code point the file leaves out; with them
# every Default_Ignorable_Code_Point of DerivedCoreProperties.txt and
# U+2800, the Braille pattern without dots, which shows as a blank.  The
# second, shown escaped where nothing of the word shown as itself comes
# before them: the marks, Mn, Mc and Me, which would sit on the quote or
# on an escape's last character.  A pair of lines whose names end in
# ", First>" and ", Last>" gives one category to the whole range between
# them.  Adjacent ranges are merged, so each table is as short as the
# data allows.  POSIX awk: no extension of gawk's is used.
BEGIN {
  FS = ";"
  split("Cc Cf Cs Co Zl Zp Zs", lista, " ")
  for (i in lista)
    oculta[lista[i]] = 1
  split("Mn Mc Me", lista, " ")
  for (i in lista)
    marca[lista[i]] = 1
  proximo = 0 # the first code point UnicodeData.txt has not given yet
  arquivo = 0
  ULTIMO = 1114111 # U+10FFFF
  BRAILLE_VAZIO = 10240 # U+2800
  ignoraveis = 0
}

FNR == 1 { ++arquivo }

function valor(hex, i, v) {
  v = 0
  for (i = 1; i <= length(hex); i++)
    v = v * 16 + index("0123456789ABCDEF", toupper(substr(hex, i, 1))) - 1
  return v
}

# The code points de to ate join a table's ranges, kept in ascending
# order in de_[1..n] and ate_[1..n] (n in de_[0]): they extend the last,
# which they overlap or touch, or follow it.
function junta(de_, ate_, de, ate, n) {
  n = de_[0]
  if (n > 0 && de <= ate_[n] + 1) {
    if (ate > ate_[n])
      ate_[n] = ate
    return
  }
  de_[0] = ++n
  de_[n] = de
  ate_[n] = ate
}

arquivo == 1 && NF >= 3 {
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
    junta(oc_de, oc_ate, proximo, cp - 1) # unassigned: Cn
  if ($2 ~ /, First>$/) {
    inicio = cp
    proximo = cp + 1
    next
  }
  if ($3 in oculta)
    junta(oc_de, oc_ate, de, cp)
  if ($3 in marca)
    junta(ma_de, ma_ate, de, cp)
  proximo = cp + 1
}

# "0000..001F ; Property # comment", or one code point without the "..".
arquivo == 2 {
  linha = $0
  sub(/#.*/, "", linha)
  if (split(linha, campos, ";") != 2)
    next
  propriedade = campos[2]
  gsub(/ /, "", propriedade)
  if (propriedade != "Default_Ignorable_Code_Point")
    next
  faixa = campos[1]
  gsub(/ /, "", faixa)
  n = split(faixa, pontos, /\.\./)
  ++ignoraveis
  ig_de[ignoraveis] = valor(pontos[1])
  ig_ate[ignoraveis] = valor(pontos[n])
}

# A list's ranges put in order of where they begin: few enough for
# insertion.
function ordena(de_, ate_, n, i, j, d, a) {
  for (i = 2; i <= n; i++) {
    d = de_[i]
    a = ate_[i]
    for (j = i - 1; j >= 1 && de_[j] > d; j--) {
      de_[j + 1] = de_[j]
      ate_[j + 1] = ate_[j]
    }
    de_[j + 1] = d
    ate_[j + 1] = a
  }
}

function imprime(nome, de_, ate_, i, n, linha) {
  n = de_[0]
  print "constexpr Faixa " nome "[] = {"
  for (i = 1; i <= n; i += 3) {
    linha = "    " par(de_, ate_, i) ","
    if (i + 1 <= n)
      linha = linha " " par(de_, ate_, i + 1) ","
    if (i + 2 <= n)
      linha = linha " " par(de_, ate_, i + 2) ","
    print linha
  }
  print "};"
}

function par(de_, ate_, i) {
  return sprintf("{0x%06X, 0x%06X}", de_[i], ate_[i])
}

END {
  if (erro)
    exit 1
  if (arquivo != 2 || ignoraveis == 0) {
    print "ocultos.awk: needs UnicodeData.txt and then DerivedCoreProperties.txt" > "/dev/stderr"
    exit 1
  }
  if (proximo <= ULTIMO)
    junta(oc_de, oc_ate, proximo, ULTIMO)
  ig_de[++ignoraveis] = BRAILLE_VAZIO
  ig_ate[ignoraveis] = BRAILLE_VAZIO
  ordena(ig_de, ig_ate, ignoraveis)
  # Both lists ascending: merged by where each range begins.
  i = 1
  j = 1
  to_de[0] = 0
  while (i <= oc_de[0] || j <= ignoraveis) {
    if (j > ignoraveis || (i <= oc_de[0] && oc_de[i] <= ig_de[j])) {
      junta(to_de, to_ate, oc_de[i], oc_ate[i])
      i++
    } else {
      junta(to_de, to_ate, ig_de[j], ig_ate[j])
      j++
    }
  }
  print "// Made by ocultos.awk from the Unicode Character Database's"
  print "// UnicodeData.txt and DerivedCoreProperties.txt: edit neither by hand"
  print "// nor apart from the data (the table test makes it again from the"
  print "// installed data and compares)."
  print "#include \"ocultos.hpp\""
  print ""
  print "namespace bolha {"
  print "namespace {"
  print ""
  print "// clang-format off"
  imprime("FAIXAS", to_de, to_ate)
  print ""
  imprime("FAIXAS_DE_MARCAS", ma_de, ma_ate)
  print "// clang-format on"
  print ""
  print "} // namespace"
  print ""
  print "const std::span<const Faixa> OCULTOS{FAIXAS};"
  print "const std::span<const Faixa> MARCAS{FAIXAS_DE_MARCAS};"
  print ""
  print "} // namespace bolha"
}
