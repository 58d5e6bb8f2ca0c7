#!/usr/bin/env node
// Makes the shipped site from the web build's staged site: `make dist` runs
//   node tools/dist.mjs --site build/web/site --out build/dist --headless HOST --assets DIR
// What it writes (docs/web-host.md, "The shipped site"):
//   index.html            the page, naming its files by their hashed names; short-lived
//   sw.js                 the service worker (src/host/web/service_worker.js, filled in)
//   manifest.webmanifest  the web app manifest
//   _headers              cache lifetimes for hosts that read the file (Netlify, Cloudflare Pages)
//   v/...                 every file the page fetches, named NAME.<hash>.EXT by its contents
//                         (the loader learns the names from v/files.<hash>.json, which the page
//                         names), kept for a year
// and NAME.br and NAME.gz beside every file worth compressing. The icons are the art library's
// mcAppIcon drawn by the headless host, cut to the home screen's sizes.
// --test-module ships the tests' module (vantor_test.js, vantor_test.wasm) under the player's
// module's names: the copy of the site that the offline tests play with their checks.
// --note TEXT goes into the version (two builds of the same files with other notes are two
// versions: the tests' update). Ends with 1 and a line saying why on any missing or bad input.
import crypto from "node:crypto";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { cropScalePng } from "./png_icon.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const webSource = path.join(here, "..", "src", "host", "web");

export class DistError extends Error {}
const fail = (msg) => { throw new DistError(msg); };

// The page's own files, named in index.html as they are in the build's page.
const PAGE_FILES = [
  { file: "page.css", attr: 'href="page.css"' },
  { file: "page_text.js", attr: 'src="page_text.js"' },
  { file: "vantor.js", attr: 'src="vantor.js"' },
  { file: "host.js", attr: 'src="host.js"' },
];
// The tests' module, which --test-module ships in the player's module's place.
const TEST_MODULE = { "vantor.js": "vantor_test.js", "vantor.wasm": "vantor_test.wasm" };
const COMPRESSIBLE = new Set([".html", ".js", ".css", ".json", ".wasm", ".ttf", ".dat", ".webmanifest", ".txt", ".svg"]);
const ICON_SIZES = [192, 512];
const THEME = "#232a6b"; // the title's night sky
const BACKGROUND = "#05060f"; // the page around the stage

const hashOf = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12);
const safeRel = (p) => typeof p === "string" && /^[A-Za-z0-9._\-/]+$/.test(p) && !p.startsWith("/") &&
  !p.split("/").some((s) => s === ".." || s === "");

export function hashedName(rel, bytes) {
  const ext = path.posix.extname(rel);
  return "v/" + rel.slice(0, rel.length - ext.length) + "." + hashOf(bytes) + ext;
}

function readJson(file, what) {
  let text;
  try {
    text = fs.readFileSync(file, "utf8");
  } catch (e) {
    fail(`${what} ${file} cannot be read: ${e.code || e.message}`);
  }
  try {
    return JSON.parse(text);
  } catch (e) {
    fail(`${what} ${file} is not JSON: ${e.message}`);
  }
}

// Replaces the one occurrence of `from` in the page; the page changed shape otherwise.
function replaceOnce(page, from, to) {
  const at = page.indexOf(from);
  if (at < 0 || page.indexOf(from, at + 1) >= 0)
    fail(`index.html should name ${from} once (found it ${at < 0 ? "nowhere" : "more than once"})`);
  return page.slice(0, at) + to + page.slice(at + from.length);
}

function writeFile(out, rel, bytes) {
  const full = path.join(out, rel);
  fs.mkdirSync(path.dirname(full), { recursive: true });
  fs.writeFileSync(full, bytes);
}

// The art library's icon drawn by the headless host on the stage (centred by its bounds), then
// cut and scaled to each size.
function drawIcons(headless, assets) {
  if (!headless || !fs.existsSync(headless)) fail(`no headless host at ${headless} (make quick builds it)`);
  const png = path.join(fs.mkdtempSync(path.join(process.env.TMPDIR || "/tmp", "vantor-icon-")), "icon.png");
  try {
    execFileSync(headless, ["--assets", assets, "--symbol", "mcAppIcon", "--png", png], { stdio: ["ignore", "ignore", "pipe"] });
  } catch (e) {
    fail(`the headless host could not draw mcAppIcon: ${String(e.stderr || e.message).trim()}`);
  }
  const stage = fs.readFileSync(png);
  fs.rmSync(path.dirname(png), { recursive: true, force: true });
  // 512 x 512 centred on the 800 x 600 stage.
  return ICON_SIZES.map((size) => ({ size, bytes: cropScalePng(stage, { x: 144, y: 44, w: 512, h: 512 }, size) }));
}

function headersFile() {
  return [
    "# Cache lifetimes for hosts that read _headers (Netlify, Cloudflare Pages); docs/web-host.md",
    "# has the same rules for other servers. The page, its worker and its manifest are asked for",
    "# each time; everything under v/ is named by its contents and never changes.",
    "/",
    "  Cache-Control: no-cache",
    "/index.html",
    "  Cache-Control: no-cache",
    "/sw.js",
    "  Cache-Control: no-cache",
    "/manifest.webmanifest",
    "  Cache-Control: no-cache",
    "  Content-Type: application/manifest+json",
    "/v/*",
    "  Cache-Control: public, max-age=31536000, immutable",
    "",
  ].join("\n");
}

export function buildDist({ site, out, headless, assets, note = "", testModule = false }) {
  site = path.resolve(site);
  if (!fs.existsSync(path.join(site, "index.html"))) fail(`${site} has no index.html: build the web preset first (make web)`);
  const manifest = readJson(path.join(site, "files.json"), "the site's manifest");
  if (!manifest || !Array.isArray(manifest.files) || manifest.files.length === 0) fail("files.json lists no files");

  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const versioned = []; // every file under v/, in the order written

  const put = (rel, bytes) => {
    const name = hashedName(rel, bytes);
    writeFile(out, name, bytes);
    versioned.push(name);
    return name;
  };
  const putSiteFile = (rel) => {
    if (!safeRel(rel)) fail(`files.json names a path outside the site: ${JSON.stringify(rel)}`);
    let bytes;
    const source = testModule && TEST_MODULE[rel] ? TEST_MODULE[rel] : rel;
    try {
      bytes = fs.readFileSync(path.join(site, source));
    } catch (e) {
      fail(`${rel} (named in files.json or index.html) is missing from ${site}`);
    }
    return put(rel, bytes);
  };

  const files = manifest.files.map((f) => {
    if (!f || typeof f !== "object") fail("files.json holds an entry that is no object");
    const url = putSiteFile(f.path);
    // The size of what ships (the tests' module is not the size the site lists).
    return { ...f, url, size: fs.statSync(path.join(out, url)).size };
  });
  const filesName = put("files.json", Buffer.from(JSON.stringify({ files }, null, 2) + "\n"));

  let page = fs.readFileSync(path.join(site, "index.html"), "utf8");
  for (const { file, attr } of PAGE_FILES) {
    const name = putSiteFile(file);
    page = replaceOnce(page, attr, attr.replace(file, name));
  }
  const offline = put("offline.js", fs.readFileSync(path.join(webSource, "offline.js")));
  const icons = drawIcons(headless, assets).map(({ size, bytes }) => ({ size, name: put(`icons/icon-${size}.png`, bytes) }));

  // The version: every file's hashed name (so every byte of it), the worker's own code and the note.
  const workerSource = fs.readFileSync(path.join(webSource, "service_worker.js"), "utf8");
  const version = hashOf(Buffer.from(versioned.slice().sort().join("\n") + "\n" + workerSource + "\n" + note));
  page = replaceOnce(page, '<link rel="icon" href="data:,">', [
    `<meta name="vantor-version" content="${version}">`,
    `<meta name="vantor-files" content="${filesName}">`,
    `<meta name="theme-color" content="${THEME}">`,
    '<link rel="manifest" href="manifest.webmanifest">',
    `<link rel="icon" type="image/png" sizes="192x192" href="${icons[0].name}">`,
    `<link rel="apple-touch-icon" href="${icons[0].name}">`,
  ].join("\n"));
  page = replaceOnce(page, "</body>", `<script src="${offline}"></script>\n</body>`);
  writeFile(out, "index.html", Buffer.from(page));

  const appManifest = {
    name: "Vantor",
    short_name: "Vantor",
    description: "A point-and-click adventure: the hero, the aliens and a very long day.",
    id: "./",
    start_url: "./",
    scope: "./",
    display: "standalone",
    orientation: "landscape",
    theme_color: THEME,
    background_color: BACKGROUND,
    icons: icons.map(({ size, name }) => ({ src: name, sizes: `${size}x${size}`, type: "image/png", purpose: "any maskable" })),
  };
  writeFile(out, "manifest.webmanifest", Buffer.from(JSON.stringify(appManifest, null, 2) + "\n"));

  const cached = ["index.html", "manifest.webmanifest", ...versioned];
  let worker = replaceOnce(workerSource, '"@VERSION@"', JSON.stringify(version));
  worker = replaceOnce(worker, '"@FILES@"', JSON.stringify(cached));
  writeFile(out, "sw.js", Buffer.from(worker));
  writeFile(out, "_headers", Buffer.from(headersFile()));

  // The compressed twins, at the best levels (written once, served many times).
  let compressed = 0;
  for (const rel of ["index.html", "sw.js", "manifest.webmanifest", ...versioned]) {
    if (!COMPRESSIBLE.has(path.extname(rel))) continue;
    const bytes = fs.readFileSync(path.join(out, rel));
    writeFile(out, rel + ".br", zlib.brotliCompressSync(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }));
    writeFile(out, rel + ".gz", zlib.gzipSync(bytes, { level: 9 }));
    compressed++;
  }
  return { out, version, files: versioned.length, compressed, cached };
}

function sizeOf(dir) {
  let total = 0;
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, e.name);
    total += e.isDirectory() ? sizeOf(full) : fs.statSync(full).size;
  }
  return total;
}

function main(argv) {
  const opt = {};
  argv = argv.filter((a) => {
    if (a !== "--test-module") return true;
    opt.testModule = true;
    return false;
  });
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    if (!["site", "out", "headless", "assets", "note"].includes(key) || argv[i + 1] === undefined) {
      console.error(`dist: unknown or incomplete option ${argv[i]}`);
      console.error("usage: node tools/dist.mjs --site DIR --out DIR --headless FILE --assets DIR [--note TEXT] [--test-module]");
      return 1;
    }
    opt[key] = argv[i + 1];
  }
  if (!opt.site || !opt.out) {
    console.error("dist: --site and --out are needed");
    return 1;
  }
  try {
    const r = buildDist(opt);
    const kb = (n) => (n / 1024).toFixed(1) + " KB";
    console.log(`dist: ${r.out}: version ${r.version}, ${r.files} versioned files (${r.compressed} with .br and .gz), ` +
      `${kb(sizeOf(r.out))} in all`);
    return 0;
  } catch (e) {
    if (!(e instanceof DistError)) throw e;
    console.error("dist: " + e.message);
    return 1;
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  process.exitCode = main(process.argv.slice(2));
}
