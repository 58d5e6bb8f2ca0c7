// The start of a browser suite that runs on its own (speed.mjs, alley_loss.mjs): the site given on
// the command line served by tools/serve.py (so compression and revalidation are the real ones)
// and headless Chromium in a fresh profile, its page's console errors and page errors collected.
//   const { base, context, page, problems, close } = await launchSuite("speed");
// playerModule serves the player's module instead of the tests' (no checks to call).
// With playwright-core missing it prints why and ends the run as one failure. launchFirefoxSuite
// does the same in Debian's firefox-esr through puppeteer-core (WebDriver BiDi), sound allowed
// to start without a gesture, as the Chromium one does.
import { execSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");

// The site (a build directory or its site/) and the port, from `SITE [--port N]`.
export function siteArgs(argv = process.argv.slice(2)) {
  const portAt = argv.indexOf("--port");
  const port = portAt >= 0 ? Number(argv[portAt + 1]) : 0;
  const given = argv.find((a, i) => !a.startsWith("--") && (portAt < 0 || i !== portAt + 1));
  let site = path.resolve(given || path.join(repo, "build", "web"));
  if (fs.existsSync(path.join(site, "site", "index.html"))) site = path.join(site, "site");
  return { site, port };
}

// Serves the site; resolves to its address once the server says where. The page gets the tests'
// module (the checks the tests call) unless asked for the player's.
export function serveSite(site, port = 0, { playerModule = false } = {}) {
  const args = [path.join(repo, "tools", "serve.py"), site, "--port", String(port)];
  if (!playerModule) args.push("--test-module");
  const server = spawn("python3", args, {
    env: { ...process.env, VANTOR_SERVE_QUIET: "1" },
    stdio: ["ignore", "pipe", "inherit"],
  });
  process.on("exit", () => server.kill());
  const base = new Promise((ok, fail) => {
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = /Play at\s+(http:\/\/\S+)/.exec(out);
      if (m) ok(m[1]);
    });
    server.on("exit", (code) => fail(new Error("serve.py ended: " + code)));
  });
  return { server, base };
}

export async function launchSuite(name, { argv, viewport = { width: 1000, height: 750 }, playerModule = false } = {}) {
  let chromium;
  try {
    ({ chromium } = await import("playwright-core"));
  } catch (e) {
    console.error(`${name} tests: playwright-core is missing (npm install)`);
    console.log("0 passed, 1 failed");
    process.exit(1);
  }
  const { site, port } = siteArgs(argv);
  const { server, base } = serveSite(site, port, { playerModule });
  const executablePath = execSync("command -v chromium || command -v chromium-browser", {
    shell: "/bin/sh",
    encoding: "utf8",
  }).trim();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `vantor-${name}-`));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    viewport,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push("console error: " + m.text()); });
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  const close = async () => {
    await context.close();
    server.kill();
  };
  return { site, base: await base, context, page, problems, close };
}

export async function launchFirefoxSuite(name, { argv, viewport = { width: 1000, height: 750 }, playerModule = false } = {}) {
  const puppeteer = (await import("puppeteer-core")).default;
  const executablePath = execSync("command -v firefox-esr || command -v firefox", { shell: "/bin/sh", encoding: "utf8" }).trim();
  const { site, port } = siteArgs(argv);
  const { server, base } = serveSite(site, port, { playerModule });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `vantor-${name}-`));
  const browser = await puppeteer.launch({
    browser: "firefox", protocol: "webDriverBiDi", executablePath, headless: true, userDataDir: profile,
    extraPrefsFirefox: { "media.autoplay.default": 0, "media.autoplay.blocking_policy": 0, "media.autoplay.block-webaudio": false },
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport(viewport);
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push("console error: " + m.text()); });
  page.on("pageerror", (e) => problems.push("page error: " + (e && e.message ? e.message : e)));
  const close = async () => {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { site, base: await base, page, problems, close };
}

// The cases of a suite run one after another, each printed "ok" or "FAIL" with why; end() prints
// "N passed, M failed" and ends the run, failed when any case did.
export function suiteCases() {
  let passed = 0;
  let failed = 0;
  async function test(name, fn) {
    try {
      await fn();
      passed++;
      console.log("ok   " + name);
    } catch (e) {
      failed++;
      console.log("FAIL " + name + ": " + (e && e.message ? e.message : e));
    }
  }
  function end() {
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
  }
  return { test, end };
}
