// The browser build plays without stalls: the whole autoplay in Debian's chromium, headless, at 1280x720, scene
// loads included. scripts/test-web runs it beside browser.test.mjs, with the same environment.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import os from 'node:os';
import { servedGame, sleep } from './browser.mjs';

// The aim: after the first frame, no interval between two of the page's frames longer than 50 ms. It is for a
// machine with cores to spare for the page's threads (the page's own, the compositor, the browser's drawing on the
// processor, two rasterisers); with fewer than four free to the browser they take turns on them, a frame now and
// then waits for a core, and the bar is twice as high.
const kLongestFrame = os.availableParallelism() >= 4 ? 50 : 100;

const game = servedGame();

test(`the whole autoplay plays with no frame interval over ${kLongestFrame} ms after the first frame`, async () => {
  const page = await game.browser.newPage();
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
  await page.goto(game.server.address + 'index.html?args=' + encodeURIComponent('--autoplay --until 304 --stats --log -'));
  // careful: one wait in the page that long outlasts the DevTools protocol's own timeout, so it is asked each second
  const until = Date.now() + 480000;
  while (!(await page.evaluate(() => !document.getElementById('goodbye').hidden))) {
    assert.ok(Date.now() < until, 'the autoplay reached its end');
    await sleep(1000);
  }
  const { frames, start } = await page.evaluate(() => ({ frames: window.dtdFrames, start: window.dtdStart }));
  assert.ok(start !== undefined, 'the game logged its first frame');
  // careful: the first drawing reaches the screen in the page's frame after the one that made it, once the browser's
  // compositor has its textures, so that frame is still the first one's
  const shown = frames.findIndex((t) => t >= start) + 1;
  const long = [];
  let intervals = 0;
  for (let k = shown + 1; k < frames.length; ++k) {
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
