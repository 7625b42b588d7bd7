// An exercise handed out in the page's address, opened from disk: the
// numbers of `bolha.html#7,3,5,1` are typed into the program at its
// prompts, and the screen must be a console's when the native program
// gets the same lines typed after each prompt; a number the program
// refuses stops the exercise there; a fragment that is no list of
// integers leaves the page empty, saying why; and the button copies the
// exercise of the last run, the fragment from disk, the whole address
// from a site.
//
//   node exercicio.mjs PAGE.html NATIVE_BOLHA chromium|firefox SCREENSHOT-PREFIX
//
// Exit status 77 (a skip, for CTest) when the browser is not installed,
// unless CI=true, where that is a failure.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { argv, exit } from 'node:process';
import { pathToFileURL } from 'node:url';

import {
  PACIENCIA_MS, linhasDaPagina, noConsole as noConsoleDe, semBrancosNoFim,
} from './console.mjs';
import { abreNavegador, audita, exigeNavegador } from './navegador.mjs';

const [pagina, nativo, navegador, foto] = argv.slice(2);
// The native program on a pseudo-terminal, each line typed after a
// prompt; with `parar`, stopped where a student would type next.
const noConsole = (entradas, parar = false) => noConsoleDe(nativo, entradas, { parar });
if (!foto) {
  console.error('usage: exercicio.mjs PAGE.html NATIVE_BOLHA chromium|firefox SCREENSHOT-PREFIX');
  exit(2);
}

const RUIM = 'O endereço traz um exercício que não é uma lista de números inteiros ' +
  'separados por vírgula; a página começa vazia.';
const RECUSA = 'O programa recusou um número do exercício, como recusaria do teclado: ' +
  'o exercício parou aí, e o terminal é seu para digitar o resto.';

// What the page shows: the terminal's lines (wrapped ones joined, the
// page's own end line left out), the status, the exercise's line, and
// the buttons the run leaves.
async function naPagina(pag) {
  const { linhas } = await pag.evaluate(linhasDaPagina);
  return {
    texto: semBrancosNoFim(linhas.map((l) => l.trimEnd())),
    ...await pag.evaluate(() => {
      const ver = document.getElementById('ver-passadas');
      const aviso = document.getElementById('exercicio-aviso');
      return { estado: window.bolhaEstado,
        situacao: document.getElementById('situacao').textContent,
        aviso: aviso.hidden ? '' : aviso.textContent,
        ver: !ver.hidden && !ver.disabled,
        copiar: !document.getElementById('copia-exercicio').hidden };
    }),
  };
}

// Once the terminal has drawn all it was given.
const desenhado = (pag) => pag.evaluate(() => new Promise((pronto) => {
  window.bolhaTerminal.write('', () => requestAnimationFrame(() => setTimeout(pronto)));
}));

// The run ended, or it waits for a line that nothing will type.
async function parado(pag, fim) {
  if (fim) {
    await pag.waitForFunction(() => window.bolhaEstado !== undefined, { timeout: PACIENCIA_MS });
  } else {
    await pag.waitForFunction(() => window.bolhaEsperando === true, { timeout: PACIENCIA_MS });
    // A line typed at this wait would be in by now.
    await new Promise((r) => setTimeout(r, 300));
    await pag.waitForFunction(() => window.bolhaEsperando === true, { timeout: PACIENCIA_MS });
  }
  await desenhado(pag);
  return naPagina(pag);
}

let falhas = 0;
function confere(nome, certo, detalhe) {
  console.log(`${certo ? 'ok  ' : 'FAIL'} ${nome}`);
  if (!certo) {
    ++falhas;
    console.log(detalhe());
  }
}
const mostra = (esperado, obtido) => () =>
  `--- console:\n${JSON.stringify(esperado, null, 1)}\n--- page:\n${JSON.stringify(obtido, null, 1)}`;

// A page with the clipboard the browser gives it, or none.
async function copiado(pag, semAreaDeTransferencia) {
  if (semAreaDeTransferencia) {
    await pag.evaluate(() => Object.defineProperty(navigator, 'clipboard', { value: undefined }));
  }
  await pag.focus('#copia-exercicio');
  await pag.keyboard.press('Enter');
  await pag.waitForFunction(() => !document.getElementById('exercicio-aviso').hidden,
    { timeout: PACIENCIA_MS });
  return pag.evaluate(async () => {
    const campo = document.getElementById('exercicio-campo');
    const aviso = document.getElementById('exercicio-aviso').textContent;
    let lido = null;
    try {
      lido = await navigator.clipboard.readText();
    } catch {
      // the browser does not let a test read it
    }
    return { aviso, lido, campo: campo.hidden ? null : campo.value,
      selecionado: document.activeElement === campo && campo.selectionStart === 0 &&
        campo.selectionEnd === campo.value.length };
  });
}

// Where a browser copies, the clipboard holds the text the page names;
// where it cannot, the field holds it, selected, and the page says so.
function copiaCerta(r, texto) {
  if (r.aviso === `Copiado: ${texto}`) return r.campo === null && (r.lido === null || r.lido === texto);
  return r.campo === texto && r.selecionado &&
    r.aviso === 'O navegador não deixou copiar sozinho: o exercício está no campo ' +
      'selecionado ao lado; tecle Ctrl+C para copiá-lo.';
}

await exigeNavegador(navegador);
const browser = await abreNavegador(navegador);
const servidor = createServer((_, res) => {
  res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
  res.end(readFileSync(pagina));
});
await new Promise((r) => servidor.listen(0, '127.0.0.1', r));
try {
  const pag = await browser.newPage();
  await pag.setViewport({ width: 1000, height: 760 });
  const erros = [];
  pag.on('pageerror', (e) => erros.push(e.message));
  const endereco = pathToFileURL(pagina).href;
  // A new address to load: one that differs from the last in its
  // fragment alone would only change the fragment of the page.
  const abre = async (url) => {
    await pag.goto('about:blank');
    await pag.goto(url);
  };

  // The exercise typed whole: the view ready, and the exercise to copy.
  {
    await abre(`${endereco}#7,3,5,1`);
    const obtido = await parado(pag, true);
    const esperado = await noConsole(['4\n', '7\n', '3\n', '5\n', '1\n']);
    confere('#7,3,5,1 typed at the prompts, as on a console',
      obtido.texto === esperado.texto && obtido.estado === esperado.estado &&
      obtido.estado === 0 && obtido.ver && obtido.copiar && obtido.aviso === '' &&
      obtido.situacao === 'O programa terminou. Para rodar de novo, tecle Enter ' +
        'no terminal ou use o botão.', mostra(esperado, obtido));
    const auditoria = await audita(pag);
    confere('axe finds nothing after an exercise', auditoria.length === 0,
      () => auditoria.join('\n'));
    await pag.screenshot({ path: `${foto}-exercicio.png` });
    const r = await copiado(pag, false);
    confere('the copy, from disk, is the fragment', copiaCerta(r, '#7,3,5,1'),
      () => JSON.stringify(r));
    const s = await copiado(pag, true);
    confere('with no clipboard, the fragment is in the field, selected',
      s.campo === '#7,3,5,1' && copiaCerta(s, '#7,3,5,1'), () => JSON.stringify(s));
  }

  // A number beyond 32 bits: refused as from the keyboard, then the
  // terminal is the student's, at the prompt that asks for that number
  // again (the exercise's 4 is not typed for it).
  {
    await abre(`${endereco}#1,99999999999,4`);
    const obtido = await parado(pag, false);
    const esperado = await noConsole(['3\n', '1\n', '99999999999\n'], true);
    confere('#1,99999999999,4: the refusal, and the prompt left to the student',
      obtido.texto === esperado.texto && obtido.estado === undefined &&
      obtido.aviso === RECUSA && /nao esta entre/.test(esperado.texto),
      mostra(esperado, obtido));
    await pag.keyboard.type('5\n');
    await parado(pag, false);
    await pag.keyboard.type('6\n');
    const depois = await parado(pag, true);
    const inteiro = await noConsole(['3\n', '1\n', '99999999999\n', '5\n', '6\n']);
    confere('#1,99999999999,4: the student types the rest',
      depois.texto === inteiro.texto && depois.estado === inteiro.estado && depois.ver &&
      depois.copiar, mostra(inteiro, depois));
  }

  // Fragments that are no exercise: the page starts empty, saying why.
  const vazia = await noConsole([], true);
  for (const [fragmento, aviso] of [
    ['abc', RUIM], ['1,,2', RUIM], ['3,x', RUIM], [',1', RUIM], ['1.5', RUIM],
    [Array(10001).fill('1').join(','), 'O endereço traz um exercício de 10001 números, ' +
      'mas o programa lê no máximo 10000; a página começa vazia.'],
  ]) {
    await abre(`${endereco}#${fragmento}`);
    const obtido = await parado(pag, false);
    const nome = fragmento.length > 20 ? `${fragmento.split(',').length} items` : fragmento;
    confere(`#${nome} is ignored, saying why`,
      obtido.texto === vazia.texto && obtido.aviso === aviso && !obtido.copiar,
      mostra({ texto: vazia.texto, aviso }, obtido));
    if (fragmento === 'abc') {
      const auditoria = await audita(pag);
      confere('axe finds nothing with a bad fragment', auditoria.length === 0,
        () => auditoria.join('\n'));
      await pag.screenshot({ path: `${foto}-ruim.png` });
    }
  }

  // From a site, the whole address.
  {
    const site = `http://127.0.0.1:${servidor.address().port}/bolha.html`;
    await abre(`${site}#-2,0,+8`);
    const obtido = await parado(pag, true);
    const esperado = await noConsole(['3\n', '-2\n', '0\n', '+8\n']);
    confere('#-2,0,+8 from a site, as on a console',
      obtido.texto === esperado.texto && obtido.estado === 0, mostra(esperado, obtido));
    const s = await copiado(pag, true);
    confere('the copy, from a site, is the whole address',
      copiaCerta(s, `${site}#-2,0,8`), () => JSON.stringify(s));
  }
  if (erros.length > 0) {
    ++falhas;
    console.log(`errors on the page: ${erros.join('; ')}`);
  }
} finally {
  servidor.close();
  await browser.close();
}
console.log(falhas === 0 ? 'every exercise as expected' : `${falhas} failure(s)`);
exit(falhas === 0 ? 0 : 1);
