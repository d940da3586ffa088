// What a sighted player reads off the screen, said in Hungarian in a live region for screen
// readers: the menu item chosen, whose turn it is, the dice and which are held, the row under
// the bar with its points, the standings at the end. Read off the cells of the screen a
// moment after a frame while the game waits for a key, so a roll is announced once it has
// come to rest.

import {ROWS} from './page_screen.js';

const SETTLE_MS = 120;
const ORDINALS = ['', 'első', 'második', 'harmadik', 'negyedik', 'ötödik'];

// The menu: items on rows 10, 12, … 18 from column 30, the chosen one on blue.
function menuItem(cells, lines) {
  for (let row = 10; row <= 18; row += 2) {
    if (cells[row - 1][29].bg === 1) return lines[row - 1].trim();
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

// The row choice's bar: the table row whose label stands on light grey.
function barText(cells, lines, player) {
  for (let row = 11; row <= 20; ++row) {
    if (cells[row - 1][0].bg !== 7) continue;
    const label = lines[row - 1].slice(0, 10).trim();
    const points = player ? lines[row - 1].slice(player.column + 1, player.column + 4).trim() : '';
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

export function describe(cells, lines) {
  const keyLine = lines[ROWS - 1];
  const whole = lines.join('\n');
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

// `waiting()` tells whether the game waits for a key: a roll has come to rest then.
export function createAnnouncer(screen, region, waiting) {
  let timer = 0;
  let said = '';
  function announce() {
    timer = 0;
    if (!waiting()) {
      timer = setTimeout(announce, SETTLE_MS);
      return;
    }
    const text = describe(screen.cells(), screen.lines());
    if (text === said) return;
    said = text;
    region.textContent = text;
  }
  // The menu's banner moves all the time: what is announced is looked at a little after a
  // frame, not after the last one.
  screen.onFrame(() => {
    if (!timer) timer = setTimeout(announce, SETTLE_MS);
  });
}
