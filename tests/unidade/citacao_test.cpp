// How a refused word appears in its message: quoted, as typed where it is
// printable UTF-8, escaped by its bytes where it is not, and cut, never
// inside a character, once it would pass 32 shown characters, whatever
// their bytes.  The bytes are written as escapes here, so that the test
// does not hang on the compiler's reading of its source.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "console/citacao.hpp"
#include "console/palavras.hpp"

namespace {

// What the reader keeps of a word, or, cortado, of a longer one.
bolha::Trecho trecho(const std::string &bytes, bool cortado = false) {
  bolha::Trecho t{};
  t.tamanho = std::min(bytes.size(), bolha::Trecho::CAPACIDADE);
  std::memcpy(t.bytes, bytes.data(), t.tamanho);
  t.cortado = cortado || bytes.size() > bolha::Trecho::CAPACIDADE;
  return t;
}

std::string vezes(std::size_t n, const std::string &s) {
  std::string r;
  for (std::size_t i = 0; i < n; ++i)
    r += s;
  return r;
}

TEST(Citacao, ShowsTheWordSafelyAndCutsItWhole) {
  const std::string z32(32, 'z');
  const struct {
    const char *nome;
    bolha::Trecho trecho;
    std::string vista;
  } casos[] = {
      {"plain", trecho("9,"), R"("9,")"},
      // The space is never in a word, its reader's separator; were it
      // there, it would pass for the word's end.
      {"every printable byte", trecho(" !#~"), R"("\x20!#~")"},
      {"quote and backslash", trecho(R"(a"b\c)"), R"("a\"b\\c")"},
      {"escape sequence", trecho("\x1b[2J"), R"("\x1b[2J")"},
      {"control and delete", trecho(std::string("\0\x01\x1f\x7f", 4)),
       R"("\x00\x01\x1f\x7f")"},
      {"exactly 32", trecho(z32), '"' + z32 + '"'},
      {"one past 32", trecho(z32 + "z"), '"' + z32 + "\"..."},
      {"the word goes on past the trecho", trecho("z", true), "\"z\"..."},
      // 31 shown, and the escape needs 4 more: the cut comes before it.
      {"escape at the cut", trecho(std::string(31, 'y') + "\xff"),
       '"' + std::string(31, 'y') + "\"..."},
      {"escape ending at 32", trecho(std::string(28, 'y') + "\xff"),
       '"' + std::string(28, 'y') + R"(\xff")"},
      {"two-character escape at the cut", trecho(std::string(31, 'y') + "\""),
       '"' + std::string(31, 'y') + "\"..."},
      {"all escapes", trecho(std::string(32, '\x80')),
       R"("\x80\x80\x80\x80\x80\x80\x80\x80")"
       "..."},

      // Printable UTF-8 as typed, of each length.
      {"tr\xc3\xaas", trecho("tr\xc3\xaas"), "\"tr\xc3\xaas\""},
      {"\xc3\xa9", trecho("\xc3\xa9"), "\"\xc3\xa9\""},
      {"3,5 and \xc2\xbd", trecho("3,5\xc2\xbd"), "\"3,5\xc2\xbd\""},
      {"three bytes", trecho("\xe4\xb8\xad\xe2\x82\xac"),
       "\"\xe4\xb8\xad\xe2\x82\xac\""},
      {"four bytes", trecho("\xf0\x9f\x98\x80!"), "\"\xf0\x9f\x98\x80!\""},
      // Where the table's ranges begin and end: U+00A0/U+00A1,
      // U+0377/U+0378/U+037A, U+323AF/U+323B0 (from there on, to
      // U+10FFFF, nothing is shown).
      {"C1 control and no-break space", trecho("\xc2\x85\xc2\xa0\xc2\xa1"),
       R"("\xc2\x85\xc2\xa0)"
       "\xc2\xa1\""},
      {"unassigned between assigned",
       trecho("\xcd\xb7\xcd\xb8\xcd\xb9\xcd\xba"),
       "\"\xcd\xb7"
       R"(\xcd\xb8\xcd\xb9)"
       "\xcd\xba\""},
      {"last range", trecho("\xf0\xb2\x8e\xaf\xf0\xb2\x8e\xb0"),
       "\"\xf0\xb2\x8e\xaf"
       R"(\xf0\xb2\x8e\xb0")"},
      {"U+10FFFF", trecho("\xf4\x8f\xbf\xbf"), R"("\xf4\x8f\xbf\xbf")"},
      // Format characters that reorder or hide text, and the separators.
      {"right-to-left override",
       trecho("1\xe2\x80\xae"
              "2"),
       R"("1\xe2\x80\xae2")"},
      {"zero width", trecho("\xe2\x80\x8b\xe2\x80\x8d\xc2\xad"),
       R"("\xe2\x80\x8b\xe2\x80\x8d\xc2\xad")"},
      {"line and paragraph separators", trecho("\xe2\x80\xa8\xe2\x80\xa9"),
       R"("\xe2\x80\xa8\xe2\x80\xa9")"},
      {"byte order mark",
       trecho("\xef\xbb\xbf"
              "5"),
       R"("\xef\xbb\xbf5")"},
      {"private use and noncharacter", trecho("\xee\x80\x80\xef\xbf\xbf"),
       R"("\xee\x80\x80\xef\xbf\xbf")"},
      // What a terminal shows as a space or as nothing: a number that
      // seems accepted, or a blank.  The spaces (U+00A0 above, U+1680,
      // U+2000 to U+200A, U+202F, U+205F, U+3000), the default-ignorable
      // (U+034F, the fillers U+115F, U+1160, U+3164, U+FFA0, the variation
      // selectors U+180B, U+FE00 to U+FE0F, U+E0100 to U+E01EF, the vowels
      // U+17B4 and U+17B5) and the empty Braille pattern, U+2800; beside
      // each, a character of the word shown as typed.
      {"variation selector after a digit", trecho("5\xef\xb8\x8f"),
       R"("5\xef\xb8\x8f")"},
      {"grapheme joiner after a digit", trecho("5\xcd\x8f"), R"("5\xcd\x8f")"},
      {"Hangul filler alone", trecho("\xe3\x85\xa4"), R"("\xe3\x85\xa4")"},
      {"ogham and en quad",
       trecho("1\xe1\x9a\x80\xe2\x80\x80"
              "2"),
       R"("1\xe1\x9a\x80\xe2\x80\x802")"},
      {"hair and narrow no-break", trecho("\xe2\x80\x8a\xe2\x80\xaf"),
       R"("\xe2\x80\x8a\xe2\x80\xaf")"},
      {"medium mathematical and ideographic",
       trecho("\xe2\x81\x9f\xe3\x80\x80"), R"("\xe2\x81\x9f\xe3\x80\x80")"},
      {"fillers", trecho("\xe1\x85\x9f\xe1\x85\xa0"),
       R"("\xe1\x85\x9f\xe1\x85\xa0")"},
      {"halfwidth filler", trecho("\xef\xbe\xa0\xef\xbe\xa1"),
       R"("\xef\xbe\xa0)"
       "\xef\xbe\xa1\""},
      {"Mongolian and first selectors", trecho("a\xe1\xa0\x8b\xef\xb8\x80"),
       R"("a\xe1\xa0\x8b\xef\xb8\x80")"},
      {"first supplementary selector", trecho("a\xf3\xa0\x84\x80"),
       R"("a\xf3\xa0\x84\x80")"},
      {"last supplementary selector", trecho("b\xf3\xa0\x87\xaf"),
       R"("b\xf3\xa0\x87\xaf")"},
      {"inherent vowel", trecho("\xe1\x9e\x80\xe1\x9e\xb4"),
       "\"\xe1\x9e\x80"
       R"(\xe1\x9e\xb4")"},
      {"empty Braille pattern", trecho("\xe2\xa0\x80\xe2\xa0\x81"),
       R"("\xe2\xa0\x80)"
       "\xe2\xa0\x81\""},
      // A mark sits on what comes before it: on a character of the word it
      // shows as typed; on the opening quote, or on an escape, it would
      // change them, so it is escaped there.  Mn (U+0301, U+0302), Mc
      // (U+0903) and Me (the keycap, U+20E3).
      {"marks on a letter", trecho("e\xcc\x81\xcc\x82"),
       "\"e\xcc\x81\xcc\x82\""},
      {"marks at the start",
       trecho("\xcc\x81\xcc\x82"
              "e"),
       R"("\xcc\x81\xcc\x82e")"},
      {"spacing mark at the start",
       trecho("\xe0\xa4\x83\xe0\xa4\x95\xe0\xa4\x83"),
       R"("\xe0\xa4\x83)"
       "\xe0\xa4\x95\xe0\xa4\x83\""},
      {"enclosing mark at the start",
       trecho("\xe2\x83\xa3"
              "5"),
       R"("\xe2\x83\xa35")"},
      {"keycap after an escaped selector", trecho("5\xef\xb8\x8f\xe2\x83\xa3"),
       R"("5\xef\xb8\x8f\xe2\x83\xa3")"},
      {"mark after an escaped quote", trecho("\"\xcc\xb8"), R"("\"\xcc\xb8")"},
      {"mark after a control", trecho("\x01\xcc\x81"), R"("\x01\xcc\x81")"},
      {"mark after a bad byte", trecho("\xff\xcc\x81"), R"("\xff\xcc\x81")"},
      // Not UTF-8: each byte escaped, and what follows read afresh.
      {"Latin-1", trecho("caf\xe9"), R"("caf\xe9")"},
      {"lone continuation",
       trecho("\x80"
              "a"),
       R"("\x80a")"},
      {"sequence cut short", trecho("\xc3x\xe2\x82"), R"("\xc3x\xe2\x82")"},
      {"overlong", trecho("\xc0\xaf\xe0\x80\xaf"), R"("\xc0\xaf\xe0\x80\xaf")"},
      {"overlong, four bytes", trecho("\xf0\x80\x80\xaf"),
       R"("\xf0\x80\x80\xaf")"},
      {"surrogate", trecho("\xed\xa0\x80"), R"("\xed\xa0\x80")"},
      // Not one character: its bytes are cut apart like any bad bytes.
      {"surrogate at the cut", trecho(std::string(24, 'y') + "\xed\xa0\x80"),
       '"' + std::string(24, 'y') +
           R"(\xed\xa0")"
           "..."},
      {"past U+10FFFF", trecho("\xf4\x90\x80\x80\xf5\xff"),
       R"("\xf4\x90\x80\x80\xf5\xff")"},
      // The limit counts code points shown, and an escape's characters.
      {"one each, whatever its bytes",
       trecho(vezes(6, "\xe4\xb8\xad") + "\x01\x02\x03\x04"),
       '"' + vezes(6, "\xe4\xb8\xad") + R"(\x01\x02\x03\x04")"},
      {"a character's escapes end at 32",
       trecho(std::string(16, 'y') + "\xf3\xa0\x80\x81"),
       '"' + std::string(16, 'y') + R"(\xf3\xa0\x80\x81")"},
      {"a character's escapes whole or not at all",
       trecho(std::string(17, 'y') + "\xf3\xa0\x80\x81"),
       '"' + std::string(17, 'y') + "\"..."},
      // The trecho ends inside a character, the word going on: its start
      // is the cut.  Where the word itself ends so, it is not UTF-8.
      {"cut by the reader inside a character",
       trecho(std::string("y").append(vezes(32, "\xf0\x9f\x98\x80"))),
       std::string("\"y").append(vezes(31, "\xf0\x9f\x98\x80")) + "\"..."},
      {"the word ends inside a character",
       trecho(std::string(28, 'y') + "\xc3"),
       '"' + std::string(28, 'y') + R"(\xc3")"},
      {"the trecho's cut, the same bytes",
       trecho(std::string(28, 'y') + "\xc3", true),
       '"' + std::string(28, 'y') + "\"..."},
      {"three of four bytes kept",
       trecho(vezes(9, "\xe4\xb8\xad") + "yy\xf0\x9f\x98", true),
       '"' + vezes(9, "\xe4\xb8\xad") + "yy\"..."},
      {"a bad byte before the cut",
       trecho(std::string(27, 'y') + "\xff\xc3", true),
       '"' + std::string(27, 'y') +
           R"(\xff")"
           "..."},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(std::string(bolha::cita(caso.trecho).vista()), caso.vista);
  }
}

// A long word read and quoted: cut after 32 characters whatever their
// bytes, 1 to 4 each, or their escapes, and "..." exactly when the word
// goes on past them; the reader keeps enough of it never to cut first.
TEST(Citacao, QuotesWhatTheReaderKeptOfALongWord) {
  struct Texto {
    std::string bytes;
    std::size_t lido = 0;
  };
  const auto fonte = [](void *contexto, unsigned char *destino,
                        std::size_t cap) -> bolha::Leitura {
    auto &t = *static_cast<Texto *>(contexto);
    const std::size_t n = std::min(cap, t.bytes.size() - t.lido);
    std::copy_n(t.bytes.begin() + static_cast<std::ptrdiff_t>(t.lido), n,
                destino);
    t.lido += n;
    return {n, false};
  };
  const std::string e = "\xc3\xa9";               // 2 bytes
  const std::string zhong = "\xe4\xb8\xad";       // 3
  const std::string sorriso = "\xf0\x9f\x98\x80"; // 4
  const auto citada = [](const std::string &dentro, bool cortada) {
    std::string r = "\"";
    r += dentro;
    r += cortada ? "\"..." : "\"";
    return r;
  };
  // A character of each length and a two-character escape: 10 bytes, 5
  // characters shown.
  const std::string mistura = e + zhong + sorriso + "\"";
  const std::string mistura_vista = e + zhong + sorriso + "\\\"";
  const std::string y31(31, 'y');
  const struct {
    std::string palavra;
    std::string vista;
  } casos[] = {
      {vezes(32, e), citada(vezes(32, e), false)},
      {vezes(33, e), citada(vezes(32, e), true)},
      {std::string("y").append(vezes(32, e)),
       citada(std::string("y").append(vezes(31, e)), true)},
      {vezes(32, zhong), citada(vezes(32, zhong), false)},
      {vezes(32, zhong) + "y", citada(vezes(32, zhong), true)},
      // 128 bytes, all the reader keeps; one more, or a character cut.
      {vezes(32, sorriso), citada(vezes(32, sorriso), false)},
      {vezes(32, sorriso) + "y", citada(vezes(32, sorriso), true)},
      {std::string("y").append(vezes(32, sorriso)),
       citada(std::string("y").append(vezes(31, sorriso)), true)},
      {vezes(40, sorriso), citada(vezes(32, sorriso), true)},
      {y31 + sorriso, citada(y31 + sorriso, false)},
      {y31 + sorriso + e + "y", citada(y31 + sorriso, true)},
      {vezes(7, mistura), citada(vezes(6, mistura_vista) + e + zhong, true)},
      // Each bad byte shown as 4 characters: 8 of them.
      {std::string(200, '\xff'), citada(vezes(8, R"(\xff)"), true)},
      {vezes(15, e) + "y\xc3", citada(vezes(15, e) + "y\\xc3", false)},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.palavra);
    Texto texto{caso.palavra + " "};
    auto leitor = std::make_unique<bolha::Leitor>();
    *leitor = bolha::Leitor{fonte, &texto};
    ASSERT_EQ(bolha::le_palavra(*leitor).tipo, bolha::Tipo::nao_inteiro);
    const bolha::Citacao citacao = bolha::cita(leitor->trecho);
    EXPECT_EQ(std::string(citacao.vista()), caso.vista);
    // The longest quotes, 32 characters of 4 bytes and the cut, fill the
    // buffer: past it they would only land in the struct's padding.
    EXPECT_LE(citacao.tamanho, sizeof citacao.texto);
  }
}

} // namespace
