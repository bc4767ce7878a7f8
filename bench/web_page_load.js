// The page's load in headless Chromium as a phone held sideways (844×390): from the
// navigation's start to the first start-menu frame (the game showing 开始游戏, polled
// every 10 ms), RUNS times, each in a fresh profile (nothing cached, no save), and
// prints the times and their median as JSON.
//   node bench/web_page_load.js URL [RUNS]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");

const [url, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);

function findChromium() {
  if (process.env.LANTERN_CHROMIUM) return process.env.LANTERN_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

async function once() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lantern-bench-"));
  const args = ["--disable-gpu", "--use-gl=swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
    viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    const start = Date.now();
    await page.goto(url);
    for (;;) {
      const shown = await page.evaluate(
        "!!(Module.lanternTextShowing && Module.lanternTextShowing('开始游戏'))").catch(() => false);
      if (shown) return Date.now() - start;
      if (Date.now() - start > 120000) throw new Error("no start menu after 120 s");
      await page.waitForTimeout(10);
    }
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const times = [];
  for (let i = 0; i < runs; ++i) times.push(await once());
  const sorted = [...times].sort((a, b) => a - b);
  console.log(JSON.stringify({ ms: times, median: sorted[Math.floor(sorted.length / 2)] }));
})().catch((e) => { console.error(e.message); process.exit(1); });
