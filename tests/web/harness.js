// Shared by the browser tests: the built page (build/web) served on 127.0.0.1, Debian's
// headless Chromium over its DevTools protocol, the page's console, and the desktop build of the
// same commit for comparison.
'use strict';
const path = require('path');
const fs = require('fs');
const os = require('os');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const repo = path.resolve(__dirname, '..', '..');
const webDir = process.env.QM_WEB_DIR || path.join(repo, 'build', 'web');
const desktop = process.env.QM_DESKTOP || path.join(repo, 'build', 'debug', 'quellmarks');
const assets = process.env.QM_ASSETS || path.join(repo, 'build', 'debug', 'assets');
const chromium = process.env.QM_CHROMIUM || '/usr/bin/chromium';
const replay = path.join(repo, 'tests', 'fixtures', 'replay', 'bot-levels-1-2.txt');

// A page server; `missing` lists files it answers 404 for, `extra` serves more files by name.
async function startServer(options = {}) {
  const extra = { 'replay.txt': replay, ...(options.extra || {}) };
  const server = await serve(webDir, 0, '127.0.0.1', { missing: options.missing, extra });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

async function launch() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
}

// A fresh profile's page (its own storage), 800 x 480 at one pixel per CSS pixel, whose
// console lines are kept in `lines`.
async function openPage(browser, options = {}) {
  const context = options.context || await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 800, height: 480, deviceScaleFactor: 1,
                           hasTouch: !!options.touch });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  return { context, page, lines };
}

// Waits until a console line matches, or fails after `ms` with the lines seen.
async function waitForLine(lines, pattern, ms) {
  const until = Date.now() + ms;
  for (;;) {
    const hit = lines.find((l) => pattern.test(l));
    if (hit) return hit;
    if (Date.now() > until)
      throw new Error(`no console line matching ${pattern} in ${ms} ms; saw:\n` +
                      lines.slice(-30).join('\n'));
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Repeats `act` (a tap, a key) every `everyMs` until a console line matches: a screen takes a
// moment to accept input after its line appears. Fails after `ms` with the lines seen.
async function actUntilLine(lines, act, pattern, ms, everyMs = 1500) {
  const until = Date.now() + ms;
  for (;;) {
    await act();
    try {
      return await waitForLine(lines, pattern, Math.min(everyMs, Math.max(0, until - Date.now())));
    } catch (e) {
      if (Date.now() >= until) throw e;
    }
  }
}

// Page pixels (800 x 480, y down) of a point in the game's design space (y up).
const designToPage = (x, y) => ({ x, y: 480 - y });

// The desktop program's run (headless) with the same options; its standard output.
function runDesktop(args, extraEnv = {}) {
  const saves = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-web-desktop-'));
  try {
    return execFileSync(desktop, ['--headless', '--assets', assets, '--save-dir', saves, ...args],
                        { env: { ...process.env, ...extraEnv }, encoding: 'utf8' });
  } finally {
    fs.rmSync(saves, { recursive: true, force: true });
  }
}

// How far the page's canvas is from a PNG file: the share of pixels whose colour differs by
// more than `tolerance` in any channel.
async function canvasDifference(page, pngFile, tolerance) {
  const data = 'data:image/png;base64,' + fs.readFileSync(pngFile).toString('base64');
  return page.evaluate(async (src, tol) => {
    const canvas = document.getElementById('canvas');
    const img = new Image();
    await new Promise((resolve, reject) => { img.onload = resolve; img.onerror = reject; img.src = src; });
    const w = canvas.width, h = canvas.height;
    if (img.width !== w || img.height !== h) return { error: `sizes ${img.width}x${img.height} and ${w}x${h}` };
    const pixels = (source) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.drawImage(source, 0, 0);
      return g.getImageData(0, 0, w, h).data;
    };
    const a = pixels(img), b = pixels(canvas);
    let off = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (Math.abs(a[i] - b[i]) > tol || Math.abs(a[i + 1] - b[i + 1]) > tol ||
          Math.abs(a[i + 2] - b[i + 2]) > tol) ++off;
    }
    return { share: off / (w * h) };
  }, data, tolerance);
}

module.exports = { startServer, launch, openPage, waitForLine, actUntilLine, designToPage,
                   runDesktop, canvasDifference, repo, webDir, replay };
