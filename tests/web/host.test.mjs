// Where the page is served from: tools/web-serve's encodings, validators and caching on a small folder of its own;
// a plain static server that sends no special headers, through which the page isolates itself with its service
// worker; hosts where that cannot work, where the page says what the host must send; and what the build publishes.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, logged, root, serve } from './browser.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

function get(address, file, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(new URL(file, address), { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

const decoded = (r) => (r.headers['content-encoding'] === 'br' ? zlib.brotliDecompressSync(r.body)
  : r.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(r.body) : r.body);

test('web-serve sends the smallest form a browser accepts, with validators and caching by name', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dtd-serve-'));
  const program = Buffer.from('var game = 1;\n'.repeat(500));
  const page = Buffer.from('<!doctype html><title>x</title>'.repeat(40));
  const noise = Buffer.from(Array.from({ length: 600 }, (_, i) => (i * 7919) % 251));
  const files = {
    'game.0123456789abcdef.js': program,
    'game.0123456789abcdef.js.br': zlib.brotliCompressSync(program),
    'game.0123456789abcdef.js.gz': zlib.gzipSync(program),
    'index.html': page,
    'index.html.gz': zlib.gzipSync(page),
    'noise.bin': noise,
    'noise.bin.br': Buffer.concat([zlib.brotliCompressSync(noise), Buffer.alloc(700)]),  // larger than the file
  };
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const server = await serve(dir);
  try {
    const cases = [
      ['a hashed file to a browser taking both', 'game.0123456789abcdef.js', 'gzip, deflate, br', 'br', program, 'public, max-age=31536000, immutable'],
      ['to one taking gzip only', 'game.0123456789abcdef.js', 'gzip', 'gzip', program, 'public, max-age=31536000, immutable'],
      ['to one refusing brotli', 'game.0123456789abcdef.js', 'br;q=0, gzip', 'gzip', program, 'public, max-age=31536000, immutable'],
      ['to one taking no coding', 'game.0123456789abcdef.js', '', undefined, program, 'public, max-age=31536000, immutable'],
      ['a page with only its gzip form, asked for brotli', 'index.html', 'br', undefined, page, 'no-cache'],
      ['the folder, as its index', '', 'gzip, br', 'gzip', page, 'no-cache'],
      ['a file whose brotli form is larger', 'noise.bin', 'br', undefined, noise, 'no-cache'],
    ];
    for (const [what, file, accept, coding, body, cache] of cases) {
      const r = await get(server.address, file, { 'Accept-Encoding': accept });
      assert.equal(r.status, 200, what);
      assert.equal(r.headers['content-encoding'], coding, what);
      assert.deepEqual(decoded(r), body, what);
      assert.equal(r.headers['cache-control'], cache, what);
      assert.equal(r.headers.vary, 'Accept-Encoding', what);
      assert.equal(r.headers['cross-origin-embedder-policy'], 'require-corp', what);
      assert.equal(r.headers['cross-origin-opener-policy'], 'same-origin', what);
      const again = await get(server.address, file, { 'Accept-Encoding': accept, 'If-None-Match': r.headers.etag });
      assert.equal(again.status, 304, `${what}: asked again with its ETag`);
      assert.equal(again.body.length, 0, what);
    }
    const br = await get(server.address, 'game.0123456789abcdef.js', { 'Accept-Encoding': 'br' });
    const gz = await get(server.address, 'game.0123456789abcdef.js', { 'Accept-Encoding': 'gzip' });
    assert.notEqual(br.headers.etag, gz.headers.etag, 'each form is its own entity');
    assert.equal((await get(server.address, 'game.0123456789abcdef.js', { 'If-None-Match': br.headers.etag })).status, 200,
      'the brotli form\'s tag does not validate the plain file');
    assert.equal((await get(server.address, 'game.0123456789abcdef.js.br')).status, 404, 'the forms are not files of their own');
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// A static server with no special headers: python's, in the built page's folder.
const plainServer = () => serve(null, ['python3', '-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory',
  path.join(root, 'build/web')]);

test('a plain static host plays the game: the service worker gives the page its isolation, with one reload', async () => {
  const server = await plainServer();
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const lines = [];
    const errors = [];
    let loads = 0;
    page.on('console', (m) => (m.type() === 'error' ? errors : lines).push(m.text()));
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('load', () => ++loads);
    await page.goto(server.address + 'index.html?args=' + encodeURIComponent('--trace --log -'));
    await logged({ lines, errors }, 'step mainmenu.step4', 60);
    assert.equal(loads, 2, 'the page loaded once more, through its service worker');
    assert.equal(await page.evaluate(() => self.crossOriginIsolated), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    server.close();
  }
});

test('where a service worker cannot help, the page says what its host must send', async () => {
  const server = await plainServer();
  const context = await browser.createBrowserContext();
  try {
    const pages = [
      ['a file:// page', 'file://' + path.join(root, 'build/web/index.html'), false],
      ['a browser without service workers', server.address + 'index.html', true],
    ];
    for (const [what, url, noWorkers] of pages) {
      const page = await context.newPage();
      if (noWorkers) await page.evaluateOnNewDocument(() => delete Navigator.prototype.serviceWorker);
      await page.goto(url);
      await page.waitForFunction(() => !document.getElementById('status').hidden, { timeout: 10000 });
      const said = await page.evaluate(() => document.getElementById('status').textContent);
      assert.match(said, /Cross-Origin-Opener-Policy: same-origin/, what);
      assert.match(said, /Cross-Origin-Embedder-Policy: require-corp/, what);
      await page.close();
    }
  } finally {
    await context.close();
    server.close();
  }
});

// Publishing on a small page of its own: the program under names by its content, the files the build made beside the
// page, both forms of every file, and an offline cache whose version changes with any file it keeps, so that a phone
// that has the page fetches whatever changed.
test('publishing names the program by its hash, and the offline cache changes with every file it keeps', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dtd-publish-'));
  const write = (name, text) => {
    fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    fs.writeFileSync(path.join(dir, name), text);
  };
  write('linked/game.js', 'var game = 1;\n');
  write('linked/game.wasm', 'wasm 1');
  write('page/index.html', '<script>var files = @DTD_GAME_FILES@;</script>');
  write('page/page.js', 'var page = 1;\n');
  write('page/sw.js', "const version = '@DTD_WEB_VERSION@';\nconst files = [@DTD_WEB_FILES@];\n");
  write('made/credits.txt', 'notices');
  const out = path.join(dir, 'out');
  const publish = () => {
    execFileSync('cmake', [`-DPROGRAM=${dir}/linked/game.js`, `-DPAGE=${dir}/page`, `-DOUT=${out}`, '-DBROTLI=brotli',
      '-DGZIP=gzip', `-DMADE=${dir}/made/credits.txt`, '-P', path.join(root, 'cmake/WebPublish.cmake')]);
    const sw = fs.readFileSync(path.join(out, 'sw.js'), 'utf8');
    return { version: /version = '([0-9a-f]{16})'/.exec(sw)?.[1], sw, names: fs.readdirSync(out).sort() };
  };
  try {
    const first = publish();
    const js = first.names.find((n) => /^game\.[0-9a-f]{16}\.js$/.test(n));
    const wasm = first.names.find((n) => /^game\.[0-9a-f]{16}\.wasm$/.test(n));
    assert.ok(js && wasm, first.names.join(' '));
    const files = ['credits.txt', 'index.html', 'page.js', 'sw.js', js, wasm];
    assert.deepEqual(first.names, files.flatMap((f) => [f, f + '.br', f + '.gz']).sort());
    assert.match(first.sw, new RegExp(`files = \\['${js}', '${wasm}', 'credits.txt'\\]`));
    const index = fs.readFileSync(path.join(out, 'index.html'), 'utf8');
    assert.ok(index.includes(`"game.js": {"url": "${js}", "bytes": 14}`), index);
    assert.equal(zlib.brotliDecompressSync(fs.readFileSync(path.join(out, 'page.js.br'))).toString(), 'var page = 1;\n');
    const changes = [
      ['nothing', () => {}, false],
      ["the page's own script", () => write('page/page.js', 'var page = 2;\n'), true],
      ['a file the build made', () => write('made/credits.txt', 'more notices'), true],
      ['the program', () => write('linked/game.wasm', 'wasm 2'), true],
    ];
    let before = first.version;
    for (const [what, change, moves] of changes) {
      change();
      const now = publish();
      assert.equal(now.version !== before, moves, `${what}: version ${before} then ${now.version}`);
      before = now.version;
    }
    const wasms = fs.readdirSync(out).filter((n) => /^game\..*\.wasm/.test(n));
    assert.equal(wasms.length, 3, `only this build's program, with its forms: ${wasms.join(' ')}`);
    assert.ok(!wasms.includes(wasm));
    assert.equal(zlib.brotliDecompressSync(fs.readFileSync(path.join(out, 'page.js.br'))).toString(), 'var page = 2;\n',
      'the forms of a file that changed are made again');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('everything the page downloads comes to at most 1.0 MB with brotli, and each file has both forms beside it', () => {
  const dir = path.join(root, 'build/web');
  const files = fs.readdirSync(dir).filter((f) => !/\.(br|gz)$/.test(f));
  const missing = files.flatMap((f) => ['.br', '.gz'].filter((e) => !fs.existsSync(path.join(dir, f + e))).map((e) => f + e));
  assert.deepEqual(missing, []);
  const total = files.reduce((sum, f) => sum + fs.statSync(path.join(dir, f + '.br')).size, 0);
  console.log(`${files.length} files, ${(total / 1e6).toFixed(3)} MB with brotli`);
  assert.ok(total <= 1.0e6, `${total} bytes with brotli`);
});
