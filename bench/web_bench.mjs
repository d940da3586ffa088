// The browser version's figures: the bytes of the site's files (raw and gzip -9), the time
// from navigation to the first complete menu frame in headless chromium on 127.0.0.1, each
// load in a fresh incognito context (nothing cached), and the processor time the page takes
// while the menu waits (its banner moving). Usage: node bench/web_bench.mjs SITE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {serveSite, startBrowser} from '../tests/web/browser.mjs';

const site = path.resolve(process.argv[2] ?? 'build-web/site');
const loads = Number(process.env.TOMBI_WEB_BENCH_LOADS ?? 9);
const sizeGoal = 100 * 1000;
const timeGoalMs = 150;
const idleSeconds = 5;

console.log('\n== the browser ==');
let raw = 0;
let packed = 0;
// Every file of the site (it holds nothing else), as a first load fetches them.
const names = fs.readdirSync(site, {recursive: true})
                  .filter((name) => fs.statSync(path.join(site, name)).isFile())
                  .sort();
for (const name of names) {
  const bytes = fs.readFileSync(path.join(site, name));
  const gzip = zlib.gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  packed += gzip;
  console.log(`${name.padEnd(22)} ${String(bytes.length).padStart(8)} bytes  ${
      String(gzip).padStart(8)} gzip`);
}
console.log(
    `${'all'.padEnd(22)} ${String(raw).padStart(8)} bytes  ${String(packed).padStart(8)} gzip` +
    `   (goal: at most ${sizeGoal / 1000} kB gzip: ${packed <= sizeGoal ? 'met' : 'MISSED'})`);

// The menu is complete when the text mirror, which every present updates together with the
// canvas, first holds its last item.
function watchForMenu() {
  document.addEventListener('DOMContentLoaded', () => {
    const mirror = document.getElementById('screen-text');
    const observer = new MutationObserver(() => {
      if (window.tombiMenuMs === undefined && mirror.textContent.includes('Vége')) {
        window.tombiMenuMs = performance.now();
        observer.disconnect();
      }
    });
    observer.observe(mirror, {childList: true, characterData: true, subtree: true});
  });
}

const {server, address} = await serveSite(site);
const {browser, close} = await startBrowser();
const times = [];
let idle = 0;
try {
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1300, height: 900});
    await page.evaluateOnNewDocument(watchForMenu);
    await page.goto(address);
    await page.waitForFunction(() => window.tombiMenuMs !== undefined, {timeout: 20000});
    times.push(await page.evaluate(() => window.tombiMenuMs));
    await context.close();
  }
  // The menu left alone: the page's main thread's busy time over a few seconds.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(
      () => document.getElementById('screen-text').textContent.includes('Vége'), {timeout: 20000});
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const busy = async () => (await client.send('Performance.getMetrics'))
                               .metrics.find((metric) => metric.name === 'TaskDuration')
                               .value;
  const before = await busy();
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  idle = ((await busy()) - before) / idleSeconds;
  await context.close();
} finally {
  await close();
  server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(
    `navigation to the first menu frame over ${loads} cold loads: median ${
        median.toFixed(0)} ms, ` +
    `fastest ${times[0].toFixed(0)} ms, slowest ${times[times.length - 1].toFixed(0)} ms` +
    `   (goal: at most ${timeGoalMs} ms: ${median <= timeGoalMs ? 'met' : 'MISSED'})`);
console.log(`the idle menu: ${(idle * 100).toFixed(1)} % of one core over ${idleSeconds} s`);
