// What a sighted player reads off the screen, said in Hungarian in a live region for screen
// readers: the menu item chosen, the player list's slot, whose turn it is, the dice and which
// are held, the row under the bar with its points or what was written there, the standings at
// the end, the end of the program. Read off the cells of the screen as the game waits for a
// key after drawing, so a roll is announced once it has come to rest and nothing is looked at
// while nothing is drawn.

import {ROWS} from './page_screen.js';

const ORDINALS = ['', 'első', 'második', 'harmadik', 'negyedik', 'ötödik'];

// The menu: items on rows 10, 12, … 18 from column 30, the chosen one on blue; the version
// and the date beside the third one are no part of it.
function menuItem(cells, lines) {
  for (let row = 10; row <= 18; row += 2) {
    if (cells[row - 1][29].bg === 1) return lines[row - 1].slice(20, 60).trim();
  }
  return '';
}

// The player list: slots on rows 9 to 18 from column 30 (" 1. játékos: " and the name's seven
// columns from column 43, then the computer's mark), the chosen one on blue; the cursor in
// a slot's line while its name is typed.
const STRENGTHS = {'gép': 'erős', 'közép': 'közepes', 'kezdô': 'kezdő'};
function playerSlot(cells, lines, cursorRow) {
  for (let row = 9; row <= 18; ++row) {
    const number = lines[row - 1].slice(29, 32).trim();
    if (row === cursorRow) return `${number} játékos: a név beírása.`;
    if (cells[row - 1][29].bg !== 1) continue;
    const name = lines[row - 1].slice(42, 49).trim();
    const mark = lines[row - 1].slice(49, 56).trim();
    if (!name) return `${number} játékos: üres.`;
    const kind = mark in STRENGTHS ? `gép (${STRENGTHS[mark]})` : 'ember';
    return `${number} játékos: ${name}, ${kind}.`;
  }
  return '';
}

// The five dice: a pip is two blank cells in the die's 14 × 7 block; a held die is drawn on
// black instead of on light grey.
function dice(cells, lines) {
  const values = [];
  const held = [];
  for (let die = 1; die <= 5; ++die) {
    const first = 16 * die - 16;
    let value = 0;
    for (const [row, offset] of [[1, 2], [1, 6], [1, 10], [3, 6], [5, 2], [5, 6], [5, 10]]) {
      if (lines[row].slice(first + offset, first + offset + 2) === '  ') value += 1;
    }
    values.push(value);
    if (cells[0][first].bg !== 7) held.push(die);
  }
  return {values, held};
}

// The players' columns of the table: column p's name box starts at column 11 + 7 (p - 1);
// the one whose turn it is stands on green.
function currentPlayer(cells, lines) {
  for (let column = 11; column <= 74; column += 7) {
    if (cells[9][column - 1].bg === 2) {
      return {name: lines[9].slice(column - 1, column + 6).trim(), column};
    }
  }
  return null;
}

function diceText(cells, lines) {
  const {values, held} = dice(cells, lines);
  if (values.some((value) => value === 0)) return '';
  let text = `Kockák: ${values.join(', ')}.`;
  text += held.length === 0 ?
      ' Egy sincs megfogva.' :
      ` Megfogva: ${held.map((die) => `${ORDINALS[die]} (${values[die - 1]})`).join(', ')}.`;
  return text;
}

// The row choice's bar: the table row whose label stands on light grey. On an empty row it
// shows in black what the dice would give there (blank: nothing); on a written row the points
// written, in light red ("───": given up).
function barText(cells, lines, player) {
  for (let row = 11; row <= 20; ++row) {
    if (cells[row - 1][0].bg !== 7) continue;
    const label = lines[row - 1].slice(0, 10).trim();
    if (!player) return `Sor: ${label}.`;
    const points = lines[row - 1].slice(player.column + 1, player.column + 4).trim();
    if (cells[row - 1][player.column + 1].fg !== 0) {
      return `Sor: ${label}, ${points === '───' ? 'feladva' : `már beírva: ${points} pont`}.`;
    }
    return `Sor: ${label}, ${points === '' ? 'nincs pont' : `${points} pont`}.`;
  }
  return '';
}

// The standings under the table: each player's name, total and place.
function standings(lines) {
  const parts = [];
  for (let column = 11; column <= 74; column += 7) {
    const name = lines[9].slice(column - 1, column + 6).trim();
    if (!name) continue;
    const total = lines[21].slice(column + 1, column + 4).trim();
    const place = lines[22].slice(column + 1, column + 4).trim();
    parts.push(`${name}: ${place} hely, ${total} pont`);
  }
  return parts.join('; ');
}

// `cursorRow` is the row of the text cursor while it shows, else 0.
export function describe(cells, lines, cursorRow = 0) {
  const keyLine = lines[ROWS - 1];
  const whole = lines.join('\n');
  const ended = lines.findIndex((line) => line.startsWith('A program véget ért.'));
  if (ended >= 0) {
    return lines.slice(0, ended + 1).map((line) => line.trim()).filter(Boolean).join(' ');
  }
  if (lines[19].includes('gép/ember')) return playerSlot(cells, lines, cursorRow);
  const winner = /A játékot [^\n]*nyert[^\n]*/.exec(whole);
  if (winner) return `${winner[0].trim()} ${standings(lines)}.`;
  if (keyLine.includes('Esc kilépés')) {
    const item = menuItem(cells, lines);
    return item ? `Menü: ${item}.` : '';
  }
  if (whole.includes('Vége?')) return 'Vége? I: igen, N: nem.';
  const player = currentPlayer(cells, lines);
  const turn = player ? `${player.name} következik. ` : '';
  if (keyLine.includes('kockaválasztás')) return `${turn}${diceText(cells, lines)}`;
  if (keyLine.includes('beírás')) return `${turn}${barText(cells, lines, player)}`;
  return keyLine.trim();
}

// Looks at the screen when the game waits for a key (`input.onWait`) after it has drawn, and
// when the program has ended (`update`); says what has changed.
export function createAnnouncer(screen, region, input) {
  let said = '';
  let drawn = false;
  function update() {
    drawn = false;
    const cursor = screen.cursorBox() ? screen.cursorRow() : 0;
    const text = describe(screen.cells(), screen.lines(), cursor);
    if (text === said) return;
    said = text;
    region.textContent = text;
  }
  screen.onFrame(() => {
    drawn = true;
  });
  input.onWait(() => {
    if (drawn) update();
  });
  return {update};
}
