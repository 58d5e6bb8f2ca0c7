#include "shell/as2.h"

#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "runtime/clip_path.h"
#include "shell/main.h"
#include "world/scene.h"

namespace {

rt::Value valueOf(rt::DisplayObject* obj) {
    if (!obj) return rt::Value();
    auto owned = obj->weak_from_this().lock();
    return owned ? rt::Value(owned) : rt::Value();
}

// The clip of the current scene, from which a path that cannot be followed is tried once more.
rt::DisplayObject* currentSceneClip() {
    const objScene* scene = Engine::world().curScene;
    return scene && scene->Movie ? scene->Movie.get() : nullptr;
}

// The walk itself is the runtime's (rt::walkPath); this adds the game's starts ("_root",
// "Main.Root", the scope or else the root) and its one retry from the current scene's clip.
rt::Value resolve(rt::DisplayObject* scope, const std::string& path, bool retried) {
    // A path holding a "/" is cut at "/" only, so its pieces may contain dots.
    const char separator = path.find('/') != std::string::npos ? '/' : '.';
    const std::vector<std::string_view> pieces = rt::splitPath(path, separator);

    rt::Value start;
    std::size_t next = 0;
    if (pieces[0] == "_root") {
        start = valueOf(As2::Root());
        next = 1;
    } else if (pieces.size() >= 2 && pieces[0] == "Main" && pieces[1] == "Root") {
        start = valueOf(As2::Root());
        next = 2;
    } else {
        if (!scope) return rt::Value();
        bool has = false;
        if (!pieces[0].empty()) scope->member(std::string(pieces[0]), &has);
        start = has ? valueOf(scope) : valueOf(As2::Root());
    }

    const rt::PathWalk walk = rt::walkPath(start, pieces, next);
    if (walk.followed) return walk.value;
    rt::DisplayObject* sceneClip = currentSceneClip();
    if (retried || !sceneClip || (scope && scope->name() == sceneClip->name())) return rt::Value();
    return resolve(sceneClip, path, true);
}

}  // namespace

rt::Value As2::eval(rt::DisplayObject* scope, const rt::Value& path, const rt::Value&) {
    if (!path.isText()) return path;
    return resolve(scope, path.text(), false);
}

rt::Clip* As2::Root() {
    if (state().StandInRoot) return state().StandInRoot;
    return Main::Root();
}
