#include "runtime/stage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/button_states.h"
#include "runtime/key_navigation.h"

namespace rt {

namespace {

// Key codes of the keys that work the buttons.
constexpr int kTab = 9, kEnter = 13, kShift = 16, kSpace = 32;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// A handle that keeps an object alive while handlers run, where something owns it; objects
// made on the stack (a test's stage) are simply pointed at.
std::shared_ptr<DisplayObject> hold(DisplayObject& o) {
    if (auto owned = o.weak_from_this().lock()) return owned;
    return std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(), &o);
}

bool isParked(const DisplayObject& o) {
    const Container* c = o.asContainer();
    return c && c->parked();
}

// The walks below go through containers only: every clip is one, and leaves hold nothing.

// The clips under c outside parked containers, parents before children, in child order.
void collectClips(const Container& c, std::vector<Clip*>& out) {
    for (const auto& child : c.children()) {
        Container* cc = child->asContainer();
        if (!cc || cc->parked()) continue;
        if (Clip* clip = cc->asClip()) out.push_back(clip);
        if (!cc->children().empty()) collectClips(*cc, out);
    }
}

// The same clips children first: the order frame scripts run in.
void collectClipsPostOrder(const Container& c, std::vector<Clip*>& out) {
    for (const auto& child : c.children()) {
        Container* cc = child->asContainer();
        if (!cc || cc->parked()) continue;
        if (!cc->children().empty()) collectClipsPostOrder(*cc, out);
        if (Clip* clip = cc->asClip()) out.push_back(clip);
    }
}

enum class PickKind { Miss, Unclaimed, Hit };
struct PickResult {
    PickKind kind = PickKind::Miss;
    DisplayObject* target = nullptr;
};

bool insideMask(const DisplayObject& o, Point stagePt) {
    auto m = o.mask();
    return !m || m->hitTestPoint(stagePt.x, stagePt.y, true);
}

// What pickIn refuses before it looks at where the object is: checked first, so that no
// matrix is made for the many objects it passes over.
bool mayPick(const DisplayObject& o) {
    if (!o.visible()) return false;
    const Container* c = o.asContainer();
    return !c || o.mouseEnabled || c->mouseChildren;
}

PickResult pickIn(DisplayObject& o, Point stagePt, const Matrix& m) {
    if (!mayPick(o)) return {};
    auto* c = o.asContainer();
    if (!insideMask(o, stagePt)) return {};
    if (c) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            DisplayObject& child = **it;
            if (!mayPick(child)) continue;  // a miss
            const PickResult r = pickIn(child, stagePt, m * child.matrix());
            if (r.kind == PickKind::Miss) continue;
            if (!c->mouseChildren) return {PickKind::Hit, &o};  // mouseEnabled, see above
            if (r.kind == PickKind::Hit) return r;
            return o.mouseEnabled ? PickResult{PickKind::Hit, &o} : r;
        }
    }
    if (!m.invertible()) return {};
    if (!o.hitContent(m.inverted().apply(stagePt))) return {};
    // Shapes and other leaves are claimed by the nearest interactive container above them.
    const bool interactive = c || o.kind() == Kind::Text || o.kind() == Kind::Button;
    if (interactive && o.mouseEnabled) return {PickKind::Hit, &o};
    return {PickKind::Unclaimed, nullptr};
}

}  // namespace

// Keeps what leaves the stage alive while the walks' lists point at it.
struct HoldRemoved {
    explicit HoldRemoved(Stage& s) : stage(s) { ++stage.holding_; }
    ~HoldRemoved() {
        if (--stage.holding_ == 0 && !stage.graveyard_.empty()) {
            std::vector<DisplayObjectPtr> gone;
            gone.swap(stage.graveyard_);
        }
    }
    HoldRemoved(const HoldRemoved&) = delete;
    HoldRemoved& operator=(const HoldRemoved&) = delete;
    Stage& stage;
};

Stage::Stage(double width, double height)
    : Container(Kind::Container), width_(width), height_(height) {
    isStage_ = true;
    name_ = "stage";
}
Stage::~Stage() = default;

bool Stage::setFrameRate(double fps) {
    if (!std::isfinite(fps) || fps <= 0) return false;
    frameRate_ = std::min(fps, 1000.0);
    return true;
}

void Stage::noteFrameListener(DisplayObject& o) {
    if (&o == this) return;  // the stage hears its own frame events without the list
    std::weak_ptr<DisplayObject> w = o.weak_from_this();
    if (w.expired()) return;  // only objects owned by the tree can be on the stage
    for (const auto& known : frameListeners_)
        if (!known.owner_before(w) && !w.owner_before(known)) return;
    frameListeners_.push_back(std::move(w));
}

void Stage::listClips() {
    if (listed_ == structure_) {
#ifndef NDEBUG
        // Debug builds hold the lists to the walks they stand in for: a change of the
        // containers that was not noted would leave them stale.
        std::vector<Clip*> pre, post;
        if (!parked()) {
            collectClips(*this, pre);
            collectClipsPostOrder(*this, post);
        }
        if (pre != preOrder_ || post != postOrder_) {
            std::fprintf(stderr, "stage: the lists of clips missed a change of the tree\n");
            std::abort();
        }
#endif
        return;
    }
    preOrder_.clear();
    postOrder_.clear();
    if (!parked()) {
        collectClips(*this, preOrder_);
        collectClipsPostOrder(*this, postOrder_);
    }
    listed_ = structure_;
}

void Stage::dispatchBroadcast(const char* name) {
    const std::string type = name;  // made once, not at every listener
    listening_.clear();
    if (hasEventListener(type)) listening_.push_back({hold(*this), {}});
    std::size_t kept = 0;
    for (std::size_t i = 0; i < frameListeners_.size(); ++i) {
        std::shared_ptr<DisplayObject> o = frameListeners_[i].lock();
        if (!o || o->stage() != this ||
            !(o->hasEventListener(event::ENTER_FRAME) || o->hasEventListener(event::EXIT_FRAME)))
            continue;  // drops out of the list
        if (kept != i) frameListeners_[kept] = frameListeners_[i];
        ++kept;
        if (!o->hasEventListener(type)) continue;
        Listening l{o, {}};
        bool parked = false;
        for (DisplayObject* at = o.get(); at->parent(); at = at->parent()) {
            if (isParked(*at)) {
                parked = true;
                break;
            }
            l.path.push_back(at->parent()->getChildIndex(at));
        }
        if (parked) continue;
        std::reverse(l.path.begin(), l.path.end());
        listening_.push_back(std::move(l));
    }
    frameListeners_.resize(kept);
    // The order of the tree: an object's path of child indices before its children's.
    std::stable_sort(listening_.begin(), listening_.end(),
                     [](const Listening& a, const Listening& b) { return a.path < b.path; });
    // Handlers may change the list and the tree: they run over this snapshot of it.
    std::vector<std::shared_ptr<DisplayObject>> all;
    all.reserve(listening_.size());
    for (auto& l : listening_) all.push_back(std::move(l.object));
    listening_.clear();
    for (auto& o : all) {
        // A handler that ran before may have removed this one.
        if (!o->hasEventListener(type)) continue;
        Event e;
        e.type = type;
        e.target = o.get();
        e.currentTarget = o.get();
        o->invokeListeners(e);
    }
}

void Stage::tick() {
    ++ticks_;
    dispatchBroadcast(event::ENTER_FRAME);

    // The buffers are taken out while in use, so that anything the handlers run again (a tick
    // or an input from inside a script) works on buffers of its own; what leaves the stage
    // meanwhile stays alive until the walks are done.
    std::vector<Clip*> clips;
    clips.swap(clips_);
    {
        HoldRemoved keepRemoved(*this);
        listClips();
        clips.assign(preOrder_.begin(), preOrder_.end());
        // A clip that an earlier one's new frame took off the stage does not move (only a child
        // leaving a container can do that: until one does, every clip is still on the stage).
        const unsigned removals = removals_;
        for (Clip* clip : clips)
            if (removals_ == removals || clip->stage() == this) clip->advance();
    }
    clips.clear();
    clips_.swap(clips);

    // Scripts may make new clips whose first frames then want their scripts too: the tree is
    // walked again only when a clip with a script to run has come onto the stage since.
    std::vector<std::weak_ptr<Clip>> pending;
    pending.swap(pending_);
    for (int pass = 0; pass < 4; ++pass) {
        const unsigned notes = pendingNotes_;
        listClips();
        for (Clip* clip : postOrder_)
            if (clip->hasPendingScript())
                pending.push_back(std::static_pointer_cast<Clip>(hold(*clip)));
        bool ran = false;
        const unsigned gone = removals_;
        for (auto& w : pending) {
            auto clip = w.lock();
            if (clip && (removals_ == gone || clip->stage() == this) && clip->hasPendingScript())
                ran = clip->runPendingScript() || ran;
        }
        pending.clear();
        if (!ran || pendingNotes_ == notes) break;
    }
    pending_.swap(pending);

    dispatchBroadcast(event::EXIT_FRAME);
    // Things move and appear under a pointer that stands still.
    if (pointerSeen_) updateHover(mouseX_, mouseY_);
    syncButtonStates();
}

DisplayObject* Stage::pick(double x, double y) const {
    const Point p{x, y};
    const auto& kids = children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (!mayPick(**it)) continue;  // a miss
        const PickResult r = pickIn(**it, p, (*it)->matrix());
        if (r.kind == PickKind::Hit) return r.target;
        if (r.kind == PickKind::Unclaimed) return nullptr;
    }
    return nullptr;
}

void dispatchEvent(DisplayObject& target, Event& e) {
    // The path is fixed before any handler runs, so handlers that move objects cannot loop it.
    std::vector<std::shared_ptr<DisplayObject>> path;
    path.push_back(hold(target));
    if (e.bubbles)
        for (DisplayObject* p = target.parent(); p; p = p->parent()) path.push_back(hold(*p));
    e.target = &target;
    for (auto& o : path) {
        e.currentTarget = o.get();
        const Point local = o->globalToLocal({e.stageX, e.stageY});
        e.localX = local.x;
        e.localY = local.y;
        o->invokeListeners(e);
        if (e.propagationStopped) break;
    }
}

void Stage::dispatchMouse(const char* type, DisplayObject* target, double x, double y) {
    Event e;
    e.type = type;
    e.bubbles = true;
    e.stageX = x;
    e.stageY = y;
    dispatchEvent(target ? *target : *this, e);
}

void Stage::updateHover(double x, double y) {
    setHover(pick(x, y), x, y);
}

void Stage::setHover(DisplayObject* now, double x, double y) {
    auto before = hover_.lock();
    if (before.get() == now) return;
    // Roll events go to each object the pointer left or entered, without bubbling.
    auto chain = [](DisplayObject* o) {
        std::vector<std::shared_ptr<DisplayObject>> v;
        for (; o; o = o->parent()) v.push_back(hold(*o));
        return v;
    };
    const auto oldChain = chain(before.get()), newChain = chain(now);
    auto inChain = [](const std::vector<std::shared_ptr<DisplayObject>>& v, DisplayObject* o) {
        for (const auto& e : v)
            if (e.get() == o) return true;
        return false;
    };
    // An object that left the stage hears nothing more from the pointer.
    if (before && before->stage() == this) {
        dispatchMouse(event::MOUSE_OUT, before.get(), x, y);
        for (const auto& o : oldChain)
            if (!inChain(newChain, o.get()) && o.get() != this) {
                Event e;
                e.type = event::ROLL_OUT;
                e.stageX = x;
                e.stageY = y;
                dispatchEvent(*o, e);
            }
    }
    hover_ = now ? now->weak_from_this() : std::weak_ptr<DisplayObject>();
    if (now) {
        dispatchMouse(event::MOUSE_OVER, now, x, y);
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
            if (!inChain(oldChain, it->get()) && it->get() != this) {
                Event e;
                e.type = event::ROLL_OVER;
                e.stageX = x;
                e.stageY = y;
                dispatchEvent(**it, e);
            }
    }
}

void Stage::mouseMove(double x, double y) {
    pointerSeen_ = true;
    mouseX_ = x;
    mouseY_ = y;
    updateHover(x, y);
    dispatchMouse(event::MOUSE_MOVE, pick(x, y), x, y);
    syncButtonStates();
}

void Stage::mouseDown(double x, double y) {
    pointerSeen_ = true;
    mouseX_ = x;
    mouseY_ = y;
    updateHover(x, y);
    DisplayObject* target = pick(x, y);
    pressed_ = target ? target->weak_from_this() : weak_from_this();
    pressHeld_ = true;
    // The mouse takes over from the keyboard.
    if (!keyPressing_) {
        keyFocus_.reset();
        keyFocusRing_.reset();
    }
    if (onButtonPress)
        if (DisplayObject* button = buttonAt(x, y)) onButtonPress(*button);
    dispatchMouse(event::MOUSE_DOWN, target, x, y);
    syncButtonStates();
}

void Stage::mouseUp(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    updateHover(x, y);
    DisplayObject* target = pick(x, y);
    dispatchMouse(event::MOUSE_UP, target, x, y);
    // A click is a press and a release on the same object.
    auto pressed = pressed_.lock();
    pressed_.reset();
    pressHeld_ = false;
    DisplayObject* releasedOn = target ? target : this;
    if (pressed && pressed.get() == releasedOn &&
        (releasedOn == this || releasedOn->stage() == this))
        dispatchMouse(event::CLICK, target, x, y);
    syncButtonStates();
}

void Stage::mouseLeave() {
    pointerSeen_ = false;
    setHover(nullptr, mouseX_, mouseY_);
    syncButtonStates();
}

void Stage::syncButtonStates() {
    checkKeyFocus();
    // A state's frame script may send input that syncs again: the nested sync walks its own.
    std::vector<Clip*> clips;
    clips.swap(buttons_);
    HoldRemoved keepRemoved(*this);
    listClips();
    for (Clip* clip : preOrder_)
        if (showsButtonStates(*clip)) clips.push_back(clip);
    const auto hover = hover_.lock();
    const auto pressed = pressed_.lock();
    const auto keyed = keyFocus_.lock();
    const unsigned removals = removals_;
    for (Clip* clip : clips) {
        // An earlier state's frame may have taken this one off the stage (only a child leaving
        // a container can: until one does, every button listed is still on the stage).
        if ((removals_ != removals && clip->stage() != this) || !showsButtonStates(*clip)) continue;
        const bool over = (hover && clip->contains(hover.get())) ||
                          (keyed && (isWithin(keyed.get(), *clip) || isWithin(clip, *keyed)));
        const bool pressedOnIt = pressHeld_ && pressed && clip->contains(pressed.get());
        showButtonState(*clip, buttonStateFor(over, pressedOnIt, pressHeld_));
    }
    clips.clear();
    buttons_.swap(clips);
}

void Stage::keyDown(int keyCode, const std::string& key) {
    if (keyCode == kShift) shiftHeld_ = true;
    Event e;
    e.type = event::KEY_DOWN;
    e.bubbles = true;
    e.keyCode = keyCode;
    e.key = key;
    DisplayObject* f = focus();
    dispatchEvent(f ? *f : *this, e);
    navigateByKey(keyCode);
}

// The focused button stays while it is one of the scope's buttons; its ring follows it.
void Stage::checkKeyFocus() {
    auto keyed = keyFocus_.lock();
    DisplayObject* scope = keyed && keyNavigationScope ? keyNavigationScope() : nullptr;
    std::optional<KeyTarget> t;
    if (keyed && scope && scope->stage() == this) t = keyTargetOf(*this, *scope, *keyed);
    if (!t) {
        if (keyFocusRing_) requestRender();
        keyFocus_.reset();
        keyFocusRing_.reset();
        return;
    }
    if (!keyFocusRing_ || keyFocusRing_->x != t->rect.x || keyFocusRing_->y != t->rect.y ||
        keyFocusRing_->width != t->rect.width || keyFocusRing_->height != t->rect.height)
        requestRender();
    keyFocusRing_ = t->rect;
}

void Stage::navigateByKey(int keyCode) {
    int step = 0;
    switch (keyCode) {
        case kTab:
            step = shiftHeld_ ? -1 : 1;
            break;
        case kLeft:
        case kUp:
            step = -1;
            break;
        case kRight:
        case kDown:
            step = 1;
            break;
        case kEnter:
        case kSpace:
            break;
        default:
            return;
    }
    DisplayObject* scope = keyNavigationScope ? keyNavigationScope() : nullptr;
    if (!scope || scope->stage() != this) return;
    const std::shared_ptr<DisplayObject> keep = hold(*scope);
    if (step == 0) {
        // A press where the pointer would press it; the focus stays on the button.
        auto keyed = keyFocus_.lock();
        if (!keyed) return;
        const auto t = keyTargetOf(*this, *scope, *keyed);
        if (!t) return;
        keyPressing_ = true;
        mouseMove(t->at.x, t->at.y);
        mouseDown(t->at.x, t->at.y);
        mouseUp(t->at.x, t->at.y);
        keyPressing_ = false;
        requestRender();
        return;
    }
    const std::vector<KeyTarget> targets = keyTargets(*this, *scope);
    if (targets.empty()) return;
    const int n = static_cast<int>(targets.size());
    int at = -1;
    const auto keyed = keyFocus_.lock();
    for (int i = 0; i < n; ++i)
        if (targets[i].object == keyed.get()) at = i;
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    keyFocus_ = targets[next].object->weak_from_this();
    keyFocusRing_ = targets[next].rect;
    syncButtonStates();
    requestRender();
}

DisplayObject* Stage::keyFocus() const {
    auto k = keyFocus_.lock();
    return k && k->stage() == this ? k.get() : nullptr;
}

void Stage::keyUp(int keyCode, const std::string& key) {
    if (keyCode == kShift) shiftHeld_ = false;
    Event e;
    e.type = event::KEY_UP;
    e.bubbles = true;
    e.keyCode = keyCode;
    e.key = key;
    DisplayObject* f = focus();
    dispatchEvent(f ? *f : *this, e);
}

DisplayObject* Stage::focus() const {
    auto f = focus_.lock();
    return f && f->stage() == this ? f.get() : nullptr;
}

void Stage::setFocus(DisplayObject* obj) {
    const std::shared_ptr<DisplayObject> keep = obj ? hold(*obj) : nullptr;
    auto before = focus_.lock();
    if (before.get() == obj) return;
    if (before) {
        Event e;
        e.type = event::FOCUS_OUT;
        e.bubbles = true;
        e.relatedObject = obj;
        dispatchEvent(*before, e);
    }
    focus_ = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>();
    if (obj) {
        Event e;
        e.type = event::FOCUS_IN;
        e.bubbles = true;
        e.relatedObject = before.get();
        dispatchEvent(*obj, e);
    }
}

DisplayObject* Stage::buttonAt(double x, double y) const {
    for (DisplayObject* o = pick(x, y); o; o = o->parent())
        if (o->buttonMode && o->useHandCursor) return o;
    return nullptr;
}

bool Stage::handCursor() const {
    return cursor == "button" || buttonAt(mouseX_, mouseY_) != nullptr;
}

}  // namespace rt
