// Typed look-ups of named children by dotted path ("mcPresentation.btnMainJugar"), and the
// small things done to what they find: show, hide, arm as a button. `find` is for children that
// may be absent; `require` is for children the code cannot do without: a missing one writes one
// clear line in the development log ("WARNING: no existe <path> en <parent>") and gives nullptr,
// so the caller goes on without the feature.
#pragma once

#include <functional>
#include <string>

#include "runtime/display_object.h"
#include "runtime/events.h"

namespace game {

// The object at `path` below `parent` (children only), or nullptr.
rt::DisplayObject* findChild(rt::DisplayObject* parent, const std::string& path);

template <class T = rt::DisplayObject>
T* find(rt::DisplayObject* parent, const std::string& path) {
    return dynamic_cast<T*>(findChild(parent, path));
}

// As find, and a log line when nothing of that type is there.
rt::DisplayObject* requireChild(rt::DisplayObject* parent, const std::string& path);
template <class T = rt::DisplayObject>
T* require(rt::DisplayObject* parent, const std::string& path) {
    T* found = dynamic_cast<T*>(findChild(parent, path));
    if (!found) requireChild(parent, path);
    return found;
}

// Sets the visibility of the child at `path` when there is one; true when there was.
bool show(rt::DisplayObject* parent, const std::string& path, bool visible = true);
inline bool hide(rt::DisplayObject* parent, const std::string& path) {
    return show(parent, path, false);
}

// Makes the required child at `path` a button: hand cursor, the mouse on it and not on its
// children, and its clicks heard under `key` (one listener per key: arming again keeps the first).
// The child, or nullptr.
rt::DisplayObject* arm(rt::DisplayObject* parent, const std::string& path, const std::string& key,
                       std::function<void(rt::Event&)> onClick);

}  // namespace game
