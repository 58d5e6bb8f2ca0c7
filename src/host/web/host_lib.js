// What the C++ side calls in the page (linked with --js-library). Everything goes through
// Module.vantorHost, the Host object of host.js; strings handed back to C++ are malloc'd and
// freed there.
mergeInto(LibraryManager.library, {
  $vantorString__deps: ["malloc"],
  $vantorString: function (s) {
    if (s === null || s === undefined) return 0;
    // A NUL would cut the C string short and hide the rest from the checks on the C++ side.
    s = String(s).replace(/\0/g, "\uFFFD");
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    if (!p) return 0;
    stringToUTF8(s, p, n);
    return p;
  },

  js_log__sig: "vii",
  js_log: function (level, msg) {
    var text = "vantor: " + UTF8ToString(msg);
    if (level >= 2) console.error(text);
    else if (level === 1) console.warn(text);
    else console.log(text);
  },

  js_now_ms__sig: "d",
  js_now_ms: function () {
    return Date.now();
  },

  js_utc_offset_minutes__sig: "id",
  js_utc_offset_minutes: function (ms) {
    var d = new Date(ms);
    var off = d.getTimezoneOffset();
    return isFinite(off) ? -off : 0;
  },

  // ---- Storage ----

  js_storage_get__deps: ["$vantorString"],
  js_storage_get: function (key) {
    return vantorString(Module.vantorHost.page.storageGet(UTF8ToString(key)));
  },
  js_storage_set: function (key, value) {
    return Module.vantorHost.page.storageSet(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
  },
  js_storage_remove: function (key) {
    return Module.vantorHost.page.storageRemove(UTF8ToString(key)) ? 1 : 0;
  },

  // ---- Page ----

  js_page_param__deps: ["$vantorString"],
  js_page_param: function (name) {
    return vantorString(Module.vantorHost.page.param(UTF8ToString(name)));
  },
  js_browser_languages__deps: ["$vantorString"],
  js_browser_languages: function () {
    return vantorString(Module.vantorHost.page.browserLanguages());
  },
  js_page_address__deps: ["$vantorString"],
  js_page_address: function () {
    return vantorString(window.location.href);
  },
  js_time_en__sig: "d",
  js_time_en: function () {
    return Module.vantorHost.page.timeEn();
  },
  js_save_time_en: function () {
    return Module.vantorHost.page.saveTimeEn() ? 1 : 0;
  },
  js_open_new_tab: function (url) {
    Module.vantorHost.page.openNewTab(UTF8ToString(url));
  },
  js_open_game_page: function (language) {
    Module.vantorHost.page.openGamePage(UTF8ToString(language));
  },
  js_reload: function () {
    Module.vantorHost.page.reload();
  },

  // ---- Sound ----

  js_sound_has: function (name) {
    return Module.vantorHost.audio.has(UTF8ToString(name)) ? 1 : 0;
  },
  js_sound_length__sig: "di",
  js_sound_length: function (name) {
    return Module.vantorHost.audio.lengthMs(UTF8ToString(name));
  },
  js_sound_play__sig: "iiddd",
  js_sound_play: function (name, startMs, loops, volume) {
    return Module.vantorHost.audio.play(UTF8ToString(name), startMs, loops, volume);
  },
  js_sound_stop: function (id) {
    Module.vantorHost.audio.stop(id);
  },
  js_sound_position__sig: "di",
  js_sound_position: function (id) {
    return Module.vantorHost.audio.position(id);
  },
  js_sound_set_volume__sig: "vid",
  js_sound_set_volume: function (id, v) {
    Module.vantorHost.audio.setVolume(id, v);
  },
  js_sound_stop_all: function () {
    Module.vantorHost.audio.stopAll();
  },
  js_sound_global_volume__sig: "vd",
  js_sound_global_volume: function (v) {
    Module.vantorHost.audio.setGlobalVolume(v);
  },
  js_sound_take_finished: function () {
    return Module.vantorHost.audio.takeFinished();
  },
  // ---- Groups of files fetched after the start ----

  js_assets_request: function (group) {
    Module.vantorHost.requestGroup(UTF8ToString(group));
  },
  js_assets_bytes__sig: "dii",
  js_assets_bytes: function (group, total) {
    var g = Module.vantorHost.groupState(UTF8ToString(group));
    return total ? g.total : g.loaded;
  },
  js_assets_complete: function (group) {
    return Module.vantorHost.groupState(UTF8ToString(group)).complete ? 1 : 0;
  },

  js_sound_names__deps: ["$vantorString"],
  js_sound_names: function () {
    return vantorString(Array.from(Module.vantorHost.audio.buffers.keys()).join("\n"));
  },
});
