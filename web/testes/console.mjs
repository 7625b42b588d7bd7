// The native program as a console shows it, for the page's tests to
// compare the page's screen with: the program on a pseudo-terminal
// (script(1)), its answers typed after its prompts, and the screen that
// makes.
import { spawn } from 'node:child_process';

export const PACIENCIA_MS = 20000;

// A terminal's screen, reduced to what this program writes: CR, LF,
// Backspace and text; lines as they read, trailing blanks dropped.
export function tela(texto) {
  const linhas = [[]];
  let coluna = 0;
  for (const c of texto) {
    const linha = linhas[linhas.length - 1];
    if (c === '\r') coluna = 0;
    else if (c === '\n') { linhas.push([]); coluna = 0; }
    else if (c === '\b') coluna = Math.max(0, coluna - 1);
    else if (c >= ' ') {
      while (linha.length < coluna) linha.push(' ');
      linha[coluna++] = c;
    }
  }
  return semBrancosNoFim(linhas.map((l) => l.join('').trimEnd()));
}

export function semBrancosNoFim(linhas) {
  const r = [...linhas];
  while (r.length > 0 && r[r.length - 1] === '') r.pop();
  return r.join('\n');
}

// A step's text, as the page gets it: a string, or { texto, depois }.
export const texto = (entrada) => entrada.texto ?? entrada;

// The native program `nativo` on a pseudo-terminal; each step is written
// once the program's output ends in a prompt (": ", or the step's
// `depois`) that came after the last step; "colar:" marks a paste.  With
// `eco`, the terminal echoes nothing and each step's `eco` is put on the
// screen as it is sent, where the terminal's echo would be.  With
// `parar`, the program is stopped at the prompt after the last step,
// where a student would type next, and has no status.
export function noConsole(nativo, entradas, { eco, parar = false } = {}) {
  return new Promise((resolve, reject) => {
    const comando = eco ? `stty -echo; exec '${nativo.replaceAll("'", "'\\''")}'` : nativo;
    const p = spawn('script', ['-qfec', comando, '/dev/null'],
      { stdio: ['pipe', 'pipe', 'inherit'] });
    let visto = '';
    let enviados = 0;
    let depoisDe = 0;
    const prazo = setTimeout(() => {
      p.kill('SIGKILL');
      reject(new Error(`the native program did not end; it wrote ${JSON.stringify(visto)}`));
    }, PACIENCIA_MS);
    p.stdout.on('data', (d) => {
      visto += d.toString('utf8');
      if (visto.length <= depoisDe) return;
      if (enviados === entradas.length) {
        if (parar && visto.endsWith(': ')) p.kill('SIGKILL');
        return;
      }
      if (!visto.endsWith(entradas[enviados].depois ?? ': ')) return;
      const entrada = texto(entradas[enviados]);
      if (eco) visto += eco[enviados];
      ++enviados;
      depoisDe = visto.length;
      p.stdin.write(entrada.startsWith('colar:')
        ? entrada.slice(6).replaceAll('\r', '\n')
        : entrada.replaceAll('\b', '\x7f'));
    });
    p.on('exit', (estado) => {
      clearTimeout(prazo);
      resolve({ texto: tela(visto), estado: parar ? undefined : estado });
    });
  });
}

// Run in the page (pag.evaluate): the terminal's lines as the program
// wrote them, a line the terminal wrapped joined back, and the page's own
// end line (`[O programa terminou. ...]`) apart, undefined before it.
export function linhasDaPagina() {
  const buffer = window.bolhaTerminal.buffer.active;
  const linhas = [];
  for (let i = 0; i < buffer.length; ++i) {
    const l = buffer.getLine(i);
    const texto = l.translateToString(true);
    if (l.isWrapped) linhas[linhas.length - 1] += texto;
    else linhas.push(texto);
  }
  const fim = linhas.findLastIndex((l) => /^\[.*\]$/.test(l));
  return { linhas: fim < 0 ? linhas : linhas.slice(0, fim), fim: linhas[fim] };
}
