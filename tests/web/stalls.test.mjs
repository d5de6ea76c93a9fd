// The browser build plays without stalls: the whole autoplay in Debian's chromium, headless, at 1280x720, scene
// loads included. scripts/test-web runs it beside browser.test.mjs, with the same environment.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(path.join(process.env.DTD_WEB_MODULES, 'x.js'));
const puppeteer = require('puppeteer-core');
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

// The aim: after the first frame, no interval between two of the page's frames longer than this.
const kLongestFrame = 50;

let server;
let address;
let browser;

before(async () => {
  server = spawn('python3', [path.join(root, 'tools/web-serve'), path.join(root, 'build/web'), '0']);
  address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(String(d).trim()));
    server.once('exit', () => reject(new Error('the server did not start')));
  });
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${fs.mkdtempSync(path.join(os.tmpdir(), 'dtd-chromium-'))}`];
  if (process.geteuid() === 0) args.push('--no-sandbox');  // chromium refuses its sandbox to root
  browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

test('the whole autoplay plays with no frame interval over 50 ms after the first frame', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  // Every frame of the page, on its own clock, and the moment the game's log begins (its first frame).
  await page.evaluateOnNewDocument(() => {
    window.dtdFrames = [];
    const log = console.log.bind(console);
    console.log = (...a) => {
      if (window.dtdStart === undefined) window.dtdStart = performance.now();
      log(...a);
    };
    const frame = () => {
      window.dtdFrames.push(performance.now());
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  const errors = [];
  const stats = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (m.type() === 'info' && m.text().startsWith('dough-to-door: stats: ')) stats.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  // the autoplay is back at the menu at 303.2 s
  await page.goto(address + 'index.html?args=' + encodeURIComponent('--autoplay --until 304 --stats --log -'));
  // careful: one wait in the page that long outlasts the DevTools protocol's own timeout, so it is asked each second
  const until = Date.now() + 480000;
  while (!(await page.evaluate(() => !document.getElementById('goodbye').hidden))) {
    assert.ok(Date.now() < until, 'the autoplay reached its end');
    await new Promise((r) => setTimeout(r, 1000));
  }
  const { frames, start } = await page.evaluate(() => ({ frames: window.dtdFrames, start: window.dtdStart }));
  assert.ok(start !== undefined, 'the game logged its first frame');
  const long = [];
  let intervals = 0;
  for (let k = 1; k < frames.length; ++k) {
    if (frames[k - 1] < start) continue;
    ++intervals;
    if (frames[k] - frames[k - 1] > kLongestFrame)
      long.push(`${(frames[k] - frames[k - 1]).toFixed(0)} ms at ${((frames[k - 1] - start) / 1000).toFixed(2)} s`);
  }
  console.log(stats.join('\n'));
  assert.ok(intervals > 300 * 55, `the frames of the whole autoplay: ${intervals}`);
  assert.deepEqual(long, [], `frame intervals over ${kLongestFrame} ms`);
  assert.deepEqual(errors, []);
  await page.close();
});
