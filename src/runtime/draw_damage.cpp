#include "runtime/draw_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

// The buffer carries floats: two doubles that encode alike draw alike.
uint32_t bits(double v) {
    const float f = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    }
    void add(double v) { add(static_cast<uint64_t>(bits(v))); }
    void add(const Matrix& m) {
        add(m.a);
        add(m.b);
        add(m.c);
        add(m.d);
        add(m.tx);
        add(m.ty);
    }
    void add(std::string_view s) {
        add(static_cast<uint64_t>(s.size()));
        for (unsigned char ch : s) add(static_cast<uint64_t>(ch));
    }
};

void addPath(Hash& h, const ShapeItem& item) {
    h.add(static_cast<uint64_t>(item.pathId));
    if (item.pathId != 0) return;
    // No id: the path is sent with every use, so its content is what counts.
    h.add(static_cast<uint64_t>(item.path.evenOdd));
    for (const PathCommand& p : item.path.commands) {
        h.add(static_cast<uint64_t>(p.op));
        h.add(p.x);
        h.add(p.y);
        h.add(p.x1);
        h.add(p.y1);
        h.add(p.x2);
        h.add(p.y2);
    }
}

void addFill(Hash& h, const Fill& f) {
    h.add(static_cast<uint64_t>(f.kind));
    h.add(static_cast<uint64_t>(f.rgb));
    h.add(f.alpha);
    h.add(f.p0.x);
    h.add(f.p0.y);
    h.add(f.p1.x);
    h.add(f.p1.y);
    h.add(f.radius);
    for (const GradientStop& s : f.stops) {
        h.add(s.offset);
        h.add(static_cast<uint64_t>(s.rgb));
        h.add(s.alpha);
    }
}

void addStroke(Hash& h, const Stroke& s) {
    h.add(s.width);
    h.add(static_cast<uint64_t>(s.rgb));
    h.add(s.alpha);
    h.add(static_cast<uint64_t>(s.cap));
    h.add(static_cast<uint64_t>(s.join));
}

Rect grow(const Rect& r, double dx, double dy) {
    return Rect{r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

Rect intersect(const Rect& a, const Rect& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    if (!(x1 > x0) || !(y1 > y0)) return Rect{};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect unite(const Rect& a, const Rect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return Rect{x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

double area(const Rect& r) {
    return r.isEmpty() ? 0 : r.width * r.height;
}

bool holds(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

constexpr uint32_t kAgeCap = 1u << 30;

// A box that is not finite reaches everywhere.
Rect finiteOr(const Rect& r, const Rect& everywhere) {
    if (std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
        std::isfinite(r.height))
        return r;
    return everywhere;
}

}  // namespace

Rect DamageTracker::pathBox(const ShapeItem& item) {
    if (item.pathId == 0) return item.path.bounds();
    auto [it, fresh] = pathBoxes_.try_emplace(item.pathId);
    if (fresh) it->second = item.path.bounds();
    return it->second;
}

void DamageTracker::buildUnits(const DrawList& list, double pixel) {
    current_.clear();
    currentAt_.clear();
    glowBoxes_.clear();
    const Rect stage{0, 0, list.width, list.height};

    struct ClipFrame {
        uint64_t chain;
        Rect box;
    };
    struct GlowFrame {
        Hash hash;
        Rect box;
        uint32_t first;
        Rect clipBox;
        double growX, growY;
    };
    std::vector<ClipFrame> clips{{0, stage}};
    std::vector<GlowFrame> glows;

    auto emit = [&](uint64_t hash, const Rect& box, uint32_t first, uint32_t last) {
        currentAt_[hash].push_back(static_cast<uint32_t>(current_.size()));
        current_.push_back(Unit{hash, box, first, last});
    };

    const auto& cmds = list.commands;
    for (uint32_t i = 0; i < cmds.size(); ++i) {
        const DrawCommand& c = cmds[i];
        Hash h;
        h.add(static_cast<uint64_t>(c.type));
        Rect box;
        switch (c.type) {
            case DrawCommand::Type::PushClip: {
                const size_t first = std::min<size_t>(c.clipFirst, list.clipPaths.size());
                const size_t n = std::min<size_t>(c.clipCount, list.clipPaths.size() - first);
                Rect region;
                for (size_t k = first; k < first + n; ++k) {
                    const ClipPath& p = list.clipPaths[k];
                    if (!p.item) continue;
                    addPath(h, *p.item);
                    h.add(p.matrix);
                    region = unite(region, p.matrix.transformRect(pathBox(*p.item)));
                }
                region = finiteOr(grow(region, pixel, pixel), stage);
                Hash chain;
                chain.add(clips.back().chain);
                chain.add(h.h);
                clips.push_back({chain.h, intersect(region, clips.back().box)});
                if (!glows.empty()) glows.back().hash.add(h.h);
                continue;
            }
            case DrawCommand::Type::PopClip:
                if (clips.size() > 1) clips.pop_back();
                if (!glows.empty()) glows.back().hash.add(static_cast<uint64_t>(c.type));
                continue;
            case DrawCommand::Type::PushGlow: {
                GlowFrame g{Hash{}, Rect{}, i, clips.back().box, 0, 0};
                g.hash.add(clips.back().chain);
                g.hash.add(static_cast<uint64_t>(c.glow.color));
                g.hash.add(c.glow.alpha);
                g.hash.add(c.glow.blurX);
                g.hash.add(c.glow.blurY);
                g.hash.add(c.glow.strength);
                // The halo reaches half the blur out (the host's rings), and a pixel more.
                g.growX = std::max(0.0, c.glow.blurX) / 2 + 2 * pixel;
                g.growY = std::max(0.0, c.glow.blurY) / 2 + 2 * pixel;
                glows.push_back(g);
                continue;
            }
            case DrawCommand::Type::PopGlow: {
                if (glows.empty()) continue;
                GlowFrame g = glows.back();
                glows.pop_back();
                Rect out = g.box.isEmpty() ? Rect{} : grow(g.box, g.growX, g.growY);
                out = finiteOr(out, stage);
                // The host's work on the glow: all of its halo, also where a clip hides it
                // (what lies under the clip's edge lights what shows).
                glowBoxes_.push_back({g.first, out});
                out = intersect(out, g.clipBox);
                if (!glows.empty()) {
                    glows.back().hash.add(g.hash.h);
                    glows.back().box = unite(glows.back().box, out);
                } else {
                    emit(g.hash.h, out, g.first, i);
                }
                continue;
            }
            case DrawCommand::Type::Fill:
                if (!c.item) continue;
                addPath(h, *c.item);
                addFill(h, c.item->fill);
                box = c.matrix.transformRect(pathBox(*c.item));
                break;
            case DrawCommand::Type::Stroke: {
                if (!c.item) continue;
                addPath(h, *c.item);
                addStroke(h, c.item->stroke);
                // Miter joins reach 3 half-widths out at most (the replayer's limit).
                const double w = std::max(0.0, c.item->stroke.width) * 1.5;
                box = c.matrix.transformRect(grow(pathBox(*c.item), w, w));
                break;
            }
            case DrawCommand::Type::Rect:
                h.add(c.rect.x);
                h.add(c.rect.y);
                h.add(c.rect.width);
                h.add(c.rect.height);
                h.add(static_cast<uint64_t>(c.outline));
                h.add(static_cast<uint64_t>(c.rgb));
                box = c.matrix.transformRect(c.outline ? grow(c.rect, 1, 1) : c.rect);
                break;
            case DrawCommand::Type::Text:
                h.add(c.x);
                h.add(c.baseline);
                h.add(c.size);
                h.add(static_cast<uint64_t>(c.bold));
                h.add(static_cast<uint64_t>(c.rgb));
                h.add(list.textOf(c));
                // Glyphs are only known to the host: a line is held by its field's clip.
                box = stage;
                break;
        }
        h.add(c.matrix);
        h.add(c.alpha);
        h.add(clips.back().chain);
        box = intersect(finiteOr(grow(box, 2 * pixel, 2 * pixel), stage), clips.back().box);
        if (!glows.empty()) {
            glows.back().hash.add(h.h);
            glows.back().box = unite(glows.back().box, box);
        } else {
            emit(h.h, box, i, i);
        }
    }
    // In the order of the pushes (an inner glow ends first).
    std::sort(glowBoxes_.begin(), glowBoxes_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

void DamageTracker::addDamage(const Rect& r) {
    if (!r.isEmpty()) damage_.push_back(r);
}

void DamageTracker::mergeRects(std::vector<Rect>& rects) const {
    // Two rectangles whose union covers little more than the two of them become one
    // (overlapping ones may stay apart: the host clips to their union).
    const double slack = 4 * pixel_ * pixel_ + 64;
    auto close = [slack](const Rect& a, const Rect& b) {
        return area(unite(a, b)) <= area(a) + area(b) + slack;
    };
    // Each box joins the first rectangle it fits with, then the rectangles among themselves.
    std::vector<Rect> out;
    for (const Rect& r : rects) {
        bool joined = false;
        for (Rect& o : out)
            if (close(o, r)) {
                o = unite(o, r);
                joined = true;
                break;
            }
        if (!joined) out.push_back(r);
        if (out.size() > 256) {  // scattered everywhere: one box around it all
            Rect all;
            for (const Rect& q : rects) all = unite(all, q);
            rects.assign(1, all);
            return;
        }
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size() && !merged; ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                if (!close(out[i], out[j])) continue;
                out[i] = unite(out[i], out[j]);
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
    }
    rects.swap(out);
    // Then the pair that grows least, until few enough are left.
    while (rects.size() > kMaxRects) {
        size_t bi = 0, bj = 1;
        double best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const double cost =
                    area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || cost < best) {
                    best = cost;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

void DamageTracker::findStillRuns(const DrawList& list) {
    runs_.clear();
    unitRun_.assign(current_.size(), -1);
    const auto& cmds = list.commands;
    const double worth = kLayerShare * list.width * list.height;

    // The list is cut where no clip is open: a unit outside every clip, or a whole clip group
    // with the units inside it. Runs of such pieces whose units all stood still are candidates.
    Run run;
    Hash hash;
    bool open = false;
    auto close = [&] {
        if (open && run.value >= worth) {
            run.hash = hash.h;
            runs_.push_back(run);
        }
        open = false;
    };
    auto piece = [&](uint32_t first, uint32_t last, uint32_t unitBegin, uint32_t unitEnd) {
        for (uint32_t u = unitBegin; u < unitEnd; ++u)
            if (current_[u].age < kStillFrames) return close();
        if (!open) {
            run = Run{};
            run.first = first;
            run.unitBegin = unitBegin;
            run.base = first == 0;
            hash = Hash{};
            hash.add(static_cast<uint64_t>(run.base));
            if (run.base) hash.add(static_cast<uint64_t>(list.background));
            open = true;
        }
        run.last = last;
        run.unitEnd = unitEnd;
        for (uint32_t u = unitBegin; u < unitEnd; ++u) {
            hash.add(current_[u].hash);
            run.value += area(current_[u].box);
            run.box = unite(run.box, current_[u].box);
        }
    };
    uint32_t u = 0, groupFirst = 0, groupUnit = 0;
    int depth = 0;
    for (uint32_t k = 0; k < cmds.size(); ++k) {
        if (u < current_.size() && current_[u].first == k) {
            const uint32_t last = current_[u].last;
            ++u;
            if (depth == 0) piece(k, last, u - 1, u);
            k = last;
            continue;
        }
        const auto t = cmds[k].type;
        if (t == DrawCommand::Type::PushClip) {
            if (depth++ == 0) {
                groupFirst = k;
                groupUnit = u;
            }
        } else if (t == DrawCommand::Type::PopClip) {
            if (depth == 0)
                close();  // a pop without its push: never part of a layer
            else if (--depth == 0)
                piece(groupFirst, k, groupUnit, u);
        } else if (depth == 0) {
            piece(k, k, u, u);  // draws nothing (an empty fill)
        }
    }
    if (depth > 0) open = false;  // an unclosed clip: what came before it stays unlayered
    close();

    // The most valuable runs get the layers, kept in drawing order.
    if (runs_.size() > kMaxLayers) {
        std::stable_sort(runs_.begin(), runs_.end(),
                         [](const Run& a, const Run& b) { return a.value > b.value; });
        runs_.resize(kMaxLayers);
        std::sort(runs_.begin(), runs_.end(),
                  [](const Run& a, const Run& b) { return a.first < b.first; });
    }
    for (size_t r = 0; r < runs_.size(); ++r) {
        for (uint32_t k = runs_[r].unitBegin; k < runs_[r].unitEnd; ++k)
            unitRun_[k] = static_cast<int32_t>(r);
        // A layer that holds this run already.
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (slot.held && slot.hash == runs_[r].hash && slot.lastUse != frames_) {
                slot.lastUse = frames_;
                runs_[r].slot = static_cast<int>(i);
                break;
            }
        }
    }
}

int DamageTracker::slotFor(const Run& run) {
    if (run.slot >= 0) return run.slot;
    // A free layer, else the one unused longest (never one this frame uses).
    int best = -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.lastUse == frames_ && s.held) continue;
        if (!s.held) {
            best = static_cast<int>(i);
            break;
        }
        if (best < 0 || s.lastUse < slots_[static_cast<size_t>(best)].lastUse)
            best = static_cast<int>(i);
    }
    if (best < 0) return -1;
    slots_[static_cast<size_t>(best)] = Slot{true, run.hash, frames_};
    return best;
}

bool DamageTracker::growInPlace(std::vector<Rect>& rects, double stageArea) const {
    // Commands drawn outside a layer that reach out of the rectangles would be drawn over
    // pixels that stand: the rectangles grow over them, unless that costs too much.
    double start = 0;
    for (const Rect& r : rects) start += area(r);
    const double budget =
        std::min(kFullShare * stageArea, std::max(2 * start, start + 0.02 * stageArea));
    const double reach = 1.01 * pixel_;
    std::vector<Rect> add;
    for (int pass = 0; pass < 8; ++pass) {
        add.clear();
        for (size_t u = 0; u < current_.size(); ++u) {
            if (unitRun_[u] >= 0) continue;
            const Rect& b = current_[u].box;
            bool hit = false, inside = false;
            for (const Rect& r : rects) {
                if (holds(r, b)) {
                    inside = true;
                    break;
                }
                if (b.intersects(grow(r, reach, reach))) hit = true;
            }
            if (hit && !inside) add.push_back(b);
        }
        if (add.empty()) return true;
        rects.insert(rects.end(), add.begin(), add.end());
        mergeRects(rects);
        double total = 0;
        for (const Rect& r : rects) total += area(r);
        if (total > budget) return false;
    }
    return false;
}

void DamageTracker::markKept(const DrawList& list, Damage& out) {
    const size_t n = list.commands.size();
    std::vector<Rect> reach;
    for (const Rect& r : out.rects) reach.push_back(grow(r, 1.01 * pixel_, 1.01 * pixel_));
    auto reaches = [&](const Rect& box) {
        for (const Rect& r : reach)
            if (box.intersects(r)) return true;
        return false;
    };

    if (out.full) {
        out.keep.assign(n, 1);
    } else if (!out.rects.empty()) {
        // Every unit outside a layer that reaches into a rectangle (as the host rounds it out
        // to its pixels).
        for (size_t u = 0; u < current_.size(); ++u) {
            if (unitRun_[u] >= 0 || !reaches(current_[u].box)) continue;
            std::fill(out.keep.begin() + current_[u].first, out.keep.begin() + current_[u].last + 1,
                      1);
        }
        // A clip is replayed when anything inside it is.
        std::vector<std::pair<uint32_t, bool>> open;
        for (uint32_t k = 0; k < n; ++k) {
            const auto t = list.commands[k].type;
            if (t == DrawCommand::Type::PushClip) {
                open.push_back({k, out.keep[k] != 0});
            } else if (t == DrawCommand::Type::PopClip) {
                if (open.empty()) continue;
                const auto [push, any] = open.back();
                open.pop_back();
                if (any || out.keep[k]) {
                    out.keep[push] = out.keep[k] = 1;
                    if (!open.empty()) open.back().second = true;
                }
            } else if (out.keep[k] && !open.empty()) {
                open.back().second = true;
            }
        }
    } else {
        return;  // nothing to draw
    }

    // The layers the frame needs: drawn from their commands when the host does not hold them.
    for (const Run& run : runs_) {
        std::fill(out.keep.begin() + run.first, out.keep.begin() + run.last + 1, 0);
        if (!out.full && !reaches(run.box)) continue;
        const int slot = slotFor(run);
        if (slot < 0) {  // cannot happen: fewer runs than layers; drawn as commands then
            std::fill(out.keep.begin() + run.first, out.keep.begin() + run.last + 1, 1);
            continue;
        }
        LayerUse use;
        use.slot = static_cast<uint32_t>(slot);
        use.first = run.first;
        use.last = run.last;
        use.draw = run.slot < 0;
        use.base = run.base;
        if (use.draw) std::fill(out.keep.begin() + run.first, out.keep.begin() + run.last + 1, 1);
        out.layers.push_back(use);
    }
}

void DamageTracker::update(const DrawList& list, double pixel, bool force, Damage& out) {
    if (!(pixel > 0) || !std::isfinite(pixel)) pixel = 1;
    ++frames_;
    buildUnits(list, pixel);
    const size_t n = list.commands.size();
    out.rects.clear();
    out.layers.clear();
    out.inPlace = false;
    out.keep.assign(n, 0);
    out.glowBoxes = glowBoxes_;
    const bool sameFrame = havePrevious_ && list.width == width_ && list.height == height_ &&
                           list.background == background_ && pixel == pixel_;
    out.full = force || !sameFrame;
    // The host's layers were drawn for another canvas (a forced frame: it was resized or wiped).
    if (out.full) dropLayers();
    pixel_ = pixel;

    damage_.clear();
    if (sameFrame) {
        // Matched in order, the rest is damage: a unit that went, came, changed or moved in
        // the drawing order (skipped over on one side). A matched unit grows a frame older.
        std::vector<Unit>& P = previous_;
        std::vector<Unit>& C = current_;
        auto nextAt = [](const std::unordered_map<uint64_t, std::vector<uint32_t>>& at,
                         uint64_t hash, uint32_t from) -> int64_t {
            auto it = at.find(hash);
            if (it == at.end()) return -1;
            auto pos = std::lower_bound(it->second.begin(), it->second.end(), from);
            return pos == it->second.end() ? -1 : static_cast<int64_t>(*pos);
        };
        uint32_t i = 0, j = 0;
        while (i < P.size() && j < C.size()) {
            if (P[i].hash == C[j].hash) {
                C[j].age = std::min(P[i].age + 1, kAgeCap);
                ++i;
                ++j;
                continue;
            }
            const int64_t k = nextAt(previousAt_, C[j].hash, i);  // C[j] further on in P
            const int64_t l = nextAt(currentAt_, P[i].hash, j);   // P[i] further on in C
            const int64_t skipP = k < 0 ? -1 : k - i, skipC = l < 0 ? -1 : l - j;
            if (skipP >= 0 && (skipC < 0 || skipP <= skipC)) {
                for (; i < k; ++i) addDamage(P[i].box);
            } else if (skipC >= 0) {
                for (; j < l; ++j) addDamage(C[j].box);
            } else {
                addDamage(P[i++].box);
                addDamage(C[j++].box);
            }
        }
        for (; i < P.size(); ++i) addDamage(P[i].box);
        for (; j < C.size(); ++j) addDamage(C[j].box);
    }
    findStillRuns(list);

    if (!out.full) {
        mergeRects(damage_);
        const double stageArea = list.width * list.height;
        double total = 0;
        for (const Rect& r : damage_) total += area(r);
        if (total > kFullShare * stageArea) {
            out.full = true;
        } else {
            out.rects = damage_;
            if (!out.rects.empty()) {
                std::vector<Rect> grown = out.rects;
                if (growInPlace(grown, stageArea)) {
                    out.rects.swap(grown);
                    out.inPlace = true;
                }
            }
        }
    }
    markKept(list, out);

    std::swap(previous_, current_);
    std::swap(previousAt_, currentAt_);
    havePrevious_ = true;
    width_ = list.width;
    height_ = list.height;
    background_ = list.background;
    // Path ids name one content for good; the cache only needs a bound.
    if (pathBoxes_.size() > 200000) pathBoxes_.clear();
}

}  // namespace rt
