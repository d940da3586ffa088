// The game's 80 × 25 screen on the canvas: the cells in the CGA palette, the block and
// box-drawing characters as shapes, the rest in a monospace font rasterised at the size drawn,
// the blinking cursor, and the text mirror for screen readers and tests.
//
// The screen is drawn at any size: an 8 × 16 cell of the text mode is laid on device pixels
// whose edges are rounded per cell, so lines stay one crisp device pixel wide or more and meet
// their neighbours without seams.

export const COLUMNS = 80;
export const ROWS = 25;
export const CELL_WIDTH = 8;
export const CELL_HEIGHT = 16;
const CELLS = COLUMNS * ROWS;
const CURSOR_BLINK_MS = 267;

// The sixteen colours of the CGA text mode.
// clang-format off
export const PALETTE = [
  '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];
// clang-format on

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

export function createScreen(canvas, screenText) {
  const context = canvas.getContext('2d', {alpha: false});
  // Every glyph of code page 437 as Unicode, from the game's own table (cp437.h).
  let glyphs = null;
  // What the canvas shows: three bytes a cell (character, foreground, background).
  const shown = new Uint8Array(CELLS * 3);
  let painted = false;
  let fontShrink = 1;
  const cursor = {visible: false, row: 1, column: 1, on: true};
  let blinkTimer = 0;
  const listeners = [];

  // The device-pixel edges of the columns and rows: cell c spans [edge[c], edge[c + 1]).
  let columnEdges = [];
  let rowEdges = [];
  function measure() {
    columnEdges =
        Array.from({length: COLUMNS + 1}, (_, c) => Math.round((c * canvas.width) / COLUMNS));
    rowEdges = Array.from({length: ROWS + 1}, (_, r) => Math.round((r * canvas.height) / ROWS));
  }
  measure();

  // The cell's own pixels x0..x1, y0..y1 (inclusive) as device pixels, at least one wide.
  function pixels(cell, x0, y0, x1, y1) {
    const left = cell.left + Math.round((x0 * cell.width) / CELL_WIDTH);
    const top = cell.top + Math.round((y0 * cell.height) / CELL_HEIGHT);
    const right = cell.left + Math.round(((x1 + 1) * cell.width) / CELL_WIDTH);
    const bottom = cell.top + Math.round(((y1 + 1) * cell.height) / CELL_HEIGHT);
    context.fillRect(left, top, Math.max(1, right - left), Math.max(1, bottom - top));
  }

  // Double lines are drawn as three-pixel bands with their middle taken out again, so their
  // corners and junctions close by themselves; single lines go on top, reaching the far line
  // of a double one they end on and stopping at the near line of one that runs through.
  function drawBox(arms, cell, foreground, background) {
    const [up, down, leftArm, rightArm] = arms;
    const vertical = Math.max(up, down);
    const horizontal = Math.max(leftArm, rightArm);
    context.fillStyle = foreground;
    if (leftArm === 2) pixels(cell, 0, CY - 1, vertical === 2 ? CX + 1 : CX, CY + 1);
    if (rightArm === 2) pixels(cell, vertical === 2 ? CX - 1 : CX, CY - 1, 7, CY + 1);
    if (up === 2) pixels(cell, CX - 1, 0, CX + 1, horizontal === 2 ? CY + 1 : CY);
    if (down === 2) pixels(cell, CX - 1, horizontal === 2 ? CY - 1 : CY, CX + 1, 15);
    context.fillStyle = background;
    if (leftArm === 2) pixels(cell, 0, CY, CX, CY);
    if (rightArm === 2) pixels(cell, CX, CY, 7, CY);
    if (up === 2) pixels(cell, CX, 0, CX, CY);
    if (down === 2) pixels(cell, CX, CY, CX, 15);
    context.fillStyle = foreground;
    const throughVertical = up === 2 && down === 2;
    const throughHorizontal = leftArm === 2 && rightArm === 2;
    if (up === 1 && down === 1) {
      pixels(cell, CX, 0, CX, 15);
    } else {
      const reach = horizontal === 2 ? (throughHorizontal ? -1 : 1) : 0;
      if (up === 1) pixels(cell, CX, 0, CX, CY + reach);
      if (down === 1) pixels(cell, CX, CY - reach, CX, 15);
    }
    if (leftArm === 1 && rightArm === 1) {
      pixels(cell, 0, CY, 7, CY);
    } else {
      const reach = vertical === 2 ? (throughVertical ? -1 : 1) : 0;
      if (leftArm === 1) pixels(cell, 0, CY, CX + reach, CY);
      if (rightArm === 1) pixels(cell, CX - reach, CY, 7, CY);
    }
  }

  function cellBox(index) {
    const column = index % COLUMNS;
    const row = Math.floor(index / COLUMNS);
    return {
      left: columnEdges[column],
      top: rowEdges[row],
      width: columnEdges[column + 1] - columnEdges[column],
      height: rowEdges[row + 1] - rowEdges[row],
    };
  }

  function drawCell(index) {
    const code = shown[index * 3];
    const foreground = PALETTE[shown[index * 3 + 1] & 15];
    const background = PALETTE[shown[index * 3 + 2] & 15];
    const cell = cellBox(index);
    context.fillStyle = background;
    context.fillRect(cell.left, cell.top, cell.width, cell.height);
    if (BOX_ARMS[code]) {
      drawBox(BOX_ARMS[code], cell, foreground, background);
    } else if (BLOCKS[code]) {
      context.fillStyle = foreground;
      pixels(cell, ...BLOCKS[code]);
    } else if (SHADES[code]) {
      context.fillStyle = foreground;
      const lit = SHADES[code];
      for (let y = 0; y < CELL_HEIGHT; ++y) {
        for (let x = 0; x < CELL_WIDTH; ++x) {
          if (lit(x, y)) pixels(cell, x, y, x, y);
        }
      }
    } else {
      const glyph = glyphs ? glyphs[code] : ' ';
      if (glyph === ' ' || glyph === '\u2007' || glyph === '\u00a0') return;
      context.fillStyle = foreground;
      const middle = cell.left + cell.width / 2;
      const baseline = cell.top + Math.round((12 * cell.height) / CELL_HEIGHT);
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
    pixels(cellBox(index), 0, 14, 7, 15);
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

  // The 25 rows as text, made again only when a character changes.
  let text = null;
  function lines() {
    if (!text) text = makeLines();
    return text;
  }
  function makeLines() {
    const rows = [];
    for (let row = 0; row < ROWS; ++row) {
      let line = '';
      for (let column = 0; column < COLUMNS; ++column) {
        line += glyphs ? glyphs[shown[(row * COLUMNS + column) * 3]] : ' ';
      }
      rows.push(line);
    }
    return rows;
  }

  // With less motion asked for, the title banner (its "▄" on rows 1 to 5, columns 23 to 57)
  // keeps the colours it was first shown in: its colour steps are not shown.
  let still = false;
  function bannerStep(index, cells, at) {
    if (!still || index >= 5 * COLUMNS) return false;
    const column = index % COLUMNS;
    return column >= 22 && column <= 56 && cells[at] === 0xDC && shown[at] === 0xDC &&
        (shown[at + 1] !== 0 || shown[at + 2] !== 0);
  }

  function paint(cells, cursorVisible, row, column) {
    let textChanged = !painted;
    for (let index = 0; index < CELLS; ++index) {
      const at = index * 3;
      if (painted && cells[at] === shown[at] && cells[at + 1] === shown[at + 1] &&
          cells[at + 2] === shown[at + 2]) {
        continue;
      }
      if (bannerStep(index, cells, at)) continue;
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
    if (textChanged) {
      text = null;
      screenText.textContent = lines().join('\n');
    }
  }

  // The screen as 25 rows of 80 {ch, fg, bg} cells.
  function cells() {
    const rows = [];
    for (let row = 0; row < ROWS; ++row) {
      const line = [];
      for (let column = 0; column < COLUMNS; ++column) {
        const at = (row * COLUMNS + column) * 3;
        line.push({ch: glyphs ? glyphs[shown[at]] : ' ', fg: shown[at + 1], bg: shown[at + 2]});
      }
      rows.push(line);
    }
    return rows;
  }

  return {
    open(table) {
      glyphs = Array.from(table, (code) => String.fromCodePoint(code));
      text = null;
    },

    // A frame that fails to draw stops neither the game nor the page: the next one is drawn
    // whole.
    present(frame, cursorVisible, row, column) {
      try {
        paint(frame, cursorVisible, row, column);
      } catch (error) {
        console.error('a frame could not be drawn:', error);
        painted = false;
      }
      for (const listener of listeners) listener();
    },

    // Calls `listener` after every frame.
    onFrame(listener) { listeners.push(listener); },

    // Draws the screen on `deviceWidth` × `deviceHeight` device pixels, shown at `ratio`
    // device pixels to a CSS pixel. Answers whether anything changed.
    resize(deviceWidth, deviceHeight, ratio) {
      if (deviceWidth === canvas.width && deviceHeight === canvas.height &&
          canvas.style.width === `${deviceWidth / ratio}px`) {
        return false;
      }
      canvas.width = deviceWidth;
      canvas.height = deviceHeight;
      canvas.style.width = `${deviceWidth / ratio}px`;
      canvas.style.height = `${deviceHeight / ratio}px`;
      measure();
      const cellWidth = deviceWidth / COLUMNS;
      const cellHeight = deviceHeight / ROWS;
      context.font = `${(13 * cellHeight) / CELL_HEIGHT}px "DejaVu Sans Mono", ` +
          '"Liberation Mono", Menlo, Consolas, monospace';
      context.textAlign = 'center';
      context.textBaseline = 'alphabetic';
      const widest = context.measureText('W').width;
      fontShrink = widest > cellWidth ? cellWidth / widest : 1;
      if (painted) {
        for (let index = 0; index < CELLS; ++index) drawCell(index);
        drawCursor();
      }
      return true;
    },

    // The cell (rows and columns from 1) under a point of the page, or null off the screen.
    cellAt(clientX, clientY) {
      const box = canvas.getBoundingClientRect();
      const x = clientX - box.left;
      const y = clientY - box.top;
      if (x < 0 || y < 0 || x >= box.width || y >= box.height) return null;
      return {
        row: Math.min(ROWS, Math.floor((y / box.height) * ROWS) + 1),
        column: Math.min(COLUMNS, Math.floor((x / box.width) * COLUMNS) + 1),
      };
    },

    // Where the cursor is, in CSS pixels of the page, while it is shown.
    cursorBox() {
      if (!cursor.visible) return null;
      const box = canvas.getBoundingClientRect();
      return {
        left: box.left + ((cursor.column - 1) * box.width) / COLUMNS,
        top: box.top + ((cursor.row - 1) * box.height) / ROWS,
        height: box.height / ROWS,
      };
    },

    cursorVisible: () => cursor.visible,
    cursorRow: () => cursor.row,
    setStill(on) { still = on; },
    lines,
    cells,
  };
}
