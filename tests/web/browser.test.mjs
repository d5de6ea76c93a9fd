// The browser build in Debian's chromium, headless, driven through its DevTools protocol.
// scripts/test-web runs it: DTD_WEB_MODULES names the installed npm modules, DTD_NATIVE the native player,
// DTD_WEB_OUT a folder for the native references.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(path.join(process.env.DTD_WEB_MODULES, 'x.js'));
const puppeteer = require('puppeteer-core');
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const native = process.env.DTD_NATIVE;
const out = process.env.DTD_WEB_OUT;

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

// A page of the game with these options; its log lines (the game's standard output) and its errors are kept.
async function open(options, view = { width: 1280, height: 720 }) {
  const page = await browser.newPage();
  await page.setViewport(view);
  const run = { page, lines: [], errors: [], info: [] };
  page.on('console', (m) => {
    if (m.type() === 'error') run.errors.push(m.text());
    else if (m.type() === 'log') run.lines.push(m.text());
    else if (m.type() === 'info') run.info.push(m.text());
  });
  page.on('pageerror', (e) => run.errors.push(String(e)));
  const query = options.length ? '?args=' + encodeURIComponent(options.join(' ')) : '';
  await page.goto(address + 'index.html' + query);
  return run;
}

// Resolves once a log line has this text (as the log writes it, after the time, index and channel).
async function logged(run, text, seconds) {
  const until = Date.now() + seconds * 1000;
  for (let seen = 0; Date.now() < until; await new Promise((r) => setTimeout(r, 100))) {
    for (; seen < run.lines.length; ++seen) if (run.lines[seen].split('\t')[3] === text) return;
  }
  assert.fail(`no "${text}" within ${seconds} s; errors: ${run.errors.join(' | ')}; last line: ${run.lines.at(-1)}`);
}

const loads = (lines) => lines.map((l) => l.split('\t')).filter((f) => f[2] === 'trace' && /^load \d+$/.test(f[3]))
  .map((f) => f[3]);

test('the whole autoplay goes through the native scenes to the end screen and back to the menu', async () => {
  const log = path.join(out, 'native', 'route.log');
  execFileSync(native, ['--headless', '--trace', '--log', log], { cwd: root });
  const nativeLines = fs.readFileSync(log, 'utf8').split('\n');
  const want = loads(nativeLines);
  assert.equal(want.at(-1), 'load 0');
  const run = await open(['--autoplay', '--trace', '--log', '-']);
  // The end screen's Rate opens the store in a new tab, which the game pauses for, as the player has left it; the
  // player closes the tab and comes back.
  const tabs = [];
  const back = async (target) => {
    if (target.type() !== 'page' || target === run.page.target()) return;
    tabs.push(target.url());
    await (await target.page())?.close();
    await run.page.bringToFront();
  };
  browser.on('targetcreated', back);
  // the page plays in real time: as many seconds as the native run's game time to the end screen, and half again
  const toEnd = Number(nativeLines.find((l) => l.split('\t')[3] === 'load 9').split('\t')[0]);
  await logged(run, 'load 9', 1.5 * toEnd);
  await logged(run, 'load 0', 60);
  browser.off('targetcreated', back);
  assert.deepEqual(loads(run.lines).slice(0, want.length), want);
  assert.equal(tabs.length, 1, 'Rate opened one new tab');
  assert.deepEqual(run.errors, [], 'the page logs no error');
  await run.page.close();
});

// The Play button after the menu's intro, in logical pixels (the script's probe of it: 421, 422).
const play = { x: 421, y: 422 };

test('a mouse click on Play starts the game', async () => {
  const run = await open(['--trace', '--log', '-']);
  await logged(run, 'step mainmenu.step4', 30);
  await run.page.mouse.click(play.x, play.y);  // the move onto Play, the press and the release with no pause at all
  await logged(run, 'step mainmenu.play', 5);
  await logged(run, 'load 1', 30);
  assert.deepEqual(run.errors, []);
  await run.page.close();
});

test('a tap on Play on a phone held sideways starts the game', async () => {
  const phone = { width: 740, height: 360, hasTouch: true, isMobile: true, isLandscape: true, deviceScaleFactor: 2 };
  const run = await open(['--trace', '--log', '-'], phone);
  await logged(run, 'step mainmenu.step4', 30);
  // letterboxed: 360 px tall for 720, centred across
  const scale = phone.height / 720;
  await run.page.touchscreen.tap((phone.width - 1280 * scale) / 2 + play.x * scale, play.y * scale);
  await logged(run, 'step mainmenu.play', 5);
  await logged(run, 'load 1', 30);
  assert.deepEqual(run.errors, []);
  await run.page.close();
});

// In a cooking scene the page's back navigation opens the pause panel: game time stands still under it (what the
// panel writes keeps the time it opened at, while the page's clock goes on), and a tap on Resume goes on where it
// was: the end screen's first step comes at the game time it comes at natively.
test('the back navigation pauses a cooking scene and a tap on Resume goes on where it was', async () => {
  const stamp = (lines, text) => lines.map((l) => l.split('\t')).find((f) => f[3] === text)?.[0];
  const log = path.join(out, 'native', 'scene9.log');
  execFileSync(native, ['--headless', '--scene', '9', '--until', '6', '--trace', '--log', log], { cwd: root });
  const want = stamp(fs.readFileSync(log, 'utf8').split('\n'), 'step scene9.next');
  assert.ok(want, 'natively the end screen comes');
  const run = await open(['--scene', '9', '--trace', '--log', '-']);
  await logged(run, 'particles Steam play', 30);
  await run.page.goBack();
  await logged(run, 'pause open', 5);
  const opened = stamp(run.lines, 'pause open');
  assert.ok(Number(opened) < Number(want), `paused at ${opened} s, before the end screen`);
  await new Promise((r) => setTimeout(r, 1500));
  const resume = { x: 385, y: 395 };  // the Resume button, in logical pixels, which the 1280 x 720 page shows 1:1
  await run.page.mouse.click(resume.x, resume.y);
  await logged(run, 'pause resume', 5);
  assert.equal(stamp(run.lines, 'pause resume'), opened, 'a second and a half of the page, no time of the game');
  await logged(run, 'step scene9.next', 30);
  assert.equal(stamp(run.lines, 'step scene9.next'), want);
  assert.deepEqual(run.errors, []);
  await run.page.close();
});

test('with --stats the page writes what the run cost to the console when it ends', async () => {
  const run = await open(['--autoplay', '--until', '4', '--stats']);
  await run.page.waitForFunction(() => !document.getElementById('goodbye').hidden, { timeout: 60000 });
  const summary = run.info.filter((l) => l.startsWith('dough-to-door: stats: ')).join('\n');
  console.log(summary);
  assert.match(summary, /first frame shown \d+ ms after main began/);
  const frames = Number(/ (\d+) frames \(/.exec(summary)?.[1]);
  assert.ok(frames >= 4 * 60 && frames <= 4 * 60 + 2, `the frames of 4 s of play: ${summary}`);
  assert.match(summary, /frame interval p50 [\d.]+ ms, p99 [\d.]+ ms, max [\d.]+ ms/);
  assert.match(summary, /present interval p50/);
  // a page has no processor clock and no resident size to read: it says so rather than give zeros
  assert.match(summary, /a browser tells no processor time/);
  const heap = Number(/the page's heap ([\d.]+) MB/.exec(summary)?.[1]);
  assert.ok(heap > 16, `the page's heap: ${summary}`);
  assert.deepEqual(run.errors, []);
  await run.page.close();
});

// How far two PNG files differ, compared in the page: the share of 16x16 blocks whose mean colour is off by more
// than an eighth. Blocks, not pixels: the browser's GPU path and the native software one antialias edges and text a little
// differently and may place art half a pixel apart, while a thing missing or misplaced changes whole blocks.
async function difference(page, a, b) {
  const url = (f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64');
  return page.evaluate(async (x, y) => {
    const pixels = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [p, q] = [await pixels(x), await pixels(y)];
    if (p.width !== q.width || p.height !== q.height) return 1;
    let off = 0;
    let blocks = 0;
    for (let by = 0; by + 16 <= p.height; by += 16) {
      for (let bx = 0; bx + 16 <= p.width; bx += 16) {
        const sum = [0, 0, 0];
        for (let y = by; y < by + 16; ++y) {
          for (let x = bx; x < bx + 16; ++x) {
            const i = (y * p.width + x) * 4;
            for (let k = 0; k < 3; ++k) sum[k] += p.data[i + k] - q.data[i + k];
          }
        }
        ++blocks;
        if (Math.max(...sum.map((v) => Math.abs(v) / 256)) > 32) ++off;
      }
    }
    return off / blocks;
  }, url(a), url(b));
}

// A main moment of each scene's autoplay (as tools/screenshots picks them), in seconds.
const moments = [[0, 4.0], [1, 10.0], [2, 18.0], [3, 3.6], [4, 6.6], [5, 3.0], [6, 3.7], [11, 3.7], [7, 14.6], [8, 5.0],
  [9, 8.0], [10, 1.0]];

test('each scene looks as it does natively at a main moment', async () => {
  const far = [];
  for (const [scene, at] of moments) {
    const script = `assets/autoplay/scene${scene}.txt`;  // relative, as the page packs the assets at /assets
    const options = ['--scene', String(scene), '--script', script, '--capture-every', String(at), '--until', String(at)];
    const nativeDir = path.join(out, 'native', `shots-${scene}`);
    fs.rmSync(nativeDir, { recursive: true, force: true });
    execFileSync(native, ['--headless', ...options, '--capture', nativeDir], { cwd: root });
    const [shot] = fs.readdirSync(nativeDir);
    const run = await open([...options, '--capture', '/shots']);
    await run.page.waitForFunction(() => !document.getElementById('goodbye').hidden, { timeout: (at + 60) * 1000 });
    const png = Buffer.from(await run.page.evaluate((f) => Array.from(FS.readFile(f)), '/shots/' + shot));
    const mine = path.join(out, `browser-scene${scene}.png`);
    fs.writeFileSync(mine, png);
    const off = await difference(run.page, path.join(nativeDir, shot), mine);
    console.log(`scene ${scene} at ${at} s: ${(off * 100).toFixed(2)} % of its blocks differ`);
    if (off >= 0.02) far.push(`scene ${scene} at ${at} s: ${(off * 100).toFixed(2)} % of its blocks differ (${mine})`);
    assert.deepEqual(run.errors, [], `scene ${scene}`);
    await run.page.close();
  }
  assert.deepEqual(far, [], 'every scene within 2 % of its blocks');
});
