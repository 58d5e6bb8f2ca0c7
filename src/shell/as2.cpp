#include "shell/as2.h"

#include <vector>

#include "engine/text.h"
#include "shell/main.h"

namespace {

rt::Value valueOf(rt::DisplayObject* obj) {
    if (!obj) return rt::Value();
    auto owned = obj->weak_from_this().lock();
    return owned ? rt::Value(owned) : rt::Value();
}

// SEAM: the clip of the current scene (`Movie` of `Engine::world().curScene`), from which a path
// that cannot be followed is tried once more. Nothing until the scene model exists.
rt::DisplayObject* currentSceneClip() {
    return nullptr;
}

// A piece looked up on a value: a display object yields its field or named child, or nothing
// when it has neither. Anything else cannot carry members: `ok` turns false.
rt::Value lookUp(const rt::Value& on, const std::string& piece, bool& ok) {
    auto obj = on.clip();
    if (!obj) {
        ok = false;
        return rt::Value();
    }
    ok = true;
    return obj->member(piece);
}

rt::Value resolve(rt::DisplayObject* scope, const std::string& path, bool retried) {
    std::vector<std::string> pieces = text::Split(path, "/");
    if (pieces.size() == 1) pieces = text::Split(path, ".");

    rt::Value at;
    std::size_t next = 0;
    if (pieces[0] == "_root") {
        at = valueOf(As2::Root());
        next = 1;
    } else if (pieces.size() >= 2 && pieces[0] == "Main" && pieces[1] == "Root") {
        at = valueOf(As2::Root());
        next = 2;
    } else {
        if (!scope) return rt::Value();
        bool has = false;
        scope->member(pieces[0], &has);
        at = has ? valueOf(scope) : valueOf(As2::Root());
    }

    for (; next < pieces.size(); ++next) {
        bool ok = true;
        at = lookUp(at, pieces[next], ok);
        if (ok) continue;
        rt::DisplayObject* sceneClip = currentSceneClip();
        if (retried || !sceneClip || (scope && scope->name() == sceneClip->name()))
            return rt::Value();
        return resolve(sceneClip, path, true);
    }
    return at;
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
