// The browser version's figures: the bytes of the site's files (raw and gzip -9) and of what
// a first visit fetches until its menu stands; the time from navigation to the first complete
// menu frame in headless chromium on 127.0.0.1, cold (a fresh incognito context, nothing
// cached) and with the service worker warm (a reload of a page it keeps), each without
// throttling and with Slow 3G and a processor four times slower; and the processor time the
// page takes while the menu waits (its banner moving); Lighthouse's scores on the desktop and
// on a phone. Usage: node bench/web_bench.mjs SITE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {PredefinedNetworkConditions, serveSite, startBrowser} from '../tests/web/browser.mjs';
import {lighthouseScores} from '../tests/web/lighthouse.mjs';

const site = path.resolve(process.argv[2] ?? 'build-web/site');
const loads = Number(process.env.TOMBI_WEB_BENCH_LOADS ?? 9);
// Loads on the throttled line take seconds each.
const slowLoads = Number(process.env.TOMBI_WEB_BENCH_SLOW_LOADS ?? 3);
const sizeGoal = 100 * 1000;
const timeGoalMs = 150;
const warmSlowGoalMs = 1000;
const idleSeconds = 5;

console.log('\n== the browser ==');
let raw = 0;
let packed = 0;
let onDemand = 0;
// Every file of the site (it holds nothing else); all but the picture of the history's own
// program (tombi_picture.*, loaded when its button is pressed) are what a start needs.
const later = (name) => name.startsWith('tombi_picture.');
const names = fs.readdirSync(site, {recursive: true})
                  .filter((name) => fs.statSync(path.join(site, name)).isFile())
                  .sort();
for (const name of names) {
  const bytes = fs.readFileSync(path.join(site, name));
  const gzip = zlib.gzipSync(bytes, {level: 9}).length;
  if (later(name)) {
    onDemand += gzip;
  } else {
    raw += bytes.length;
    packed += gzip;
  }
  console.log(`${name.padEnd(22)} ${String(bytes.length).padStart(8)} bytes  ${
      String(gzip).padStart(8)} gzip${later(name) ? ' (when asked for)' : ''}`);
}
console.log(
    `${'all a start needs'.padEnd(22)} ${String(raw).padStart(8)} bytes  ${
        String(packed).padStart(8)} gzip` +
    `   (goal: at most ${sizeGoal / 1000} kB gzip: ${packed <= sizeGoal ? 'met' : 'MISSED'})`);
console.log(`${'and when asked for'.padEnd(22)} ${' '.repeat(14)} ${String(onDemand).padStart(8)} gzip`);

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

// The time to the menu of one load of `page` (a navigation, or a reload when `reload`), on
// the line `slow` chooses; also what came over the network until then, when asked.
async function menuTime(page, {slow, reload, count}) {
  await page.emulateNetworkConditions(slow ? PredefinedNetworkConditions['Slow 3G'] : null);
  await page.emulateCPUThrottling(slow ? 4 : null);
  let fetched = 0;
  const client = count ? await page.createCDPSession() : null;
  if (client) {
    await client.send('Network.enable');
    client.on('Network.loadingFinished', (event) => {
      fetched += event.encodedDataLength;
    });
  }
  if (reload) {
    await page.reload();
  } else {
    await page.goto(address);
  }
  await page.waitForFunction(() => window.tombiMenuMs !== undefined, {timeout: 120000});
  const ms = await page.evaluate(() => window.tombiMenuMs);
  if (client) await client.detach();
  return {ms, fetched};
}

function summary(times) {
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  return {
    median,
    text: `median ${median.toFixed(0)} ms (${times[0].toFixed(0)}–${
        times[times.length - 1].toFixed(0)} ms, ${times.length} loads)`,
  };
}

const {server, address} = await serveSite(site);
const {browser, close} = await startBrowser();
const figures = {};
let firstVisit = 0;
let idle = 0;
let scores = {};
try {
  for (const slow of [false, true]) {
    const cold = [];
    const warm = [];
    for (let i = 0; i < (slow ? slowLoads : loads); ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({width: 1300, height: 900});
      await page.evaluateOnNewDocument(watchForMenu);
      const first = await menuTime(page, {slow, reload: false, count: i === 0 && !slow});
      cold.push(first.ms);
      if (first.fetched) firstVisit = first.fetched;
      // The worker warm: it keeps the site and controls the page.
      await page.emulateNetworkConditions(null);
      await page.emulateCPUThrottling(null);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 60000});
      warm.push((await menuTime(page, {slow, reload: true})).ms);
      await context.close();
    }
    const line = slow ? 'Slow 3G, 4× slower processor' : 'no throttling';
    figures[line] = {cold: summary(cold), warm: summary(warm)};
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
  scores = await lighthouseScores(browser, address);
} finally {
  await close();
  server.close();
}
console.log(`a first visit fetches ${firstVisit} bytes until its menu stands (gzip on the wire)` +
            `   (goal: at most ${sizeGoal / 1000} kB: ${firstVisit <= sizeGoal ? 'met' : 'MISSED'})`);
for (const [line, {cold, warm}] of Object.entries(figures)) {
  console.log(`navigation to the first menu frame, ${line}:`);
  const coldGoal = line === 'no throttling' ?
      `   (goal: at most ${timeGoalMs} ms: ${cold.median <= timeGoalMs ? 'met' : 'MISSED'})` :
      '';
  console.log(`  cold (nothing kept):  ${cold.text}${coldGoal}`);
  const warmGoal = line === 'no throttling' ?
      '' :
      `   (goal: at most ${warmSlowGoalMs} ms: ${warm.median <= warmSlowGoalMs ? 'met' : 'MISSED'})`;
  console.log(`  the worker warm:      ${warm.text}${warmGoal}`);
}
console.log(`the idle menu: ${(idle * 100).toFixed(1)} % of one core over ${idleSeconds} s`);
for (const [form, score] of Object.entries(scores)) {
  console.log(`Lighthouse, ${form}: performance ${score.performance}, accessibility ${
      score.accessibility}, best practices ${score['best-practices']}, SEO ${score.seo}, ` +
              `layout shift ${score.layoutShift.toFixed(3)}` +
              (score.failed.length > 0 ? ` (below 90: ${score.failed.join(', ')})` : ''));
}
