/*
 * Writes a loose value as a short typed text and builds the value again from such a text. Encoding
 * branches on the runtime type of the value and calls itself for the elements of a list with an
 * inner separator, so lists go one level deep. Decoding cuts the text at its first separator and
 * branches on the one-letter code, sending numbered objects through the saved-name translation and
 * the world's registries. Clips travel as paths from the engine's root, so the display tree must
 * stand before a text that names a clip is decoded.
 */
#include "save/value_codec.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "game/context.h"
#include "runtime/clip_path.h"
#include "runtime/display_object.h"
#include "save/saved_names.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace SaveUtil {

namespace {

// These words carry no separator, so DecodeValue answers each of them with an empty value and ok
// still true. A caller that must tell them apart has to compare the text before decoding.
constexpr std::string_view kDesign = "DESIGN";
constexpr std::string_view kFunction = "FUNCTION";
constexpr std::string_view kError = "ERROR";

std::string coded(std::string_view code, char separator, std::string_view payload = {}) {
    std::string text(code);
    text += separator;
    text += payload;
    return text;
}

rt::DisplayObject* root() {
    return Engine::ctx().root;
}

// The dotted path of the clip from the root's child down; empty when it has none.
std::string dottedPath(rt::DisplayObject& object) {
    // The answer "U" is turned into an empty path, which EncodeValue then writes as an empty
    // value.
    std::string path = Engine::GetMovieFullName(&object);
    return path == "U" ? std::string() : path;
}

// Entry `payload` of a registry as a loose value, or nothing.
template <class Make>
rt::Value registryEntry(std::string_view payload, int count, Make make) {
    // An empty payload reads 0 and a text that is no number reads NaN. The test is a negated "in
    // range", so that NaN fails it as well, and "2.5" fails the floor test. The range is checked
    // before the cast because casting a double that does not fit an int is undefined.
    const double n = ReadNumber(payload);
    if (!(n >= 1 && n <= count) || n != std::floor(n)) return rt::Value();
    return make(static_cast<int>(n));
}

rt::Value reference(char code, std::string_view payload) {
    WorldState& world = Engine::world();
    switch (code) {
        // A saved game that names items or scenes numbered them its own way: an object it
        // had and this game has not reads as none.
        case 'I':
            // The limit is the largest int, so registryEntry only guards the cast here. Whether
            // the number names an item is settled by CurrentSerial and the registry.
            return registryEntry(payload, std::numeric_limits<int>::max(), [&](int n) {
                const int serial = save::CurrentSerial('I', n);
                if (serial == 0) return rt::Value(nullptr);
                objItem* item = world.Items.at(serial);
                return item ? ItemValue(item) : rt::Value();
            });
        case 'E':
            return registryEntry(payload, std::numeric_limits<int>::max(), [&](int n) {
                const int serial = save::CurrentSerial('E', n);
                if (serial == 0) return rt::Value(nullptr);
                objScene* scene = world.Scenes.at(serial);
                return scene ? SceneValue(scene) : rt::Value();
            });
        default:
            // The other registered kinds travel in loose values as their numbers.
            return registryEntry(payload, std::numeric_limits<int>::max(),
                                 [](int n) { return rt::Value(n); });
    }
}

DecodedValue got(rt::Value value) {
    return DecodedValue{std::move(value), true, {}};
}

DecodedValue broken(std::string why) {
    return DecodedValue{rt::Value(), false, std::move(why)};
}

}  // namespace

std::string NumberText(double n) {
    return rt::js::numberToText(n);
}

double ReadNumber(std::string_view text) {
    return rt::js::textToNumber(std::string(text));
}

ValueText SplitValueText(std::string_view text, char separator) {
    // Only the first separator cuts, so a payload may hold more of them: "S%50% off" gives the
    // code "S" and the payload "50% off".
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return ValueText{{}, text, false};
    return ValueText{text.substr(0, at), text.substr(at + 1), true};
}

std::string EncodeValue(const rt::Value& value, const std::string& key, char separator) {
    switch (value.type()) {
        case rt::Value::Type::Undefined:
        case rt::Value::Type::Null:
            return coded("U", separator);
        case rt::Value::Type::Number:
            return coded("N", separator, NumberText(value.number()));
        case rt::Value::Type::Text:
            return coded("S", separator, value.text());
        case rt::Value::Type::Bool:
            return coded("B", separator, value.toBool() ? "t" : "f");
        case rt::Value::Type::Function:
            return std::string(kFunction);
        case rt::Value::Type::Object:
            if (objItem* item = ItemOf(value))
                return coded("I", separator, std::to_string(item->SerialIndex));
            if (objScene* scene = SceneOf(value))
                return coded("E", separator, std::to_string(scene->SerialIndex));
            return std::string(kError);
        case rt::Value::Type::Clip: {
            const auto clip = value.clip();
            if (!clip) return coded("U", separator);
            // Tested before the path, so a clip named like its field is written as a word and not
            // as a place in the tree. Elements of a list are encoded with an empty key and skip
            // this test.
            if (!key.empty() && clip->name() == key) return std::string(kDesign);
            const std::string path = dottedPath(*clip);
            if (path.empty()) return coded("U", separator);
            return coded("M", separator, path);
        }
        case rt::Value::Type::List: {
            std::string payload;
            const rt::ValueList& list = *value.list();
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Refused before the recursive call, since elements already use the inner
                // separator and a second level would have none of its own. One bad element makes
                // the whole list "ERROR", never a shorter list.
                if (list[i].isList()) {
                    game::WriteLog("No se pudo conseguir el elemento del arreglo:" + key);
                    return std::string(kError);
                }
                // A list of 3 and "a" becomes "A%N&3#S&a": the field's separator once, then "&"
                // inside each element and "#" between them.
                const std::string element = EncodeValue(list[i], {}, ArrayValueSeparator);
                // A "#" inside an element would cut it in two when read back.
                if (element == kError || element.find(ArrayItemSeparator) != std::string::npos) {
                    game::WriteLog("No se pudo conseguir el elemento del arreglo:" + key);
                    return std::string(kError);
                }
                if (i > 0) payload += ArrayItemSeparator;
                payload += element;
            }
            return coded("A", separator, payload);
        }
    }
    return std::string(kError);
}

DecodedValue DecodeValue(std::string_view text, char separator, const rt::Value* current) {
    const ValueText v = SplitValueText(text, separator);
    // Returns ok with an empty value: a text of unknown shape counts as nothing stored, not as a
    // failure.
    if (!v.hasSeparator || v.code.size() != 1) return {};
    const char code = v.code[0];
    switch (code) {
        case 'U':
            return {};
        case 'N':
            return got(rt::Value(ReadNumber(v.payload)));
        case 'S':
            return got(rt::Value(std::string(v.payload)));
        case 'B':
            return got(rt::Value(v.payload != "f"));
        case 'I':
        case 'E':
        case 'T':
        case 'F':
        case 'V':
        case 'L':
        case 'D':
        case 'G':
        case 'O':
        case 'Z':
        case 'K':
            return got(reference(code, v.payload));
        case 'M': {
            rt::DisplayObject* top = root();
            if (!top) return broken("no hay clip raíz para " + std::string(v.payload));
            const auto pieces = rt::splitPath(v.payload);
            // The first piece is looked up among the root's own children, matching dottedPath,
            // which leaves the root out of the path.
            const rt::PathWalk walk =
                rt::walkPath(rt::Value(top->shared_from_this()), pieces, 0, rt::Lookup::Children);
            if (!walk.followed) return broken("el camino " + std::string(v.payload) + " se corta");
            return got(walk.value);
        }
        case 'A': {
            // The inner separator shows that this call is already decoding an element.
            if (separator == ArrayValueSeparator) return broken("una lista dentro de una lista");
            rt::Value list = current && current->isList() ? *current : rt::Value(rt::ValueList{});
            rt::ValueList& items = *list.list();
            // The list is emptied before its elements are decoded, so when one of them is broken,
            // a list taken from `current` keeps only the elements read before it.
            items.clear();
            if (!v.payload.empty()) {
                for (std::string_view piece : rt::splitPath(v.payload, ArrayItemSeparator)) {
                    DecodedValue element = DecodeValue(piece, ArrayValueSeparator);
                    if (!element.ok) return broken(element.error);
                    items.push_back(std::move(element.value));
                }
            }
            return got(list);
        }
        default:
            return {};
    }
}

}  // namespace SaveUtil
