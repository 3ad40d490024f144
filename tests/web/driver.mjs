// What the browser test and scripts/measure-web share: a plain static server for build-web/ on
// loopback (no special headers), headless Chromium at 450x800 with touch emulation, the page's
// scene dump, and touches through the DevTools protocol (Input.dispatchTouchEvent).
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { join, extname, delimiter } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(process.env.STRAKKA_NODE_MODULES + '/');
const { chromium } = require('playwright-core');

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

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

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.data': 'application/octet-stream' };

// Serves `site`, opens Chromium on it; `fail(message)` ends the run. Returns the session.
export async function open(site, fail) {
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
  const executable = findChromium();
  if (!executable) fail('Chromium cannot run here: no chromium on PATH (nor $CHROMIUM)');
  let browser;
  try {
    browser = await chromium.launch({
      executablePath: executable,
      // Chromium's sandbox stays on, but as root, where Chromium cannot start with it.
      chromiumSandbox: process.getuid?.() !== 0,
      args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync'],
    });
  } catch (e) {
    server.close();
    fail('Chromium cannot run here: ' + e.message.split('\n')[0]);
  }
  const context = await browser.newContext({ viewport: { width: 450, height: 800 },
                                             deviceScaleFactor: 1, hasTouch: true });
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => {
    if (!m.text().includes('Scene dump written')) log.push({ text: m.text(), at: Date.now() });
  });
  page.on('pageerror', (e) => log.push({ text: 'page error: ' + e.message, at: Date.now() }));
  const cdp = await context.newCDPSession(page);
  const s = {
    url: `http://127.0.0.1:${server.address().port}/`, browser, context, page, log, cdp,
    logged: (text) => log.find((l) => l.text.includes(text)),
    async close() {
      await browser.close().catch(() => {});
      server.close();
    },
    // The scene as the game sees it, from the page.
    async scene() {
      return page.evaluate(() => {
        if (!window.Module || !Module._strakka_dump_scene || !Module._strakka_dump_scene())
          return null;
        return JSON.parse(Module.FS.readFile('/tmp/strakka-scene.json', { encoding: 'utf8' }));
      }).catch(() => null);
    },
    // Polls the scene until `test` gives something; fails after `seconds`.
    async waitFor(what, test, seconds = 30) {
      const end = Date.now() + seconds * 1000;
      while (Date.now() < end) {
        const dump = await s.scene();
        const found = dump && (await test(dump));
        if (found) return { dump, found };
        await sleep(100);
      }
      fail('timed out waiting for ' + what);
    },
    async touch(type, points) {
      await cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i })) });
    },
    async tap(p) {
      await s.touch('touchStart', [p]);
      await sleep(80);
      await s.touch('touchEnd', []);
      await sleep(250);
    },
    // Taps the active, interactable UI object whose path ends with `suffix` once it is there.
    async tapObject(suffix) {
      const { found } = await s.waitFor(suffix, (d) => {
        const o = active(d, suffix);
        return o && o.interactable !== false ? o : null;
      });
      await sleep(300);  // any opening animation settles
      await s.tap(point(found));
    },
  };
  return s;
}

export const active = (dump, suffix) => dump && dump.objects.find(
  (o) => o.activeInHierarchy && (o.path === suffix || o.path.endsWith('/' + suffix)));
export const point = (o) => ({ x: o.screen[0], y: o.screen[1] });

// A first start answered as a player answers it: notifications allowed, consent given; returns
// once the menu is on screen and takes taps (its cover has gone).
export async function answerFirstStart(s) {
  await s.tapObject('PermissionDialog/Card/PermissionAllow');
  await s.tapObject('ConsentPanel/Card/Yes');
  return menuReady(s);
}

// The menu, with its fade over (taps during a fade go nowhere).
export async function menuReady(s) {
  const { dump } = await s.waitFor('the menu', (d) =>
    d.scene === 'Menu' && active(d, 'MenuPanel/Column/PlayLabel') &&
    s.logged('Transition to Menu took') ? d : null);
  await sleep(300);
  return dump;
}
