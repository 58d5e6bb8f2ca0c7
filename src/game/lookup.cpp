/*
 * Finds display objects by a dotted path of child names and does the small jobs wanted on them.
 * findChild does the search for all the others; requireChild adds a log line when it comes back
 * empty. show builds on the first and arm on the second, so a missing child ends in false or
 * nullptr, and only arm leaves a trace of it in the log.
 */
#include "game/lookup.h"

#include <utility>

#include "game/context.h"
#include "runtime/clip_path.h"

namespace game {

rt::DisplayObject* findChild(rt::DisplayObject* parent, const std::string& path) {
    return rt::resolvePath(parent, path, '.', rt::Lookup::Children);
}

rt::DisplayObject* requireChild(rt::DisplayObject* parent, const std::string& path) {
    rt::DisplayObject* found = findChild(parent, path);
    if (!found)
        WriteLog("WARNING: no existe " + path + " en " +
                 (parent ? (parent->name().empty() ? std::string("(sin nombre)") : parent->name())
                         : std::string("(nada)")));
    return found;
}

bool show(rt::DisplayObject* parent, const std::string& path, bool visible) {
    rt::DisplayObject* c = findChild(parent, path);
    if (c) c->setVisible(visible);
    return c != nullptr;
}

rt::DisplayObject* arm(rt::DisplayObject* parent, const std::string& path, const std::string& key,
                       std::function<void(rt::Event&)> onClick) {
    rt::DisplayObject* c = requireChild(parent, path);
    // requireChild has already logged the miss, so leaving quietly is enough here.
    if (!c) return nullptr;
    c->buttonMode = true;
    c->useHandCursor = true;
    c->mouseEnabled = true;
    if (rt::Container* box = c->asContainer()) box->mouseChildren = false;
    c->addEventListener(rt::event::CLICK, key, std::move(onClick));
    return c;
}

}  // namespace game
