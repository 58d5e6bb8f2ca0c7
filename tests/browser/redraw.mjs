// The page's drawing checked against itself, in any engine (playwright-core's and puppeteer-core's
// pages share what is used here): a frame drawn in part, from still layers and the commands that
// changed, against the same frame drawn whole, and the canvas calls of frames that draw nothing.

// A still layer put back under or over what is drawn again blends its translucent edges in
// another order than drawing them one by one: a channel may round 1 or 2 levels apart.
export const REDRAW_TOLERANCE = 3;

// Draws the frame as the page does (a tick first unless told not to), then the same frame whole
// over it on the same canvas (a canvas of its own may rasterise edges another way), and compares
// every channel: how many differ, by how much at worst, where (stage box), and what the frame
// used (rectangles, layers). The canvas keeps the whole frame, which is what it showed.
export function redrawDiff(page, { tick = true, tolerance = REDRAW_TOLERANCE } = {}) {
  return page.evaluate(
    ([tick, tolerance]) => {
      const host = window.vantorHost;
      const M = host.M;
      if (tick) host.tick();
      host.render();
      const damage = JSON.parse(M.UTF8ToString(M._vantor_debug_damage()));
      const c = host.canvas;
      const ctx = c.getContext("2d");
      const a = ctx.getImageData(0, 0, c.width, c.height).data;
      const incremental = c.toDataURL();
      const ptr = M._vantor_debug_draw_full();
      const size = M._vantor_debug_draw_full_size();
      host.renderer.replay(M.HEAPU8, ptr, size);
      const b = ctx.getImageData(0, 0, c.width, c.height).data;
      let differ = 0, over = 0, worst = 0, x0 = 1e9, y0 = 1e9, x1 = -1, y1 = -1;
      for (let k = 0; k < a.length; k++) {
        const d = Math.abs(a[k] - b[k]);
        if (!d) continue;
        differ++;
        if (d > worst) worst = d;
        if (d <= tolerance) continue;
        over++;
        const px = (k >> 2) % c.width, py = Math.floor((k >> 2) / c.width);
        x0 = Math.min(x0, px); y0 = Math.min(y0, py); x1 = Math.max(x1, px); y1 = Math.max(y1, py);
      }
      const s = host.renderer.s;
      return {
        differ, over, worst,
        where: over ? [x0, y0, x1, y1].map((v) => Math.round(v / s)) : null,
        partial: window.vantorStats.lastDamageRects > 0,
        layers: (damage.layers || []).length,
        shots: over ? { incremental, full: c.toDataURL() } : null,
      };
    },
    [tick, tolerance],
  );
}

// Counts every call on a 2D context of the page from now on (window.canvasCalls).
export function countCanvasCalls(page) {
  return page.evaluate(() => {
    if (window.canvasCalls !== undefined) return;
    window.canvasCalls = 0;
    const proto = CanvasRenderingContext2D.prototype;
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (!d || typeof d.value !== "function" || name === "constructor") continue;
      const fn = d.value;
      proto[name] = function (...a) {
        window.canvasCalls++;
        return fn.apply(this, a);
      };
    }
  });
}

// Over n display frames: how many drew nothing, and the canvas calls made in those.
export function stillFrames(page, n = 60) {
  return page.evaluate(
    (n) => new Promise((ok) => {
      const st = window.vantorStats;
      const out = { still: 0, stillCalls: 0, frames: 0 };
      let last = { calls: window.canvasCalls, renders: st.renders };
      const step = () => {
        const now = { calls: window.canvasCalls, renders: st.renders };
        if (now.renders === last.renders) {
          out.still++;
          out.stillCalls += now.calls - last.calls;
        }
        last = now;
        if (++out.frames < n) requestAnimationFrame(step);
        else ok(out);
      };
      requestAnimationFrame(step);
    }),
    n,
  );
}
