/*
 * Converts text lists and display objects between the shape the classes hold and the one the
 * record carries. Writing builds temporary values and passes them to the record routine. Reading
 * fills a temporary first, checks it and only then replaces the caller's field, so a refused value
 * leaves that field unchanged.
 */
#include "save/record_fields.h"

#include "runtime/display_object.h"
#include "runtime/value.h"

namespace save {

namespace {

// The object must already be owned by a shared_ptr, or shared_from_this() throws; null becomes an
// empty value.
rt::Value displayValue(rt::DisplayObject* object) {
    return object ? rt::Value(object->shared_from_this()) : rt::Value();
}

// The display object a read value names; false (and the record failed) for any other value.
bool displayOf(RecordSync& s, const char* name, const rt::Value& value, rt::DisplayObject** out) {
    if (value.isEmpty()) {
        *out = nullptr;
        return true;
    }
    if (!value.isClip() || !value.clip()) {
        s.fail(std::string("el campo ") + name + " no nombra un clip");
        return false;
    }
    *out = value.clip().get();  // the display tree keeps it
    return true;
}

}  // namespace

void SyncTextsFromOne(RecordSync& s, const char* name, std::vector<std::string>& list) {
    if (s.isSaving()) {
        std::vector<rt::Value> values;
        values.reserve(list.size());
        // Position 0 is written empty whatever the list holds there.
        for (std::size_t k = 0; k < list.size(); ++k)
            values.push_back(k == 0 ? rt::Value() : rt::Value(list[k]));
        s.sync(name, values);
        return;
    }
    std::vector<std::string> read;
    s.sync(name, read);
    if (!s.ok()) return;
    // An empty record still gives a list with "" at position 0, which users of the list count on.
    if (read.empty()) read.emplace_back();
    if (!read[0].empty())
        return s.fail(std::string("la lista ") + name + " tiene un texto en la posición 0");
    list = std::move(read);
}

void SyncDisplay(RecordSync& s, const char* name, rt::DisplayObject*& v) {
    rt::Value value = displayValue(v);
    s.sync(name, value);
    if (!s.isLoading() || !s.ok()) return;
    rt::DisplayObject* read = nullptr;
    if (displayOf(s, name, value, &read)) v = read;
}

void SyncDisplaysFromOne(RecordSync& s, const char* name, std::vector<rt::DisplayObject*>& list) {
    std::vector<rt::Value> values;
    if (s.isSaving()) {
        // The extra empty value shifts every object up by one: list[0] goes to position 1.
        values.emplace_back();
        for (rt::DisplayObject* object : list) values.push_back(displayValue(object));
    }
    s.sync(name, values);
    if (!s.isLoading() || !s.ok()) return;
    std::vector<rt::DisplayObject*> read;
    for (std::size_t k = 0; k < values.size(); ++k) {
        rt::DisplayObject* object = nullptr;
        if (!displayOf(s, name, values[k], &object)) return;
        if (k == 0 && object)
            return s.fail(std::string("la lista ") + name + " tiene un clip en la posición 0");
        if (k > 0 && !object)
            return s.fail(std::string("la lista ") + name + " nombra un clip que no está");
        if (k > 0) read.push_back(object);
    }
    list = std::move(read);
}

}  // namespace save
