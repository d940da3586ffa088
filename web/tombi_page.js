// The page around the game: draws the 80 × 25 cells on the canvas, turns the keyboard, the
// mouse and touches into the game's events, keeps the history file in the browser's storage,
// and starts the program (again). The game itself is tombi.js and tombi.wasm; it calls the
// functions of `page` below (src/platform/web/web_platform.cpp).
'use strict';

(() => {
  const COLUMNS = 80;
  const ROWS = 25;
  const CELL_WIDTH = 8;
  const CELL_HEIGHT = 16;
  const CELLS = COLUMNS * ROWS;

  // The sixteen colours of the CGA text mode.
  // clang-format off
  const PALETTE = [
    '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
  ];
  // clang-format on

  // What the page sends the game: the kind from bit 24 up, the value below
  // (web_platform.cpp). Keys without a character go as the curses keypad codes the
  // terminal's key decoder knows, so both builds give the same keys.
  const CHARACTER = 0;
  const KEYPAD = 1 << 24;
  const POINTER = 2 << 24;
  const CLICK = 1;
  const WHEEL_UP = 2;
  const WHEEL_DOWN = 3;
  // clang-format off
  const KEYPAD_CODES = {
    ArrowDown: 0o402, ArrowUp: 0o403, ArrowLeft: 0o404, ArrowRight: 0o405, Home: 0o406,
    Delete: 0o512, Insert: 0o513, PageDown: 0o522, PageUp: 0o523, End: 0o550,
  };
  // clang-format on
  const KEY_F0 = 0o410;
  const CONTROL_CHARACTERS = {Enter: 13, Tab: 9, Escape: 27, Backspace: 8};
  // Keys the game has no use for and the browser needs (full screen, its tools).
  const BROWSER_KEYS = new Set(['F11', 'F12']);

  const QUEUE_LIMIT = 64;
  // A key held down repeats only while the game keeps up with it.
  const REPEAT_BACKLOG = 2;
  const CURSOR_BLINK_MS = 267;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const screenText = document.getElementById('screen-text');
  const historyLink = document.getElementById('history-link');
  const historySize = document.getElementById('history-size');
  const storageNote = document.getElementById('storage-note');
  const pageStatus = document.getElementById('page-status');

  // ---- The screen ---------------------------------------------------------------------

  // Every glyph of code page 437 as Unicode, from the game's own table (cp437.h).
  let glyphs = null;
  // What the canvas shows: three bytes a cell (character, foreground, background).
  const shown = new Uint8Array(CELLS * 3);
  let painted = false;
  let scale = 1;        // device pixels per pixel of the 8 × 16 cell
  let fittedRatio = 0;  // the device pixel ratio the canvas was last sized for
  let fontShrink = 1;
  const cursor = {visible: false, row: 1, column: 1, on: true};
  let blinkTimer = 0;

  // The box-drawing characters as their four arms: up, down, left, right; 1 single, 2 double.
  // clang-format off
  const BOX_ARMS = {
    0xB3: [1, 1, 0, 0], 0xB4: [1, 1, 1, 0], 0xB5: [1, 1, 2, 0], 0xB6: [2, 2, 1, 0],
    0xB7: [0, 2, 1, 0], 0xB8: [0, 1, 2, 0], 0xB9: [2, 2, 2, 0], 0xBA: [2, 2, 0, 0],
    0xBB: [0, 2, 2, 0], 0xBC: [2, 0, 2, 0], 0xBD: [2, 0, 1, 0], 0xBE: [1, 0, 2, 0],
    0xBF: [0, 1, 1, 0], 0xC0: [1, 0, 0, 1], 0xC1: [1, 0, 1, 1], 0xC2: [0, 1, 1, 1],
    0xC3: [1, 1, 0, 1], 0xC4: [0, 0, 1, 1], 0xC5: [1, 1, 1, 1], 0xC6: [1, 1, 0, 2],
    0xC7: [2, 2, 0, 1], 0xC8: [2, 0, 0, 2], 0xC9: [0, 2, 0, 2], 0xCA: [2, 0, 2, 2],
    0xCB: [0, 2, 2, 2], 0xCC: [2, 2, 0, 2], 0xCD: [0, 0, 2, 2], 0xCE: [2, 2, 2, 2],
    0xCF: [1, 0, 2, 2], 0xD0: [2, 0, 1, 1], 0xD1: [0, 1, 2, 2], 0xD2: [0, 2, 1, 1],
    0xD3: [2, 0, 0, 1], 0xD4: [1, 0, 0, 2], 0xD5: [0, 1, 0, 2], 0xD6: [0, 2, 0, 1],
    0xD7: [2, 2, 1, 1], 0xD8: [1, 1, 2, 2], 0xD9: [1, 0, 1, 0], 0xDA: [0, 1, 0, 1],
  };
  // clang-format on
  // The block characters as rectangles of the cell: left, top, right, bottom (inclusive).
  // clang-format off
  const BLOCKS = {
    0xDB: [0, 0, 7, 15], 0xDC: [0, 8, 7, 15], 0xDD: [0, 0, 3, 15], 0xDE: [4, 0, 7, 15],
    0xDF: [0, 0, 7, 7],
  };
  // clang-format on
  // The shades: which pixels of each 4 × 2 tile are lit.
  const SHADES = {
    0xB0: (x, y) => (y % 2 === 0 ? x % 4 === 0 : x % 4 === 2),
    0xB1: (x, y) => (x + y) % 2 === 0,
    0xB2: (x, y) => !(y % 2 === 0 ? x % 4 === 0 : x % 4 === 2),
  };
  // Where the lines run: single ones through the centre pixel, double ones one pixel
  // either side of it.
  const CX = 3;
  const CY = 7;

  function pixels(left, top, x0, y0, x1, y1) {
    context.fillRect(
        left + x0 * scale, top + y0 * scale, (x1 - x0 + 1) * scale, (y1 - y0 + 1) * scale);
  }

  // Double lines are drawn as three-pixel bands with their middle taken out again, so their
  // corners and junctions close by themselves; single lines go on top, reaching the far line
  // of a double one they end on and stopping at the near line of one that runs through.
  function drawBox(arms, left, top, foreground, background) {
    const [up, down, leftArm, rightArm] = arms;
    const vertical = Math.max(up, down);
    const horizontal = Math.max(leftArm, rightArm);
    context.fillStyle = foreground;
    if (leftArm === 2) pixels(left, top, 0, CY - 1, vertical === 2 ? CX + 1 : CX, CY + 1);
    if (rightArm === 2) pixels(left, top, vertical === 2 ? CX - 1 : CX, CY - 1, 7, CY + 1);
    if (up === 2) pixels(left, top, CX - 1, 0, CX + 1, horizontal === 2 ? CY + 1 : CY);
    if (down === 2) pixels(left, top, CX - 1, horizontal === 2 ? CY - 1 : CY, CX + 1, 15);
    context.fillStyle = background;
    if (leftArm === 2) pixels(left, top, 0, CY, CX, CY);
    if (rightArm === 2) pixels(left, top, CX, CY, 7, CY);
    if (up === 2) pixels(left, top, CX, 0, CX, CY);
    if (down === 2) pixels(left, top, CX, CY, CX, 15);
    context.fillStyle = foreground;
    const throughVertical = up === 2 && down === 2;
    const throughHorizontal = leftArm === 2 && rightArm === 2;
    if (up === 1 && down === 1) {
      pixels(left, top, CX, 0, CX, 15);
    } else {
      const reach = horizontal === 2 ? (throughHorizontal ? -1 : 1) : 0;
      if (up === 1) pixels(left, top, CX, 0, CX, CY + reach);
      if (down === 1) pixels(left, top, CX, CY - reach, CX, 15);
    }
    if (leftArm === 1 && rightArm === 1) {
      pixels(left, top, 0, CY, 7, CY);
    } else {
      const reach = vertical === 2 ? (throughVertical ? -1 : 1) : 0;
      if (leftArm === 1) pixels(left, top, 0, CY, CX + reach, CY);
      if (rightArm === 1) pixels(left, top, CX - reach, CY, 7, CY);
    }
  }

  function drawCell(index) {
    const code = shown[index * 3];
    const foreground = PALETTE[shown[index * 3 + 1] & 15];
    const background = PALETTE[shown[index * 3 + 2] & 15];
    const left = (index % COLUMNS) * CELL_WIDTH * scale;
    const top = Math.floor(index / COLUMNS) * CELL_HEIGHT * scale;
    context.fillStyle = background;
    context.fillRect(left, top, CELL_WIDTH * scale, CELL_HEIGHT * scale);
    if (BOX_ARMS[code]) {
      drawBox(BOX_ARMS[code], left, top, foreground, background);
    } else if (BLOCKS[code]) {
      context.fillStyle = foreground;
      pixels(left, top, ...BLOCKS[code]);
    } else if (SHADES[code]) {
      context.fillStyle = foreground;
      const lit = SHADES[code];
      for (let y = 0; y < CELL_HEIGHT; ++y) {
        for (let x = 0; x < CELL_WIDTH; ++x) {
          if (lit(x, y)) pixels(left, top, x, y, x, y);
        }
      }
    } else {
      const glyph = glyphs ? glyphs[code] : ' ';
      if (glyph === ' ' || glyph === '\u2007' || glyph === '\u00a0') return;
      context.fillStyle = foreground;
      const middle = left + (CELL_WIDTH * scale) / 2;
      const baseline = top + 12 * scale;
      if (fontShrink < 1) {
        context.save();
        context.translate(middle, baseline);
        context.scale(fontShrink, 1);
        context.fillText(glyph, 0, 0);
        context.restore();
      } else {
        context.fillText(glyph, middle, baseline);
      }
    }
  }

  function cursorIndex() { return (cursor.row - 1) * COLUMNS + (cursor.column - 1); }

  // The cursor of the text mode: the two bottom pixel rows of its cell, in the cell's colour.
  function drawCursor() {
    if (!cursor.visible || !cursor.on || !painted) return;
    const index = cursorIndex();
    context.fillStyle = PALETTE[shown[index * 3 + 1] & 15];
    pixels(
        (index % COLUMNS) * CELL_WIDTH * scale, Math.floor(index / COLUMNS) * CELL_HEIGHT * scale,
        0, 14, 7, 15);
  }

  function blink() {
    cursor.on = !cursor.on;
    if (!painted) return;
    drawCell(cursorIndex());
    drawCursor();
  }

  function placeCursor(visible, row, column) {
    if (visible === cursor.visible && row === cursor.row && column === cursor.column) return;
    if (cursor.visible && painted) drawCell(cursorIndex());
    cursor.visible = visible;
    cursor.row = Math.min(Math.max(row, 1), ROWS);
    cursor.column = Math.min(Math.max(column, 1), COLUMNS);
    // A cursor that has moved shows at once, as on the real screen.
    cursor.on = true;
    clearInterval(blinkTimer);
    blinkTimer = visible ? setInterval(blink, CURSOR_BLINK_MS) : 0;
    drawCursor();
  }

  function updateText() {
    const rows = [];
    for (let row = 0; row < ROWS; ++row) {
      let line = '';
      for (let column = 0; column < COLUMNS; ++column) {
        line += glyphs[shown[(row * COLUMNS + column) * 3]];
      }
      rows.push(line);
    }
    screenText.textContent = rows.join('\n');
  }

  function paint(cells, cursorVisible, row, column) {
    let textChanged = !painted;
    for (let index = 0; index < CELLS; ++index) {
      const at = index * 3;
      if (painted && cells[at] === shown[at] && cells[at + 1] === shown[at + 1] &&
          cells[at + 2] === shown[at + 2]) {
        continue;
      }
      if (cells[at] !== shown[at]) textChanged = true;
      shown[at] = cells[at];
      shown[at + 1] = cells[at + 1];
      shown[at + 2] = cells[at + 2];
      if (painted) drawCell(index);
    }
    if (!painted) {
      painted = true;
      for (let index = 0; index < CELLS; ++index) drawCell(index);
    } else if (cursor.visible) {
      drawCursor();
    }
    placeCursor(cursorVisible, row, column);
    if (textChanged) updateText();
  }

  // A frame that fails to draw stops neither the game nor the page: the next one is drawn
  // whole.
  function present(cells, cursorVisible, row, column) {
    try {
      paint(cells, cursorVisible, row, column);
    } catch (error) {
      console.error('a frame could not be drawn:', error);
      painted = false;
    }
  }

  // The largest whole multiple of the 640 × 400 screen, in device pixels, that fits the
  // window beside the title, the note and the keys.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const rest =
        document.body.getBoundingClientRect().height - canvas.getBoundingClientRect().height;
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight - rest;
    const factor = Math.max(
        1,
        Math.floor(Math.min(
            (width * ratio) / (COLUMNS * CELL_WIDTH), (height * ratio) / (ROWS * CELL_HEIGHT))));
    if (factor === scale && ratio === fittedRatio) return;
    fittedRatio = ratio;
    scale = factor;
    canvas.width = COLUMNS * CELL_WIDTH * scale;
    canvas.height = ROWS * CELL_HEIGHT * scale;
    canvas.style.width = `${canvas.width / ratio}px`;
    canvas.style.height = `${canvas.height / ratio}px`;
    context.font =
        `${13 * scale}px "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace`;
    context.textAlign = 'center';
    context.textBaseline = 'alphabetic';
    const widest = context.measureText('W').width;
    fontShrink = widest > CELL_WIDTH * scale ? (CELL_WIDTH * scale) / widest : 1;
    if (painted) {
      for (let index = 0; index < CELLS; ++index) drawCell(index);
      drawCursor();
    }
  }

  // ---- Keys, clicks and taps ----------------------------------------------------------

  const queue = [];
  let wake = null;
  let mouseOn = true;
  let ended = false;

  function send(event) {
    if (queue.length >= QUEUE_LIMIT) return;
    queue.push(event);
    if (wake) wake();
  }

  // The game's event for a key of the browser, or null for one the game does not read.
  function eventForKey(key) {
    if (key in CONTROL_CHARACTERS) return CHARACTER | CONTROL_CHARACTERS[key];
    if (key in KEYPAD_CODES) return KEYPAD | KEYPAD_CODES[key];
    const functionKey = /^F([1-9]|1[0-2])$/.exec(key);
    if (functionKey) return KEYPAD | (KEY_F0 + Number(functionKey[1]));
    const characters = [...key];
    if (characters.length === 1) return CHARACTER | characters[0].codePointAt(0);
    return null;
  }

  function onKeyDown(event) {
    if (event.isComposing || event.metaKey) return;
    // Ctrl and Alt with a key belong to the browser; AltGr (Ctrl and Alt at once on some
    // systems) types characters.
    if (event.ctrlKey !== event.altKey) return;
    const mapped = eventForKey(event.key);
    if (mapped === null) return;
    if (!BROWSER_KEYS.has(event.key)) event.preventDefault();
    if (ended) {
      if (event.key === 'Enter' || event.key === ' ') restart();
      return;
    }
    if (event.repeat && queue.length >= REPEAT_BACKLOG) return;
    send(mapped);
  }

  function cellAt(event) {
    const box = canvas.getBoundingClientRect();
    const x = event.clientX - box.left;
    const y = event.clientY - box.top;
    if (x < 0 || y < 0 || x >= box.width || y >= box.height) return null;
    return {
      row: Math.min(ROWS, Math.floor((y / box.height) * ROWS) + 1),
      column: Math.min(COLUMNS, Math.floor((x / box.width) * COLUMNS) + 1),
    };
  }

  function sendPointer(action, cell) {
    if (!mouseOn || !cell) return;
    send(POINTER | (action << 16) | (cell.row << 8) | cell.column);
  }

  function onPointerDown(event) {
    if (event.button !== 0) return;
    event.preventDefault();
    if (ended) {
      restart();
      return;
    }
    sendPointer(CLICK, cellAt(event));
  }

  // Wheels and touch pads send many small turns; the game gets one step per notch or so.
  let wheelTravel = 0;
  function onWheel(event) {
    event.preventDefault();
    if (ended) return;
    const unit = event.deltaMode === 1 ? 40 : event.deltaMode === 2 ? 800 : 1;
    const delta = event.deltaY * unit;
    if (Math.sign(delta) !== Math.sign(wheelTravel)) wheelTravel = 0;
    wheelTravel += delta;
    if (Math.abs(wheelTravel) < 50) return;
    wheelTravel = 0;
    sendPointer(delta < 0 ? WHEEL_UP : WHEEL_DOWN, cellAt(event));
  }

  function onTouchKey(event) {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    event.preventDefault();
    const key = button.dataset.key;
    if (ended) {
      if (key === 'Enter' || key === ' ') restart();
      return;
    }
    send(eventForKey(key));
  }

  function pollKey() { return queue.length > 0 ? queue.shift() : -1; }

  function waitForInput(milliseconds) {
    if (queue.length > 0) return Promise.resolve();
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        wake = null;
        resolve();
      };
      const timer = setTimeout(done, milliseconds);
      wake = done;
    });
  }

  let audio = null;
  function bell() {
    try {
      audio = audio || new AudioContext();
      if (audio.state === 'suspended') audio.resume();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      volume.gain.value = 0.04;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch (error) {
      // No sound to be had: the game goes on without its bell.
    }
  }

  // ---- The history file -----------------------------------------------------------------

  // Each append is one record of the store, in the order written: an append is whole or not
  // there at all, and the file is their bytes one after the other. When the storage is
  // refused or full, what follows stays in memory (`unsaved`) for the life of the page.
  const history = {database: null, unsaved: [], inMemory: false, release: null};
  const STORE = 'hst';

  function storageFailed(error) {
    if (!history.inMemory) console.warn('tombi.hst stays in memory:', error);
    history.inMemory = true;
    storageNote.hidden = false;
  }

  function openStore() {
    return new Promise((resolve) => {
      try {
        const request = indexedDB.open('tombi', 1);
        request.onupgradeneeded = () =>
            request.result.createObjectStore(STORE, {autoIncrement: true});
        request.onsuccess = () => {
          history.database = request.result;
          resolve();
        };
        request.onerror = () => {
          storageFailed(request.error);
          resolve();
        };
        request.onblocked = () => {
          storageFailed('blocked');
          resolve();
        };
      } catch (error) {
        storageFailed(error);
        resolve();
      }
    });
  }
  const storeReady = openStore();

  function storeAdd(bytes) {
    return new Promise((resolve, reject) => {
      const transaction = history.database.transaction(STORE, 'readwrite');
      transaction.objectStore(STORE).add(bytes);
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  function storeAll() {
    return new Promise((resolve, reject) => {
      const request = history.database.transaction(STORE, 'readonly').objectStore(STORE).getAll();
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  async function historyBytes() {
    await storeReady;
    let parts = [];
    if (history.database) {
      try {
        parts = await storeAll();
      } catch (error) {
        storageFailed(error);
      }
    }
    parts = parts.concat(history.unsaved);
    const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // The size under the link: read once, then counted up with every append (another tab's
  // game shows after a reload).
  let historyLength = 0;
  function showHistorySize(added) {
    historyLength += added;
    historySize.textContent = `(${historyLength} bájt)`;
  }

  // One game at a time writes the file, as the terminal's lock has it: a second tab of the
  // same browser is refused while the first one's game goes on.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks
          .request(
              'tombi.hst', {ifAvailable: true},
              (lock) => {
                if (!lock) {
                  resolve(false);
                  return undefined;
                }
                return new Promise((release) => {
                  history.release = release;
                  resolve(true);
                });
              })
          .catch(() => resolve(true));
    });
  }

  function releaseLock() {
    if (history.release) history.release();
    history.release = null;
  }

  async function openHistory() {
    releaseLock();
    await storeReady;
    if (!(await takeLock())) return 'egy másik lapon folyó játék írja';
    return '';
  }

  async function appendHistory(bytes) {
    if (!history.inMemory && history.database) {
      try {
        await storeAdd(bytes);
      } catch (error) {
        storageFailed(error);
        history.unsaved.push(bytes);
      }
    } else {
      history.unsaved.push(bytes);
    }
    showHistorySize(bytes.length);
    return '';
  }

  async function closeHistory() {
    releaseLock();
    return '';
  }

  async function downloadHistory(event) {
    event.preventDefault();
    const bytes = await historyBytes();
    const address = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = address;
    link.download = 'tombi.hst';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(address), 60000);
  }

  // ---- The program --------------------------------------------------------------------

  // One compiled module for every start; each start is a fresh instance of it.
  let compiled = null;
  function instantiateWasm(imports, receive) {
    if (!compiled) {
      compiled = WebAssembly.compileStreaming(fetch('tombi.wasm'))
                     .catch(
                         () => fetch('tombi.wasm')
                                   .then((response) => response.arrayBuffer())
                                   .then((bytes) => WebAssembly.compile(bytes)));
    }
    compiled.then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance))
        .catch((error) => showStatus(`A játék nem tölthető be: ${error}`));
    return {};
  }

  function showStatus(text) {
    pageStatus.textContent = text;
    pageStatus.hidden = !text;
  }

  const page = {
    open(table) { glyphs = Array.from(table, (code) => String.fromCodePoint(code)); },
    setMouse(on) { mouseOn = on; },
    present,
    pollKey,
    waitForInput,
    bell,
    openHistory,
    appendHistory,
    closeHistory,
    end(status, message) {
      ended = true;
      releaseLock();
      queue.length = 0;
      if (message) console.error(message);
    },
  };

  // A fault inside the game (an abort, a trap, an error on its way back from a wait) stops its
  // instance; the page stays and offers a new start.
  function fault(what) {
    if (ended) return;
    ended = true;
    console.error('tombi stopped:', what);
    showStatus(`A játék hibával leállt. Indítás újra: Enter, szóköz vagy kattintás.`);
  }

  function start() {
    ended = false;
    queue.length = 0;
    createTombi({
      page,
      instantiateWasm,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onAbort: fault,
    }).catch((error) => showStatus(`A játék nem tölthető be: ${error}`));
  }

  function restart() {
    if (!ended) return;
    ended = false;
    showStatus('');
    start();
  }

  window.tombiScreen = () => {
    const rows = [];
    for (let row = 0; row < ROWS; ++row) {
      const cells = [];
      for (let column = 0; column < COLUMNS; ++column) {
        const at = (row * COLUMNS + column) * 3;
        cells.push({ch: glyphs ? glyphs[shown[at]] : ' ', fg: shown[at + 1], bg: shown[at + 2]});
      }
      rows.push(cells);
    }
    return rows;
  };

  // True while the game waits for a key with none waiting for it: whatever the last key
  // started (a roll, a page of the help) is over.
  window.tombiWaiting = () => wake !== null && queue.length === 0;

  window.addEventListener('unhandledrejection', (event) => fault(event.reason));
  window.addEventListener('keydown', onKeyDown);
  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('wheel', onWheel, {passive: false});
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  document.getElementById('touch-keys').addEventListener('pointerdown', onTouchKey);
  window.addEventListener('touchstart', () => {
    document.body.classList.add('touch');
    fit();
  }, {once: true, passive: true});
  window.addEventListener('resize', fit);
  historyLink.addEventListener('click', downloadHistory);
  fit();
  start();
  historyBytes().then((bytes) => showHistorySize(bytes.length));
})();
