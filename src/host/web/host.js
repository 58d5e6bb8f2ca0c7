// The browser host: loads the game files with progress, starts the WebAssembly module, replays
// its draw buffers on a 2D canvas, forwards pointer, keyboard and focus, and plays sound with
// WebAudio. The C++ side reaches the objects here through Module.vantorHost (host_lib.js).
"use strict";

(function () {
  const STAGE_W = 800;
  const STAGE_H = 600;
  // After a stalled tab, take one tick rather than racing through the missed ones.
  const STALL_MS = 250;
  // More ticks than this in one display frame means the game cannot keep up: drop the rest.
  const MAX_TICKS_PER_FRAME = 16;

  // ---- Small helpers ----

  const hexCache = new Map();
  // Set once the page is being left: the fetches still in flight are cut off by the browser then
  // (Firefox rejects them with a NetworkError), which is no fault of the files.
  let leaving = false;
  addEventListener("beforeunload", () => { leaving = true; });
  addEventListener("pagehide", () => { leaving = true; });
  addEventListener("pageshow", () => { leaving = false; });
  function rgbCss(rgb) {
    let s = hexCache.get(rgb);
    if (s === undefined) {
      s = "#" + (rgb & 0xffffff).toString(16).padStart(6, "0");
      if (hexCache.size < 4096) hexCache.set(rgb, s);
    }
    return s;
  }
  function rgbaCss(rgb, a) {
    return "rgba(" + ((rgb >> 16) & 255) + "," + ((rgb >> 8) & 255) + "," + (rgb & 255) + "," + a + ")";
  }
  const CAPS = ["round", "butt", "square"];
  // Bold text's outline width per unit of font size (the native renderer's too).
  const BOLD_STROKE = 0.035;
  const JOINS = ["round", "miter", "bevel"];

  // ---- Draw buffer replay (format in docs/draw-list.md) ----

  class Renderer {
    constructor(canvas) {
      this.canvas = canvas;
      this.base = canvas.getContext("2d");
      this.paths = new Map(); // id -> { path, evenOdd }
      this.pool = [];
      this.layers = []; // slot -> canvas of a still layer, as the game last had it drawn
      this.stack = [];
      this.s = 1;
      this.stageW = STAGE_W;
      this.stageH = STAGE_H;
      this.decoder = new TextDecoder("utf-8");
      this.reported = false;
      // A layer the frame put back was not held (the canvas was resized under it): the next
      // frame must be drawn whole.
      this.lost = false;
    }

    // The page starts over (a new module): the C++ encoder resends every path.
    reset() {
      this.paths.clear();
      this.dropCanvases();
    }

    // The canvas changed size: pooled canvases and layers are of the old one.
    dropCanvases() {
      this.pool.length = 0;
      this.layers.length = 0;
      this.scratch = null;
    }

    // A canvas of the canvas's size with a 2D context in its default state.
    fresh(c) {
      const w = this.canvas.width, h = this.canvas.height;
      if (!c || c.width !== w || c.height !== h) {
        c = document.createElement("canvas");
        c.width = w;
        c.height = h;
      }
      const ctx = c.getContext("2d");
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = "source-over";
      ctx.imageSmoothingEnabled = true;
      ctx.fontKerning = "none";
      return ctx;
    }

    // A transparent layer of the canvas's size from the pool, cleared over the region (device
    // pixels) that the frame needs of it; release() gives it back. Never clipped: Chromium
    // rasterises edges under a clip a little differently, and a frame drawn in part must have
    // the pixels of a whole one.
    layer(region) {
      const ctx = this.fresh(this.pool.pop());
      const r = region || { x: 0, y: 0, w: this.canvas.width, h: this.canvas.height };
      ctx.clearRect(r.x, r.y, r.w, r.h);
      return ctx;
    }
    release(ctx) {
      if (this.pool.length < 6) this.pool.push(ctx.canvas);
    }

    // The canvas a frame drawn in part is drawn on when some of its commands reach out of its
    // rectangles, of the canvas's size; what it holds outside the rectangles does not matter.
    scratchContext() {
      const w = this.canvas.width, h = this.canvas.height;
      if (!this.scratch || this.scratch.width !== w || this.scratch.height !== h) {
        this.scratch = document.createElement("canvas");
        this.scratch.width = w;
        this.scratch.height = h;
      }
      return this.scratch.getContext("2d");
    }

    // The device-pixel box r grown by (dx, dy), within the canvas.
    grown(r, dx, dy) {
      const x0 = Math.max(0, Math.floor(r.x - dx)), y0 = Math.max(0, Math.floor(r.y - dy));
      const x1 = Math.min(this.canvas.width, Math.ceil(r.x + r.w + dx));
      const y1 = Math.min(this.canvas.height, Math.ceil(r.y + r.h + dy));
      return { x: x0, y: y0, w: Math.max(0, x1 - x0), h: Math.max(0, y1 - y0) };
    }

    static meet(a, b) {
      const x0 = Math.max(a.x, b.x), y0 = Math.max(a.y, b.y);
      const x1 = Math.min(a.x + a.w, b.x + b.w), y1 = Math.min(a.y + a.h, b.y + b.h);
      return { x: x0, y: y0, w: Math.max(0, x1 - x0), h: Math.max(0, y1 - y0) };
    }

    fail(message) {
      if (!this.reported) {
        this.reported = true;
        console.error("vantor: draw buffer: " + message);
      }
    }

    // A still layer's pixels onto dst: only over the frame's rectangles when it is drawn in
    // part. Whole pixels copied as they are (no smoothing, no transform), so a layer gives back
    // exactly what drawing its commands there gave.
    putLayer(dst, canvas, damage) {
      dst.save();
      dst.setTransform(1, 0, 0, 1, 0, 0);
      dst.globalAlpha = 1;
      dst.globalCompositeOperation = "source-over";
      dst.imageSmoothingEnabled = false;
      if (!damage) {
        dst.drawImage(canvas, 0, 0);
      } else if (damage.disjoint) {
        for (const r of damage.rects) dst.drawImage(canvas, r.x, r.y, r.w, r.h, r.x, r.y, r.w, r.h);
      } else {
        // Rectangles that overlap would lay a translucent edge twice: one clip of them all.
        dst.clip(damage.path);
        dst.drawImage(canvas, 0, 0);
      }
      dst.restore();
    }

    replay(heap, ptr, size) {
      const dv = new DataView(heap.buffer, ptr, size);
      const bytes = heap;
      let o = 0;
      const u8 = () => dv.getUint8(o++);
      const u32 = () => { const v = dv.getUint32(o, true); o += 4; return v; };
      const f32 = () => { const v = dv.getFloat32(o, true); o += 4; return v; };
      const str = () => {
        const n = u32();
        const s = this.decoder.decode(bytes.subarray(ptr + o, ptr + o + n));
        o += n;
        return s;
      };
      const s = this.s;
      const W = this.canvas.width, H = this.canvas.height;
      let ctx = this.base;
      const stack = this.stack;
      stack.length = 0;
      let region = null; // the device-pixel box this frame redraws
      let damage = null; // its rectangles, when it redraws only those
      let scratch = false; // drawn on the scratch canvas, then copied
      let saved = 0; // saves on the context drawn at the top level (no glow open) still open
      let layer = null; // the still layer being drawn: { slot, parent, saved }
      const setM = () => {
        const a = f32(), b = f32(), c = f32(), d = f32(), tx = f32(), ty = f32();
        ctx.setTransform(s * a, s * b, s * c, s * d, s * tx, s * ty);
      };

      try {
        if (size < 17 || u8() !== 1) return this.fail("does not start with BeginFrame");
        const version = u32();
        if (version !== 1) return this.fail("unknown format version " + version);
        const w = f32(), h = f32(), bg = u32();
        if (w > 0 && h > 0 && (w !== this.stageW || h !== this.stageH)) {
          this.stageW = w;
          this.stageH = h;
          if (this.onStageSize) this.onStageSize(w, h);
        }
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.globalCompositeOperation = "source-over";
        ctx.fillStyle = rgbCss(bg);
        // Damage: only its rectangles (rounded out to whole pixels) are redrawn: filled with
        // the background, then the frame's commands that reach into them are drawn,
        // unclipped, and still layers are put back over them. DamageInPlace: the commands
        // kept lie within the rectangles, so they are drawn straight on the canvas. Damage:
        // some reach out, so they are drawn on a scratch canvas whose rectangles are then
        // copied onto the canvas. Else the whole canvas.
        region = { x: 0, y: 0, w: W, h: H };
        this.damageRects = 0;
        const next = o < size ? dv.getUint8(o) : 0;
        if (next === 13 || next === 14) {
          o++;
          scratch = next === 13;
          const n = u32();
          damage = { rects: [], disjoint: true, path: null };
          let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
          for (let i = 0; i < n; i++) {
            const x = f32(), y = f32(), rw = f32(), rh = f32();
            const r = this.grown({ x: s * x, y: s * y, w: s * rw, h: s * rh }, 0, 0);
            if (!(r.w > 0 && r.h > 0)) continue;
            for (const q of damage.rects) if (Renderer.meet(q, r).w > 0 && Renderer.meet(q, r).h > 0) damage.disjoint = false;
            damage.rects.push(r);
            x0 = Math.min(x0, r.x); y0 = Math.min(y0, r.y);
            x1 = Math.max(x1, r.x + r.w); y1 = Math.max(y1, r.y + r.h);
          }
          this.damageRects = damage.rects.length;
          if (!damage.rects.length) return;
          if (!damage.disjoint) {
            damage.path = new Path2D();
            for (const r of damage.rects) damage.path.rect(r.x, r.y, r.w, r.h);
          }
          region = { x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
          if (scratch) {
            ctx = this.scratchContext();
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.globalAlpha = 1;
            ctx.globalCompositeOperation = "source-over";
            ctx.fillStyle = rgbCss(bg);
          }
          for (const r of damage.rects) ctx.fillRect(r.x, r.y, r.w, r.h);
        } else {
          ctx.fillRect(0, 0, W, H);
        }
        ctx.fontKerning = "none";
        const frameCtx = ctx;

        for (;;) {
          if (o >= size) return this.fail("no EndFrame");
          const op = u8();
          switch (op) {
            case 2: { // DefinePath
              const id = u32();
              const evenOdd = u8() !== 0;
              const svg = str();
              this.paths.set(id, { path: new Path2D(svg), evenOdd });
              break;
            }
            case 3: // ReleasePath
              this.paths.delete(u32());
              break;
            case 4: { // FillPath
              const p = this.paths.get(u32());
              setM();
              ctx.globalAlpha = f32();
              const kind = u8();
              if (kind === 1) {
                ctx.fillStyle = rgbCss(u32());
              } else if (kind === 2 || kind === 3) {
                let g;
                if (kind === 2) {
                  const x0 = f32(), y0 = f32(), x1 = f32(), y1 = f32();
                  g = ctx.createLinearGradient(x0, y0, x1, y1);
                } else {
                  const cx = f32(), cy = f32(), r = f32(), fx = f32(), fy = f32();
                  g = ctx.createRadialGradient(fx, fy, 0, cx, cy, r);
                }
                const n = u32();
                for (let i = 0; i < n; i++) {
                  const off = f32(), rgb = u32(), a = f32();
                  g.addColorStop(Math.min(1, Math.max(0, off)), rgbaCss(rgb, a));
                }
                ctx.fillStyle = g;
              } else {
                return this.fail("unknown fill kind " + kind);
              }
              if (p) ctx.fill(p.path, p.evenOdd ? "evenodd" : "nonzero");
              break;
            }
            case 5: { // StrokePath
              const p = this.paths.get(u32());
              setM();
              ctx.lineWidth = f32();
              ctx.strokeStyle = rgbCss(u32());
              ctx.globalAlpha = f32();
              ctx.lineCap = CAPS[u8()] || "round";
              ctx.lineJoin = JOINS[u8()] || "round";
              ctx.miterLimit = 3;
              if (p) ctx.stroke(p.path);
              break;
            }
            case 6: { // Rect
              setM();
              const x = f32(), y = f32(), rw = f32(), rh = f32();
              const outline = u8() !== 0;
              const col = rgbCss(u32());
              ctx.globalAlpha = f32();
              if (outline) {
                ctx.lineWidth = 1;
                ctx.strokeStyle = col;
                ctx.strokeRect(x, y, rw, rh);
              } else {
                ctx.fillStyle = col;
                ctx.fillRect(x, y, rw, rh);
              }
              break;
            }
            case 7: { // Text
              setM();
              const x = f32(), baseline = f32(), size = f32();
              const bold = u8() !== 0;
              ctx.fillStyle = rgbCss(u32());
              ctx.globalAlpha = f32();
              const text = str();
              // The face has one weight: bold is its outline thickened, as the native host
              // draws it, so a line keeps the advances it was laid out with (a browser's faked
              // bold widens them, Firefox's by several percent).
              ctx.font = size + "px GameFont";
              ctx.textAlign = "left";
              ctx.textBaseline = "alphabetic";
              ctx.fontKerning = "none";
              ctx.fillText(text, x, baseline);
              if (bold) {
                ctx.strokeStyle = ctx.fillStyle;
                ctx.lineWidth = size * BOLD_STROKE;
                ctx.lineJoin = "round";
                ctx.strokeText(text, x, baseline);
              }
              break;
            }
            case 8: { // PushClip
              const n = u32();
              const clipRegion = new Path2D();
              let rule = "nonzero";
              for (let i = 0; i < n; i++) {
                const p = this.paths.get(u32());
                const a = f32(), b = f32(), c = f32(), d = f32(), tx = f32(), ty = f32();
                if (!p) continue;
                clipRegion.addPath(p.path, new DOMMatrix([s * a, s * b, s * c, s * d, s * tx, s * ty]));
                if (n === 1 && p.evenOdd) rule = "evenodd";
              }
              ctx.save();
              if (stack.length === 0) saved++;
              ctx.setTransform(1, 0, 0, 1, 0, 0);
              ctx.clip(clipRegion, rule);
              break;
            }
            case 9: // PopClip
              ctx.restore();
              if (stack.length === 0 && saved > 0) saved--;
              break;
            case 10: // PushGlow
            case 17: { // PushGlowIn: with the box its drawing and halo stay within
              const glow = { colour: u32(), alpha: f32(), bx: f32(), by: f32(), strength: f32(), parent: ctx };
              // The layer is needed as far out as its halo reaches from what it lights.
              glow.region = this.grown(region, (glow.bx / 2) * s + 2, (glow.by / 2) * s + 2);
              if (op === 17) {
                const x = f32(), y = f32(), bw = f32(), bh = f32();
                glow.region = Renderer.meet(glow.region, this.grown({ x: s * x, y: s * y, w: s * bw, h: s * bh }, 1, 1));
              }
              glow.parentRegion = region;
              region = glow.region;
              ctx = this.layer(region);
              glow.ctx = ctx;
              stack.push(glow);
              break;
            }
            case 11: { // PopGlow
              const glow = stack.pop();
              if (!glow) return this.fail("PopGlow without its push");
              ctx = glow.parent;
              region = glow.parentRegion;
              this.compositeGlow(glow);
              break;
            }
            case 15: { // Layer
              const slot = u32(), flags = u8();
              if (stack.length || layer || saved) return this.fail("Layer inside a clip, glow or layer");
              if (flags & 1) {
                // Drawn now from the commands up to EndLayer, whole: later frames put it back.
                const lc = this.fresh(this.layers[slot]);
                this.layers[slot] = lc.canvas;
                if (flags & 2) {
                  lc.fillStyle = rgbCss(bg);
                  lc.fillRect(0, 0, W, H);
                } else {
                  lc.clearRect(0, 0, W, H);
                }
                layer = { slot, parent: ctx, region };
                ctx = lc;
                region = { x: 0, y: 0, w: W, h: H };
              } else {
                const c = this.layers[slot];
                if (!c || c.width !== W || c.height !== H) {
                  this.lost = true;
                  return this.fail("layer " + slot + " is not held");
                }
                this.putLayer(ctx, c, damage);
              }
              break;
            }
            case 16: { // EndLayer
              if (!layer || stack.length) return this.fail("EndLayer without its layer");
              for (; saved > 0; saved--) ctx.restore();
              ctx = layer.parent;
              region = layer.region;
              this.putLayer(ctx, this.layers[layer.slot], damage);
              layer = null;
              break;
            }
            case 12: // EndFrame
              if (layer) return this.fail("EndFrame inside a layer");
              if (scratch) {
                const base = this.base;
                base.setTransform(1, 0, 0, 1, 0, 0);
                base.globalAlpha = 1;
                base.globalCompositeOperation = "source-over";
                base.imageSmoothingEnabled = false;
                for (const r of damage.rects) base.drawImage(frameCtx.canvas, r.x, r.y, r.w, r.h, r.x, r.y, r.w, r.h);
                base.imageSmoothingEnabled = true;
              }
              return;
            default:
              return this.fail("unknown opcode " + op + " at byte " + (o - 1));
          }
        }
      } catch (e) {
        this.fail(String(e && e.message ? e.message : e));
      } finally {
        // A broken frame must not leave layers, clips or a half-drawn still layer behind.
        while (stack.length) {
          const g = stack.pop();
          ctx = g.parent;
          this.release(g.ctx);
        }
        for (; saved > 0; saved--) ctx.restore();
        if (layer) {
          this.layers[layer.slot] = null;
          this.lost = true;
        }
        this.base.setTransform(1, 0, 0, 1, 0, 0);
        this.base.globalAlpha = 1;
      }
    }

    // The glow's halo and the layer itself onto the context below, only over the region the
    // frame redraws and the glow reaches (so a small change costs a small glow).
    compositeGlow(glow) {
      const dst = glow.parent;
      const layerCanvas = glow.ctx.canvas;
      const r = glow.region;
      if (!(r.w > 0 && r.h > 0)) {
        this.release(glow.ctx);
        return;
      }
      dst.save();
      dst.setTransform(1, 0, 0, 1, 0, 0);
      dst.globalAlpha = 1;
      const rx = (glow.bx / 2) * this.s, ry = (glow.by / 2) * this.s;
      if ((rx >= 0.25 || ry >= 0.25) && glow.alpha > 0 && glow.strength > 0) {
        const tint = this.layer(r);
        tint.drawImage(layerCanvas, r.x, r.y, r.w, r.h, r.x, r.y, r.w, r.h);
        tint.globalCompositeOperation = "source-in";
        tint.fillStyle = rgbCss(glow.colour);
        tint.fillRect(r.x, r.y, r.w, r.h);
        tint.globalCompositeOperation = "source-over";
        for (let ring = 3; ring >= 1; ring--) {
          const want = glow.alpha * Math.min(1, glow.strength / ring);
          const each = 1 - Math.pow(1 - Math.min(want, 0.999), 1 / 3);
          dst.globalAlpha = each;
          for (let k = 0; k < 12; k++) {
            const t = (2 * Math.PI * k) / 12;
            const dx = rx * (ring / 3) * Math.cos(t), dy = ry * (ring / 3) * Math.sin(t);
            dst.drawImage(tint.canvas, r.x, r.y, r.w, r.h, r.x + dx, r.y + dy, r.w, r.h);
          }
        }
        this.release(tint);
      }
      dst.globalAlpha = 1;
      dst.drawImage(layerCanvas, r.x, r.y, r.w, r.h, r.x, r.y, r.w, r.h);
      dst.restore();
      this.release(glow.ctx);
    }
  }

  // ---- Sound (WebAudio) ----

  // The latest time any WebAudio engine takes (Firefox's bound), and how far ahead a loop's
  // end is set on its source.
  const MAX_AUDIO_TIME = 2 ** 23 - 1;
  const SCHEDULE_AHEAD_S = 86400;

  class Audio {
    constructor() {
      this.ctx = null;
      this.master = null;
      this.unlocked = false;
      this.volume = 1;
      this.buffers = new Map(); // name -> AudioBuffer
      this.channels = new Map(); // id -> channel
      this.finished = [];
      this.nextId = 1;
      this.pendingStops = new Set(); // looping channels whose end is still too far to set
      this.nextArmCheck = 0;
      // The test page's stepped loop runs the game faster than the wall clock: sounds are then
      // timed by the game's own clock (milliseconds of ticks played) and play silently, so that
      // each ends on the tick it would end on at the game's rate, as in the headless mixer.
      this.gameClock = null;
      this.lastDueCheck = -1;
    }

    // Seconds on the clock the channels are timed by.
    now() {
      return this.gameClock ? this.gameClock() / 1000 : this.ctx.currentTime;
    }

    context() {
      if (this.ctx) return this.ctx;
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return null;
      try {
        this.ctx = new AC();
        this.master = this.ctx.createGain();
        this.master.gain.value = this.volume;
        this.master.connect(this.ctx.destination);
      } catch (e) {
        this.ctx = null;
      }
      return this.ctx;
    }

    // Called from the first pointer press or key: browsers let audio start only after one.
    unlock() {
      if (this.unlocked) return;
      const ctx = this.context();
      if (!ctx) return;
      this.unlocked = true;
      if (ctx.state !== "running") ctx.resume().catch(() => {});
    }

    async decodeAll(sounds) {
      const ctx = this.context();
      if (!ctx) return;
      await Promise.all(sounds.map(async ({ name, bytes, ms }) => {
        try {
          this.buffers.set(name, this.fitted(await ctx.decodeAudioData(bytes.slice(0)), name, ms));
        } catch (e) {
          console.warn("vantor: cannot decode sound " + name);
        }
      }));
    }

    // The buffer cut or padded with silence to the art's length, which the art checker holds
    // the file to. Chromium drops the last samples of an Ogg file whose audio is all on one
    // page (the 120 ms probe loses 256), so a decoded length alone would differ from the
    // headless mixer's and shorten a loop.
    fitted(buf, name, ms) {
      const want = Math.round((ms * buf.sampleRate) / 1000);
      if (!(want > 0) || want === buf.length) return buf;
      if (Math.abs(want - buf.length) > buf.sampleRate / 20)
        console.warn(`vantor: sound ${name} decodes to ${buf.duration * 1000} ms, the art says ${ms}`);
      const out = this.ctx.createBuffer(buf.numberOfChannels, want, buf.sampleRate);
      for (let c = 0; c < buf.numberOfChannels; ++c)
        out.copyToChannel(buf.getChannelData(c).subarray(0, want), c);
      return out;
    }

    has(name) { return this.buffers.has(name); }
    lengthMs(name) {
      const b = this.buffers.get(name);
      return b ? b.duration * 1000 : -1;
    }

    // A context the browser lets run (autoplay allowed, or resumed by an earlier act) needs no
    // press: only a held-back one waits for the player.
    canPlay() {
      if (!this.ctx) return false;
      if (!this.unlocked && this.ctx.state === "running") this.unlocked = true;
      return this.unlocked;
    }

    play(name, startMs, loops, volume) {
      if (!this.canPlay()) return 0;
      const buf = this.buffers.get(name);
      if (!buf) {
        // Its file is in a group not fetched yet (or none names it): silence, and a line once.
        if (this.onMissing) this.onMissing(name);
        return 0;
      }
      const ctx = this.ctx;
      const dur = buf.duration;
      const offset = Math.min(Math.max(0, (startMs || 0) / 1000), dur);
      const seg = dur - offset;
      const count = Math.max(1, loops | 0);
      const id = this.nextId++;
      const ch = { id, name, t0: this.now(), offset, seg, dur, count, stopped: false, done: false, pos: offset * 1000 };
      this.channels.set(id, ch);
      if (this.gameClock && seg > 0.0005) return id; // timed by the game's clock, unheard
      if (seg <= 0.0005) {
        // Nothing left to play: it completes at once (seen by the next tick).
        ch.done = true;
        ch.pos = dur * 1000;
        this.finished.push(id);
        return id;
      }
      const src = ctx.createBufferSource();
      src.buffer = buf;
      const gain = ctx.createGain();
      gain.gain.value = Math.min(1, Math.max(0, volume || 0));
      src.connect(gain);
      gain.connect(this.master);
      if (count > 1) {
        src.loop = true;
        src.loopStart = offset;
        src.loopEnd = dur;
      }
      src.onended = () => {
        this.disconnect(ch);
        if (ch.stopped) return;
        ch.done = true;
        ch.pos = dur * 1000;
        this.finished.push(id);
      };
      ch.src = src;
      ch.gain = gain;
      try {
        src.start(ch.t0, offset);
        if (count > 1) {
          ch.end = ch.t0 + seg * count;
          this.armStop(ch);
        }
      } catch (e) {
        // The game gets no channel (the page call fails): none may play on where it cannot
        // stop it.
        try { src.stop(); } catch (e2) { /* never started */ }
        this.disconnect(ch);
        this.forget(id);
        throw e;
      }
      return id;
    }

    // The last loop's end, set on the source once it is near enough: WebAudio engines bound
    // the times they take (Firefox refuses a time past 2^23 - 1 s, and the title music asks
    // for years of loops). A farther end waits; takeFinished() looks again now and then.
    armStop(ch) {
      if (!ch.src || ch.stopArmed || !(ch.end < Infinity)) return;
      if (ch.end - this.ctx.currentTime > SCHEDULE_AHEAD_S || ch.end > MAX_AUDIO_TIME) {
        this.pendingStops.add(ch);
        return;
      }
      this.pendingStops.delete(ch);
      ch.src.stop(ch.end);
      ch.stopArmed = true;
    }

    disconnect(ch) {
      this.pendingStops.delete(ch);
      if (ch.src) {
        ch.src.onended = null;
        try { ch.src.disconnect(); ch.gain.disconnect(); } catch (e) { /* already gone */ }
        ch.src = null;
      }
    }

    position(id) {
      const ch = this.channels.get(id);
      if (!ch) return 0;
      if (ch.stopped || ch.done || !this.ctx) return ch.pos;
      const elapsed = Math.max(0, this.now() - ch.t0);
      if (elapsed >= ch.seg * ch.count) return ch.dur * 1000;
      return (ch.offset + (elapsed % ch.seg)) * 1000;
    }

    stop(id) {
      const ch = this.channels.get(id);
      if (!ch) return;
      if (!ch.stopped && !ch.done) {
        ch.pos = this.position(id);
        ch.stopped = true;
        const src = ch.src;
        this.disconnect(ch);
        if (src) try { src.stop(); } catch (e) { /* not started */ }
      }
      this.forget(id);
    }

    forget(id) {
      this.channels.delete(id);
      const i = this.finished.indexOf(id);
      if (i >= 0) this.finished.splice(i, 1);
    }

    setVolume(id, v) {
      const ch = this.channels.get(id);
      if (ch && ch.gain) ch.gain.gain.value = Math.min(1, Math.max(0, v || 0));
    }

    stopAll() {
      for (const id of Array.from(this.channels.keys())) this.stop(id);
      this.finished.length = 0;
    }

    setGlobalVolume(v) {
      this.volume = Math.min(1, Math.max(0, v || 0));
      if (this.master) this.master.gain.value = this.volume;
    }

    // On the game's clock: every channel whose last loop is over by now ends at once, in the
    // order they started, before any of them is handed over (the same instant for all).
    findEnded() {
      const t = this.now();
      if (t === this.lastDueCheck) return;
      this.lastDueCheck = t;
      for (const ch of this.channels.values()) {
        if (ch.stopped || ch.done || ch.src || t - ch.t0 < ch.seg * ch.count - 1e-9) continue;
        ch.done = true;
        ch.pos = ch.dur * 1000;
        this.finished.push(ch.id);
      }
    }

    // The next channel that finished its last loop, 0 when none. Called every tick.
    takeFinished() {
      if (this.pendingStops.size && this.ctx && this.ctx.currentTime >= this.nextArmCheck) {
        this.nextArmCheck = this.ctx.currentTime + 60;
        for (const ch of Array.from(this.pendingStops)) {
          try {
            if (ch.src) this.armStop(ch);
            else this.pendingStops.delete(ch);
          } catch (e) {
            // Refused even now: that loop plays on until the game stops it.
            this.pendingStops.delete(ch);
            console.error("vantor: a loop's end was refused: " + (e && e.message ? e.message : e));
          }
        }
      }
      if (this.gameClock) this.findEnded();
      const id = this.finished.shift();
      if (id === undefined) return 0;
      this.channels.delete(id);
      return id;
    }
  }

  // ---- Page services the C++ side asks for ----

  const TIME_KEY = "vantor.page.timeEn";

  class Page {
    constructor() {
      this.params = new URLSearchParams(window.location.search);
    }
    param(name) {
      const v = this.params.get(name);
      return v === null ? null : v;
    }
    browserLanguages() {
      const list = [];
      if (navigator.languages) for (const l of navigator.languages) list.push(String(l));
      if (navigator.language) list.push(String(navigator.language));
      return list.join(",");
    }
    storageGet(key) {
      try {
        return window.localStorage.getItem(key);
      } catch (e) {
        return null;
      }
    }
    storageSet(key, value) {
      try {
        window.localStorage.setItem(key, value);
        return true;
      } catch (e) {
        return false;
      }
    }
    storageRemove(key) {
      try {
        const had = window.localStorage.getItem(key) !== null;
        window.localStorage.removeItem(key);
        return had;
      } catch (e) {
        return false;
      }
    }
    // Milliseconds since the last recorded load; 0 when none is recorded.
    timeEn() {
      const v = Number(this.storageGet(TIME_KEY));
      if (!Number.isFinite(v) || v <= 0) return 0;
      return Math.max(0, Date.now() - v);
    }
    saveTimeEn() {
      return this.storageSet(TIME_KEY, String(Date.now()));
    }
    // Only ever called with addresses the C++ side checked.
    openNewTab(url) {
      try {
        const w = window.open(url, "_blank", "noopener");
        if (w) w.opener = null;
      } catch (e) { /* a blocked pop-up is no answer */ }
    }
    openGamePage(language) {
      const url = new URL(window.location.href);
      url.hash = "";
      if (language) url.searchParams.set("Language", language);
      else url.searchParams.delete("Language");
      window.location.replace(url.toString());
    }
    reload() {
      window.location.reload();
    }
  }

  // ---- Loading ----

  async function fetchWithProgress(url, onBytes) {
    const res = await fetch(url);
    if (!res.ok) throw new Error(url + ": HTTP " + res.status);
    if (!res.body || !res.body.getReader) {
      const buf = await res.arrayBuffer();
      onBytes(buf.byteLength);
      return new Uint8Array(buf);
    }
    const reader = res.body.getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      total += value.byteLength;
      onBytes(value.byteLength);
    }
    const out = new Uint8Array(total);
    let at = 0;
    for (const c of chunks) {
      out.set(c, at);
      at += c.byteLength;
    }
    return out;
  }

  // A file's address as the manifest gives it: a path inside the site (letters, digits, "._-/"),
  // no way out of it and no other site. Anything else is logged and the file's own path is used.
  function siteAddress(given, fallback, what) {
    if (given === undefined || given === null || given === "") return fallback;
    const s = String(given);
    if (/^[A-Za-z0-9._\-/]+$/.test(s) && !s.startsWith("/") && !s.split("/").includes("..")) return s;
    console.warn("vantor: " + what + " names an unusable address " + JSON.stringify(s.slice(0, 80)) +
      "; using " + fallback);
    return fallback;
  }

  // The manifest: every game file with its kind, size and group ("start" when it names none),
  // and where to fetch it: the shipped site (`make dist`) names its files by their contents and
  // says so in `url` (the game still knows each file by its path), and names the manifest itself
  // in the page's <meta name="vantor-files">.
  async function loadManifest() {
    const meta = document.querySelector('meta[name="vantor-files"]');
    const address = siteAddress(meta && meta.content, "files.json", "the page's vantor-files");
    const res = await fetch(address, { cache: "no-cache" });
    if (!res.ok) throw new Error(address + ": HTTP " + res.status);
    const manifest = await res.json();
    const files = Array.isArray(manifest.files) ? manifest.files : [];
    return files.map((f) => {
      const path = String(f.path);
      return {
        path,
        url: siteAddress(f.url, path, "files.json's entry " + path),
        kind: String(f.kind),
        group: typeof f.group === "string" && f.group ? f.group : "start",
        size: Math.max(0, Number(f.size) || 0),
      };
    });
  }

  // Fetches the files at once; onBytes counts every chunk as it arrives.
  function fetchFiles(files, onBytes) {
    return Promise.all(files.map(async (f) => {
      const bytes = await fetchWithProgress(f.url || f.path, onBytes);
      return { path: f.path, kind: f.kind, group: f.group, bytes };
    }));
  }

  // "sounds/a.wav" and "a.ogg" name the same sound file: the page matches by name, so a change
  // of format touches neither side.
  const baseName = (p) => String(p).replace(/^.*\//, "");
  const stemName = (p) => baseName(p).replace(/\.[^.]*$/, "");
  function fileForSound(files, file) {
    return files.find((s) => s.path === file || s.path === "sounds/" + file) ||
      files.find((s) => baseName(s.path) === baseName(file)) ||
      files.find((s) => stemName(s.path) === stemName(file));
  }

  // ---- The running host ----

  class Host {
    constructor(canvas, options) {
      this.canvas = canvas;
      this.options = options || {};
      this.renderer = new Renderer(canvas);
      this.renderer.onStageSize = () => this.layout();
      this.audio = new Audio();
      this.audio.onMissing = (name) => {
        const st = this.stats;
        if (st.soundsMissing.includes(name)) return;
        st.soundsMissing.push(name);
        console.warn("vantor: sound " + name + " played before its file came");
      };
      this.page = new Page();
      this.M = null;
      this.manifest = [];
      this.groups = new Map(); // name -> { files, total, loaded, complete, loading }
      this.dirty = true;
      this.running = false;
      this.stats = {
        navigationToFirstFrameMs: null,
        artLoadMs: null,
        loadedBytes: 0,
        wasmBytes: 0,
        ticks: 0,
        tickTotalMs: 0,
        tickMaxMs: 0,
        renders: 0,
        unchangedFrames: 0,
        renderTotalMs: 0,
        renderMaxMs: 0,
        drawBytes: 0,
        drawBytesMax: 0,
        groups: {}, // groups fetched after the start: name -> { bytes, files, ms }
        soundsMissing: [], // sounds the game played with no decoded file (its group not in)
      };
      window.vantorStats = this.stats;
    }

    // ---- C++ calls ----

    call(name, ...args) {
      return this.M["_" + name](...args);
    }
    withString(s, fn) {
      const M = this.M;
      const n = M.lengthBytesUTF8(s) + 1;
      const p = M._malloc(n);
      M.stringToUTF8(s, p, n);
      try {
        return fn(p);
      } finally {
        M._free(p);
      }
    }
    withStrings(strings, fn) {
      const M = this.M;
      const ptrs = strings.map((s) => {
        const n = M.lengthBytesUTF8(s) + 1;
        const p = M._malloc(n);
        M.stringToUTF8(s, p, n);
        return p;
      });
      try {
        return fn(ptrs);
      } finally {
        ptrs.forEach((p) => M._free(p));
      }
    }
    callString(name, ...args) {
      const p = this.call(name, ...args);
      return p ? this.M.UTF8ToString(p) : "";
    }

    // Groups fetched before the game starts: the start group, and the demo's art for ?demo
    // (the preview shows any symbol, so it takes every group).
    startGroups(mode) {
      if (mode === 1) return Array.from(new Set(this.manifest.map((f) => f.group)));
      return this.page.param("demo") !== null ? ["start", "demo"] : ["start"];
    }

    group(name) {
      let g = this.groups.get(name);
      if (!g) {
        const files = this.manifest.filter((f) => f.group === name);
        g = { name, files, total: files.reduce((n, f) => n + f.size, 0), loaded: 0, complete: files.length === 0, loading: null };
        this.groups.set(name, g);
      }
      return g;
    }

    async start() {
      const onProgress = this.options.onProgress || (() => {});
      const mode = this.options.mode === "preview" ? 1 : 0;
      this.manifest = await loadManifest();
      // A page that loads another module than the player's (the tests' vantor_test.js) names it:
      // its wasm lies beside it under the same name.
      const module = this.options.module;
      if (module !== undefined) {
        if (!/^[a-z_]+$/.test(module)) throw new Error("no module named " + JSON.stringify(module));
        for (const f of this.manifest) if (f.kind === "wasm") f.path = f.url = module + ".wasm";
      }
      const first = this.startGroups(mode).map((n) => this.group(n));
      const wanted = first.flatMap((g) => g.files);
      const total = wanted.reduce((n, f) => n + f.size, 0);
      let loaded = 0;
      onProgress(0, total);
      const files = await fetchFiles(wanted, (n) => {
        loaded += n;
        onProgress(loaded, Math.max(total, loaded));
      });
      for (const g of first) {
        g.loaded = g.total;
        g.artIn = true;
      }
      this.stats.loadedBytes = loaded;
      const byKind = (k) => files.filter((f) => f.kind === k);
      const wasm = byKind("wasm")[0];
      if (!wasm) throw new Error("files.json names no wasm file");
      this.stats.wasmBytes = wasm.bytes.byteLength;

      // The bundled face: the page draws with it, C++ measures with it.
      const font = byKind("font")[0];
      if (font && window.FontFace) {
        const face = new FontFace("GameFont", font.bytes.slice(0).buffer);
        await face.load();
        document.fonts.add(face);
      }

      if (typeof window.createVantorModule !== "function") throw new Error("vantor.js did not load");
      this.M = await window.createVantorModule({
        wasmBinary: wasm.bytes,
        vantorHost: this,
        print: (t) => console.log(t),
        printErr: (t) => console.warn(t),
      });

      for (const f of files) {
        if (f.kind !== "font" && f.kind !== "art") continue;
        this.addFile(f.path, f.bytes);
      }
      this.call("vantor_set_start_bytes", loaded);
      if (this.options.testBuild) this.call("vantor_set_test_build", 1);
      if (!this.call("vantor_init", mode)) throw new Error("the game did not start (see the log)");
      this.stats.artLoadMs = this.call("vantor_art_load_ms");

      // The art names its sounds and their files; each file is decoded once, before the loop
      // starts (nothing can play before the first press anyway). Sounds of later groups are
      // decoded when their group arrives.
      for (const d of this.soundDefs())
        if (!fileForSound(this.manifest, d.file)) console.warn("vantor: sound " + d.name + ": no file " + d.file);
      await this.decodeSounds(byKind("sound"));
      for (const g of first) g.complete = true;

      this.layout();
      window.addEventListener("resize", () => this.layout());
      // The box may change size without the window doing so (the preview's panels).
      if (window.ResizeObserver) new ResizeObserver(() => this.layout()).observe(this.canvas.parentElement);
      document.addEventListener("fullscreenchange", () => this.layout());

      // The test page's stepped loop (?Ticks=N, N ticks per display frame): the game holds
      // still between a test's steps and runs only the ticks the test asks for (advance()),
      // its sounds and the game's clock timed by the ticks. A player's page never reads the
      // parameter.
      if (this.options.testBuild && this.page.param("Ticks") !== null) {
        const n = Number(this.page.param("Ticks"));
        if (Number.isInteger(n) && n >= 1 && n <= 1000) {
          this.stepped = n;
          this.gameMs = 0;
          this.audio.gameClock = () => this.gameMs;
          this.call("vantor_set_tick_clock");
          // Every group of the game's files is fetched now, before the first step, so that
          // each is in when the game asks for it (as a host that read every file before the
          // start): the ticks a room's loading takes never depend on the network.
          const groups = Array.from(new Set(this.manifest.map((f) => f.group))).filter((g) => g !== "demo");
          this.stepsReady = Promise.all(groups.map((name) => {
            this.requestGroup(name);
            return this.group(name).loading;
          }));
        } else {
          console.warn("vantor: Ticks=" + this.page.param("Ticks") + " is no count of ticks from 1 to 1000: the loop runs as a player's");
        }
      }

      // A browser that keeps audio shut until the player acts would swallow the title music:
      // the page then shows the game's first frame (the loading screen) under a "click to
      // start", and that click opens audio. The game holds still meanwhile.
      const ctx = this.audio.ctx;
      if (mode === 0 && ctx && ctx.state !== "running" && this.options.waitForGesture) {
        this.tick();
        this.drawable = true;
        this.render();
        await this.options.waitForGesture();
        this.audio.unlock();
      }

      this.bindInput();
      this.running = true;
      this.drawable = true;
      this.last = performance.now();
      this.acc = 0;
      this.render();
      this.schedule();
      return this;
    }

    soundDefs() {
      let defs = [];
      try {
        defs = JSON.parse(this.callString("vantor_sound_defs") || "[]");
      } catch (e) {
        defs = [];
      }
      return (Array.isArray(defs) ? defs : []).map((d) => ({ name: String(d.name), file: String(d.file || ""), ms: Number(d.ms) }));
    }

    // Decodes the library's sounds whose files are among these, once each.
    async decodeSounds(files) {
      const sounds = [];
      for (const d of this.soundDefs()) {
        if (this.audio.has(d.name)) continue;
        const f = fileForSound(files, d.file);
        if (f) sounds.push({ name: d.name, bytes: f.bytes.buffer, ms: d.ms });
      }
      if (sounds.length) await this.audio.decodeAll(sounds);
    }

    // ---- Groups of files the game asks for after the start (js_assets_*) ----

    requestGroup(name) {
      const g = this.group(name);
      if (g.complete || g.loading) return;
      const t0 = performance.now();
      g.loaded = 0;
      g.artIn = false;
      g.loading = fetchFiles(g.files, (n) => { g.loaded += n; })
        .then(async (files) => {
          g.loaded = Math.max(g.loaded, g.total);
          for (const f of files.filter((f) => f.kind === "texts")) this.addTexts(f.bytes);
          const art = files.filter((f) => f.kind === "art");
          for (const f of art) this.addArt(f.path, f.bytes);
          if (art.length) this.artUnchecked = true;
          g.artIn = true;
          this.checkArtOnceAllIn();
          await this.decodeSounds(files.filter((f) => f.kind === "sound"));
          g.complete = true;
          g.loading = null;
          this.stats.groups[name] = { bytes: g.loaded, files: files.length, ms: performance.now() - t0 };
        })
        .catch((e) => {
          // Asking again fetches it anew; meanwhile the game waits on its loader.
          g.loading = null;
          g.artIn = false;
          if (leaving) return;
          console.error("vantor: the " + name + " files did not load: " + (e && e.message ? e.message : e));
        });
    }

    // The groups' files may name each other's symbols (the rooms place the game frame's markers,
    // the frame's pictures of a loss show the later regions' characters): the references are
    // checked once every group of the game's art is in.
    checkArtOnceAllIn() {
      if (!this.artUnchecked) return;
      const artGroups = new Set(this.manifest.filter((f) => f.kind === "art" && f.group !== "demo").map((f) => f.group));
      for (const name of artGroups) if (!this.group(name).artIn) return;
      this.artUnchecked = false;
      this.call("vantor_check_art");
    }

    groupState(name) {
      const g = this.group(name);
      return { loaded: g.loaded, total: g.total, complete: g.complete };
    }

    addArt(path, bytes) {
      const M = this.M;
      const p = M._malloc(Math.max(1, bytes.byteLength));
      M.HEAPU8.set(bytes, p);
      this.withString(path, (np) => this.call("vantor_add_art", np, p, bytes.byteLength));
      M._free(p);
    }

    // The rooms' texts, which the module does not carry (refused with a log line when they
    // are not this build's).
    addTexts(bytes) {
      const M = this.M;
      const p = M._malloc(Math.max(1, bytes.byteLength));
      M.HEAPU8.set(bytes, p);
      this.call("vantor_add_texts", p, bytes.byteLength);
      M._free(p);
    }

    addFile(path, bytes) {
      const M = this.M;
      const p = M._malloc(Math.max(1, bytes.byteLength));
      M.HEAPU8.set(bytes, p);
      this.withString(path, (np) => this.call("vantor_add_file", np, p, bytes.byteLength));
      M._free(p);
    }

    // ---- Play begins (js_request_play_screen) ----

    // Inside the player's press on Play, on a touch screen: the whole screen, then landscape,
    // where the browser allows them. What it refuses is logged, and play goes on as it is.
    requestPlayScreen() {
      if (!window.matchMedia || !window.matchMedia("(pointer: coarse)").matches) return;
      const say = (what) => (e) => console.log("vantor: " + what + ": " + (e && e.message ? e.message : e));
      const lock = () => {
        const o = window.screen && window.screen.orientation;
        if (!o || typeof o.lock !== "function") return say("no landscape lock")("not offered");
        try {
          o.lock("landscape").catch(say("no landscape lock"));
        } catch (e) {
          say("no landscape lock")(e);
        }
      };
      const el = document.documentElement;
      if (document.fullscreenElement || !document.fullscreenEnabled || typeof el.requestFullscreen !== "function") {
        lock();
        return;
      }
      try {
        el.requestFullscreen({ navigationUI: "hide" }).then(lock, (e) => {
          say("no full screen")(e);
          lock();
        });
      } catch (e) {
        say("no full screen")(e);
        lock();
      }
    }

    // ---- Layout: the stage scaled into the window, keeping its aspect ----

    layout() {
      const box = this.canvas.parentElement;
      const bw = box.clientWidth || window.innerWidth;
      const bh = box.clientHeight || window.innerHeight;
      const sw = this.renderer.stageW, sh = this.renderer.stageH;
      const k = Math.max(0.01, Math.min(bw / sw, bh / sh));
      const cssW = Math.max(1, Math.floor(sw * k)), cssH = Math.max(1, Math.floor(sh * k));
      this.canvas.style.width = cssW + "px";
      this.canvas.style.height = cssH + "px";
      const dpr = Math.min(window.devicePixelRatio || 1, 3);
      const pw = Math.max(1, Math.round(cssW * dpr));
      const ph = Math.max(1, Math.round(cssH * dpr));
      if (this.canvas.width !== pw || this.canvas.height !== ph) {
        this.canvas.width = pw;
        this.canvas.height = ph;
        this.renderer.dropCanvases();
      }
      this.renderer.s = pw / sw;
      // The game lays its inventory out for a small touch screen (a phone): it is told the CSS
      // size of a stage unit and whether the main pointer is a finger.
      if (this.M && this.M._vantor_screen) {
        const coarse = !!(window.matchMedia && window.matchMedia("(pointer: coarse)").matches);
        this.call("vantor_screen", cssH / sh, coarse ? 1 : 0);
      }
      this.dirty = true;
      this.forceDraw = true;
      if (this.M && this.drawable) this.render();
    }

    // ---- Input ----

    toStage(e) {
      const r = this.canvas.getBoundingClientRect();
      const x = ((e.clientX - r.left) / Math.max(1, r.width)) * this.renderer.stageW;
      const y = ((e.clientY - r.top) / Math.max(1, r.height)) * this.renderer.stageH;
      return [x, y];
    }

    bindInput() {
      const c = this.canvas;
      c.style.touchAction = "none";
      // The game picks its way of carrying objects by the kind of pointer: 2 a finger, 1 else.
      const device = (e) => (e.pointerType === "touch" ? 2 : 1);
      c.addEventListener("pointermove", (e) => {
        if (!e.isPrimary) return;
        const [x, y] = this.toStage(e);
        this.input(() => this.call("vantor_mouse", 0, x, y, device(e)));
      });
      c.addEventListener("pointerdown", (e) => {
        if (!e.isPrimary || e.button > 0) return;
        this.audio.unlock();
        try { c.setPointerCapture(e.pointerId); } catch (err) { /* synthetic pointer */ }
        const [x, y] = this.toStage(e);
        this.input(() => {
          this.call("vantor_mouse", 0, x, y, device(e));
          this.call("vantor_mouse", 1, x, y, device(e));
        });
        e.preventDefault();
      });
      // A lifted finger leaves nothing under it, so no button stays lit after a tap.
      const up = (e) => {
        if (!e.isPrimary || e.button > 0) return;
        const [x, y] = this.toStage(e);
        this.input(() => {
          this.call("vantor_mouse", 2, x, y, device(e));
          if (e.pointerType === "touch") this.call("vantor_mouse", 3, x, y, 0);
        });
      };
      c.addEventListener("pointerup", up);
      c.addEventListener("pointercancel", up);
      c.addEventListener("pointerleave", (e) => {
        if (!e.isPrimary || e.buttons) return; // a held press keeps its capture and its button
        this.input(() => this.call("vantor_mouse", 3, 0, 0, 0));
      });
      c.addEventListener("contextmenu", (e) => e.preventDefault());

      const key = (down) => (e) => {
        if (down) this.audio.unlock();
        if (e.ctrlKey || e.metaKey || e.altKey) return; // leave browser shortcuts alone
        const k = typeof e.key === "string" && [...e.key].length === 1 ? e.key : "";
        this.input(() => this.withString(k, (p) => this.call("vantor_key", down ? 1 : 0, e.keyCode | 0, p)));
        if ([8, 9, 32, 37, 38, 39, 40].includes(e.keyCode)) e.preventDefault();
      };
      window.addEventListener("keydown", key(true));
      window.addEventListener("keyup", key(false));
      window.addEventListener("focus", () => this.input(() => this.call("vantor_page_focus", 1)));
      window.addEventListener("blur", () => this.input(() => this.call("vantor_page_focus", 0)));
    }

    input(fn) {
      if (!this.running) return;
      fn();
      this.dirty = true;
      this.updateCursor();
      if (this.loopTimer || this.stepped) this.schedule(); // drawn at the next display frame, not the next tick
    }

    updateCursor() {
      const bits = this.call("vantor_cursor");
      const want = !(bits & 1) ? "none" : bits & 2 ? "pointer" : "default";
      if (this.canvas.style.cursor !== want) this.canvas.style.cursor = want;
    }

    // ---- Loop: ticks at the stage's rate, one render per display frame ----

    // The display frame the loop needs next: the next one when a tick is due within about two
    // of them or something waits to be drawn; else a timer wakes the loop shortly before the
    // tick, so the browser renders no display frames in which nothing can change.
    schedule() {
      if (this.loopTimer) clearTimeout(this.loopTimer);
      if (this.loopFrame) cancelAnimationFrame(this.loopFrame);
      this.loopTimer = this.loopFrame = 0;
      if (!this.running) return;
      let rate = this.call("vantor_frame_rate");
      if (!(rate > 0)) rate = 25;
      const wait = this.stepped ? (this.steps || this.dirty ? 0 : Infinity)
        : 1000 / rate - this.acc - (performance.now() - this.last);
      if (wait === Infinity) return; // stepped, nothing asked and nothing to draw
      const next = () => {
        this.loopTimer = 0;
        this.loopFrame = requestAnimationFrame((t) => {
          this.loopFrame = 0;
          this.frame(t);
        });
      };
      if (wait > 30 && !this.dirty) this.loopTimer = setTimeout(next, wait - 20);
      else next();
    }

    frame(now) {
      if (!this.running) return;
      try {
        this.step(now);
      } finally {
        this.schedule();
      }
    }

    step(now) {
      if (this.stepped) return this.runSteps();
      let dt = now - this.last;
      this.last = now;
      if (!(dt >= 0)) dt = 0;
      let rate = this.call("vantor_frame_rate");
      if (!(rate > 0)) rate = 25;
      if (dt > STALL_MS) dt = Math.min(dt, 1000 / rate);
      this.acc += dt;
      let ticks = 0;
      for (;;) {
        const interval = 1000 / rate;
        if (this.acc < interval) break;
        if (ticks >= MAX_TICKS_PER_FRAME) {
          this.acc = 0;
          break;
        }
        this.tick();
        this.acc -= interval;
        ticks++;
        rate = this.call("vantor_frame_rate");
        if (!(rate > 0)) rate = 25;
      }
      if (ticks > 0 || this.dirty || this.call("vantor_take_render_request")) this.render();
      if (ticks > 0) this.updateCursor();
    }

    // ---- The test page's stepped loop ----

    // Runs up to `max` ticks, `stepped` of them per display frame, and stops early once
    // `until()` holds (asked before each tick, as the headless driver asks); resolves to
    // { ticks, met }. One request at a time.
    advance(max, until = null) {
      if (!this.stepped) return Promise.reject(new Error("the loop is not stepped (?Ticks=N on the test page)"));
      if (this.steps) return Promise.reject(new Error("a step request is still running"));
      return Promise.resolve(this.stepsReady).then(() => new Promise((resolve, reject) => {
        if (this.steps) throw new Error("a step request is still running");
        this.steps = { left: Math.max(0, max | 0), until, ticks: 0, resolve, reject };
        this.schedule();
      }));
    }

    runSteps() {
      const job = this.steps;
      if (job) {
        try {
          for (let n = 0; n < this.stepped; n++) {
            const met = !!(job.until && job.until());
            if (met || job.left <= 0) {
              this.steps = null;
              job.resolve({ ticks: job.ticks, met });
              break;
            }
            this.tick();
            job.left--;
            job.ticks++;
          }
        } catch (e) {
          this.steps = null;
          job.reject(e);
        }
      }
      this.render();
      this.updateCursor();
    }

    tick() {
      const t0 = performance.now();
      this.call("vantor_tick");
      if (this.stepped) {
        const rate = this.call("vantor_frame_rate");
        this.gameMs += 1000 / (rate > 0 ? rate : 25);
      }
      const t = performance.now() - t0;
      const st = this.stats;
      st.ticks++;
      st.tickTotalMs += t;
      if (t > st.tickMaxMs) st.tickMaxMs = t;
    }

    // The canvas is drawn only when the frame's draw buffer changed, or when forced (a new
    // canvas size wipes it).
    render() {
      const t0 = performance.now();
      const force = this.forceDraw || this.stats.navigationToFirstFrameMs === null;
      const ptr = this.call("vantor_draw_changed", force ? 1 : 0, 1 / this.renderer.s);
      this.dirty = false;
      const st = this.stats;
      if (!ptr) {
        st.unchangedFrames++;
        return;
      }
      this.forceDraw = false;
      const size = this.call("vantor_draw_size");
      // Building the list may grow memory: take the heap view only now.
      if (size) this.renderer.replay(this.M.HEAPU8, ptr, size);
      if (this.renderer.lost) {
        // A still layer was not there to put back: the next frame is drawn whole.
        this.renderer.lost = false;
        this.forceDraw = true;
        this.dirty = true;
      }
      const t1 = performance.now();
      st.renders++;
      st.renderTotalMs += t1 - t0;
      if (t1 - t0 > st.renderMaxMs) st.renderMaxMs = t1 - t0;
      st.drawBytes = size;
      st.lastDamageRects = this.renderer.damageRects;
      if (size > st.drawBytesMax) st.drawBytesMax = size;
      if (st.navigationToFirstFrameMs === null) {
        st.navigationToFirstFrameMs = t1;
        if (this.options.onFirstFrame) this.options.onFirstFrame();
      }
    }
  }

  window.VantorHost = {
    Renderer, // for the browser tests, which replay hand-made buffers
    start(canvas, options) {
      const host = new Host(canvas, options);
      window.vantorHost = host;
      return host.start();
    },
  };
})();
