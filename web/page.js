// The page around the game: its options from the query string, its log on the console, the download with its
// progress bar, sound that wakes at the first tap and falls silent while the page is away, the browser's back
// navigation as the game's back key, the goodbye screen when the game quits, and the offline cache.
'use strict';

const canvas = document.getElementById('canvas');
const loading = document.getElementById('loading');
const bar = document.getElementById('bar-fill');
const statusLine = document.getElementById('status');

// The game's files under the names the build gave them (gameFiles, written into index.html): url and bytes.
const files = typeof gameFiles === 'object' ? gameFiles : null;

// Words in place of the progress bar, when the game cannot go on.
function say(text) {
  statusLine.textContent = text;
  statusLine.hidden = false;
  bar.parentElement.hidden = true;
  loading.hidden = false;
}

// index.html?args=--autoplay%20--trace%20--log%20- gives the game the options it would take on the command line.
function gameArguments() {
  const args = new URLSearchParams(location.search).get('args');
  return args ? args.split(/\s+/).filter((a) => a.length > 0) : [];
}

// --- sound ---------------------------------------------------------------------------------------------------------
// Every audio context the game makes is kept here, so that the page can wake it at the end of a tap (a browser lets
// sound start only from an event that carries the player's activation: the end of a touch, a click, a key) and put it
// to sleep while the page is away.
const audioContexts = [];
let away = false;  // below: hidden, frozen or asking to be turned
const BrowserAudioContext = window.AudioContext || window.webkitAudioContext;
if (BrowserAudioContext) {
  window.AudioContext = class extends BrowserAudioContext {
    constructor(...args) {
      super(...args);
      audioContexts.push(this);
      if (away) this.suspend();
    }
    // careful: SDL wakes its context at the first touch by itself, which must not happen behind the turn notice
    resume() {
      return away ? Promise.resolve() : super.resume();
    }
  };
  window.webkitAudioContext = window.AudioContext;
}

function wakeSound() {
  if (away) return;
  for (const ctx of audioContexts) if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(() => {});
}
// careful: the game's canvas swallows a touch's follow-up mouse events, so the touch's own end is listened to too;
// tried at every one until the sound runs, as one tap may come before the sound exists or be refused
for (const type of ['touchend', 'pointerup', 'click', 'keydown']) window.addEventListener(type, wakeSound, true);

// --- away: hidden, frozen, or asking to be turned -------------------------------------------------------------------
// While away the game plays no frames and every sound sleeps; back, both go on where they stopped. The game asks
// pageAway() at every turn: it also says "away" once for a trip it could not see (a hidden page gets no frames).
let wasAway = false;
let frozen = false;
const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');

function updateAway() {
  const now = document.hidden || frozen || upright.matches;
  if (now === away) return;
  away = now;
  if (away) {
    wasAway = true;
    for (const ctx of audioContexts) if (ctx.state === 'running') ctx.suspend();
  } else {
    // resumes only what the player had woken: a context never started waits for a tap as before
    for (const ctx of audioContexts) if (ctx.state === 'suspended' && navigator.userActivation?.hasBeenActive !== false) ctx.resume().catch(() => {});
  }
}
document.addEventListener('visibilitychange', updateAway);
document.addEventListener('freeze', () => { frozen = true; updateAway(); });
document.addEventListener('resume', () => { frozen = false; updateAway(); });
upright.addEventListener('change', updateAway);

function pageAway() {
  const answer = away || wasAway;
  wasAway = false;
  return answer ? 1 : 0;
}

// --- back key and goodbye --------------------------------------------------------------------------------------------
// The back key, as the game's window reads it from a keyboard.
function pressBack() {
  for (const type of ['keydown', 'keyup']) {
    const e = new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true, cancelable: true });
    Object.defineProperty(e, 'keyCode', { get: () => 27 });
    Object.defineProperty(e, 'which', { get: () => 27 });
    window.dispatchEvent(e);
  }
}

// One history entry of our own stands between the game and the page before it: going back takes it off, the game
// gets its back key, and the entry is put back so that the next back comes to the game too.
function keepBackForTheGame() {
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', () => {
    if (document.getElementById('goodbye').hidden) {
      pressBack();
      history.pushState({ game: true }, '');
    }
  });
}

// The game's quit (once: the runtime ending after it calls here again).
function goodbye(code) {
  if (!document.getElementById('goodbye').hidden) return;
  console.log('dough-to-door: exit ' + code);
  canvas.hidden = true;
  loading.hidden = true;
  document.getElementById('goodbye').hidden = false;
}

// Stretched to the window; the game letterboxes itself inside it.
function fitCanvas() {
  canvas.style.width = window.innerWidth + 'px';
  canvas.style.height = window.innerHeight + 'px';
}

// --- the download ------------------------------------------------------------------------------------------------------
// Every file is fetched at once and counted as it arrives; the bar shows the share of all their bytes.
let arrived = 0;
let total = 0;

function showProgress() {
  bar.style.width = (total ? Math.min(100, (100 * arrived) / total) : 0).toFixed(1) + '%';
}

function counted(response) {
  if (!response.ok) throw new Error(response.url + ': ' + response.status + ' ' + response.statusText);
  const counter = new TransformStream({
    transform(chunk, control) {
      arrived += chunk.byteLength;
      showProgress();
      control.enqueue(chunk);
    },
  });
  return new Response(response.body.pipeThrough(counter), { headers: response.headers });
}

// Each file's download began in index.html.
function fetchCounted(name) {
  return (gameDownloads[name] || fetch(files[name].url)).then(counted);
}

function firstFrame() {
  performance.mark('first frame');
  loading.hidden = true;
  // the offline cache is filled once the game shows, from what the browser has just fetched
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline cache: ' + e.message));
  }
}

function startGame() {
  total = Object.values(files).reduce((sum, f) => sum + f.bytes, 0);
  // the program compiles while it arrives
  const compiled = fetchCounted('dough-to-door.wasm').then((r) => {
    const wasm = new Response(r.body, { headers: { 'Content-Type': 'application/wasm' } });
    return WebAssembly.compileStreaming(wasm);
  });
  const data = fetchCounted('dough-to-door.data').then((r) => r.arrayBuffer());
  const program = fetchCounted('dough-to-door.js').then((r) => r.blob());
  // the threads' script: fetched now so that the workers find it in the browser's cache
  const threads = fetchCounted('dough-to-door.worker.js').then((r) => r.arrayBuffer());

  window.Module = {
    canvas,
    arguments: gameArguments(),
    print: (text) => console.log(text),
    printErr: (text) => {
      // the runtime warns once that the page's thread waits on others: it does, briefly, for the art's rasteriser
      if (text.startsWith('Blocking on the main thread')) console.warn(text);
      else if (text.startsWith('dough-to-door: stats: ')) console.info(text);  // --stats: a summary, not a fault
      else console.error(text);
    },
    locateFile: (path) => (files[path] ? files[path].url : path),
    instantiateWasm: (imports, done) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
        .catch(failed);
      return {};
    },
    onExit: goodbye,
    onFirstFrame: firstFrame,
    pageAway,
  };

  Promise.all([program, data, threads]).then(([script, bytes]) => {
    Module.getPreloadedPackage = () => bytes;
    // the threads run the same script: they take it from here rather than fetch it again
    Module.mainScriptUrlOrBlob = script;
    const game = document.createElement('script');
    game.src = URL.createObjectURL(script);
    document.body.appendChild(game);
  }).catch(failed);
}

function failed(e) {
  say('The game could not be loaded: ' + (e && e.message ? e.message : e));
}

window.addEventListener('error', (e) => say('The game stopped: ' + e.message));

// --- the host ----------------------------------------------------------------------------------------------------------
// The game's threads need shared memory, which a browser gives only to a page served with two headers. A host that
// sends none is helped by our service worker, which adds them to what it serves: the page reloads once through it.
const needs = 'This page needs its host to send two headers with it: "Cross-Origin-Opener-Policy: same-origin" and ' +
  '"Cross-Origin-Embedder-Policy: require-corp" (or to be opened over http(s) in a browser with service workers, ' +
  'which add them).';

function isolateThroughServiceWorker() {
  if (location.protocol === 'file:' || !('serviceWorker' in navigator) || sessionStorage.getItem('dtd-reloaded')) {
    say(needs);
    return;
  }
  sessionStorage.setItem('dtd-reloaded', '1');
  navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
  navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready).then(() => {
    if (navigator.serviceWorker.controller) location.reload();
  }).catch(() => say(needs));
}

window.addEventListener('resize', fitCanvas);
fitCanvas();
updateAway();
showProgress();
if (!files) {
  say('The game\'s files are not listed in this page: it was not built by the game\'s build.');
} else if (window.crossOriginIsolated) {
  sessionStorage.removeItem('dtd-reloaded');
  keepBackForTheGame();
  startGame();
} else {
  isolateThroughServiceWorker();
}
