// What the page tests share: the page served on a free local port, a
// headless Chromium driven by playwright-core, and the screen read from the
// terminal widget's own buffer.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const SOURCE_DIR = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const PAGE_DIR = process.env.QUARN_PAGE_DIR || path.join(SOURCE_DIR, 'build-web/page');

// Code page 437 as the game's own table gives it, for turning a headless
// screen dump into the text the widget shows.
export const CP437 = (() => {
  const header = fs.readFileSync(path.join(SOURCE_DIR, 'src/data/cp437.h'), 'utf8');
  const body = header.slice(header.indexOf('{'), header.indexOf('};'));
  const codes = [...body.matchAll(/0x([0-9A-Fa-f]{4})/g)].map((m) => parseInt(m[1], 16));
  if (codes.length !== 256) throw new Error('code page table has ' + codes.length + ' entries');
  return codes.map((code) => String.fromCodePoint(code));
})();

function findChromium() {
  if (process.env.QUARN_CHROMIUM) return process.env.QUARN_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set QUARN_CHROMIUM)');
}

export async function startServer() {
  const child = spawn(process.execPath, [path.join(SOURCE_DIR, 'web/serve.mjs'), PAGE_DIR, '0'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    child.stdout.once('data', (data) => resolve(String(data).trim()));
    child.once('exit', (code) => reject(new Error('server ended with ' + code)));
  });
  return { url, stop: () => child.kill() };
}

export async function startBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// A page of the game in its own browser context (so its own storage),
// with every console error and uncaught exception collected.
export async function openGame(context, url, args = []) {
  const page = await context.newPage();
  page.quarnErrors = [];
  page.on('console', (message) => { if (message.type() === 'error') page.quarnErrors.push(message.text()); });
  page.on('pageerror', (error) => page.quarnErrors.push(String(error)));
  await page.goto(url + (args.length ? '?' + args.map((a) => 'arg=' + encodeURIComponent(a)).join('&') : ''));
  return page;
}

// Waits until the game waits for a key and the widget shows everything.
export async function idle(page) {
  await page.waitForFunction(() => window.quarnIdle && window.quarnIdle(), null, { timeout: 20000, polling: 10 });
}

export async function screen(page) {
  return page.evaluate(() => {
    const buffer = window.quarnTerminal.buffer.active;
    const rows = [];
    for (let y = 0; y < 25; ++y) rows.push(buffer.getLine(y).translateToString(false));
    return rows;
  });
}

// The colour of every cell as the headless game writes it: one hexadecimal
// digit a cell, the palette index of its foreground.
export async function colours(page) {
  return page.evaluate(() => {
    const buffer = window.quarnTerminal.buffer.active;
    const rows = [];
    for (let y = 0; y < 25; ++y) {
      const line = buffer.getLine(y);
      let row = '';
      for (let x = 0; x < 80; ++x) {
        const cell = line.getCell(x);
        let index = 7;
        if (cell.isFgPalette()) index = cell.getFgColor();
        else if (cell.isBold()) index = 15;
        row += index.toString(16);
      }
      rows.push(row);
    }
    return rows;
  });
}

export async function cursor(page) {
  return page.evaluate(() => {
    const buffer = window.quarnTerminal.buffer.active;
    return [buffer.cursorY, buffer.cursorX];
  });
}

// Keys as the widget reports them when typed, then a wait for the game.
export async function send(page, keys) {
  await page.evaluate((data) => window.quarnTerminal.input(data, true), keys);
  await idle(page);
}

// Keys for a game that may end on them: no wait.
export async function press(page, keys) {
  await page.evaluate((data) => window.quarnTerminal.input(data, true), keys);
}

export async function waitForText(page, text) {
  await page.waitForFunction((wanted) => {
    const buffer = window.quarnTerminal.buffer.active;
    for (let y = 0; y < 25; ++y) if (buffer.getLine(y).translateToString(false).includes(wanted)) return true;
    return false;
  }, text, { timeout: 20000, polling: 10 });
}

export async function waitForEnd(page) {
  await page.waitForFunction(() => window.quarnRunning && !window.quarnRunning() &&
                             document.getElementById('note').textContent !== '', null, { timeout: 20000, polling: 20 });
}

// The native game, headless, on the same arguments and keys: every screen
// it asked for a key on, in order.
export function headlessScreens(args, keys, coloursOut = null) {
  const binary = process.env.QUARN_BINARY || path.join(SOURCE_DIR, 'build-test/quarn');
  const dir = fs.mkdtempSync('/tmp/quarn-page-');
  try {
    // The page has the news and help pages packed in; here they lie beside.
    for (const name of fs.readdirSync(path.join(SOURCE_DIR, 'share'))) {
      fs.copyFileSync(path.join(SOURCE_DIR, 'share', name), path.join(dir, name));
    }
    fs.writeFileSync(path.join(dir, 'scores'), '');
    fs.writeFileSync(path.join(dir, 'keys'), Buffer.from(keys, 'latin1'));
    const env = { PATH: '/usr/bin:/bin', HOME: dir, QUARN_CONSOLE: 'headless',
                  QUARN_KEYS: path.join(dir, 'keys'), QUARN_SCREENS: path.join(dir, 'screens'),
                  QUARN_SCREEN_COLOURS: path.join(dir, 'colours') };
    try {
      execFileSync(binary, args, { cwd: dir, env, stdio: 'ignore' });
    } catch (error) {
      // The end of the keys ends the game, whatever its status.
    }
    if (coloursOut) coloursOut.push(...fs.readFileSync(path.join(dir, 'colours'), 'latin1').split('\n').slice(0, 25));
    const dump = fs.readFileSync(path.join(dir, 'screens'));
    const screens = [];
    for (let at = 0; at + 25 * 81 <= dump.length; at += 25 * 81) {
      const rows = [];
      for (let r = 0; r < 25; ++r) {
        let row = '';
        for (let c = 0; c < 80; ++c) row += CP437[dump[at + r * 81 + c]];
        rows.push(row);
      }
      screens.push(rows);
    }
    return screens;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
