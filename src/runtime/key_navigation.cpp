/*
 * Finds the buttons that can be chosen by key, and for each a point where a press would land on
 * it. keyTargets walks the tree under a scope and sorts what it finds into reading order, while
 * keyTargetOf examines one given object. Both probe with the stage's own picking, so a button
 * covered at all the tried points is left out.
 */
#include "runtime/key_navigation.h"

#include <algorithm>
#include <cmath>

#include "runtime/display_object.h"
#include "runtime/stage.h"

namespace rt {

namespace {

constexpr double kRowTolerance = 16;
constexpr int kSamples = 5;  // a grid of kSamples x kSamples points over the box

bool isButton(const DisplayObject& o) {
    return o.buttonMode && o.useHandCursor && o.mouseEnabled;
}

// An object not attached to this stage runs out of parents and gives false.
bool shownOnStage(const DisplayObject& o, const Stage& stage) {
    const DisplayObject* p = &o;
    for (; p && p != &stage; p = p->parent())
        if (!p->visible()) return false;
    return p == &stage;
}

// The box on the stage and a point of it where a press reaches obj: the centre first, then a
// grid over the box.
std::optional<KeyTarget> reachable(const Stage& stage, DisplayObject& obj) {
    Rect r = obj.getRect(&stage);
    // Written as !(width > 0) so that NaN is refused as well.
    if (!(r.width > 0) || !(r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y))
        return std::nullopt;
    // The box is clipped to the stage to choose points, but the target keeps the full box.
    const double x0 = std::max(0.0, r.x), y0 = std::max(0.0, r.y);
    const double x1 = std::min(stage.stageWidth(), r.right());
    const double y1 = std::min(stage.stageHeight(), r.bottom());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    auto hits = [&](double x, double y) {
        DisplayObject* hit = stage.pick(x, y);
        return hit && isWithin(hit, obj);
    };
    const Point centre{(x0 + x1) / 2, (y0 + y1) / 2};
    if (hits(centre.x, centre.y)) return KeyTarget{&obj, centre, r};
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
            // Samples lie mid-cell: a width of 100 from 0 gives 10, 30, 50, 70 and 90.
            const double x = x0 + (x1 - x0) * (i + 0.5) / kSamples;
            const double y = y0 + (y1 - y0) * (j + 0.5) / kSamples;
            if (hits(x, y)) return KeyTarget{&obj, {x, y}, r};
        }
    return std::nullopt;
}

void collect(const Stage& stage, DisplayObject& o, std::vector<KeyTarget>& out) {
    if (!o.visible()) return;
    if (isButton(o)) {
        if (auto t = reachable(stage, o)) out.push_back(*t);
        // The search ends at a button, even an unreachable one, so buttons nested in it are not
        // listed.
        return;
    }
    auto* c = o.asContainer();
    if (!c || !c->mouseChildren) return;
    for (const auto& child : c->children()) collect(stage, *child, out);
}

// Centres at 100 and 111 share row 6; 112 begins row 7.
int row(const KeyTarget& t) {
    return static_cast<int>(std::floor((t.rect.y + t.rect.height / 2) / kRowTolerance));
}

}  // namespace

// An object counts as within itself; a null o gives false.
bool isWithin(const DisplayObject* o, const DisplayObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

std::vector<KeyTarget> keyTargets(const Stage& stage, DisplayObject& scope) {
    std::vector<KeyTarget> out;
    if (!shownOnStage(scope, stage)) return out;
    collect(stage, scope, out);
    // Comparing row numbers, not distances, keeps the ordering consistent, as sorting requires.
    std::stable_sort(out.begin(), out.end(), [](const KeyTarget& a, const KeyTarget& b) {
        const int ra = row(a), rb = row(b);
        if (ra != rb) return ra < rb;
        return a.rect.x + a.rect.width / 2 < b.rect.x + b.rect.width / 2;
    });
    return out;
}

std::optional<KeyTarget> keyTargetOf(const Stage& stage, DisplayObject& scope, DisplayObject& obj) {
    if (!isWithin(&obj, scope) || !isButton(obj) || !shownOnStage(obj, stage)) return std::nullopt;
    // Inside another button, it is that one's part, not a button of its own.
    for (DisplayObject* p = obj.parent(); p && p != &stage; p = p->parent()) {
        // Tested before the scope check, so a scope that is a button hides those inside it.
        if (isButton(*p)) return std::nullopt;
        if (p == &scope) break;
    }
    return reachable(stage, obj);
}

}  // namespace rt
