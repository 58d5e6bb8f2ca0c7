// The shipped site (`make dist`): `node tests/dist/check.mjs build/dist`.
// - every file the page names (its scripts, style, icons, the loader's manifest) and every file the
//   loader's manifest names exists under a name that carries the hash of its bytes, with its size;
// - the service worker caches exactly the versioned files, the page and the app manifest, and is
//   the page's version;
// - every compressed twin (.br, .gz) gives back the bytes of its file, and every file worth
//   compressing has both;
// - the app manifest installs (name, standalone, theme colour, PNG icons of their sizes);
// - _headers keeps v/ for a year and asks for the page each time;
// - broken sites are refused with a line that names the fault (tools/dist.mjs), and the icon's
//   PNG reader and scaler keep their pixels.
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { buildDist, DistError } from "../../tools/dist.mjs";
import { cropScalePng, decodePng, encodePng } from "../../tools/png_icon.mjs";

const dist = path.resolve(process.argv[2] || "build/dist");
let passed = 0, failed = 0;
function test(name, fn) {
  try {
    fn();
    passed++;
    console.log("ok   " + name);
  } catch (e) {
    failed++;
    console.log("FAIL " + name + ": " + e.message);
  }
}
function check(cond, message) {
  if (!cond) throw new Error(message);
}
const read = (rel) => fs.readFileSync(path.join(dist, rel));
const sha = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");

// A versioned name: v/<path>.<12 hex>.<ext>, the hex the start of the bytes' SHA-256.
function checkHashed(rel) {
  const m = /^v\/(.+)\.([0-9a-f]{12})(\.[^./]+)$/.exec(rel);
  check(m, `${rel} is not a versioned name`);
  check(fs.existsSync(path.join(dist, rel)), `${rel} is missing`);
  check(sha(read(rel)).startsWith(m[2]), `${rel}: its bytes do not have its hash`);
  return { logical: m[1] + m[3] };
}

const page = fs.existsSync(path.join(dist, "index.html")) ? read("index.html").toString() : "";

test("the page names its files by their hashes", () => {
  check(page, `${dist} has no index.html: make dist`);
  const named = [...page.matchAll(/(?:src|href)="([^"]+)"/g)].map((m) => m[1])
    .filter((u) => u !== "manifest.webmanifest");
  const files = /<meta name="vantor-files" content="([^"]+)">/.exec(page);
  check(files, "the page does not name the loader's manifest");
  named.push(files[1]);
  check(named.length >= 7, "the page names only " + named.join(", "));
  for (const u of named) checkHashed(u);
  for (const plain of ["host.js", "vantor.js", "page.css", "page_text.js", "files.json"])
    check(!page.includes(`"${plain}"`), "the page still names " + plain);
});

test("the loader's manifest names every game file by its hash, with its size", () => {
  const name = /<meta name="vantor-files" content="([^"]+)">/.exec(page)[1];
  const { files } = JSON.parse(read(name));
  check(files.length > 50, "only " + files.length + " game files");
  for (const f of files) {
    const { logical } = checkHashed(f.url);
    check(logical === f.path, `${f.url} is not the file ${f.path}`);
    check(read(f.url).length === f.size, `${f.path}: size ${f.size} in the manifest, ${read(f.url).length} in the file`);
  }
  for (const kind of ["wasm", "font", "art", "sound", "texts"])
    check(files.some((f) => f.kind === kind), "no " + kind + " file");
});

test("the shipped module is the player's: no test checks, no art preview, no demonstration", () => {
  // The module's glue names every call the wasm exports (the wasm's own names are minified).
  const glue = /<script src="(v\/vantor\.[0-9a-f]{12}\.js)"><\/script>/.exec(page);
  check(glue, "the page names no module");
  const calls = [...new Set(read(glue[1]).toString().match(/_vantor_[a-z_]+/g) || [])];
  check(calls.includes("_vantor_tick") && calls.includes("_vantor_init"), "the module lacks the game's calls");
  const extra = calls.filter((e) => /^_vantor_(debug|preview)_/.test(e));
  check(extra.length === 0, "the shipped module carries the tests' calls: " + extra.slice(0, 5).join(", "));
  const files = fs.readdirSync(path.join(dist, "v"));
  check(!files.some((f) => f.startsWith("vantor_test")), "the site ships the tests' module");
});

test("the service worker caches this version's files, the page and the app manifest", () => {
  const sw = read("sw.js").toString();
  const version = /const VERSION = "([0-9a-f]+)";/.exec(sw);
  check(version, "sw.js has no version");
  check(page.includes(`<meta name="vantor-version" content="${version[1]}">`), "the page is another version");
  const cached = JSON.parse(/const FILES = (\[.*\]);/.exec(sw)[1]);
  const versioned = [];
  const walk = (dir) => {
    for (const e of fs.readdirSync(path.join(dist, dir), { withFileTypes: true })) {
      const rel = dir + "/" + e.name;
      if (e.isDirectory()) walk(rel);
      else if (!/\.(br|gz)$/.test(e.name)) versioned.push(rel);
    }
  };
  walk("v");
  check(JSON.stringify([...cached].sort()) === JSON.stringify(["index.html", "manifest.webmanifest", ...versioned].sort()),
    "sw.js caches another set than the site's versioned files, the page and the manifest");
  check(!/skipWaiting\(/.test(sw),
    "the worker takes over a running game (skipWaiting)");
});

test("every compressed twin gives back its file's bytes, and every text file has both", () => {
  let twins = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, e.name);
      if (e.isDirectory()) { walk(full); continue; }
      if (/\.(br|gz)$/.test(e.name)) {
        const plain = full.slice(0, -3);
        check(fs.existsSync(plain), `${full} has no file beside it`);
        const back = e.name.endsWith(".br") ? zlib.brotliDecompressSync(fs.readFileSync(full)) : zlib.gunzipSync(fs.readFileSync(full));
        check(back.equals(fs.readFileSync(plain)), `${full} does not give back ${path.basename(plain)}`);
        twins++;
      } else if (/\.(html|js|css|json|wasm|ttf|dat|webmanifest)$/.test(e.name) && e.name !== "_headers") {
        for (const z of [".br", ".gz"]) check(fs.existsSync(full + z), `${full} has no ${z} twin`);
      }
    }
  };
  walk(dist);
  check(twins > 100, "only " + twins + " twins");
});

test("the app manifest makes the game installable", () => {
  check(page.includes('<link rel="manifest" href="manifest.webmanifest">'), "the page does not link the manifest");
  const m = JSON.parse(read("manifest.webmanifest"));
  check(m.name && m.short_name && m.start_url === "./" && m.display === "standalone", "name, start_url or display");
  check(/^#[0-9a-f]{6}$/.test(m.theme_color) && /^#[0-9a-f]{6}$/.test(m.background_color), "theme or background colour");
  const sizes = m.icons.map((i) => i.sizes);
  check(sizes.includes("192x192") && sizes.includes("512x512"), "icons " + sizes.join(", "));
  for (const icon of m.icons) {
    checkHashed(icon.src);
    const img = decodePng(read(icon.src));
    check(`${img.width}x${img.height}` === icon.sizes, `${icon.src} is ${img.width}x${img.height}`);
  }
});

test("_headers keeps the versioned files a year and asks for the page each time", () => {
  const rules = {};
  let at = null;
  for (const line of read("_headers").toString().split("\n")) {
    if (!line.trim() || line.startsWith("#")) continue;
    if (!/^\s/.test(line)) rules[(at = line.trim())] = [];
    else rules[at].push(line.trim());
  }
  check(rules["/v/*"] && rules["/v/*"].includes("Cache-Control: public, max-age=31536000, immutable"), "v/ rule");
  for (const p of ["/", "/index.html", "/sw.js", "/manifest.webmanifest"])
    check(rules[p] && rules[p].includes("Cache-Control: no-cache"), p + " rule");
});

// The refusals: small broken sites, each with the fault the line must name.
test("a broken site is refused with a line naming the fault", () => {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), "vantor-dist-bad-"));
  const goodPage = '<link rel="icon" href="data:,"><link rel="stylesheet" href="page.css"></head><body>' +
    '<script src="page_text.js"></script><script src="vantor.js"></script><script src="host.js"></script></body>';
  const cases = [
    { name: "no page", files: {}, says: /has no index\.html/ },
    { name: "no manifest", files: { "index.html": goodPage }, says: /manifest .*cannot be read/ },
    { name: "manifest not JSON", files: { "index.html": goodPage, "files.json": "{files: " }, says: /is not JSON/ },
    { name: "manifest lists nothing", files: { "index.html": goodPage, "files.json": '{"files": []}' }, says: /lists no files/ },
    { name: "a path out of the site", files: { "index.html": goodPage, "files.json": '{"files": [{"path": "../x.json"}]}' }, says: /outside the site/ },
    { name: "a listed file missing", files: { "index.html": goodPage, "files.json": '{"files": [{"path": "art/a.json"}]}' }, says: /art\/a\.json .*is missing/ },
    {
      name: "the page lost a script",
      files: { "index.html": goodPage.replace('<script src="host.js"></script>', ""), "files.json": '{"files": [{"path": "a.json"}]}',
        "a.json": "{}", "page.css": "", "page_text.js": "", "vantor.js": "", "host.js": "" },
      says: /should name src="host\.js" once/,
    },
  ];
  for (const c of cases) {
    const site = path.join(base, c.name.replace(/\W+/g, "-"));
    for (const [rel, text] of Object.entries(c.files)) {
      fs.mkdirSync(path.dirname(path.join(site, rel)), { recursive: true });
      fs.writeFileSync(path.join(site, rel), text);
    }
    fs.mkdirSync(site, { recursive: true });
    let error = null;
    try {
      buildDist({ site, out: path.join(base, "out") });
    } catch (e) {
      error = e;
    }
    check(error instanceof DistError, `${c.name}: ${error ? "threw " + error.message : "accepted"}`);
    check(c.says.test(error.message), `${c.name}: the line says "${error.message}"`);
  }
  fs.rmSync(base, { recursive: true, force: true });
});

test("the icon's PNG work keeps its pixels", () => {
  // A 4 x 4 picture of four 2 x 2 blocks: read back as written, halved to one pixel a block.
  const blocks = [[200, 10, 10], [10, 200, 10], [10, 10, 200], [250, 250, 250]];
  const px = Buffer.alloc(4 * 4 * 3);
  for (let y = 0; y < 4; y++) for (let x = 0; x < 4; x++) px.set(blocks[(y >> 1) * 2 + (x >> 1)], (y * 4 + x) * 3);
  const png = encodePng({ width: 4, height: 4, channels: 3, px });
  check(decodePng(png).px.equals(px), "a written PNG reads back other pixels");
  const half = decodePng(cropScalePng(png, { x: 0, y: 0, w: 4, h: 4 }, 2));
  check(half.px.equals(Buffer.from(blocks.flat())), "halved: " + [...half.px].join(","));
  const corner = decodePng(cropScalePng(png, { x: 2, y: 2, w: 2, h: 2 }, 1));
  check(corner.px.equals(Buffer.from(blocks[3])), "the cut corner: " + [...corner.px].join(","));
  for (const bad of [Buffer.from("not a png"), png.subarray(0, 40)]) {
    let threw = false;
    try { decodePng(bad); } catch (e) { threw = true; }
    check(threw, "a broken PNG was read");
  }
});

console.log(`${passed} passed, ${failed} failed`);
process.exitCode = failed ? 1 : 0;
