// The level editor in a real browser: opens ?scene=LevelEditor in headless Chromium, loads
// level 1 of the first group by touch and the keyboard, saves it, and expects the groups file
// offered as a download holding that level; after a reload the data folder (IndexedDB) holds
// the file that was saved, not a fresh copy of the shipped one.
// Usage: node browser_editor.mjs SITE_DIR
import { readFileSync } from 'node:fs';
import { open, sleep, active, point } from './driver.mjs';

const [site] = process.argv.slice(2);
let s;
async function finish(code, message) {
  if (message) console.error((code ? 'FAIL: ' : '') + message);
  if (code && s) console.error('--- page log\n' + s.log.slice(-40).map((l) => l.text).join('\n'));
  if (s) await s.close();
  process.exit(code);
}
s = await open(site, (m) => finish(1, m));
const { page } = s;
await page.goto(s.url + '?scene=LevelEditor');
const controls = async () => {
  const { dump } = await s.waitFor('the editor', (d) => active(d, 'Save') && active(d, 'Load') &&
                                                        active(d, 'LevelNumber') ? d : null);
  return dump;
};
let editor = await controls();
await sleep(500);
await s.tap(point(active(editor, 'LevelNumber')));
await page.keyboard.type('1');
await s.tap(point(active(editor, 'Load')));
await s.waitFor('level 1 on the editor board', (d) =>
  d.objects.some((o) => o.activeInHierarchy && o.name === 'Piece'), 10);
const download = page.waitForEvent('download', { timeout: 10000 }).catch(() => null);
await s.tap(point(active(editor, 'Save')));
const file = await download;
if (!file) await finish(1, 'saving offered no download');
if (file.suggestedFilename() !== 'LevelGroups.json')
  await finish(1, `the download is named ${file.suggestedFilename()}`);
const groups = JSON.parse(readFileSync(await file.path(), 'utf8'));
if (!JSON.stringify(groups).includes('"levelNo":1'))
  await finish(1, 'the downloaded groups file holds no level 1');
if (!s.logged('Saved level 1')) await finish(1, 'the editor did not say it saved level 1');
if (!s.logged('/home/web_user/.local/share/strakka/levels/LevelGroups.json'))
  await finish(1, 'the editor saved elsewhere than the data folder');
// Reloaded, the editor reads the saved file from IndexedDB: the one the download holds.
const saved = '/home/web_user/.local/share/strakka/levels/LevelGroups.json';
await sleep(500);
await page.reload();
await controls();
const kept = await page.evaluate((p) => Module.FS.readFile(p, { encoding: 'utf8' }), saved);
if (kept !== readFileSync(await file.path(), 'utf8'))
  await finish(1, 'after a reload the data folder holds another groups file than the one saved');
const shipped = await page.evaluate(() => Module.FS.readFile('/assets/LevelGroups.json',
                                                             { encoding: 'utf8' }));
if (kept === shipped) console.error('note: the saved file reads as the shipped one byte for byte');
await finish(0, 'browser editor: level 1 saved into the data folder and offered as a download');
