// Time to open the view of the passes on 10000 numbers and to go to its
// end, in Chromium or Firefox: from the click to the next frame drawn,
// medians of several runs, in milliseconds; and once, the time Reproduzir
// at the fastest speed takes over the whole sort, and its frames.  A
// measurement, not a test.
//
//   node medida_passadas.mjs BOLHA.html [chromium|firefox] [RUNS]
import { argv, exit } from 'node:process';
import { pathToFileURL } from 'node:url';

import { abreNavegador } from './testes/navegador.mjs';

const [pagina, navegador = 'chromium', vezes = '5'] = argv.slice(2);
if (!pagina) {
  console.error('usage: medida_passadas.mjs BOLHA.html [chromium|firefox] [RUNS]');
  exit(2);
}

// 10000 numbers spread over the whole 32-bit range, the same every time.
let semente = 7;
const numeros = [];
for (let i = 0; i < 10000; ++i) {
  semente = (semente * 1103515245 + 12345) % 2147483648;
  numeros.push(semente - 1073741824);
}

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const browser = await abreNavegador(navegador);
const abrir = [];
const fim = [];
let reproduzir;
try {
  const pag = await browser.newPage();
  await pag.setViewport({ width: 1280, height: 800 });
  await pag.goto(pathToFileURL(pagina).href);
  for (let r = 0; r < Number(vezes); ++r) {
    if (r > 0) await pag.keyboard.press('Enter');
    await pag.waitForFunction(() => window.bolhaEsperando === true && window.bolhaEstado === undefined);
    await pag.evaluate(() => { window.bolhaEsperando = false; });
    await pag.evaluate((t) => window.bolhaTerminal.paste(t), `10000\r${numeros.join(' ')}\r`);
    await pag.waitForFunction(() => window.bolhaEstado === 0, { timeout: 120000 });
    const t = await pag.evaluate(async () => {
      const quadro = () => new Promise((r) => requestAnimationFrame(() => r()));
      const aberta = () => document.getElementById('p-comparacoes').textContent.startsWith('comparações: 0 de');
      document.getElementById('p-comparacoes').textContent = '';
      const t0 = performance.now();
      document.getElementById('ver-passadas').click();
      while (!aberta()) await new Promise((r) => setTimeout(r, 0));
      await quadro();
      const t1 = performance.now();
      document.getElementById('p-fim').click();
      await quadro();
      const t2 = performance.now();
      const certo = document.getElementById('p-comparacoes').textContent === 'comparações: 99.980.001 de 99.980.001';
      document.getElementById('p-fecha').click();
      return { abrir: t1 - t0, fim: t2 - t1, certo };
    });
    if (!t.certo) throw new Error('the view did not reach the end');
    abrir.push(t.abrir);
    fim.push(t.fim);
  }
  await pag.click('#ver-passadas');
  await pag.select('#p-velocidade', 'rapida');
  reproduzir = await pag.evaluate(async () => {
    let quadros = 0;
    const conta = () => { ++quadros; requestAnimationFrame(conta); };
    requestAnimationFrame(conta);
    const t0 = performance.now();
    document.getElementById('p-reproduz').click();
    await new Promise((r) => {
      const espera = () => (document.getElementById('p-reproduz').disabled ? r() : setTimeout(espera, 50));
      espera();
    });
    return { ms: performance.now() - t0, quadros,
      certo: document.getElementById('p-comparacoes').textContent === 'comparações: 99.980.001 de 99.980.001' };
  });
  if (!reproduzir.certo) throw new Error('Reproduzir did not reach the end');
} finally {
  await browser.close();
}
console.log(`${navegador}: opening the view ${mediana(abrir).toFixed(1)} ms, Fim ${mediana(fim).toFixed(1)} ms ` +
  `(medians of ${abrir.length}; each run's opening ${abrir.map((x) => x.toFixed(1)).join(', ')})`);
console.log(`${navegador}: Reproduzir at the fastest speed, the whole sort ` +
  `${(reproduzir.ms / 1000).toFixed(1)} s, ${reproduzir.quadros} frames`);
