// The browser build in Debian's chromium, headless, driven through its DevTools protocol: the whole autoplay, the
// first taps, --stats, and each scene's look against the native game's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { logged, native, open as openPage, out, pagePoint, phone, root, servedGame } from './browser.mjs';

const game = servedGame();

const open = (options, view) => openPage(game.browser, game.server.address, options, view);

const loads = (lines) => lines.map((l) => l.split('\t')).filter((f) => f[2] === 'trace' && /^load \d+$/.test(f[3]))
  .map((f) => f[3]);

// The game time of the last line of a log file.
const endOf = (file) => Number(fs.readFileSync(file, 'utf8').trim().split('\n').at(-1).split('\t')[0]);

test('the whole autoplay goes through the native scenes to the end screen and back to the menu', async () => {
  const log = path.join(out, 'native', 'route.log');
  execFileSync(native, ['--headless', '--trace', '--log', log], { cwd: root });
  const nativeLines = fs.readFileSync(log, 'utf8').split('\n');
  const want = loads(nativeLines);
  assert.equal(want.at(-1), 'load 0');
  // to its end and the menu after it, so that --stats gives the page's peak heap over the whole of it
  const run = await open(['--autoplay', '--trace', '--log', '-', '--stats', '--until', String(endOf(log) + 5)]);
  // The end screen's Rate is tapped by the demo, which opens no tab: the link is only logged.
  const tabs = [];
  const opened = (target) => {
    if (target.type() === 'page' && target !== run.page.target()) tabs.push(target.url());
  };
  game.browser.on('targetcreated', opened);
  // the page plays in real time: as many seconds as the native run's game time to the end screen, and half again
  const toEnd = Number(nativeLines.find((l) => l.split('\t')[3] === 'load 9').split('\t')[0]);
  await logged(run, 'load 9', 1.5 * toEnd);
  await logged(run, 'load 0', 60);
  await run.page.waitForFunction(() => !document.getElementById('goodbye').hidden, { timeout: 60000 });
  game.browser.off('targetcreated', opened);
  assert.deepEqual(loads(run.lines).slice(0, want.length), want);
  assert.deepEqual(tabs, [], 'the demo opened no tab');
  const texts = run.lines.map((l) => l.split('\t')[3]);
  assert.ok(texts.some((t) => /^link https?:\/\//.test(t)), 'the Rate link is in the log');
  assert.ok(texts.includes('link not opened: the demo plays itself'));
  const summary = run.info.filter((l) => l.startsWith('dough-to-door: stats: ')).join('\n');
  console.log(summary);
  assert.match(summary, /the page's heap [\d.]+ MB/);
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
  const run = await open(['--trace', '--log', '-'], phone);
  await logged(run, 'step mainmenu.step4', 30);
  const at = pagePoint(phone, play.x, play.y);
  await run.page.touchscreen.tap(at.x, at.y);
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

// A main moment of each scene's autoplay in seconds (as tools/screenshots picks them); every scene of the build list
// is looked at, one not picked here after 3 s as the gallery does.
const picked = new Map([[0, 4.0], [1, 10.0], [2, 18.0], [3, 3.6], [4, 6.6], [5, 3.0], [6, 3.7], [11, 3.7], [7, 14.6],
  [8, 5.0], [9, 8.0], [10, 1.0]]);
const moments = Object.keys(JSON.parse(fs.readFileSync(path.join(root, 'assets/scenes/build.json'), 'utf8')))
  .map(Number).map((scene) => [scene, picked.get(scene) ?? 3.0]);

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
