// The browser half of scripts/measure-web: in headless Chromium on this machine, the time from
// navigation to the first frame (a first visit, nothing cached), then on a returning visit (the
// first-start sheets answered) to the first frame and to the menu, and the mean work of a frame
// on the level screen. Prints one JSON line.
// Usage: node measure.mjs SITE_DIR
import { open, sleep, active, point, answerFirstStart, menuReady } from './driver.mjs';

const [site] = process.argv.slice(2);
const s = await open(site, (m) => { console.error('FAIL: ' + m); process.exit(1); });
const { page, log } = s;
const since = (t0, text) => {
  const l = s.logged(text);
  return l ? l.at - t0 : null;
};

let t0 = Date.now();
await page.goto(s.url);
await s.waitFor('the first frame', () => s.logged('First frame shown'));
const firstVisitFrame = since(t0, 'First frame shown');
await answerFirstStart(s);

const visits = [];
for (let i = 0; i < 3; ++i) {
  log.length = 0;
  t0 = Date.now();
  await page.reload();
  await menuReady(s);
  visits.push({ frame: since(t0, 'First frame shown'), menu: since(t0, 'Transition to Menu took') });
}
// Past the daily reward, into level 1; the frames measured while the level stands on screen.
const reward = (d) => d.objects.find((o) => o.activeInHierarchy && o.name === 'OkButton' &&
                                            o.path.includes('DailyRewardPopup/'));
const gift = await s.waitFor('the daily reward', (d) => reward(d) || d.scene === 'Menu', 5);
if (reward(gift.dump)) {
  await sleep(300);
  await s.tap(point(reward(gift.dump)));
  await sleep(800);
}
const menu = await s.scene();
await s.tap(point(active(menu, 'MenuPanel/Column/PlayButton')));
await s.waitFor('a level on the board', () => s.logged('Level Loaded:'));
await sleep(2500);
await page.evaluate(() => Module._strakka_frame_ms());
await sleep(3000);
const levelFrameMs = await page.evaluate(() => Module._strakka_frame_ms());
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
console.log(JSON.stringify({
  firstVisitFrameMs: firstVisitFrame,
  returningFrameMs: median(visits.map((v) => v.frame)),
  returningMenuMs: median(visits.map((v) => v.menu)),
  levelFrameMs,
}));
await s.close();
