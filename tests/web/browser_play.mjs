// The game in a real browser, played by touch: serves the browser build on loopback, opens it in
// headless Chromium at 450x800 with touch emulation, answers the first-start sheets with taps,
// solves level 1 with a finger drag (a second finger pressed on another point midway must change
// nothing), reloads the page and finds level 1 solved (the menu's Play reads LEVEL 2), takes a
// screenshot of the level screen, then starts the game again with the network off (the service
// worker's copy). Touches go through the DevTools protocol (Input.dispatchTouchEvent).
//
// Usage: node browser_play.mjs SITE_DIR LEVELS_JSON SCREENSHOT_PNG
// Needs playwright-core (scripts/test-web installs it) and chromium on PATH or in $CHROMIUM.
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { join, extname, delimiter } from 'node:path';
import { createRequire } from 'node:module';

const [site, levelsFile, screenshot] = process.argv.slice(2);
const require = createRequire(process.env.STRAKKA_NODE_MODULES + '/');
const { chromium } = require('playwright-core');

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = join(dir, name);
      if (existsSync(p)) return p;
    }
  }
  return null;
}

// A plain static server: no special headers (no cross-origin isolation).
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = join(site, path.endsWith('/') ? path + 'index.html' : path);
  if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const executable = findChromium();
if (!executable) fail('Chromium cannot run here: no chromium on PATH (nor $CHROMIUM)');
let browser;
try {
  browser = await chromium.launch({
    executablePath: executable,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
} catch (e) {
  fail('Chromium cannot run here: ' + e.message.split('\n')[0]);
}
const context = await browser.newContext({ viewport: { width: 450, height: 800 },
                                           deviceScaleFactor: 1, hasTouch: true });
const page = await context.newPage();
const log = [];
page.on('console', (m) => {
  if (!m.text().includes('Scene dump written')) log.push(m.text());
});
page.on('pageerror', (e) => log.push('page error: ' + e.message));
const cdp = await context.newCDPSession(page);

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
async function finish(code, message) {
  if (message) console.error((code ? 'FAIL: ' : '') + message);
  if (code) console.error('--- page log (last 60 lines)\n' + log.slice(-60).join('\n'));
  await browser.close().catch(() => {});
  server.close();
  process.exit(code);
}

// The scene as the game sees it, from the page.
async function scene() {
  return page.evaluate(() => {
    if (!window.Module || !Module._strakka_dump_scene || !Module._strakka_dump_scene()) return null;
    return JSON.parse(Module.FS.readFile('/tmp/strakka-scene.json', { encoding: 'utf8' }));
  }).catch(() => null);
}
const active = (dump, suffix) => dump && dump.objects.find(
  (o) => o.activeInHierarchy && (o.path === suffix || o.path.endsWith('/' + suffix)));
async function waitFor(what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const dump = await scene();
    const found = dump && test(dump);
    if (found) return { dump, found };
    await sleep(100);
  }
  await finish(1, 'timed out waiting for ' + what);
}

const point = (o) => ({ x: o.screen[0], y: o.screen[1] });
async function touch(type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
}
async function tap(p) {
  await touch('touchStart', [p]);
  await sleep(80);
  await touch('touchEnd', []);
  await sleep(250);
}
async function tapObject(suffix) {
  const { found } = await waitFor(suffix, (d) => {
    const o = active(d, suffix);
    return o && o.interactable !== false ? o : null;
  });
  await sleep(300);  // any opening animation settles
  await tap(point(found));
}

// --- First visit: the sheets, the menu, level 1 solved by touch.
await page.goto(url);
await tapObject('PermissionDialog/Card/PermissionAllow');
await tapObject('ConsentPanel/Card/Yes');
// Taps during a scene's fade go nowhere: the menu is ready once its cover has gone.
const menu = await waitFor('the menu with LEVEL 1', (d) =>
  d.scene === 'Menu' && active(d, 'MenuPanel/Column/PlayLabel')?.text === 'LEVEL 1' &&
  log.some((l) => l.includes('Transition to Menu took')));
await sleep(300);
await tap(point(active(menu.dump, 'MenuPanel/Column/PlayButton')));
const board = await waitFor('level 1 on the board', (d) => {
  const pieces = d.objects.filter((o) => o.name === 'Piece' && o.activeInHierarchy);
  return pieces.length > 1 && log.some((l) => l.includes('Level Loaded:1')) ? pieces : null;
});
await sleep(1500);  // the cover fades away

const level = JSON.parse(readFileSync(levelsFile, 'utf8')).levels[0];
if (level.levelNo !== 1 || level.points.length !== board.found.length)
  await finish(1, `level 1 has ${level.points.length} points, the board ${board.found.length}`);
const path = level.line.map((i) => point(board.found[i]));
// A point that is not next on the path, for the second finger.
const stray = path.find((p, i) => i > 2 && (p.x !== path[1].x || p.y !== path[1].y)) || path[0];
await touch('touchStart', [path[0]]);
await sleep(100);
for (let i = 1; i < path.length; ++i) {
  const a = path[i - 1], b = path[i];
  const steps = Math.max(1, Math.round(Math.hypot(b.x - a.x, b.y - a.y) / 12));
  for (let s = 1; s <= steps; ++s) {
    const at = { x: a.x + (b.x - a.x) * s / steps, y: a.y + (b.y - a.y) * s / steps, id: 0 };
    // Midway along the first segment a second finger comes down on another point and lifts.
    if (i === 1 && s === Math.ceil(steps / 2)) {
      await touch('touchStart', [at, { ...stray, id: 1 }]);
      await sleep(50);
      await touch('touchMove', [at, { x: stray.x + 20, y: stray.y + 20, id: 1 }]);
      await sleep(50);
    }
    await touch('touchMove', [at]);
    await sleep(17);
  }
  await sleep(60);
}
await touch('touchEnd', []);
await waitFor('the level-complete panel', (d) => active(d, 'Level Complete!') ||
  d.objects.find((o) => o.activeInHierarchy && o.text === 'Level Complete!'), 15);
// The progress is in IndexedDB once the write that followed the commit has finished.
const settle = Date.now() + 10000;
await sleep(200);
while (Date.now() < settle &&
       await page.evaluate(() => !Module.strakkaSynced || !!Module.strakkaSyncing)) {
  await sleep(100);
}

// --- Reload: the solved level is remembered.
log.length = 0;
await page.reload();
const again = await waitFor('the menu after the reload', (d) =>
  d.scene === 'Menu' && active(d, 'MenuPanel/Column/PlayLabel') &&
  log.some((l) => l.includes('Transition to Menu took')) ? d : null);
const label = active(again.dump, 'MenuPanel/Column/PlayLabel').text;
if (label !== 'LEVEL 2') await finish(1, `after the reload the menu's Play reads "${label}"`);
if (active(again.dump, 'PermissionDialog/Card/PermissionAllow') ||
    active(again.dump, 'ConsentPanel/Card/Yes'))
  await finish(1, 'the first-start sheets came back after the reload');
// The second menu start of an install brings the daily reward: collected as a player would.
await sleep(500);
const reward = (d) => d.objects.find((o) => o.activeInHierarchy && o.name === 'OkButton' &&
                                            o.path.includes('DailyRewardPopup/'));
const gift = await waitFor('the daily reward', reward, 10);
await sleep(300);
await tap(point(gift.found));
await waitFor('the daily reward to close', (d) => !reward(d));
await sleep(600);
await tap(point(active(again.dump, 'MenuPanel/Column/PlayButton')));
await waitFor('level 2 on the board', () => log.some((l) => l.includes('Level Loaded:2')));
await sleep(1800);
await page.screenshot({ path: screenshot });

// --- Offline: the service worker's copy starts the game.
const controlled = await page.evaluate(() => !!navigator.serviceWorker?.controller);
if (!controlled) await finish(1, 'no service worker controls the page after two visits');
await context.setOffline(true);
log.length = 0;
await page.reload();
await waitFor('the menu offline', (d) => d.scene === 'Menu' &&
  active(d, 'MenuPanel/Column/PlayLabel')?.text === 'LEVEL 2');
await finish(0, 'browser play: sheets answered, level 1 solved by touch, kept over a reload, ' +
                'offline start; screenshot ' + screenshot);
