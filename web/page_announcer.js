// What a sighted player reads off the screen, said in Hungarian in a live region for screen
// readers: the menu item chosen, the player list's slot, whose turn it is, the dice and which
// are held, the row under the bar with its points or what was written there, the standings at
// the end, the end of the program. Read off the cells of the screen as the game waits for a
// key after drawing, so a roll is announced once it has come to rest and nothing is looked at
// while nothing is drawn.

import {ROWS} from './page_screen.js';

const ORDINALS = ['', 'első', 'második', 'harmadik', 'negyedik', 'ötödik'];

// Where the screens put what is read (rows and columns from 1), as the game hands them over
// when it opens (seam/screen_places.h): `places.menu`, `.slots`, `.dice`, `.table`.
// `at(lines, row, column, width)` is the text there.
const at = (lines, row, column, width) => lines[row - 1].slice(column - 1, column - 1 + width);

// The menu's items, the chosen one on blue; the version and the date beside the third one
// are no part of it.
function menuItem(places, cells, lines) {
  const {rows, column, width} = places.menu;
  const row = rows.find((r) => cells[r - 1][column - 1].bg === 1);
  return row ? at(lines, row, column, width).trim() : '';
}

// The player list: each slot's line (" 1. játékos: ", the name, a computer's mark), the
// chosen one on blue; the cursor in a slot's line while its name is typed.
const STRENGTHS = {'gép': 'erős', 'közép': 'közepes', 'kezdô': 'kezdő'};
function playerSlot(places, cells, lines, cursorRow) {
  const {rows, column, name: nameColumn, mark: markColumn} = places.slots;
  for (const row of rows) {
    const number = at(lines, row, column, 3).trim();
    if (row === cursorRow) return `${number} játékos: a név beírása.`;
    if (cells[row - 1][column - 1].bg !== 1) continue;
    const name = at(lines, row, nameColumn, markColumn - nameColumn).trim();
    const mark = at(lines, row, markColumn, 7).trim();
    if (!name) return `${number} játékos: üres.`;
    const kind = mark in STRENGTHS ? `gép (${STRENGTHS[mark]})` : 'ember';
    return `${number} játékos: ${name}, ${kind}.`;
  }
  return '';
}

// The five dice: a pip is two blank cells in the die's block; a held die is drawn on black
// instead of on light grey.
function dice(places, cells, lines) {
  const values = [];
  const held = [];
  places.dice.columns.forEach((first, index) => {
    let value = 0;
    for (const [row, offset] of places.dice.pips) {
      if (at(lines, row, first + offset, 2) === '  ') value += 1;
    }
    values.push(value);
    if (cells[0][first - 1].bg !== 7) held.push(index + 1);
  });
  return {values, held};
}

// The players' name boxes; the one whose turn it is stands on green.
function currentPlayer(places, cells, lines) {
  const {names: row, width, nameColumns, cellColumns} = places.table;
  const slot = nameColumns.findIndex((column) => cells[row - 1][column - 1].bg === 2);
  if (slot < 0) return null;
  return {name: at(lines, row, nameColumns[slot], width).trim(), cell: cellColumns[slot]};
}

function diceText(places, cells, lines) {
  const {values, held} = dice(places, cells, lines);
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
function barText(places, cells, lines, player) {
  const {rows, labels} = places.table;
  const row = rows.find((r) => cells[r - 1][0].bg === 7);
  if (!row) return '';
  const label = at(lines, row, 1, labels).trim();
  if (!player) return `Sor: ${label}.`;
  const points = at(lines, row, player.cell, 3).trim();
  if (cells[row - 1][player.cell - 1].fg !== 0) {
    return `Sor: ${label}, ${points === '───' ? 'feladva' : `már beírva: ${points} pont`}.`;
  }
  return `Sor: ${label}, ${points === '' ? 'nincs pont' : `${points} pont`}.`;
}

// The standings under the table: each player's name, total and place.
function standings(places, lines) {
  const {names: row, width, nameColumns, cellColumns, total, places: placeRow} = places.table;
  const parts = [];
  nameColumns.forEach((column, slot) => {
    const name = at(lines, row, column, width).trim();
    if (!name) return;
    const points = at(lines, total, cellColumns[slot], 3).trim();
    const place = at(lines, placeRow, cellColumns[slot], 3).trim();
    parts.push(`${name}: ${place} hely, ${points} pont`);
  });
  return parts.join('; ');
}

// `cursorRow` is the row of the text cursor while it shows, else 0.
export function describe(places, cells, lines, cursorRow = 0) {
  const keyLine = lines[ROWS - 1];
  const whole = lines.join('\n');
  const ended = lines.findIndex((line) => line.startsWith('A program véget ért.'));
  if (ended >= 0) {
    return lines.slice(0, ended + 1).map((line) => line.trim()).filter(Boolean).join(' ');
  }
  if (lines[places.slots.keys - 1].includes('F2 gép')) {
    return playerSlot(places, cells, lines, cursorRow);
  }
  const winner = /A játékot [^\n]*nyert[^\n]*/.exec(whole);
  if (winner) return `${winner[0].trim()} ${standings(places, lines)}.`;
  if (keyLine.includes('Esc kilépés')) {
    const item = menuItem(places, cells, lines);
    return item ? `Menü: ${item}.` : '';
  }
  if (whole.includes('Vége?')) return 'Vége? I: igen, N: nem.';
  const player = currentPlayer(places, cells, lines);
  const turn = player ? `${player.name} következik. ` : '';
  if (keyLine.includes('kockaválasztás')) return `${turn}${diceText(places, cells, lines)}`;
  if (keyLine.includes('beírás')) return `${turn}${barText(places, cells, lines, player)}`;
  return keyLine.trim();
}

// Looks at the screen when the game waits for a key (`input.onWait`) after it has drawn, and
// when the program has ended (`update`); says what has changed. `setPlaces` takes the
// screens' places as the game opens.
export function createAnnouncer(screen, region, input) {
  let said = '';
  let drawn = false;
  let places = null;
  function update() {
    drawn = false;
    if (!places) return;
    const cursor = screen.cursorBox() ? screen.cursorRow() : 0;
    const text = describe(places, screen.cells(), screen.lines(), cursor);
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
  return {
    update,
    setPlaces(given) { places = given; },
  };
}
