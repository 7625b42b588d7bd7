// Debian's browsers, headless, as the page's test and its measurement
// start them.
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
