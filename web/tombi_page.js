// The page around the game: fits the screen to the window, wires the screen, the input, the
// history store and the announcements together, and starts the program (again). The game
// itself is tombi.js and tombi.wasm; it calls the functions of `page` below
// (src/platform/web/web_platform.cpp).
import {createAnnouncer} from './page_announcer.js';
import {createHistory} from './page_history.js';
import {createInput} from './page_input.js';
import {CELL_HEIGHT, CELL_WIDTH, COLUMNS, createScreen, ROWS} from './page_screen.js';

const element = (id) => document.getElementById(id);
const canvas = element('screen');
const screenArea = element('screen-area');
const historyLink = element('history-link');
const pageStatus = element('page-status');
const nameEntry = element('name-entry');
const turnNote = element('turn-note');

const screen = createScreen(canvas, element('screen-text'));

// ---- The size of the screen ----------------------------------------------------------------

// The screen keeps the 8 : 5 of its 640 × 400 pixels and takes the largest size that fits the
// room the page leaves it (the window less the title, the notes and the keys), at any scale:
// its width is min(room width, room height × 8 / 5), in whole device pixels.
const WIDTH = COLUMNS * CELL_WIDTH;
const HEIGHT = ROWS * CELL_HEIGHT;
// Layout places boxes on a grid of 1/64 CSS px; a canvas whose size falls between would be
// resampled and blur. The widest size at most `most` device pixels that keeps both sides on
// whole device pixels and on that grid (the first one down, at most a few cells narrower).
function sharpWidth(most, ratio) {
  const onGrid = (device) =>
      Math.abs((device * 64) / ratio - Math.round((device * 64) / ratio)) < 1e-6;
  for (let width = most - (most % 8); width > most - 2000 && width >= 8; width -= 8) {
    if (onGrid(width) && onGrid((width * HEIGHT) / WIDTH)) return width;
  }
  return most;
}
// The room is the screen area within its padding, which the focus ring is drawn in.
function roomForScreen() {
  const box = screenArea.getBoundingClientRect();
  const style = getComputedStyle(screenArea);
  const across = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
  const down = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
  return {width: Math.max(0, box.width - across), height: Math.max(0, box.height - down)};
}
function fit() {
  const ratio = window.devicePixelRatio || 1;
  const room = roomForScreen();
  const scale = Math.max(0.1, Math.min(room.width / WIDTH, room.height / HEIGHT));
  const deviceWidth = sharpWidth(Math.floor(WIDTH * scale * ratio + 1e-6), ratio);
  screen.resize(deviceWidth, (deviceWidth * HEIGHT) / WIDTH, ratio);
  // A phone held upright shows the rows small (under 14 CSS px); turned, the screen would
  // be about as tall as the phone is wide now, and its rows grow.
  const upright = window.innerHeight > window.innerWidth;
  turnNote.hidden =
      !(upright && document.body.classList.contains('touch') && (scale * CELL_HEIGHT) < 14 &&
        window.innerWidth / HEIGHT > scale * 1.3);
}
// Resizes, rotations and zooms all change the room or the device pixel ratio.
new ResizeObserver(fit).observe(screenArea);
window.addEventListener('resize', fit);
function watchRatio() {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
    fit();
    watchRatio();
  }, {once: true});
}
watchRatio();

// A phone on its side shows the keys folded (tombi_page.css): the last key swaps the arrows
// and the keys of every screen for the row, dice and view keys and back. Like the other touch
// keys it leaves the focus where it was.
const touchKeys = element('touch-keys');
const foldKey = element('fold-keys');
function swapKeys(event) {
  event.preventDefault();
  if (event.type === 'click' && event.detail !== 0) return;
  const unfolded = touchKeys.classList.toggle('unfolded');
  foldKey.textContent = unfolded ? '←↑…' : '1–6…';
  foldKey.setAttribute(
      'aria-label', unfolded ? '←↑…, vissza a nyilakhoz' : '1–6…, a többi billentyű');
}
foldKey.addEventListener('pointerdown', swapKeys);
foldKey.addEventListener('click', swapKeys);

function useTouchLayout() {
  if (document.body.classList.contains('touch')) return;
  document.body.classList.add('touch');
  fit();
}
if (matchMedia('(hover: none) and (pointer: coarse)').matches) useTouchLayout();
window.addEventListener('touchstart', useTouchLayout, {once: true, passive: true});

// ---- The name entry's text input ---------------------------------------------------------

// While the game's entry line is open (its cursor shows) the text input lies over the
// cursor and has the focus, so that a phone shows its keyboard.
let entryOpen = false;
screen.onFrame(() => {
  const box = screen.cursorBox();
  if (box) {
    nameEntry.style.left = `${box.left + window.scrollX}px`;
    nameEntry.style.top = `${box.top + window.scrollY}px`;
    nameEntry.style.height = `${box.height}px`;
  }
  if (Boolean(box) === entryOpen) return;
  entryOpen = Boolean(box);
  nameEntry.hidden = !entryOpen;
  if (entryOpen) {
    nameEntry.value = '';
    nameEntry.focus({preventScroll: true});
  } else if (document.activeElement === nameEntry) {
    canvas.focus({preventScroll: true});
  }
});

// The game reads Tab where its key line names it (the dice and the row choice).
const needsTab = () => /\bTab\b/.test(screen.lines()[ROWS - 1]);

const input = createInput({
  canvas,
  screen,
  touchKeys,
  nameEntry,
  needsTab,
  restart,
});

const announcer = createAnnouncer(screen, element('announcements'), input);

// The turn passes as the row choice ends: the taps that follow at once are not the next
// player's (page_input.js). The winners' line on row 25 asks for a key: a tap anywhere but on
// row 24, the view keys' ("< > váltás"), goes on, and the note under the screen says so.
const resultNote = element('result-note');
let choosingRow = false;
let onResult = false;
screen.onFrame(() => {
  const keyLine = screen.lines()[ROWS - 1];
  const choosing = keyLine.includes('beírás') && !keyLine.includes('kockaválasztás');
  if (choosingRow && !choosing) input.holdTaps();
  choosingRow = choosing;
  onResult = keyLine.startsWith('A játékot') && keyLine.includes('nyerte');
  resultNote.hidden = !onResult;
});
input.setTapGoesOn((cell) => onResult && cell.row !== ROWS - 1);

// ---- The history file ----------------------------------------------------------------------

const history = createHistory({
  onStorageFailed: () => {
    element('storage-note').hidden = false;
  },
  onLengthChanged: (length) => {
    element('history-size').textContent = `(${length} bájt)`;
    element('history').hidden = length === 0;
  },
});

async function downloadHistory(event) {
  event.preventDefault();
  // Clicked or tapped, the link hands the keys back to the game; reached by Tab, it keeps
  // the focus.
  if (event.detail !== 0) canvas.focus({preventScroll: true});
  const bytes = await history.bytes();
  const address = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  const link = document.createElement('a');
  link.href = address;
  link.download = 'tombi.hst';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(address), 60000);
}
historyLink.addEventListener('click', downloadHistory);

// ---- The picture of the history ------------------------------------------------------------

// A program of its own (tombi_picture.js, loaded on the first press of the button) makes the
// very page `tombi --analyse --html` writes, from the bytes the page keeps; it is shown in
// the game's place, its style kept to itself in a shadow root (given as a constructed style
// sheet, which the content security policy allows), and the way back hands the keys to the
// game again.
let pictureProgram = null;
const picture = element('picture');
const pictureRoot = element('picture-body').attachShadow({mode: 'open'});

function showPicture(html) {
  // The style is taken out before the page is parsed: even an inert document's <style> would
  // be refused by the content security policy, and said so on the console.
  const [head, rest = ''] = html.split('<style>');
  const [css, body = ''] = rest.split('</style>');
  const parsed = new DOMParser().parseFromString(head + body, 'text/html');
  const style = new CSSStyleSheet();
  style.replaceSync(css);
  pictureRoot.adoptedStyleSheets = [style];
  const report = document.createElement('div');
  report.className = 'report';
  report.append(...[...parsed.body.childNodes].map((node) => document.importNode(node, true)));
  pictureRoot.replaceChildren(report);
  input.setAway(true);
  document.body.classList.add('picture-open');
  picture.hidden = false;
  picture.scrollTop = 0;
  element('picture-back').focus();
}

function closePicture() {
  if (picture.hidden) return;
  picture.hidden = true;
  document.body.classList.remove('picture-open');
  input.setAway(false);
  canvas.focus({preventScroll: true});
}

function loadPictureProgram() {
  pictureProgram ??= new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'tombi_picture.js';
    script.onload = () => resolve(window.createTombiPicture);
    script.onerror = () => {
      pictureProgram = null;
      reject(new Error('tombi_picture.js'));
    };
    document.head.appendChild(script);
  });
  return pictureProgram;
}

async function openPicture() {
  try {
    const [create, bytes] = await Promise.all([loadPictureProgram(), history.bytes()]);
    (await create({bytes, showPicture}))._tombiShowHistoryPicture();
  } catch (error) {
    showStatus(`A lista képe nem készíthető el: ${error.message ?? error}`);
  }
}

element('picture-open').addEventListener('click', openPicture);
element('picture-back').addEventListener('click', closePicture);
// Esc goes back; the key is the picture's, never the game's as well.
picture.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape') return;
  event.preventDefault();
  event.stopPropagation();
  closePicture();
});

// ---- The program ---------------------------------------------------------------------------

// The bell, at most once a tenth of a second (a paste refused character by character rings
// once, not ten thousand times).
let bellAudio = null;
let lastBell = -Infinity;
function bell() {
  if (performance.now() - lastBell < 100) return;
  lastBell = performance.now();
  try {
    bellAudio = bellAudio || new AudioContext();
    if (bellAudio.state === 'suspended') bellAudio.resume();
    const tone = bellAudio.createOscillator();
    const volume = bellAudio.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    volume.gain.value = 0.04;
    tone.connect(volume).connect(bellAudio.destination);
    tone.start();
    tone.stop(bellAudio.currentTime + 0.08);
  } catch (error) {
    // No sound to be had: the game goes on without its bell.
  }
}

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

// Less motion: the banner stands still and the dice show no roll (web_platform.cpp).
const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');
screen.setStill(lessMotion.matches);
lessMotion.addEventListener('change', () => screen.setStill(lessMotion.matches));

// ---- The players kept for the next start --------------------------------------------------

// The program hands over its players and history switch as each of them changes and as it
// ends (Esc or "Vége" in the menu), and asks for them as it starts: a line of text that only
// the program reads. It is
// kept in this tab's session storage, so a reload keeps it as a new start does, and closing
// the tab forgets the names as a terminal's game does; in the page's memory as well, which
// holds when the storage is refused or full.
const SETUP_KEY = 'tombi.players';
let keptSetup = '';
function keepSetup(text) {
  keptSetup = text;
  try {
    sessionStorage.setItem(SETUP_KEY, text);
  } catch (error) {
    // The page's memory keeps it for this page.
  }
}
function readKeptSetup() {
  if (keptSetup) return keptSetup;
  try {
    return sessionStorage.getItem(SETUP_KEY) ?? '';
  } catch (error) {
    return '';
  }
}

let ended = false;
const page = {
  reducedMotion: () => lessMotion.matches,
  open(table, keys, places) {
    screen.open(table);
    input.setKeys(keys);
    announcer.setPlaces(places);
  },
  setMouse: (on) => input.setMouse(on),
  present: (cells, cursorVisible, row, column) => screen.present(cells, cursorVisible, row, column),
  pollKey: () => input.pollKey(),
  waitForInput: (milliseconds) => input.waitForInput(milliseconds),
  bell,
  openHistory: () => history.open(),
  appendHistory: (bytes) => history.append(bytes),
  closeHistory: () => history.close(),
  readHistory: () => history.bytes(),
  keepSetup,
  keptSetup: readKeptSetup,
  end(status, message) {
    ended = true;
    input.setEnded(true);
    announcer.update();
    history.releaseLock();
    if (message) console.error(message);
  },
};

// A fault inside the game (an abort, a trap, an error on its way back from a wait) stops its
// instance; the page stays and offers a new start.
function fault(what) {
  if (ended) return;
  ended = true;
  input.setEnded(true);
  console.error('tombi stopped:', what);
  showStatus('A játék hibával leállt. Indítás újra: Enter, szóköz vagy kattintás.');
}

function start() {
  ended = false;
  input.setEnded(false);
  window
      .createTombi({
        page,
        instantiateWasm,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        onAbort: fault,
      })
      .catch((error) => showStatus(`A játék nem tölthető be: ${error}`));
}

function restart() {
  if (!ended) return;
  showStatus('');
  start();
}

// For tests and tools: the screen as 25 rows of 80 {ch, fg, bg} cells, whether the game
// waits for a key with none waiting (whatever the last key started is over), whether taps are
// held as a turn passes, and how many frames the game has presented.
window.tombiScreen = () => screen.cells();
window.tombiWaiting = () => input.waiting();
window.tombiTapsHeld = () => input.tapsHeld();
let frames = 0;
screen.onFrame(() => {
  frames += 1;
});
window.tombiFrames = () => frames;

// Leaving the page in the middle of a game asks first. A game is on from the first roll's
// key line to the winner or the menu.
let inGame = false;
screen.onFrame(() => {
  const lines = screen.lines();
  if (lines[ROWS - 1].includes('kockaválasztás')) inGame = true;
  if (lines[ROWS - 1].includes('Esc kilépés') || lines.some((line) => line.includes('nyerte'))) {
    inGame = false;
  }
});
window.addEventListener('beforeunload', (event) => {
  if (ended || !inGame) return;
  event.preventDefault();
  event.returnValue = '';
});

window.addEventListener('unhandledrejection', (event) => fault(event.reason));
fit();
start();

// Keeps the site for offline play and installing (service_worker.js), once the page has
// loaded, so that keeping its files does not slow the game's start. The worker answers from
// the version it keeps and says when a newer one has arrived for the next start.
if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.addEventListener('message', (event) => {
    if (event.data === 'tombi-new-version') element('version-note').hidden = false;
  });
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service_worker.js')
        .catch((error) => console.warn('no offline copy of the page:', error));
  });
}
