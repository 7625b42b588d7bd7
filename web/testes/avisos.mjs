// The page carries the licence notice of each package it inlines, every
// runtime dependency in web/package.json (the others are the tests'
// tools): the whole LICENSE text as npm installed it, its copyright lines
// among them.
//
//   node avisos.mjs PAGE.html
import { readFile } from 'node:fs/promises';
import { argv, exit } from 'node:process';

const aqui = new URL('../', import.meta.url);
const le = (caminho) => readFile(new URL(caminho, aqui), 'utf8');
const pagina = await readFile(argv[2], 'utf8');
const { dependencies } = JSON.parse(await le('package.json'));
let falhou = false;
for (const pacote of Object.keys(dependencies)) {
  const licenca = (await le(`node_modules/${pacote}/LICENSE`)).trim();
  const direitos = licenca.split('\n').filter((l) => /^Copyright/.test(l));
  if (direitos.length === 0) {
    console.error(`avisos.mjs: ${pacote}'s LICENSE has no copyright line`);
    falhou = true;
  }
  for (const linha of direitos) {
    if (!pagina.includes(linha)) {
      console.error(`avisos.mjs: the page lacks ${pacote}'s "${linha}"`);
      falhou = true;
    }
  }
  if (!pagina.includes(licenca)) {
    console.error(`avisos.mjs: the page lacks ${pacote}'s licence text`);
    falhou = true;
  }
}
if (falhou) exit(1);
console.log(`avisos.mjs: ${Object.keys(dependencies).join(', ')}: notices present`);
