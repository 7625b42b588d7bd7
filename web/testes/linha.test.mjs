// The page's line discipline (web/linha.mjs) with a fake terminal: what
// is typed or pasted, the whole echo the terminal gets, and what the
// program's reads get, read by read.
//
//   node --test web/testes/linha.test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Disciplina } from '../linha.mjs';

// Keeps everything written to it, as one text, and counts the writes.
class TerminalFalso {
  constructor() {
    this.eco = '';
    this.escritas = 0;
  }

  write(texto) {
    this.eco += texto;
    ++this.escritas;
  }
}

function emRodada() {
  const terminal = new TerminalFalso();
  const disciplina = new Disciplina(terminal);
  disciplina.comeca();
  return { terminal, disciplina };
}

// What the program's reads of `capacidade` bytes get, each decoded, until
// nothing is left to read: a read of 0 bytes is the end of input; null,
// Ctrl-C, which stops the program at its next read, whatever is waiting.
function leituras(disciplina, capacidade = 4096) {
  const lidas = [];
  while (disciplina.temAlgo()) {
    if (disciplina.interrompido) {
      lidas.push(null);
      break;
    }
    lidas.push(Buffer.from(disciplina.tira(capacidade)).toString());
  }
  return lidas;
}

// Has the promise settled by the time everything queued has run?
async function resolvida(promessa) {
  let feito = false;
  promessa.then(() => { feito = true; });
  await new Promise((r) => setImmediate(r));
  return feito;
}

// Each case: what the terminal sends, chunk by chunk (a chunk is a key or
// a paste), the whole echo and the reads.  '\x7f' is Backspace, '\x04'
// Ctrl-D.
const CASOS = [
  { nome: 'Enter sends the line with its newline',
    dados: ['1', '2', '\r'], eco: '12\r\n', lidas: ['12\n'] },
  { nome: 'a pasted line', dados: ['8 -3 5 0\r'], eco: '8 -3 5 0\r\n', lidas: ['8 -3 5 0\n'] },
  { nome: 'several pasted lines, one a read',
    dados: ['3\r1 2\r\r'], eco: '3\r\n1 2\r\n\r\n', lidas: ['3\n', '1 2\n', '\n'] },

  // A Tab separates numbers as a space does.
  { nome: 'a pasted Tab', dados: ['3\t3\t1\t2\r'], eco: '3 3 1 2\r\n', lidas: ['3 3 1 2\n'] },
  { nome: 'a typed Tab, erased', dados: ['7', '\t', '\x7f', '\t', '8', '\r'],
    eco: '7 \b \b 8\r\n', lidas: ['7 8\n'] },

  // Escape sequences are dropped, and only they.
  { nome: 'an arrow key', dados: ['5', '\x1b[D', '\r'], eco: '5\r\n', lidas: ['5\n'] },
  { nome: 'a paste that starts with an arrow key',
    dados: ['\x1b[A3 1 2\r'], eco: '3 1 2\r\n', lidas: ['3 1 2\n'] },
  { nome: 'a paste that starts with a function key (CSI with parameters)',
    dados: ['\x1b[15;2~4\r'], eco: '4\r\n', lidas: ['4\n'] },
  { nome: 'SS3 keys (F1, an arrow in application mode)',
    dados: ['\x1bOP1\x1bOA2\r'], eco: '12\r\n', lidas: ['12\n'] },
  { nome: 'Alt with a key, and a lone ESC', dados: ['\x1bx9', '\x1b', '\r'],
    eco: '9\r\n', lidas: ['9\n'] },
  { nome: 'Alt with a digit types no digit', dados: ['1', '\x1b5', '\x1b0', '2', '\r'],
    eco: '12\r\n', lidas: ['12\n'] },
  { nome: 'a sequence inside a paste',
    dados: ['1\x1b[2D 2\r'], eco: '1 2\r\n', lidas: ['1 2\n'] },
  { nome: 'a sequence cut short by the end of a paste',
    dados: ['6\x1b[1;', '\r'], eco: '6\r\n', lidas: ['6\n'] },
  { nome: 'control characters are neither kept nor echoed',
    dados: ['1\x01\x1f\u0085\u009b2\r'], eco: '12\r\n', lidas: ['12\n'] },

  // Backspace erases one character as a person sees it, and every cell
  // it took on the page's terminal.
  { nome: 'Backspace after one cell', dados: ['12', '\x7f', '\r'],
    eco: '12\b \b\r\n', lidas: ['1\n'] },
  { nome: 'Backspace after é', dados: ['7é', '\x7f', '\r'],
    eco: '7é\b \b\r\n', lidas: ['7\n'] },
  { nome: 'Backspace after a wide character', dados: ['7中', '\x7f', '\r'],
    eco: '7中\b\b  \b\b\r\n', lidas: ['7\n'] },
  { nome: 'Backspace after wide Hangul and a fullwidth digit', dados: ['한１', '\x7f\x7f'],
    eco: '한１\b\b  \b\b\b\b  \b\b', lidas: [] },
  { nome: 'Backspace after an emoji (one cell by the terminal\'s widths)',
    dados: ['7😀', '\x7f', '\r'], eco: '7😀\b \b\r\n', lidas: ['7\n'] },
  { nome: 'Backspace after a letter with a combining mark typed after it',
    dados: ['7e', '\u0301', '\x7f', '\r'], eco: '7e\u0301\b \b\r\n', lidas: ['7\n'] },
  { nome: 'Backspace after a wide character with a combining mark',
    dados: ['7中\u0301', '\x7f', '\r'], eco: '7中\u0301\b\b  \b\b\r\n', lidas: ['7\n'] },
  { nome: 'Backspace after a keycap (an enclosing mark takes no cell)',
    dados: ['7', '1\u20e3', '\x7f', '\r'], eco: '71\u20e3\b \b\r\n', lidas: ['7\n'] },
  { nome: 'Backspace after a flag and after an emoji sequence joined by ZWJ',
    dados: ['🇧🇷👩‍💻', '\x7f', '\x7f'],
    eco: '🇧🇷👩‍💻\b\b  \b\b\b\b  \b\b', lidas: [] },
  { nome: 'Backspace over all of a mixed line and past its start',
    dados: ['中é😀1', '\x7f\x7f\x7f\x7f\x7f', '2\r'],
    eco: '中é😀1\b \b\b \b\b \b\b\b  \b\b2\r\n', lidas: ['2\n'] },

  // Ctrl-D.
  { nome: 'Ctrl-D after text sends the text without a newline',
    dados: ['12', '\x04'], eco: '12', lidas: ['12'] },
  { nome: 'Ctrl-D on an empty line ends the input', dados: ['\x04'], eco: '', lidas: [''] },
  { nome: 'Ctrl-D twice after text: the text, then the end',
    dados: ['12', '\x04', '\x04'], eco: '12', lidas: ['12', ''] },
  { nome: 'the end of input comes where it was typed, before a later line',
    dados: ['4\r', '\x04', '5\r'], eco: '4\r\n5\r\n', lidas: ['4\n', '', '5\n'] },
];

// What xterm.js sends for a paste in bracketed-paste mode.
const colado = (texto) => `\x1b[200~${texto}\x1b[201~`;

// A paste's bytes reach the program as they were copied: a control is
// the word's, as in a file, and the program refuses the word naming it;
// a whitespace control separates; only what ends or edits a line acts as
// typed.  The echo shows each control as a console does.
const COLAGENS = [
  { nome: 'a pasted VT, FF or Tab separates two numbers',
    dados: [colado('1\v2\r3\f4\t5\r')], eco: '1^K2\r\n3^L4 5\r\n', lidas: ['1\v2\n', '3\f4\t5\n'] },
  { nome: 'a pasted NUL, SOH or US is the word\'s, shown in caret notation',
    dados: [colado('1\x002 \x01\x1f\r')], eco: '1^@2 ^A^_\r\n', lidas: ['1\x002 \x01\x1f\n'] },
  { nome: 'a pasted ESC is the word\'s, and so is the digit after it',
    dados: [colado('5\x1b6\r')], eco: '5^[6\r\n', lidas: ['5\x1b6\n'] },
  { nome: 'a pasted arrow key\'s sequence is the word\'s',
    dados: [colado('\x1b[A2 \x1bOP5\r')], eco: '^[[A2 ^[OP5\r\n', lidas: ['\x1b[A2 \x1bOP5\n'] },
  { nome: 'a pasted C1 control is the word\'s, shown after M-',
    dados: [colado('3\u00854 \u0080\u009b\u009f\r')], eco: '3M-^E4 M-^@M-^[M-^_\r\n',
    lidas: ['3\u00854 \u0080\u009b\u009f\n'] },
  { nome: 'in a paste CR and LF end lines, and Ctrl-D ends the line or the input',
    dados: [colado('2\r7\n8\x04\x04')], eco: '2\r\n7\r\n8', lidas: ['2\n', '7\n', '8', ''] },
  { nome: 'in a paste Backspace erases, a control as every cell of its echo',
    dados: [colado('12\x7f\x01\x7f\u0085\b\t\x7f3\r')],
    eco: '12\b \b^A\b\b  \b\bM-^E\b\b\b\b    \b\b\b\b \b \b3\r\n', lidas: ['13\n'] },
  { nome: 'Backspace typed after a paste erases a pasted control whole',
    dados: [colado('4\x1b'), '\x7f', '\r'], eco: '4^[\b\b  \b\b\r\n', lidas: ['4\n'] },
  { nome: 'Ctrl-C in a paste stops the run, whatever the paste held before',
    dados: [colado('2\r5\x03')], eco: '2\r\n5^C\r\n', lidas: [null] },
  { nome: 'a pasted end marker ends the paste: what follows is keys',
    dados: ['\x1b[200~1\x00\x1b[201~\x002\r\x1b[201~'], eco: '1^@2\r\n', lidas: ['1\x002\n'] },
  { nome: 'keys typed after a paste keep their handling',
    dados: [colado('7'), '\x1b5', '\x01', '\x1b[D', '\t', '\r'], eco: '7 \r\n', lidas: ['7 \n'] },
  { nome: 'a paste\'s start marker typed inside a paste is data',
    dados: [colado('1\x1b[200~2\r')], eco: '1^[[200~2\r\n', lidas: ['1\x1b[200~2\n'] },
];

for (const caso of [...CASOS, ...COLAGENS]) {
  test(caso.nome, () => {
    const { terminal, disciplina } = emRodada();
    for (const d of caso.dados) disciplina.recebe(d);
    assert.equal(terminal.eco, caso.eco);
    assert.deepEqual(leituras(disciplina), caso.lidas);
  });
}

// The terminal's cost is per write: a paste of many lines, with its
// erasing, is echoed in one; a key in one; a key that echoes nothing in
// none.
test('a paste is echoed in one write, whatever it holds', () => {
  const { terminal, disciplina } = emRodada();
  disciplina.recebe('12 3\x7f4\r\x1b[A5\t\r\x04');
  assert.equal(terminal.eco, '12 3\b \b4\r\n5 \r\n');
  assert.equal(terminal.escritas, 1);
  disciplina.recebe('6');
  disciplina.recebe('\x1b[B');
  assert.equal(terminal.eco, '12 3\b \b4\r\n5 \r\n6');
  assert.equal(terminal.escritas, 2);
  assert.deepEqual(leituras(disciplina), ['12 4\n', '5 \n', '']);
});

test('a line, the end of input or Ctrl-C wakes the waiting read, no other key', async () => {
  const acordam = [['\r'], ['5', '\r'], ['5', '\x04'], ['\x04'], ['\x03']];
  const nao = [['5'], ['5', '\x7f'], ['\x1b[A'], ['\t']];
  for (const dados of [...acordam, ...nao]) {
    const { disciplina } = emRodada();
    const espera = disciplina.espera();
    for (const d of dados) disciplina.recebe(d);
    assert.equal(await resolvida(espera), acordam.includes(dados), JSON.stringify(dados));
  }
});

test('Ctrl-C stops the run and is cleared before the next run', () => {
  const { terminal, disciplina } = emRodada();
  disciplina.recebe('3\r');
  disciplina.recebe('12');
  disciplina.recebe('\x03');
  assert.equal(terminal.eco, '3\r\n12^C\r\n');
  assert.equal(disciplina.interrompido, true);
  disciplina.termina();
  assert.equal(disciplina.interrompido, false);
  assert.equal(disciplina.temAlgo(), false);
  disciplina.comeca();
  disciplina.recebe('4\r');
  assert.deepEqual(leituras(disciplina), ['4\n']);
});

test('lines a run did not read are dropped at its end, and the half-typed one', () => {
  const { terminal, disciplina } = emRodada();
  disciplina.recebe('1\r9\r4\r5 ');
  assert.deepEqual(Buffer.from(disciplina.tira(4096)).toString(), '1\n');
  disciplina.termina();
  assert.equal(disciplina.temAlgo(), false);
  disciplina.recebe('8\r'); // between runs: neither a line nor an echo
  disciplina.comeca();
  assert.equal(disciplina.temAlgo(), false);
  disciplina.recebe('7\r');
  assert.deepEqual(leituras(disciplina), ['7\n']);
  assert.equal(terminal.eco, '1\r\n9\r\n4\r\n5 7\r\n');
});

test('after a run, Enter (CR) starts the next one; other keys do not', async () => {
  const { terminal, disciplina } = emRodada();
  disciplina.termina();
  let proxima = disciplina.proxima();
  for (const d of ['5', '\x1b[A', '\n', '\x04', '\x03', '\t', '5\r']) disciplina.recebe(d);
  assert.equal(await resolvida(proxima), false);
  disciplina.recebe('\r');
  assert.equal(await resolvida(proxima), true);
  assert.equal(terminal.eco, '');
  // The page's button does the same.
  disciplina.comeca();
  disciplina.termina();
  proxima = disciplina.proxima();
  disciplina.recomeca();
  assert.equal(await resolvida(proxima), true);
  // During a run Enter is a line's end, not a new run.
  disciplina.comeca();
  proxima = disciplina.proxima();
  disciplina.recebe('\r');
  assert.equal(await resolvida(proxima), false);
  assert.deepEqual(leituras(disciplina), ['\n']);
});

test('a line longer than a read comes whole across reads, one line a read', () => {
  // Lengths in bytes with the newline, around a read's 4096; é is two
  // bytes, so some reads end inside one.
  for (const bytes of [4095, 4096, 4097, 8192, 10001]) {
    const { disciplina } = emRodada();
    const longa = 'é 1 '.repeat(Math.floor((bytes - 1) / 5)) + '2'.repeat((bytes - 1) % 5);
    disciplina.recebe(`${longa}\r7\r`);
    const partes = [];
    while (disciplina.temAlgo()) partes.push(disciplina.tira(4096));
    const tamanhos = partes.map((p) => p.length);
    const esperados = [];
    for (let resta = bytes; resta > 0; resta -= 4096) esperados.push(Math.min(resta, 4096));
    assert.deepEqual(tamanhos, [...esperados, 2], `${bytes} bytes`);
    const lido = Buffer.concat(partes.slice(0, -1)).toString();
    assert.equal(lido, `${longa}\n`);
    assert.equal(Buffer.from(partes.at(-1)).toString(), '7\n');
  }
});
