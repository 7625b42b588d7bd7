// bolha in a browser terminal: the WASI program, made resumable by
// Asyncify, runs in an xterm.js terminal that behaves like a console's
// (echo, Backspace on the line being typed, Enter sends it, Ctrl-D ends
// the input, Ctrl-C stops the program): the Disciplina of web/linha.mjs,
// which the page's build puts ahead of this script.
//
// The program blocks in one place only, a read of standard input.  A
// browser cannot block there, so that read unwinds the program's stack
// (Asyncify's instrumentation keeps it in a buffer), returns to the event
// loop until a line is typed, and rewinds into the same read, which then
// finds the line.  Nothing needs threads or SharedArrayBuffer, so the
// page works opened from disk.
'use strict';

// The WASI errors and rights this file uses.
const ERRO_NENHUM = 0;
const ERRO_DESCRITOR = 8; // EBADF
const ERRO_INVALIDO = 28; // EINVAL
const ERRO_SEM_SUPORTE = 52; // ENOSYS
const ERRO_NAO_BUSCA = 70; // ESPIPE
const TIPO_DISPOSITIVO_DE_CARACTERES = 2;
const DIREITO_LER = 1n << 1n;
const DIREITO_ESCREVER = 1n << 6n;
const DIREITO_ESPERAR = 1n << 27n;

// poll_oneoff's records: a subscription (48 bytes: userdata, then at 8 its
// type and at 16 its descriptor or clock) and an event (32 bytes:
// userdata, error at 8 (none here), type at 10, bytes ready at 16).
const TAMANHO_DA_ASSINATURA = 48;
const TAMANHO_DO_EVENTO = 32;
const EVENTO_RELOGIO = 0;
const EVENTO_LEITURA = 1;

// Asyncify's states, as asyncify_get_state gives them.
const DESENROLANDO = 1;

// Room for the frames Asyncify saves when the program waits: its locals
// only (the program's own stack and data stay in its memory).
const TAMANHO_DA_PILHA_SALVA = 65536 - 16;

class Saida {
  constructor(estado) {
    this.estado = estado;
  }
}

// Escape sequences (CSI with its parameters, or ESC and what follows it):
// they change the screen's modes, and a screen reader has nothing to say
// of them.
const SEQUENCIA = /\x1b(?:\[[0-?]*[ -/]*[@-~]|[ -/]*[0-~])/g;
const FORA_DO_IMPRIMIVEL = /[^ -~]/g;

// The run as the terminal shows it, for a screen reader, in the page's
// role=log region: xterm.js gives a screen reader only the rows in view,
// and a run of a few numbers already scrolls its prompts and first
// listing out of them.  It is fed what the terminal is given, the
// program's output and the line discipline's echo, and keeps lines of
// plain text as a screen shows them: a cell per character, Backspace and
// CR moving back over it.  The region changes at most once per flush of
// the program's output, never per character, so that 10000 numbers are
// one change of the page, and a screen reader announces what each adds:
// new lines, a prompt among them; the rest of a line already shown (the
// answer the student typed after its prompt) changes that line
// unannounced.
class Transcricao {
  constructor(regiao) {
    this.regiao = regiao;
    this.limpa();
  }

  // A new run: the terminal is cleared, and so is its transcript, which
  // holds what the screen holds, this run.
  limpa() {
    this.regiao.replaceChildren();
    this.celulas = []; // the line being written; null behind a wide character
    this.coluna = 0;
    this.feitas = []; // lines ended since the region last changed
    this.atual = null; // the region's node of the line being written
    this.agendada = false; // a change of the region is on its way
  }

  escreve(texto) {
    const t = texto.includes('\x1b') ? texto.replace(SEQUENCIA, '') : texto;
    for (let i = 0; i < t.length;) {
      const c = t.charCodeAt(i);
      if (c >= 0x20 && c < 0x7f) {
        i = this.poeImprimivel(t, i);
        continue;
      }
      if (c === 0x0a) {
        this.feitas.push(this.celulas.join('').trimEnd());
        this.celulas = [];
        this.coluna = 0;
      } else if (c === 0x0d) {
        this.coluna = 0;
      } else if (c === 0x08) {
        this.coluna = Math.max(0, this.coluna - 1);
      } else if (c > 0x9f) {
        const p = String.fromCodePoint(t.codePointAt(i));
        this.poe(p, largura(p));
        i += p.length;
        continue;
      }
      // Any other control draws nothing.
      ++i;
    }
  }

  // The run of printable ASCII at t[i], the bulk of any run's text; where
  // it ends.  A whole line of it goes in as it is, not a cell per
  // character: the listings of 10000 numbers are most of the text.
  poeImprimivel(t, i) {
    FORA_DO_IMPRIMIVEL.lastIndex = i;
    const fim = FORA_DO_IMPRIMIVEL.test(t) ? FORA_DO_IMPRIMIVEL.lastIndex - 1 : t.length;
    const cel = this.celulas;
    if (cel.length === 0 && t.charCodeAt(fim) === 0x0a) {
      this.feitas.push(t.slice(i, fim).trimEnd());
      return fim + 1;
    }
    if (this.coluna === cel.length) {
      for (let k = i; k < fim; ++k) cel.push(t[k]);
      this.coluna = cel.length;
    } else {
      for (let k = i; k < fim; ++k) this.poe(t[k], 1);
    }
    return fim;
  }

  // A character of `n` cells at the cursor, over what was there: a wide
  // character overwritten in half is gone whole, as on the screen.
  poe(c, n) {
    const cel = this.celulas;
    if (n === 0) {
      let k = this.coluna - 1;
      if (k > 0 && cel[k] === null) --k;
      if (k >= 0) cel[k] += c;
      return;
    }
    for (let k = this.coluna; k < this.coluna + n; ++k) {
      if (cel[k] === null) cel[k - 1] = ' ';
      if (cel[k + 1] === null) cel[k + 1] = ' ';
    }
    cel[this.coluna] = c;
    if (n === 2) cel[this.coluna + 1] = null;
    this.coluna += n;
  }

  // The region changes once the terminal has drawn what it was given,
  // after that frame: laying out 10000 lines takes a browser tens of
  // milliseconds, which the terminal's drawing need not wait for.
  agenda(terminal) {
    if (this.agendada) return;
    this.agendada = true;
    terminal.write('', () => requestAnimationFrame(() => setTimeout(() => {
      this.agendada = false;
      this.mostra();
    })));
  }

  // The region gets the lines ended since its last change and the line
  // being written: at most three changes of the page, however many lines.
  mostra() {
    const atual = this.celulas.join('').trimEnd();
    if (this.atual === null) {
      this.atual = document.createTextNode('');
      this.regiao.append(this.atual);
    }
    if (this.feitas.length === 0) {
      if (this.atual.data !== atual) this.atual.data = atual;
      return;
    }
    const [primeira, ...outras] = this.feitas;
    this.feitas = [];
    this.atual.data = `${primeira}\n`;
    if (outras.length > 0) this.regiao.append(`${outras.join('\n')}\n`);
    this.atual = document.createTextNode(atual);
    this.regiao.append(this.atual);
  }
}

// One run of the program in `terminal`; resolves to its exit status
// (130 when stopped by Ctrl-C, as a shell reports it).  `ouve` gets
// everything it writes, as text, with its descriptor; `aoEsperar` is
// called at each wait for input; and `transcricao` what the terminal
// shows of it.
async function roda(modulo, terminal, disciplina, transcricao, ouve, aoEsperar) {
  let instancia = null;
  let dados = 0; // Asyncify's buffer in the program's memory
  let rebobinando = false;
  const decodificadores = [null, new TextDecoder(), new TextDecoder()];
  // What the program wrote since it last waited, for the terminal in one
  // write when it waits or ends: the terminal's cost is per write, and
  // nothing is drawn before the program gives the browser back.
  let saida = '';
  const despeja = () => {
    if (saida !== '') {
      terminal.write(saida);
      transcricao.escreve(saida);
    }
    saida = '';
    transcricao.agenda(terminal);
  };

  const memoria = () => new DataView(instancia.exports.memory.buffer);
  const bytes = () => new Uint8Array(instancia.exports.memory.buffer);

  // The buffers of an iovec array: [ponteiro, tamanho] pairs.
  function buffers(iovs, quantos) {
    const m = memoria();
    const lista = [];
    for (let i = 0; i < quantos; ++i)
      lista.push([m.getUint32(iovs + 8 * i, true),
        m.getUint32(iovs + 8 * i + 4, true)]);
    return lista;
  }

  const wasi = {
    fd_read(fd, iovs, quantos, lidos) {
      if (fd !== 0) return ERRO_DESCRITOR;
      if (rebobinando) {
        instancia.exports.asyncify_stop_rewind();
        rebobinando = false;
      }
      if (disciplina.interrompido) throw new Saida(130);
      if (!disciplina.temAlgo()) {
        // Nothing typed yet: unwind, wait, and come back here.
        const m = memoria();
        m.setUint32(dados, dados + 8, true);
        m.setUint32(dados + 4, dados + TAMANHO_DA_PILHA_SALVA, true);
        instancia.exports.asyncify_start_unwind(dados);
        return ERRO_NENHUM;
      }
      // At most one line, spread over the buffers in order.
      const lista = buffers(iovs, quantos);
      const parte = disciplina.tira(lista.reduce((s, [, tamanho]) => s + tamanho, 0));
      let total = 0;
      for (const [ponteiro, tamanho] of lista) {
        const pedaco = parte.subarray(total, total + tamanho);
        bytes().set(pedaco, ponteiro);
        total += pedaco.length;
      }
      memoria().setUint32(lidos, total, true);
      return ERRO_NENHUM;
    },
    fd_write(fd, iovs, quantos, escritos) {
      if (fd !== 1 && fd !== 2) return ERRO_DESCRITOR;
      let total = 0;
      for (const [ponteiro, tamanho] of buffers(iovs, quantos)) {
        const parte = bytes().slice(ponteiro, ponteiro + tamanho);
        const texto = decodificadores[fd].decode(parte, { stream: true });
        saida += texto;
        ouve(texto, fd);
        total += tamanho;
      }
      memoria().setUint32(escritos, total, true);
      return ERRO_NENHUM;
    },
    // All three descriptors are the terminal: a character device that
    // cannot seek, readable (0) or writable (1, 2).
    fd_fdstat_get(fd, estado) {
      if (fd > 2) return ERRO_DESCRITOR;
      const m = memoria();
      for (let i = 0; i < 24; ++i) m.setUint8(estado + i, 0);
      m.setUint8(estado, TIPO_DISPOSITIVO_DE_CARACTERES);
      const direitos = (fd === 0 ? DIREITO_LER : DIREITO_ESCREVER) |
        DIREITO_ESPERAR;
      m.setBigUint64(estado + 8, direitos, true);
      return ERRO_NENHUM;
    },
    fd_filestat_get(fd, estado) {
      if (fd > 2) return ERRO_DESCRITOR;
      const m = memoria();
      for (let i = 0; i < 64; ++i) m.setUint8(estado + i, 0);
      m.setUint8(estado + 16, TIPO_DISPOSITIVO_DE_CARACTERES);
      m.setBigUint64(estado + 24, 1n, true); // one link
      return ERRO_NENHUM;
    },
    fd_seek() {
      return ERRO_NAO_BUSCA;
    },
    // Asked before each read at a terminal whether a line is already
    // there (typed ahead, or the rest of a paste), with a short time-out.
    // The answer comes at once: a wait here would hold the browser, and
    // only a read can give it back (Asyncify unwinds at fd_read alone).
    // So a descriptor is ready, or the time is up.
    poll_oneoff(assinaturas, eventos, quantas, ocorridos) {
      if (quantas === 0) return ERRO_INVALIDO;
      const m = memoria();
      const prontos = [];
      const relogios = [];
      for (let i = 0; i < quantas; ++i) {
        const a = assinaturas + TAMANHO_DA_ASSINATURA * i;
        const tipo = m.getUint8(a + 8);
        const fd = m.getUint32(a + 16, true);
        const evento = { userdata: m.getBigUint64(a, true), tipo, bytes: 0 };
        if (tipo === EVENTO_RELOGIO) {
          relogios.push(evento);
        } else if (tipo === EVENTO_LEITURA && fd === 0) {
          // A line, the end of input or Ctrl-C: what the read takes at once.
          evento.bytes = disciplina.prontos[0]?.length ?? 0;
          if (disciplina.temAlgo()) prontos.push(evento);
        } else {
          // The program waits for nothing else: its writes never say
          // "not now" here.
          return ERRO_SEM_SUPORTE;
        }
      }
      const ocorrem = prontos.length > 0 ? prontos : relogios;
      // Waiting for input with no time-out is what a read does.
      if (ocorrem.length === 0) return ERRO_SEM_SUPORTE;
      for (const [i, e] of ocorrem.entries()) {
        const o = eventos + TAMANHO_DO_EVENTO * i;
        for (let k = 0; k < TAMANHO_DO_EVENTO; ++k) m.setUint8(o + k, 0);
        m.setBigUint64(o, e.userdata, true);
        m.setUint8(o + 10, e.tipo);
        m.setBigUint64(o + 16, BigInt(e.bytes), true);
      }
      m.setUint32(ocorridos, ocorrem.length, true);
      return ERRO_NENHUM;
    },
    proc_exit(estado) {
      throw new Saida(estado);
    },
  };

  instancia = await WebAssembly.instantiate(modulo,
    { wasi_snapshot_preview1: wasi });
  // Asyncify's buffer: the bottom 64 KiB of the program's stack, which
  // the build makes that much larger than the program needs
  // (web/CMakeLists.txt).  The stack grows down from above it.
  dados = (instancia.exports.__data_end.value + 15) & ~15;

  const ex = instancia.exports;
  try {
    ex._start();
    while (ex.asyncify_get_state() === DESENROLANDO) {
      ex.asyncify_stop_unwind();
      despeja();
      window.bolhaEsperando = true; // for the page's tests
      // Asked for after the wait begins, so that a line the exercise
      // types at once is the one this wait gets.
      const chegou = disciplina.espera();
      aoEsperar?.();
      await chegou;
      window.bolhaEsperando = false;
      ex.asyncify_start_rewind(dados);
      rebobinando = true;
      ex._start();
    }
    return 0;
  } catch (e) {
    if (e instanceof Saida) return e.estado;
    throw e;
  } finally {
    despeja();
    window.bolhaSaiuEm = performance.now(); // for the page's measurements
  }
}

// DECSET 45, reverse wraparound; DECSET 2004, bracketed paste.
const REVERSE_WRAPAROUND = '\x1b[?45h';
const COLAGEM_DELIMITADA = '\x1b[?2004h';

// How a run ended, in words: the program's exit statuses as a student
// meets them at the page, which is a terminal to it (so the status of a
// bad command line never comes).
function comoTerminou(estado) {
  if (estado === 0) return 'O programa terminou.';
  if (estado === 1) return 'O programa terminou antes de ler todos os números.';
  if (estado === 130) return 'O programa foi interrompido (Ctrl+C).';
  return 'O programa terminou com um erro.';
}

// The terminal's type sizes, in CSS pixels, that A− and A+ step through.
const TAMANHOS = [10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 48];
const TAMANHO_INICIAL = 16;
const CHAVE_DO_TAMANHO = 'bolha.tamanho-da-letra';

// The size chosen on an earlier visit.  A page opened from disk may have
// no storage, or one that refuses: then it is the first size, every time.
function tamanhoGuardado() {
  try {
    const n = Number(window.localStorage.getItem(CHAVE_DO_TAMANHO));
    if (TAMANHOS.includes(n)) return n;
  } catch {
    // no storage here
  }
  return TAMANHO_INICIAL;
}

function guardaTamanho(n) {
  try {
    window.localStorage.setItem(CHAVE_DO_TAMANHO, String(n));
  } catch {
    // no storage here: the size lasts as long as the page
  }
}

// The terminal's columns and rows follow its box, which the page's
// layout sizes: on a resize of the window, a turn of a phone, a zoom, or
// a new type size.
function ajustaAoEspaco(terminal, caixa) {
  const ajuste = new FitAddon.FitAddon();
  terminal.loadAddon(ajuste);
  const ajusta = () => {
    ajuste.fit();
    // Where the text scrolled, the end of what the program wrote stays
    // in view.
    terminal.scrollToBottom();
  };
  new ResizeObserver(ajusta).observe(caixa);
  ajusta();
  return ajusta;
}

function controlaTamanho(terminal, ajusta) {
  let tamanho = tamanhoGuardado();
  const aplica = () => {
    terminal.options.fontSize = tamanho;
    ajusta();
  };
  const passo = (sentido) => () => {
    const i = TAMANHOS.indexOf(tamanho) + sentido;
    if (i < 0 || i >= TAMANHOS.length) return;
    tamanho = TAMANHOS[i];
    guardaTamanho(tamanho);
    aplica();
  };
  document.getElementById('menor').addEventListener('click', passo(-1));
  document.getElementById('maior').addEventListener('click', passo(1));
  aplica();
}

// Escape leaves the terminal, which otherwise keeps Tab for itself, for
// the first button that can be used; Tab goes on from there, and back
// into the terminal.  A lone Escape means nothing to the program, so the
// terminal loses nothing.
function escapeSaiDoTerminal(terminal) {
  terminal.attachCustomKeyEventHandler((e) => {
    if (e.key !== 'Escape') return true;
    if (e.type === 'keydown') {
      const botao = ['recomeca', 'menor'].map((id) => document.getElementById(id))
        .find((b) => !b.disabled);
      botao.focus();
    }
    return false;
  });
}

// An exercise handed out in the page's address, `bolha.html#7,3,5,1`: the
// numbers a student would type, the count first.  null when the address
// has none; { erro } when what it has is no list the program could read
// whole, in a student's words.
const MAXIMO_DO_EXERCICIO = 10000;
const LISTA_DE_INTEIROS = /^[+-]?[0-9]+(?:,[+-]?[0-9]+)*$/;

function exercicioDoEndereco(fragmento) {
  let texto = fragmento.replace(/^#/, '');
  if (texto === '') return null;
  try {
    texto = decodeURIComponent(texto);
  } catch {
    // not a list then: the test below says so
  }
  if (!LISTA_DE_INTEIROS.test(texto)) {
    return { erro: 'O endereço traz um exercício que não é uma lista de números ' +
      'inteiros separados por vírgula; a página começa vazia.' };
  }
  const numeros = texto.split(',');
  if (numeros.length > MAXIMO_DO_EXERCICIO) {
    return { erro: `O endereço traz um exercício de ${numeros.length} números, ` +
      `mas o programa lê no máximo ${MAXIMO_DO_EXERCICIO}; a página começa vazia.` };
  }
  return { numeros };
}

// The exercise of a run, to hand out: its fragment, and the whole address
// where the page comes from a site (a path on the teacher's disk means
// nothing on a student's).
function enderecoDoExercicio(numeros) {
  const fragmento = `#${numeros.join(',')}`;
  if (!/^https?:$/.test(window.location.protocol)) return fragmento;
  return window.location.href.replace(/#.*$/, '') + fragmento;
}

// Into the clipboard, or, where the browser has none for the page or
// refuses it, into a field of its own, selected for Ctrl+C; what the
// page then says.
async function copia(texto, campo) {
  try {
    await navigator.clipboard.writeText(texto);
    campo.hidden = true;
    return `Copiado: ${texto}`;
  } catch {
    campo.value = texto;
    campo.hidden = false;
    campo.focus();
    campo.select();
    return 'O navegador não deixou copiar sozinho: o exercício está no campo ' +
      'selecionado ao lado; tecle Ctrl+C para copiá-lo.';
  }
}

// The page: a terminal, the program in it, and a new run after each end.
async function principal() {
  // The terminal's own words, in the page's language.
  Terminal.strings.promptLabel = 'Entrada do terminal do programa bolha';
  Terminal.strings.tooMuchOutput =
    'Saída demais para ler: o leitor de tela a pula.';
  const terminal = new Terminal({
    convertEol: true,
    cursorBlink: true,
    fontSize: TAMANHO_INICIAL,
    scrollback: 20000,
  });
  terminal.open(document.getElementById('tela'));
  window.bolhaTerminal = terminal; // for the page's tests
  controlaTamanho(terminal,
    ajustaAoEspaco(terminal, document.getElementById('tela')));
  escapeSaiDoTerminal(terminal);
  // The transcript is given what the terminal is: the echo here, the
  // program's output in roda.
  const transcricao = new Transcricao(document.getElementById('transcricao'));
  const disciplina = new Disciplina({
    write(texto) {
      terminal.write(texto);
      transcricao.escreve(texto);
    },
  });
  terminal.onData((dados) => disciplina.recebe(dados));

  const binario = Uint8Array.from(
    atob(document.getElementById('programa').textContent.trim()),
    (c) => c.charCodeAt(0));
  const modulo = await WebAssembly.compile(binario);

  const botao = document.getElementById('recomeca');
  botao.addEventListener('click', () => disciplina.recomeca());
  const situacao = document.getElementById('situacao');
  // The view of the passes, on the numbers of the last run that read
  // them all.
  const vista = new Passadas(modulo);
  const ver = document.getElementById('ver-passadas');
  let numeros = null;
  ver.addEventListener('click', () => {
    if (numeros) vista.abre(numeros);
  });
  // The exercise in the address, typed into the first run; one changed
  // after the page opened is typed into the next run.
  const aviso = document.getElementById('exercicio-aviso');
  const avisa = (texto) => {
    aviso.textContent = texto;
    aviso.hidden = texto === '';
  };
  let exercicio = null;
  const leEndereco = () => {
    const lido = exercicioDoEndereco(window.location.hash);
    exercicio = lido?.numeros ?? null;
    avisa(lido?.erro ?? '');
  };
  leEndereco();
  window.addEventListener('hashchange', leEndereco);
  const copiar = document.getElementById('copia-exercicio');
  const campo = document.getElementById('exercicio-campo');
  copiar.addEventListener('click', async () => {
    if (numeros) avisa(await copia(enderecoDoExercicio(numeros), campo));
  });
  for (;;) {
    disciplina.comeca();
    window.bolhaEstado = undefined;
    botao.disabled = true;
    ver.hidden = true;
    copiar.hidden = true;
    campo.hidden = true;
    let escrito = '';
    let recusou = false; // the program wrote to its errors: it refused a line
    // The exercise's lines, each typed at the prompt that asks for it, as
    // a student would; a refusal stops them there, since the student
    // would type that number again, and the terminal is then the
    // student's.
    const linhas = exercicio ? [String(exercicio.length), ...exercicio] : [];
    exercicio = null;
    // Until the wait after its last line, the run is the exercise's.
    let digitando = linhas.length > 0;
    const digita = () => {
      if (!digitando) return;
      if (recusou || linhas.length === 0) digitando = false;
      if (recusou) {
        avisa('O programa recusou um número do exercício, como recusaria do ' +
          'teclado: o exercício parou aí, e o terminal é seu para digitar o resto.');
      }
      if (!digitando) return;
      const linha = linhas.shift();
      terminal.write('', () => disciplina.recebe(`${linha}\r`));
    };
    situacao.textContent = 'O programa está rodando.';
    // Backspace at the start of a row that a typed line wrapped onto goes
    // back to the end of the row before, as a console's erase does, so
    // that a line longer than a narrow terminal is erased whole.  A paste
    // comes between markers, so that the line discipline tells it from
    // keys.  (A reset ends both modes: each run sets them again.)
    terminal.write(REVERSE_WRAPAROUND + COLAGEM_DELIMITADA);
    terminal.focus();
    const estado = await roda(modulo, terminal, disciplina, transcricao,
      (t, fd) => {
        if (fd === 1) escrito += t;
        else recusou = true;
      }, digita);
    disciplina.termina();
    // A run that ended with status 0 read every number it asked for.
    numeros = estado === 0 ? numerosDaSaida(escrito) : null;
    ver.hidden = numeros === null;
    copiar.hidden = numeros === null;
    const fim = comoTerminou(estado);
    situacao.textContent =
      `${fim} Para rodar de novo, tecle Enter no terminal ou use o botão.`;
    // The terminal draws what it is given later, in order: once this line
    // is drawn, so is everything the program wrote.
    terminal.write(`\r\n[${fim} Tecle Enter para rodar de novo.]\r\n`,
      () => { window.bolhaEstado = estado; }); // for the page's tests
    botao.disabled = false;
    await disciplina.proxima(); // Enter, or the button
    terminal.reset();
    transcricao.limpa();
  }
}

principal().catch((e) => {
  document.getElementById('situacao').textContent =
    'O programa não pôde rodar neste navegador: ' + e;
});
