// The view of the passes in a real browser, driven by keys and clicks as
// a teacher would: runs typed one after another without reloading the
// page, each one's view opened after it.  At the end every input must
// show (n − 1)² comparisons and as many exchanges as its inversions,
// counted here pair by pair; comparison by comparison into the second
// pass and at the end, the counters, the code's marked line and the
// marked bars must be those of the sort made here; back at the start and
// one pass on, the bars must be one bubble pass over the input, made
// here.  A run that ends early offers no view; with the view open the
// accessibility audit finds nothing.  Above 50 numbers (51 and 10000),
// the view pass by pass, its fastest play and its printing.  On a phone,
// a laptop and a projector, what a class watches is on one screen at
// every point of a sort, and the rest folds.
//
//   node passadas.mjs PAGE.html chromium|firefox SCREENSHOT-PREFIX
//
// Exit status 77 (a skip) when the browser is not installed, unless
// CI=true.
import { argv, exit } from 'node:process';
import { pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';

import { abreNavegador, audita, exigeNavegador } from './navegador.mjs';

const [pagina, navegador, foto] = argv.slice(2);
if (!foto) {
  console.error('usage: passadas.mjs PAGE.html chromium|firefox SCREENSHOT-PREFIX');
  exit(2);
}

const ENTRADAS = [
  { nome: 'aleatoria', numeros: [31, -7, 12, 0, 58, 3, -20, 12, 44] },
  { nome: 'ordenada', numeros: [-3, 1, 2, 8, 9, 15] },
  { nome: 'invertida', numeros: [9, 7, 5, 3, 1, -1, -3] },
  { nome: 'repetidos e negativos', numeros: [4, -2, 4, 0, -2, -2147483648, 2147483647, 4] },
  { nome: 'dois iguais', numeros: [7, 7] },
  { nome: 'um só', numeros: [5] },
  { nome: 'nenhum', numeros: [] },
];
const PACIENCIA_MS = 20000;

function inversoes(v) {
  let t = 0;
  for (let i = 0; i < v.length; ++i)
    for (let j = i + 1; j < v.length; ++j) if (v[i] > v[j]) ++t;
  return t;
}

function umaPassada(v) {
  return passadaContada(v).array;
}

function passadaContada(v) {
  const a = [...v];
  let trocas = 0;
  for (let j = 0; j + 1 < a.length; ++j)
    if (a[j + 1] < a[j]) {
      [a[j], a[j + 1]] = [a[j + 1], a[j]];
      ++trocas;
    }
  return { array: a, trocas };
}

// The lines of src/ordena/referencia.hpp the view marks: the loop of the
// passes where one starts or ends; at each comparison the loop of the
// pairs and the comparison or the exchange.
const LACO_DAS_PASSADAS = 'for (std::int32_t passo = 0; passo < passos; ++passo) {';
const LACO_DOS_PARES = 'for (std::int32_t j = 0; j < tamanho - 1; ++j) {';
const COMPARA = 'if (menor(array[j + 1], array[j]))';
const TROCA = 'std::swap(array[j], array[j + 1]);';

// The sentence of every step of the sort over v, position 0 to the end,
// from a bubble sort made here: each comparison with both values, and at
// each pass's end what it settled.
function frasesEsperadas(v) {
  if (v.length < 2) return ['Não há nenhum par para comparar: o array já está em ordem.'];
  const a = [...v];
  const n = a.length;
  const frases = ['Início: nenhuma comparação feita ainda.'];
  for (let passada = 1; passada < n; ++passada) {
    for (let j = 0; j < n - 1; ++j) {
      const [x, y] = [a[j], a[j + 1]];
      let frase = `O programa compara array[${j}] = ${x} com array[${j + 1}] = ${y}: `;
      if (x > y) {
        [a[j], a[j + 1]] = [y, x];
        frase += `${x} é maior que ${y}, então os dois trocam de lugar.`;
      } else if (x === y) {
        frase += `${x} não é maior que ${y} (são iguais), então os dois ficam onde estão.`;
      } else frase += `${x} não é maior que ${y}, então os dois ficam onde estão.`;
      if (j === n - 2) frase += ' ' + fimDaPassada(a, passada);
      frases.push(frase);
    }
  }
  return frases;
}

function fimDaPassada(a, passada) {
  const n = a.length;
  if (passada === n - 1) {
    return `Fim da passada ${passada}, a última: todos os números estão no lugar final, ` +
      'e o array está em ordem crescente.';
  }
  return `Fim da passada ${passada}: o ${a[n - passada]} ficou no seu lugar final` +
    (passada === 1 ? ', a última posição.'
      : `; os ${passada} últimos números já estão no lugar final.`);
}

// The view after `pos` comparisons of the sort over v, made here one by
// one: its counters line, the code's marked line and the marked bars.
function estadoEsperado(v, pos) {
  const a = [...v];
  const passadas = Math.max(v.length - 1, 0);
  const total = passadas * passadas;
  let trocas = 0;
  let par = -1;
  let trocou = false;
  for (let k = 0; k < pos; ++k) {
    par = k % passadas;
    trocou = a[par + 1] < a[par];
    if (trocou) {
      [a[par], a[par + 1]] = [a[par + 1], a[par]];
      ++trocas;
    }
  }
  // A pass is in progress from its first comparison to its last.
  const passada = pos === 0 ? 0 : Math.floor((pos - 1) / passadas) + 1;
  const pontas = pos === 0 || pos === total;
  const linhas = [];
  if (pos === 0 || pos % passadas === 0) linhas.push(LACO_DAS_PASSADAS);
  if (pos > 0) linhas.push(LACO_DOS_PARES, COMPARA);
  if (pos > 0 && trocou) linhas.push(TROCA);
  return {
    contas: `passada ${passada} de ${passadas} par ${par < 0 ? '—' : par} ` +
      `comparações: ${pos} de ${total} trocas: ${trocas}`,
    linha: linhas.join('\n'),
    marcadas: pontas ? [] : [par, par + 1],
  };
}

// The sentence over the bars.
function explicacao(v) {
  const passadas = Math.max(v.length - 1, 0);
  return v.length < 2
    ? 'Com menos de dois números, este método não faz nenhuma comparação nem troca.'
    : `Com n = ${v.length} números, este método faz sempre (n − 1)² = ${passadas * passadas} ` +
      (passadas === 1 ? 'comparação' : 'comparações') +
      ', mesmo quando os números já estão em ordem: nenhuma passada é pulada. ' +
      'Cada troca desfaz um par fora de ordem (uma inversão). Por isso, no fim, ' +
      `o número de trocas é igual ao de inversões da entrada: ${inversoes(v)}.`;
}

// The table to print, as the test makes it: the input, then each pass's
// array and exchanges; with `pontas`, only the first and last `pontas`
// passes and a line for the rest.
function tabelaEsperada(v, pontas = Infinity) {
  const linhas = [['entrada', v.join(' '), '']];
  const passadas = Math.max(v.length - 1, 0);
  let a = v;
  for (let p = 1; p <= passadas; ++p) {
    const { array, trocas } = passadaContada(a);
    a = array;
    if (p <= pontas || p > passadas - pontas)
      linhas.push([String(p), a.join(' '), String(trocas)]);
    else if (p === pontas + 1)
      linhas.push([`… ${passadas - 2 * pontas} passadas não mostradas …`]);
  }
  return linhas;
}

// The printed table, after "Imprimir as passadas" (the browser's print
// dialog replaced by a flag).
async function impressa(pag) {
  await pag.evaluate(() => { window.print = () => { window.bolhaImpresso = true; }; });
  // On a small screen the button is folded behind one that shows it.
  if (!(await pag.$eval('#p-imprime', (b) => b.checkVisibility())))
    await pag.click('.dobra[aria-controls="p-imprime"]');
  await pag.click('#p-imprime');
  // A long table asks first; Enter takes its first answer.
  if (await pag.evaluate(() => document.getElementById('p-pergunta').open))
    await pag.keyboard.press('Enter');
  return pag.evaluate(() => ({
    impresso: window.bolhaImpresso === true,
    linhas: [...document.querySelectorAll('#p-tabela tbody tr')]
      .map((tr) => [...tr.children].map((td) => td.textContent)),
    contas: document.getElementById('p-impressao-contas').textContent,
  }));
}

// One run: the count typed, the numbers pasted on one line, or the
// count and then Ctrl-D; resolves once the run ended.
async function rodada(pag, passos) {
  for (const passo of passos) {
    await pag.waitForFunction(() => window.bolhaEsperando === true,
      { timeout: PACIENCIA_MS });
    await pag.evaluate(() => { window.bolhaEsperando = false; });
    if (passo.startsWith('colar:'))
      await pag.evaluate((t) => window.bolhaTerminal.paste(t), passo.slice(6));
    else if (passo === '\x04') {
      await pag.keyboard.down('Control');
      await pag.keyboard.press('KeyD');
      await pag.keyboard.up('Control');
    } else await pag.keyboard.type(passo);
  }
  await pag.waitForFunction(() => window.bolhaEstado !== undefined,
    { timeout: PACIENCIA_MS });
}

function vista(pag) {
  return pag.evaluate(() => {
    const t = (id) => document.getElementById(id).textContent;
    return {
      aberta: document.getElementById('passadas').open,
      passada: t('p-passada-n'),
      par: t('p-par'),
      comparacoes: t('p-comparacoes'),
      trocas: t('p-trocas'),
      passo: t('p-passo'),
      explica: t('p-explica'),
      contas: t('p-contas').replace(/\s+/g, ' ').trim(),
      barras: [...document.querySelectorAll('#p-barras .barra .valor')]
        .map((b) => Number(b.textContent)),
      marcadas: [...document.querySelectorAll('#p-barras .barra')]
        .flatMap((b, i) => (b.classList.contains('par') ? [i] : [])),
      linha: [...document.querySelectorAll('#p-codigo .agora')]
        .map((l) => l.textContent.trim()).join('\n'),
      foco: document.activeElement.id || document.activeElement.getAttribute('aria-label'),
      botao: !document.getElementById('ver-passadas').hidden,
      velocidade: document.getElementById('p-velocidade').value,
    };
  });
}

const falhas = [];
function confere(nome, certo, detalhe) {
  console.log(`${certo ? 'ok  ' : 'FAIL'} ${nome}`);
  if (!certo) {
    falhas.push(nome);
    if (detalhe !== undefined) console.log(detalhe);
  }
}

async function tecla(pag, nome, vezes = 1) {
  for (let i = 0; i < vezes; ++i) await pag.keyboard.press(nome);
}

// A view's state but for where the focus is.
function semFoco({ foco, ...resto }) {
  return JSON.stringify(resto);
}

// The keys the view's keys line names, as this test drives them.
const TECLAS = ['←', '→', '↑', '↓', 'Espaço', 'Home', 'I', 'End', 'F', 'Alt', '↓', 'Esc'];

// The names the code beside the bars uses and does not declare: a
// comment line inside it must say what each is.  The names left unsaid.
async function semExplicacao(pag) {
  const comentarios = await pag.evaluate(() =>
    [...document.querySelectorAll('#p-codigo span')].map((l) => l.textContent.trim())
      .filter((l) => l.startsWith('//')).join('\n'));
  return ['tamanho', 'passos', 'menor'].filter((nome) =>
    !new RegExp(`\\b${nome}\\b`).test(comentarios));
}

// The table of inputs, one run after another in one page at `tela`.
async function naTela(browser, tela) {
  const pag = await browser.newPage();
  const erros = [];
  pag.on('pageerror', (e) => erros.push(e.message));
  await pag.setViewport(tela);
  await pag.goto(pathToFileURL(pagina).href);
  for (const [i, { nome, numeros }] of ENTRADAS.entries()) {
    const n = numeros.length;
    const N = n > 1 ? (n - 1) * (n - 1) : 0;
    // The button, as the focus is on "Ver as passadas" after the view.
    if (i > 0) await pag.click('#recomeca');
    await rodada(pag, n > 0 ? [`${n}\n`, `colar:${numeros.join(' ')}\r`] : ['0\n']);
    await pag.click('#ver-passadas');
    await pag.waitForFunction(() => document.getElementById('passadas').open,
      { timeout: PACIENCIA_MS });
    const inicio = await vista(pag);
    if (i === 0) {
      const teclas = await pag.$$eval('#p-teclas kbd', (ks) => ks.map((k) => k.textContent));
      confere(`${tela.nome}: a linha das teclas lista cada tecla da vista`,
        JSON.stringify(teclas) === JSON.stringify(TECLAS), JSON.stringify(teclas));
      const semExplicar = await semExplicacao(pag);
      confere(`${tela.nome}: um comentário no código diz o que são tamanho, passos e menor`,
        semExplicar.length === 0, JSON.stringify(semExplicar));
    }
    confere(`${tela.nome}, ${nome}: a vista abre com os números da rodada`,
      JSON.stringify(inicio.barras) === JSON.stringify(numeros) &&
      inicio.comparacoes === `comparações: 0 de ${N}` &&
      inicio.explica === explicacao(numeros) &&
      inicio.passo === (n > 1 ? 'Início: nenhuma comparação feita ainda.'
        : 'Não há nenhum par para comparar: o array já está em ordem.'),
      JSON.stringify({ inicio, explica: explicacao(numeros) }));
    if (n > 2) {
      await tecla(pag, 'ArrowRight', 2);
      const dois = await vista(pag);
      // Two compare-exchanges from the front, made here.
      const depois = [...numeros];
      let trocou = false;
      for (const j of [0, 1]) {
        trocou = depois[j + 1] < depois[j];
        if (trocou) [depois[j], depois[j + 1]] = [depois[j + 1], depois[j]];
      }
      confere(`${tela.nome}, ${nome}: a segunda comparação marca o par 1 e a linha que rodou`,
        dois.par === 'par 1' && JSON.stringify(dois.marcadas) === '[1,2]' &&
        dois.comparacoes === `comparações: 2 de ${N}` &&
        JSON.stringify(dois.barras) === JSON.stringify(depois) &&
        dois.linha === [LACO_DOS_PARES, COMPARA, ...(trocou ? [TROCA] : [])].join('\n'),
        JSON.stringify({ dois, depois }));
      if (i === 0) {
        // Wherever the focus takes the view, down to its last control,
        // the counters stay on the screen, uncovered.
        for (const controle of ['#p-comparacao', '#p-fecha']) {
          await pag.focus(controle);
          const onde = await pag.evaluate(() => {
            const contas = document.getElementById('p-contas').getBoundingClientRect();
            const dialogo = document.getElementById('passadas').getBoundingClientRect();
            const c = document.getElementById('p-comparacoes').getBoundingClientRect();
            const em = document.elementFromPoint(c.left + c.width / 2, c.top + c.height / 2);
            return {
              topo: contas.top, base: contas.bottom, dialogo: [dialogo.top, dialogo.bottom],
              altura: innerHeight, visivel: !!em && document.getElementById('p-contas').contains(em),
            };
          });
          confere(`${tela.nome}: com o foco em ${controle} os contadores estão à vista`,
            onde.visivel && onde.topo >= Math.max(0, onde.dialogo[0]) - 1 &&
            onde.base <= Math.min(onde.altura, onde.dialogo[1]) + 1, JSON.stringify(onde));
        }
        await pag.focus('#p-comparacao');
        await pag.screenshot({ path: `${foto}-${tela.nome}-meio.png` });
        const achados = await audita(pag);
        confere(`${tela.nome}: com a vista aberta a auditoria nada acha`,
          achados.length === 0, achados.join('\n'));
      }
    }
    if (i === 1 && tela.nome === 'portatil') {
      // The space bar plays at the speed chosen, and pauses.
      await pag.select('#p-velocidade', 'rapida');
      await pag.focus('#p-anterior');
      await tecla(pag, ' ');
      await pag.waitForFunction(() => /^comparações: [4-9]/.test(
        document.getElementById('p-comparacoes').textContent), { timeout: 5000 }).catch(() => {});
      await tecla(pag, ' ');
      const pausada = await vista(pag);
      await new Promise((r) => setTimeout(r, 500));
      const depois = await vista(pag);
      confere(`${tela.nome}, ${nome}: Espaço reproduz e pausa`,
        /^comparações: [4-9]/.test(pausada.comparacoes) &&
        depois.comparacoes === pausada.comparacoes, JSON.stringify({ pausada, depois }));
    }
    // From the start into the second pass, one comparison at a time (on a
    // laptop to the end): the first pass's end shows that pass, not the
    // next, and every step has its sentence.
    await tecla(pag, 'Home');
    const vistos = [];
    const esperados = [];
    const frases = frasesEsperadas(numeros);
    const passos = [];
    for (let pos = 0; pos <= (tela.nome === 'portatil' ? N : Math.min(n, N)); ++pos) {
      if (pos > 0) await tecla(pag, 'ArrowRight');
      const estado = await vista(pag);
      passos.push(estado);
      const { contas, linha, marcadas, passo } = estado;
      vistos.push({ contas, linha, marcadas, passo });
      esperados.push({ ...estadoEsperado(numeros, pos), passo: frases[pos] });
    }
    confere(`${tela.nome}, ${nome}: comparação a comparação ` +
      `${tela.nome === 'portatil' ? 'até o fim' : 'até a segunda passada'}, ` +
      'os contadores, as linhas, o par e a frase de cada passo',
      JSON.stringify(vistos) === JSON.stringify(esperados),
      JSON.stringify({ vistos, esperados }));
    if (tela.nome === 'portatil') {
      // Pass by pass from the start, each pass's end told.
      await tecla(pag, 'Home');
      const porPassada = [];
      for (let p = 1; p < n; ++p) {
        await tecla(pag, 'ArrowDown');
        porPassada.push((await vista(pag)).passo);
      }
      const esperadas = frases.filter((_, pos) => pos > 0 && pos % (n - 1) === 0);
      confere(`${tela.nome}, ${nome}: passada a passada, a frase de cada fim de passada`,
        JSON.stringify(porPassada) === JSON.stringify(esperadas),
        JSON.stringify({ porPassada, esperadas }));
      // The start and the end by the buttons and by the keys listed, the
      // end without End; and the arrows step the view with the focus on
      // the speed's list, which keeps its speed.
      await pag.click('#p-fim');
      const fimBotao = await vista(pag);
      await pag.click('#p-inicio');
      const inicioBotao = await vista(pag);
      await tecla(pag, 'f');
      const fimF = await vista(pag);
      await tecla(pag, 'Home');
      const inicioHome = await vista(pag);
      await tecla(pag, 'F');
      await tecla(pag, 'i');
      const inicioI = await vista(pag);
      confere(`${tela.nome}, ${nome}: Início e Fim pelos botões, por Home, I e F`,
        semFoco(fimBotao) === semFoco(passos[N]) && semFoco(fimF) === semFoco(passos[N]) &&
        [inicioBotao, inicioHome, inicioI].every((v) => semFoco(v) === semFoco(passos[0])),
        JSON.stringify({ fimBotao, fimF, inicioBotao, inicioHome, inicioI, passos: [passos[0], passos[N]] }));
      if (n > 2) {
        await pag.focus('#p-velocidade');
        const naLista = [];
        for (const t of ['ArrowRight', 'ArrowDown', 'ArrowUp', 'ArrowLeft']) {
          await tecla(pag, t);
          naLista.push(await vista(pag));
        }
        const esperadosNaLista = [1, n - 1, 0, 0].map((pos) =>
          JSON.stringify({ ...passos[pos], foco: 'p-velocidade' }));
        confere(`${tela.nome}, ${nome}: com o foco na velocidade as setas movem os passos`,
          JSON.stringify(naLista.map((v) => JSON.stringify(v))) ===
          JSON.stringify(esperadosNaLista), JSON.stringify({ naLista, esperadosNaLista }));
      }
    }
    await pag.click('#p-fim');
    const fim = await vista(pag);
    const noFim = { contas: fim.contas, linha: fim.linha, marcadas: fim.marcadas };
    confere(`${tela.nome}, ${nome}: no fim, os contadores, e marcado o laço das passadas`,
      JSON.stringify(noFim) === JSON.stringify(estadoEsperado(numeros, N)),
      JSON.stringify({ noFim, esperado: estadoEsperado(numeros, N) }));
    const ordenados = [...numeros].sort((x, y) => x - y);
    confere(`${tela.nome}, ${nome}: no fim, ${N} de ${N} comparações e as inversões em trocas`,
      fim.comparacoes === `comparações: ${N} de ${N}` &&
      fim.trocas === `trocas: ${inversoes(numeros)}` &&
      JSON.stringify(fim.barras) === JSON.stringify(ordenados), JSON.stringify(fim));
    if (i === 0) await pag.screenshot({ path: `${foto}-${tela.nome}-fim.png` });
    // Back to the start one comparison at a time, then one pass on.
    await pag.focus('#p-anterior');
    await tecla(pag, 'ArrowLeft', N);
    const volta = await vista(pag);
    await tecla(pag, 'ArrowDown');
    const uma = await vista(pag);
    confere(`${tela.nome}, ${nome}: de volta ao início, e uma passada adiante`,
      JSON.stringify(volta.barras) === JSON.stringify(numeros) &&
      volta.comparacoes === `comparações: 0 de ${N}` &&
      JSON.stringify(uma.barras) === JSON.stringify(umaPassada(numeros)) &&
      uma.comparacoes === `comparações: ${n > 1 ? n - 1 : 0} de ${N}` &&
      uma.trocas === `trocas: ${inversoes(numeros) - inversoes(umaPassada(numeros))}`,
      JSON.stringify({ volta, uma }));
    const tabela = await impressa(pag);
    confere(`${tela.nome}, ${nome}: a tabela para imprimir tem cada passada e suas trocas`,
      tabela.impresso && JSON.stringify(tabela.linhas) === JSON.stringify(tabelaEsperada(numeros)) &&
      tabela.contas.includes(`trocas: ${inversoes(numeros)}.`),
      JSON.stringify({ tabela, esperada: tabelaEsperada(numeros) }));
    if (i === 0 && tela.nome === 'portatil' && navegador === 'chromium') {
      await pag.emulateMediaType('print');
      await pag.screenshot({ path: `${foto}-${tela.nome}-impressa.png` });
      await pag.emulateMediaType(null);
    }
    await pag.keyboard.press('Escape');
    // The focus moves once the dialog has closed.
    await pag.waitForFunction(() => document.activeElement.id === 'ver-passadas',
      { timeout: 2000 }).catch(() => {});
    const fechada = await vista(pag);
    // Enter there opens the view again, at its start, not a new run.
    await tecla(pag, 'Enter');
    await pag.waitForFunction(() => document.getElementById('passadas').open,
      { timeout: 2000 }).catch(() => {});
    const reaberta = await vista(pag);
    const rodando = await pag.evaluate(() => window.bolhaEstado === undefined);
    confere(`${tela.nome}, ${nome}: Esc fecha a vista e devolve o foco a "Ver as passadas", ` +
      'onde Enter a reabre no início',
      !fechada.aberta && fechada.foco === 'ver-passadas' && !rodando &&
      JSON.stringify(reaberta) === JSON.stringify({ ...inicio, velocidade: reaberta.velocidade }),
      JSON.stringify({ fechada, reaberta, inicio, rodando }));
    await pag.keyboard.press('Escape');
  }
  // A run that ends before reading every number offers no view.
  await pag.click('#recomeca');
  await rodada(pag, ['3\n', '4\n', '\x04']);
  const cedo = await vista(pag);
  confere(`${tela.nome}: uma rodada que termina antes do fim não oferece a vista`,
    !cedo.botao, JSON.stringify(cedo));
  // Above 50 numbers, pass by pass.
  const muitos = Array.from({ length: 120 }, (_, k) => ((k * 7919) % 241) - 120);
  await pag.keyboard.press('Enter');
  await rodada(pag, ['120\n', `colar:${muitos.join(' ')}\r`]);
  await pag.click('#ver-passadas');
  await pag.waitForFunction(() => document.getElementById('passadas').open,
    { timeout: PACIENCIA_MS });
  await tecla(pag, 'ArrowRight');
  const passo = await vista(pag);
  await pag.click('#p-fim');
  const fimMuitos = await vista(pag);
  confere(`${tela.nome}: 120 números, uma passada por passo, e o fim`,
    passo.comparacoes === `comparações: 119 de ${agrupado(119 * 119)}` &&
    passo.passada === 'passada 1 de 119' &&
    fimMuitos.comparacoes === `comparações: ${agrupado(119 * 119)} de ${agrupado(119 * 119)}` &&
    fimMuitos.trocas === `trocas: ${agrupado(inversoes(muitos))}`, JSON.stringify({ passo, fimMuitos }));
  await pag.screenshot({ path: `${foto}-${tela.nome}-120.png` });
  const longa = await impressa(pag);
  confere(`${tela.nome}: 120 números, a tabela com as primeiras e as últimas passadas`,
    JSON.stringify(longa.linhas) === JSON.stringify(tabelaEsperada(muitos, 5)),
    JSON.stringify(longa.linhas.map((l) => l[0])));
  await pag.click('#p-fecha');
  confere(`${tela.nome}: nenhum erro na página`, erros.length === 0, erros.join('\n'));
  await pag.close();
}

// The states of a bar read without colour, and their colours apart for
// colour-blind eyes.  The colours are the page's own, as the browser
// computes them; each of the three kinds of dichromacy is simulated with
// the matrices of Machado, Oliveira and Fernandes (2009) at full
// severity, applied in linear RGB, and the colours compared by their
// CIE76 distance in CIELAB.
const DICROMACIAS = {
  deuteranopia: [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
    [-0.011820, 0.042940, 0.968881]],
  protanopia: [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
    [-0.003882, -0.048116, 1.051998]],
  tritanopia: [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
    [0.004733, 0.691367, 0.303900]],
};
const DELTA_E_MINIMO = 30;
const CONTRASTE_MINIMO = 3;
const ESTADOS = ['simples', 'par', 'troca', 'final'];

const linearDe = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
const srgbDe = (c) => (c <= 0.0031308 ? 12.92 * c : 1.055 * c ** (1 / 2.4) - 0.055);

// An [r, g, b] of 0..255 as a dichromat sees it, in 0..255 again.
function comoVe(rgb, matriz) {
  const l = rgb.map((c) => linearDe(c / 255));
  return matriz.map((linha) => 255 * srgbDe(Math.min(1, Math.max(0,
    linha[0] * l[0] + linha[1] * l[1] + linha[2] * l[2]))));
}

// CIELAB under D65.
function lab(rgb) {
  const [r, g, b] = rgb.map((c) => linearDe(c / 255));
  const f = (t) => (t > (6 / 29) ** 3 ? Math.cbrt(t) : t / (3 * (6 / 29) ** 2) + 4 / 29);
  const x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return [116 * y - 16, 500 * (x - y), 200 * (y - z)];
}

const deltaE = (a, b) => Math.hypot(...lab(a).map((v, i) => v - lab(b)[i]));

function contraste(a, b) {
  const lum = (rgb) => {
    const [r, g, bl] = rgb.map((c) => linearDe(c / 255));
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [claro, escuro] = [lum(a), lum(b)].sort((p, q) => q - p);
  return (claro + 0.05) / (escuro + 0.05);
}

// Every pair of states closer than the minimum, under normal vision and
// each dichromacy: none when the colours stay apart.
function coresProximas(cores) {
  const visoes = [['normal', null], ...Object.entries(DICROMACIAS)];
  const proximas = [];
  for (const [visao, matriz] of visoes)
    for (let i = 0; i < ESTADOS.length; ++i)
      for (let j = i + 1; j < ESTADOS.length; ++j) {
        const [a, b] = [cores[ESTADOS[i]], cores[ESTADOS[j]]]
          .map((c) => (matriz ? comoVe(c, matriz) : c));
        const d = deltaE(a, b);
        if (!(d >= DELTA_E_MINIMO))
          proximas.push(`${visao}: ${ESTADOS[i]} e ${ESTADOS[j]}, ΔE ${d.toFixed(1)}`);
      }
  return proximas;
}

// In the page: for the bars and for the legend, each state's colour and
// its marks, read from the computed styles: the frame, the ⇄, and the
// shape under the bar.  A bar in two states (the pair over the final
// place) stands for neither.
function marcasNaPagina() {
  const rgb = (cor) => cor.match(/[\d.]+/g).slice(0, 3).map(Number);
  const marcas = (els) => {
    const m = new Set();
    for (const el of els) {
      for (const e of [el, el.querySelector('.cor')].filter(Boolean)) {
        const s = getComputedStyle(e);
        if (s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2) m.add('moldura');
      }
      const marca = el.querySelector('.marca');
      const antes = getComputedStyle(marca, '::before');
      if (antes.content.includes('⇄')) m.add('⇄');
      const depois = getComputedStyle(marca, '::after');
      if (depois.content !== 'none' && depois.clipPath !== 'none' &&
          parseFloat(depois.height) > 0 && depois.backgroundColor !== 'rgba(0, 0, 0, 0)')
        m.add('forma');
    }
    return [...m].sort().join(' ') || 'nenhuma';
  };
  const barras = [...document.querySelectorAll('#p-barras .barra')];
  const estadoDe = (b) => {
    const c = b.classList;
    if (c.contains('trocou')) return 'troca';
    if (c.contains('par')) return c.contains('final') ? null : 'par';
    return c.contains('final') ? 'final' : 'simples';
  };
  const nasBarras = {};
  for (const estado of ['simples', 'par', 'troca', 'final']) {
    const els = barras.filter((b) => estadoDe(b) === estado);
    if (els.length > 0) {
      nasBarras[estado] = {
        cor: rgb(getComputedStyle(els[0].querySelector('span')).backgroundColor),
        marcas: marcas(els),
      };
    }
  }
  const naLegenda = {};
  for (const estado of ['simples', 'par', 'troca', 'final']) {
    const item = document.querySelector(`#p-leg-${estado} .amostra`);
    naLegenda[estado] = {
      cor: rgb(getComputedStyle(item.querySelector('.cor')).backgroundColor),
      marcas: marcas([item]),
    };
  }
  // What the bars stand on: the first ancestor with a background.
  let el = document.getElementById('p-barras');
  while (el && /^rgba\(.*, 0\)$|^transparent$/.test(getComputedStyle(el).backgroundColor))
    el = el.parentElement;
  return { nasBarras, naLegenda, fundo: rgb(getComputedStyle(el).backgroundColor) };
}

// In the page: down each bar's middle column of the canvas, the colours
// over the strip of marks and whether the strip is marked.  A colour of
// fewer than four pixels is an edge's or the base line's.
function colunasDaTela(n, faixa) {
  const tela = document.querySelector('#p-barras canvas');
  const c = tela.getContext('2d');
  const largura = tela.width / n;
  const colunas = [];
  for (let i = 0; i < n; ++i) {
    const x = Math.floor((i + 0.5) * largura);
    const d = c.getImageData(x, 0, 1, tela.height).data;
    const cores = new Map();
    let marcada = false;
    for (let y = 0; y < tela.height; ++y) {
      if (d[4 * y + 3] !== 255) continue;
      const cor = `${d[4 * y]},${d[4 * y + 1]},${d[4 * y + 2]}`;
      if (y >= tela.height - faixa) marcada = true;
      else cores.set(cor, (cores.get(cor) ?? 0) + 1);
    }
    colunas.push({ cores: [...cores].filter(([, k]) => k >= 4).map(([cor]) => cor).sort(),
      marcada });
  }
  return colunas;
}

// A count with its digits in groups of three, as Portuguese writes it.
function agrupado(x) {
  return (x < 0 ? '-' : '') + String(Math.abs(x)).replace(/\B(?=(\d{3})+$)/g, '.');
}

// The passes made here over v, their exchanges counted.
function passadasContadas(v, p) {
  let a = v;
  let trocas = 0;
  for (let k = 0; k < p; ++k) {
    const feita = passadaContada(a);
    a = feita.array;
    trocas += feita.trocas;
  }
  return { array: a, trocas };
}

// The counters line after p passes over v.
function contasDaPassada(v, p) {
  const passadas = v.length - 1;
  return `passada ${agrupado(p)} de ${agrupado(passadas)} par — ` +
    `comparações: ${agrupado(p * passadas)} de ${agrupado(passadas * passadas)} ` +
    `trocas: ${agrupado(passadasContadas(v, p).trocas)}`;
}

// What the view pass by pass says, the legend shows and the keys line
// offers, and the line under the canvas after the first pass.
function vistaPorPassada(pag) {
  return pag.evaluate(() => {
    const texto = (id) => document.getElementById(id).textContent.replace(/\s+/g, ' ').trim();
    return {
      explica: texto('p-explica'),
      legenda: [...document.querySelectorAll('#p-legenda > span')]
        .filter((s) => s.getClientRects().length > 0).map((s) => s.textContent.trim()),
      teclas: texto('p-teclas'),
      contas: texto('p-contas'),
      resumo: texto('p-resumo'),
    };
  });
}

// In print: the table's rows, whether the question still shows, and the
// numbers a line break cuts in two (each number's text in one box).
function impressaNaPagina() {
  const linhas = [...document.querySelectorAll('#p-tabela tbody tr')];
  const cortados = [];
  for (const tr of linhas.slice(0, 12)) {
    const celula = tr.children[1];
    const texto = celula?.firstChild;
    if (!texto) continue;
    const r = document.createRange();
    for (const m of texto.textContent.matchAll(/\S+/g)) {
      r.setStart(texto, m.index);
      r.setEnd(texto, m.index + m[0].length);
      if (r.getClientRects().length !== 1) cortados.push(m[0]);
    }
  }
  return {
    visivel: document.getElementById('p-impressao').getClientRects().length > 0,
    pergunta: document.getElementById('p-pergunta').getClientRects().length > 0,
    cabeca: linhas.slice(0, 3).map((tr) => tr.children[0].textContent),
    cortados,
  };
}

// A PDF's pages: its page objects, in the file or in its compressed
// object streams (Firefox's).
function paginasDoPdf(pdf) {
  const textos = [pdf.toString('latin1')];
  for (const m of textos[0].matchAll(/stream\r?\n/g)) {
    const fim = textos[0].indexOf('endstream', m.index);
    try {
      textos.push(inflateSync(pdf.subarray(m.index + m[0].length, fim)).toString('latin1'));
    } catch { /* not a compressed stream */ }
  }
  return textos.reduce((t, x) => t + (x.match(/\/Type\s*\/Page\b/g) ?? []).length, 0);
}

// The page as printed, or back on the screen: Chromium's emulation, or
// where the driver has none (Firefox) the print rules made the screen's.
async function emulaImpressao(pag, impressa) {
  if (navegador === 'chromium') {
    await pag.emulateMediaType(impressa ? 'print' : null);
    return;
  }
  await pag.evaluate((de, para) => {
    for (const folha of document.styleSheets)
      for (const regra of folha.cssRules)
        if (regra instanceof CSSMediaRule && regra.media.mediaText === de)
          regra.media.mediaText = para;
  }, impressa ? 'print' : 'all', impressa ? 'all' : 'print');
}

async function abreAVista(pag, numeros) {
  await pag.goto(pathToFileURL(pagina).href);
  await rodada(pag, [`${numeros.length}\n`, `colar:${numeros.join(' ')}\r`]);
  await pag.click('#ver-passadas');
  await pag.waitForFunction(() => document.getElementById('passadas').open,
    { timeout: PACIENCIA_MS });
}

async function coresEMarcas(browser) {
  const pag = await browser.newPage();
  const erros = [];
  pag.on('pageerror', (e) => erros.push(e.message));
  await pag.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  const numeros = [6, 2, 9, 4, 1, 7, 3];
  await abreAVista(pag, numeros);
  // Step by step to the end, keeping each state's first look in the bars,
  // and a step of the second pass with an exchange and one without, for
  // the pictures.
  const nasBarras = {};
  let legenda;
  let fundo;
  const fotos = {};
  const N = (numeros.length - 1) ** 2;
  for (let pos = 1; pos <= N; ++pos) {
    await tecla(pag, 'ArrowRight');
    const visto = await pag.evaluate(marcasNaPagina);
    for (const [estado, v] of Object.entries(visto.nasBarras)) nasBarras[estado] ??= v;
    legenda = visto.naLegenda;
    fundo = visto.fundo;
    const tipo = visto.nasBarras.troca ? 'troca' : 'par';
    if (pos > numeros.length - 1 && visto.nasBarras.final && visto.nasBarras[tipo] &&
        !fotos[tipo]) {
      fotos[tipo] = true;
      const deficiencias = navegador === 'chromium'
        ? ['none', 'deuteranopia', 'protanopia', 'tritanopia', 'achromatopsia'] : ['none'];
      for (const d of deficiencias) {
        if (navegador === 'chromium') await pag.emulateVisionDeficiency(d);
        await pag.screenshot({ path: `${foto}-cores-${tipo}-${d}.png` });
      }
      if (navegador === 'chromium') await pag.emulateVisionDeficiency('none');
    }
  }
  const marcasDe = (lado) => ESTADOS.map((e) => lado[e]?.marcas);
  const barras = marcasDe(nasBarras);
  confere('cores: cada estado das barras tem uma marca sua, além da cor, e a legenda as mesmas',
    ESTADOS.every((e) => nasBarras[e]) && new Set(barras).size === ESTADOS.length &&
    JSON.stringify(marcasDe(legenda)) === JSON.stringify(barras),
    JSON.stringify({ barras: nasBarras, legenda }));
  const cores = Object.fromEntries(ESTADOS.map((e) => [e, nasBarras[e]?.cor]));
  confere('cores: a legenda tem as cores das barras',
    JSON.stringify(ESTADOS.map((e) => legenda[e].cor)) ===
      JSON.stringify(ESTADOS.map((e) => cores[e])), JSON.stringify({ cores, legenda }));
  if (ESTADOS.every((e) => cores[e])) {
    const proximas = coresProximas(cores);
    confere(`cores: ΔE ≥ ${DELTA_E_MINIMO} entre os estados, também para deuteranopia, ` +
      'protanopia e tritanopia', proximas.length === 0,
    `${JSON.stringify(cores)}\n${proximas.join('\n')}`);
    const fracas = ESTADOS.filter((e) => !(contraste(cores[e], fundo) >= CONTRASTE_MINIMO))
      .map((e) => `${e}: ${contraste(cores[e], fundo).toFixed(2)}:1`);
    confere(`cores: cada estado contra o fundo, ${CONTRASTE_MINIMO}:1 ou mais`,
      fracas.length === 0, `${JSON.stringify({ cores, fundo })}\n${fracas.join('\n')}`);
  }
  const achados = await audita(pag);
  confere('cores: a auditoria nada acha', achados.length === 0, achados.join('\n'));

  // The canvas, five passes into 60 numbers, none of them near zero: the
  // last five bars in the final place's colour and marked under, the
  // others plain and unmarked.
  const muitos = Array.from({ length: 60 }, (_, k) => (((k * 37) % 50) + 5) * (k % 2 ? -1 : 1));
  await abreAVista(pag, muitos);
  await tecla(pag, 'ArrowDown', 5);
  const colunas = await pag.evaluate(colunasDaTela, muitos.length, 16);
  const texto = (rgb) => rgb.join(',');
  const esperadas = muitos.map((_, i) => ({
    cores: [texto(i >= muitos.length - 5 ? cores.final : cores.simples)],
    marcada: i >= muitos.length - 5,
  }));
  confere('cores: na tela, os do lugar final na sua cor e marcados embaixo, os outros não',
    JSON.stringify(colunas) === JSON.stringify(esperadas),
    JSON.stringify({ colunas, esperadas }));
  if (navegador === 'chromium') await pag.emulateVisionDeficiency('achromatopsia');
  await pag.screenshot({ path: `${foto}-cores-tela.png` });
  confere('cores: nenhum erro na página', erros.length === 0, erros.join('\n'));
  await pag.close();
}

// Above 50 numbers, as a class meets them: 51 and 10000 numbers, pass by
// pass.  The view says so and why, shows only the legend and the keys
// that apply there, groups the counters' digits, plays a whole sort in a
// minute at its fastest speed (the passes each animation frame draws,
// counted through a hook on the frames, every frame's counters those of
// its true pass), and printing more than 30 passes asks first, with the
// pages it will take, which Chromium's PDF counts.
const PASSADA_POR_PASSO = (n) => ` São mais de 50 números, e as barras ficam finas demais ` +
  'para seguir uma comparação de cada vez: por isso aqui cada passo é uma passada inteira, ' +
  `de ${agrupado(n - 1)} comparações.`;
const TECLAS_POR_PASSADA = '← → passada anterior e próxima, pois aqui cada passo é uma ' +
  'passada; ↑ ↓ passada anterior e próxima; Espaço reproduz e pausa; Home ou I início; ' +
  'End ou F fim; Alt+↓ abre a escolha da velocidade; Esc fecha.';
const QUADROS_POR_SEGUNDO = 60;
const SEGUNDOS_DE_UMA_ORDENACAO = 60;

async function muitosNumeros(browser) {
  const pag = await browser.newPage();
  const erros = [];
  pag.on('pageerror', (e) => erros.push(e.message));
  await pag.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  const entradas = [
    // Wide numbers, that a cut inside one would show.
    Array.from({ length: 51 }, (_, k) => ((k * 7919) % 200003) - 100000),
    Array.from({ length: 10000 }, (_, k) => ((k * 7919) % 20011) - 10000),
  ];
  for (const numeros of entradas) {
    const n = numeros.length;
    const nome = `${n} números`;
    await abreAVista(pag, numeros);
    const inicio = await vistaPorPassada(pag);
    await tecla(pag, 'ArrowRight');
    const uma = await vistaPorPassada(pag);
    const amostra = n > 500 ? `; a tela mostra 1 número a cada ${agrupado(Math.ceil(n / 500))}` : '';
    const maior = Math.max(...numeros);
    const explica = `Com n = ${agrupado(n)} números, este método faz sempre (n − 1)² = ` +
      `${agrupado((n - 1) ** 2)} comparações, mesmo quando os números já estão em ordem: ` +
      'nenhuma passada é pulada. Cada troca desfaz um par fora de ordem (uma inversão). ' +
      'Por isso, no fim, o número de trocas é igual ao de inversões da entrada: ' +
      `${agrupado(inversoes(numeros))}.${PASSADA_POR_PASSO(n)}`;
    const esperado = {
      explica,
      legenda: ['outros números', 'no lugar final', 'o maior desta passada'],
      teclas: TECLAS_POR_PASSADA,
      contas: [contasDaPassada(numeros, 0), contasDaPassada(numeros, 1)],
      resumo: [`No lugar final: 0 de ${agrupado(n)}${amostra}.`,
        `O maior desta passada: ${maior}, levado até array[${n - 1}] ` +
        `(a seta); no lugar final: 1 de ${agrupado(n)}${amostra}.`],
    };
    const visto = { ...uma, contas: [inicio.contas, uma.contas], resumo: [inicio.resumo, uma.resumo] };
    confere(`${nome}: a vista diz que anda por passada e por quê, a legenda e as teclas ` +
      'que valem, os contadores agrupados, a linha sob a tela',
    JSON.stringify(visto) === JSON.stringify(esperado), JSON.stringify({ visto, esperado }));
    await tecla(pag, 'ArrowRight', 2);
    await pag.screenshot({ path: `${foto}-muitos-${n}.png` });
    const achados = await audita(pag);

    // Played at the fastest speed from the start: the counters of each
    // frame, read as the frame ends.
    await tecla(pag, 'Home');
    await pag.select('#p-velocidade', 'rapida');
    await pag.evaluate(() => {
      window.bolhaQuadros = [];
      const pede = window.requestAnimationFrame.bind(window);
      // The terminal asks for frames too: a frame is its time, and its
      // counters are those after its last callback.
      let ultimo;
      window.requestAnimationFrame = (f) => pede((t) => {
        f(t);
        const contas = document.getElementById('p-contas').textContent.replace(/\s+/g, ' ').trim();
        if (t === ultimo) window.bolhaQuadros[window.bolhaQuadros.length - 1] = contas;
        else window.bolhaQuadros.push(contas);
        ultimo = t;
      });
    });
    await pag.focus('#p-reproduz');
    await tecla(pag, ' ');
    const quadros = Math.min(n - 1, 30);
    await pag.waitForFunction((k) => window.bolhaQuadros.length >= k, { timeout: PACIENCIA_MS },
      quadros);
    await tecla(pag, ' ');
    const contas = (await pag.evaluate(() => window.bolhaQuadros)).slice(0, quadros);
    const porQuadro = Number(contas[0].match(/^passada ([\d.]+)/)[1].replace(/\./g, ''));
    const esperadas = contas.map((_, k) => contasDaPassada(numeros, Math.min(n - 1, (k + 1) * porQuadro)));
    const segundos = Math.ceil((n - 1) / porQuadro) / QUADROS_POR_SEGUNDO;
    confere(`${nome}: na velocidade rápida, ${porQuadro} passada(s) por quadro, ` +
      `a ordenação inteira em ${segundos.toFixed(1)} s a ${QUADROS_POR_SEGUNDO} quadros/s, ` +
      'cada quadro com os contadores da sua passada',
    segundos <= SEGUNDOS_DE_UMA_ORDENACAO && JSON.stringify(contas) === JSON.stringify(esperadas),
    JSON.stringify({ contas, esperadas }));

    // Printing: the question, its first answer by Enter, and the page as
    // printed.
    await pag.evaluate(() => { window.print = () => { window.bolhaImpresso = true; }; });
    await pag.click('#p-imprime');
    const pergunta = await pag.evaluate(() => ({
      aberta: document.getElementById('p-pergunta').open,
      texto: document.getElementById('p-pergunta-texto').textContent,
      foco: document.activeElement.textContent,
      impresso: window.bolhaImpresso === true,
    }));
    await pag.screenshot({ path: `${foto}-muitos-${n}-pergunta.png` });
    achados.push(...await audita(pag));
    confere(`${nome}: a auditoria nada acha, na vista e na pergunta`, achados.length === 0,
      achados.join('\n'));
    const paginas = pergunta.texto.match(/cerca de ([\d.]+) páginas; só as 5 primeiras e as 5 últimas, cerca de ([\d.]+)\.$/)
      ?.slice(1).map((t) => Number(t.replace(/\./g, ''))) ?? [NaN, NaN];
    confere(`${nome}: imprimir pergunta antes, com as páginas, e propõe as primeiras e as últimas`,
      pergunta.aberta && !pergunta.impresso && pergunta.foco === 'As primeiras e as últimas' &&
      pergunta.texto === `São ${agrupado(n - 1)} passadas. Todas ocupariam cerca de ` +
        `${agrupado(paginas[0])} páginas; só as 5 primeiras e as 5 últimas, cerca de ` +
        `${agrupado(paginas[1])}.` && paginas[0] > paginas[1], JSON.stringify(pergunta));
    await tecla(pag, 'Enter');
    await emulaImpressao(pag, true);
    const papel = await pag.evaluate(impressaNaPagina);
    const impresso = await pag.evaluate(() => window.bolhaImpresso === true);
    if (n === 51) await pag.screenshot({ path: `${foto}-muitos-${n}-impressa.png` });
    confere(`${nome}: impressas as primeiras e as últimas passadas, sem número cortado`,
      impresso && papel.visivel && !papel.pergunta &&
      JSON.stringify(papel.cabeca) === '["entrada","1","2"]' && papel.cortados.length === 0,
      JSON.stringify(papel));
    {
      const pdf = await pag.pdf({ preferCSSPageSize: true });
      const contadas = paginasDoPdf(Buffer.from(pdf));
      confere(`${nome}: a estimativa das páginas, ${paginas[1]}, perto das ${contadas} impressas`,
        contadas > 0 && Math.abs(contadas - paginas[1]) <= Math.max(1, contadas / 4),
        JSON.stringify({ contadas, paginas }));
    }
    await emulaImpressao(pag, false);
    if (n === 51) {
      // Esc closes the question alone; asked again, "Todas" (by Space,
      // which the view's keys leave to the question) prints every pass, in
      // about the pages it said.
      await pag.click('#p-imprime');
      await tecla(pag, 'Escape');
      const fechada = await pag.evaluate(() => [document.getElementById('p-pergunta').open,
        document.getElementById('passadas').open]);
      await pag.click('#p-imprime');
      // Space presses the button, as on any other.
      await tecla(pag, 'Tab');
      await tecla(pag, ' ');
      const linhas = await pag.evaluate(() => [...document.querySelectorAll('#p-tabela tbody tr')]
        .map((tr) => [...tr.children].map((td) => td.textContent)));
      await emulaImpressao(pag, true);
      const contadas = paginasDoPdf(Buffer.from(await pag.pdf({ preferCSSPageSize: true })));
      await emulaImpressao(pag, false);
      confere(`${nome}: Esc fecha só a pergunta; "Todas" imprime cada passada, ` +
        `em cerca das ${paginas[0]} páginas ditas`,
      JSON.stringify(fechada) === '[false,true]' &&
        JSON.stringify(linhas) === JSON.stringify(tabelaEsperada(numeros)) &&
        Math.abs(contadas - paginas[0]) <= Math.max(1, contadas / 4),
      JSON.stringify({ fechada, contadas, paginas, linhas: linhas.map((l) => l[0]) }));
    }
  }
  confere('muitos números: nenhum erro na página', erros.length === 0, erros.join('\n'));
  await pag.close();
}

// The screens of a class: a phone, a laptop, a projector at 200 % and at
// 150 %.
const TELAS = [
  { nome: 'telefone', width: 360, height: 640, deviceScaleFactor: 1 },
  { nome: 'portatil', width: 1280, height: 800, deviceScaleFactor: 1 },
  { nome: 'projetor-200', width: 640, height: 360, deviceScaleFactor: 2 },
  { nome: 'projetor-150', width: 853, height: 480, deviceScaleFactor: 1.5 },
];
// What a class watches at every step, in the order it must have room.
const A_VISTA = ['p-contas', 'p-barras', 'p-passo', 'p-anterior', 'p-comparacao', 'p-passada',
  'p-reproduz'];
// What folds, in the order it folds, by its button's name.
const DOBRAVEIS = [
  { botao: 'Ver o código', partes: ['p-codigo'] },
  { botao: 'Ver a explicação', partes: ['p-origem', 'p-explica'] },
  { botao: 'Ver a legenda', partes: ['p-legenda'] },
  { botao: 'Ver as teclas', partes: ['p-teclas'] },
  { botao: 'Ver a velocidade', partes: ['p-velocidade'] },
  { botao: 'Ver o botão Imprimir', partes: ['p-imprime'] },
];
// Nine numbers of two digits, and fifty as wide as an int goes, whose
// bars are too narrow for their values on a phone.
const ENTRADAS_DA_TELA = [
  { nome: '9', numeros: ENTRADAS[0].numeros },
  { nome: '50', numeros: Array.from({ length: 50 },
    (_, k) => (k % 3 === 0 ? -2147483648 + k : ((k * 7919) % 2000003) * 1000 - k)) },
];

// In the page: where each element is, whether it is on the screen,
// whole, and seen at its middle (not under another), whether it scrolls
// sideways, and whether the view scrolls.
function caixas(ids) {
  const naTela = (e) => {
    const r = e.getBoundingClientRect();
    if (r.width === 0 || r.height === 0) return { visto: false };
    const dentro = r.top >= -0.5 && r.left >= -0.5 && r.bottom <= innerHeight + 0.5 &&
      r.right <= innerWidth + 0.5;
    const em = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return { visto: dentro && !!em && e.contains(em), topo: Math.round(r.top),
      base: Math.round(r.bottom), deLado: e.scrollWidth > e.clientWidth + 1 };
  };
  const dialogo = document.getElementById('passadas');
  return {
    caixas: Object.fromEntries(ids.map((id) => [id, naTela(document.getElementById(id))])),
    botoes: Object.fromEntries([...dialogo.querySelectorAll('button')]
      .map((b) => [b.textContent, naTela(b).visto])),
    rola: dialogo.scrollHeight - dialogo.clientHeight > 1 || dialogo.scrollTop > 0,
  };
}

// In the page: the bars' values, whether each shows under its bar, and
// whether each bar takes the focus.
function valoresVistos() {
  return [...document.querySelectorAll('#p-barras .barra')].map((b) => {
    const v = b.querySelector('.valor');
    const r = v.getBoundingClientRect();
    return { valor: v.textContent, visto: v.scrollWidth <= v.clientWidth && r.width > 1 &&
      r.height > 1, foco: b.tabIndex === 0 };
  });
}

// At each screen of a class, at the start, in the middle of a pass and
// at the end: the counters, the bars, the sentence and the step's
// buttons are on the screen together, uncovered, in that order from the
// top, and the view does not scroll; what is not on it is folded, the
// code first, behind a button on it that opens it from the keyboard.
// Bars too narrow for their values show them on focus.  The terminal on
// a projector at 200 % keeps a short run's sorted list in view.
async function umaTela(browser) {
  for (const tela of TELAS) {
    const pag = await browser.newPage();
    const erros = [];
    pag.on('pageerror', (e) => erros.push(e.message));
    await pag.setViewport(tela);
    for (const { nome, numeros } of ENTRADAS_DA_TELA) {
      const n = numeros.length;
      await abreAVista(pag, numeros);
      const onde = `${tela.nome}, ${nome} números`;
      for (const ponto of ['início', 'meio de uma passada', 'fim']) {
        if (ponto === 'meio de uma passada') {
          await tecla(pag, 'ArrowDown');
          await tecla(pag, 'ArrowRight', Math.floor((n - 1) / 2));
        } else if (ponto === 'fim') await tecla(pag, 'f');
        const { caixas: c, botoes, rola } = await pag.evaluate(caixas,
          [...A_VISTA, ...DOBRAVEIS.flatMap((d) => d.partes)]);
        const fora = A_VISTA.filter((id) => !c[id].visto);
        const ordem = ['p-contas', 'p-barras', 'p-passo', 'p-anterior']
          .every((id, k, ids) => k === 0 || c[ids[k - 1]].base <= c[id].topo + 1);
        confere(`${onde}, ${ponto}: contadores, barras, frase e botões do passo à vista, ` +
          'nessa ordem, sem rolar', fora.length === 0 && ordem && !rola,
        JSON.stringify({ fora, c, rola }));
        // Each part either on the screen, or folded with its button on it;
        // the folded ones first in the order.
        const dobradas = DOBRAVEIS.map((d) => !d.partes.every((id) => c[id].visto));
        const semBotao = DOBRAVEIS.filter((d, k) => dobradas[k] && !botoes[d.botao])
          .map((d) => d.botao);
        const naOrdem = dobradas.every((x, k) => k === 0 || !x || dobradas[k - 1]);
        confere(`${onde}, ${ponto}: o que não cabe se dobra, na ordem, atrás de um botão à vista`,
          semBotao.length === 0 && naOrdem,
          JSON.stringify({ dobradas, semBotao, botoes }));
        await pag.screenshot({ path: `${foto}-tela-${tela.nome}-${nome}-${ponto.split(' ')[0]}.png` });
        if (ponto === 'meio de uma passada') {
          const achados = await audita(pag);
          confere(`${onde}: com a vista aberta a auditoria nada acha`,
            achados.length === 0, achados.join('\n'));
        }
      }
      // Every folded part opens from its button by the keyboard, in
      // view, and folds again.
      const abertas = [];
      for (const { botao, partes } of DOBRAVEIS) {
        const b = await pag.$(`xpath/.//dialog//button[text()="${botao}"]`);
        if (!(await b.evaluate((e) => e.checkVisibility()))) continue;
        await b.focus();
        await tecla(pag, 'Enter');
        const { caixas: aberta } = await pag.evaluate(caixas, partes);
        const expandido = await b.evaluate((e) => e.getAttribute('aria-expanded'));
        await tecla(pag, 'Enter');
        const { caixas: fechada } = await pag.evaluate(caixas, partes);
        // Opened, the part is there, its start on the screen, and nothing
        // of it a scroll sideways away.
        abertas.push({ botao, abre: aberta[partes[0]].visto && expandido === 'true' &&
          partes.every((id) => aberta[id].topo !== undefined && !aberta[id].deLado),
        fecha: partes.every((id) => fechada[id].topo === undefined) });
      }
      confere(`${onde}: cada botão abre e fecha pelo teclado a sua parte dobrada`,
        abertas.every((a) => a.abre && a.fecha), JSON.stringify(abertas));
      // Each value under its bar, whole, or none under any and each on
      // the bar's focus; too narrow on a phone for 50 numbers of 11
      // characters.
      const valores = await pag.evaluate(valoresVistos);
      const estreitas = !valores.every((v) => v.visto);
      const noFoco = [];
      if (estreitas) {
        for (const k of [0, Math.floor(n / 2), n - 1]) {
          await pag.focus(`#p-barras .barra:nth-child(${k + 1})`);
          const mostrado = await pag.evaluate((i) => {
            const v = document.querySelectorAll('#p-barras .valor')[i];
            const r = v.getBoundingClientRect();
            const em = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return { texto: v.textContent, inteiro: v.scrollWidth <= v.clientWidth && r.width > 1,
              visto: !!em && v.contains(em), focado: document.activeElement === v.parentElement };
          }, k);
          noFoco.push({ k, ...mostrado });
          if (k === Math.floor(n / 2))
            await pag.screenshot({ path: `${foto}-tela-${tela.nome}-${nome}-foco.png` });
        }
      }
      // At the end the bars are in order.
      const ordenados = [...numeros].sort((x, y) => x - y).map(String);
      const certo = estreitas
        ? valores.every((v) => !v.visto && v.foco) &&
          noFoco.every((f) => f.focado && f.inteiro && f.visto && f.texto === ordenados[f.k])
        : valores.every((v) => !v.foco);
      confere(`${onde}: os valores inteiros sob as barras, ou no foco de cada barra`,
        certo && (tela.nome !== 'telefone' || nome !== '50' || estreitas),
        JSON.stringify({ estreitas, valores, noFoco }));
    }
    if (tela.nome === 'projetor-200') {
      // A short run, in letters three sizes larger than at first (on a
      // wall far from the class): the terminal still shows the sorted
      // list at its end.
      await pag.goto(pathToFileURL(pagina).href);
      for (let k = 0; k < 3; ++k) await pag.click('#maior');
      await pag.evaluate(() => window.bolhaTerminal.focus());
      const curtos = [5, -3, 9, 1, 0];
      await rodada(pag, [`${curtos.length}\n`, `colar:${curtos.join(' ')}\r`]);
      const linhas = await pag.evaluate(() => {
        const t = window.bolhaTerminal;
        const b = t.buffer.active;
        const l = [];
        for (let y = b.viewportY; y < b.viewportY + t.rows; ++y)
          l.push(b.getLine(y).translateToString(true));
        return l.join('\n');
      });
      const ordenada = `Elementos do array: ${[...curtos].sort((x, y) => x - y).join(' ')}`;
      confere(`${tela.nome}: depois de uma rodada curta, com A+ três vezes, o terminal mostra ` +
        'a lista ordenada',
        linhas.split('\n').some((l) => l.trim() === ordenada), linhas);
      await pag.screenshot({ path: `${foto}-tela-${tela.nome}-terminal.png` });
      // The size is kept for the next page.
      for (let k = 0; k < 3; ++k) await pag.click('#menor');
    }
    confere(`${tela.nome}: nenhum erro na página`, erros.length === 0, erros.join('\n'));
    await pag.close();
  }
}

await exigeNavegador(navegador);
const browser = await abreNavegador(navegador);
try {
  await naTela(browser, { nome: 'portatil', width: 1280, height: 800, deviceScaleFactor: 1 });
  await naTela(browser, { nome: 'telefone', width: 360, height: 640, deviceScaleFactor: 1 });
  await naTela(browser, { nome: 'projetor-200', width: 640, height: 360, deviceScaleFactor: 2 });
  await coresEMarcas(browser);
  await muitosNumeros(browser);
  await umaTela(browser);
} finally {
  await browser.close();
}
console.log(falhas.length === 0 ? 'the view of the passes as it should be'
  : `${falhas.length} failure(s)`);
exit(falhas.length === 0 ? 0 : 1);
