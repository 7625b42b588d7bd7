// Makes the one self-contained page: the template with the terminal
// widget's code and style, its addon that fits it to its box, the page's
// script and the program (base64) put in its place, so that the file opens from disk as well as from a
// server, with nothing else to fetch.
//
//   node monta.mjs PROGRAM.wasm OUT.html
import { readFile, writeFile } from 'node:fs/promises';
import { argv, exit } from 'node:process';

const [programa, destino] = argv.slice(2);
if (!programa || !destino) {
  console.error('usage: monta.mjs PROGRAM.wasm OUT.html');
  exit(2);
}
const aqui = new URL('.', import.meta.url);
const le = (caminho) => readFile(new URL(caminho, aqui), 'utf8');

// Inside <script> and <style> only the text "</" followed by the element's
// name ends them early.
const protege = (texto, elemento) =>
  texto.replaceAll(new RegExp(`</(${elemento})`, 'gi'), '<\\/$1');

// A module as a classic script, for a page that opens from disk (where a
// browser fetches no module): its body in a function of its own, the
// names it exports the script's only globals.  It must import nothing.
function comoScript(texto, nome) {
  const exportados = [...texto.matchAll(/^export (?:class|function|const) (\w+)/gm)]
    .map((m) => m[1]);
  const corpo = texto.replace(/^export (?=class|function|const)/gm, '');
  if (/^\s*(import|export)\b/m.test(corpo)) {
    console.error(`monta.mjs: ${nome} has an import or an export that is not a declaration`);
    exit(1);
  }
  const nomes = exportados.join(', ');
  return `const { ${nomes} } = (() => {\n'use strict';\n${corpo}\n` +
    `return { ${nomes} };\n})();\n`;
}

// Each package inlined carries its licence's notice, as MIT asks of every
// copy: a /*! */ comment, the kind minifiers keep, before its code.
async function aviso(pacote) {
  const { version } = JSON.parse(await le(`node_modules/${pacote}/package.json`));
  const licenca = (await le(`node_modules/${pacote}/LICENSE`)).trim();
  if (licenca.includes('*/')) {
    console.error(`monta.mjs: ${pacote}'s LICENSE would end its comment`);
    exit(1);
  }
  return `/*! ${pacote} ${version}\n\n${licenca}\n*/\n`;
}

// The reference's loops, as they stand in its source, each line marked
// with its part in a step: the loop of the passes, the loop of the pairs,
// the comparison, the exchange.  The build fails if one is not found.
function referencia(texto) {
  const linhas = texto.split('\n');
  const inicio = linhas.findIndex((l) => /^\s*for \(.*passo/.test(l));
  const laco = [];
  let abertas = 0;
  for (let i = inicio; i >= 0 && i < linhas.length; ++i) {
    laco.push(linhas[i]);
    abertas += (linhas[i].match(/{/g) ?? []).length - (linhas[i].match(/}/g) ?? []).length;
    if (abertas === 0) break;
  }
  const papeis = [['passada', /for \(.*passo/], ['par', /for \(.*\bj\b/],
    ['compara', /^\s*if \(/], ['troca', /swap\(/]];
  const recuo = Math.min(...laco.filter((l) => l.trim()).map((l) => l.match(/^ */)[0].length));
  const achados = new Set();
  const html = laco.map((l) => {
    const papel = papeis.find(([, r]) => r.test(l))?.[0];
    if (papel) achados.add(papel);
    const t = l.slice(recuo).replaceAll('&', '&amp;').replaceAll('<', '&lt;')
      .replaceAll('>', '&gt;');
    return papel ? `<span data-papel="${papel}">${t}</span>` : `<span>${t}</span>`;
  }).join('');
  if (achados.size !== papeis.length) {
    console.error('monta.mjs: the loops of src/ordena/referencia.hpp are not as the page shows them');
    exit(1);
  }
  return html;
}

const partes = {
  '/*XTERM_CSS*/': protege(await le('node_modules/@xterm/xterm/css/xterm.css'), 'style'),
  '/*XTERM_JS*/': protege(await aviso('@xterm/xterm') +
    await le('node_modules/@xterm/xterm/lib/xterm.js'), 'script'),
  '/*FIT_JS*/': protege(await aviso('@xterm/addon-fit') +
    await le('node_modules/@xterm/addon-fit/lib/addon-fit.js'), 'script'),
  '/*LINHA_JS*/': protege(comoScript(await le('linha.mjs'), 'linha.mjs'), 'script'),
  '/*PASSADAS_JS*/': protege(await le('passadas.js'), 'script'),
  '/*REFERENCIA*/': referencia(await le('../src/ordena/referencia.hpp')),
  '/*TERMINAL_JS*/': protege(await le('terminal.js'), 'script'),
  '/*BOLHA_WASM*/': (await readFile(programa)).toString('base64'),
};
let pagina = await le('bolha.html');
for (const [marca, texto] of Object.entries(partes)) {
  if (!pagina.includes(marca)) {
    console.error(`monta.mjs: ${marca} is not in bolha.html`);
    exit(1);
  }
  // A function, so that "$" in the text is not taken for a pattern.
  pagina = pagina.replace(marca, () => texto);
}
await writeFile(destino, pagina);
