// Time to sort 10000 numbers: the native program, bolha.wasm under Node
// and bolha.html in Chromium, on the same input in one run, medians of
// several, printed as milliseconds and as ratios to the native program.
//
//   node medida.mjs NATIVE_BOLHA BOLHA.wasm BOLHA.html [RUNS]
//
// The native and Node figures are whole runs, from starting the process
// to its end.  The page's are from pasting the input to the program's
// exit, and to the terminal having drawn everything it wrote.
import { spawn } from 'node:child_process';
import { argv, exit } from 'node:process';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { abreNavegador } from './testes/navegador.mjs';

const [nativo, wasm, pagina, vezes = '5'] = argv.slice(2);
if (!pagina) {
  console.error('usage: medida.mjs NATIVE_BOLHA BOLHA.wasm BOLHA.html [RUNS]');
  exit(2);
}
const RODADAS = Number(vezes);
const roda = fileURLToPath(new URL('../cmake/wasi/roda.mjs', import.meta.url));

// 10000 numbers spread over the whole 32-bit range, the same every time.
let semente = 7;
const numeros = [];
for (let i = 0; i < 10000; ++i) {
  semente = (semente * 1103515245 + 12345) % 2147483648;
  numeros.push(semente - 1073741824);
}
const entrada = `10000\n${numeros.join(' ')}\n`;

const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function cronometra(comando, args) {
  return new Promise((resolve, reject) => {
    const t0 = performance.now();
    const p = spawn(comando, args, { stdio: ['pipe', 'ignore', 'inherit'] });
    p.on('exit', (estado) => {
      if (estado !== 0) reject(new Error(`${comando}: status ${estado}`));
      else resolve(performance.now() - t0);
    });
    p.stdin.end(entrada);
  });
}

const navegador = await abreNavegador('chromium');
const pag = await navegador.newPage();
await pag.goto(pathToFileURL(pagina).href);

async function naPagina() {
  await pag.reload();
  await pag.waitForFunction(() => window.bolhaEsperando === true);
  const t0 = await pag.evaluate((texto) => {
    const t = performance.now();
    window.bolhaTerminal.paste(texto);
    return t;
  }, entrada.replaceAll('\n', '\r'));
  await pag.waitForFunction(() => window.bolhaEstado !== undefined,
    { timeout: 120000 });
  const [saiu, desenhado, estado] = await pag.evaluate(
    () => [window.bolhaSaiuEm, performance.now(), window.bolhaEstado]);
  if (estado !== 0) throw new Error(`page: status ${estado}`);
  return [saiu - t0, desenhado - t0];
}

const tempos = { nativo: [], node: [], pagina: [], desenhada: [] };
for (let i = 0; i < RODADAS; ++i) {
  tempos.nativo.push(await cronometra(nativo, []));
  tempos.node.push(await cronometra(process.execPath,
    ['--no-warnings', roda, wasm]));
  const [programa, tudo] = await naPagina();
  tempos.pagina.push(programa);
  tempos.desenhada.push(tudo);
}
await navegador.close();

const base = mediana(tempos.nativo);
const linha = (nome, xs) => console.log(
  `${nome.padEnd(44)} ${mediana(xs).toFixed(1).padStart(8)} ms` +
  `  ${(mediana(xs) / base).toFixed(1).padStart(6)}x`);
console.log(`10000 numbers, medians of ${RODADAS} runs`);
linha('native program (whole run)', tempos.nativo);
linha('bolha.wasm under Node (whole run)', tempos.node);
linha('bolha.html in Chromium (paste to exit)', tempos.pagina);
linha('bolha.html in Chromium (paste to all drawn)', tempos.desenhada);
