// The page around the game: its options from the query string, its log on the console, the browser's back
// navigation as the game's back key, the goodbye screen when the game quits, and the offline cache.
'use strict';

const statusLine = document.getElementById('status');
const canvas = document.getElementById('canvas');

// index.html?args=--autoplay%20--trace%20--log%20- gives the game the options it would take on the command line.
function gameArguments() {
  const args = new URLSearchParams(location.search).get('args');
  return args ? args.split(/\s+/).filter((a) => a.length > 0) : [];
}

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
history.pushState({ game: true }, '');
window.addEventListener('popstate', () => {
  if (document.getElementById('goodbye').hidden) {
    pressBack();
    history.pushState({ game: true }, '');
  }
});

// The game's quit (once: the runtime ending after it calls here again).
function goodbye(code) {
  if (!document.getElementById('goodbye').hidden) return;
  console.log('dough-to-door: exit ' + code);
  canvas.hidden = true;
  document.getElementById('goodbye').hidden = false;
}

var Module = {
  canvas,
  arguments: gameArguments(),
  print: (text) => console.log(text),
  printErr: (text) => {
    // the runtime warns once that the page's thread waits on others: it does, briefly, for the art's rasteriser
    if (text.startsWith('Blocking on the main thread')) console.warn(text);
    else if (text.startsWith('dough-to-door: stats: ')) console.info(text);  // --stats: a summary, not a fault
    else console.error(text);
  },
  setStatus: (text) => { statusLine.textContent = text ? 'Loading…' : ''; },
  monitorRunDependencies: (left) => { if (left === 0) statusLine.textContent = ''; },
  onExit: goodbye,
};

window.addEventListener('error', (e) => {
  statusLine.textContent = 'The game stopped: ' + e.message;
});

// Stretched to the window; the game letterboxes itself inside it.
function fitCanvas() {
  canvas.style.width = window.innerWidth + 'px';
  canvas.style.height = window.innerHeight + 'px';
}
window.addEventListener('resize', fitCanvas);
fitCanvas();

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline cache: ' + e.message));
}

const game = document.createElement('script');
game.src = 'dough-to-door.js';
document.body.appendChild(game);
