// The game in the page through real input: touches, the mouse and keys sent by the DevTools
// protocol reach the screens they open, a motion reading from the device steers the battle's
// view, and after one visit the page loads and plays with its server gone. The game's state is
// read from the program's own console lines (?screens).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness.js');

let browser;
let site;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-web-input-'));
// To level 1's battle in the tilt mode, the scope up: the reward, Start, the preparation's
// start, the level's mini-map, the chooser's tilt, a tap on open ground.
const toBattle = path.join(tmp, 'to-battle.txt');
fs.writeFileSync(toBattle, '31 tap 400 90\n77 tap 682 29\n318 tap 690 55\n428 tap 275.5 201\n' +
                           '489 tap 400 200\n520 tap 480 200\n');

test.before(async () => {
  site = await h.startServer({ extra: { 'to-battle.txt': toBattle } });
  browser = await h.launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (site) site.server.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

const claim = h.designToPage(400, 90);
const start = h.designToPage(682, 29);

// A fresh profile on the menu, in real time, past the first day's reward (claimed by a click).
async function onTheMenu(options = {}) {
  const opened = await h.openPage(browser, options);
  await opened.page.goto(site.url + '?date=2025-06-01&screens&no-offline');
  await h.waitForLine(opened.lines, /^screen reward /, 60000);
  await h.actUntilLine(opened.lines, () => opened.page.mouse.click(claim.x, claim.y),
                       /^screen menu /, 30000);
  return opened;
}

const menuCases = [
  { name: 'a tap on Start opens the preparation screen', touch: true,
    act: (page) => page.touchscreen.tap(start.x, start.y), reaches: /^screen preparation /,
    repeat: true },
  { name: 'a click on Start opens the preparation screen',
    act: (page) => page.mouse.click(start.x, start.y), reaches: /^screen preparation /,
    repeat: true },
  // Once only: a second press would answer the question.
  { name: 'Escape on the menu asks whether to leave', act: (page) => page.keyboard.press('Escape'),
    reaches: /^screen exit /, repeat: false },
  { name: 'Backspace on the menu asks whether to leave',
    act: (page) => page.keyboard.press('Backspace'), reaches: /^screen exit /, repeat: false },
];

for (const c of menuCases) {
  test(c.name, async () => {
    const { context, page, lines } = await onTheMenu({ touch: c.touch });
    try {
      lines.length = 0;
      if (c.repeat) {
        await h.actUntilLine(lines, () => c.act(page), c.reaches, 30000);
      } else {
        await new Promise((r) => setTimeout(r, 1500));  // the menu's entrance
        await c.act(page);
        await h.waitForLine(lines, c.reaches, 15000);
      }
    } finally {
      await context.close();
    }
  });
}

test('a motion reading from the device steers the view of the battle', async () => {
  const { context, page, lines } = await h.openPage(browser);
  const viewX = () => {
    const views = lines.filter((l) => /^view x=/.test(l));
    return views.length ? Number(views[views.length - 1].match(/x=(-?[\d.]+)/)[1]) : NaN;
  };
  // The phone lying face up on a table (the screen's angle 0), leaned by `x` g to the right.
  const lean = (x) => page.evaluate((ax) => {
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x: -ax * 9.80665, y: 0, z: 9.80665 }, interval: 16 }));
  }, x);
  // Leans until the view has moved by `by` (its sign the direction); fails after 60 s.
  const steer = async (x, by) => {
    const from = viewX();
    const until = Date.now() + 60000;
    while (!(Math.sign(viewX() - from) === Math.sign(by) && Math.abs(viewX() - from) >= Math.abs(by))) {
      if (Date.now() > until)
        throw new Error(`the view stayed at x=${viewX()} from ${from}:\n` + lines.slice(-10).join('\n'));
      await lean(x);
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  try {
    await page.goto(site.url + '?date=2025-06-01&screens&script=to-battle.txt&no-offline');
    await h.waitForLine(lines, /^view x=.* tick=(5[4-9]\d|[6-9]\d\d|\d{4,})$/, 120000);
    const still = viewX();
    await lean(0);
    // Held flat, the view stays where the scope came up.
    await new Promise((r) => setTimeout(r, 1000));
    assert.strictEqual(viewX(), still, lines.slice(-5).join('\n'));
    await steer(0.3, -200);  // leaning right looks right: the field moves left
    await steer(-0.3, 200);
  } finally {
    await context.close();
  }
});

test('after one visit the page loads and plays with its server gone', async () => {
  const own = await h.startServer();
  const { context, page, lines } = await h.openPage(browser);
  try {
    await page.goto(own.url + '?date=2025-06-01&frames=2&hash-at=1');
    await h.waitForLine(lines, /^exit status=0$/, 60000);
    // The offline cache is whole once its worker is active.
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.ready;
      return r.active && r.active.state === 'activated' &&
             (await caches.keys()).some((k) => k.startsWith('quellmarks-'));
    }, { timeout: 60000, polling: 500 });
    own.server.closeAllConnections();
    await new Promise((r) => own.server.close(r));
    lines.length = 0;
    await page.goto(own.url + '?date=2025-06-01&screens');
    await h.waitForLine(lines, /^page: content loaded/, 30000);
    await h.waitForLine(lines, /^screen reward /, 60000);
    await h.actUntilLine(lines, () => page.mouse.click(claim.x, claim.y), /^screen menu /, 30000);
  } finally {
    await context.close();
    own.server.close();
  }
});
