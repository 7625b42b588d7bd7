// Debian's browsers, headless, as the page's test and its measurement
// start them.
import { readFileSync } from 'node:fs';
import { access } from 'node:fs/promises';
import { env, exit } from 'node:process';

import puppeteer from 'puppeteer-core';

// Where Debian installs `nome` (chromium or firefox).
export function caminhoDoNavegador(nome) {
  return nome === 'firefox' ? '/usr/bin/firefox-esr' : '/usr/bin/chromium';
}

export function abreNavegador(nome) {
  const opcoes = nome === 'firefox'
    ? { browser: 'firefox', executablePath: caminhoDoNavegador(nome) }
    : {
      browser: 'chrome',
      executablePath: caminhoDoNavegador(nome),
      // As root, and on a machine with no network to ask.
      args: ['--no-sandbox', '--disable-gpu',
        '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--no-first-run'],
    };
  return puppeteer.launch({ headless: true, ...opcoes });
}

// Ends a test whose browser is not installed: skipped (77), or failed
// where CI asks for every browser.
export async function exigeNavegador(nome) {
  try {
    await access(caminhoDoNavegador(nome));
  } catch {
    console.log(`${nome} is not installed (${caminhoDoNavegador(nome)})`);
    exit(env.CI === 'true' ? 1 : 77);
  }
}

let auditoria;

// What axe-core finds on the page against WCAG 2.1's A and AA rules, one
// line each.
export async function audita(pag) {
  auditoria ??= readFileSync(
    new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
  await pag.evaluate(auditoria);
  return pag.evaluate(async () => {
    const r = await window.axe.run(document, { runOnly: { type: 'tag',
      values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } });
    return r.violations.map((v) =>
      `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}
