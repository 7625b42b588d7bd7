// The page in a real browser against the native program: for each case a
// person's keys are typed into bolha.html, each line once the program
// waits for it, and what the page's terminal shows must be what a console
// shows when the native program gets the same lines on a terminal, with
// the same exit status.  The console is the native program run by
// script(1) on a pseudo-terminal, each line sent once its prompt is out.
//
//   node pagina.mjs PAGE.html NATIVE_BOLHA chromium|firefox SCREENSHOT.png
//
// Then a person at each screen of a class (a phone, a laptop, a projector
// at 200 % and at 150 %): typing, pasting, the keyboard alone, A+ and
// reruns, the page never scrolling sideways, its terminal fitted to the
// space, and axe-core's audit against WCAG 2.1 A and AA finding nothing;
// and a blind student's run on the projector, through the screen reader's
// transcript, which every case compares with the console's screen too.
//
// SCREENSHOT.png is the first case; next to it,
// SCREENSHOT-largos.png the case of wide characters erased,
// SCREENSHOT-controles.png pasted controls in caret notation, and
// SCREENSHOT-TELA.png a short run at each screen, for a person to look
// at (the laptop's is the README's picture: tests/scripts/figuras.sh).
//
// Exit status 77 (a skip, for CTest) when the browser is not installed,
// unless CI=true, where that is a failure.
import { argv, exit } from 'node:process';
import { pathToFileURL } from 'node:url';

import {
  PACIENCIA_MS, linhasDaPagina, noConsole as noConsoleDe, semBrancosNoFim, texto,
} from './console.mjs';
import { abreNavegador, audita, exigeNavegador } from './navegador.mjs';

const [pagina, nativo, navegador, foto] = argv.slice(2);
// The native program on a pseudo-terminal, given the steps of a case.
const noConsole = (entradas, eco) => noConsoleDe(nativo, entradas, { eco });
if (!foto) {
  console.error('usage: pagina.mjs PAGE.html NATIVE_BOLHA chromium|firefox SCREENSHOT.png');
  exit(2);
}

// Each case: what is typed at each successive wait for input.  '\b' is
// Backspace, '\t' Tab, '\x04' Ctrl-D, '\x03' Ctrl-C; a step that begins
// with "colar:" is pasted.  A step { texto, depois } is sent to the
// console only once its output ends in `depois`, a prompt that lines
// typed ahead reach before the program waits.  Where the page's terminal
// must differ from a console's, `console` is what a console gets for the
// same result: the page makes a typed Tab a space, drops the escape
// sequences of keys (a console keeps them on the line) and erases whole
// characters (a console erases a code point and one cell).  Where only
// the echo differs, `eco` is the page's echo of each step: the console
// gets the same bytes with its echo off, and `eco` stands in for it on
// its screen.  A case of several `rodadas` is one run after another on
// the page, each started by Enter, without reloading it.
const CASOS = [
  { nome: 'valido', entradas: ['3\n', '5\n', '-1\n', '2\n'] },
  { nome: 'palavras recusadas', entradas: ['2\n', 'abc\n', '7x\n', '7\n', '-2147483649\n', '1\n'] },
  { nome: 'acima de 10000', entradas: ['10001\n', '2\n', '4\n', '3\n'] },
  { nome: 'zero', entradas: ['0\n'] },
  { nome: 'Ctrl-D antes do fim', entradas: ['3\n', '4\n', '\x04'] },
  { nome: 'Ctrl-D no tamanho', entradas: ['\x04'] },
  { nome: 'Ctrl-C', entradas: ['2\n', '\x03'] },
  { nome: 'Backspace', entradas: ['2\n', '12\b\n', '3\b\b-9\n'] },
  { nome: 'linha colada', entradas: ['4\n', 'colar:8 -3 5 0\r'] },
  { nome: 'acentos recusados', entradas: ['1\n', 'três\n', '3\n'] },
  { nome: 'Tabs colados e digitados', entradas: ['colar:3\t3\t1\t2\r', '3\t\n'],
    console: ['colar:3 3 1 2\r', '3 \n'] },
  // A paste reaches the program as its bytes, as a file would: the
  // sequences in it and its controls are its words' (a console shows
  // them in caret notation as the page does), VT, FF and Tab separate,
  // Backspace, Ctrl-D and Ctrl-C act as typed.
  { nome: 'colagens que começam com sequências de escape',
    entradas: ['colar:\x1b[A2\r', 'colar:\x1bOP5 \x1b[15~6\r', '1\n', '4\n'] },
  { nome: 'colagens com NUL, ESC e outros controles', foto: 'controles',
    entradas: ['2\n', 'colar:1\x002\r', 'colar:5\x1b6 \x01\x1f\r', '7\n', '8\n'] },
  { nome: 'colagem com VT, FF e Tab', entradas: ['colar:3\v1\f2\t3\r'], eco: ['3^K1^L2 3\n'] },
  { nome: 'colagem com um controle C1', entradas: ['2\n', 'colar:3\u00854\r', '7\n', '8\n'],
    eco: ['2\n', '3M-^E4\n', '7\n', '8\n'] },
  { nome: 'colagem com Backspace e Ctrl-D', entradas: ['colar:3\r12\x7f\r4\x04\x04'] },
  // (A terminal drops the echo that Ctrl-C finds not yet written.)
  { nome: 'colagem com Ctrl-C', entradas: ['2\n', 'colar:5\x03'], eco: ['2\n', '5^C'] },
  // Lines pasted at the first prompt are typed ahead for the prompts
  // after it: a message after one starts a line of its own.
  { nome: 'linhas coladas no primeiro prompt', entradas: ['colar:2\rabc\r7 8\r'] },
  { nome: 'linhas coladas, e a resposta depois do prompt',
    entradas: ['colar:x\r3\rabc\r7 x\r8\r', { texto: 'y 9\n', depois: 'Elemento 2: ' }] },
  { nome: 'Backspace após caracteres largos e marcas', foto: 'largos',
    entradas: ['3\n', '中\b7\n', '中\n', 'é\be\u0301\b😀\b-3\n', '中\u0301\b1\u20e3\b1\n'],
    console: ['3\n', '7\n', '中\n', '-3\n', '1\n'] },
  { nome: 'quatro rodadas sem recarregar', rodadas: [
    // The lines the run does not read are not the next run's.
    { entradas: ['colar:1\r9\r4\r'] },
    // Nor is its Ctrl-C.
    { entradas: ['2\n', '\x03'] },
    { entradas: ['3\n', '5\n', '-1\n', '2\n'] },
    // A paste is told from keys in every run, not only the first.
    { entradas: ['1\n', 'colar:5\x1b6\r', '4\n'] },
  ] },
];

// The same steps typed into the page, each once the program waits, in a
// run that is already waiting for its first line.
async function naPagina(pag, entradas) {
  for (const entrada of entradas.map(texto)) {
    await pag.waitForFunction(
      () => window.bolhaEsperando === true || window.bolhaEstado !== undefined,
      { timeout: PACIENCIA_MS });
    if (await pag.evaluate(() => window.bolhaEstado !== undefined)) break;
    await pag.evaluate(() => { window.bolhaEsperando = false; });
    if (entrada.startsWith('colar:')) {
      await pag.evaluate((t) => window.bolhaTerminal.paste(t), entrada.slice(6));
      continue;
    }
    for (const c of entrada) {
      if (c === '\n') await pag.keyboard.press('Enter');
      else if (c === '\b') await pag.keyboard.press('Backspace');
      else if (c === '\t') await pag.keyboard.press('Tab');
      else if (c === '\x04' || c === '\x03') {
        await pag.keyboard.down('Control');
        await pag.keyboard.press(c === '\x04' ? 'KeyD' : 'KeyC');
        await pag.keyboard.up('Control');
      } else await pag.keyboard.sendCharacter(c);
    }
  }
  await pag.waitForFunction(() => window.bolhaEstado !== undefined,
    { timeout: PACIENCIA_MS });
  await transcritoEmDia(pag);
  return {
    ...await pag.evaluate(linhasDaPagina),
    ...await pag.evaluate(() => ({ estado: window.bolhaEstado,
      situacao: document.getElementById('situacao').textContent,
      transcricao: document.getElementById('transcricao').textContent })),
  };
}

// The page puts what the terminal was given into its transcript for a
// screen reader in the task after the frame that follows the terminal's
// taking it in; the same wait here, begun later, ends after it.
function transcritoEmDia(pag) {
  return pag.evaluate(() => new Promise((pronto) => {
    window.bolhaTerminal.write('', () => requestAnimationFrame(() => setTimeout(pronto)));
  }));
}

// The page's transcript for a screen reader, as lines to compare with a
// console's screen.
const comoTela = (transcricao) =>
  semBrancosNoFim(transcricao.split('\n').map((l) => l.trimEnd()));

// How the page must say a run ended, by the program's exit status: in
// words, with no number, the terminal's last line and the page's status.
const FINS = {
  0: 'O programa terminou.',
  1: 'O programa terminou antes de ler todos os números.',
  130: 'O programa foi interrompido (Ctrl+C).',
};

function fimCerto(obtido, estado) {
  const frase = FINS[estado];
  return obtido.fim === `[${frase} Tecle Enter para rodar de novo.]` &&
    obtido.situacao ===
      `${frase} Para rodar de novo, tecle Enter no terminal ou use o botão.`;
}

// The page's first run, or the next one: reloaded, or Enter pressed at the
// end of the last run; either way, once the program waits for input.
async function comecaRodada(pag, recarrega) {
  if (recarrega) await pag.reload();
  else await pag.keyboard.press('Enter');
  await pag.waitForFunction(
    () => window.bolhaEstado === undefined && window.bolhaEsperando === true,
    { timeout: PACIENCIA_MS });
}

// The screens of a class, as CSS pixels and device pixels per CSS pixel:
// a phone, a laptop, and a 1280×720 projector at 200 % and at 150 %.
const TELAS = [
  { nome: 'telefone', width: 360, height: 640, deviceScaleFactor: 1 },
  { nome: 'portatil', width: 1280, height: 800, deviceScaleFactor: 1 },
  { nome: 'projetor-200', width: 640, height: 360, deviceScaleFactor: 2 },
  { nome: 'projetor-150', width: 853, height: 480, deviceScaleFactor: 1.5 },
];

// The page's layout as the test needs it: the terminal's size, whether
// the page scrolls sideways, and whether the last "Elementos do array"
// line (the sorted one, after a run) is on the first screen.
function medidas(pag) {
  return pag.evaluate(() => {
    const t = window.bolhaTerminal;
    const b = t.buffer.active;
    let ordenada = -1;
    for (let i = 0; i < b.length; ++i)
      if (b.getLine(i).translateToString(true).startsWith('Elementos do array:')) ordenada = i;
    const tela = t.element.querySelector('.xterm-screen').getBoundingClientRect();
    const linha = ordenada - b.viewportY;
    const topo = tela.top + (linha * tela.height) / t.rows;
    return {
      cols: t.cols,
      rows: t.rows,
      letra: t.options.fontSize,
      deLado: document.scrollingElement.scrollWidth > window.innerWidth,
      terminalCabe: tela.left >= 0 && tela.right <= window.innerWidth,
      // On the first screen, the page not scrolled, not even by the
      // browser bringing the terminal's input into view.
      ordenadaVisivel: ordenada >= 0 && linha >= 0 && linha < t.rows && topo >= 0 &&
        topo + tela.height / t.rows <= window.innerHeight &&
        document.scrollingElement.scrollTop === 0,
      foco: document.activeElement.id ||
        document.activeElement.getAttribute('aria-label'),
    };
  });
}

// A person at each screen: a short run typed, the end read, the keyboard
// alone leaving the terminal, A+ and the next run from the buttons, a
// paste, Escape during a run and back, the type size kept for the next
// visit; and after it all the same page resized.  Returns the failures.
async function nasTelas(browser) {
  const falhas = [];
  const confere = (nome, certo, detalhe) => {
    console.log(`${certo ? 'ok  ' : 'FAIL'} ${nome}`);
    if (!certo) falhas.push(nome);
    if (!certo && detalhe !== undefined) console.log(detalhe);
  };
  const roda = async (tela, pag, nome, entradas) => {
    const esperado = await noConsole(entradas);
    const obtido = await naPagina(pag, entradas);
    const texto = semBrancosNoFim(obtido.linhas.map((l) => l.trimEnd()));
    confere(`${tela}: ${nome}`, texto === esperado.texto &&
      obtido.estado === esperado.estado && fimCerto(obtido, esperado.estado),
    `--- console (status ${esperado.estado}):\n${esperado.texto}\n` +
      `--- page (status ${obtido.estado}):\n${texto}\n${obtido.fim}\n${obtido.situacao}`);
  };
  const tecla = async (pag, nome, shift = false) => {
    if (shift) await pag.keyboard.down('Shift');
    await pag.keyboard.press(nome);
    if (shift) await pag.keyboard.up('Shift');
  };
  const ENTRADA = 'Entrada do terminal do programa bolha';
  const vistas = {}; // after a short run
  const rodando = {}; // at a run's first prompt
  let pag = null;
  for (const { nome, ...tamanho } of TELAS) {
    if (pag) await pag.close();
    pag = await browser.newPage();
    await pag.setViewport(tamanho);
    await pag.goto(pathToFileURL(pagina).href);
    await pag.waitForFunction(() => window.bolhaEsperando === true,
      { timeout: PACIENCIA_MS });
    // A typed line longer than the row, erased back across the wrap.
    await roda(nome, pag, 'Backspace em uma linha mais longa que a tela',
      [`${'1234567890'.repeat(4)}${'\b'.repeat(40)}2\n`, '9\n', '-9\n']);
    await comecaRodada(pag, false);
    await roda(nome, pag, 'uma rodada digitada', CASOS[0].entradas);
    const m = await medidas(pag);
    vistas[nome] = m;
    confere(`${nome}: nada de lado, o terminal inteiro na largura`, !m.deLado && m.terminalCabe,
      JSON.stringify(m));
    if (nome === 'projetor-150' || nome === 'portatil')
      confere(`${nome}: a lista ordenada à vista`, m.ordenadaVisivel, JSON.stringify(m));
    await pag.screenshot({ path: foto.replace(/(\.png)?$/, `-${nome}.png`) });
    const achados = await audita(pag);
    confere(`${nome}: a auditoria de acessibilidade nada acha`, achados.length === 0,
      achados.join('\n'));

    // The keyboard alone: out of the terminal, A+, and the next run.
    await tecla(pag, 'Escape');
    const foco = [(await medidas(pag)).foco];
    await tecla(pag, 'Tab');
    foco.push((await medidas(pag)).foco);
    await tecla(pag, 'Tab');
    foco.push((await medidas(pag)).foco);
    await tecla(pag, 'Enter');
    const maior = await medidas(pag);
    confere(`${nome}: Esc, Tab até A−, A+; Enter no A+ aumenta a letra`,
      foco.join() === 'recomeca,menor,maior' && maior.letra > m.letra &&
      maior.cols < m.cols && !maior.deLado, JSON.stringify({ foco, maior }));
    await tecla(pag, 'Tab', true);
    await tecla(pag, 'Tab', true);
    foco.push((await medidas(pag)).foco);
    await tecla(pag, 'Enter');
    await pag.waitForFunction(
      () => window.bolhaEstado === undefined && window.bolhaEsperando === true,
      { timeout: PACIENCIA_MS });
    foco.push((await medidas(pag)).foco);
    confere(`${nome}: Shift+Tab volta a "Rodar de novo", e Enter nele roda de novo no terminal`,
      foco.slice(3).join() === `recomeca,${ENTRADA}`, foco.join());
    await roda(nome, pag, 'uma rodada colada, sem recarregar', ['2\n', 'colar:7 -7\r']);

    // Escape while the program runs, and back with Shift+Tab.
    await tecla(pag, 'Enter');
    await pag.waitForFunction(
      () => window.bolhaEstado === undefined && window.bolhaEsperando === true,
      { timeout: PACIENCIA_MS });
    await tecla(pag, 'Escape');
    const durante = [(await medidas(pag)).foco];
    await tecla(pag, 'Tab', true);
    durante.push((await medidas(pag)).foco);
    confere(`${nome}: Esc durante a rodada leva ao A−, Shift+Tab de volta ao terminal`,
      durante.join() === `menor,${ENTRADA}`, durante.join());
    await roda(nome, pag, 'Ctrl-D depois de voltar ao terminal', ['3\n', '\x04']);

    // The size stays for the next visit; A− takes it back.
    await pag.reload();
    await pag.waitForFunction(() => window.bolhaEsperando === true,
      { timeout: PACIENCIA_MS });
    const depois = await medidas(pag);
    await pag.click('#menor');
    const devolvida = await medidas(pag);
    confere(`${nome}: a letra escolhida fica para a próxima visita, e A− a diminui`,
      depois.letra === maior.letra && devolvida.letra === m.letra &&
      devolvida.cols === m.cols, JSON.stringify({ depois, devolvida }));
    rodando[nome] = devolvida;
  }

  // The terminal follows the space it has, among the screens and on a
  // resize of the same page, at a run's first prompt (the page's status
  // line, longer at a run's end, takes a row or two on a narrow screen).
  const v = vistas;
  confere('colunas e linhas seguem a tela',
    v.telefone.cols < v['projetor-200'].cols && v['projetor-200'].cols < v['projetor-150'].cols &&
    v['projetor-150'].cols < v.portatil.cols && v['projetor-200'].rows < v['projetor-150'].rows &&
    v['projetor-150'].rows < v.portatil.rows,
  JSON.stringify(v));
  const { nome: _, ...telefone } = TELAS[0];
  await pag.setViewport(telefone);
  try {
    await pag.waitForFunction((c, r) => window.bolhaTerminal.cols === c &&
      window.bolhaTerminal.rows === r, { timeout: PACIENCIA_MS },
    rodando.telefone.cols, rodando.telefone.rows);
    confere('a mesma página, reduzida à tela do telefone, tem as colunas e linhas dele', true);
  } catch {
    confere('a mesma página, reduzida à tela do telefone, tem as colunas e linhas dele', false,
      JSON.stringify(await medidas(pag)));
  }
  await pag.close();

  // A browser that keeps no storage for a page opened from disk: the
  // page runs all the same, and A+ works for as long as it is open.
  pag = await browser.newPage();
  const erros = [];
  pag.on('pageerror', (e) => erros.push(e.message));
  await pag.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('no storage', 'SecurityError'); },
    });
  });
  await pag.goto(pathToFileURL(pagina).href);
  let semGuarda;
  try {
    await pag.waitForFunction(() => window.bolhaEsperando === true,
      { timeout: PACIENCIA_MS });
    const antes = await medidas(pag);
    await pag.click('#maior');
    semGuarda = { antes, depois: await medidas(pag), erros };
  } catch (e) {
    semGuarda = { erro: e.message, erros };
  }
  confere('sem onde guardar a letra, a página roda e A+ funciona',
    semGuarda.depois?.letra > semGuarda.antes?.letra && erros.length === 0,
    JSON.stringify(semGuarda));
  await pag.close();
  return falhas;
}

// What a screen reader has of the transcript: in Chromium the text of
// the accessibility tree under the log region (which display: none, or a
// region out of the tree, would leave empty); in Firefox, whose driver
// gives no tree, the region's text, if it is rendered and not hidden from
// screen readers.
async function paraLeitor(pag) {
  const regiao = await pag.$('#transcricao');
  if (navegador === 'chromium') {
    const arvore = await pag.accessibility.snapshot({ interestingOnly: false, root: regiao });
    const textos = [];
    const junta = (no) => {
      if (no.role === 'StaticText') textos.push(no.name);
      else for (const filho of no.children ?? []) junta(filho);
    };
    if (arvore) junta(arvore);
    return { papel: arvore?.role, vivo: arvore?.live, texto: textos.join('') };
  }
  return regiao.evaluate((r) => ({
    papel: r.getAttribute('role'),
    vivo: r.getAttribute('aria-live'),
    texto: r.checkVisibility({ visibilityProperty: true }) &&
      r.closest('[aria-hidden="true"]') === null ? r.textContent : '',
  }));
}

// A blind student's run of 20 numbers, one word refused, on a projector
// at 200 %, whose terminal shows a few rows of it: at each prompt the
// screen reader has it as the transcript's last line, and after the run
// the whole run as a console shows it, both listings and the refusal.
async function aoLeitorDeTela(browser) {
  const entradas = ['20\n', ...[7, -3, 12].map((n) => `${n}\n`), 'doze\n',
    ...[12, 0, -8, 41, 5, 5, 19, -1, 33, 2, 8, -20, 14, 6, 9, 27, -5].map((n) => `${n}\n`)];
  const esperado = await noConsole(entradas);
  const pag = await browser.newPage();
  await pag.setViewport({ width: 640, height: 360, deviceScaleFactor: 2 });
  await pag.goto(pathToFileURL(pagina).href);
  const falhas = [];
  const nosPrompts = [];
  for (const entrada of entradas) {
    await pag.waitForFunction(() => window.bolhaEsperando === true, { timeout: PACIENCIA_MS });
    await pag.evaluate(() => { window.bolhaEsperando = false; });
    await transcritoEmDia(pag);
    const { texto } = await paraLeitor(pag);
    // The terminal's cursor line, once it has taken in all it was given.
    const prompt = await pag.evaluate(() => new Promise((pronto) => {
      window.bolhaTerminal.write('', () => {
        const b = window.bolhaTerminal.buffer.active;
        pronto(b.getLine(b.baseY + b.cursorY).translateToString(true).trimEnd());
      });
    }));
    const ultima = texto.split('\n').pop().trimEnd();
    if (ultima !== prompt || !prompt.endsWith(':')) nosPrompts.push({ prompt, ultima });
    for (const c of entrada) {
      if (c === '\n') await pag.keyboard.press('Enter');
      else await pag.keyboard.sendCharacter(c);
    }
  }
  await pag.waitForFunction(() => window.bolhaEstado !== undefined, { timeout: PACIENCIA_MS });
  await transcritoEmDia(pag);
  const ouvido = await paraLeitor(pag);
  const linhas = await pag.evaluate(() => window.bolhaTerminal.rows);
  await pag.close();
  const nome = `projetor-200: o leitor de tela tem a rodada inteira (${linhas} linhas à vista)`;
  const certo = nosPrompts.length === 0 && ouvido.papel === 'log' && ouvido.vivo === 'polite' &&
    comoTela(ouvido.texto) === esperado.texto &&
    /Entrada invalida: "doze"/.test(esperado.texto) &&
    esperado.texto.split('\n').filter((l) => l.startsWith('Elementos do array:')).length === 2;
  console.log(`${certo ? 'ok  ' : 'FAIL'} ${nome}`);
  if (!certo) {
    falhas.push(nome);
    console.log(JSON.stringify({ nosPrompts, papel: ouvido.papel, vivo: ouvido.vivo }));
    console.log(`--- console:\n${esperado.texto}\n--- screen reader:\n${comoTela(ouvido.texto)}`);
  }
  return falhas;
}

await exigeNavegador(navegador);

const browser = await abreNavegador(navegador);
let falhas = 0;
try {
  const pag = await browser.newPage();
  await pag.setViewport({ width: 1000, height: 760 });
  const erros = [];
  pag.on('pageerror', (e) => erros.push(e.message));
  await pag.goto(pathToFileURL(pagina).href);
  for (const caso of CASOS) {
    const rodadas = caso.rodadas ?? [caso];
    for (const [i, rodada] of rodadas.entries()) {
      const nome = rodadas.length > 1 ? `${caso.nome}, rodada ${i + 1}` : caso.nome;
      const esperado = await noConsole(rodada.console ?? rodada.entradas, rodada.eco);
      let obtido;
      try {
        await comecaRodada(pag, i === 0);
        obtido = await naPagina(pag, rodada.entradas);
      } catch (e) {
        ++falhas;
        console.log(`FAIL ${nome}: ${e.message}`);
        console.log(`--- console (status ${esperado.estado}):\n${esperado.texto}`);
        break;
      }
      const texto = semBrancosNoFim(obtido.linhas.map((l) => l.trimEnd()));
      // The screen reader's transcript is the screen's text too, this
      // run's alone.
      const transcrita = comoTela(obtido.transcricao);
      const certo = texto === esperado.texto && obtido.estado === esperado.estado &&
        fimCerto(obtido, esperado.estado) && transcrita === esperado.texto;
      console.log(`${certo ? 'ok  ' : 'FAIL'} ${nome}`);
      if (!certo) {
        ++falhas;
        console.log(`--- console (status ${esperado.estado}):\n${esperado.texto}`);
        console.log(`--- page (status ${obtido.estado}):\n${texto}\n${obtido.fim}\n${obtido.situacao}`);
        console.log(`--- page, for a screen reader:\n${transcrita}`);
      }
    }
    // For a person to look at: what tests of text cannot see, such as a
    // wide character's leftover half.
    if (caso.foto) await pag.screenshot({ path: foto.replace(/(\.png)?$/, `-${caso.foto}.png`) });
  }
  if (erros.length > 0) {
    ++falhas;
    console.log(`errors on the page: ${erros.join('; ')}`);
  }
  falhas += (await nasTelas(browser)).length;
  falhas += (await aoLeitorDeTela(browser)).length;
  // The first case, as a student sees it.
  await comecaRodada(pag, true);
  await naPagina(pag, CASOS[0].entradas);
  await pag.screenshot({ path: foto });
} finally {
  await browser.close();
}
console.log(falhas === 0 ? `all ${CASOS.length} cases as on a console`
  : `${falhas} failure(s)`);
exit(falhas === 0 ? 0 : 1);
