// Starts the system's chromium headless for the browser test and the bench, and serves the
// browser build to it on 127.0.0.1. Nothing is downloaded: the browser is the one on PATH
// (or in TOMBI_CHROMIUM).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {serve} from '../../tools/serve_web.mjs';

export function findChromium() {
  const chosen = process.env.TOMBI_CHROMIUM;
  if (chosen) return chosen;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
    for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium or set TOMBI_CHROMIUM');
}

// A fresh profile each time; the flags keep chromium off the network it would otherwise try
// to reach at start. Its sandbox refuses to run as root, and only then is it switched off.
export async function startBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tombi-chromium-'));
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}

export async function serveSite(folder) {
  if (!fs.existsSync(path.join(folder, 'index.html')) ||
      !fs.existsSync(path.join(folder, 'tombi.wasm'))) {
    throw new Error(
        `no browser build in ${folder}: run make web (or emcmake cmake -DTOMBI_WEB=ON)`);
  }
  const server = await serve(folder, 0);
  return {server, address: `http://127.0.0.1:${server.address().port}/`};
}
