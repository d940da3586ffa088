// The page `tombi --analyse --html` writes, opened in headless chromium at a phone's and a
// desktop's size: it loads without a console error or a request, fits the width, and holds
// one series of each chart for every player name of the file.
//
//   node tests/web/report_page_test.mjs TOMBI FILE.hst
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {startBrowser} from './browser.mjs';

const [tombi, history] = process.argv.slice(2);
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tombi-report-'));
const pagePath = path.join(folder, 'report.html');
// The page names the file it read: a long path without a blank still fits a phone's width.
const kept = path.join(folder, 'thegameswekeptthroughthelongwinterevenings');
fs.mkdirSync(kept);
const keptHistory = path.join(kept, path.basename(history));
fs.copyFileSync(history, keptHistory);
fs.writeFileSync(pagePath, execFileSync(tombi, ['--analyse', '--html', keptHistory]));
const shots = process.env.TOMBI_WEB_SCREENSHOTS;

const {browser, close} = await startBrowser();
try {
  for (const size of [{width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                      {width: 1280, height: 800}]) {
    const page = await browser.newPage();
    const problems = [];
    page.on('console', (message) => problems.push(`console: ${message.text()}`));
    page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
    page.on('request', (request) => {
      if (!request.url().startsWith('file:')) problems.push(`request: ${request.url()}`);
    });
    await page.setViewport(size);
    await page.goto(`file://${pagePath}`, {waitUntil: 'load'});
    const seen = await page.evaluate(() => ({
      names: [...document.querySelectorAll('section h2')].map((h) => h.textContent),
      totals: [...document.querySelectorAll('section')].map(
          (s) => s.querySelectorAll('.total:is(polyline, circle)').length),
      costs: [...document.querySelectorAll('section')].map((s) => s.querySelectorAll('.cost').length),
      rows: [...document.querySelectorAll('section')].map((s) => s.querySelectorAll('rect.mine').length),
      records: document.querySelectorAll('table tr').length - 1,
      overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      scripts: document.scripts.length,
    }));
    assert.deepEqual(problems, [], `${size.width}: ${problems.join('; ')}`);
    assert.deepEqual([...seen.names].sort(), ['Bodza', 'Gép', 'Mazsola'], 'a section for each name');
    assert.deepEqual(seen.totals, [1, 1, 1], 'one series of totals a name');
    assert.deepEqual(seen.costs, [1, 1, 1], 'one series of points given away a name');
    assert.deepEqual(seen.rows, [10, 10, 10], 'a bar for each row');
    assert.equal(seen.records, 10, 'the ten best totals');
    assert.equal(seen.overflow, 0, `${size.width}: the page is wider than the window`);
    assert.equal(seen.scripts, 0);
    if (shots) {
      await page.screenshot({path: path.join(shots, `report-${size.width}.png`)});
    }
    await page.close();
  }
  console.log('the report page: 2 sizes, 3 names, no console error');
} finally {
  await close();
  fs.rmSync(folder, {recursive: true, force: true});
}
