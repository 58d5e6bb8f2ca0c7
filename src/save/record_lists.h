// The two ways the saved game keeps the records of many objects in one bundle record:
// - a position list: every object of a registry in order, each record followed by "#@&"; piece k
//   goes back to object k + 1, and an empty piece leaves its object as the loader made it;
// - a serial list: chosen objects, each as its serial number, "%&%", its record and "#@&"; read
//   back into the object of that number.
// Readers refuse a list whose pieces do not fit the registry (a count that differs, a number no
// object has), and stop at the first record that fails; the reason is logged and 2 returned.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "game/context.h"
#include "game/registry.h"
#include "save/record_sync.h"
#include "save/saved_names.h"

namespace save {

// The pieces of a list record cut at "#@&" (the empty piece after the last one dropped).
std::vector<std::string_view> SplitSaveList(std::string_view text);
// Logs "No se puede cargar <record>: <why>" and gives 2.
std::optional<int> RefuseRecord(const std::string& record, const std::string& why);
// A bundle record that is missing: logged, 2.
std::optional<int> MissingRecord(const std::string& record);

// Whether an object is left to the game built with every room: an empty piece for it, so that
// the game continuing the save keeps it as its loader made it (objScene::FilesPending).
bool BuiltWithoutArt(const objScene& scene);
bool BuiltWithoutArt(const objItem& item);
template <class T>
bool BuiltWithoutArt(const T&) {
    return false;
}

template <class T, class Sync>
std::optional<int> WritePositionList(const std::string& record, const game::Registry<T>& registry,
                                     Sync&& sync) {
    std::string text;
    for (const auto& object : registry) {
        if (BuiltWithoutArt(*object)) {
            text += SaveSeparator;
            continue;
        }
        std::string error;
        auto one = WriteRecord(*object, sync, &error);
        if (!one) return RefuseRecord(record, error);
        text += *one;
        text += SaveSeparator;
    }
    if (!Engine::WriteSaveRecord(record, text))
        return RefuseRecord(record, "no cabe en el juego grabado");
    return std::nullopt;
}

// `grown`: the registry may hold objects added after the game was saved, after all others
// (rooms/room_scripts.h); fewer pieces than objects then leave the last ones as built. A saved
// game that names the kind (save/saved_names.h) is read by name instead: piece k goes to the
// object of the name saved k + 1st, a skipped name's piece is not read, and the objects it does
// not name keep their state as built.
template <class T, class Sync>
std::optional<int> ReadPositionList(const std::string& record, const game::Registry<T>& registry,
                                    Sync&& sync, bool grown = false) {
    auto text = Engine::ReadSaveRecord(record);
    if (!text) return MissingRecord(record);
    const auto pieces = SplitSaveList(*text);
    const int saved = static_cast<int>(pieces.size());
    constexpr char kind = NameKind<T>;
    const bool named = kind && Named(kind);
    if (named && saved != SavedCount(kind))
        return RefuseRecord(record, std::to_string(pieces.size()) + " registros para " +
                                        std::to_string(SavedCount(kind)) + " nombres");
    if (!named && (saved > registry.count() || (saved < registry.count() && !grown)))
        return RefuseRecord(record, std::to_string(pieces.size()) + " registros para " +
                                        std::to_string(registry.count()) + " objetos");
    for (int k = 0; k < saved; ++k) {
        if (pieces[k].empty()) continue;
        const int serial = named ? CurrentSerial(kind, k + 1) : k + 1;
        if (serial < 1) continue;
        std::string error;
        if (!ReadRecord(pieces[k], *registry.at(serial), sync, &error))
            return RefuseRecord(record, "objeto " + std::to_string(serial) + ": " + error);
    }
    return std::nullopt;
}

// Writes the chosen objects (repeats kept) as a serial list.
template <class T, class Sync>
std::optional<int> WriteSerialList(const std::string& record, const std::vector<T*>& chosen,
                                   Sync&& sync) {
    std::string text;
    for (T* object : chosen) {
        std::string error;
        auto one = WriteRecord(*object, sync, &error);
        if (!one) return RefuseRecord(record, error);
        text += std::to_string(object->SerialIndex);
        text += SaveIndexSeparator;
        text += *one;
        text += SaveSeparator;
    }
    if (!Engine::WriteSaveRecord(record, text))
        return RefuseRecord(record, "no cabe en el juego grabado");
    return std::nullopt;
}

// Cuts a serial-list piece into its number and record; false when it is not one.
bool SplitSerialPiece(std::string_view piece, int* serial, std::string_view* recordText);

template <class T, class Sync>
std::optional<int> ReadSerialList(const std::string& record, const game::Registry<T>& registry,
                                  Sync&& sync) {
    auto text = Engine::ReadSaveRecord(record);
    if (!text) return MissingRecord(record);
    for (std::string_view piece : SplitSaveList(*text)) {
        if (piece.empty()) continue;
        int serial = 0;
        std::string_view one;
        if (!SplitSerialPiece(piece, &serial, &one))
            return RefuseRecord(record, "un registro sin número de serie");
        constexpr char kind = NameKind<T>;
        const bool named = kind && Named(kind);
        const int current = named ? CurrentSerial(kind, serial) : serial;
        if (named && current == 0) continue;  // a name skipped (logged)
        T* object = registry.at(current);
        if (!object) return RefuseRecord(record, "no hay objeto " + std::to_string(serial));
        serial = current;
        std::string error;
        if (!ReadRecord(one, *object, sync, &error))
            return RefuseRecord(record, "objeto " + std::to_string(serial) + ": " + error);
    }
    return std::nullopt;
}

}  // namespace save
