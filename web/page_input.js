// The page's input: the keyboard, clicks, wheel turns, taps on the screen and on the touch
// keys, and what is typed or pasted into the name entry's text input, all turned into the
// game's events and queued until the game polls them.

// What the page sends the game: the kind from bit 24 up, the value below
// (web_platform.cpp). Keys without a character go as the keypad codes of the terminal's key
// decoder, which the game hands over when it opens (`setKeys`), so both builds give the same
// keys.
const CHARACTER = 0;
const KEYPAD = 1 << 24;
const POINTER = 2 << 24;
const CLICK = 1;
const WHEEL_UP = 2;
const WHEEL_DOWN = 3;
const CONTROL_CHARACTERS = {
  Enter: 13,
  Tab: 9,
  Escape: 27,
  Backspace: 8
};
// The function keys the game reads; the others (F5, F11, F12 …) stay the browser's.
const GAME_FUNCTION_KEYS = new Set(['F1', 'F2']);

const QUEUE_LIMIT = 64;
const HELD_TAPS_MS = 400;
// A key held down repeats only while the game keeps up with it.
const REPEAT_BACKLOG = 2;

// The game's event for a key of the browser, or null for one the game does not read.
function eventForKey(key, keypadCodes) {
  if (key in CONTROL_CHARACTERS) return CHARACTER | CONTROL_CHARACTERS[key];
  if (key in keypadCodes) return KEYPAD | keypadCodes[key];
  const characters = [...key];
  if (characters.length === 1) return CHARACTER | characters[0].codePointAt(0);
  return null;
}

// `screen` is the canvas screen; `needsTab()` tells whether the game reads Tab now;
// `restart()` starts the program again once it has ended.
export function createInput({canvas, screen, touchKeys, nameEntry, needsTab, restart}) {
  const queue = [];
  let wake = null;
  let mouseOn = true;
  let ended = false;
  let away = false;  // the page shows something else than the game (the history's picture)
  let keypadCodes = {};
  const waitListeners = [];

  function send(event, limit = QUEUE_LIMIT) {
    if (queue.length >= limit) return;
    queue.push(event);
    if (wake) wake();
  }

  // Text typed or pasted goes to the game character by character, as a terminal types it;
  // the game folds and refuses them as it does there.
  function sendText(text) {
    if (ended) return;
    for (const character of text) send(CHARACTER | character.codePointAt(0), Infinity);
  }

  // The game has the keys while the page's own controls do not have the focus.
  function gameHasFocus() {
    if (away) return false;
    const focused = document.activeElement;
    return !focused || focused === document.body || focused === canvas || focused === nameEntry;
  }

  function onKeyDown(event) {
    if (event.isComposing || event.metaKey || !gameHasFocus()) return;
    // Ctrl and Alt with a key belong to the browser; AltGr (Ctrl and Alt at once on some
    // systems) types characters.
    if (event.ctrlKey !== event.altKey) return;
    // Shift-Tab always, and Tab where the game has no use for it, move the focus to the
    // page's controls.
    if (event.key === 'Tab' && (event.shiftKey || !needsTab())) return;
    if (/^F[0-9]+$/.test(event.key) && !GAME_FUNCTION_KEYS.has(event.key)) return;
    const mapped = eventForKey(event.key, keypadCodes);
    if (mapped === null) return;
    // What is typed into the name entry arrives as its text (IME and all), not as keys.
    if (event.target === nameEntry && (mapped & KEYPAD) === 0 &&
        !(event.key in CONTROL_CHARACTERS)) {
      return;
    }
    event.preventDefault();
    if (ended) {
      if (event.key === 'Enter' || event.key === ' ') restart();
      return;
    }
    if (event.repeat && queue.length >= REPEAT_BACKLOG) return;
    send(mapped);
  }

  // Once the turn has passed, taps (a finger's or a pen's, on the screen and on the touch
  // keys; a mouse's clicks and keys are heard as ever) are not heard until the next turn has
  // been shown for HELD_TAPS_MS: a habitual second tap on a row label or on Enter, landing as
  // the next turn comes up, is not taken as the next player's.
  const isTap = (event) => event.pointerType === 'touch' || event.pointerType === 'pen';
  let tapsHeld = false;
  let heldSince = null;
  function tapHeld() {
    if (tapsHeld && heldSince !== null && performance.now() - heldSince >= HELD_TAPS_MS) {
      tapsHeld = false;
    }
    return tapsHeld;
  }

  // On the winners' screen a tap or click anywhere but on the view keys goes on as Enter
  // does.
  let tapGoesOn = () => false;

  function sendPointer(action, cell) {
    if (!mouseOn || !cell) return;
    if (action === CLICK && tapGoesOn(cell)) {
      send(CHARACTER | CONTROL_CHARACTERS.Enter);
      return;
    }
    send(POINTER | (action << 16) | (cell.row << 8) | cell.column);
  }

  function onPointerDown(event) {
    if (event.button !== 0) return;
    // The game takes the focus; while the name is typed the text input keeps it, so a tap
    // brings up the phone's keyboard again.
    event.preventDefault();
    (screen.cursorVisible() ? nameEntry : canvas).focus({preventScroll: true});
    if (ended) {
      restart();
      return;
    }
    if (isTap(event) && tapHeld()) return;
    sendPointer(CLICK, screen.cellAt(event.clientX, event.clientY));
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
    sendPointer(delta < 0 ? WHEEL_UP : WHEEL_DOWN, screen.cellAt(event.clientX, event.clientY));
  }

  // A touch key is a key press; it leaves the focus where it was (the name entry keeps the
  // phone's keyboard up).
  function onTouchKey(event) {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    event.preventDefault();
    const key = button.dataset.key;
    if (ended) {
      if (key === 'Enter' || key === ' ') restart();
      return;
    }
    if (isTap(event) && tapHeld()) return;
    const mapped = eventForKey(key, keypadCodes);
    if (mapped !== null) send(mapped);
  }
  // A keyboard user reaches the touch keys with Tab too: Enter or Space on one presses it.
  function onTouchKeyClick(event) {
    if (event.detail !== 0) return;
    onTouchKey(event);
  }

  // The name entry: whatever lands in the text input goes to the game and the input is
  // emptied again; a word being composed (IME) goes when it is done.
  function takeEntryText() {
    const text = nameEntry.value;
    nameEntry.value = '';
    sendText(text);
  }
  // While a word is composed the input shows it over the entry line, in the line's place.
  function showComposition() {
    nameEntry.classList.add('composing');
    nameEntry.style.width = `${[...nameEntry.value].length + 1}ch`;
  }
  function onEntryInput(event) {
    if (event.isComposing) {
      showComposition();
      return;
    }
    takeEntryText();
  }
  function onCompositionEnd() {
    nameEntry.classList.remove('composing');
    nameEntry.style.width = '';
    takeEntryText();
  }
  // Deleting with nothing left in the input is the Backspace key (phone keyboards send no
  // key for it).
  function onEntryBeforeInput(event) {
    if (event.inputType === 'deleteContentBackward' && nameEntry.value === '') {
      event.preventDefault();
      if (!ended) send(CHARACTER | CONTROL_CHARACTERS.Backspace);
    }
  }
  // A paste goes whole, line breaks and all, as a terminal would type it.
  function onPaste(event) {
    if (!gameHasFocus()) return;
    event.preventDefault();
    sendText(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
  }

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('paste', onPaste);
  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('wheel', onWheel, {passive: false});
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  touchKeys.addEventListener('pointerdown', onTouchKey);
  touchKeys.addEventListener('click', onTouchKeyClick);
  nameEntry.addEventListener('input', onEntryInput);
  nameEntry.addEventListener('compositionstart', showComposition);
  nameEntry.addEventListener('compositionend', onCompositionEnd);
  nameEntry.addEventListener('beforeinput', onEntryBeforeInput);

  return {
    setKeys(codes) { keypadCodes = codes; },
    setMouse(on) { mouseOn = on; },
    // While the page shows something else in the game's place, no key is the game's.
    setAway(on) { away = on; },
    pollKey() { return queue.length > 0 ? queue.shift() : -1; },
    // The turn has passed: taps wait for the next one (above).
    holdTaps() {
      tapsHeld = true;
      heldSince = null;
    },
    tapsHeld: tapHeld,
    // `goesOn(cell)` tells whether a click on that cell goes on as Enter.
    setTapGoesOn(goesOn) { tapGoesOn = goesOn; },
    // `listener()` is called as the game begins to wait with no key waiting for it.
    onWait(listener) { waitListeners.push(listener); },
    waitForInput(milliseconds) {
      if (tapsHeld && heldSince === null) heldSince = performance.now();
      if (queue.length > 0) return Promise.resolve();
      for (const listener of waitListeners) listener();
      return new Promise((resolve) => {
        const done = () => {
          clearTimeout(timer);
          wake = null;
          resolve();
        };
        const timer = setTimeout(done, milliseconds);
        wake = done;
      });
    },
    // True while the game waits for a key with none waiting for it.
    waiting: () => wake !== null && queue.length === 0,
    setEnded(value) {
      ended = value;
      queue.length = 0;
    },
  };
}
