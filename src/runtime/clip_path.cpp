/*
 * Follows a path of names by cutting it into views and looking each one up on the object the
 * previous one gave. resolveValue and resolvePath both go through walkPath, so they share its
 * rules.
 */
#include "runtime/clip_path.h"

#include <string>

namespace rt {

namespace {

// An object that no shared_ptr owns gives nothing here, as a Value needs shared ownership.
Value valueOf(DisplayObject* obj) {
    if (!obj) return Value();
    auto owned = obj->weak_from_this().lock();
    return owned ? Value(owned) : Value();
}

Value lookUp(const DisplayObject& on, std::string_view piece, Lookup lookup) {
    if (piece.empty()) return Value();
    const std::string name(piece);
    if (lookup == Lookup::Members) return on.member(name);
    const Container* c = on.asContainer();
    return c ? valueOf(c->getChildByName(name)) : Value();
}

}  // namespace

std::vector<std::string_view> splitPath(std::string_view path, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t end = path.find(separator);
        // At the last piece end is npos, so substr takes all that is left; "a." therefore ends
        // with an empty piece.
        pieces.push_back(path.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        path.remove_prefix(end + 1);
    }
}

PathWalk walkPath(const Value& start, const std::vector<std::string_view>& pieces,
                  std::size_t first, Lookup lookup) {
    PathWalk walk{start, true};
    for (std::size_t i = first; i < pieces.size(); ++i) {
        // Holds the object while walk.value is overwritten. A missing last piece never gets here
        // again, so followed stays true with an empty value.
        const std::shared_ptr<DisplayObject> at = walk.value.clip();
        if (!at) return PathWalk{Value(), false};
        walk.value = lookUp(*at, pieces[i], lookup);
    }
    return walk;
}

DisplayObject* resolvePath(DisplayObject* from, std::string_view path, char separator,
                           Lookup lookup) {
    // The tree or the field that named the object keeps it alive; the walk only borrowed it.
    return resolveValue(from, path, separator, lookup).clip().get();
}

Value resolveValue(DisplayObject* from, std::string_view path, char separator, Lookup lookup) {
    if (!from) return Value();
    return walkPath(valueOf(from), splitPath(path, separator), 0, lookup).value;
}

}  // namespace rt
