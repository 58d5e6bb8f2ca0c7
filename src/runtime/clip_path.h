// Dotted clip paths: "mcPresentation.btnMainJugar", the one way the runtime follows a path of
// names from a display object.
//
// Contract:
// - A path is cut at every separator into pieces; each piece is looked up on the object reached
//   so far: with Lookup::Members a field of that name first, else the first child of that name
//   (DisplayObject::member); with Lookup::Children only children, by instance name.
// - An empty piece ("a..b", ".a", "a.", "") names nothing: an empty name is never looked up.
// - A piece looked up on something that is not a display object (nothing, a number, a text, an
//   object of the game) cannot be followed; with Lookup::Children a display object that is not a
//   container has no children either.
// - Nothing is created, changed or reported; a missing piece gives nothing, never a crash.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/value.h"

namespace rt {

enum class Lookup { Members, Children };

// The pieces of a path, cut at every separator: "a.b" gives {"a", "b"}, "a..b" {"a", "", "b"},
// "" one empty piece. The views point into `path`.
std::vector<std::string_view> splitPath(std::string_view path, char separator = '.');

// Where a walk ended.
struct PathWalk {
    Value value;           // what the last piece named; nothing when it was missing
    bool followed = true;  // false when a piece before the last reached no display object
};

// Walks pieces[first...] from `start`; no pieces left gives `start` itself.
PathWalk walkPath(const Value& start, const std::vector<std::string_view>& pieces,
                  std::size_t first = 0, Lookup lookup = Lookup::Members);

// The display object at `path` below `from`, or nullptr.
DisplayObject* resolvePath(DisplayObject* from, std::string_view path, char separator = '.',
                           Lookup lookup = Lookup::Members);

// The value at `path` below `from` (a field's value when the last piece names a field), or
// nothing.
Value resolveValue(DisplayObject* from, std::string_view path, char separator = '.',
                   Lookup lookup = Lookup::Members);

}  // namespace rt
