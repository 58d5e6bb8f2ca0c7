// The shipped page's side of offline play (tools/dist.mjs adds it to the page): registers sw.js
// and, at the page's start, takes a version that was installed during an earlier visit and waits.
// It asks only before the player has pressed a key or the pointer: once they have, the version
// waits for the next start. window.vantorOffline tells the tests and the console what happened.
"use strict";
(function () {
  const meta = document.querySelector('meta[name="vantor-version"]');
  const state = (window.vantorOffline = {
    version: meta ? meta.content : "",
    registered: false,
    taking: false,
    waits: false,
    error: "",
  });
  if (!("serviceWorker" in navigator) || !window.isSecureContext) {
    state.error = "no service worker here (an http page other than localhost, or an old browser)";
    console.log("vantor: offline play is off: " + state.error);
    return;
  }
  let pressed = false;
  const press = () => { pressed = true; };
  window.addEventListener("pointerdown", press, { capture: true });
  window.addEventListener("keydown", press, { capture: true });

  const sw = navigator.serviceWorker;
  sw.addEventListener("controllerchange", () => {
    if (state.taking) window.location.reload();
  });
  sw.addEventListener("message", (event) => {
    if (event.data && event.data.type === "vantor-version-waits") {
      state.taking = false;
      state.waits = true;
      console.log("vantor: a new version waits until the game's other tabs (" + event.data.tabs + ") close");
    }
  });
  sw.register("sw.js").then((registration) => {
    state.registered = true;
    const waiting = registration.waiting;
    if (waiting && sw.controller && !pressed) {
      state.taking = true;
      waiting.postMessage({ type: "vantor-take-version" });
    } else if (waiting) {
      state.waits = true;
    }
  }).catch((e) => {
    state.error = String(e && e.message ? e.message : e);
    console.log("vantor: offline play is off: " + state.error);
  });
})();
