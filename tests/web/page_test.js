// The web build in headless Chromium, as a phone held sideways (844×390 CSS pixels, 3
// device pixels to each, touch): the canvas drawn in the device's pixels, the start
// menu, a new game through the mode choice, the opening video skipped, the opening
// narrative with the page hidden and shown again (a second visit meanwhile
// finds the save the hiding wrote), the map at its full size and left still (few frames
// run), a place, then 退出游戏 from the settings; a reload finds the save
// under 继续游戏; held upright, the page asks for the phone to be turned; turned and
// resized, the canvas keeps to the device's pixels, within its cap.  Any console
// error fails the run.  Screenshots go to SHOTS.
//   node tests/web/page_test.js URL SHOTS
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");

const [url, shots] = process.argv.slice(2);
const LIMIT_MS = 60000;
// A phone's screen: 3 device pixels to a CSS pixel.
const PIXEL_RATIO = 3;
// The canvas's pixels for each CSS size the page is shown at: the device's own, up to a
// longer side of 2560 (a tablet-sized page gets fewer, never fewer than its CSS pixels).
const CANVAS_SIZES = [
  { css: [844, 390], pixels: [2532, 1170] },
  { css: [390, 844], pixels: [1170, 2532] },
  { css: [1366, 700], pixels: [2560, 1311] },
  { css: [3000, 1200], pixels: [3000, 1200] },
  { css: [844, 390], pixels: [2532, 1170] },
];

function findChromium() {
  if (process.env.LANTERN_CHROMIUM) return process.env.LANTERN_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (e) { /* not this one */ }
  }
  throw new Error("no chromium on PATH (or set LANTERN_CHROMIUM)");
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lantern-chromium-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--use-gl=swiftshader", "--autoplay-policy=no-user-gesture-required"];
  // Chromium will not start as root without it; nobody else gets it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
    viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: PIXEL_RATIO,
  });
  const errors = [];
  const lines = [];
  const watch = (page) => {
    page.on("console", (m) => {
      lines.push(m.text());
      if (m.type() === "error") errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push(String(e)));
  };
  let step = "start";
  const page = context.pages()[0] || await context.newPage();
  try {
    watch(page);

    const until = async (what, test, limit = LIMIT_MS) => {
      step = what;
      const start = Date.now();
      for (;;) {
        const value = await page.evaluate(test).catch(() => null);
        if (value) return value;
        if (errors.length) throw new Error("console error while waiting for " + what);
        if (Date.now() - start > limit) throw new Error("timed out waiting for " + what);
        await page.waitForTimeout(100);
      }
    };
    const showing = (text) => until(`"${text}"`, `Module.lanternTextShowing && Module.lanternTextShowing(${JSON.stringify(text)})`);
    const tapText = async (text) => {
      const at = await until(`a button "${text}"`, `Module.lanternFindText && Module.lanternFindText(${JSON.stringify(text)})`);
      await page.touchscreen.tap(at.x, at.y);
    };
    const tapNode = async (nodePath) => {
      const at = await until(`the node ${nodePath}`, `Module.lanternFindNode && Module.lanternFindNode(${JSON.stringify(nodePath)})`);
      await page.touchscreen.tap(at.x, at.y);
    };
    const shot = (name) => page.screenshot({ path: path.join(shots, name + ".png") });
    const DESCRIPTION = "MainCanvas/EventPanel/SlideRoot/Paper/TextColumn/DescriptionText";
    // The canvas's backing store, which SDL sets on a resize (allowing a pixel lost to
    // rounding where the cap applies).
    const canvasHas = (pixels) => until(`a canvas of ${pixels[0]}×${pixels[1]} pixels`,
      `Math.abs(canvas.width - ${pixels[0]}) <= 1 && Math.abs(canvas.height - ${pixels[1]}) <= 1`, 10000)
      .catch(async (e) => {
        const has = await page.evaluate("canvas.width + '×' + canvas.height");
        throw new Error(e.message + " (it has " + has + ")");
      });

    await page.goto(url);
    await until("the game to start", "document.body.dataset.state === 'running'");
    await showing("开始游戏");
    await canvasHas(CANVAS_SIZES[0].pixels);
    await page.waitForTimeout(500);
    await shot("start_menu");
    await tapText("开始游戏");
    await showing("选择游戏模式");
    await shot("mode_selection");
    await tapNode("MainCanvas/StartMenu/ModeSelectionPanel/Frame/Sheet/ClassicModeButton");
    // The opening video, skipped once its skip button shows.
    await tapText("跳过");
    await until("the opening narrative", "Module.lanternTextShowing('雨是从黄昏开始下的')");
    await shot("opening_narrative");
    // Hidden (the phone switched apps) while the new game is still in its opening
    // narrative, before any autosave: the game writes slot 0 as it is and the data folder
    // goes to IndexedDB, the frames stop; a second visit in the meantime finds the save
    // under 继续游戏.  Shown again, play goes on.
    step = "the page hidden";
    const setVisibility = (state) => page.evaluate((state) => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => state });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => state === "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    }, state);
    await setVisibility("hidden");
    const drained = "In the background: the work in flight is finished";
    for (const start = Date.now(); !lines.some((l) => l.includes(drained));) {
      if (Date.now() - start > LIMIT_MS) throw new Error("no drain when the page was hidden");
      await page.waitForTimeout(100);
    }
    await page.evaluate("Module.lanternPersistNow()");
    const second = await context.newPage();
    watch(second);
    await second.goto(url);
    step = "the save, found by a second visit while the first is hidden";
    for (const start = Date.now(); ;) {
      const found = await second.evaluate(
        "document.body.dataset.state === 'running' && Module.lanternTextShowing && Module.lanternTextShowing('继续游戏')").catch(() => false);
      if (found) break;
      if (errors.length) throw new Error("console error while waiting for " + step);
      if (Date.now() - start > LIMIT_MS) throw new Error("timed out waiting for " + step);
      await second.waitForTimeout(100);
    }
    await second.close();
    await setVisibility("visible");
    step = "play going on after the page shows again";
    for (const start = Date.now(); !lines.some((l) => l.includes("Back in the foreground"));) {
      if (Date.now() - start > LIMIT_MS) throw new Error("no return from the background");
      await page.waitForTimeout(100);
    }
    step = "the opening narrative";
    for (let i = 0; i < 12; ++i) {
      const at = await page.evaluate(`Module.lanternFindNode(${JSON.stringify(DESCRIPTION)})`);
      if (!at) break;
      await page.touchscreen.tap(at.x, at.y);
      await page.waitForTimeout(150);
    }
    await page.waitForTimeout(1000);
    await shot("map");
    // The map is drawn at the size the page's pixels give it, as on a 1080-pixel-high
    // desktop window: its places lie a good part of the screen's height apart (drawn
    // for fewer pixels than the canvas has, they huddle in its middle).
    step = "the map's size";
    const spread = await page.evaluate(() => {
      const top = Module.lanternFindNode("WorldMap/雨巷茶馆");
      const bottom = Module.lanternFindNode("WorldMap/报亭");
      return top && bottom ? (bottom.y - top.y) / canvas.getBoundingClientRect().height : null;
    });
    console.log(`page_test: the map's places span ${spread} of the screen's height`);
    if (!(spread > 0.4)) throw new Error(`the map's places span ${spread} of the screen's height`);
    // A still map sleeps between the browser's frames (the idle pacer): a game that ran
    // a frame for each of them would run about 120 in two seconds.
    step = "the still map";
    const framesRun = () => page.evaluate("Module.ccall('lantern_web_frames_run', 'number', [], [])");
    const before = await framesRun();
    // The browser's display frames over the same 2 s (one game frame each without the pacer).
    const shown = await page.evaluate(() => new Promise((done) => {
      let count = 0;
      const end = performance.now() + 2000;
      const tick = (now) => { ++count; if (now < end) requestAnimationFrame(tick); else done(count); };
      requestAnimationFrame(tick);
    }));
    const still = (await framesRun()) - before;
    console.log(`page_test: the still map ran ${still} frames in 2 s, over ${shown} display frames`);
    if (still > 40) throw new Error(`the still map ran ${still} frames in 2 s`);
    await tapNode("WorldMap/灯笼铺");
    await showing("苏家灯笼铺");
    await page.waitForTimeout(300);
    await shot("event_page");
    for (let i = 0; i < 12; ++i) {
      if (await page.evaluate("Module.lanternTextShowing('走进里屋，向苏伯问起那一夜')")) break;
      const at = await page.evaluate(`Module.lanternFindNode(${JSON.stringify(DESCRIPTION)})`);
      if (at) await page.touchscreen.tap(at.x, at.y);
      await page.waitForTimeout(150);
    }
    await showing("走进里屋，向苏伯问起那一夜");
    await tapText("走进里屋，向苏伯问起那一夜");

    await tapNode("PersistentUI/SettingsButton");
    await showing("退出游戏");
    await shot("settings");
    await tapText("退出游戏");
    // "当前进度会先存入自动存档": the game saves slot 0 on its way out.
    await showing("当前进度会先存入自动存档");
    await tapText("退出");
    await until("the game to end", "document.body.dataset.state === 'exited'");
    await page.evaluate("Module.lanternPersistNow()");

    // The next visit: the game saved on its way out.
    await page.reload();
    await until("the game to start again", "document.body.dataset.state === 'running'");
    await showing("继续游戏");
    await shot("continue");

    // Upright, the page asks to be turned.
    await page.setViewportSize({ width: 390, height: 844 });
    step = "the rotate prompt";
    const prompt = await page.evaluate(() => {
      const el = document.getElementById("rotate");
      return getComputedStyle(el).display !== "none" ? el.textContent : null;
    });
    if (prompt !== "请将手机横过来") throw new Error("no rotate prompt in portrait");
    await shot("portrait");
    // Turned and resized, the canvas follows in the device's pixels.
    for (const size of CANVAS_SIZES.slice(1)) {
      await page.setViewportSize({ width: size.css[0], height: size.css[1] });
      await canvasHas(size.pixels);
    }
    await showing("继续游戏");
  } catch (e) {
    console.error(`page_test: failed at ${step}: ${e.message}`);
    await page.screenshot({ path: path.join(shots, "failure.png") }).catch(() => {});
    for (const text of errors) console.error("  console: " + text);
    await context.close();
    process.exit(1);
  }
  await context.close();
  if (errors.length) {
    console.error("page_test: console errors:");
    for (const text of errors) console.error("  " + text);
    process.exit(1);
  }
  console.log("page_test: passed");
}

main().catch((e) => { console.error(e); process.exit(1); });
