// The game on a phone held sideways, touch only, as a new player meets it: sound from the first tap wherever it
// lands, quiet while the page is hidden, frozen or held upright, and any finger taps and drags beside a resting one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { logged, open as openPage, pagePoint, phone, quietly, servedGame, sleep, soundStates, upright } from './browser.mjs';

const game = servedGame();

// A point of the menu's pavement, where nothing takes a press, in logical pixels.
const pavement = { x: 655, y: 540 };

async function tap(page, view, logical) {
  const at = pagePoint(view, logical.x, logical.y);
  await page.touchscreen.tap(at.x, at.y);
}

async function until(what, seconds, check) {
  const end = Date.now() + seconds * 1000;
  for (let last; Date.now() < end; await sleep(50)) if ((last = await check())) return last;
  assert.fail(`not ${what} within ${seconds} s`);
}

// The game time of the newest state hash line (--hash-every), which comes every few frames while the game plays.
function gameTime(run) {
  for (let i = run.lines.length - 1; i >= 0; --i) {
    const f = run.lines[i].split('\t');
    if (f[2] === 'trace' && f[3].startsWith('hash ')) return Number(f[0]);
  }
  return -1;
}

test('the sound wakes at the end of the first tap, wherever it lands', async () => {
  const run = await openPage(game.browser, game.server.address, ['--trace', '--log', '-'], phone);
  await logged(run, 'step mainmenu.step4', 30);
  assert.match(await soundStates(run.page), /^suspended(,suspended)*$/, 'before any touch the sound does not run');
  await tap(run.page, phone, pavement);
  await until('running after one tap on the pavement', 3, async () => (await soundStates(run.page)) === 'running');
  assert.deepEqual(run.errors, []);
  await run.page.close();
});

// Each way of being away: how the page goes there and comes back.
const ways = [
  ['hidden (another tab in front)', async (run) => {
    const other = await game.browser.newPage();
    return async () => {
      await other.close();
      await run.page.bringToFront();
    };
  }],
  ['frozen', async (run) => {
    const cdp = await run.page.createCDPSession();
    await cdp.send('Page.enable');
    await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
    return async () => {
      await cdp.send('Page.setWebLifecycleState', { state: 'active' });
      // careful: a frozen page is hidden as well; it is shown again as a tab in front of it goes
      const other = await game.browser.newPage();
      await other.close();
      await run.page.bringToFront();
    };
  }],
  ['held upright behind the notice to turn it', async (run) => {
    await run.page.setViewport(upright);
    await until('the notice shown', 3, () => quietly(run.page, "getComputedStyle(document.getElementById('turn')).display !== 'none'"));
    return () => run.page.setViewport(phone);
  }],
];

for (const [way, goAway] of ways) {
  test(`away, ${way}: the game and every sound stop, and go on where they were`, async () => {
    const run = await openPage(game.browser, game.server.address, ['--trace', '--log', '-', '--hash-every', '6'], phone);
    await logged(run, 'step mainmenu.step4', 30);
    await tap(run.page, phone, pavement);
    await until('the sound running', 3, async () => (await soundStates(run.page)) === 'running');
    await quietly(run.page, "window.heard = []; audioContexts.forEach((c) => c.addEventListener('statechange', () => heard.push(c.state))); 0");
    await sleep(300);
    const left = gameTime(run);
    const back = await goAway(run);
    await sleep(2000);
    const stateWhileAway = way === 'frozen' ? null : await soundStates(run.page);
    const awayUntil = gameTime(run);
    await back();
    await sleep(1500);
    const later = gameTime(run);
    const heard = await quietly(run.page, "heard.join(',')");
    if (stateWhileAway !== null) assert.equal(stateWhileAway, 'suspended', 'no sound while away');
    assert.ok(awayUntil - left <= 0.25, `game time stood still while away: ${left} s then ${awayUntil} s in 2 s away`);
    assert.ok(later - awayUntil >= 0.8 && later - awayUntil <= 1.7,
      `game time went on from there, without a jump: ${awayUntil} s then ${later} s in 1.5 s back`);
    assert.equal(heard, 'suspended,running', 'the sound slept while away and woke on return');
    assert.equal(await soundStates(run.page), 'running');
    assert.deepEqual(run.errors, []);
    await run.page.close();
  });
}

// Fingers through the page's own touch events (as a phone's screen sends them): each call names one finger that
// lands, moves or lifts. A start or a move tells the browser every finger down, and it makes the events of the one
// that changed; an end names the finger that lifts.
function hand(page) {
  const down = new Map();
  let cdp;
  const send = async (type, fingers = down) => {
    cdp ??= await page.createCDPSession();
    const touchPoints = [...fingers].map(([id, p]) => ({ id, ...pagePoint(phone, p.x, p.y) }));
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await sleep(40);
  };
  return {
    down: (id, p) => (down.set(id, p), send('touchStart')),
    move: (id, p) => (down.set(id, p), send('touchMove')),
    async up(id) {
      const lifted = new Map([[id, down.get(id)]]);
      down.delete(id);
      await send('touchEnd', lifted);
    },
    // one finger from a to b in steps, as a drag
    async drag(id, a, b, steps = 8) {
      for (let i = 1; i <= steps; ++i) await this.move(id, { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps });
    },
  };
}

// Logical points: the menu's Play and Rate; scene 1's flour button, flour bag and where the bag is taken, a corner of
// its kitchen that takes no press, and a point far from all of them.
const play = { x: 421, y: 422 };
const rate = { x: 864, y: 624 };
const flourButton = { x: 122.5, y: 185.6 };
const flour = { x: 313.8, y: 230.6 };
const mixer = { x: 752.5, y: 270 };
const corner = { x: 30, y: 690 };
const halfway = { x: (flour.x + mixer.x) / 2, y: (flour.y + mixer.y) / 2 };

async function flourDraggable(run, h, tapper = 9) {
  await h.down(tapper, flourButton);
  await h.up(tapper);
  await logged(run, 'step scene1.step', 3);  // the bag can be dragged from here on
  await sleep(100);
}

const fingers = [
  ['a finger resting on the pavement, then a tap on Play', 0, async (h) => {
    await h.down(1, pavement);
    await h.down(2, play);
    await h.up(2);
    await h.up(1);
  }, ['step mainmenu.play'], ['step mainmenu.rate']],
  ['a finger resting, lifted before the other finger\'s tap ends', 0, async (h) => {
    await h.down(1, pavement);
    await h.down(2, play);
    await h.up(1);
    await h.up(2);
  }, ['step mainmenu.play'], []],
  ['two taps at once, lifted in the order they landed: the first finger\'s counts', 0, async (h) => {
    await h.down(1, play);
    await h.down(2, rate);
    await h.up(1);
    await h.up(2);
  }, ['step mainmenu.play'], ['step mainmenu.rate']],
  ['two taps at once, lifted the other way round', 0, async (h) => {
    await h.down(1, play);
    await h.down(2, rate);
    await h.up(2);
    await h.up(1);
  }, ['step mainmenu.play'], ['step mainmenu.rate']],
  ['a finger resting in a corner, then another\'s tap and drag', 1, async (h, run) => {
    await h.down(1, corner);
    await flourDraggable(run, h);
    await h.down(2, flour);
    await h.drag(2, flour, mixer);
    await h.up(2);
    await h.up(1);
  }, ['step scene1.step1'], []],
  ['the resting finger lifts mid-drag', 1, async (h, run) => {
    await h.down(1, corner);
    await flourDraggable(run, h);
    await h.down(2, flour);
    await h.drag(2, flour, halfway);
    await h.up(1);
    await h.drag(2, halfway, mixer);
    await h.up(2);
  }, ['step scene1.step1'], []],
  ['a finger landing on the dragged bag mid-drag neither takes it nor presses', 1, async (h, run) => {
    await flourDraggable(run, h);
    await h.down(2, flour);
    await h.drag(2, flour, halfway);
    await h.down(3, halfway);
    await h.drag(3, halfway, { x: 100, y: 650 });
    await h.up(3);
    await h.drag(2, halfway, mixer);
    await h.up(2);
  }, ['step scene1.step1'], []],
];

test('any finger: a table of touches on the menu and in scene 1', async () => {
  const failed = [];
  for (const [what, scene, touches, want, never] of fingers) {
    const run = await openPage(game.browser, game.server.address, ['--scene', String(scene), '--trace', '--log', '-'], phone);
    if (scene === 0) await logged(run, 'step mainmenu.step4', 30);
    else {
      await run.page.waitForFunction(() => performance.getEntriesByName('first frame').length > 0, { timeout: 30000 });
      await sleep(1000);  // the flour button slides in first
    }
    const h = hand(run.page);
    await touches(h, run);
    await sleep(800);
    const steps = run.lines.map((l) => l.split('\t')).filter((f) => f[2] === 'trace').map((f) => f[3]);
    const missing = want.filter((s) => !steps.includes(s));
    const wrong = never.filter((s) => steps.includes(s));
    if (missing.length || wrong.length) failed.push(`${what}: missing ${missing.join(', ') || 'nothing'}; unwanted ${wrong.join(', ') || 'nothing'}`);
    for (const p of await game.browser.pages()) if (p !== run.page && p.url() !== 'about:blank') await p.close();  // Rate's tab
    await run.page.close();
  }
  assert.deepEqual(failed, []);
});
