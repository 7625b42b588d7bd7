// The view of the passes: the basic bubble sort on the numbers a run
// stored, step by step, as the program's own C++ makes the steps (the
// reference and the chosen kernel, exported from the same module:
// src/passadas/exporta.cpp).  The module gets an instance of its own
// that never runs the program, so a view shares nothing with a run.
// Nothing but the input is kept: every step is made again from it,
// which the module does at once even for 10000 numbers.
'use strict';

// Up to this many numbers the view steps comparison by comparison, with
// each bar's value under it; above, pass by pass, on a canvas.
const POR_COMPARACAO = 50;
// Of a table of more passes, the first and the last ones printed.
const IMPRESSAS_NAS_PONTAS = 5;
const VELOCIDADES = { lenta: 1200, media: 500, rapida: 120 };
// Up to this many passes the table prints without a question; above, it
// asks first, with the pages it would take, whether to print them all.
const IMPRESSAS_SEM_PERGUNTA = 30;
// Pass by pass at the fastest speed, a whole sort takes about this many
// animation frames (50 s at 60 frames a second), however many passes it
// has: the frames between are skipped, never a pass's counts.
const QUADROS_DE_UMA_ORDENACAO = 3000;
// Above this many bars the canvas draws a sample of them, as points.
const PONTOS_NA_TELA = 500;
// The printed table's measures (its style under @media print: A4 less
// its margins, 9 pt monospace), for the estimate of its pages: about 70
// characters a line in the array's column, less the part of a number
// that a line leaves for the next; lines in a page.
const CARACTERES_POR_LINHA = 66;
const LINHAS_POR_PAGINA = 70;
// The canvas's strip under its bars, in its pixels, for the marks of the
// final place.
const MARCAS_NA_TELA = 16;

// Counts as a Portuguese reader reads them: 99.980.001.
const formato = new Intl.NumberFormat('pt-BR');
const conta = (x) => formato.format(x);

// The numbers a run stored, from its output: its first listing of the
// array, which the program writes once every number is read.
function numerosDaSaida(texto) {
  const marca = 'Elementos do array: ';
  const i = texto.indexOf(marca);
  if (i < 0) return null;
  const fim = texto.indexOf('\n', i);
  const lista = texto.slice(i + marca.length, fim < 0 ? undefined : fim).trim();
  return lista === '' ? [] : lista.split(/\s+/).map(Number);
}

// The module's steps, on its own instance.  Its imports are never
// called: the exports do no input or output.
async function instanciaDosPassos(modulo) {
  const importacoes = {};
  for (const { module: m, name } of WebAssembly.Module.imports(modulo)) {
    importacoes[m] ??= {};
    importacoes[m][name] = () => { throw new Error(`${name} chamado pela vista`); };
  }
  const { exports: ex } = await WebAssembly.instantiate(modulo, importacoes);
  return ex;
}

class Passadas {
  constructor(modulo) {
    this.modulo = modulo;
    this.ex = null;
    this.caixa = document.getElementById('passadas');
    this.timer = null;
    const botao = (id, f) => document.getElementById(id).addEventListener('click', () => f());
    botao('p-inicio', () => this.vai(0));
    botao('p-anterior', () => this.move(-1, false));
    botao('p-comparacao', () => this.move(1, false));
    botao('p-passada', () => this.move(1, true));
    botao('p-reproduz', () => this.alterna());
    botao('p-fim', () => this.vai(this.ultima));
    botao('p-fecha', () => this.caixa.close());
    botao('p-imprime', () => this.imprime());
    this.pergunta = document.getElementById('p-pergunta');
    const imprimeAs = (todas) => {
      this.pergunta.close();
      this.tabela(todas);
      window.print();
    };
    botao('p-imprime-pontas', () => imprimeAs(false));
    botao('p-imprime-todas', () => imprimeAs(true));
    botao('p-imprime-cancela', () => this.pergunta.close());
    // The focus goes back to the button that opens the view, not to the
    // terminal, where the next Enter would start a new run and lose these
    // numbers; after the dialog's own giving back of the focus, which it
    // does around its close event.
    this.caixa.addEventListener('close', () => {
      this.pausa();
      setTimeout(() => document.getElementById('ver-passadas').focus(), 0);
    });
    // On the document: a button that a step disables loses the focus.
    document.addEventListener('keydown', (e) => {
      if (this.caixa.open && !this.pergunta.open) this.tecla(e);
    });
    document.getElementById('p-velocidade').addEventListener('change', () => {
      if (this.timer !== null) { this.pausa(); this.reproduz(); }
    });
  }

  async abre(numeros) {
    if (this.ex === null) this.ex = await instanciaDosPassos(this.modulo);
    const ex = this.ex;
    this.n = numeros.length;
    new Int32Array(ex.memory.buffer, ex.bolha_passadas_entrada(), this.n).set(numeros);
    this.inversoes = ex.bolha_passadas_inicia(this.n);
    this.porComparacao = this.n <= POR_COMPARACAO;
    this.passadas = this.n > 1 ? this.n - 1 : 0;
    this.total = this.passadas * this.passadas;
    // Positions: comparisons made (small inputs) or passes made.
    this.ultima = this.porComparacao ? this.total : this.passadas;
    const [menor, maior] = numeros.reduce(([a, b], x) => [Math.min(a, x), Math.max(b, x)],
      [0, 0]);
    this.escala = { acima: maior, abaixo: -menor };
    document.getElementById('p-comparacao').hidden = !this.porComparacao;
    this.mostraOQueVale();
    this.montaBarras();
    this.pausa();
    if (!this.caixa.open) this.caixa.showModal();
    this.vai(0);
    document.getElementById('p-comparacao').focus();
    if (!this.porComparacao) document.getElementById('p-passada').focus();
    // With no step to make, the view itself, whatever the dialog chose.
    if (this.n < 2) this.caixa.focus();
  }

  // Pass by pass there is no pair to show: the legend keeps the states a
  // bar can be in, the keys line says what the arrows step, and a line
  // under the canvas tells what it shows.
  mostraOQueVale() {
    for (const id of ['p-leg-par', 'p-leg-troca'])
      document.getElementById(id).hidden = !this.porComparacao;
    document.getElementById('p-leg-levado').hidden = this.porComparacao;
    document.getElementById('p-resumo').hidden = this.porComparacao;
    document.getElementById('p-teclas-setas').textContent = this.porComparacao
      ? 'comparação anterior e próxima'
      : 'passada anterior e próxima, pois aqui cada passo é uma passada';
  }

  montaBarras() {
    const barras = document.getElementById('p-barras');
    barras.replaceChildren();
    barras.classList.toggle('finas', !this.porComparacao);
    if (!this.porComparacao) {
      this.tela = document.createElement('canvas');
      this.tela.width = 1000;
      this.tela.height = 240;
      this.tela.setAttribute('role', 'img');
      barras.append(this.tela);
      return;
    }
    this.tela = null;
    for (let i = 0; i < this.n; ++i) {
      const b = document.createElement('div');
      b.className = 'barra';
      b.innerHTML = '<div class="acima"><span></span></div><div class="abaixo"><span></span></div>' +
        '<div class="valor"></div><div class="marca" aria-hidden="true"></div>';
      barras.append(b);
    }
  }

  // Position `pos`, from the input, by the module.
  vai(pos) {
    const ex = this.ex;
    this.pos = Math.max(0, Math.min(this.ultima, pos));
    let feitas; // whole passes made
    let par = -1;
    if (this.n < 2) feitas = 0;
    else if (this.porComparacao) {
      const p = Math.floor(this.pos / this.passadas);
      par = ex.bolha_passadas_vai(p, this.pos % this.passadas);
      feitas = p;
    } else {
      ex.bolha_passadas_vai(this.pos, 0);
      feitas = this.pos;
    }
    const trocou = par >= 0 && ex.bolha_passadas_trocou() === 1;
    const trocas = ex.bolha_passadas_trocas();
    const atual = Array.from(new Int32Array(ex.memory.buffer, ex.bolha_passadas_atual(), this.n));
    const comparacoes = this.porComparacao ? this.pos : feitas * this.passadas;
    this.desenha(atual, feitas, par, trocou);
    this.escreve(atual, feitas, par, trocou, comparacoes, trocas);
    if (this.pos === this.ultima) this.pausa();
  }

  move(sentido, passada) {
    if (this.passadas === 0) return;
    if (!this.porComparacao || !passada) {
      this.vai(this.pos + sentido);
      return;
    }
    const p = this.passadas;
    const alvo = sentido > 0 ? (Math.floor(this.pos / p) + 1) * p
      : (Math.ceil(this.pos / p) - 1) * p;
    this.vai(alvo);
  }

  desenha(atual, feitas, par, trocou) {
    const { acima, abaixo } = this.escala;
    const faixa = Math.max(acima + abaixo, 1);
    const finais = this.pos === this.ultima ? this.n : feitas;
    if (this.tela) {
      const c = this.tela.getContext('2d');
      const w = this.tela.width;
      // The bars over a strip for the final place's marks.
      const h = this.tela.height - MARCAS_NA_TELA;
      const base = h * (acima / faixa);
      // The page's colours, so that the canvas and the legend agree.
      const estilo = getComputedStyle(this.caixa);
      const [simples, final, marca] = ['--cor-simples', '--cor-final', '--cor-marca']
        .map((nome) => estilo.getPropertyValue(nome).trim());
      c.clearRect(0, 0, w, this.tela.height);
      const largura = w / this.n;
      const primeiraFinal = this.n - finais;
      const topo = (v) => (v >= 0 ? base - (v / faixa) * h : base);
      // Thinner than a pixel, bars would blur into one mass: a sample of
      // them as points, where the sorted end reads as a rising line.
      const passo = Math.ceil(this.n / PONTOS_NA_TELA);
      for (let i = 0; i < this.n; i += passo > 1 ? passo : 1) {
        c.fillStyle = i >= primeiraFinal ? final : simples;
        if (passo > 1) c.fillRect(i * largura - 2, base - (atual[i] / faixa) * h - 2, 4, 4);
        else c.fillRect(i * largura, topo(atual[i]), largura, (Math.abs(atual[i]) / faixa) * h);
      }
      c.fillStyle = marca;
      c.fillRect(0, base, w, 1);
      this.marcaFinais(c, primeiraFinal, largura, h);
      const levado = feitas > 0 && this.pos < this.ultima ? this.n - feitas : -1;
      if (levado >= 0) this.marcaLevado(c, levado, largura, h, atual[levado], base, faixa);
      this.tela.setAttribute('aria-label', `${conta(this.n)} barras, ` +
        `${conta(finais)} no lugar final`);
      this.resume(atual, feitas, finais, levado, passo);
      return;
    }
    const barras = document.getElementById('p-barras').children;
    for (let i = 0; i < this.n; ++i) {
      const b = barras[i];
      const v = atual[i];
      b.children[0].style.flexBasis = `${(acima / faixa) * 100}%`;
      b.children[1].style.flexBasis = `${(abaixo / faixa) * 100}%`;
      b.children[0].firstChild.style.height = `${(Math.max(v, 0) / Math.max(acima, 1)) * 100}%`;
      b.children[1].firstChild.style.height = `${(Math.max(-v, 0) / Math.max(abaixo, 1)) * 100}%`;
      b.children[2].textContent = String(v);
      // At the end every bar is in its place, the last pair too.
      const marcado = par >= 0 && this.pos !== this.ultima && (i === par || i === par + 1);
      b.classList.toggle('par', marcado);
      b.classList.toggle('trocou', marcado && trocou);
      b.classList.toggle('final', i >= this.n - finais);
    }
  }

  // Under the bars in their final place, as under the view's bars: a
  // triangle each where they are wide enough, and a band under them all,
  // which shows however many there are.
  marcaFinais(c, primeira, largura, topo) {
    if (primeira >= this.n) return;
    const x = primeira * largura;
    c.fillRect(x, this.tela.height - 3, this.tela.width - x, 3);
    if (largura < 6) return;
    for (let i = primeira; i < this.n; ++i) {
      const meio = (i + 0.5) * largura;
      const meia = largura * 0.35;
      c.beginPath();
      c.moveTo(meio, topo + 2);
      c.lineTo(meio + meia, this.tela.height - 5);
      c.lineTo(meio - meia, this.tela.height - 5);
      c.closePath();
      c.fill();
    }
  }

  // The pass's greatest, carried to the end of the part not yet in
  // place: an arrow under it in the strip of marks, wide enough to see
  // however thin its bar; and where the canvas shows points, its point
  // larger.
  marcaLevado(c, i, largura, topo, valor, base, faixa) {
    const meio = (i + 0.5) * largura;
    const meia = Math.max(largura / 2, 7);
    const fundo = this.tela.height;
    c.fillStyle = getComputedStyle(this.caixa).getPropertyValue('--cor-troca').trim();
    c.beginPath();
    c.moveTo(meio, topo + 1);
    c.lineTo(meio + meia, fundo - 6);
    c.lineTo(meio + meia / 3, fundo - 6);
    c.lineTo(meio + meia / 3, fundo);
    c.lineTo(meio - meia / 3, fundo);
    c.lineTo(meio - meia / 3, fundo - 6);
    c.lineTo(meio - meia, fundo - 6);
    c.closePath();
    c.fill();
    if (this.n > PONTOS_NA_TELA) c.fillRect(meio - 5, base - (valor / faixa) * (topo) - 5, 10, 10);
  }

  // What the canvas shows, in words: a class reads the numbers there
  // that no bar can carry.  Counts have their digits grouped; a value and
  // an index stay as the program and its C++ write them, as in the step's
  // sentence.
  resume(atual, feitas, finais, levado, passo) {
    const partes = [];
    if (levado >= 0) {
      partes.push(`o maior desta passada: ${atual[levado]}, ` +
        `levado até array[${levado}] (a seta)`);
    }
    partes.push(`no lugar final: ${conta(finais)} de ${conta(this.n)}`);
    if (passo > 1) partes.push(`a tela mostra 1 número a cada ${conta(passo)}`);
    document.getElementById('p-resumo').textContent =
      `${partes.join('; ')}.`.replace(/^./, (l) => l.toUpperCase());
  }

  escreve(atual, feitas, par, trocou, comparacoes, trocas) {
    const texto = (id, t) => { document.getElementById(id).textContent = t; };
    const emCurso = this.porComparacao && par >= 0 && this.pos % this.passadas !== 0
      ? feitas + 1 : feitas;
    texto('p-passada-n', `passada ${conta(emCurso)} de ${conta(this.passadas)}`);
    texto('p-par', par >= 0 ? `par ${par}` : 'par —');
    texto('p-comparacoes', `comparações: ${conta(comparacoes)} de ${conta(this.total)}`);
    texto('p-trocas', `trocas: ${conta(trocas)}`);
    const fimDePassada = this.pos > 0 && (!this.porComparacao || this.pos % this.passadas === 0);
    texto('p-passo', this.frase(atual, feitas, par, trocou, fimDePassada));
    // The lines the step ran: the loop of the pairs taking the next pair,
    // the comparison, and the exchange if it made one; the loop of the
    // passes where one starts or ends.
    const papeis = new Set();
    if (par >= 0 && this.porComparacao) papeis.add('par').add('compara');
    if (par >= 0 && this.porComparacao && trocou) papeis.add('troca');
    if (this.n < 2 || this.pos === 0 || fimDePassada) papeis.add('passada');
    for (const l of document.querySelectorAll('#p-codigo [data-papel]'))
      l.classList.toggle('agora', papeis.has(l.dataset.papel));
    document.getElementById('p-reproduz').disabled = this.pos === this.ultima;
    document.getElementById('p-fim').disabled = this.pos === this.ultima;
    document.getElementById('p-inicio').disabled = this.pos === 0;
    document.getElementById('p-anterior').disabled = this.pos === 0;
    document.getElementById('p-comparacao').disabled = this.pos === this.ultima;
    document.getElementById('p-passada').disabled = this.pos === this.ultima;
    // Keys keep working where a disabled button dropped the focus.
    if (document.activeElement?.disabled || document.activeElement === document.body)
      this.caixa.focus();
    // (n − 1)² counts the comparisons from two numbers up; for none it
    // would say one.
    texto('p-explica', (this.n < 2
      ? 'Com menos de dois números, este método não faz nenhuma comparação nem troca.'
      : `Com n = ${conta(this.n)} números, este método faz sempre (n − 1)² = ` +
        `${conta(this.total)} ${this.total === 1 ? 'comparação' : 'comparações'}, ` +
        'mesmo quando os números já estão em ordem: nenhuma passada é pulada. ' +
        'Cada troca desfaz um par fora de ordem (uma inversão). Por isso, no fim, ' +
        `o número de trocas é igual ao de inversões da entrada: ${conta(this.inversoes)}.`) +
      (this.porComparacao ? '' : ` São mais de ${POR_COMPARACAO} números, e as barras ficam ` +
        'finas demais para seguir uma comparação de cada vez: por isso aqui cada passo ' +
        `é uma passada inteira, de ${conta(this.passadas)} comparações.`));
  }

  // The step told to a student: the comparison just made, with both
  // values as they were before it, and at a pass's end what that pass
  // settled.  Pass by pass there is no comparison to tell.
  frase(atual, feitas, par, trocou, fimDePassada) {
    if (this.n < 2) return 'Não há nenhum par para comparar: o array já está em ordem.';
    if (this.pos === 0) return 'Início: nenhuma comparação feita ainda.';
    const partes = [];
    if (par >= 0 && this.porComparacao) {
      const [a, b] = trocou ? [atual[par + 1], atual[par]] : [atual[par], atual[par + 1]];
      const inicio = `O programa compara array[${par}] = ${a} com array[${par + 1}] = ${b}: ` +
        `${a} ${trocou ? '' : 'não '}é maior que ${b}${a === b ? ' (são iguais)' : ''}`;
      partes.push(trocou ? `${inicio}, então os dois trocam de lugar.`
        : `${inicio}, então os dois ficam onde estão.`);
    }
    if (fimDePassada) partes.push(this.fimDaPassada(atual, feitas));
    return partes.join(' ');
  }

  // After pass p the greatest of the part not yet in place is at position
  // n − p, carried there or there already ("ficou" says both); after the
  // last one the first number is in place too.
  fimDaPassada(atual, p) {
    if (p === this.passadas) {
      return `Fim da passada ${p}, a última: todos os números estão no lugar final, ` +
        'e o array está em ordem crescente.';
    }
    const ficou = `Fim da passada ${p}: o ${atual[this.n - p]} ficou no seu lugar final`;
    return p === 1 ? `${ficou}, a última posição.`
      : `${ficou}; os ${p} últimos números já estão no lugar final.`;
  }

  // The table to print: the array after each pass, with that pass's
  // exchanges; all of them, or the first and the last passes and a line
  // for those left out.
  tabela(todas) {
    const ex = this.ex;
    const corpo = document.querySelector('#p-tabela tbody');
    corpo.replaceChildren();
    const linha = (celulas) => {
      const tr = document.createElement('tr');
      for (const c of celulas) {
        const td = document.createElement('td');
        td.textContent = c;
        tr.append(td);
      }
      corpo.append(tr);
      return tr;
    };
    todas ||= this.passadas <= 2 * IMPRESSAS_NAS_PONTAS;
    let antes = 0;
    for (let p = 0; p <= this.passadas; ++p) {
      if (!todas && p > IMPRESSAS_NAS_PONTAS && p < this.passadas - IMPRESSAS_NAS_PONTAS + 1) {
        if (p === IMPRESSAS_NAS_PONTAS + 1) {
          const omitidas = this.passadas - 2 * IMPRESSAS_NAS_PONTAS;
          linha([`… ${omitidas} passadas não mostradas …`]).firstChild.colSpan = 3;
        }
        p = this.passadas - IMPRESSAS_NAS_PONTAS;
        ex.bolha_passadas_vai(p, 0);
        antes = ex.bolha_passadas_trocas();
        continue;
      }
      ex.bolha_passadas_vai(p, 0);
      const trocas = ex.bolha_passadas_trocas();
      const array = new Int32Array(ex.memory.buffer, ex.bolha_passadas_atual(), this.n);
      linha([p === 0 ? 'entrada' : String(p), array.join(' '), p === 0 ? '' : String(trocas - antes)]);
      antes = trocas;
    }
    document.getElementById('p-impressao-contas').textContent =
      `${conta(this.n)} números; comparações: ${conta(this.total)} de ${conta(this.total)}; ` +
      `trocas: ${conta(this.inversoes)}.`;
    this.vai(this.pos);
  }

  // A long table is a question first: how many pages each way, about,
  // and the first and last passes only unless all are asked for.
  imprime() {
    if (this.passadas <= IMPRESSAS_SEM_PERGUNTA) {
      this.tabela(true);
      window.print();
      return;
    }
    const pontas = Math.min(this.passadas, 2 * IMPRESSAS_NAS_PONTAS);
    document.getElementById('p-pergunta-texto').textContent =
      `São ${conta(this.passadas)} passadas. Todas ocupariam cerca de ` +
      `${conta(this.paginas(this.passadas))} páginas; só as ${IMPRESSAS_NAS_PONTAS} ` +
      `primeiras e as ${IMPRESSAS_NAS_PONTAS} últimas, cerca de ` +
      `${conta(this.paginas(pontas))}.`;
    this.pergunta.showModal();
    document.getElementById('p-imprime-pontas').focus();
  }

  // The pages of a table of `passadas` passes and the input: every row's
  // array has the same numbers, in another order, so the same length.
  paginas(passadas) {
    const ex = this.ex;
    ex.bolha_passadas_vai(0, 0);
    const array = new Int32Array(ex.memory.buffer, ex.bolha_passadas_atual(), this.n);
    const caracteres = array.reduce((t, x) => t + String(x).length + 1, 0);
    const linhas = (passadas + 1) * Math.ceil(caracteres / CARACTERES_POR_LINHA) + 4;
    this.vai(this.pos);
    return Math.max(1, Math.ceil(linhas / LINHAS_POR_PAGINA));
  }

  reproduz() {
    const b = document.getElementById('p-reproduz');
    b.textContent = 'Pausar';
    const velocidade = document.getElementById('p-velocidade').value;
    if (velocidade === 'rapida' && !this.porComparacao) {
      this.reproduzPorQuadro(Math.ceil(this.passadas / QUADROS_DE_UMA_ORDENACAO));
      return;
    }
    const espera = VELOCIDADES[velocidade];
    const id = setInterval(() => this.move(1, !this.porComparacao), espera);
    this.timer = { para: () => clearInterval(id) };
  }

  // Each animation frame draws the sort `passadas` passes on, its true
  // counts with it: a long sort plays in a minute, its passes between the
  // frames made but not drawn.
  reproduzPorQuadro(passadas) {
    let id;
    const quadro = () => {
      this.vai(this.pos + passadas);
      if (this.timer !== null) id = requestAnimationFrame(quadro);
    };
    id = requestAnimationFrame(quadro);
    this.timer = { para: () => cancelAnimationFrame(id) };
  }

  pausa() {
    if (this.timer !== null) this.timer.para();
    this.timer = null;
    document.getElementById('p-reproduz').textContent = 'Reproduzir';
  }

  alterna() {
    if (this.timer === null) this.reproduz();
    else this.pausa();
  }

  // The view's keys, wherever the focus is in it, the speed's list too:
  // a class steps with the arrows whatever was clicked last.  The list
  // keeps Alt+↓, which opens it; no key with Ctrl, Alt or Meta is taken,
  // so that the browser's own (Ctrl+F, Ctrl+P) still work.
  tecla(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const inicio = () => this.vai(0);
    const fim = () => this.vai(this.ultima);
    const acoes = {
      ArrowLeft: () => this.move(-1, false),
      ArrowRight: () => this.move(1, !this.porComparacao),
      ArrowUp: () => this.move(-1, true),
      ArrowDown: () => this.move(1, true),
      ' ': () => this.alterna(),
      Home: inicio,
      i: inicio,
      I: inicio,
      End: fim,
      f: fim,
      F: fim,
    };
    const acao = acoes[e.key];
    if (!acao) return;
    e.preventDefault();
    acao();
  }
}

// The view's folded parts: each button shows or hides the parts it
// names.  Which parts fold is the page's style's to say, by the screen's
// size; a part opened stays open, whatever the size, and is scrolled
// to.
function dobrasDaVista() {
  for (const botao of document.querySelectorAll('#passadas .dobra')) {
    botao.addEventListener('click', () => {
      const aberta = botao.getAttribute('aria-expanded') !== 'true';
      botao.setAttribute('aria-expanded', String(aberta));
      const partes = botao.getAttribute('aria-controls').split(' ')
        .map((id) => document.getElementById(id));
      for (const parte of partes) parte.classList.toggle('aberta', aberta);
      if (aberta) partes[0].scrollIntoView({ block: 'nearest' });
    });
  }
}

// Bars narrower than their widest value, or than three digits, show no
// values under them (the step's sentence has those compared): each bar
// takes the focus instead, and shows its value then.  Measured again
// whenever the bars or their values change, or their box does.
function valoresNasBarras() {
  const barras = document.getElementById('p-barras');
  const medida = document.createElement('canvas').getContext('2d');
  const ajusta = () => {
    const valores = [...barras.querySelectorAll('.barra .valor')];
    if (valores.length === 0) return;
    medida.font = getComputedStyle(valores[0]).font;
    const precisa = Math.max(medida.measureText('000').width,
      ...valores.map((v) => medida.measureText(v.textContent).width));
    const estreitas = barras.firstElementChild.getBoundingClientRect().width < precisa;
    barras.classList.toggle('estreitas', estreitas);
    for (const [i, b] of [...barras.children].entries()) {
      b.title = `array[${i}] = ${valores[i].textContent}`;
      if (estreitas) b.tabIndex = 0;
      else b.removeAttribute('tabindex');
    }
  };
  new ResizeObserver(ajusta).observe(barras);
  // A step writes the values anew.
  new MutationObserver(ajusta).observe(barras, { childList: true, subtree: true });
}

if (document.getElementById('passadas')) {
  dobrasDaVista();
  valoresNasBarras();
}
