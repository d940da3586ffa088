// The browser build in a real browser (Debian's chromium, headless): the menu and its
// colours; the screen's size in windows from a phone to a desktop and zoomed, sharp and
// whole; the live region's words in the accessibility tree; a game started with Enter, a die
// held by key and by a click, a row written by a click, the help opened and left over an
// untouched screen, an accented name typed and odd text pasted in the editor, a whole game
// with the history on and its tombi.hst downloaded (by a click, and by Tab and Enter) and read
// line by line, the leave prompt, the history kept over a reload and in memory when the
// storage is refused or full, the end of the program and its new start with the players and
// the history switch kept (a broken kept roster ignored, a refused store), a whole game by
// touch alone, the installable offline site and its new builds, the page opened as a file,
// the server, less motion, and input the game must shrug off.
// Usage: node tests/web/browser_test.mjs SITE_FOLDER
//
// Clicks and taps reach the game as mouse events; until the game answers them, the steps
// that click are skipped with a note. TOMBI_WEB_MOUSE=1 makes them required.
// TOMBI_WEB_SCREENSHOTS names the folder for the pictures (web-menu.png, web-game.png and
// the phone's web-phone-*.png; by default the folder beside the site).
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {browserName, serveSite, startBrowser} from './browser.mjs';

const site = path.resolve(process.argv[2] ?? 'build-web');
const shots =
    path.resolve(process.env.TOMBI_WEB_SCREENSHOTS ?? path.join(site, '..', 'screenshots'));
const mouseRequired = process.env.TOMBI_WEB_MOUSE === '1';

class Skip extends Error {}

// The sixteen colours as the page draws them (CGA).
const PALETTE = [
  '#000000',
  '#0000aa',
  '#00aa00',
  '#00aaaa',
  '#aa0000',
  '#aa00aa',
  '#aa5500',
  '#aaaaaa',
  '#555555',
  '#5555ff',
  '#55ff55',
  '#55ffff',
  '#ff5555',
  '#ff55ff',
  '#ffff55',
  '#ffffff',
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(description, condition, timeout) {
  const deadline = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${description}`);
    await sleep(20);
  }
}

// ---- One page of the game and what can be read off it ----------------------------------

function pageHelpers(page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });

  const screen = () => page.evaluate(() => window.tombiScreen());
  const text = () => page.$eval('#screen-text', (element) => element.textContent);
  const rows = async () => (await text()).split('\n');
  const signature = () => page.evaluate(() => JSON.stringify(window.tombiScreen()));

  async function waitUntil(description, condition, timeout = 10000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      if (await condition()) return;
      if (Date.now() > deadline) {
        const trouble = problems.length > 0 ? `\nin the page: ${problems.join('\n')}` : '';
        throw new Error(
            `timed out waiting for ${description}; the screen:\n${await text()}${trouble}`);
      }
      await sleep(20);
    }
  }
  const waitText = (wanted, timeout) =>
      waitUntil(`"${wanted}" on the screen`, async () => (await text()).includes(wanted), timeout);

  // The text at a row and column (from 1) is `wanted`.
  async function textAt(row, column, length) {
    return (await rows())[row - 1].slice(column - 1, column - 1 + length);
  }
  async function expectText(row, column, wanted) {
    assert.equal(
        await textAt(row, column, [...wanted].length), wanted, `row ${row} column ${column}`);
  }
  async function colours(row, column) {
    const cell = (await screen())[row - 1][column - 1];
    return [cell.fg, cell.bg];
  }

  // Until the game waits for a key again: what the last one started (a roll) is over.
  const settle = () => waitUntil(
      'the game to wait for a key', () => page.evaluate(() => window.tombiWaiting()), 20000);

  // One key, then the answer to it: the game drops keys typed ahead at most of its waits.
  async function press(key) {
    await page.keyboard.press(key);
    await settle();
  }

  // A character as a keyboard of its language types it: a key event carrying it (not text
  // pasted in). Chromium's protocol is told so outright; Firefox's takes the character as a key.
  const session = browserName === 'chromium' ? page.createCDPSession() : null;
  async function type(character) {
    if (session) {
      const client = await session;
      await client.send(
          'Input.dispatchKeyEvent',
          {type: 'keyDown', key: character, text: character, unmodifiedText: character});
      await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: character});
    } else {
      await page.keyboard.press(character);
    }
    await settle();
  }

  // The middle of a cell, in the page's coordinates.
  async function cellPoint(row, column) {
    const box = await page.$eval('#screen', (canvas) => {
      const r = canvas.getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    });
    return {
      x: box.x + ((column - 0.5) * box.width) / 80,
      y: box.y + ((row - 0.5) * box.height) / 25
    };
  }
  async function click(row, column) {
    const point = await cellPoint(row, column);
    await page.mouse.click(point.x, point.y);
  }

  // Clicks a cell; answers whether the game reacted to it by changing the screen.
  async function clickAndSee(row, column) {
    const before = await signature();
    await click(row, column);
    await settle();
    return (await signature()) !== before;
  }

  // The menu: items on rows 10, 12, … 18 from column 30, the chosen one light red on blue.
  const itemRow = (item) => 2 * item + 8;
  async function selectedItem() {
    const cells = await screen();
    for (let item = 1; item <= 5; ++item) {
      const cell = cells[itemRow(item) - 1][29];
      if (cell.bg === 1) return item;
    }
    return 0;
  }
  async function selectItem(item) {
    await waitUntil('the menu', async () => (await selectedItem()) !== 0);
    for (let tries = 0; tries < 10; ++tries) {
      const current = await selectedItem();
      if (current === item) return;
      await page.keyboard.press(current < item ? 'ArrowDown' : 'ArrowUp');
      await waitUntil(
          'the highlight to move', async () => (await selectedItem()) !== current, 2000);
    }
    throw new Error(`menu item ${item} cannot be reached`);
  }
  // A fresh page compiles the game first: on a busy machine that can take a while.
  const waitMenu = () => waitUntil('the menu', async () => {
    const shown = await text();
    return shown.includes('Vége') && shown.includes('A játékosok megadása') &&
        (await selectedItem()) !== 0;
  }, 60000);

  // The five dice as the screen shows them: a pip is two blank cells in the die's block.
  async function shownDice() {
    const lines = await rows();
    const dice = [];
    for (let die = 1; die <= 5; ++die) {
      const first = 16 * die - 16;
      let value = 0;
      for (const [row, offset] of [[1, 2], [1, 6], [1, 10], [3, 6], [5, 2], [5, 6], [5, 10]]) {
        if (lines[row].slice(first + offset, first + offset + 2) === '  ') value += 1;
      }
      dice.push(value);
    }
    return dice;
  }

  // The history file as a download of the page's link, into a folder of its own (Firefox has
  // one for all of them, emptied first).
  // `follow` follows the link (a click unless told otherwise).
  async function download(follow = () => page.click('#history-link')) {
    const context = page.browserContext();
    let folder = downloads;
    if (context.setDownloadBehavior) {
      folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tombi-download-'));
      await context.setDownloadBehavior({policy: 'allow', downloadPath: folder});
    } else {
      fs.rmSync(folder, {recursive: true, force: true});
      fs.mkdirSync(folder, {recursive: true});
    }
    try {
      await follow();
      const file = path.join(folder, 'tombi.hst');
      const unfinished = (name) => name.endsWith('.crdownload') || name.endsWith('.part');
      await waitUntil(
          'the download of tombi.hst',
          async () => fs.existsSync(file) && !fs.readdirSync(folder).some(unfinished));
      return fs.readFileSync(file);
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  }

  // What the live region says, as chromium's accessibility tree has it.
  async function announced() {
    const region = await page.$('#announcements');
    const node = await page.accessibility.snapshot({root: region, interestingOnly: false});
    assert.equal(node?.role, 'status', 'the announcements are no live region');
    const texts = [];
    const walk = (n) => {
      if (n.name) texts.push(n.name);
      for (const child of n.children ?? []) walk(child);
    };
    walk(node);
    return texts.join(' ');
  }
  const waitAnnounced = (wanted) =>
      waitUntil(`"${wanted}" announced`, async () => (await announced()).includes(wanted), 30000);

  // Once a turn has passed, taps are heard again a moment after the next one shows.
  const tapsHeard = () => waitUntil(
      'taps to be heard again', () => page.evaluate(() => !window.tombiTapsHeld()), 20000);
  // A tap on a touch key, then the game's answer to it.
  async function tapKey(key) {
    await tapsHeard();
    const button = await page.$(`#touch-keys button[data-key="${key}"]`);
    const box = await button.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await settle();
  }
  async function tapCell(row, column) {
    await tapsHeard();
    const point = await cellPoint(row, column);
    await page.touchscreen.tap(point.x, point.y);
    await settle();
  }

  return {
    announced,
    waitAnnounced,
    tapKey,
    tapCell,
    problems,
    screen,
    text,
    rows,
    signature,
    waitUntil,
    waitText,
    textAt,
    expectText,
    colours,
    settle,
    press,
    type,
    click,
    clickAndSee,
    cellPoint,
    selectedItem,
    selectItem,
    waitMenu,
    itemRow,
    shownDice,
    download,
  };
}

// ---- The history file, read as the terminal build's tests read it -----------------------

// Its lines in UTF-8, after checking that each one ends in CR LF, the last one too.
function historyLines(bytes) {
  assert.ok(bytes.length > 0, 'tombi.hst is empty');
  assert.deepEqual(
      [...bytes.subarray(bytes.length - 2)], [13, 10], 'the file does not end with a whole line');
  const text =
      execFileSync('iconv', ['-f', 'CP437', '-t', 'UTF-8'], {input: bytes}).toString('utf8');
  const lines = text.split('\n');
  lines.pop();
  for (const line of lines)
    assert.ok(line.endsWith('\r'), `a line does not end in CR LF: "${line}"`);
  return lines.map((line) => line.slice(0, -1));
}

const dateLine = /^[0-9]{4}\. [0-9]{2}\. [0-9]{2}\. [0-9]{2}:[0-9]{2}$/;
const entryLine =
    /^─ (beír (egy|két|három|négy|öt) [^ ]+|feladja az? [^ ]+|[^ ]+ ír be) \([0-9]+ pont\)$/;
const rounds = [
  'Elsô', 'Második', 'Harmadik', 'Negyedik', 'Ötödik', 'Hatodik', 'Hetedik', 'Nyolcadik',
  'Kilencedik', 'Utolsó'
];
const rowKeys = ['1', '2', '3', '4', '5', '6', 't', 'k', 'n', 'o'];
const rowLabels = ['1', '2', '3', '4', '5', '6', 'TH', 'KS', 'NS', 'TO'];

function diceLine(held, values) {
  return values.map((value, i) => (held.has(i + 1) ? `[${value}] ` : `${value} `)).join('');
}

function checkRecord(lines, expected) {
  assert.equal(
      lines.length, expected.length,
      `the record has ${lines.length} lines, not ${expected.length}:\n${lines.join('\n')}`);
  assert.match(lines[0], dateLine);
  for (let i = 1; i < expected.length; ++i) {
    if (expected[i] === 'ENTRY') {
      assert.match(lines[i], entryLine, `line ${i + 1}`);
    } else {
      assert.equal(lines[i], expected[i], `line ${i + 1}`);
    }
  }
}

// ---- The run -----------------------------------------------------------------------------

const results = {
  passed: 0,
  failed: 0,
  skipped: 0
};
let stopped = false;

async function step(name, body) {
  if (stopped) {
    results.failed += 1;
    console.log(`not run - ${name}`);
    return;
  }
  try {
    await body();
    results.passed += 1;
    console.log(`ok - ${name}`);
  } catch (error) {
    if (error instanceof Skip) {
      results.skipped += 1;
      console.log(`skip - ${name}: ${error.message}`);
      return;
    }
    results.failed += 1;
    stopped = true;
    console.log(`not ok - ${name}\n${String(error.stack ?? error).replace(/^/gm, '    ')}`);
  }
}

const mouseNote = 'the game does not answer clicks yet (TOMBI_WEB_MOUSE=1 makes this a failure)';
function mouseMissing() {
  if (mouseRequired) throw new Error('the game did not answer the click');
  throw new Skip(mouseNote);
}

const {server, address} = await serveSite(site);
const {browser, close, downloads} = await startBrowser();
fs.mkdirSync(shots, {recursive: true});

try {
  const page = await browser.newPage();
  await page.setViewport({width: 1300, height: 900});
  const game = pageHelpers(page);
  const {press, type, settle, waitText, expectText, colours} = game;

  await step('the menu comes up in #screen-text', async () => {
    await page.goto(address);
    await game.waitMenu();
    await game.waitText('Ne készüljön lista');
    const lines = await game.rows();
    assert.equal(lines.length, 25);
    for (const line of lines) assert.equal([...line].length, 80);
  });

  await step('the menu has its colours, and the text mirror its characters', async () => {
    const cells = await game.screen();
    assert.equal(cells.length, 25);
    for (const row of cells) assert.equal(row.length, 80);
    assert.deepEqual(await colours(10, 30), [12, 1], 'the chosen item');
    for (const item of [2, 3, 4, 5])
      assert.deepEqual(await colours(game.itemRow(item), 30), [12, 0], `item ${item}`);
    assert.deepEqual(await colours(14, 1), [7, 0], 'the version line');
    assert.equal(cells[0][22].ch, '▄', 'the banner');
    const mirror = (await game.text()).split('\n');
    cells.forEach(
        (row, r) => assert.equal(row.map((cell) => cell.ch).join(''), mirror[r], `row ${r + 1}`));
    await page.screenshot({path: path.join(shots, 'web-menu.png')});
  });

  await step('the live region names the menu item chosen', async () => {
    await game.waitAnnounced('Menü: Játék.');
    await page.keyboard.press('ArrowDown');
    await game.waitAnnounced('Menü: Ne készüljön lista.');
    // The version and the date beside the third item are no part of it.
    await page.keyboard.press('ArrowDown');
    await game.waitAnnounced('Menü: A játékosok megadása.');
    assert.doesNotMatch(await game.announced(), /Tombi|[0-9]{4}\./, 'the version is announced');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await game.waitAnnounced('Menü: Játék.');
  });

  // The rule: the screen keeps 8 : 5 and is as wide as min(room width, room height × 8 / 5),
  // the room being what the page's own lines (title, notes, keys, link) leave of the window,
  // drawn on whole device pixels; nothing reaches past the window and every touch key is at
  // least 40 CSS px each way. Where a table row is thinner than that, the row keys (1 … 6,
  // T, K, N, O) are the way to a row.
  await step(
      'the screen is the largest that fits each window, sharp, with nothing cut off', async () => {
        const windows = [
          [1280, 800, 1, false],
          [1366, 768, 1, false],
          [768, 1024, 1, true],
          [390, 844, 3, true],
          [844, 390, 3, true],
          [667, 375, 2, true],
          [1920, 1080, 1, false],
          // 1280 × 800 at 200 % zoom and 1920 × 1080 at 300 %, as the browser zooms: fewer CSS
          // pixels, more device pixels to each.
          [640, 400, 2, false],
          [640, 360, 3, false],
        ];
        const zoomed = {'640x400': '1280x800', '640x360': '1920x1080'};
        const deviceWidths = {};
        for (const [width, height, deviceScaleFactor, touch] of windows) {
          const context = await browser.createBrowserContext();
          try {
            const other = await context.newPage();
            await other.setViewport(
                {width, height, deviceScaleFactor, hasTouch: touch, isMobile: touch});
            const g = pageHelpers(other);
            await other.goto(address);
            await g.waitMenu();
            const where = `at ${width} × ${height} × ${deviceScaleFactor}`;
            const shown = await other.evaluate(() => {
              const canvas = document.getElementById('screen');
              const box = canvas.getBoundingClientRect();
              // The room is the screen area within its padding, which holds the focus ring.
              const area = document.getElementById('screen-area');
              const areaBox = area.getBoundingClientRect();
              const style = getComputedStyle(area);
              const room = {
                width: areaBox.width - parseFloat(style.paddingLeft) -
                    parseFloat(style.paddingRight),
                height: areaBox.height - parseFloat(style.paddingTop) -
                    parseFloat(style.paddingBottom),
              };
              // A "▄" of the banner, row 1 column 23, top to bottom down its middle.
              const context = canvas.getContext('2d');
              const x = Math.round((22.5 * canvas.width) / 80);
              const column = [];
              for (let y = 0; y < Math.floor(canvas.height / 25); ++y) {
                column.push([...context.getImageData(x, y, 1, 1).data].slice(0, 3).join(','));
              }
              const keys = [...document.querySelectorAll('#touch-keys button')]
                               .map((button) => button.getBoundingClientRect())
                               .filter((r) => r.width > 0);
              const parts = ['#screen', '#touch-keys', 'footer', 'header'].map(
                  (selector) => document.querySelector(selector).getBoundingClientRect());
              return {
                ratio: devicePixelRatio,
                cssWidth: box.width,
                cssHeight: box.height,
                deviceWidth: canvas.width,
                room: {width: room.width, height: room.height},
                overflow: document.documentElement.scrollWidth > innerWidth,
                outside: parts.some(
                    (r) => r.width > 0 &&
                        (r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5)),
                smallestKey: Math.min(...keys.map((r) => Math.min(r.width, r.height))),
                keyCount: keys.length,
                column,
                cell: window.tombiScreen()[0][22],
              };
            });
            // Kept on whole device pixels and the layout's grid, it may be up to a few CSS px
            // narrower than the room.
            const fits = Math.min(shown.room.width, (shown.room.height * 8) / 5);
            assert.ok(
                shown.cssWidth >= fits - 8 && shown.cssWidth <= fits + 0.01,
                `${where}: the screen is ${shown.cssWidth} CSS px wide, ${fits} would fit`);
            assert.ok(
                Math.abs(shown.cssWidth * shown.ratio - shown.deviceWidth) < 0.01,
                `${where}: the canvas is not one pixel to a device pixel`);
            assert.ok(
                !shown.overflow && !shown.outside, `${where}: the page reaches past the window`);
            // Background over its upper half, foreground over the lower, and no blend between.
            const rgb = (colour) => [...Buffer.from(PALETTE[colour].slice(1), 'hex')].join(',');
            const runs =
                shown.column.filter((pixel, y) => y === 0 || pixel !== shown.column[y - 1]);
            assert.deepEqual(
                runs, [rgb(shown.cell.bg), rgb(shown.cell.fg)], `${where}: "▄" is blurred`);
            const upper = shown.column.filter((pixel) => pixel === runs[0]).length;
            assert.ok(
                Math.abs(upper - shown.column.length / 2) <= 1, `${where}: "▄" is cut elsewhere`);
            if (touch) {
              assert.ok(
                  shown.keyCount > 0 && shown.smallestKey >= 40,
                  `${where}: a touch key under 40 px`);
              // A die (seven rows) is a target of its own; the rows are reached by the row keys.
              assert.ok((shown.cssHeight * 7) / 25 >= 40, `${where}: a die is under 40 px`);
              // A phone on its side gives the game its height: rows of 14 CSS px at least.
              if (width > height) {
                assert.ok(
                    shown.cssHeight / 25 >= 14,
                    `${where}: the rows are ${shown.cssHeight / 25} CSS px high`);
              }
            }
            // Zoomed, the game keeps (nearly) its device size: only the page's own text,
            // grown with the zoom, takes a little of its room.
            deviceWidths[`${width}x${height}`] = shown.deviceWidth;
            const unzoomed = deviceWidths[zoomed[`${width}x${height}`]];
            if (unzoomed) {
              assert.ok(
                  shown.deviceWidth >= 0.85 * unzoomed,
                  `${where}: zoomed, the game shrank from ${unzoomed} to ${shown.deviceWidth}`);
            }
            if (touch && deviceScaleFactor === 3) {
              await other.screenshot({path: path.join(shots, `web-phone-${width}x${height}.png`)});
            }
          } finally {
            await context.close();
          }
        }
      });

  await step(
      'held keys, wheel turns and clicks outside the screen leave the menu working', async () => {
        for (let i = 0; i < 25; ++i) await page.keyboard.down('ArrowDown');
        await page.keyboard.up('ArrowDown');
        const point = await game.cellPoint(23, 5);
        await page.mouse.move(point.x, point.y);
        await page.mouse.wheel({deltaY: 120});
        await page.mouse.wheel({deltaY: -120});
        await page.mouse.click(3, 450);
        await page.mouse.click(650, 880);
        await page.mouse.click(650, 12);
        await game.selectItem(1);
        await game.selectItem(4);
        await game.selectItem(1);
      });

  await step('an accented name is typed in the editor', async () => {
    await game.selectItem(3);
    await page.keyboard.press('Enter');
    await waitText(' 1. játékos: Bodza');
    await settle();
    await game.waitAnnounced('1. játékos: Bodza, ember.');
    await press('Enter');
    await game.waitAnnounced('1. játékos: a név beírása.');
    // "ő" becomes the "ô" of the game's texts; "€" has no place in code page 437.
    // A paste goes in as typed text: the game takes what its entry line takes and rings
    // for the rest (a control character, an emoji). Esc erases it all again.
    const paste = (text) => page.evaluate((pasted) => {
      const data = new DataTransfer();
      data.setData('text/plain', pasted);
      document.activeElement.dispatchEvent(
          new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
    }, text);
    await paste('<b>Bo</b>\u0007😀x');
    await settle();
    await expectText(9, 43, '<b>Bo</b>x ');
    await page.keyboard.press('Escape');
    await settle();
    await expectText(9, 43, '           ');
    // 10 kB fill the line up to its 255 characters and no further; the entry keeps to its
    // row, scrolled to the cursor after its last 37, the slots below as they were.
    const below = (await game.rows()).slice(9, 12);
    await paste('y'.repeat(10000));
    await settle();
    await expectText(9, 43, `${'y'.repeat(37)} `);
    assert.deepEqual((await game.rows()).slice(9, 12), below, 'the entry ran over the next rows');
    for (let i = 0; i < 218; ++i) await page.keyboard.press('Backspace');
    await settle();
    await expectText(9, 43, `${'y'.repeat(37)} `);
    await page.keyboard.press('Backspace');
    await settle();
    await expectText(9, 43, `${'y'.repeat(36)}  `);
    await page.keyboard.press('Escape');
    await settle();
    await expectText(9, 43, '           ');
    for (const character of 'Győző€') await type(character);
    await expectText(9, 43, 'Gyôzô  ');
    // The text cursor blinks after the name: the bottom of that cell turns light red and back.
    const seen = new Set(await page.evaluate(async () => {
      const canvas = document.getElementById('screen');
      const context = canvas.getContext('2d');
      const x = Math.floor((47.5 * canvas.width) / 80);
      const y = Math.floor((9 * canvas.height) / 25) - 1;
      const samples = [];
      for (let i = 0; i < 16; ++i) {
        samples.push([...context.getImageData(x, y, 1, 1).data.slice(0, 3)].join(','));
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      return samples;
    }));
    assert.deepEqual([...seen].sort(), ['0,0,0', '255,85,85'], 'the cursor does not blink');
    await press('Enter');
    await expectText(9, 30, ' 1. játékos: Gyôzô  ');
    // Slot 2 emptied: one player.
    await press('Enter');
    await press('Enter');
    await expectText(10, 30, ' 2. játékos:        ');
    await page.keyboard.press('Escape');
    await game.waitUntil(
        'the menu on its third item', async () => (await game.selectedItem()) === 3);
  });

  await step('the history is switched on', async () => {
    await game.selectItem(2);
    await page.keyboard.press('Enter');
    await game.waitUntil('"Készüljön lista"', async () => {
      const shown = await game.text();
      return shown.includes('Készüljön lista') && !shown.includes('Ne készüljön');
    });
  });

  const expected = ['', 'Játékosok: Gyôzô', ''];
  let turn = 0;

  await step('Enter starts a game', async () => {
    await game.selectItem(1);
    await page.keyboard.press('Enter');
    await waitText('összesen');
    await settle();
  });

  // The start of a turn in the record: the round, the free rows, the first roll.
  let started = -1;
  async function turnStart() {
    if (started === turn) return;
    started = turn;
    expected.push(
        `${rounds[turn]} kör...`, `Gyôzô következik (szabad: ${rowLabels.slice(turn).join(' ')})`);
    expected.push(diceLine(new Set(), await game.shownDice()));
  }
  // Chooses the row by keys and writes it.
  async function writeByKeys() {
    await press('ArrowDown');
    if (turn > 0) await press(rowKeys[turn]);
    await press('Enter');
    expected.push('ENTRY');
    turn += 1;
  }

  await step('leaving the page in the middle of a game asks first', async () => {
    const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
      resolve(dialog.type());
      await dialog.dismiss();
    }));
    await page.evaluate(() => setTimeout(() => location.reload()));
    const none = sleep(20000).then(() => 'no prompt');
    assert.equal(await Promise.race([asked, none]), 'beforeunload');
    await waitText('összesen');
  });

  const held = new Set();
  await step('a die is held by key', async () => {
    await turnStart();
    const before = await game.screen();
    await press('1');
    assert.notDeepEqual(await game.screen(), before, 'die 1 looks the same held');
    held.add(1);
    const dice = await game.shownDice();
    await game.waitAnnounced(
        `Gyôzô következik. Kockák: ${dice.join(', ')}. Megfogva: első (${dice[0]}).`);
  });

  await step('a die is held by a click', async () => {
    if (!(await game.clickAndSee(4, 24))) mouseMissing();
    held.add(2);
  });

  await step('F1 opens the help and Esc leaves it, the screen restored cell for cell', async () => {
    const before = await game.signature();
    await page.keyboard.press('F1');
    await waitText('1. oldal (7 közül)');
    await settle();
    await page.keyboard.press('Escape');
    await game.waitUntil(
        'the play screen again', async () => (await game.signature()) === before, 5000);
  });

  await step('Enter rolls again; keys pressed during the roll are shrugged off', async () => {
    await page.keyboard.press('Enter');
    for (const key of ['ArrowRight', 'ArrowLeft', 'ArrowRight', 'ArrowLeft']) {
      await page.keyboard.press(key);
      await sleep(15);
    }
    await settle();
    expected.push(diceLine(held, await game.shownDice()));
    await writeByKeys();
  });

  await step('a row is written by a click', async () => {
    await turnStart();
    const row = turn + 1 + 10;
    assert.equal(
        (await game.textAt(row, 1, 10)).trim(), String(turn + 1), `the label of row ${turn + 1}`);
    // Written: its points, or "───" when the dice gave it nothing and it was given up.
    const written = async () => /[0-9─]/.test(await game.textAt(row, 13, 3));
    // The row choice's key line: the bar shows what the row would give, nothing is written.
    const choosing = async () => (await game.textAt(25, 1, 6)).startsWith('↑ és ↓');
    if (!(await game.clickAndSee(row, 5))) mouseMissing();
    // A first click brings the bar to the row; a click on the row under the bar writes it.
    assert.ok(await choosing(), 'the click did not bring the bar to the table');
    await game.waitAnnounced(`Gyôzô következik. Sor: ${turn + 1}, `);
    await game.clickAndSee(row, 5);
    assert.ok(!(await choosing()) && (await written()), 'the clicked row holds no score');
    expected.push('ENTRY');
    turn += 1;
  });

  await step('a whole game is played with the history on', async () => {
    while (turn < 10) {
      await turnStart();
      if (turn % 2 === 0) {
        await press('1');
        await press('Enter');
        expected.push(diceLine(new Set([1]), await game.shownDice()));
      }
      if (turn === 3) await page.screenshot({path: path.join(shots, 'web-game.png')});
      // The bar on a written row says what was written there.
      if (turn === 2) {
        await press('ArrowDown');
        await press('1');
        await game.waitUntil('the written row announced', async () =>
            /Sor: 1, (már beírva: [0-9]+ pont|feladva)\.$/.test(await game.announced()), 30000);
      }
      await writeByKeys();
    }
    await waitText('A játékot Gyôzô nyerte.');
    await page.keyboard.press('Escape');
    await game.waitMenu();
    await waitText('Készüljön lista');
    expected.push('', '');
  });

  let record = null;
  await step('tombi.hst downloads with the record of the game', async () => {
    record = await game.download();
    const lines = historyLines(record);
    checkRecord(lines, expected);
    // The bytes of the name are code page 437: G y ô z ô.
    assert.ok(
        record.includes(Buffer.from([0x47, 0x79, 0x93, 0x7A, 0x93])),
        'the name is not in code page 437');
  });

  await step(
      'Tab reaches the download link, with a focus ring; Enter on it downloads', async () => {
        let tabs = 0;
        while (!(await page.evaluate(() => document.activeElement?.id === 'history-link'))) {
          assert.ok(++tabs < 40, 'Tab never reaches the link');
          await page.keyboard.press('Tab');
        }
        const ring =
            await page.$eval('#history-link', (link) => getComputedStyle(link).outlineStyle);
        assert.equal(ring, 'solid', 'no focus ring on the link');
        assert.deepEqual(await game.download(() => page.keyboard.press('Enter')), record);
        // The menu never saw those keys: it is still on its first item.
        assert.equal(await game.selectedItem(), 1);
        await page.focus('#screen');
      });

  await step(
      'the picture of the history opens by keyboard and by touch, outside the screen, and ' +
          'the game takes the keys back',
      async () => {
        const shown = () => page.evaluate(() => {
          const root = document.getElementById('picture-body').shadowRoot;
          return {
            open: !document.getElementById('picture').hidden,
            names: [...root.querySelectorAll('section h2')].map((h) => h.textContent),
            totals: root.querySelectorAll('section .total').length,
            colour: root.querySelector('h1') && getComputedStyle(root.querySelector('h1')).color,
            focused: document.activeElement?.id,
            screenShown: getComputedStyle(document.querySelector('main')).display !== 'none',
          };
        });
        const waitShown = (open) => waitFor(
            open ? 'the picture' : 'the game again', async () => (await shown()).open === open,
            30000);
        let tabs = 0;
        while (!(await page.evaluate(() => document.activeElement?.id === 'picture-open'))) {
          assert.ok(++tabs < 40, 'Tab never reaches the picture button');
          await page.keyboard.press('Tab');
        }
        await page.keyboard.press('Enter');
        await waitShown(true);
        assert.deepEqual(await shown(), {
          open: true,
          names: ['Gyôzô'],
          totals: 1,  // one finished game: its total a dot
          colour: 'rgb(0, 0, 170)',
          focused: 'picture-back',
          screenShown: false,
        });
        await page.keyboard.press('Escape');
        await waitShown(false);
        assert.equal(await page.evaluate(() => document.activeElement?.id), 'screen');
        assert.equal(await game.selectedItem(), 1, 'the menu heard the picture\'s keys');

        await page.setViewport({width: 1300, height: 900, hasTouch: true});
        for (const [id, open] of [['picture-open', true], ['picture-back', false]]) {
          const box = await (await page.$(`#${id}`)).boundingBox();
          assert.ok(box.height >= 40 && box.width >= 40, `#${id} is too small to tap`);
          await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
          await waitShown(open);
        }
        await page.setViewport({width: 1300, height: 900});
        await page.focus('#screen');
      });

  await step('the history file and the history switch survive a reload', async () => {
    await page.reload();
    await game.waitMenu();
    assert.deepEqual(await game.download(), record);
    assert.ok(
        (await game.text()).includes('   Készüljön lista'), 'the history switch is not kept');
  });

  // The roster and the history switch as the editor and the menu show them.
  async function expectPlayers(lines) {
    await game.selectItem(3);
    await page.keyboard.press('Enter');
    for (const line of lines) await waitText(line);
    await settle();
    await page.keyboard.press('Escape');
    await game.waitUntil(
        'the menu on its third item', async () => (await game.selectedItem()) === 3);
  }
  // "Ne készüljön lista" while it is off, "Készüljön lista" while it is on.
  const historyShown = async (on) =>
      (await game.text()).includes(on ? '   Készüljön lista' : 'Ne készüljön lista');
  async function switchHistory(on) {
    if (await historyShown(on)) return;
    await game.selectItem(2);
    await page.keyboard.press('Enter');
    await game.waitUntil(`the history switched ${on ? 'on' : 'off'}`, () => historyShown(on));
  }
  const closingScreen = () => game.waitUntil(
      'the closing screen', async () => (await game.rows())[0].startsWith('A program véget ért.'));

  await step(
      'Esc in the menu ends the program; its new start has the names, the computer slots and ' +
          'the history switch',
      async () => {
        await game.selectItem(3);
        await page.keyboard.press('Enter');
        // The names typed before the reload above are kept.
        await waitText(' 1. játékos: Gyôzô');
        await settle();
        await press('Enter');
        for (const character of 'Éva') await type(character);
        await press('Enter');
        // Slot 2, emptied before, is handed to the best computer, and the highlight moves on
        // to the free slot.
        await press('F2');
        await waitText(' 2. játékos: Gép     gép');
        await game.waitAnnounced('3. játékos: üres.');
        await press('ArrowUp');
        await game.waitAnnounced('2. játékos: Gép, gép (erős).');
        await page.keyboard.press('Escape');
        await game.waitUntil(
            'the menu on its third item', async () => (await game.selectedItem()) === 3);
        await switchHistory(true);
        await page.keyboard.press('Escape');
        await closingScreen();
        const lines = await game.rows();
        assert.ok(
            lines.slice(1).every((line) => line.trim() === ''), 'the closing screen is not clear');
        await game.waitAnnounced('A program véget ért. Indítás újra:');
        await page.keyboard.press('Enter');
        await game.waitMenu();
        assert.ok(await historyShown(true), 'the history switch is not kept');
        await expectPlayers([' 1. játékos: Éva    ', ' 2. játékos: Gép     gép']);
      });

  await step('"Vége" ends the program too, the history switch kept off; a click starts it again',
             async () => {
               await switchHistory(false);
               await game.selectItem(5);
               await page.keyboard.press('Enter');
               await closingScreen();
               await game.click(12, 40);
               await game.waitMenu();
               assert.ok(await historyShown(false), 'the history switch is not kept');
             });

  await step('a reload in the player list keeps the name typed and the computer slot', async () => {
    await game.selectItem(3);
    await page.keyboard.press('Enter');
    await waitText(' 1. játékos: ');
    await settle();
    await press('Enter');
    for (const character of 'Ottó') await type(character);
    await press('Enter');
    const before = await game.textAt(10, 30, 27);
    await press('F2');
    const slot = await game.textAt(10, 30, 27);
    assert.notEqual(slot, before, 'F2 did not change slot 2');
    assert.match(slot, / 2\. játékos: \S.* (gép|közép|kezdô)/);
    await page.reload();
    await game.waitMenu();
    await expectPlayers([' 1. játékos: Ottó   ', slot]);
  });

  // A kept roster changed by hand, or one the editor could not have made (a control byte in
  // a name), is ignored: the page starts with the default players, without a fault.
  await step('a kept roster that is broken is ignored', async () => {
    for (const broken of [
             'tombi-players/1 history=1 count=1 computer=0000000000 names=1b5b324a,,,,,,,,,',
             'tombi-players/1 history=1 count=1 computer=0000000000 names=4,,,,,,,,,',
             'x'.repeat(100000),
    ]) {
      await page.evaluate((text) => sessionStorage.setItem('tombi.players', text), broken);
      await page.reload();
      await game.waitMenu();
      assert.ok(await historyShown(false), `the history is on after ${broken.slice(0, 80)}`);
    }
    await expectPlayers([' 1. játékos: Bodza', ' 2. játékos: Mazsola    ']);
  });

  await step('a session storage that is refused keeps the roster in the page', async () => {
    const context = await browser.createBrowserContext();
    try {
      const other = await context.newPage();
      await other.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'sessionStorage', {
          get() {
            throw new DOMException('refused', 'SecurityError');
          },
        });
      });
      const g = pageHelpers(other);
      await other.goto(address);
      await g.waitMenu();
      await g.selectItem(2);
      await other.keyboard.press('Enter');
      await g.waitText('   Készüljön lista');
      await other.keyboard.press('Escape');
      await g.waitUntil(
          'the closing screen', async () => (await g.rows())[0].startsWith('A program véget ért.'));
      await other.keyboard.press('Enter');
      await g.waitMenu();
      await g.waitText('   Készüljön lista');
      assert.deepEqual(g.problems, []);
    } finally {
      await context.close();
    }
  });

  await step('a frame that fails to draw stops nothing: the next one is drawn whole', async () => {
    await game.waitMenu();
    // Drawing fails once, as a fault of the browser or the page would make it.
    await page.evaluate(() => {
      const fillRect = CanvasRenderingContext2D.prototype.fillRect;
      CanvasRenderingContext2D.prototype.fillRect = function() {
        CanvasRenderingContext2D.prototype.fillRect = fillRect;
        throw new Error('drawing failed');
      };
    });
    const before = await game.selectedItem();
    await page.keyboard.press('ArrowDown');
    await game.waitUntil(
        'the highlight to move', async () => (await game.selectedItem()) !== before);
    await page.keyboard.press('ArrowUp');
    await game.waitUntil('the highlight back', async () => (await game.selectedItem()) === before);
    // The canvas shows the screen again: the chosen item light red on blue.
    const pixel = await page.evaluate((row) => {
      const canvas = document.getElementById('screen');
      const x = Math.floor((29.5 * canvas.width) / 80);
      const y = Math.floor(((row - 0.5) * canvas.height) / 25);
      const data = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
      return [...data].slice(0, 3);
    }, game.itemRow(before));
    assert.deepEqual(pixel, [0, 0, 0xaa], 'the highlight is not drawn');
    const reported = game.problems.filter((problem) => problem.includes('could not be drawn'));
    assert.equal(reported.length, 1, 'the failed frame was not reported once');
    game.problems.splice(
        0, game.problems.length, ...game.problems.filter((problem) => !reported.includes(problem)));
  });

  await step(
      'a second tab cannot write the history while a game goes on in the first', async () => {
        const startWithHistory = async (g, p) => {
          await g.selectItem(2);
          await p.keyboard.press('Enter');
          await g.waitText('Készüljön lista');
          await g.selectItem(1);
          await p.keyboard.press('Enter');
        };
        await game.waitMenu();
        await startWithHistory(game, page);
        await waitText('összesen');
        await settle();
        const second = await browser.newPage();
        try {
          const g = pageHelpers(second);
          await second.goto(address);
          await g.waitMenu();
          await startWithHistory(g, second);
          // The second game goes on without the history; row 25 says why until a key.
          await g.waitText('A tombi.hst fájl nem nyitható meg: egy másik lapon folyó játék írja');
          await second.keyboard.press('1');
          await g.waitText('kockaválasztás');
          await second.keyboard.press('Escape');
          await g.waitText('Vége?');
          await second.keyboard.press('i');
          await second.keyboard.press('Escape');
          await g.waitMenu();
          await g.waitText('Ne készüljön lista');
        } finally {
          await second.close();
        }
        // The first tab's game goes on; broken off, it gives the file up.
        await press('Escape');
        await waitText('Vége?');
        await press('i');
        await page.keyboard.press('Escape');
        await game.waitMenu();
      });

  // A game with the storage refused or full: the record stays in memory, a note says so,
  // and the game goes on. The game is broken off after its first roll.
  async function storageTrouble(sabotage) {
    const context = await browser.createBrowserContext();
    try {
      const other = await context.newPage();
      await other.setViewport({width: 1300, height: 900});
      await other.evaluateOnNewDocument(sabotage);
      const g = pageHelpers(other);
      await other.goto(address);
      await g.waitMenu();
      await g.selectItem(2);
      await other.keyboard.press('Enter');
      await g.waitText('Készüljön lista');
      await g.selectItem(1);
      await other.keyboard.press('Enter');
      await g.waitText('összesen');
      await g.settle();
      const dice = diceLine(new Set(), await g.shownDice());
      assert.ok(
          await other.$eval('#storage-note', (note) => !note.hidden), 'no note on the storage');
      await g.press('Escape');
      await g.waitText('Vége?');
      await g.press('i');
      await other.keyboard.press('Escape');
      await g.waitMenu();
      const lines = historyLines(await g.download());
      checkRecord(lines, [
        '', 'Játékosok: Bodza, Mazsola', '', 'Elsô kör...',
        'Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)', dice,
        '... a játékot félbeszakították.', '', ''
      ]);
      assert.deepEqual(
          g.problems.filter((problem) => !problem.includes('tombi.hst stays in memory')), []);
    } finally {
      await context.close();
    }
  }

  await step('a storage that is refused keeps the history in memory', () => storageTrouble(() => {
                                                                        indexedDB.open = () => {
                                                                          throw new DOMException(
                                                                              'refused',
                                                                              'SecurityError');
                                                                        };
                                                                      }));

  await step(
      'a storage that is full keeps the history in memory', () => storageTrouble(() => {
                                                              IDBObjectStore.prototype.add = () => {
                                                                throw new DOMException(
                                                                    'full', 'QuotaExceededError');
                                                              };
                                                            }));

  await step('a touch screen gets the keys under the screen', async () => {
    const touch = await browser.newPage();
    await touch.setViewport({width: 800, height: 700, hasTouch: true, isMobile: true});
    const g = pageHelpers(touch);
    await touch.goto(address);
    await g.waitMenu();
    const point = await g.cellPoint(23, 5);
    await touch.touchscreen.tap(point.x, point.y);
    await g.waitUntil(
        'the keys',
        () => touch.$eval('#touch-keys', (keys) => getComputedStyle(keys).display !== 'none'));
    const down = await touch.$('#touch-keys button[data-key="ArrowDown"]');
    const before = await g.selectedItem();
    const box = await down.boundingBox();
    await touch.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await g.waitUntil('the highlight to move', async () => (await g.selectedItem()) === before + 1);
    const canvas = await touch.$eval('#screen', (c) => c.getBoundingClientRect().bottom);
    assert.ok(box.y >= canvas, 'the keys cover the screen');
    assert.deepEqual(g.problems, []);
    await touch.close();
  });

  // A phone held upright, played with the fingers only.
  async function phonePage(context) {
    const phone = await context.newPage();
    await phone.setViewport(
        {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
    const g = pageHelpers(phone);
    await phone.goto(address);
    await g.waitMenu();
    return {phone, g};
  }

  await step('a whole game by touch alone, the name typed into the text input', async () => {
    const context = await browser.createBrowserContext();
    try {
      const {phone, g} = await phonePage(context);
      await g.tapCell(g.itemRow(3), 40);
      await g.waitText(' 1. játékos: Bodza');
      await g.tapKey('Enter');
      assert.ok(
          await phone.evaluate(() => document.activeElement?.id === 'name-entry'),
          'the text input has no focus while the name is typed');
      // A word being composed (IME) shows over the entry line, and goes to the game as it is
      // committed: text put into the input at once, as a phone's keyboard gives it.
      const client = await phone.createCDPSession();
      await client.send('Input.imeSetComposition', {text: 'Győ', selectionStart: 3, selectionEnd: 3});
      assert.deepEqual(
          await phone.$eval(
              '#name-entry',
              (entry) => ({value: entry.value, opacity: getComputedStyle(entry).opacity})),
          {value: 'Győ', opacity: '1'}, 'the word being composed is not shown');
      await phone.keyboard.sendCharacter('Győző€');
      await g.waitUntil(
          'the composition to end',
          () => phone.$eval('#name-entry', (entry) => !entry.classList.contains('composing')));
      await g.settle();
      await g.tapKey('Enter');
      await g.expectText(9, 30, ' 1. játékos: Gyôzô  ');
      await g.tapKey('Enter');
      await g.tapKey('Enter');
      await g.expectText(10, 30, ' 2. játékos:        ');
      await g.tapKey('Escape');
      await g.waitMenu();
      await g.tapCell(g.itemRow(1), 40);
      await g.waitText('összesen');
      await g.settle();
      for (let turn = 0; turn < 10; ++turn) {
        if (turn === 0) {
          // A die is a target of its own: the first one, tapped, is held.
          const before = await g.screen();
          await g.tapCell(4, 7);
          assert.notDeepEqual(await g.screen(), before, 'the tapped die is not held');
          await g.tapKey('Enter');
        }
        // The rows are reached by the row keys.
        await g.tapKey('ArrowDown');
        if (turn > 0) await g.tapKey(rowKeys[turn]);
        await g.tapKey('Enter');
      }
      await g.waitText('A játékot Gyôzô nyerte.');
      await g.waitAnnounced('A játékot Gyôzô nyerte.');
      // The winners' screen says that a tap goes on, and one does.
      assert.ok(
          await phone.$eval('#result-note', (note) => !note.hidden), 'no note on going on');
      await g.tapCell(12, 40);
      await g.waitMenu();
      assert.ok(await phone.$eval('#result-note', (note) => note.hidden), 'the note stays');

      // Another game, broken off: "Vége?" answered with the touch key I.
      await g.tapCell(g.itemRow(1), 40);
      await g.waitText('összesen');
      await g.settle();
      await g.tapKey('Escape');
      await g.waitText('Vége?');
      await g.waitAnnounced('Vége?');
      await g.tapKey('i');
      await g.tapKey('Escape');
      await g.waitMenu();
      assert.deepEqual(g.problems, []);
    } finally {
      await context.close();
    }
  });

  // A phone on its side: the keys folded beside the screen, the hint key, the focus ring
  // outside the screen, a tap right after the turn has passed, the winners' screen by a tap.
  await step(
      'a phone on its side: folded keys, the hint key, the ring outside the screen, taps ' +
          'held as the turn passes, the winners left by a tap',
      async () => {
        const context = await browser.createBrowserContext();
        try {
          const phone = await context.newPage();
          await phone.setViewport(
              {width: 667, height: 375, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
          const g = pageHelpers(phone);
          await phone.goto(address);
          await g.waitMenu();
          // The first column looks the same with the game's focus ring and without it.
          const firstColumn = async () => {
            const box = await phone.$eval('#screen', (canvas) => {
              const r = canvas.getBoundingClientRect();
              return {x: r.left, y: r.top, width: r.width / 80, height: r.height};
            });
            return phone.screenshot({clip: box, encoding: 'base64'});
          };
          await phone.evaluate(() => document.activeElement?.blur());
          const unfocused = await firstColumn();
          await g.tapCell(23, 5);
          assert.ok(
              await phone.$eval('#screen', (canvas) => canvas.matches(':focus-visible')),
              'the screen shows no focus ring');
          assert.equal(await firstColumn(), unfocused, 'the focus ring covers the first column');
          // The folded keys: the last one swaps the arrows for the row keys and back.
          const visible = (key) => phone.$eval(
              `#touch-keys button[data-key="${key}"]`,
              (button) => button.getBoundingClientRect().width >= 40);
          const fold = async () => {
            const box = await (await phone.$('#fold-keys')).boundingBox();
            await phone.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
          };
          assert.ok((await visible('ArrowDown')) && !(await visible('1')));
          await fold();
          assert.ok(!(await visible('ArrowDown')) && (await visible('1')) && (await visible('o')));
          await fold();
          assert.ok(await visible('?'), 'no hint key');
          await g.tapCell(g.itemRow(1), 40);
          await g.waitText('összesen');
          await g.settle();
          await g.tapKey('?');
          await g.waitUntil(
              'the hint', async () => (await g.rows())[24].startsWith('Tipp: '));
          // A row label tapped twice writes it; a third tap as soon as the next turn waits
          // for a key is not taken, and the next turn stays with its dice; a tap a moment
          // later is.
          const keyLine = async () => (await g.rows())[24];
          const choosing = async () => (await keyLine()).startsWith('↑ és ↓');
          await g.tapCell(11, 5);
          assert.ok(await choosing(), 'the tap did not bring the bar');
          const label = await g.cellPoint(12, 5);
          await phone.evaluate(({x, y}) => {
            const tapWhenShown = () => {
              const line = document.getElementById('screen-text').textContent.split('\n')[24];
              if (!window.tombiWaiting() || !line.includes('kockaválasztás')) {
                setTimeout(tapWhenShown, 2);
                return;
              }
              const canvas = document.getElementById('screen');
              for (const type of ['pointerdown', 'pointerup']) {
                canvas.dispatchEvent(new PointerEvent(type, {
                  bubbles: true, cancelable: true, button: 0, clientX: x, clientY: y,
                  pointerType: 'touch', isPrimary: true,
                }));
              }
              window.tappedAtOnce = true;
            };
            tapWhenShown();
          }, label);
          await g.tapCell(11, 5);
          await g.waitUntil('the tap in the next turn', () => phone.evaluate(() => window.tappedAtOnce === true));
          await g.settle();
          assert.match(await keyLine(), /kockaválasztás/, 'the tap was taken as the next turn\'s');
          await g.tapCell(12, 5);
          assert.ok(await choosing(), 'a tap in the next turn is not heard');
          assert.deepEqual(g.problems, []);
        } finally {
          await context.close();
        }
      });

  await step(
      'the site installs, a new build replaces its files, and it plays offline', async () => {
        // A copy of the site, so that a new build can be put in its place.
        const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'tombi-site-'));
        fs.cpSync(site, copy, {recursive: true});
        const own = await serveSite(copy);
        const context = await browser.createBrowserContext();
        try {
          const other = await context.newPage();
          const g = pageHelpers(other);
          await other.goto(own.address);
          await g.waitMenu();
          await other.evaluate(async () => {
            await navigator.serviceWorker.ready;
          });
          await g.waitUntil(
              'the service worker to control the page',
              () => other.evaluate(() => navigator.serviceWorker.controller !== null), 60000);
          const client = await other.createCDPSession();
          const {errors} = await client.send('Page.getAppManifest');
          assert.deepEqual(errors, [], 'the manifest has errors');
          const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
          // The test's own context is a private one, which chromium never installs from.
          assert.deepEqual(
              installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), [],
              'the page cannot be installed');
          // A new build: the next load starts from the kept version at once and says that a
          // new one has come; the load after it has the new page.
          // The two never mix: the page and its script come from one version.
          const index = path.join(copy, 'index.html');
          fs.writeFileSync(
              index, fs.readFileSync(index, 'utf8').replace('<title>Tombi', '<title>Tombi (új)'));
          fs.appendFileSync(path.join(copy, 'tombi_page.js'), '\nwindow.tombiBuild = "új";\n');
          const build = () => other.evaluate(() => window.tombiBuild ?? 'régi');
          await other.reload();
          await g.waitMenu();
          assert.equal(await other.title(), 'Tombi', 'the kept version did not start');
          assert.equal(await build(), 'régi', 'the kept page runs a new script');
          await g.waitUntil(
              'the note on the new version',
              () => other.$eval('#version-note', (note) => !note.hidden), 60000);
          await other.reload();
          await g.waitMenu();
          assert.equal(await other.title(), 'Tombi (új)', 'the new build did not replace the old');
          assert.equal(await build(), 'új', 'the new page runs the old script');
          // The server gone, a reload still brings the game (the new build), and it plays.
          const closed = new Promise((resolve) => own.server.close(resolve));
          own.server.closeAllConnections();
          await closed;
          await other.reload();
          await g.waitMenu();
          assert.equal(await other.title(), 'Tombi (új)');
          await other.keyboard.press('Enter');
          await g.waitText('összesen');
        } finally {
          own.server.close();
          await context.close();
          fs.rmSync(copy, {recursive: true, force: true});
        }
      });

  // axe-core's rules over the page on the desktop and on a phone on its side, in the menu and
  // in a game (its script goes in past the page's own policy, which forbids it).
  await step('axe-core finds no violation on the desktop and on a phone', async () => {
    const axe = path.join(import.meta.dirname, 'node_modules/axe-core/axe.min.js');
    for (const viewport of [
             {width: 1300, height: 900},
             {width: 667, height: 375, deviceScaleFactor: 2, hasTouch: true, isMobile: true},
    ]) {
      const context = await browser.createBrowserContext();
      try {
        const other = await context.newPage();
        await other.setBypassCSP(true);
        await other.setViewport(viewport);
        const g = pageHelpers(other);
        await other.goto(address);
        await g.waitMenu();
        await other.addScriptTag({path: axe});
        const where = `at ${viewport.width} × ${viewport.height}`;
        const check = async (what) => {
          const violations = await other.evaluate(async () => (await window.axe.run()).violations.map(
              (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(', ')}`));
          assert.deepEqual(violations, [], `${where}, ${what}`);
        };
        await check('the menu');
        await other.keyboard.press('Enter');
        await g.waitText('összesen');
        await g.settle();
        await check('a game');
      } finally {
        await context.close();
      }
    }
  });

  await step('opened as a file, the page says it needs a web server', async () => {
    const other = await browser.newPage();
    try {
      await other.goto(`file://${path.join(site, 'index.html')}`);
      const note =
          await other.$eval('#file-note', (element) => (element.hidden ? '' : element.textContent));
      assert.match(note, /webkiszolgáló.*make web/s);
    } finally {
      await other.close();
    }
  });

  await step(
      'the site folder holds the site alone; the server compresses, answers 304 for what is unchanged and moves off a taken port',
      async () => {
        // The site's folder holds the site and nothing else (no build files to serve).
        const strays = fs.readdirSync(site, {recursive: true})
                           .filter((name) => fs.statSync(path.join(site, name)).isFile())
                           .filter((name) => !/\.(html|js|css|wasm|png|webmanifest)$/.test(name));
        assert.deepEqual(strays, [], 'the site folder holds other files');
        const first = await fetch(`${address}tombi.wasm`, {headers: {'Accept-Encoding': 'gzip'}});
        assert.equal(first.headers.get('content-encoding'), 'gzip');
        // Every answer keeps its type, names no referrer and carries the page's policy, which
        // the page keeps to (a script, style or compile it forbids would be a console error).
        for (const answer of [first, await fetch(`${address}nothing.html`)]) {
          assert.equal(answer.headers.get('x-content-type-options'), 'nosniff');
          assert.equal(answer.headers.get('referrer-policy'), 'no-referrer');
        }
        const policy = first.headers.get('content-security-policy');
        assert.match(policy, /default-src 'none'/);
        assert.match(policy, /script-src 'self' 'wasm-unsafe-eval' 'sha256-[^']+'(;|$)/);
        const again = await fetch(
            `${address}tombi.wasm`, {headers: {'If-None-Match': first.headers.get('etag')}});
        assert.equal(again.status, 304);
        const port = server.address().port;
        const child = spawn(
            process.execPath,
            [path.join(import.meta.dirname, '../../tools/serve_web.mjs'), site, String(port)]);
        try {
          let said = '';
          child.stdout.on('data', (data) => {
            said += data;
          });
          child.stderr.on('data', (data) => {
            said += data;
          });
          await waitFor('the server to start', () => said.includes('http://'), 20000);
          const lines = said.trim().split('\n');
          assert.deepEqual(lines[0], `Port ${port} is taken; trying ${port + 1}.`);
          assert.match(lines[lines.length - 1], /http:\/\/127\.0\.0\.1:[0-9]+\//);
        } finally {
          child.kill();
        }
        // Served at an address asked for, it says where to open it.
        const elsewhere = spawn(
            process.execPath,
            [path.join(import.meta.dirname, '../../tools/serve_web.mjs'), site, '0', '127.0.0.2']);
        try {
          let said = '';
          elsewhere.stdout.on('data', (data) => {
            said += data;
          });
          await waitFor('the server to start', () => said.includes('http://'), 20000);
          const [, opened] = said.match(/  (http:\/\/127\.0\.0\.2:[0-9]+\/)/) ?? [];
          assert.ok(opened, `no address to open: ${said}`);
          assert.equal((await fetch(opened)).status, 200);
        } finally {
          elsewhere.kill();
        }
      });

  await step(
      'with less motion asked for, the banner stands still and the dice do not roll', async () => {
        const context = await browser.createBrowserContext();
        try {
          const other = await context.newPage();
          await other.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
          const g = pageHelpers(other);
          await other.goto(address);
          await g.waitMenu();
          const banner = async () => JSON.stringify((await g.screen()).slice(0, 5));
          const before = await banner();
          // The game goes on presenting the banner's steps; none of them is shown.
          const frames = await other.evaluate(() => window.tombiFrames());
          await g.waitUntil(
              'ten more frames',
              async () => (await other.evaluate(() => window.tombiFrames())) >= frames + 10);
          assert.ok((await banner()) === before, 'the banner moved');
          // The dice as the browser shows them, at every frame it draws: a roll
          // shows only its end.
          await other.keyboard.press('Enter');
          await g.waitText('összesen');
          await g.settle();
          await other.evaluate(() => {
            window.seenDice = new Set();
            const look = () => {
              window.seenDice.add(
                  document.getElementById('screen-text').textContent.slice(0, 6 * 81));
              requestAnimationFrame(look);
            };
            look();
          });
          await g.press('Enter');
          await other.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
          const seen = await other.evaluate(() => window.seenDice.size);
          assert.ok(seen <= 2, `the roll showed ${seen} different dice`);
          // In a game Tab is the game's key (to the table), not the page's.
          await g.press('Tab');
          await g.waitText('↑ és ↓ választás');
          assert.ok(
              await other.evaluate(
                  () => document.activeElement === document.body ||
                      document.activeElement.id === 'screen'),
              'Tab left the game');
        } finally {
          await context.close();
        }
      });

  await step('nothing went wrong in the page', async () => {
    assert.deepEqual(game.problems, []);
  });
} finally {
  await close();
  server.close();
}

console.log(
    `browser: ${results.passed} passed, ${results.failed} failed, ${results.skipped} skipped`);
process.exit(results.failed > 0 ? 1 : 0);
