// The browser build end to end, on a phone (390 x 844, touch, pixel ratio 3) in Debian's
// Chromium: the page loads from gridora-server --web, the first tutorial level is painted by
// touch to its victory, a reload keeps the progress, the back gesture leaves the galleries, and
// with the content server stopped the week check fails with its log line while the title, the
// kept weekly painting and the packed galleries stay usable, and a first start still opens the
// first tutorial level, as on the desktop. Screenshots of the title and of a level go to --shots.
// usage: node e2e.js --server BIN --content DIR --site DIR --shots DIR
"use strict";

const assert = require("assert/strict");
const fs = require("fs");
const path = require("path");
const g = (() => {
  try {
    return require("./gridora_page");
  } catch (e) {
    return null;  // playwright-core not installed yet: reported as skipped below
  }
})();

const WEEKLY = "Canvas/TitleScreen/Area/ClassicButtons/DorvelButton";
const BASIC = "Canvas/TitleScreen/Area/ClassicButtons/BasicButton";
const CONTINUE = "Canvas/PlayScreen/WinInfoPanel/Panel/Continue_Bt";

function options() {
  const out = {};
  const args = process.argv.slice(2);
  for (let i = 0; i + 1 < args.length; i += 2) out[args[i].replace(/^--/, "")] = args[i + 1];
  for (const key of ["server", "content", "site", "shots"]) {
    if (!out[key]) throw new Error("missing --" + key);
  }
  return out;
}

// Taps the launch screen until `reached` (async) holds; the screen takes taps once it is up.
async function leaveLaunch(page, what, reached) {
  for (let i = 0; i < 6; ++i) {
    const launch = await g.object(page, "Canvas/LaunchScreen");
    if (launch) await g.tapAt(page, launch);
    try {
      return await g.waitFor(what, reached, 2500);
    } catch (e) {
      if (i === 5) throw e;
    }
  }
}

async function board(page) {
  return g.probe(page, "board");
}

// Paints the current level, waits for its victory and presses the panel's continue button.
async function winLevel(page) {
  const before = await g.waitFor("a level on the board", async () => {
    const b = await board(page);
    return b && b.playing && b.pencilsIn ? b : null;
  });
  await g.paintSolution(page);
  await g.waitFor("the victory", async () => (await board(page)).over, 15000);
  const after = await board(page);
  assert.ok(after.cells.every((c) => c.full), "every cell painted");
  await g.tapObject(page, CONTINUE, 20000);
  return before.level;
}

async function main() {
  const o = options();
  const missing = [path.join(o.site, "gridora.wasm"), path.join(__dirname, "node_modules", "playwright-core")].filter(
    (f) => !fs.existsSync(f));
  if (missing.length > 0) {
    console.log("web e2e: skipped, missing " + missing.join(", ") + " (scripts/test.sh builds and installs them)");
    process.exitCode = 77;
    return;
  }
  fs.mkdirSync(o.shots, { recursive: true });
  const server = await g.startServer(o.server, o.content, o.site);
  const url = "http://127.0.0.1:" + server.port + "/";
  const { browser, page } = await g.launchPhone();
  let siteOnly = null;
  try {
    // The page, its manifest and the canvas at the phone's pixels.
    await g.loadGame(page, url);
    const shape = await page.evaluate(() => ({
      title: document.title,
      manifest: document.querySelector('link[rel="manifest"]').href,
      width: Module.canvas.width,
      height: Module.canvas.height,
    }));
    assert.equal(shape.title, "Gridora");
    assert.deepEqual([shape.width, shape.height], [390 * 3, 844 * 3], "the canvas has the phone's device pixels");
    const manifest = await (await page.request.get(shape.manifest)).json();
    assert.equal(manifest.orientation, "portrait");
    assert.equal(manifest.name, "Gridora");
    await page.screenshot({ path: path.join(o.shots, "web_launch.png") });

    // A first start: the launch screen's tap opens the first tutorial level.
    assert.equal((await board(page)).tutorial, 1);
    const first = await leaveLaunch(page, "the first tutorial level", async () => {
      const b = await board(page);
      return b && b.playing && b.pencilsIn ? b : null;
    });
    assert.equal(first.tutorial, 2);
    // Half the first colour painted, for the level's screenshot.
    await g.tapAt(page, first.pencils[0]);
    const some = first.cells.filter((c) => c.colour === 0).slice(0, 3);
    for (const cell of some) {
      await g.tapAt(page, cell);
      await g.sleep(80);
    }
    await g.sleep(600);
    await page.screenshot({ path: path.join(o.shots, "web_level.png") });
    const painted = await board(page);
    assert.ok(some.every((c) => painted.cells.find((d) => d.x === c.x && d.y === c.y).full), "touched cells are painted");

    const firstLevel = await winLevel(page);
    const second = await g.waitFor("the second tutorial level", async () => {
      const b = await board(page);
      return b && b.playing && b.level !== firstLevel && b.pencilsIn ? b : null;
    });
    assert.equal(second.tutorial, 4);
    // The page going to the background saves and writes IndexedDB at once.
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      delete document.visibilityState;
    });
    await g.sleep(1000);

    // Reload: the progress came back from IndexedDB; the launch tap opens the second level.
    await page.reload();
    await g.waitFor("the game after the reload", () => page.evaluate(() => window.gridoraReady === true), 60000);
    await g.waitFor("the launch screen", () => g.object(page, "Canvas/LaunchScreen"));
    assert.equal((await board(page)).tutorial, 4, "the tutorial step survived the reload");
    await leaveLaunch(page, "the second tutorial level again", async () => {
      const b = await board(page);
      return b && b.playing && b.level === second.level ? b : null;
    });
    await winLevel(page);
    await g.waitFor("the end of the tutorial", async () => (await board(page)).tutorial === 5);
    await g.sleep(1500);

    // The back gesture is the back key: it walks back to the title.
    for (let i = 0; i < 4 && !(await g.object(page, "Canvas/TitleScreen")); ++i) {
      await page.goBack();
      await g.sleep(1200);
    }
    assert.ok(await g.object(page, "Canvas/TitleScreen"), "the back gesture reached the title");
    const online = await g.waitFor("the weekly button with the server up", async () => {
      const w = await g.object(page, WEEKLY);
      return w && w.pressable ? w : null;
    }, 20000);
    assert.ok(online.pressable);
    await g.sleep(800);
    await page.screenshot({ path: path.join(o.shots, "web_title.png") });

    // The content server stops; the page itself still loads (from a plain static host on the
    // same origin, so IndexedDB is the same). The title opens with the weekly button waiting.
    await server.stop();
    siteOnly = await g.startSiteOnly(o.site, server.port);
    await g.loadGame(page, url);
    await leaveLaunch(page, "the title", () => g.object(page, "Canvas/TitleScreen"));
    await g.waitFor("the failed week check", () => page.gridoraLog.some((l) => l.includes("week check failed")), 15000);
    await g.sleep(1000);
    // The weekly painting downloaded while the server was up stays playable, as on the desktop.
    const weekly = await g.object(page, WEEKLY);
    assert.ok(weekly && weekly.pressable, "the kept weekly painting stays playable");
    assert.ok(await g.object(page, "Canvas/TitleScreen"), "the title stays up");
    await page.screenshot({ path: path.join(o.shots, "web_title_offline.png") });
    const basic = await g.object(page, BASIC);
    assert.ok(basic && basic.pressable, "the packed galleries stay open");
    await g.tapAt(page, basic);
    await g.waitFor("the galleries", async () => !(await g.object(page, "Canvas/TitleScreen")), 10000);

    // A first start with no server at all: nothing downloaded, the first tutorial level opens.
    const fresh = await browser.newContext(g.PHONE);
    const newcomer = await fresh.newPage();
    newcomer.gridoraLog = [];
    newcomer.on("console", (m) => newcomer.gridoraLog.push(m.text()));
    await g.loadGame(newcomer, url);
    assert.equal((await board(newcomer)).tutorial, 1);
    await leaveLaunch(newcomer, "the first tutorial level offline", async () => {
      const b = await board(newcomer);
      return b && b.playing && b.level === firstLevel ? b : null;
    });
    await fresh.close();
    console.log("web e2e: passed");
  } catch (e) {
    console.error("web e2e: " + (e && e.stack ? e.stack : e));
    console.error("page log:\n  " + page.gridoraLog.slice(-40).join("\n  "));
    await page.screenshot({ path: path.join(o.shots, "web_failure.png") }).catch(() => {});
    process.exitCode = 1;
  } finally {
    await browser.close();
    if (siteOnly) await siteOnly.stop();
    else await server.stop().catch(() => {});
  }
}

main();
