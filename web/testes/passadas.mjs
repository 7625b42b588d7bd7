// The view of the passes in a real browser, driven by keys and clicks as
// a teacher would: runs typed one after another without reloading the
// page, each one's view opened after it.  At the end every input must
// show (n − 1)² comparisons and as many exchanges as its inversions,
// counted here pair by pair; comparison by comparison into the second
// pass and at the end, the counters, the code's marked line and the
// marked bars must be those of the sort made here; back at the start and
// one pass on, the bars must be one bubble pass over the input, made
// here.  A run that ends early offers no view; with the view open the
// accessibility audit finds nothing.
//
//   node passadas.mjs PAGE.html chromium|firefox SCREENSHOT-PREFIX
//
// Exit status 77 (a skip) when the browser is not installed, unless
// CI=true.
import { argv, exit } from 'node:process';
import { pathToFileURL } from 'node:url';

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
  if (v.length < 2) return ['Não há o que comparar: com menos de dois números não há par algum.'];
  const a = [...v];
  const n = a.length;
  const frases = ['Início: nenhuma comparação feita ainda.'];
  for (let passada = 1; passada < n; ++passada) {
    for (let j = 0; j < n - 1; ++j) {
      const [x, y] = [a[j], a[j + 1]];
      let frase = `Comparando array[${j}] = ${x} com array[${j + 1}] = ${y}: `;
      if (x > y) {
        [a[j], a[j + 1]] = [y, x];
        frase += `${x} é maior, então os dois trocam de lugar.`;
      } else frase += `${x} não é maior, então os dois ficam onde estão.`;
      if (j === n - 2) frase += ' ' + fimDaPassada(a, passada);
      frases.push(frase);
    }
  }
  return frases;
}

function fimDaPassada(a, passada) {
  const n = a.length;
  if (passada === n - 1) {
    return `Fim da passada ${passada}, a última: o ${a[1]} chegou ao seu lugar e o ${a[0]} ` +
      'ficou na primeira posição; agora o array está em ordem crescente.';
  }
  return `Fim da passada ${passada}: o ${a[n - passada]} chegou ao seu lugar; ` +
    (passada === 1 ? 'a última posição está no lugar final.'
      : `as ${passada} últimas posições estão no lugar final.`);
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
  if (pos > 0) linhas.push(LACO_DOS_PARES, trocou ? TROCA : COMPARA);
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
    ? 'Com menos de dois números não há o que comparar: ' +
      'este método não faz comparação nem troca alguma.'
    : `Este método faz sempre (n − 1)² = ${passadas * passadas} comparações, ` +
      'mesmo quando os números já estão em ordem: nenhuma passada é pulada. ' +
      'Cada troca desfaz exatamente um par fora de ordem (uma inversão); ' +
      `por isso no fim as trocas são as ${inversoes(v)} inversões da entrada.`;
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
      linhas.push([`… ${passadas - 2 * pontas} passadas omitidas …`]);
  }
  return linhas;
}

// The printed table, after "Imprimir as passadas" (the browser's print
// dialog replaced by a flag).
async function impressa(pag) {
  await pag.evaluate(() => { window.print = () => { window.bolhaImpresso = true; }; });
  await pag.click('#p-imprime');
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
        : 'Não há o que comparar: com menos de dois números não há par algum.'),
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
        dois.linha === `${LACO_DOS_PARES}\n${trocou ? TROCA : COMPARA}`,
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
    passo.comparacoes === `comparações: 119 de ${119 * 119}` &&
    passo.passada === 'passada 1 de 119' &&
    fimMuitos.comparacoes === `comparações: ${119 * 119} de ${119 * 119}` &&
    fimMuitos.trocas === `trocas: ${inversoes(muitos)}`, JSON.stringify({ passo, fimMuitos }));
  await pag.screenshot({ path: `${foto}-${tela.nome}-120.png` });
  const longa = await impressa(pag);
  confere(`${tela.nome}: 120 números, a tabela com as primeiras e as últimas passadas`,
    JSON.stringify(longa.linhas) === JSON.stringify(tabelaEsperada(muitos, 5)),
    JSON.stringify(longa.linhas.map((l) => l[0])));
  await pag.click('#p-fecha');
  confere(`${tela.nome}: nenhum erro na página`, erros.length === 0, erros.join('\n'));
  await pag.close();
}

await exigeNavegador(navegador);
const browser = await abreNavegador(navegador);
try {
  await naTela(browser, { nome: 'portatil', width: 1280, height: 800, deviceScaleFactor: 1 });
  await naTela(browser, { nome: 'telefone', width: 360, height: 640, deviceScaleFactor: 1 });
  await naTela(browser, { nome: 'projetor-200', width: 640, height: 360, deviceScaleFactor: 2 });
} finally {
  await browser.close();
}
console.log(falhas.length === 0 ? 'the view of the passes as it should be'
  : `${falhas.length} failure(s)`);
exit(falhas.length === 0 ? 0 : 1);
