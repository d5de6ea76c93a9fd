// What the browser tests share: a server for a folder, Debian's chromium headless through its DevTools protocol, a
// page of the game with its log lines and errors, and a phone held sideways.
// scripts/test-web runs them: DTD_WEB_MODULES names the installed npm modules, DTD_NATIVE the native player,
// DTD_WEB_OUT a folder for the native references.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';

const require = createRequire(path.join(process.env.DTD_WEB_MODULES, 'x.js'));
const puppeteer = require('puppeteer-core');
export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const native = process.env.DTD_NATIVE;
export const out = process.env.DTD_WEB_OUT;

// A phone held sideways: 740 x 360 CSS pixels at 3 device pixels each, touch only.
export const phone = { width: 740, height: 360, hasTouch: true, isMobile: true, isLandscape: true, deviceScaleFactor: 3 };
export const upright = { ...phone, width: 360, height: 740, isLandscape: false };
export const phoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/126.0 Mobile Safari/537.36';

// A CSS point of the page for a logical point of the game, letterboxed at 16:9 into a view.
export function pagePoint(view, x, y) {
  const scale = Math.min(view.width / 1280, view.height / 720);
  return { x: (view.width - 1280 * scale) / 2 + x * scale, y: (view.height - 720 * scale) / 2 + y * scale };
}

// Starts a server (tools/web-serve on dir, or the whole command given) and waits for its address.
export async function serve(dir, command = ['python3', path.join(root, 'tools/web-serve'), dir, '0']) {
  const server = spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let seen = '';
    const look = (d) => {
      seen += String(d);
      const m = /(http:\/\/[^\s)]+)/.exec(seen);
      if (m) resolve(m[1].endsWith('/') ? m[1] : m[1] + '/');
    };
    server.stdout.on('data', look);
    server.stderr.on('data', look);
    server.once('exit', () => reject(new Error(`the server did not start: ${seen}`)));
  });
  return { address, close: () => server.kill() };
}

// Debian's chromium, headless, with a new profile.
export async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${fs.mkdtempSync(path.join(os.tmpdir(), 'dtd-chromium-'))}`];
  if (process.geteuid() === 0) args.push('--no-sandbox');  // chromium refuses its sandbox to root
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
}

// The built page served and a browser launched before this file's tests, both ended after them.
export function servedGame() {
  const game = {};
  before(async () => {
    game.server = await serve(path.join(root, 'build/web'));
    game.browser = await launch();
  });
  after(async () => {
    await game.browser?.close();
    game.server?.close();
  });
  return game;
}

// A page of the game with these options; its log lines (the game's standard output) and its errors are kept.
export async function open(browser, address, options, view = { width: 1280, height: 720 }) {
  const page = await browser.newPage();
  await page.setViewport(view);
  if (view.isMobile) await page.setUserAgent(phoneAgent);
  const run = { page, lines: [], errors: [], info: [], arrived: [] };
  page.on('console', (m) => {
    if (m.type() === 'error') run.errors.push(m.text());
    else if (m.type() === 'log') {
      run.lines.push(m.text());
      run.arrived.push(Date.now());
    } else if (m.type() === 'info') run.info.push(m.text());
  });
  page.on('pageerror', (e) => run.errors.push(String(e)));
  const query = options.length ? '?args=' + encodeURIComponent(options.join(' ')) : '';
  await page.goto(address + 'index.html' + query);
  return run;
}

// Resolves once a log line has this text (as the log writes it, after the time, index and channel).
export async function logged(run, text, seconds) {
  const until = Date.now() + seconds * 1000;
  for (let seen = 0; Date.now() < until; await sleep(100)) {
    for (; seen < run.lines.length; ++seen) if (run.lines[seen].split('\t')[3] === text) return;
  }
  assert.fail(`no "${text}" within ${seconds} s; errors: ${run.errors.join(' | ')}; last line: ${run.lines.at(-1)}`);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Evaluates an expression in the page as a script of its own would, without the user activation that puppeteer's
// evaluate gives by itself (which would wake the sound on its own).
export async function quietly(page, expression) {
  const cdp = await page.createCDPSession();
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
  await cdp.detach();
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

// The states of the page's audio contexts, in the order the game made them.
export const soundStates = (page) => quietly(page, "audioContexts.map((c) => c.state).join(',')");
