// Plays the web build in headless Chromium as a phone would: a 390x844 screen at pixel ratio 3 with
// touch. From the title through the map and level 1's card into the level, one swap by touch (the
// board's pixels must change and a move be used), the pause card opened and closed, a few seconds
// more of play, then the page reloaded: the open level, lives and gems must read as they were saved.
// Prints the time to the first frame, the frames per second over 10 s of play and the download
// sizes (gzip) against their goals; only the size fails the test (times vary with the machine's load).
//
//   node play-in-chromium.mjs PAGE_FOLDER
//
// CHROMIUM names the browser (default: `chromium` on the PATH); SHOTS=DIR saves a screenshot of
// each screen there.

import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { decodePng } from './png.mjs';

const folder = resolve(process.argv[2] ?? '');
const goals = { firstFrameMs: 2000, framesPerSecond: 55, gzipBytes: 3 * 1024 * 1024 };
const files = ['quillfen.wasm', 'quillfen.js', 'quillfen.data', 'index.html'];
const kinds = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

let failures = 0;
function check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) {
        failures++;
    }
    return ok;
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

for (const file of files) {
    try {
        statSync(join(folder, file));
    } catch {
        console.error(`play-in-chromium: no ${file} in ${folder} (build the page first: scripts/web.sh)`);
        process.exit(2);
    }
}

// The page's files from a server of our own on 127.0.0.1.
const server = createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/+/, '') || 'index.html';
    if (!files.includes(name)) {
        response.writeHead(404).end();
        return;
    }
    const body = readFileSync(join(folder, name));
    response.writeHead(200, { 'Content-Type': kinds[extname(name)], 'Content-Length': body.length,
                              'Cache-Control': 'no-store' });
    response.end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const address = `http://127.0.0.1:${server.address().port}/index.html`;

function chromiumPath() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    try {
        return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
    } catch {
        console.error('play-in-chromium: no chromium on the PATH (apt-get install chromium)');
        process.exit(2);
    }
}

const profile = mkdtempSync(join(tmpdir(), 'quillfen-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
// Chromium's sandbox refuses to start as root.
if (process.geteuid && process.geteuid() === 0) {
    args.push('--no-sandbox');
}
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                         protocolTimeout: 120000 });
let exitCode = 1;
try {
    const page = await browser.newPage();
    const log = [];
    page.on('console', (message) => log.push(message.text()));
    page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const input = await page.target().createCDPSession();

    const call = (name, type, ...values) =>
        page.evaluate((n, t, v) => Module.ccall(n, t, v.map((x) => typeof x), v), name, type, values);
    const where = async (path) => {
        const text = await call('qf_where', 'string', path);
        return text ? text.split(' ').map(Number) : null;
    };
    async function waitFor(what, test, seconds = 20) {
        const until = Date.now() + seconds * 1000;
        for (;;) {
            const value = await test();
            if (value) {
                return value;
            }
            if (Date.now() > until) {
                throw new Error(`waited ${seconds} s for ${what}\n--- page log ---\n${log.join('\n')}`);
            }
            await sleep(50);
        }
    }
    const touch = (type, points) => input.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 })),
    });
    // Waits until the game has run `count` more frames: touches are paced by the game's frames, not
    // by the clock, so a slow machine sees the same gestures.
    const framesRun = () => page.evaluate(() => Module._qf_frames_run());
    async function afterFrames(count) {
        const from = await framesRun();
        await waitFor(`${count} frames`, async () => (await framesRun()) >= from + count, 10);
    }
    // Where an object is once it has stood still for ten frames (a card slides in before its buttons
    // can be touched).
    async function settled(path) {
        let last = await waitFor(`${path} to show`, () => where(path));
        for (let still = 0; still < 10;) {
            await afterFrames(1);
            const now = await waitFor(`${path} to show`, () => where(path));
            still = now[0] === last[0] && now[1] === last[1] ? still + 1 : 0;
            last = now;
        }
        return last;
    }
    // A finger down and up again a few frames later, as a tap is.
    async function tap(path) {
        const at = await settled(path);
        await touch('touchStart', [at]);
        await afterFrames(3);
        await touch('touchEnd', []);
    }
    // A finger drawn from one piece onto its neighbour in six steps, a frame or more each.
    async function swipe([x1, y1, x2, y2]) {
        await touch('touchStart', [[x1, y1]]);
        for (let i = 1; i <= 6; i++) {
            await afterFrames(1);
            await touch('touchMove', [[x1 + ((x2 - x1) * i) / 6, y1 + ((y2 - y1) * i) / 6]]);
        }
        await afterFrames(1);
        await touch('touchEnd', []);
    }
    const bestSwap = async () => {
        const text = await call('qf_best_swap', 'string');
        return text ? text.split(' ').map(Number) : null;
    };
    const saved = () => page.evaluate(() => ({
        openLevel: Module.ccall('qf_saved_int', 'number', ['string', 'number'], ['QuillfenOpenLevel', -1]),
        lives: Module.ccall('qf_saved_int', 'number', ['string', 'number'], ['Quillfen_Lifes', -1]),
        gems: Module.ccall('qf_saved_int', 'number', ['string', 'number'], ['Quillfen_Gems_Count', -1]),
    }));
    const keep = async (name) => {
        if (process.env.SHOTS) {
            await page.screenshot({ path: join(process.env.SHOTS, `${name}.png`) });
        }
    };
    const firstFrame = () => waitFor('the first drawn frame', () => page.evaluate(() => window.quillfenFirstFrameMs));
    // The canvas's pixels in a box of CSS pixels (screenshots come at the screen's pixel ratio).
    const shot = (x, y, width, height) =>
        page.screenshot({ type: 'png', encoding: 'binary', clip: { x, y, width, height } });

    await page.goto(address, { waitUntil: 'load' });
    const firstFrameMs = await firstFrame();
    console.log(`first frame: ${firstFrameMs.toFixed(0)} ms after navigation`);
    const bar = await page.evaluate(() => document.getElementById('fill').style.width);
    check(bar === '100%', `the loading bar was full when the first frame came (${bar})`);
    // The canvas fills the screen at the ratio the page draws at (the screen's own, or one where WebGL
    // runs on the CPU), and follows the screen when the phone turns.
    const canvasFits = async (width, height, what) => {
        const size = await waitFor(`the canvas to fit ${width}x${height}`, () => page.evaluate((w, h) => {
            const c = document.getElementById('canvas');
            const ratio = Module.drawRatio;
            return c.width === Math.round(w * ratio) && c.height === Math.round(h * ratio) &&
                `${c.width}x${c.height} pixels for ${c.clientWidth}x${c.clientHeight} CSS pixels at ratio ${ratio}` +
                ` (WebGL: ${Module.glRenderer || 'unknown'})`;
        }, width, height).catch(() => null), 5).catch(() => null);
        check(Boolean(size), `${what}: ${size ?? 'the canvas did not fit'}`);
    };
    await canvasFits(390, 844, 'the canvas fills the screen');
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await canvasFits(844, 390, 'turned to landscape');
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await canvasFits(390, 844, 'turned back upright');

    await keep('title');
    await tap('PlayButton');
    await settled('LevelsMap/Levels/Level1');
    await keep('map');
    await tap('LevelsMap/Levels/Level1');
    await settled('CommonCanvas/PlayCard/Image/PlayButton');
    await keep('level-card');
    await tap('CommonCanvas/PlayCard/Image/PlayButton');
    const swap = await waitFor('level 1 to wait for a move', bestSwap, 30);
    await keep('level');
    const movesLabel = 'Level/Hud/MovesBadge/MoveAndTimeLimit';
    const movesBefore = Number(await call('qf_text', 'string', movesLabel));
    const audioBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');

    // The box around the two swapped pieces, a piece beyond them on each side.
    const pitch = Math.max(Math.abs(swap[2] - swap[0]), Math.abs(swap[3] - swap[1]));
    const box = [Math.min(swap[0], swap[2]) - pitch, Math.min(swap[1], swap[3]) - pitch, 0, 0];
    box[2] = Math.abs(swap[2] - swap[0]) + 2 * pitch;
    box[3] = Math.abs(swap[3] - swap[1]) + 2 * pitch;
    const before = await shot(...box);
    await swipe(swap);
    await waitFor('the move to be counted', async () =>
        Number(await call('qf_text', 'string', movesLabel)) === movesBefore - 1, 10);
    await waitFor('the board to settle after the swap', bestSwap, 20);
    const after = await shot(...box);
    const changed = comparePng(before, after);
    check(changed > 0.05, `the swap changed the board (${(changed * 100).toFixed(1)}% of the pixels around it)`);
    const audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    check(audioAfter === 'running', `sound runs after the first touch (${audioBefore} before, ${audioAfter} after)`);

    const pause = 'CommonCanvas/discontinuationCard';
    await tap('Level/Hud/PauseButton');
    await waitFor('the pause card to open', () => where(pause), 10);
    check(true, 'the pause card opened');
    await settled(`${pause}/Image/ResumeButton`);
    await keep('pause');
    await tap(`${pause}/Image/ResumeButton`);
    await waitFor('the pause card to close', async () => (await where(pause)) === null, 10);
    check(true, 'the pause card closed');

    // Ten seconds of play: a swap whenever the board waits for one.
    const start = await page.evaluate(() => [performance.now(), Module._qf_frames_run(), Module._qf_frames_drawn()]);
    const playUntil = Date.now() + 10000;
    while (Date.now() < playUntil) {
        const next = await bestSwap();
        if (next) {
            await swipe(next);
        }
        await sleep(700);
    }
    const end = await page.evaluate(() => [performance.now(), Module._qf_frames_run(), Module._qf_frames_drawn()]);
    const seconds = (end[0] - start[0]) / 1000;
    const framesPerSecond = (end[1] - start[1]) / seconds;
    console.log(`frames: ${framesPerSecond.toFixed(1)} a second over ${seconds.toFixed(1)} s of play ` +
                `(${((end[2] - start[2]) / seconds).toFixed(1)} drawn a second)`);

    // Whatever was saved must come back after a reload.
    await waitFor('the saves to reach the browser', () =>
        page.evaluate(() => Module.savesSynced > 0 && !Module.savesSyncing), 10);
    const kept = await saved();
    check(kept.openLevel === 1 && kept.lives >= 0 && kept.gems >= 0,
          `saved before the reload: open level ${kept.openLevel}, lives ${kept.lives}, gems ${kept.gems}`);
    await page.reload({ waitUntil: 'load' });
    await firstFrame();
    const back = await saved();
    check(back.openLevel === kept.openLevel && back.lives === kept.lives && back.gems === kept.gems,
          `read after the reload: open level ${back.openLevel}, lives ${back.lives}, gems ${back.gems}`);

    // At the screen's full ratio (as on a phone with a GPU): three times the pixels each way.
    await page.goto(`${address}?ratio=full`, { waitUntil: 'load' });
    await firstFrame();
    const full = await page.evaluate(() => [document.getElementById('canvas').width,
                                            document.getElementById('canvas').height]);
    check(full[0] === 1170 && full[1] === 2532, `at ?ratio=full the canvas is ${full[0]}x${full[1]} pixels`);
    const fullStart = await page.evaluate(() => [performance.now(), Module._qf_frames_run()]);
    await sleep(3000);
    const fullEnd = await page.evaluate(() => [performance.now(), Module._qf_frames_run()]);
    console.log(`frames at the full ratio: ${((fullEnd[1] - fullStart[1]) / ((fullEnd[0] - fullStart[0]) / 1000)).toFixed(1)}` +
                ' a second on the map (not a goal: this WebGL draws on the CPU)');

    // A browser without WebAssembly is told so, and nothing more is loaded.
    const bare = await browser.newPage();
    const asked = [];
    bare.on('request', (request) => asked.push(new URL(request.url()).pathname));
    await bare.evaluateOnNewDocument(() => {
        delete globalThis.WebAssembly;
    });
    await bare.goto(address, { waitUntil: 'load' });
    const said = await bare.evaluate(() => document.getElementById('message').textContent);
    check(/needs a browser with WebAssembly/.test(said) && !asked.includes('/quillfen.js'),
          `without WebAssembly the page says: "${said}"`);
    await bare.close();

    let gzipTotal = 0;
    for (const file of files) {
        const body = readFileSync(join(folder, file));
        const packed = gzipSync(body, { level: 9 }).length;
        gzipTotal += packed;
        console.log(`download: ${file} ${(body.length / 1024).toFixed(0)} KB, ${(packed / 1024).toFixed(0)} KB gzipped`);
    }
    console.log(`download: ${(gzipTotal / 1048576).toFixed(2)} MB gzipped in all`);
    // Times are reported against their goals, not failed on: a busy machine would miss them by chance.
    const goal = (met, what) => console.log(`${met ? 'goal met   ' : 'goal MISSED'} ${what}`);
    goal(firstFrameMs <= goals.firstFrameMs, `first frame within ${goals.firstFrameMs} ms (${firstFrameMs.toFixed(0)} ms)`);
    goal(framesPerSecond >= goals.framesPerSecond,
         `at least ${goals.framesPerSecond} frames a second (${framesPerSecond.toFixed(1)})`);
    check(gzipTotal <= goals.gzipBytes, `at most 3 MB gzipped (${(gzipTotal / 1048576).toFixed(2)} MB)`);
    const errors = log.filter((line) => /page error|abort|exception/i.test(line));
    check(errors.length === 0, `no error in the page${errors.length ? ':\n' + errors.join('\n') : ''}`);
    exitCode = failures === 0 ? 0 : 1;
    if (failures > 0) {
        console.log(`--- page log ---\n${log.join('\n')}`);
    }
} catch (error) {
    console.error(`play-in-chromium: ${error.message}`);
} finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
}
console.log(exitCode === 0 ? 'web play test passed' : 'web play test FAILED');
process.exit(exitCode);

// The share of pixels that differ between two PNG screenshots of the same size, read with the
// browser-free decoder below.
function comparePng(a, b) {
    const one = decodePng(a);
    const two = decodePng(b);
    if (one.width !== two.width || one.height !== two.height) {
        return 1;
    }
    let differ = 0;
    for (let i = 0; i < one.pixels.length; i += 4) {
        const d = Math.abs(one.pixels[i] - two.pixels[i]) + Math.abs(one.pixels[i + 1] - two.pixels[i + 1]) +
                  Math.abs(one.pixels[i + 2] - two.pixels[i + 2]);
        if (d > 48) {
            differ++;
        }
    }
    return differ / (one.width * one.height);
}
