// The captions of the compiled shell and interface art, read from a built site: which languages
// show a text, and the texts of one caption clip by language. The browser suites compare what a
// page draws with these.
import fs from "node:fs";
import path from "node:path";

export const LANGUAGES = ["Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"];

// Text -> the set of languages whose frame of a caption clip shows it.
export function captionLanguages(site) {
  const out = new Map();
  for (const dir of ["shell", "ui"]) {
    for (const f of fs.readdirSync(path.join(site, "art", dir)).filter((n) => n.endsWith(".json"))) {
      const art = JSON.parse(fs.readFileSync(path.join(site, "art", dir, f), "utf8"));
      for (const sym of art.symbols || []) {
        if (!sym.labels || !LANGUAGES.every((l) => l in sym.labels)) continue;
        for (const l of LANGUAGES) {
          const key = (sym.keyframes || []).find((k) => k.frame === sym.labels[l]);
          for (const p of (key && key.place) || []) {
            if (!p.text || !p.text.text) continue;
            if (!out.has(p.text.text)) out.set(p.text.text, new Set());
            out.get(p.text.text).add(l);
          }
        }
      }
    }
  }
  return out;
}

// The texts of a caption clip by language (its labels), from a compiled art file of the site.
export function captionTexts(site, file, cls) {
  const art = JSON.parse(fs.readFileSync(path.join(site, "art", file), "utf8"));
  const sym = art.symbols.find((s) => s.class === cls);
  const out = {};
  for (const [label, frame] of Object.entries(sym.labels)) {
    const key = sym.keyframes.find((k) => k.frame === frame);
    out[label] = key.place.find((p) => p.text).text.text;
  }
  return out;
}
