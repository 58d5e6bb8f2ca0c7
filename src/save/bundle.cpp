// The saved game's bundle: named records in one text, "_$#|_" name "_$|#_" text each, closed by
// one more "_$#|_", stored as "slot1.txt".
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "save/record_sync.h"

namespace {

constexpr const char* kSlotRecord = "slot1.txt";
// Far beyond any game's bundle (the storage probe proves 1.28 million characters fit); a
// bigger text was not written by this game.
constexpr std::size_t kMaxBundleChars = std::size_t(16) << 20;

}  // namespace

void Engine::ClearSaveBuffer() {
    saves().SlotBuffer.clear();
}

// Appends one record to the buffer in memory; nothing reaches storage before CommitSaveBuffer. A
// separator inside the name or the text would make ParseSaveBuffer cut the record in the wrong
// place, so such a record is refused and the buffer stays as it was.
bool Engine::WriteSaveRecord(const std::string& name, const std::string& text) {
    for (std::string_view sep : {save::SlotFileSeparator, save::SlotNameSeparator})
        if (name.find(sep) != std::string::npos || text.find(sep) != std::string::npos) {
            game::WriteLog("WARNING: el registro " + name +
                           " tiene un separador del juego grabado");
            return false;
        }
    std::string& buffer = saves().SlotBuffer;
    buffer += save::SlotFileSeparator;
    buffer += name;
    buffer += save::SlotNameSeparator;
    buffer += text;
    return true;
}

bool Engine::CommitSaveBuffer() {
    // The closing separator goes only into the stored text, not into SlotBuffer. If the write
    // fails, the state below keeps its old values.
    if (!WriteStorage(kSlotRecord, saves().SlotBuffer + std::string(save::SlotFileSeparator)))
        return false;
    state().NewVersionSaved = state().NewVersion;
    saves().LastSaveTime = ctx().nowMs();
    saves().AutoSaving = false;
    return true;
}

void Engine::ReadSaveBuffer() {
    saves().SlotBuffer = ReadStorage(kSlotRecord);
    ParseSaveBuffer();
}

void Engine::ParseSaveBuffer() {
    SaveState& s = saves();
    // Returns before the lists are cleared, so an empty buffer leaves earlier records in place.
    if (s.SlotBuffer.empty()) return;
    s.SlotNames.clear();
    s.SlotValues.clear();
    s.nSlotRecords = 0;
    // Checked after the clearing, so an oversized bundle leaves no records.
    if (s.SlotBuffer.size() > kMaxBundleChars) {
        game::WriteLog("WARNING: el juego grabado tiene " + std::to_string(s.SlotBuffer.size()) +
                       " caracteres, no se lee");
        return;
    }
    std::string_view rest = s.SlotBuffer;
    for (;;) {
        const std::size_t end = rest.find(save::SlotFileSeparator);
        const std::string_view piece = rest.substr(0, end);
        // Counts pieces, including the empty ones before the first separator and after the last. A
        // bundle with records a and b gives 4, while SlotNames holds "", "a" and "b".
        ++s.nSlotRecords;
        if (end == std::string_view::npos) break;  // the last piece holds no record
        const std::size_t at = piece.find(save::SlotNameSeparator);
        s.SlotNames.emplace_back(piece.substr(0, at));
        // A piece without a name separator becomes a name with empty text.
        s.SlotValues.emplace_back(at == std::string_view::npos
                                      ? std::string_view()
                                      : piece.substr(at + save::SlotNameSeparator.size()));
        rest.remove_prefix(end + save::SlotFileSeparator.size());
    }
}

// Linear search in which the first of several equal names wins. nullopt means no such record, as
// opposed to a record with empty text.
std::optional<std::string> Engine::GetSaveRecord(const std::string& name) {
    const SaveState& s = saves();
    for (std::size_t i = 0; i < s.SlotNames.size(); ++i)
        if (s.SlotNames[i] == name) return s.SlotValues[i];
    return std::nullopt;
}

std::optional<std::string> Engine::ReadSaveRecord(const std::string& name) {
    return GetSaveRecord(name);
}
