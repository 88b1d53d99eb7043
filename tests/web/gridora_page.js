// Helpers for driving the browser build of Gridora: gridora-server with --web, Debian's
// Chromium through playwright-core (never a downloaded browser) as a phone, the page's probe,
// and touches aimed at the game's objects.
"use strict";

const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Polls `check` (async) until it returns a truthy value; fails with `what` after `ms`.
async function waitFor(what, check, ms = 30000, every = 100) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await sleep(every);
  }
  throw new Error("timed out waiting for " + what + (last !== undefined ? " (last: " + JSON.stringify(last) + ")" : ""));
}

function chromiumPath() {
  if (process.env.GRIDORA_CHROMIUM) return process.env.GRIDORA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, "chromium");
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error("no chromium on PATH (scripts/install-deps.sh installs Debian's)");
}

// gridora-server on a free loopback port (or `port`); resolves with { port, stop() }.
function startServer(binary, content, site, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, ["--content", content, "--web", site, "--port", String(port), "--access-log", "off"], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    let output = "";
    const onData = (chunk) => {
      output += chunk;
      const m = /on http:\/\/127\.0\.0\.1:(\d+)/.exec(output);
      if (m) {
        child.stdout.off("data", onData);
        child.stderr.off("data", onData);
        resolve({
          port: Number(m[1]),
          stop: () =>
            new Promise((done) => {
              child.once("exit", done);
              child.kill("SIGTERM");
            }),
        });
      }
    };
    child.stdout.on("data", onData);
    child.stderr.on("data", onData);
    child.once("exit", (code) => reject(new Error("gridora-server ended (" + code + "): " + output)));
  });
}

// The site alone on `port`, as a static host with the content server gone: every content URL's
// connection is dropped, which the page sees as a server that cannot be reached.
function startSiteOnly(site, port) {
  const types = { html: "text/html", js: "text/javascript", wasm: "application/wasm", data: "application/octet-stream",
                  webmanifest: "application/manifest+json", png: "image/png" };
  const server = http.createServer((req, res) => {
    const name = req.url === "/" ? "index.html" : req.url.slice(1);
    const m = /^([A-Za-z0-9_-]+)\.([a-z]+)$/.exec(name);
    if (!m || !types[m[2]] || !fs.existsSync(path.join(site, name))) {
      req.socket.destroy();
      return;
    }
    res.writeHead(200, { "Content-Type": types[m[2]], "Cache-Control": "no-cache" });
    fs.createReadStream(path.join(site, name)).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve({ stop: () => new Promise((d) => server.close(d)) })));
}

async function launchPhone() {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  page.gridoraLog = [];
  page.on("console", (m) => page.gridoraLog.push(m.text()));
  page.on("pageerror", (e) => page.gridoraLog.push("page error: " + e.message));
  return { browser, context, page };
}

async function probe(page, query) {
  return page.evaluate((q) => {
    if (!window.gridoraReady || !window.Module || !Module._gridora_probe) return null;
    return JSON.parse(Module.ccall("gridora_probe", "string", ["string"], [q]));
  }, query);
}

async function object(page, objectPath) {
  const o = await probe(page, "object " + objectPath);
  return o && o.active ? o : null;
}

// Device pixels of the canvas to CSS pixels of the page.
async function toPage(page, p) {
  return page.evaluate(({ x, y }) => {
    const c = Module.canvas;
    const r = c.getBoundingClientRect();
    return { x: r.left + (x * r.width) / c.width, y: r.top + (y * r.height) / c.height };
  }, p);
}

// Touches go through the DevTools protocol as a finger does: down, held for a few frames, up.
async function touchSession(page) {
  if (!page.gridoraTouch) page.gridoraTouch = await page.context().newCDPSession(page);
  return page.gridoraTouch;
}

async function tapAt(page, p, holdMs = 60) {
  const at = await toPage(page, p);
  const cdp = await touchSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y }] });
  await sleep(holdMs);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// A finger drawn from `from` to `to` (device pixels) in `steps` moves over `ms`.
async function dragAt(page, from, to, steps, ms) {
  const a = await toPage(page, from);
  const b = await toPage(page, to);
  const cdp = await touchSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: a.x, y: a.y }] });
  for (let i = 1; i <= steps; ++i) {
    await sleep(ms / steps);
    const t = i / steps;
    await cdp.send("Input.dispatchTouchEvent", {
      type: "touchMove", touchPoints: [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }],
    });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function tapObject(page, objectPath, ms = 15000) {
  const o = await waitFor(objectPath, () => object(page, objectPath), ms);
  await tapAt(page, o);
  return o;
}

async function loadGame(page, url) {
  const started = Date.now();
  await page.goto(url);
  await waitFor("the game's first frame", () => page.evaluate(() => window.gridoraReady === true), 60000);
  await waitFor("the launch screen", () => object(page, "Canvas/LaunchScreen"), 30000);
  return Date.now() - started;
}

// Paints the level on the board to its solution by touch: each pencil, then its cells.
async function paintSolution(page, pause = 60) {
  const board = await waitFor("the pencils", async () => {
    const b = await probe(page, "board");
    return b && b.playing && b.pencilsIn ? b : null;
  });
  for (let colour = 0; colour < board.pencils.length; ++colour) {
    await tapAt(page, board.pencils[colour]);
    await sleep(pause * 2);
    for (const cell of board.cells) {
      if (cell.colour !== colour) continue;
      await tapAt(page, cell);
      await sleep(pause);
    }
  }
  return board;
}

module.exports = {
  PHONE, sleep, waitFor, startServer, startSiteOnly, launchPhone, probe, object, toPage, tapAt, dragAt, tapObject, loadGame,
  paintSolution, execFileSync,
};
