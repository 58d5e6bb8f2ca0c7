// An object's saved record: one value text a line (see value_codec.h), in the fixed order of the
// object's fields. One routine per class both writes and reads it, so the order lives in one
// place:
//
//   void SyncSortRule(save::RecordSync& s, objSortRule& r) {
//       s.sync("ID", r.ID);
//       s.sync("Scene", r.Scene);        // an objScene*: "E%3", or "U%" for none
//       s.sync("Items", r.Items);        // a list: "A%U&#I&4#I&9"
//   }
//   std::string text = save::WriteRecord(rule, SyncSortRule);   // empty optional on failure
//   bool read = save::ReadRecord(text, rule, SyncSortRule, &error);
//
// Contract:
// - Writing: each field is EncodeValue(field, its name) and CR LF. A text that holds CR LF, a
//   list element that holds "#", or any text holding one of the saved game's record separators
//   ("#@&", "%&%", "_$#|_", "_$|#_") cannot be read back in place and fails the write.
// - Reading is strict, because a saved game is outside input: a line whose type code the field
//   cannot hold ("S%x" for a number, "I%2" for a scene), a number that is not whole for an int,
//   or a serial number no object of the registry has, fails the read with a message naming the
//   field. Too few lines fail at the first missing field; lines after the last field are ignored.
//   "U%" reads as none for pointers and clips, as the empty text for texts; a number, a flag
//   or a list never reads "U%".
// - A clip field written "DESIGN" (a clip placed under the field's own name) keeps the clip the
//   loader gave it.
// - The first failure stops the record: nothing after it is written or read. ReadRecord is not
//   all or nothing: the fields before the failure keep what was read (the load gives up anyway).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/clip.h"
#include "runtime/value.h"

class objItem;
class objScene;
class objTask;
class objFriend;
class objVoice;
class objSortRule;
class objDialog;
class objGesture;
class objMovieCharacter;
class objSceneGroup;
class objBlock;

namespace save {

// The saved game's separators between records, never inside one.
inline constexpr std::string_view SaveSeparator = "#@&";
inline constexpr std::string_view SaveIndexSeparator = "%&%";
inline constexpr std::string_view SlotFileSeparator = "_$#|_";
inline constexpr std::string_view SlotNameSeparator = "_$|#_";

// True when `text` holds a separator of the saved game or CR LF (it would shift what follows).
bool HoldsSaveSeparator(std::string_view text);

class RecordSync {
public:
    static RecordSync writer();
    static RecordSync reader(std::string_view record);

    bool isLoading() const { return loading_; }
    bool isSaving() const { return !loading_; }

    void sync(const char* name, bool& v);
    void sync(const char* name, int& v);
    void sync(const char* name, double& v);
    void sync(const char* name, std::string& v);
    // Any loose value, through the codec.
    void sync(const char* name, rt::Value& v);
    // A clip: "M%" and its dotted path from the root, "U%" for none, "DESIGN" (kept).
    void sync(const char* name, std::shared_ptr<rt::Clip>& v);
    void sync(const char* name, rt::Clip*& v);
    // Any display object (a clip, a text, a shape) by the same path: "M%", "U%" or "DESIGN".
    void sync(const char* name, rt::DisplayObject*& v);
    // References to registered objects, by serial number.
    void sync(const char* name, objItem*& v);
    void sync(const char* name, objScene*& v);
    void sync(const char* name, objTask*& v);
    void sync(const char* name, objFriend*& v);
    void sync(const char* name, objVoice*& v);
    void sync(const char* name, objSortRule*& v);
    void sync(const char* name, objDialog*& v);
    void sync(const char* name, objGesture*& v);
    void sync(const char* name, objMovieCharacter*& v);
    void sync(const char* name, objSceneGroup*& v);
    void sync(const char* name, objBlock*& v);

    // A list of any of the kinds above (one value each, no lists of lists). Every position is
    // written, position 0 of a list numbered from 1 and its gaps included; reading replaces the
    // list's contents.
    template <class T>
    void sync(const char* name, std::vector<T>& list) {
        if (!ok_) return;
        if (!loading_) {
            std::vector<std::string> elements;
            elements.reserve(list.size());
            for (T& item : list) {
                elements.push_back(element(name, item));
                if (!ok_) return;
            }
            putList(name, elements);
            return;
        }
        std::vector<std::string_view> pieces;
        if (!takeList(name, &pieces)) return;
        std::vector<T> read(pieces.size());
        for (std::size_t i = 0; i < pieces.size() && ok_; ++i)
            readElement(name, pieces[i], read[i]);
        if (ok_) list = std::move(read);
    }

    // A record's own check that failed.
    void fail(const std::string& why);
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // The record written so far.
    const std::string& text() const { return text_; }
    // Fields synced so far.
    int fields() const { return field_; }

private:
    explicit RecordSync(bool loading) : loading_(loading) {}

    // Writing: one line. Reading: the next line, or nothing (and a failure) when there is none.
    void put(const char* name, const std::string& valueText);
    std::optional<std::string_view> take(const char* name);

    template <class T>
    std::string element(const char* name, T& item) {
        RecordSync one = RecordSync::writer();
        one.elementMode_ = true;
        one.sync(name, item);
        if (!one.ok_) {
            fail(one.error_);
            return {};
        }
        return one.text_;
    }
    template <class T>
    void readElement(const char* name, std::string_view piece, T& item) {
        RecordSync one = RecordSync::reader({});
        one.elementMode_ = true;
        one.single_ = piece;
        one.hasSingle_ = true;
        one.sync(name, item);
        if (!one.ok_) fail(one.error_);
    }
    void putList(const char* name, const std::vector<std::string>& elements);
    bool takeList(const char* name, std::vector<std::string_view>* pieces);

    template <class T>
    void syncRef(const char* name, T*& v);

    bool loading_;
    bool ok_ = true;
    std::string error_;
    std::string text_;  // writing: the record; reading: a copy of its text
    // Reading: where each line lies in text_ (offset, length).
    std::vector<std::pair<std::size_t, std::size_t>> lines_;
    std::size_t next_ = 0;
    int field_ = 0;
    // A list element: coded with "&", no line end; read from `single_`.
    bool elementMode_ = false;
    bool hasSingle_ = false;
    std::string_view single_;
};

// The record of `object` through `sync`; nothing (and the message in *error) when it fails.
template <class T, class Sync>
std::optional<std::string> WriteRecord(T& object, Sync&& sync, std::string* error = nullptr) {
    RecordSync s = RecordSync::writer();
    sync(s, object);
    if (!s.ok()) {
        if (error) *error = s.error();
        return std::nullopt;
    }
    return s.text();
}

// Reads `record` into `object` through `sync`; false (and the message) when it fails.
template <class T, class Sync>
bool ReadRecord(std::string_view record, T& object, Sync&& sync, std::string* error = nullptr) {
    RecordSync s = RecordSync::reader(record);
    sync(s, object);
    if (!s.ok() && error) *error = s.error();
    return s.ok();
}

}  // namespace save
