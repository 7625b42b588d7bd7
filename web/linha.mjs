// The console's line discipline of the page: what is typed is echoed and
// kept on the current line until Enter (or Ctrl-D) hands it to the
// program, as a terminal in canonical mode does.  A module of its own so
// that Node's test runner drives it with a fake terminal; web/monta.mjs
// puts it into the page, ahead of terminal.js, which uses Disciplina
// (and largura, for its transcript of the screen).
//
// The terminal is anything with write(text), as xterm.js's Terminal.

const ESC = 0x1b;

// Cells a character takes in the page's terminal, by xterm.js's default
// widths (Unicode 6's, code point by code point, an emoji one cell): a
// combining mark or a format character (ZWJ, a variation selector) none,
// as it joins the cell before it; East Asian wide and fullwidth
// characters two; the rest one.  The soft hyphen is the one format
// character drawn.
const SEM_LARGURA = /^(?!\u00ad)[\p{Mn}\p{Me}\p{Cf}\u1160-\u11ff]$/u;
const LARGOS = [
  [0x1100, 0x115f], [0x2329, 0x232a], [0x2e80, 0x303e], [0x3040, 0xa4cf],
  [0xac00, 0xd7a3], [0xf900, 0xfaff], [0xfe10, 0xfe19], [0xfe30, 0xfe6f],
  [0xff00, 0xff60], [0xffe0, 0xffe6], [0x20000, 0x2fffd], [0x30000, 0x3fffd],
];

export function largura(texto) {
  let celulas = 0;
  for (const c of comoSeVe(texto)) {
    if (SEM_LARGURA.test(c)) continue;
    const p = c.codePointAt(0);
    celulas += LARGOS.some(([de, ate]) => p >= de && p <= ate) ? 2 : 1;
  }
  return celulas;
}

// Length of the escape sequence at texto[i], 0 if none starts there: ESC
// with intermediate bytes and a final one, CSI (ESC [) with its parameters
// and final byte, SS3 (ESC O) with the byte it shifts.  Arrows and
// function keys send these; a sequence cut short by the end of the text
// ends there, and a lone ESC is a sequence of its own.
function sequencia(texto, i) {
  if (texto.charCodeAt(i) !== ESC) return 0;
  let j = i + 1;
  const byte = () => (j < texto.length ? texto.charCodeAt(j) : -1);
  if (byte() === 0x5b) { // CSI
    ++j;
    while (byte() >= 0x20 && byte() <= 0x3f) ++j;
    if (byte() >= 0x40 && byte() <= 0x7e) ++j;
  } else if (byte() === 0x4f) { // SS3
    ++j;
    if (byte() >= 0x20 && byte() <= 0x7e) ++j;
  } else {
    while (byte() >= 0x20 && byte() <= 0x2f) ++j;
    if (byte() >= 0x30 && byte() <= 0x7e) ++j;
  }
  return j - i;
}

// Where the run of printable ASCII (' ' to '~') from texto[i] ends.
function fimDoImprimivel(texto, i) {
  let j = i;
  while (j < texto.length) {
    const c = texto.charCodeAt(j);
    if (c < 0x20 || c > 0x7e) break;
    ++j;
  }
  return j;
}

// The markers xterm.js puts around a paste in bracketed-paste mode, which
// the page turns on: between them come a person's pasted bytes, not keys.
const COMECO_DA_COLAGEM = '\x1b[200~';
const FIM_DA_COLAGEM = '\x1b[201~';

// A pasted control as a console shows it: ^ and the character 64 away (^@
// for NUL, ^[ for ESC, ^K for VT), a C1 control as its C0 one after M-; a
// Tab as the space it stands for.  A line on the screen then shows every
// byte the program gets, and the program's message naming a refused word
// matches what was pasted; VT and FF, which the program takes as spaces,
// show as a console echoes them.
function vista(c) {
  if (c === '\t') return ' ';
  const p = c.codePointAt(0);
  if (p < 0x20) return `^${String.fromCharCode(p ^ 0x40)}`;
  return `M-^${String.fromCharCode((p - 0x80) ^ 0x40)}`;
}

// The line as the screen shows it, each control as its echo.
function comoSeVe(texto) {
  return texto.replace(/\p{Cc}/gu, vista);
}

// The characters as a person sees them, base letter and marks together,
// as Backspace erases them; a control is one of its own.
const grafemas = new Intl.Segmenter('pt', { granularity: 'grapheme' });

function ultimoGrafema(texto) {
  let ultimo = '';
  for (const { segment } of grafemas.segment(texto)) ultimo = segment;
  return ultimo;
}

// The end of input, among the lines not yet read: a read gets 0 bytes.
const ACABOU = new Uint8Array(0);

export class Disciplina {
  constructor(terminal) {
    this.terminal = terminal;
    this.digitado = ''; // the current line, not yet handed over
    this.prontos = []; // lines handed over, as bytes, and ACABOU marks
    this.interrompido = false; // Ctrl-C: the program stops
    this.ativa = false; // only while the program runs
    this.colando = false; // between a paste's markers
    this.codificador = new TextEncoder();
    this.eco = ''; // what recebe echoes, written at its end
    this.aoChegar = null;
    this.aoRecomecar = null;
  }

  comeca() {
    this.ativa = true;
  }

  // The run ended: what it did not read is dropped, and its Ctrl-C, so
  // that nothing typed for it reaches the next run; typing edits no line
  // until then.
  termina() {
    this.ativa = false;
    this.digitado = '';
    this.prontos = [];
    this.interrompido = false;
  }

  // Resolves when Enter is pressed after a run (or recomeca is called),
  // for the next run.
  proxima() {
    return new Promise((resolve) => {
      this.aoRecomecar = resolve;
    });
  }

  recomeca() {
    const f = this.aoRecomecar;
    this.aoRecomecar = null;
    if (f) f();
  }

  // What the terminal sends: typed keys, or a whole paste between its
  // markers.
  recebe(dados) {
    if (!this.ativa) {
      if (dados === '\r') this.recomeca();
      return;
    }
    for (let i = 0; i < dados.length;) {
      // A run of printable ASCII, the bulk of any paste, goes onto the
      // line at once: key by key, a megabyte took longer than drawing it.
      const fim = fimDoImprimivel(dados, i);
      if (fim > i) {
        const trecho = dados.slice(i, fim);
        this.digitado += trecho;
        this.ecoa(trecho);
        i = fim;
        continue;
      }
      if (this.colando) {
        i += this.colado(dados, i);
        continue;
      }
      if (dados.startsWith(COMECO_DA_COLAGEM, i)) {
        this.colando = true;
        i += COMECO_DA_COLAGEM.length;
        continue;
      }
      const n = sequencia(dados, i);
      if (n > 0) {
        // Arrows and function keys edit nothing on a console's line.
        i += n;
        continue;
      }
      const c = String.fromCodePoint(dados.codePointAt(i));
      this.tecla(c);
      i += c.length;
    }
    // A paste's echo in one write: the terminal's cost is per write, and
    // the program reads none of it before this returns.
    if (this.eco !== '') this.terminal.write(this.eco);
    this.eco = '';
  }

  ecoa(texto) {
    this.eco += texto;
  }

  tecla(c) {
    if (c === '\r' || c === '\n') {
      this.ecoa('\r\n');
      this.entrega(this.digitado + '\n');
    } else if (c === '\x7f' || c === '\b') {
      this.apaga();
    } else if (c === '\x04') {
      if (this.digitado === '') this.entrega(null);
      else this.entrega(this.digitado);
    } else if (c === '\x03') {
      this.ecoa('^C\r\n');
      this.digitado = '';
      this.interrompido = true;
      this.avisa();
    } else if (c === '\t') {
      // A separator, as for the program reading a file: a space on the
      // line and on the screen, which Backspace erases like any other.
      this.digitado += ' ';
      this.ecoa(' ');
    } else if (!/^\p{Cc}$/u.test(c)) {
      this.digitado += c;
      this.ecoa(c);
    }
  }

  // A pasted character at dados[i], or the paste's end; how many UTF-16
  // units it took.  A paste is the text as it was copied, so its bytes
  // reach the program, which judges them as it judges a file's: what
  // ends or edits a line (CR, LF, Backspace, Ctrl-D, Ctrl-C) acts as
  // typed, and every other control is data, ESC too, shown as a console
  // shows it.  A sequence in a paste was never a key: dropping it, or
  // taking a control as nothing, would join the numbers around it into
  // one.
  colado(dados, i) {
    if (dados.startsWith(FIM_DA_COLAGEM, i)) {
      this.colando = false;
      return FIM_DA_COLAGEM.length;
    }
    const c = String.fromCodePoint(dados.codePointAt(i));
    if (/^[\r\n\b\x7f\x03\x04]$/u.test(c) || !/^\p{Cc}$/u.test(c)) {
      this.tecla(c);
    } else {
      this.digitado += c;
      this.ecoa(vista(c));
    }
    return c.length;
  }

  // Backspace: the last character as a person sees it, and every cell it
  // took on the screen.
  apaga() {
    const ultimo = ultimoGrafema(this.digitado);
    if (ultimo === '') return;
    this.digitado = this.digitado.slice(0, -ultimo.length);
    const n = largura(ultimo);
    this.ecoa('\b'.repeat(n) + ' '.repeat(n) + '\b'.repeat(n));
  }

  // texto null: the end of input.
  entrega(texto) {
    this.digitado = '';
    this.prontos.push(texto === null ? ACABOU : this.codificador.encode(texto));
    this.avisa();
  }

  avisa() {
    const f = this.aoChegar;
    this.aoChegar = null;
    if (f) f();
  }

  temAlgo() {
    return this.prontos.length > 0 || this.interrompido;
  }

  // Resolves when a line, the end of input or Ctrl-C comes.
  espera() {
    return new Promise((resolve) => {
      this.aoChegar = resolve;
    });
  }

  // Up to `capacidade` bytes of the first line not yet read, as a
  // console's read gives at most one line; none at the end of input.
  tira(capacidade) {
    const primeira = this.prontos[0];
    if (primeira === undefined || capacidade === 0) return new Uint8Array(0);
    const parte = primeira.subarray(0, capacidade);
    if (parte.length === primeira.length) this.prontos.shift();
    else this.prontos[0] = primeira.subarray(parte.length);
    return parte;
  }
}
