// The records of the room clips that keep their own state: every minigame's state
// ("Minigames.txt") and, for a minigame that is not reset, its clip's own text
// (Name + "_mg.txt"); each custom data record's text (Name + "_cd.txt"); and the typed caption
// panel of XFILESTEXT tasks ("xFiles.txt": its text, "#@&", "1" shown or "0" hidden).
#include "engine/engine.h"
#include "runtime/text_field.h"
#include "save/flow_records.h"
#include "save/minigame.h"
#include "save/record_lists.h"
#include "shell/main.h"

namespace save {

// The range test relies on the four state constants being consecutive, 101 to 104. Name, clip and
// serial index are not in the record and stay as the room set them up.
void SyncMinigame(RecordSync& s, objMinigame& game) {
    s.sync("State", game.State);
    Require(
        s,
        game.State >= objMinigame::MINIGAME_RESET && game.State <= objMinigame::MINIGAME_FINISHED,
        "estado de minijuego desconocido");
}

}  // namespace save

namespace {

// The clip's hook of that name, or an empty value when it has none.
rt::Value HookOf(const objMinigame& game, const char* name) {
    if (!game.Movie) return {};
    // A field of that name that is not a function counts as no hook, so callers need only test
    // isFunction() before calling.
    rt::Value hook = game.Movie->fields.get(name);
    return hook.isFunction() ? hook : rt::Value();
}

// A minigame whose clip keeps a text of its own in the saved game.
bool KeepsItsText(const objMinigame& game) {
    // When loading, this looks at the state the minigame holds at that moment. LoadMinigames must
    // therefore have run before LoadMinigameStates: a game saved as running (102) but still at
    // reset (101) would have its text skipped.
    return game.State != objMinigame::MINIGAME_RESET && HookOf(game, "Save").isFunction();
}

// Turns a failed write into a refusal to hand back; an empty result means the record was written.
std::optional<int> Write(const std::string& record, const std::string& text) {
    if (!Engine::WriteSaveRecord(record, text))
        return save::RefuseRecord(record, "no cabe en el juego grabado");
    return std::nullopt;
}

const std::string kXFiles = "xFiles.txt";

}  // namespace

// The minigames are a plain list of the engine, not a registry: the same position list, by hand.
std::optional<int> Engine::SaveMinigames() {
    const std::string record = "Minigames.txt";
    std::string text;
    // Each record is followed by the separator, the last one included. No serial number is
    // written, so the place in the text is all that ties a record to its minigame.
    for (const auto& game : state().Minigames) {
        std::string error;
        const auto one = save::WriteRecord(*game, save::SyncMinigame, &error);
        if (!one) return save::RefuseRecord(record, error);
        text += *one;
        text += save::SaveSeparator;
    }
    return Write(record, text);
}

std::optional<int> Engine::LoadMinigames() {
    const std::string record = "Minigames.txt";
    const auto text = ReadSaveRecord(record);
    if (!text) return save::MissingRecord(record);
    const auto pieces = save::SplitSaveList(*text);
    const auto& games = state().Minigames;
    // Records are matched by position, so the counts must agree before any is read: 3 records for
    // 4 minigames are refused with no state changed.
    if (pieces.size() != games.size())
        return save::RefuseRecord(record, std::to_string(pieces.size()) + " registros para " +
                                              std::to_string(games.size()) + " minijuegos");
    for (std::size_t k = 0; k < games.size(); ++k) {
        // An empty piece leaves its minigame as it is.
        if (pieces[k].empty()) continue;
        std::string error;
        if (!save::ReadRecord(pieces[k], *games[k], save::SyncMinigame, &error))
            return save::RefuseRecord(record, "minijuego " + std::to_string(k + 1) + ": " + error);
    }
    return std::nullopt;
}

std::optional<int> Engine::SaveMinigameStates() {
    // The loop runs over a copy, so a hook that grows the engine's list cannot upset it; a
    // minigame added that way is not saved in this pass.
    const auto games = state().Minigames;  // a hook may register another minigame
    for (const auto& game : games) {
        if (!KeepsItsText(*game)) continue;
        const rt::Value kept = HookOf(*game, "Save").call();
        // A hook that returns nothing still gets an empty record, because LoadMinigameStates
        // refuses a missing record but passes over an empty one.
        if (auto refused = Write(game->Name + "_mg.txt", kept.isEmpty() ? "" : kept.toText()))
            return refused;
    }
    return std::nullopt;
}

std::optional<int> Engine::LoadMinigameStates() {
    const auto games = state().Minigames;
    for (const auto& game : games) {
        if (!KeepsItsText(*game)) continue;
        const std::string record = game->Name + "_mg.txt";
        const auto text = ReadSaveRecord(record);
        if (!text) return save::MissingRecord(record);
        if (text->empty()) continue;
        // The Save hook decides whether a record is expected; Load is looked up only once there is
        // text to give it, so a minigame that saved an empty text causes no warning.
        const rt::Value load = HookOf(*game, "Load");
        if (!load.isFunction()) {
            game::WriteLog("WARNING: el minijuego " + game->Name + " guarda pero no carga");
            continue;
        }
        load.call({rt::Value(*text)});
    }
    return std::nullopt;
}

std::optional<int> Engine::SaveCustomData() {
    const auto list = state().CustomDataList;
    for (const auto& data : list) {
        // Calling an empty std::function throws, hence the test. Without Save an empty record is
        // still written, and LoadCustomData passes that empty text to Load if there is one.
        const std::string text = data->Save ? data->Save() : "";
        if (auto refused = Write(data->Name + "_cd.txt", text)) return refused;
    }
    return std::nullopt;
}

std::optional<int> Engine::LoadCustomData() {
    const auto list = state().CustomDataList;
    for (const auto& data : list) {
        const std::string record = data->Name + "_cd.txt";
        const auto text = ReadSaveRecord(record);
        // Unlike a minigame's text, a missing record is only logged here, and the remaining custom
        // data is still loaded.
        if (!text) {
            game::WriteLog("WARNING: el juego grabado no tiene " + record);
            continue;
        }
        if (data->Load) data->Load(*text);
    }
    return std::nullopt;
}

std::optional<int> Engine::SaveXFiles() {
    const rt::TextField* field = Main::XFilesText();
    const rt::DisplayObject* panel = ctx().rootChild("mcXFiles");
    const std::string text = field ? field->text() : "";
    // LoadXFiles cuts at the first separator, so one inside the caption would end the text early
    // and spoil the visibility mark.
    if (save::HoldsSaveSeparator(text))
        return save::RefuseRecord(kXFiles, "el texto tiene un separador");
    return Write(kXFiles,
                 text + std::string(save::SaveSeparator) + (panel && panel->visible() ? "1" : "0"));
}

std::optional<int> Engine::LoadXFiles() {
    const auto record = ReadSaveRecord(kXFiles);
    if (!record) return save::MissingRecord(kXFiles);
    // For a shown caption "Hola" the record is Hola#@&1: the separator is found at 4 and what
    // follows it is "1".
    const std::size_t at = record->find(save::SaveSeparator);
    if (at == std::string::npos) return save::RefuseRecord(kXFiles, "falta la visibilidad");
    const std::string shown = record->substr(at + save::SaveSeparator.size());
    if (shown != "1" && shown != "0")
        return save::RefuseRecord(kXFiles, "visibilidad desconocida: " + shown);
    rt::DisplayObject* panel = ctx().rootChild("mcXFiles");
    // Looked up after the record has been checked, so a malformed record is refused even without a
    // panel; a missing panel alone is no refusal.
    if (!panel) {
        if (shown == "1") game::WriteLog("WARNING: no hay panel mcXFiles que mostrar");
        return std::nullopt;
    }
    panel->setVisible(shown == "1");
    // For a hidden panel the saved text is dropped and the field keeps what it has.
    if (shown == "1")
        if (rt::TextField* field = Main::XFilesText()) field->setText(record->substr(0, at));
    return std::nullopt;
}
