// bolha in a browser terminal: the WASI program, made resumable by
// Asyncify, runs in an xterm.js terminal that behaves like a console's
// (echo, Backspace on the line being typed, Enter sends it, Ctrl-D ends
// the input, Ctrl-C stops the program): the Linha of web/linha.mjs,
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
const ERRO_SEM_SUPORTE = 52; // ENOSYS
const ERRO_NAO_BUSCA = 70; // ESPIPE
const TIPO_DISPOSITIVO_DE_CARACTERES = 2;
const DIREITO_LER = 1n << 1n;
const DIREITO_ESCREVER = 1n << 6n;
const DIREITO_ESPERAR = 1n << 27n;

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

// One run of the program in `terminal`; resolves to its exit status
// (130 when stopped by Ctrl-C, as a shell reports it).
async function roda(modulo, terminal, linha) {
  let instancia = null;
  let dados = 0; // Asyncify's buffer in the program's memory
  let rebobinando = false;
  const decodificadores = [null, new TextDecoder(), new TextDecoder()];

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
      if (linha.interrompido) throw new Saida(130);
      if (!linha.temAlgo()) {
        // Nothing typed yet: unwind, wait, and come back here.
        const m = memoria();
        m.setUint32(dados, dados + 8, true);
        m.setUint32(dados + 4, dados + TAMANHO_DA_PILHA_SALVA, true);
        instancia.exports.asyncify_start_unwind(dados);
        return ERRO_NENHUM;
      }
      // At most one line, spread over the buffers in order.
      const lista = buffers(iovs, quantos);
      const parte = linha.tira(lista.reduce((s, [, tamanho]) => s + tamanho, 0));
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
        terminal.write(decodificadores[fd].decode(parte, { stream: true }));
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
    // Only asked for when a read says "not now", which this one never does.
    poll_oneoff() {
      return ERRO_SEM_SUPORTE;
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
      window.bolhaEsperando = true; // for the page's tests
      await linha.espera();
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
    window.bolhaSaiuEm = performance.now(); // for the page's measurements
  }
}

// The page: a terminal, the program in it, and a new run after each end.
async function principal() {
  const terminal = new Terminal({
    convertEol: true,
    cursorBlink: true,
    fontSize: 16,
    rows: 30,
    scrollback: 20000,
  });
  terminal.open(document.getElementById('terminal'));
  window.bolhaTerminal = terminal; // for the page's tests
  const linha = new Linha(terminal);
  terminal.onData((dados) => linha.recebe(dados));

  const binario = Uint8Array.from(
    atob(document.getElementById('programa').textContent.trim()),
    (c) => c.charCodeAt(0));
  const modulo = await WebAssembly.compile(binario);

  const botao = document.getElementById('recomeca');
  botao.addEventListener('click', () => linha.recomeca());
  const situacao = document.getElementById('situacao');
  for (;;) {
    linha.comeca();
    window.bolhaEstado = undefined;
    botao.disabled = true;
    situacao.textContent = 'O programa está rodando.';
    terminal.focus();
    const estado = await roda(modulo, terminal, linha);
    linha.termina();
    situacao.textContent =
      `O programa terminou (estado de saída ${estado}).`;
    // The terminal draws what it is given later, in order: once this line
    // is drawn, so is everything the program wrote.
    terminal.write(
      `\r\n[fim, estado ${estado}: tecle Enter para rodar de novo]\r\n`,
      () => { window.bolhaEstado = estado; }); // for the page's tests
    botao.disabled = false;
    await linha.proxima(); // Enter, or the button
    terminal.reset();
  }
}

principal().catch((e) => {
  document.getElementById('situacao').textContent =
    'O programa não pôde rodar neste navegador: ' + e;
});
