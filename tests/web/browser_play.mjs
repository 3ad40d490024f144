// The game in a real browser, played by touch: serves the browser build on loopback, opens it in
// headless Chromium at 450x800 with touch emulation, answers the first-start sheets with taps,
// checks the sound started with the first touch, solves level 1 with a finger drag (a second finger pressed on another point midway must change
// nothing), reloads the page and finds level 1 solved (the menu's Play reads LEVEL 2), takes a
// screenshot of the level screen, then starts the game again with the network off (the service
// worker's copy). Touches go through the DevTools protocol (Input.dispatchTouchEvent).
//
// Usage: node browser_play.mjs SITE_DIR LEVELS_JSON SCREENSHOT_PNG
// Needs playwright-core (scripts/test-web installs it) and chromium on PATH or in $CHROMIUM.
import { readFileSync } from 'node:fs';
import { open, sleep, active, point, answerFirstStart, menuReady } from './driver.mjs';

const [site, levelsFile, screenshot] = process.argv.slice(2);
let s;
async function finish(code, message) {
  if (message) console.error((code ? 'FAIL: ' : '') + message);
  if (code && s) console.error('--- page log (last 60 lines)\n' +
                               s.log.slice(-60).map((l) => l.text).join('\n'));
  if (s) await s.close();
  process.exit(code);
}
s = await open(site, (m) => finish(1, m));
const { page, log } = s;
const label = (d) => active(d, 'MenuPanel/Column/PlayLabel')?.text;

// --- First visit: the sheets, the menu, level 1 solved by touch.
await page.goto(s.url);
const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
await s.waitFor('the sound device', () => audio().then((a) => a !== 'none'));
const before = await audio();
const menu = await answerFirstStart(s);
// Browsers hold sound back until a gesture: the first touches started it.
if (await audio() !== 'running') await finish(1, `the sound is ${await audio()} after the first touches (${before} before)`);
if (label(menu) !== 'LEVEL 1') await finish(1, `a new player's menu reads "${label(menu)}"`);
await s.tap(point(active(menu, 'MenuPanel/Column/PlayButton')));
const board = await s.waitFor('level 1 on the board', (d) => {
  const pieces = d.objects.filter((o) => o.name === 'Piece' && o.activeInHierarchy);
  return pieces.length > 1 && s.logged('Level Loaded:1') ? pieces : null;
});
await sleep(1500);  // the cover fades away

const level = JSON.parse(readFileSync(levelsFile, 'utf8')).levels[0];
if (level.levelNo !== 1 || level.points.length !== board.found.length)
  await finish(1, `level 1 has ${level.points.length} points, the board ${board.found.length}`);
const path = level.line.map((i) => point(board.found[i]));
// A point that is not next on the path, for the second finger.
const stray = path.find((p, i) => i > 2 && (p.x !== path[1].x || p.y !== path[1].y)) || path[0];
await s.touch('touchStart', [path[0]]);
await sleep(100);
for (let i = 1; i < path.length; ++i) {
  const a = path[i - 1], b = path[i];
  const steps = Math.max(1, Math.round(Math.hypot(b.x - a.x, b.y - a.y) / 12));
  for (let k = 1; k <= steps; ++k) {
    const at = { x: a.x + (b.x - a.x) * k / steps, y: a.y + (b.y - a.y) * k / steps, id: 0 };
    // Midway along the first segment a second finger comes down on another point and lifts.
    if (i === 1 && k === Math.ceil(steps / 2)) {
      await s.touch('touchStart', [at, { ...stray, id: 1 }]);
      await sleep(50);
      await s.touch('touchMove', [at, { x: stray.x + 20, y: stray.y + 20, id: 1 }]);
      await sleep(50);
    }
    await s.touch('touchMove', [at]);
    await sleep(17);
  }
  await sleep(60);
}
await s.touch('touchEnd', []);
await s.waitFor('the level-complete panel',
                (d) => d.objects.find((o) => o.activeInHierarchy && o.name === 'LevelCompletePanel'), 15);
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
const again = await menuReady(s);
if (label(again) !== 'LEVEL 2') await finish(1, `after the reload the menu's Play reads "${label(again)}"`);
if (active(again, 'PermissionDialog/Card/PermissionAllow') || active(again, 'ConsentPanel/Card/Yes'))
  await finish(1, 'the first-start sheets came back after the reload');
// The second menu start of an install brings the daily reward: collected as a player would.
const reward = (d) => d.objects.find((o) => o.activeInHierarchy && o.name === 'OkButton' &&
                                            o.path.includes('DailyRewardPopup/'));
const gift = await s.waitFor('the daily reward', reward, 10);
await sleep(300);
await s.tap(point(gift.found));
await s.waitFor('the daily reward to close', (d) => !reward(d));
await sleep(600);
await s.tap(point(active(again, 'MenuPanel/Column/PlayButton')));
await s.waitFor('level 2 on the board', () => s.logged('Level Loaded:2'));
await sleep(1800);
await page.screenshot({ path: screenshot });

// --- Offline: the service worker's copy starts the game.
const controlled = await page.evaluate(() => !!navigator.serviceWorker?.controller);
if (!controlled) await finish(1, 'no service worker controls the page after two visits');
await s.context.setOffline(true);
log.length = 0;
await page.reload();
const offline = await menuReady(s);
if (label(offline) !== 'LEVEL 2') await finish(1, `offline, the menu reads "${label(offline)}"`);
await finish(0, 'browser play: sheets answered, level 1 solved by touch, kept over a reload, ' +
                'offline start; screenshot ' + screenshot);
