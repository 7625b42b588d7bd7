// How long the page takes to draw a run, against how long its terminal
// takes to draw the same text given in one write (the floor), in
// Chromium and Firefox, for one page or several side by side (a build
// before a change and after it), medians of several runs.
//
//   node desenho.mjs [RUNS] PAGE.html...
//
// The cases: 10000 numbers pasted at the first prompt, and a paste of
// 1 MB (10000 numbers, the rest of the megabyte more numbers that the run
// leaves unread).  A run's time is from the paste to its end on screen:
// the page's end line parsed and a frame drawn after it.  The floor is
// everything the run wrote to the terminal, the echo included, written
// again in one write to the same terminal, reset, and drawn.
import { argv, exit } from 'node:process';
import { pathToFileURL } from 'node:url';

import { abreNavegador } from './testes/navegador.mjs';

const numeroDeVezes = /^\d+$/.test(argv[2] ?? '') ? Number(argv[2]) : 3;
const paginas = argv.slice(/^\d+$/.test(argv[2] ?? '') ? 3 : 2);
if (paginas.length === 0) {
  console.error('usage: desenho.mjs [RUNS] PAGE.html...');
  exit(2);
}

// The same numbers every time, spread over the whole 32-bit range.
function numeros(quantos) {
  let semente = 7;
  const r = [];
  for (let i = 0; i < quantos; ++i) {
    semente = (semente * 1103515245 + 12345) % 2147483648;
    r.push(semente - 1073741824);
  }
  return r.join(' ');
}

const dezMil = `10000\r${numeros(10000)}\r`;
let mega = dezMil;
while (mega.length < 1 << 20) mega += `${numeros(10000)}\r`;
mega = mega.slice(0, 1 << 20);
const CASOS = [['10000 numbers pasted', dezMil], ['1 MB pasted', mega]];

const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// One run in a freshly loaded page: [run, floor] in milliseconds.
async function umaVez(pag, texto) {
  await pag.reload();
  await pag.waitForFunction(() => window.bolhaEsperando === true,
    { timeout: 60000 });
  const t0 = await pag.evaluate((t) => {
    // Everything written to the terminal from here on, for the floor.
    const terminal = window.bolhaTerminal;
    const escreve = terminal.write.bind(terminal);
    window.transcricao = [];
    terminal.write = (dados, cb) => {
      window.transcricao.push(dados);
      escreve(dados, cb);
    };
    const antes = performance.now();
    terminal.paste(t);
    return antes;
  }, texto);
  await pag.waitForFunction(() => window.bolhaEstado !== undefined,
    { timeout: 300000 });
  const fim = await pag.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => resolve(performance.now()));
  }));
  const piso = await pag.evaluate(() => new Promise((resolve) => {
    const terminal = window.bolhaTerminal;
    const tudo = window.transcricao.join('');
    terminal.reset();
    // The reset drawn first, so that only the write is timed.
    requestAnimationFrame(() => {
      const antes = performance.now();
      terminal.write(tudo, () => requestAnimationFrame(
        () => resolve(performance.now() - antes)));
    });
  }));
  return [fim - t0, piso];
}

const linhas = [];
for (const navegador of ['chromium', 'firefox']) {
  const nav = await abreNavegador(navegador);
  try {
    const pag = await nav.newPage();
    await pag.setViewport({ width: 1280, height: 800 });
    for (const [caso, texto] of CASOS) {
      for (const pagina of paginas) {
        await pag.goto(pathToFileURL(pagina).href);
        const rodadas = [];
        const pisos = [];
        for (let i = 0; i < numeroDeVezes; ++i) {
          const [rodada, piso] = await umaVez(pag, texto);
          rodadas.push(rodada);
          pisos.push(piso);
        }
        linhas.push([navegador, caso, pagina, mediana(rodadas), mediana(pisos)]);
      }
    }
  } finally {
    await nav.close();
  }
}

console.log(`medians of ${numeroDeVezes} runs, paste to the run's end drawn; floor: the same text in one write`);
console.log(`${'browser'.padEnd(9)} ${'case'.padEnd(21)} ${'page'.padEnd(28)} ${'run ms'.padStart(8)} ${'floor ms'.padStart(9)} ${'ratio'.padStart(6)}`);
for (const [navegador, caso, pagina, rodada, piso] of linhas) {
  console.log(`${navegador.padEnd(9)} ${caso.padEnd(21)} ${pagina.slice(-28).padEnd(28)} ` +
    `${rodada.toFixed(0).padStart(8)} ${piso.toFixed(0).padStart(9)} ${(rodada / piso).toFixed(1).padStart(6)}`);
}
