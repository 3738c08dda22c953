// The game as a page, in a real headless Chromium: a whole visit, the
// page left in mid-game, a second tab, random keys, and the same screens as
// the headless terminal game on the same keys.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as h from './harness.mjs';

// A new Human Warrior with the default name, in the town.
const NEW_CHARACTER = [' ', 'a', 'm', '\x1b', 'a', '\r', ' '];
const SCORE_HEADER = 'Rank  Points Name              Sex Race       Class  Lvl Killed By';
const STORE_ENTRANCES = '123456';
// Roguelike moves, by row and column step.
const MOVE_KEYS = { '-1,-1': 'y', '-1,0': 'k', '-1,1': 'u', '0,-1': 'h', '0,1': 'l', '1,-1': 'b', '1,0': 'j',
                    '1,1': 'n' };
const MAP_LEFT = 13;

let server;
let browser;
before(async () => {
  server = await h.startServer();
  browser = await h.startBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

async function keys(page, list) {
  for (const key of list) await h.send(page, key);
}

function find(rows, wanted) {
  for (let r = 1; r < 24; ++r) {
    const c = rows[r].indexOf(wanted, MAP_LEFT);
    if (c >= 0) return [r, c];
  }
  return null;
}

// The first step of a shortest walk over open floor from the player to a
// store entrance, read off the screen.
function stepToStore(rows) {
  const start = find(rows, '@');
  assert.ok(start, 'the player is on the map:\n' + rows.join('\n'));
  const seen = new Map([[start.join(), null]]);
  const queue = [start];
  while (queue.length) {
    const [r, c] = queue.shift();
    for (const step of Object.keys(MOVE_KEYS)) {
      const [dr, dc] = step.split(',').map(Number);
      const next = [r + dr, c + dc];
      if (next[0] < 1 || next[0] > 22 || next[1] < MAP_LEFT || seen.has(next.join())) continue;
      const ch = rows[next[0]][next[1]];
      if (ch !== '.' && !STORE_ENTRANCES.includes(ch)) continue;
      seen.set(next.join(), [r, c]);
      if (STORE_ENTRANCES.includes(ch)) {
        let cell = next;
        while (seen.get(cell.join()).join() !== start.join()) cell = seen.get(cell.join());
        return { key: MOVE_KEYS[[cell[0] - start[0], cell[1] - start[1]].join()], store: ch };
      }
      queue.push(next);
    }
  }
  assert.fail('no way to a store:\n' + rows.join('\n'));
}

function statusColumn(rows) {
  return rows.slice(1, 21).map((row) => row.slice(0, MAP_LEFT));
}

test('a visit: a character, the town, a store, a save, a reload, the restore, quitting, the score list',
     async () => {
  const context = await browser.newContext();
  const page = await h.openGame(context, server.url);
  await h.waitForText(page, '[Press any key to continue.]');
  await h.idle(page);
  await keys(page, NEW_CHARACTER);
  let rows = await h.screen(page);
  assert.match(rows[23], /Town level/);
  assert.equal(rows[2].slice(0, 7), 'Human  ');
  assert.equal(rows[3].slice(0, 7), 'Warrior');
  const gold = rows[20].match(/^GOLD: +(\d+) /)[1];

  // Walk to the nearest entrance, a step at a time (the townspeople move).
  let store = null;
  for (let steps = 0; steps < 200 && !store; ++steps) {
    // A townsperson's doings may wait for a key first.
    if (rows[0].includes('-more-')) {
      await h.send(page, ' ');
      rows = await h.screen(page);
      continue;
    }
    const step = stepToStore(rows);
    await h.send(page, step.key);
    rows = await h.screen(page);
    if (rows.some((row) => row.includes('ESC) Exit from Building.'))) store = step.store;
  }
  assert.ok(store, 'reached a store');
  assert.equal(rows[18].slice(17).trimEnd(), 'Gold Remaining : ' + gold, 'the store screen:\n' + rows.join('\n'));
  await h.send(page, '\x1b');
  rows = await h.screen(page);
  assert.match(rows[23], /Town level/);
  assert.ok(find(rows, '@'), 'back on the map');
  const before = statusColumn(rows);

  await h.send(page, '\x18');
  assert.match((await h.screen(page))[0], /^Saving game\.\.\. -more- /);
  await h.send(page, ' ');
  rows = await h.screen(page);
  assert.equal(rows[0].trimEnd(), SCORE_HEADER);
  assert.match(rows[2], /^1 +\d+ player {14}M Human {6}Warrior  1 \(saved\)/);
  await h.press(page, ' ');
  await h.waitForEnd(page);
  assert.match(await page.textContent('#note'), /The game has ended\./);

  await page.reload();
  await h.waitForText(page, '[Press any key to continue.]');
  await h.idle(page);
  await h.send(page, ' ');  // the news
  rows = await h.screen(page);
  assert.match(rows[2], /^ Name {8}: player /, rows.join('\n'));
  assert.match(rows[3], /^ Race {8}: Human /);
  assert.match(rows[5], /^ Class {7}: Warrior /);
  await h.send(page, ' ');
  rows = await h.screen(page);
  assert.match(rows[23], /Town level/);
  assert.deepEqual(statusColumn(rows), before);

  // No shell in a page: the message line says so, and the map stays.
  await h.send(page, '!');
  rows = await h.screen(page);
  assert.equal(rows[0].trimEnd(), 'A page in a browser has no shell to escape to.');
  assert.deepEqual(statusColumn(rows), before);

  await h.send(page, 'Q');
  assert.match((await h.screen(page))[0], /^Do you really want to quit\? \[y\/n\]/);
  await h.send(page, 'y');
  rows = await h.screen(page);
  assert.ok(rows.some((row) => row.includes('RIP')), 'the tombstone:\n' + rows.join('\n'));
  assert.ok(rows.some((row) => row.includes('player')), 'the name on the tombstone');
  assert.equal(rows[22].trimEnd(), 'Character record?');
  // The record is written to the name given, and offered as a download.
  const download = page.waitForEvent('download');
  await h.send(page, 'hero.txt\r');
  const record = await download;
  assert.equal(record.suggestedFilename(), 'hero.txt');
  const text = fs.readFileSync(await record.path(), 'latin1');
  assert.match(text, /^\f\n\n Name {8}: player {18}Age/);
  assert.match(text, /\n Race {8}: Human {19}Height/);
  rows = await h.screen(page);
  assert.equal(rows[0].trimEnd(), SCORE_HEADER, rows.join('\n'));
  assert.match(rows[2], /^1 +\d+ player {14}M Human {6}Warrior  1 Quitting/);
  assert.deepEqual(page.quarnErrors, []);
  await context.close();
});

test('leaving the page in mid-game saves it, and coming back restores it', async () => {
  const context = await browser.newContext();
  const page = await h.openGame(context, server.url);
  await h.waitForText(page, '[Press any key to continue.]');
  await h.idle(page);
  await keys(page, NEW_CHARACTER);
  const before = statusColumn(await h.screen(page));
  // Hidden, as when the player switches to another tab.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await h.waitForEnd(page);
  assert.match(await page.textContent('#note'), /The game was saved when the page was left\./);
  await page.reload();
  await h.waitForText(page, '[Press any key to continue.]');
  await h.idle(page);
  await keys(page, [' ', ' ']);
  const rows = await h.screen(page);
  assert.match(rows[23], /Town level/);
  assert.deepEqual(statusColumn(rows), before);
  assert.deepEqual(page.quarnErrors, []);
  await context.close();
});

test('a second tab of the game is refused while the first plays on', async () => {
  const context = await browser.newContext();
  const first = await h.openGame(context, server.url);
  await h.waitForText(first, '[Press any key to continue.]');
  await h.idle(first);
  const second = await h.openGame(context, server.url);
  await h.waitForText(second, 'Quarn is already open in another tab or window of this browser.');
  assert.equal(await second.evaluate(() => window.quarnRunning()), false);
  await keys(first, NEW_CHARACTER);
  assert.match((await h.screen(first))[23], /Town level/);
  await first.close();
  // With the first gone, a reload of the second plays.
  await second.reload();
  await h.waitForText(second, '[Press any key to continue.]');
  assert.deepEqual(first.quarnErrors, []);
  await context.close();
});

// Keys a player might press, and the widget's sequences for the cursor and
// editing keys. Saving, quitting and Ctrl-C end the run early, so they are
// left out; so is the wizard-mode key.
const RANDOM_KEYS = [
  ...'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPRSTUVWXYZ0123456789 .,<>;:/?*+-=#@$%&()[]{}\'"'.split(''),
  '\r', '\x1b', '\x7f', '\x01', '\x04', '\x06', '\x10', '\x12', '\x1b[A', '\x1b[B', '\x1b[C', '\x1b[D',
  '\x1b[H', '\x1b[F', '\x1b[5~', '\x1b[6~', '\x1b[2~', '\x1b[3~', '\x1b[1;2A', '\x1b[1;2D',
];

test('three thousand random keys raise no error in the page', async () => {
  const context = await browser.newContext();
  const page = await h.openGame(context, server.url);
  await h.waitForText(page, '[Press any key to continue.]');
  await h.idle(page);
  await keys(page, NEW_CHARACTER);
  let state = 12345;
  const random = (n) => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state % n;
  };
  // A game that ends (killed, or a key that leaves) is begun again.
  let sent = 0;
  let games = 1;
  while (sent < 3000) {
    let chunk = '';
    for (let i = 0; i < 25; ++i) chunk += RANDOM_KEYS[random(RANDOM_KEYS.length)];
    sent += 25;
    await page.evaluate((data) => window.quarnTerminal.input(data, true), chunk);
    await page.waitForFunction(() => window.quarnIdle() || !window.quarnRunning(), null,
                               { timeout: 20000, polling: 10 });
    if (!(await page.evaluate(() => window.quarnRunning()))) {
      ++games;
      await page.reload();
      await h.waitForText(page, '[Press any key to continue.]');
      await h.idle(page);
      await keys(page, NEW_CHARACTER);
    }
  }
  process.stderr.write(`random keys: ${sent} in ${games} games\n`);
  assert.deepEqual(page.quarnErrors, []);
  await context.close();
});

// A seeded game in wizard mode; each stretch ends where the game asks for a
// key, and the page must show what the terminal game shows there.
const SEEDED = ['-w4242'];
// The terminal's cursor keys, as the headless game takes them: a zero byte
// and the PC scan code.
const HEADLESS_KEYS = { '\x1b[A': '\x00\x48', '\x1b[B': '\x00\x50', '\x1b[C': '\x00\x4d', '\x1b[D': '\x00\x4b' };
const STRETCHES = [
  [' '], [' '], ['y'], ...NEW_CHARACTER.slice(1).map((key) => [key]),
  ['j'], ['l', 'l'], ['i'], ['\x1b'], ['\x1b[B'], ['\x1b[C', '\x1b[D'], ['C'], ['\x1b'], ['L'], ['\x1b'],
  ['?'], ['\x1b'], ['x', 'k'], ['\x1b'], ['='], ['\x1b'], ['\x10'], ['\x1b'],
];

test('the same keys give the same screens as the headless terminal game', async () => {
  const lastColours = [];
  const headless = h.headlessScreens(SEEDED, STRETCHES.flat().map((key) => HEADLESS_KEYS[key] || key).join(''),
                                     lastColours);
  const context = await browser.newContext();
  const page = await h.openGame(context, server.url, SEEDED);
  await h.waitForText(page, '[Press any key to continue.]');
  await h.idle(page);
  let asked = 0;  // the keys the game has read: its screens so far
  const compared = [];
  for (const stretch of STRETCHES) {
    await keys(page, stretch);
    asked += stretch.length;
    const shown = await h.screen(page);
    assert.ok(asked < headless.length, 'the headless game asked for key ' + asked);
    assert.deepEqual(shown, headless[asked], 'after ' + JSON.stringify(STRETCHES.flat().slice(0, asked).join('')));
    compared.push(shown.join('\n'));
  }
  // The last stretch ends on the map, which the end of the headless game's
  // keys leaves as it is: its colours too are the same.
  assert.deepEqual(await h.colours(page), lastColours);
  assert.ok(lastColours.some((row) => /[^7]/.test(row)), 'the map is in colour');
  // The stretches went somewhere: the town, and screens that differ.
  assert.ok(compared.some((text) => text.includes('Town level')));
  assert.ok(new Set(compared).size > STRETCHES.length / 2);
  assert.deepEqual(page.quarnErrors, []);
  await context.close();
});

test('the grid stays 80 x 25 and inside the window as the window is resized', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await h.openGame(context, server.url);
  await h.waitForText(page, '[Press any key to continue.]');
  await h.idle(page);
  const fitted = () => page.evaluate(() => {
    const screen = window.quarnTerminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    return { cols: window.quarnTerminal.cols, rows: window.quarnTerminal.rows,
             inside: screen.right <= innerWidth && screen.bottom <= innerHeight, width: screen.width };
  });
  const wide = await fitted();
  let last = wide.width;
  for (const size of [{ width: 640, height: 400 }, { width: 1600, height: 1000 }]) {
    await page.setViewportSize(size);
    await page.waitForFunction((width) => {
      const screen = window.quarnTerminal.element.querySelector('.xterm-screen').getBoundingClientRect();
      return screen.width !== width;
    }, last, { timeout: 5000, polling: 20 });
    const now = await fitted();
    last = now.width;
    assert.equal(now.cols, 80);
    assert.equal(now.rows, 25);
    assert.ok(now.inside, JSON.stringify({ size, now }));
    assert.ok(size.width < 1280 ? now.width < wide.width : now.width > wide.width, JSON.stringify({ size, now, wide }));
  }
  assert.match((await h.screen(page))[23], /\[Press any key to continue\.\]/);
  await context.close();
});
