// Field shapes that the object records share and the record routine has no overload for: lists
// the records number from 1 while our classes number them from 0, display objects that are not
// clips, fields fixed when the world is built, counts kept beside their lists and fields the
// records carry but our classes do not keep. Each helper both writes and reads, like the routine.
#pragma once

#include <string>
#include <vector>

#include "save/record_sync.h"
#include "save/saved_names.h"

namespace rt {
class DisplayObject;
}

namespace save {

// A list of registered objects numbered from 1 in the record ("U&" at position 0) and from 0 in
// our class. Reading refuses a list whose position 0 names an object or whose other positions
// name none, so the list holds only registered objects.
template <class T>
void SyncFromOne(RecordSync& s, const char* name, std::vector<T*>& list) {
    std::vector<T*> one;
    if (s.isSaving()) {
        one.reserve(list.size() + 1);
        one.push_back(nullptr);
        one.insert(one.end(), list.begin(), list.end());
    }
    s.sync(name, one);
    if (!s.isLoading() || !s.ok()) return;
    if (one.empty()) {
        list.clear();
        return;
    }
    if (one[0])
        return s.fail(std::string("la lista ") + name + " tiene un objeto en la posición 0");
    for (std::size_t k = 1; k < one.size(); ++k)
        if (!one[k])
            return s.fail(std::string("la lista ") + name + " tiene un hueco en " +
                          std::to_string(k));
    list.assign(one.begin() + 1, one.end());
}

// A list of registered objects numbered from 0 in the record and in our class, refused when a
// position names none.
template <class T>
void SyncObjects(RecordSync& s, const char* name, std::vector<T*>& list) {
    std::vector<T*> read = list;
    s.sync(name, read);
    if (!s.isLoading() || !s.ok()) return;
    for (std::size_t k = 0; k < read.size(); ++k)
        if (!read[k])
            return s.fail(std::string("la lista ") + name + " tiene un hueco en " +
                          std::to_string(k));
    list = std::move(read);
}

// A list of texts numbered from 1 that our class keeps with "" at position 0: written "U&" there.
void SyncTextsFromOne(RecordSync& s, const char* name, std::vector<std::string>& list);

// A display object that need not be a clip (a box's background), and a list of them numbered
// from 1 in the record (an item's front blocks); a list position that names no clip on the
// display tree is refused.
void SyncDisplay(RecordSync& s, const char* name, rt::DisplayObject*& v);
void SyncDisplaysFromOne(RecordSync& s, const char* name, std::vector<rt::DisplayObject*>& list);

// A field that nothing changes after the world is built: reading refuses any other value.
template <class T>
void SyncBuilt(RecordSync& s, const char* name, T& field) {
    T read = field;
    s.sync(name, read);
    if (s.isLoading() && s.ok() && !(read == field))
        s.fail(std::string("el campo ") + name + " no es el del juego");
}

// A count of a built registry or list: written as it is, read back only when it is the same.
inline void SyncCount(RecordSync& s, const char* name, int count) {
    SyncBuilt(s, name, count);
}

// The count of a registry that the rooms may have grown since the game was saved (objects they
// add after all others, rooms/room_scripts.h): read back when it is no larger than built; the
// objects beyond it keep their built state. A saved game that names the `kind` of the registry
// (save/saved_names.h) is matched by name instead: the count must be its number of names.
inline void SyncGrownCount(RecordSync& s, const char* name, int count, char kind = 0) {
    int read = count;
    s.sync(name, read);
    if (!s.isLoading() || !s.ok()) return;
    const bool fits = kind && Named(kind) ? read == SavedCount(kind) : read >= 0 && read <= count;
    if (!fits) s.fail(std::string("el campo ") + name + " no es el del juego");
}

// A field of the record that our classes do not keep: written as `value`, read (its type
// checked) and dropped.
template <class T>
void SyncAbsent(RecordSync& s, const char* name, T value) {
    s.sync(name, value);
}

}  // namespace save
