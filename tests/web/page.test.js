// The game's page in a real browser: it loads and draws what the desktop draws, plays the kept
// recorded game to the desktop's fingerprint, the bot wins level 1, a save survives a reload, and
// a missing content file says so on the page.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness.js');

let browser;
let site;

test.before(async () => {
  site = await h.startServer();
  browser = await h.launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (site) site.server.close();
});

const hashLine = (text) => (text.match(/^hash tick=\d+ value=[0-9a-f]+$/m) || [null])[0];

test('the page draws the first screens as the desktop does, frame for frame', async () => {
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-web-shot-'));
  const { context, page, lines } = await h.openPage(browser);
  try {
    const options = ['--date', '2025-06-01', '--frames', '121', '--hash-at', '120'];
    const desktop = h.runDesktop([...options, '--screenshot-dir', shots]);
    await page.goto(site.url + '?date=2025-06-01&frames=121&hash-at=120&no-offline');
    await h.waitForLine(lines, /^exit status=0$/, 60000);
    assert.strictEqual(hashLine(lines.join('\n')), hashLine(desktop));
    const diff = await h.canvasDifference(page, path.join(shots, 'final.png'), 24);
    assert.ok(!diff.error, diff.error);
    // Two rasterisers of the same triangles differ at a few edges, never in what is drawn.
    assert.ok(diff.share < 0.01, `${(diff.share * 100).toFixed(2)} % of the pixels differ`);
  } finally {
    await context.close();
    fs.rmSync(shots, { recursive: true, force: true });
  }
});

test('the kept recorded game reaches the same fingerprint in the browser as on the desktop', async () => {
  const { context, page, lines } = await h.openPage(browser);
  try {
    const desktop = h.runDesktop(['--date', '2025-06-02', '--frames', '3001', '--hash-at', '3000',
                                  '--script', h.replay]);
    await page.goto(site.url +
                    '?date=2025-06-02&frames=3001&hash-at=3000&script=replay.txt&no-offline');
    await h.waitForLine(lines, /^exit status=/, 240000);
    assert.ok(hashLine(desktop), desktop);
    assert.strictEqual(hashLine(lines.join('\n')), hashLine(desktop));
  } finally {
    await context.close();
  }
});

test('the bot wins level 1 in real time, and the won game is still there after a reload', async () => {
  const { context, page, lines } = await h.openPage(browser);
  try {
    await page.goto(site.url + '?autoplay&level=1&date=2025-06-02&no-offline');
    const won = await h.waitForLine(lines, /^bot level=1 /, 240000);
    assert.match(won, /grade=[ABC]\b/);
    const stored = await page.evaluate(() => Object.keys(localStorage)
      .filter((k) => k.startsWith('store:')).map((k) => localStorage.getItem(k)));
    assert.strictEqual(stored.length, 1);

    // The same profile after a reload, and a fresh one: the saved game makes them differ.
    const fingerprint = async (p, l) => {
      await p.goto(site.url + '?date=2025-06-02&frames=2&hash-at=1&no-offline');
      await h.waitForLine(l, /^exit status=0$/, 60000);
      return hashLine(l.join('\n'));
    };
    lines.length = 0;
    const reloaded = await fingerprint(page, lines);
    const fresh = await h.openPage(browser);
    try {
      const first = await fingerprint(fresh.page, fresh.lines);
      assert.ok(reloaded && first);
      assert.notStrictEqual(reloaded, first, 'the reloaded page started without the saved game');
    } finally {
      await fresh.context.close();
    }
  } finally {
    await context.close();
  }
});

test('a content file that does not load is named on the page, and the game does not start', async () => {
  const broken = await h.startServer({ missing: ['assets/ui.plist'] });
  const { context, page, lines } = await h.openPage(browser);
  try {
    await page.goto(broken.url + '?no-offline');
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('failed'),
                               { timeout: 30000 });
    const text = await page.$eval('#message', (e) => e.textContent);
    assert.match(text, /assets\/ui\.plist/);
    assert.match(text, /404/);
    assert.ok(!lines.some((l) => /^exit status=/.test(l)), 'the game ran without its content');
  } finally {
    await context.close();
    broken.server.close();
  }
});
