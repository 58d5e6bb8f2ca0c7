#include "runtime/clip.h"

#include "runtime/stage.h"

#include <cmath>

#include "runtime/button_states.h"
#include "runtime/diagnostics.h"
#include "runtime/stage.h"
#include "runtime/timeline_placement.h"

namespace rt {

namespace {

// Scripts that keep jumping each other without end are cut off here.
constexpr int kMaxScriptNesting = 64;
constexpr int kMaxScriptReruns = 100;
int scriptNesting = 0;

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double lerpAngle(double a, double b, double t) {
    double d = std::fmod(b - a, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * t;
}

const PlacementDef* findPlacement(const KeyframeDef* k, int depth, const std::string& id) {
    if (!k) return nullptr;
    for (const auto& p : k->placements)
        if (p.depth == depth && p.id == id) return &p;
    return nullptr;
}

}  // namespace

Clip::Clip() : Container(Kind::Clip) {
    clip_ = this;
}
Clip::~Clip() = default;

void Clip::bindSymbol(const SymbolDef* def, const SymbolFactory* factory) {
    def_ = def;
    factory_ = factory;
    frame_ = 1;
    // A button's states are pictures, never an animation to play through.
    buttonArt_ = hasButtonStates(def);
    playing_ = !buttonArt_;
    ++buildGeneration_;
    buildFrame(1, true);
    pendingScript_ = true;
    if (Stage* s = stage()) s->notePending();
}

int Clip::totalFrames() const {
    return def_ ? std::max(1, def_->totalFrames) : 1;
}

std::string Clip::currentLabel() const {
    if (!def_) return "";
    const TimelineScene* scene = def_->sceneOf(frame_);
    std::string best;
    for (const auto& l : def_->labels) {
        if (l.frame > frame_) break;
        if (scene && l.frame < scene->firstFrame) continue;
        best = l.name;
    }
    return best;
}

std::vector<FrameLabel> Clip::currentLabels() const {
    std::vector<FrameLabel> out;
    if (!def_) return out;
    const TimelineScene* scene = def_->sceneOf(frame_);
    for (const auto& l : def_->labels)
        if (!scene || (l.frame >= scene->firstFrame && l.frame <= scene->lastFrame))
            out.push_back(l);
    return out;
}

std::string Clip::currentSceneName() const {
    if (!def_) return "Scene1";
    const TimelineScene* s = def_->sceneOf(frame_);
    return s ? s->name : "Scene1";
}

bool Clip::hasLabel(const std::string& label) const {
    for (const auto& l : currentLabels())
        if (l.name == label) return true;
    return false;
}

int Clip::resolveLabel(const std::string& label, const std::string& sceneName) const {
    if (!def_) return 0;
    if (!sceneName.empty()) {
        const TimelineScene* s = def_->findScene(sceneName);
        if (!s) return 0;
        for (const auto& l : def_->labels)
            if (l.name == label && l.frame >= s->firstFrame && l.frame <= s->lastFrame)
                return l.frame;
        return 0;
    }
    // The current timeline scene first, then the whole timeline.
    const TimelineScene* cur = def_->sceneOf(frame_);
    if (cur)
        for (const auto& l : def_->labels)
            if (l.name == label && l.frame >= cur->firstFrame && l.frame <= cur->lastFrame)
                return l.frame;
    for (const auto& l : def_->labels)
        if (l.name == label) return l.frame;
    return 0;
}

bool Clip::gotoAndStop(int frame) {
    return jump(frame, false);
}
bool Clip::gotoAndPlay(int frame) {
    return jump(frame, true);
}

bool Clip::gotoAndStop(const std::string& label, const std::string& scene) {
    const int f = resolveLabel(label, scene);
    return f > 0 && jump(f, false);
}

bool Clip::gotoAndPlay(const std::string& label, const std::string& scene) {
    const int f = resolveLabel(label, scene);
    return f > 0 && jump(f, true);
}

void Clip::addFrameScript(int frame, FrameScript script) {
    if (frame < 1) return;
    if (script)
        scripts_[frame] = std::move(script);
    else
        scripts_.erase(frame);
}

bool Clip::jump(int frame, bool play) {
    // Handlers that run while the frame builds may remove this clip from its parent.
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    frame = std::max(1, std::min(frame, totalFrames()));
    playing_ = play;
    if (frame == frame_) {
        // The frame already shows: its script does not run again, unless it has not run yet.
        if (pendingScript_ && !inScript_) runFrameScript();
        return true;
    }
    frame_ = frame;
    const unsigned generation = ++buildGeneration_;
    buildFrame(frame, true);
    // A handler jumped elsewhere while this frame was being built: that jump ran its own
    // scripts already.
    if (generation != buildGeneration_ || frame_ != frame) return true;
    pendingScript_ = true;
    runScriptsAfterJump();
    return true;
}

// Children the jump created run their first-frame scripts first, then this clip's new frame.
// From inside this clip's own script, the new frame's script waits until that one returns.
void Clip::runScriptsAfterJump() {
    struct Walk {
        static void run(Container& c) {
            for (int i = 0; i < c.numChildren(); ++i) {
                DisplayObjectPtr child = c.childAt(i);
                if (auto* cc = child->asContainer()) run(*cc);
                if (auto* clip = child->asClip())
                    if (clip->hasPendingScript()) clip->runPendingScript();
            }
        }
    };
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    Walk::run(*this);
    if (!inScript_ && pendingScript_) runFrameScript();
}

bool Clip::runPendingScript() {
    if (!pendingScript_ || inScript_) return false;
    runFrameScript();
    return true;
}

void Clip::runFrameScript() {
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    if (scriptNesting >= kMaxScriptNesting) {
        reportProblem("frame scripts nest too deeply at '" + name_ + "' frame " +
                      std::to_string(frame_) + "; script skipped");
        pendingScript_ = false;
        return;
    }
    for (int run = 0; pendingScript_; ++run) {
        pendingScript_ = false;
        if (run >= kMaxScriptReruns) {
            reportProblem("frame scripts of '" + name_ + "' keep jumping; stopped at frame " +
                          std::to_string(frame_));
            return;
        }
        playFrameSounds();
        auto it = scripts_.find(frame_);
        if (it == scripts_.end()) return;
        FrameScript script = it->second;  // the script may replace itself
        inScript_ = true;
        ++scriptNesting;
        script();
        --scriptNesting;
        inScript_ = false;
    }
}

void Clip::playFrameSounds() {
    if (!def_ || def_->sounds.empty()) return;
    Stage* on = stage();
    if (!on || !on->onFrameSound) return;
    for (const FrameSound& s : def_->sounds)
        if (s.frame == frame_) on->onFrameSound(*this, s.sound);
}

void Clip::advance() {
    // A frame whose script has not run yet (a clip made since the last tick) shows first.
    if (!playing_ || !def_ || pendingScript_) return;
    const int total = totalFrames();
    if (total <= 1) return;
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    const int next = frame_ >= total ? 1 : frame_ + 1;
    // Within one keyframe nothing new is placed: a child that code removed stays removed
    // until a keyframe places it again (or the playhead wraps or jumps).
    const bool sameKeyframe = next > frame_ && def_->keyframeAt(next) == def_->keyframeAt(frame_);
    frame_ = next;
    ++buildGeneration_;
    buildFrame(next, !sameKeyframe);
    pendingScript_ = true;
}

void Clip::buildFrame(int frame, bool placeMissing) {
    if (!def_) return;
    const unsigned generation = buildGeneration_;
    const KeyframeDef* key = def_->keyframeAt(frame);
    const KeyframeDef* next = def_->nextKeyframe(key);

    // Placements that ended go; the ones that continue stay with their code-set state.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        if (!c->placement.fromTimeline) continue;
        if (!findPlacement(key, c->placement.depth, c->placement.id)) removeChild(c);
    }
    if (!key) return;

    for (const PlacementDef& p : key->placements) {
        double x = p.x, y = p.y, sx = p.scaleX, sy = p.scaleY, rot = p.rotation, a = p.alpha;
        if (p.tween && next) {
            if (const PlacementDef* q = findPlacement(next, p.depth, p.id)) {
                const double t = double(frame - key->frame) / double(next->frame - key->frame);
                x = lerp(p.x, q->x, t);
                y = lerp(p.y, q->y, t);
                sx = lerp(p.scaleX, q->scaleX, t);
                sy = lerp(p.scaleY, q->scaleY, t);
                rot = lerpAngle(p.rotation, q->rotation, t);
                a = lerp(p.alpha, q->alpha, t);
            }
        }
        DisplayObject* existing = nullptr;
        for (const auto& c : children_)
            if (c->placement.fromTimeline && c->placement.depth == p.depth &&
                c->placement.id == p.id) {
                existing = c.get();
                break;
            }
        if (existing) {
            existing->applyTimelineState(x, y, sx, sy, rot, a, p.visible);
            continue;
        }
        if (!placeMissing) continue;
        DisplayObjectPtr made = makePlacementObject(p, factory_);
        if (!made) continue;
        made->setName(placementName(p));
        made->placement.fromTimeline = true;
        made->placement.depth = p.depth;
        made->placement.id = p.id;
        made->applyTimelineState(x, y, sx, sy, rot, a, p.visible);
        // Among the timeline's children by depth; children that code added keep their
        // places, and those above the timeline's stay above.
        int index = -1, afterLast = 0;
        for (int i = 0; i < numChildren(); ++i) {
            const auto& pl = children_[i]->placement;
            if (!pl.fromTimeline) continue;
            if (pl.depth > p.depth) {
                index = i;
                break;
            }
            afterLast = i + 1;
        }
        if (index < 0) index = afterLast;
        addChildAt(made, index);
        if (generation != buildGeneration_) return;  // a handler jumped this clip meanwhile
    }
}

}  // namespace rt
