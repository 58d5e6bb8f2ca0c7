/*
 * Turns an object's fields into saved text and back, one line a field, through overloads that
 * serve both directions. When writing, an overload hands its value text to put; when reading, it
 * gets the next line from take, checks the type code and sets the field. Lines carry no field
 * names, so reading must make the same calls in the same order as writing. Lists run each element
 * through a nested RecordSync in element mode, and the pieces are joined or cut here. After a
 * failure put adds nothing and take returns nothing.
 */
#include "save/record_sync.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "save/saved_names.h"
#include "save/value_codec.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/dialog_blocks.h"
#include "ui/interface_state.h"
#include "ui/voices.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/scene_group.h"
#include "world/sort_rule.h"
#include "world/world_state.h"

namespace save {

namespace {

constexpr std::string_view kDesign = "DESIGN";

// A value's text for messages: cut when long.
std::string shown(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "...'";
}

// Each registered kind: its letter in a saved value and its registry.
template <class T>
struct RefKind;

// Gives a type its letter and registry. The letters are part of the saved format and must stay
// distinct from each other and from the value codes B, N, S, A, U and M, since the letter alone
// tells a reader what a number refers to. The primary template has no body, so a reference to an
// unlisted type does not compile.
#define VANTOR_REF_KIND(Type, Letter, RegistryExpr)                            \
    template <>                                                                \
    struct RefKind<Type> {                                                     \
        static constexpr char code = Letter;                                   \
        static const game::Registry<Type>* registry() { return RegistryExpr; } \
    };

// The block registry lives inside BlockAdmin, which may be null; syncRef then refuses a block
// reference instead of following a null pointer.
const game::Registry<objBlock>* blocks() {
    const auto& admin = Engine::ui().BlockAdmin;
    return admin ? &admin->Blocks : nullptr;
}

VANTOR_REF_KIND(objItem, 'I', &Engine::world().Items)
VANTOR_REF_KIND(objScene, 'E', &Engine::world().Scenes)
VANTOR_REF_KIND(objTask, 'T', &Engine::tasks().Tasks)
VANTOR_REF_KIND(objFriend, 'F', &Engine::tasks().Friends)
VANTOR_REF_KIND(objVoice, 'V', &Engine::ui().Voices)
VANTOR_REF_KIND(objSortRule, 'L', &Engine::world().SortRules)
VANTOR_REF_KIND(objDialog, 'D', &Engine::ui().VoiceDialogs)
VANTOR_REF_KIND(objGesture, 'G', &Engine::ui().Gestures)
VANTOR_REF_KIND(objMovieCharacter, 'O', &Engine::world().MovieCharacters)
VANTOR_REF_KIND(objSceneGroup, 'Z', &Engine::world().SceneGroups)
VANTOR_REF_KIND(objBlock, 'K', blocks())
#undef VANTOR_REF_KIND

}  // namespace

bool HoldsSaveSeparator(std::string_view text) {
    for (std::string_view sep : {SaveSeparator, SaveIndexSeparator, SlotFileSeparator,
                                 SlotNameSeparator, SaveUtil::SaveLineBreak})
        if (text.find(sep) != std::string_view::npos) return true;
    return false;
}

RecordSync RecordSync::writer() {
    return RecordSync(false);
}

RecordSync RecordSync::reader(std::string_view record) {
    RecordSync s(true);
    s.text_ = std::string(record);
    const std::string_view text = s.text_;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find(SaveUtil::SaveLineBreak, at);
        // The piece after the last line end is not a line.
        if (end == std::string_view::npos) break;
        // Offsets are kept rather than views because the object is returned by value: moving a
        // short std::string can change where its characters lie, which would leave views dangling.
        s.lines_.emplace_back(at, end - at);
        at = end + SaveUtil::SaveLineBreak.size();
    }
    return s;
}

void RecordSync::fail(const std::string& why) {
    if (!ok_) return;  // the first failure is the one reported
    ok_ = false;
    error_ = why;
}

// The check runs on the whole value text, code included, because a separator can form across the
// join: the text "&%x" is harmless alone, but as "S%&%x" it holds "%&%". "#" is refused only in an
// element, so "a#b" can be saved as a field but not inside a list.
void RecordSync::put(const char* name, const std::string& valueText) {
    // Counted even after a failure, so fields() tells how many fields were attempted, not how many
    // were written or read.
    ++field_;
    if (!ok_) return;
    if (elementMode_) {
        if (valueText.find(SaveUtil::ArrayItemSeparator) != std::string::npos ||
            HoldsSaveSeparator(valueText))
            return fail(std::string("el elemento de ") + name + " " + shown(valueText) +
                        " tiene un separador");
        text_ += valueText;
        return;
    }
    if (HoldsSaveSeparator(valueText))
        return fail(std::string("el campo ") + name + " " + shown(valueText) +
                    " tiene un separador");
    text_ += valueText;
    text_ += SaveUtil::SaveLineBreak;
}

// The returned view points into text_, or for an element into the text of the enclosing reader, so
// it must not outlive that record. Reading never changes text_, which keeps earlier views valid.
std::optional<std::string_view> RecordSync::take(const char* name) {
    ++field_;
    if (!ok_) return std::nullopt;
    if (elementMode_) {
        if (!hasSingle_) {
            fail(std::string("falta un elemento de ") + name);
            return std::nullopt;
        }
        // An element holds a single value; clearing the flag makes a second sync on the same
        // element fail instead of reading it twice.
        hasSingle_ = false;
        return single_;
    }
    if (next_ >= lines_.size()) {
        fail(std::string("falta el campo ") + name + " (" + std::to_string(field_) + ")");
        return std::nullopt;
    }
    const auto [at, length] = lines_[next_++];
    return std::string_view(text_).substr(at, length);
}

namespace {

char separatorFor(bool element) {
    return element ? SaveUtil::ArrayValueSeparator : SaveUtil::ValueSeparator;
}

std::string wrongType(const char* name, std::string_view line) {
    return std::string("el campo ") + name + " no puede tener " + shown(line);
}

}  // namespace

void RecordSync::sync(const char* name, bool& v) {
    const char sep = separatorFor(elementMode_);
    if (!loading_) return put(name, std::string("B") + sep + (v ? "t" : "f"));
    const auto line = take(name);
    if (!line) return;
    const auto t = SaveUtil::SplitValueText(*line, sep);
    if (t.code != "B") return fail(wrongType(name, *line));
    v = t.payload != "f";
}

void RecordSync::sync(const char* name, double& v) {
    const char sep = separatorFor(elementMode_);
    if (!loading_) return put(name, std::string("N") + sep + SaveUtil::NumberText(v));
    const auto line = take(name);
    if (!line) return;
    const auto t = SaveUtil::SplitValueText(*line, sep);
    if (t.code != "N") return fail(wrongType(name, *line));
    v = SaveUtil::ReadNumber(t.payload);
}

// Goes through the double overload, so an int shares the "N" code and its field is counted once. A
// double holds a 32-bit int exactly.
void RecordSync::sync(const char* name, int& v) {
    double n = v;
    sync(name, n);
    if (!loading_ || !ok_) return;
    // The comparison is negated so that NaN, for which it is false, is refused as well. The range
    // test also has to come before the cast, which is undefined for a value that does not fit. On
    // refusal v keeps its old value.
    if (!(std::fabs(n) <= std::numeric_limits<int>::max()) || n != std::floor(n))
        return fail(std::string("el campo ") + name +
                    " no es un número entero: " + SaveUtil::NumberText(n));
    v = static_cast<int>(n);
}

void RecordSync::sync(const char* name, std::string& v) {
    const char sep = separatorFor(elementMode_);
    // The text is written raw, without escapes, so put's separator check is what keeps it from
    // breaking the record.
    if (!loading_) return put(name, std::string("S") + sep + v);
    const auto line = take(name);
    if (!line) return;
    const auto t = SaveUtil::SplitValueText(*line, sep);
    if (t.code == "U") {
        v.clear();
        return;
    }
    if (t.code != "S") return fail(wrongType(name, *line));
    v = std::string(t.payload);
}

void RecordSync::sync(const char* name, rt::Value& v) {
    const char sep = separatorFor(elementMode_);
    if (!loading_) {
        // Nested lists would share the same "&" and "#" and could not be cut apart again, so
        // writing one fails here.
        if (elementMode_ && v.isList()) return fail(std::string("una lista dentro de ") + name);
        return put(name, SaveUtil::EncodeValue(v, name, sep));
    }
    const auto line = take(name);
    if (!line) return;
    SaveUtil::DecodedValue d = SaveUtil::DecodeValue(*line, sep, &v);
    if (!d.ok) return fail(std::string("el campo ") + name + ": " + d.error);
    v = std::move(d.value);
}

void RecordSync::sync(const char* name, std::shared_ptr<rt::Clip>& v) {
    const char sep = separatorFor(elementMode_);
    if (!loading_) {
        return put(name, SaveUtil::EncodeValue(
                             v ? rt::Value(std::shared_ptr<rt::DisplayObject>(v)) : rt::Value(),
                             name, sep));
    }
    const auto line = take(name);
    if (!line) return;
    // Tested before the split, since this word stands for the entire line and carries no type
    // code.
    if (*line == kDesign) return;  // the loader's clip stays
    const auto t = SaveUtil::SplitValueText(*line, sep);
    if (t.code == "U") {
        v.reset();
        return;
    }
    if (t.code != "M") return fail(wrongType(name, *line));
    SaveUtil::DecodedValue d = SaveUtil::DecodeValue(*line, sep);
    if (!d.ok) return fail(std::string("el campo ") + name + ": " + d.error);
    v = std::dynamic_pointer_cast<rt::Clip>(d.value.clip());
}

// Borrows a shared pointer for the call and reuses the overload above. A non-null v must already
// be owned by a shared_ptr, or shared_from_this throws. For "DESIGN" owned stays as it was, so v
// gets its own pointer back.
void RecordSync::sync(const char* name, rt::Clip*& v) {
    std::shared_ptr<rt::Clip> owned =
        v ? std::dynamic_pointer_cast<rt::Clip>(v->shared_from_this()) : nullptr;
    sync(name, owned);
    if (loading_ && ok_) v = owned.get();  // the display tree keeps it
}

void RecordSync::sync(const char* name, rt::DisplayObject*& v) {
    const char sep = separatorFor(elementMode_);
    if (!loading_) {
        // Unlike shared_from_this, this gives null for an object that no shared_ptr owns, and such
        // an object is written as none.
        std::shared_ptr<rt::DisplayObject> owned = v ? v->weak_from_this().lock() : nullptr;
        return put(name, SaveUtil::EncodeValue(owned ? rt::Value(owned) : rt::Value(), name, sep));
    }
    const auto line = take(name);
    if (!line) return;
    if (*line == kDesign) return;  // the loader's object stays
    const auto t = SaveUtil::SplitValueText(*line, sep);
    if (t.code == "U") {
        v = nullptr;
        return;
    }
    if (t.code != "M") return fail(wrongType(name, *line));
    SaveUtil::DecodedValue d = SaveUtil::DecodeValue(*line, sep);
    if (!d.ok) return fail(std::string("el campo ") + name + ": " + d.error);
    v = d.value.clip().get();  // the display tree keeps it
}

// Saves a pointer as its type's letter and serial number: item 4 becomes "I%4" as a field and
// "I&4" in a list, and null becomes "U%". The template is defined only in this source file, so a
// new type needs both a RefKind entry and an overload below.
template <class T>
void RecordSync::syncRef(const char* name, T*& v) {
    const char sep = separatorFor(elementMode_);
    const char code = RefKind<T>::code;
    if (!loading_) {
        if (!v) return put(name, std::string("U") + sep);
        return put(name, std::string(1, code) + sep + std::to_string(v->SerialIndex));
    }
    const auto line = take(name);
    if (!line) return;
    const auto t = SaveUtil::SplitValueText(*line, sep);
    if (t.code == "U") {
        v = nullptr;
        return;
    }
    if (t.code.size() != 1 || t.code[0] != code) return fail(wrongType(name, *line));
    const double n = SaveUtil::ReadNumber(t.payload);
    const game::Registry<T>* registry = RefKind<T>::registry();
    // False for NaN, infinity, fractions and anything below 1, so the casts below only see values
    // that fit an int.
    const bool whole = n == std::floor(n) && n >= 1 && n <= std::numeric_limits<int>::max();
    // A saved game that names the kind numbered its objects its own way (save/saved_names.h).
    constexpr char kind = NameKind<T>;
    // A bad number becomes -1 and not 0, because 0 is CurrentSerial's answer for a skipped name.
    // So "I%0" fails the read, while a saved item whose name is gone reads as null.
    const int serial = !whole ? -1
                       : kind ? CurrentSerial(kind, static_cast<int>(n))
                              : static_cast<int>(n);
    if (serial == 0) {
        // An object of the saved game that this game no longer has: its name was logged.
        v = nullptr;
        return;
    }
    // Serial numbers start at 1, so the last valid one equals count().
    T* found =
        registry && serial >= 1 && serial <= registry->count() ? registry->at(serial) : nullptr;
    if (!found)
        return fail(std::string("el campo ") + name +
                    " nombra un objeto que no existe: " + shown(*line));
    v = found;
}

void RecordSync::sync(const char* name, objItem*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objScene*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objTask*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objFriend*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objVoice*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objSortRule*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objDialog*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objGesture*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objMovieCharacter*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objSceneGroup*& v) {
    syncRef(name, v);
}
void RecordSync::sync(const char* name, objBlock*& v) {
    syncRef(name, v);
}

// Elements arrive already coded and checked for "#", which must happen before the join: afterwards
// a "#" in a text would look like a boundary. Null, item 4 and item 9 give "A%U&#I&4#I&9", and no
// elements give "A%".
void RecordSync::putList(const char* name, const std::vector<std::string>& elements) {
    std::string text = "A";
    text += SaveUtil::ValueSeparator;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) text += SaveUtil::ArrayItemSeparator;
        text += elements[i];
    }
    put(name, text);
}

bool RecordSync::takeList(const char* name, std::vector<std::string_view>* pieces) {
    if (elementMode_) {
        fail(std::string("una lista dentro de ") + name);
        return false;
    }
    const auto line = take(name);
    if (!line) return false;
    const auto t = SaveUtil::SplitValueText(*line, SaveUtil::ValueSeparator);
    if (t.code != "A") {
        fail(wrongType(name, *line));
        return false;
    }
    pieces->clear();
    // "A%" is a list of no elements; without this return the loop would yield one empty piece,
    // which would fail as an element.
    if (t.payload.empty()) return true;
    std::string_view rest = t.payload;
    for (;;) {
        const std::size_t end = rest.find(SaveUtil::ArrayItemSeparator);
        // When no "#" is left, end is npos and substr takes the whole rest, so "U&#I&4" gives "U&"
        // and then "I&4".
        pieces->push_back(rest.substr(0, end));
        if (end == std::string_view::npos) return true;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace save
