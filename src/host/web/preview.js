// The art preview: every symbol of the library, one at a time on the stage, at any scale, with
// its labels to play and its named children listed.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  const loading = $("loading");
  let host = null;
  let symbols = [];
  let current = null; // { name, frames, labels, children, bounds }
  let scale = 1;

  function json(fn, ...strings) {
    return host.withStrings(strings, (ptrs) => {
      const p = host.call(fn, ...ptrs);
      if (!p) return null;
      try {
        return JSON.parse(host.M.UTF8ToString(p));
      } catch (e) {
        return null;
      }
    });
  }

  function listSymbols() {
    const want = $("filter").value.trim().toLowerCase();
    const ul = $("symbols");
    ul.textContent = "";
    for (const s of symbols) {
      if (want && !s.name.toLowerCase().includes(want)) continue;
      const li = document.createElement("li");
      li.textContent = s.name + " ";
      const small = document.createElement("small");
      small.textContent = s.frames > 1 ? s.frames + " frames" : "";
      li.appendChild(small);
      li.title = s.file ? s.name + " (" + s.file + ")" : s.name;
      if (current && current.name === s.name) li.className = "on";
      li.addEventListener("click", () => show(s.name));
      ul.appendChild(li);
    }
  }

  function setView() {
    const b = current && current.bounds;
    // The symbol's box centred on the stage at the chosen scale.
    const cx = b && b.width > 0 ? b.x + b.width / 2 : 0;
    const cy = b && b.height > 0 ? b.y + b.height / 2 : 0;
    host.call("vantor_preview_view", scale, 400 - cx * scale, 300 - cy * scale);
    host.dirty = true;
    $("scaleText").textContent = scale.toFixed(2) + "×";
    $("scale").value = String(Math.log2(scale));
  }

  function fit() {
    const b = current && current.bounds;
    if (!b || !(b.width > 0) || !(b.height > 0)) scale = 1;
    else scale = Math.min(8, Math.max(0.125, 0.9 * Math.min(800 / b.width, 600 / b.height)));
    setView();
  }

  function show(name) {
    const info = json("vantor_preview_show", name);
    if (!info || !info.ok) {
      $("title").textContent = name + ": cannot be made";
      return;
    }
    current = Object.assign({ name }, info);
    $("title").textContent = name;
    const url = new URL(window.location.href);
    url.searchParams.set("symbol", name);
    history.replaceState(null, "", url.toString());

    const labels = $("labels");
    labels.textContent = "";
    for (const l of info.labels || []) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = l.name + " (" + l.frame + ")";
      b.addEventListener("click", (e) => {
        json("vantor_preview_goto", l.name, e.shiftKey ? "stop" : "play");
        host.dirty = true;
      });
      labels.appendChild(b);
    }
    if (!(info.labels || []).length) labels.textContent = "none";
    const ul = $("children");
    ul.textContent = "";
    for (const c of info.children || []) {
      const li = document.createElement("li");
      li.textContent = c.path + " — " + c.kind;
      ul.appendChild(li);
    }
    if (!(info.children || []).length) ul.textContent = "none";
    listSymbols();
    fit();
  }

  function step(delta) {
    json("vantor_preview_step", String(delta));
    host.dirty = true;
  }

  function showState() {
    if (host && current) {
      const s = json("vantor_preview_state");
      if (s) $("state").textContent = "frame " + s.frame + "/" + s.frames + (s.label ? " " + s.label : "") + (s.playing ? " ▶" : " ■");
    }
    setTimeout(showState, 200);
  }

  VantorHost.start($("stage"), {
    mode: "preview",
    module: "vantor_test",
    onProgress(loaded, total) {
      loading.querySelector(".fill").style.width = (total ? (100 * loaded) / total : 0) + "%";
    },
    onFirstFrame() {
      loading.style.display = "none";
    },
  }).then((h) => {
    host = h;
    symbols = json("vantor_preview_symbols") || [];
    listSymbols();
    $("filter").addEventListener("input", listSymbols);
    $("scale").addEventListener("input", () => {
      scale = Math.pow(2, Number($("scale").value));
      setView();
    });
    $("fit").addEventListener("click", fit);
    $("one").addEventListener("click", () => { scale = 1; setView(); });
    $("play").addEventListener("click", () => { json("vantor_preview_goto", "", "play"); host.dirty = true; });
    $("stop").addEventListener("click", () => { json("vantor_preview_goto", "", "stop"); host.dirty = true; });
    $("prev").addEventListener("click", () => step(-1));
    $("next").addEventListener("click", () => step(1));
    const want = new URLSearchParams(window.location.search).get("symbol");
    if (want && symbols.some((s) => s.name === want)) show(want);
    else if (symbols.length) show(symbols[0].name);
    showState();
  }).catch((e) => {
    loading.classList.add("failed");
    loading.querySelector(".text").textContent = "The preview could not start: " + (e && e.message ? e.message : e);
    console.error("vantor: " + (e && e.message ? e.message : e));
  });
})();
