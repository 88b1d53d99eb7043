// Figures of the browser build (a benchmark, not a test): the code's size (gridora.wasm +
// gridora.js, gzipped) against a 1 MiB budget; the time from navigation to the interactive
// launch screen in headless Chromium beside the desktop's start to its first frame
// (gridora --headless --frames 1); the frame time while a finger drags across the board.
// usage: node bench/web/figures.js --server BIN --gridora BIN --content DIR --site DIR [--runs N]
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const g = require("../../tests/web/gridora_page");

const BUDGET = 1 << 20;

function options() {
  const out = { runs: "3" };
  const args = process.argv.slice(2);
  for (let i = 0; i + 1 < args.length; i += 2) out[args[i].replace(/^--/, "")] = args[i + 1];
  return out;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const o = options();
  const runs = Number(o.runs);

  const sizes = ["gridora.wasm", "gridora.js"].map((f) => {
    const bytes = fs.readFileSync(path.join(o.site, f));
    return { f, raw: bytes.length, gz: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  const gz = sizes.reduce((s, x) => s + x.gz, 0);
  for (const s of sizes) console.log(`size ${s.f}: ${(s.raw / 1024).toFixed(0)} KiB, gzipped ${(s.gz / 1024).toFixed(0)} KiB`);
  console.log(`size wasm + js gzipped: ${(gz / 1024).toFixed(0)} KiB of a ${BUDGET / 1024} KiB budget (${((100 * gz) / BUDGET).toFixed(0)} %)`);
  for (const f of ["gridora-start.data", "gridora-more.data"]) {
    const n = fs.statSync(path.join(o.site, f)).size;
    console.log(`asset pack ${f}: ${(n / 1048576).toFixed(1)} MiB`);
  }

  // The desktop: process start to its first frame, a fresh data folder each run.
  const desktop = [];
  for (let i = 0; i < runs; ++i) {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "gridora-figures-"));
    const t = process.hrtime.bigint();
    execFileSync(o.gridora, ["--headless", "--frames", "1", "--data", data], { stdio: "ignore" });
    desktop.push(Number(process.hrtime.bigint() - t) / 1e6);
    fs.rmSync(data, { recursive: true, force: true });
  }

  const server = await g.startServer(o.server, o.content, o.site);
  const url = "http://127.0.0.1:" + server.port + "/";
  const { browser } = await g.launchPhone();
  try {
    const browserStart = [];
    let page = null;
    for (let i = 0; i < runs; ++i) {
      const context = await browser.newContext(g.PHONE);  // empty cache and IndexedDB each run
      page = await context.newPage();
      await g.loadGame(page, url);
      browserStart.push(await page.evaluate(() => performance.now()));
      if (i + 1 < runs) await context.close();
    }
    console.log(`start, navigation to the interactive launch screen (Chromium, cold cache, median of ${runs}): ${median(browserStart).toFixed(0)} ms`);
    console.log(`start, process start to the first frame (desktop headless, median of ${runs}): ${median(desktop).toFixed(0)} ms`);

    // The drag: the first tutorial level, a finger across the board's middle line and back.
    await g.tapObject(page, "Canvas/LaunchScreen");
    const board = await g.waitFor("the board", async () => {
      const b = await g.probe(page, "board");
      return b && b.playing && b.pencilsIn ? b : null;
    });
    await g.tapAt(page, board.pencils[0]);
    await g.sleep(300);
    const xs = board.cells.map((c) => c.x);
    const ys = board.cells.map((c) => c.y);
    const midY = (Math.min(...ys) + Math.max(...ys)) / 2;
    await g.probe(page, "frames reset");
    await page.evaluate(() => {
      window.gridoraFrameGaps = [];
      let last = performance.now();
      const tick = (t) => {
        window.gridoraFrameGaps.push(t - last);
        last = t;
        if (window.gridoraFrameGaps.length < 100000) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    for (let k = 0; k < 3; ++k) {
      await g.dragAt(page, { x: Math.min(...xs), y: midY }, { x: Math.max(...xs), y: midY }, 60, 1000);
    }
    const frames = await g.probe(page, "frames");
    const gaps = await page.evaluate(() => window.gridoraFrameGaps.slice(1));
    gaps.sort((a, b) => a - b);
    console.log(`drag, the game's work per frame (${frames.count} frames): mean ${frames.mean.toFixed(2)} ms, p50 ${frames.p50.toFixed(2)}, p95 ${frames.p95.toFixed(2)}, p99 ${frames.p99.toFixed(2)}, max ${frames.max.toFixed(2)} ms`);
    console.log(`drag, time between the browser's frames (${gaps.length}): p50 ${gaps[Math.floor(gaps.length / 2)].toFixed(1)} ms, p95 ${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms`);
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error("figures: " + (e && e.stack ? e.stack : e));
  process.exitCode = 1;
});
