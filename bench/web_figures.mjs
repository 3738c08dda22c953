// Figures of the game as a page, measured in headless Chromium (run by
// hand after tools/test and `tools/web --build`, from web/ so that its npm
// packages are found: cd web && node ../bench/web_figures.mjs):
//   - the bytes a first visit transfers (before compression);
//   - the time from navigation to the first prompt (the news page, after
//     the configuration pause), median of several fresh visits;
//   - main-thread cpu per key in the page (Chromium's own task time)
//     against the cpu per key of the native game, headless, on the same keys.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from '../web/tests/harness.mjs';

const VISITS = 7;
const NEW_CHARACTER = [' ', 'a', 'm', '\x1b', 'a', '\r', ' '];
// Walking to and fro in the town, and a look at the pack and back.
const WALK = 'hhhhllllkkkkjjjjyyyynnnnbbbbuuuu' + 'i\x1b';
const ROUNDS = 60;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await h.startServer();
const browser = await h.startBrowser();
try {
  const loads = [];
  const starts = [];  // when the game itself began, its files read
  let transferred = null;
  for (let visit = 0; visit < VISITS; ++visit) {
    const context = await browser.newContext();
    const page = await context.newPage();
    const sizes = {};
    page.on('response', async (response) => {
      try {
        sizes[new URL(response.url()).pathname] = (await response.body()).length;
      } catch (e) {
        // a response without a body
      }
    });
    await page.goto(server.url);
    await h.waitForText(page, '[Press any key to continue.]');
    await h.idle(page);
    loads.push(await page.evaluate(() => performance.now()));
    starts.push(await page.evaluate(() => window.quarnStartedAt));
    if (!transferred) transferred = sizes;
    await context.close();
  }
  const total = Object.values(transferred).reduce((a, b) => a + b, 0);
  console.log('transfer on a first visit: ' + total + ' bytes');
  for (const [name, size] of Object.entries(transferred).sort()) console.log('  ' + name + ' ' + size);
  console.log('load to the first prompt: median ' + median(loads).toFixed(0) + ' ms of ' + VISITS +
              ' visits (' + loads.map((t) => t.toFixed(0)).join(' ') + '); the game began at a median ' +
              median(starts).toFixed(0) + ' ms');

  // Cpu per key in the page.
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url + '?arg=-w4242');
  await h.waitForText(page, '[Press any key to continue.]');
  await h.idle(page);
  for (const key of [' ', ' ', 'y', ...NEW_CHARACTER.slice(1)]) await h.send(page, key);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskTime();
  for (let round = 0; round < ROUNDS; ++round) {
    for (const key of WALK) await h.send(page, key);
  }
  const pageSeconds = (await taskTime()) - before;
  const keys = ROUNDS * WALK.length;
  await context.close();

  // The same keys, natively and headless: the cpu of the whole run, less
  // that of a run that stops at the town.
  const binary = process.env.QUARN_BINARY || path.join(h.SOURCE_DIR, 'build-test/quarn');
  const nativeCpu = (keysText, times) => {
    const dir = fs.mkdtempSync('/tmp/quarn-bench-');
    for (const name of fs.readdirSync(path.join(h.SOURCE_DIR, 'share'))) {
      fs.copyFileSync(path.join(h.SOURCE_DIR, 'share', name), path.join(dir, name));
    }
    fs.writeFileSync(path.join(dir, 'scores'), '');
    fs.writeFileSync(path.join(dir, 'keys'), Buffer.from(keysText, 'latin1'));
    const script = 'import resource, subprocess, sys\n' +
      'for _ in range(int(sys.argv[1])): subprocess.run(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n' +
      'u = resource.getrusage(resource.RUSAGE_CHILDREN)\nprint(u.ru_utime + u.ru_stime)\n';
    const out = execFileSync('python3', ['-c', script, String(times), binary, '-n', '-w4242'], {
      cwd: dir, env: { PATH: '/usr/bin:/bin', HOME: dir, QUARN_CONSOLE: 'headless', QUARN_KEYS: path.join(dir, 'keys') },
    });
    fs.rmSync(dir, { recursive: true, force: true });
    return Number(String(out).trim());
  };
  const start = '  y' + NEW_CHARACTER.slice(1).join('');
  const runs = [];
  // Many runs natively, for a cpu time well above the clock's grain.
  const NATIVE_RUNS = 100;
  for (let i = 0; i < 3; ++i) {
    runs.push(nativeCpu(start + WALK.repeat(ROUNDS), NATIVE_RUNS) - nativeCpu(start, NATIVE_RUNS));
  }
  const nativeSeconds = median(runs) / NATIVE_RUNS;
  console.log('cpu per key: page ' + (pageSeconds * 1e3 / keys).toFixed(3) + ' ms (main thread), native headless ' +
              (nativeSeconds * 1e3 / keys).toFixed(3) + ' ms, over ' + keys + ' keys');
} finally {
  await browser.close();
  server.stop();
}
