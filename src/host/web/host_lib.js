// What the C++ side calls in the page (linked with --js-library). Everything goes through
// Module.vantorHost, the Host object of host.js; strings handed back to C++ are malloc'd and
// freed there.
//
// Every call from the game into the page goes through vantorGuard: whatever the page or the
// browser throws is caught here, logged on the console, and the game gets the call's neutral
// answer, so no exception ever unwinds through the game in the middle of a frame.
mergeInto(LibraryManager.library, {
  $vantorGuard: function (name, fallback, fn) {
    try {
      return fn();
    } catch (e) {
      // Counted by call on the module, where the page's tests read them.
      var counts = Module.vantorPageCallFailures || (Module.vantorPageCallFailures = {});
      var n = (counts[name] = (counts[name] || 0) + 1);
      // The first few of each call, then one in a hundred: a call failing every frame must not
      // flood the console.
      if (n <= 3 || n % 100 === 0) {
        var what = e && e.name ? e.name + ": " + e.message : String(e);
        console.error("vantor: page call " + name + " failed (" + n + (n === 1 ? " time" : " times") + "): " + what);
      }
      return fallback;
    }
  },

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
  js_log__deps: ["$vantorGuard"],
  js_log: function (level, msg) {
    return vantorGuard("js_log", undefined, function () {
      var text = "vantor: " + UTF8ToString(msg);
      if (level >= 2) console.error(text);
      else if (level === 1) console.warn(text);
      else console.log(text);
    });
  },

  js_now_ms__sig: "d",
  js_now_ms__deps: ["$vantorGuard"],
  js_now_ms: function () {
    return vantorGuard("js_now_ms", 0, function () {
      return Date.now();
    });
  },

  js_utc_offset_minutes__sig: "id",
  js_utc_offset_minutes__deps: ["$vantorGuard"],
  js_utc_offset_minutes: function (ms) {
    return vantorGuard("js_utc_offset_minutes", 0, function () {
      var d = new Date(ms);
      var off = d.getTimezoneOffset();
      return isFinite(off) ? -off : 0;
    });
  },

  // ---- Storage ----

  js_storage_get__deps: ["$vantorString", "$vantorGuard"],
  js_storage_get: function (key) {
    return vantorGuard("js_storage_get", 0, function () {
      return vantorString(Module.vantorHost.page.storageGet(UTF8ToString(key)));
    });
  },
  js_storage_set__deps: ["$vantorGuard"],
  js_storage_set: function (key, value) {
    return vantorGuard("js_storage_set", 0, function () {
      return Module.vantorHost.page.storageSet(UTF8ToString(key), UTF8ToString(value)) ? 1 : 0;
    });
  },
  js_storage_remove__deps: ["$vantorGuard"],
  js_storage_remove: function (key) {
    return vantorGuard("js_storage_remove", 0, function () {
      return Module.vantorHost.page.storageRemove(UTF8ToString(key)) ? 1 : 0;
    });
  },

  // ---- Page ----

  js_page_param__deps: ["$vantorString", "$vantorGuard"],
  js_page_param: function (name) {
    return vantorGuard("js_page_param", 0, function () {
      return vantorString(Module.vantorHost.page.param(UTF8ToString(name)));
    });
  },
  js_browser_languages__deps: ["$vantorString", "$vantorGuard"],
  js_browser_languages: function () {
    return vantorGuard("js_browser_languages", 0, function () {
      return vantorString(Module.vantorHost.page.browserLanguages());
    });
  },
  js_page_address__deps: ["$vantorString", "$vantorGuard"],
  js_page_address: function () {
    return vantorGuard("js_page_address", 0, function () {
      return vantorString(window.location.href);
    });
  },
  js_time_en__sig: "d",
  js_time_en__deps: ["$vantorGuard"],
  js_time_en: function () {
    return vantorGuard("js_time_en", 0, function () {
      return Module.vantorHost.page.timeEn();
    });
  },
  js_save_time_en__deps: ["$vantorGuard"],
  js_save_time_en: function () {
    return vantorGuard("js_save_time_en", 0, function () {
      return Module.vantorHost.page.saveTimeEn() ? 1 : 0;
    });
  },
  js_open_new_tab__deps: ["$vantorGuard"],
  js_open_new_tab: function (url) {
    return vantorGuard("js_open_new_tab", undefined, function () {
      Module.vantorHost.page.openNewTab(UTF8ToString(url));
    });
  },
  js_open_game_page__deps: ["$vantorGuard"],
  js_open_game_page: function (language) {
    return vantorGuard("js_open_game_page", undefined, function () {
      Module.vantorHost.page.openGamePage(UTF8ToString(language));
    });
  },
  js_reload__deps: ["$vantorGuard"],
  js_reload: function () {
    return vantorGuard("js_reload", undefined, function () {
      Module.vantorHost.page.reload();
    });
  },

  // Play begins: the page may take the whole screen, turned to landscape (host.js).
  js_request_play_screen__deps: ["$vantorGuard"],
  js_request_play_screen: function () {
    return vantorGuard("js_request_play_screen", undefined, function () {
      Module.vantorHost.requestPlayScreen();
    });
  },

  // ---- Sound ----

  js_sound_has__deps: ["$vantorGuard"],
  js_sound_has: function (name) {
    return vantorGuard("js_sound_has", 0, function () {
      return Module.vantorHost.audio.has(UTF8ToString(name)) ? 1 : 0;
    });
  },
  js_sound_length__sig: "di",
  js_sound_length__deps: ["$vantorGuard"],
  js_sound_length: function (name) {
    return vantorGuard("js_sound_length", -1, function () {
      return Module.vantorHost.audio.lengthMs(UTF8ToString(name));
    });
  },
  js_sound_play__sig: "iiddd",
  js_sound_play__deps: ["$vantorGuard"],
  js_sound_play: function (name, startMs, loops, volume) {
    return vantorGuard("js_sound_play", 0, function () {
      return Module.vantorHost.audio.play(UTF8ToString(name), startMs, loops, volume);
    });
  },
  js_sound_stop__deps: ["$vantorGuard"],
  js_sound_stop: function (id) {
    return vantorGuard("js_sound_stop", undefined, function () {
      Module.vantorHost.audio.stop(id);
    });
  },
  js_sound_position__sig: "di",
  js_sound_position__deps: ["$vantorGuard"],
  js_sound_position: function (id) {
    return vantorGuard("js_sound_position", 0, function () {
      return Module.vantorHost.audio.position(id);
    });
  },
  js_sound_set_volume__sig: "vid",
  js_sound_set_volume__deps: ["$vantorGuard"],
  js_sound_set_volume: function (id, v) {
    return vantorGuard("js_sound_set_volume", undefined, function () {
      Module.vantorHost.audio.setVolume(id, v);
    });
  },
  js_sound_stop_all__deps: ["$vantorGuard"],
  js_sound_stop_all: function () {
    return vantorGuard("js_sound_stop_all", undefined, function () {
      Module.vantorHost.audio.stopAll();
    });
  },
  js_sound_global_volume__sig: "vd",
  js_sound_global_volume__deps: ["$vantorGuard"],
  js_sound_global_volume: function (v) {
    return vantorGuard("js_sound_global_volume", undefined, function () {
      Module.vantorHost.audio.setGlobalVolume(v);
    });
  },
  js_sound_take_finished__deps: ["$vantorGuard"],
  js_sound_take_finished: function () {
    return vantorGuard("js_sound_take_finished", 0, function () {
      return Module.vantorHost.audio.takeFinished();
    });
  },
  // ---- Groups of files fetched after the start ----

  js_assets_request__deps: ["$vantorGuard"],
  js_assets_request: function (group) {
    return vantorGuard("js_assets_request", undefined, function () {
      Module.vantorHost.requestGroup(UTF8ToString(group));
    });
  },
  js_assets_bytes__sig: "dii",
  js_assets_bytes__deps: ["$vantorGuard"],
  js_assets_bytes: function (group, total) {
    return vantorGuard("js_assets_bytes", 0, function () {
      var g = Module.vantorHost.groupState(UTF8ToString(group));
      return total ? g.total : g.loaded;
    });
  },
  js_assets_complete__deps: ["$vantorGuard"],
  js_assets_complete: function (group) {
    return vantorGuard("js_assets_complete", 0, function () {
      return Module.vantorHost.groupState(UTF8ToString(group)).complete ? 1 : 0;
    });
  },

  js_sound_names__deps: ["$vantorString", "$vantorGuard"],
  js_sound_names: function () {
    return vantorGuard("js_sound_names", 0, function () {
      return vantorString(Array.from(Module.vantorHost.audio.buffers.keys()).join("\n"));
    });
  },
});
