// The shipped page's side of offline play (tools/dist.mjs adds it to the page): registers sw.js,
// which keeps this version of the game for offline play and installs a newer one for the next
// start (service_worker.js). window.vantorOffline tells the tests and the console what happened.
"use strict";
(function () {
  const meta = document.querySelector('meta[name="vantor-version"]');
  const state = (window.vantorOffline = {
    version: meta ? meta.content : "",
    registered: false,
    waits: false,
    error: "",
  });
  if (!("serviceWorker" in navigator) || !window.isSecureContext) {
    state.error = "no service worker here (an http page other than localhost, or an old browser)";
    console.log("vantor: offline play is off: " + state.error);
    return;
  }
  const sw = navigator.serviceWorker;
  sw.register("sw.js").then((registration) => {
    state.registered = true;
    const waiting = () => {
      state.waits = !!registration.waiting;
      if (state.waits) console.log("vantor: a new version is ready for the game's next start");
    };
    waiting();
    registration.addEventListener("updatefound", () => {
      const next = registration.installing;
      if (next) next.addEventListener("statechange", waiting);
    });
  }).catch((e) => {
    state.error = String(e && e.message ? e.message : e);
    console.log("vantor: offline play is off: " + state.error);
  });
})();
