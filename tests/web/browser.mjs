// Starts the system's chromium headless for the browser test and the bench, and serves the
// browser build to it on 127.0.0.1. Nothing is downloaded: the browser is the one on PATH
// (or in TOMBI_CHROMIUM). TOMBI_BROWSER=firefox takes Firefox (firefox-esr or firefox on
// PATH) instead, for trying the page there by hand.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// The lines puppeteer emulates (Slow 3G …), for the bench.
export {PredefinedNetworkConditions} from 'puppeteer-core';

import {serve} from '../../tools/serve_web.mjs';

export const browserName = process.env.TOMBI_BROWSER === 'firefox' ? 'firefox' : 'chromium';

function findBrowser() {
  const chosen = browserName === 'firefox' ? process.env.TOMBI_FIREFOX : process.env.TOMBI_CHROMIUM;
  if (chosen) return chosen;
  const names = browserName === 'firefox' ?
      ['firefox-esr', 'firefox'] :
      ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];
  for (const name of names) {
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
  throw new Error(
      `no ${browserName} on PATH: install Debian's ${browserName} or name it in ` +
      `TOMBI_${browserName.toUpperCase()}`);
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
    browser: browserName === 'firefox' ? 'firefox' : 'chrome',
    executablePath: findBrowser(),
    headless: true,
    userDataDir: profile,
    args: browserName === 'chromium' ? args : [],
    // Firefox saves every download, without asking, in one folder of the profile.
    extraPrefsFirefox: {
      'browser.download.folderList': 2,
      'browser.download.dir': path.join(profile, 'downloads'),
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
    },
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close, downloads: path.join(profile, 'downloads')};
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
