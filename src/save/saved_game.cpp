// The single saved game: the order in which SaveGame writes the records and LoadGame reads them
// back into the objects the loader has just built, the interface restored after them, and the
// ways a saved game is erased or given up.
#include <string>

#include "engine/engine.h"
#include "game/lookup.h"
#include "save/saved_names.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "ui/inventory.h"
#include "ui/inventory_pick.h"
#include "ui/screens.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

bool Failed(const std::optional<int>& result) {
    return result && *result == 2;
}

void SetSceneMouse(bool on) {
    objScene* scene = Engine::world().curScene;
    if (!scene || !scene->Movie) return;
    scene->Movie->mouseEnabled = on;
    scene->Movie->mouseChildren = on;
}

ui::mcIngresoCodigo_1695* Keypad() {
    return dynamic_cast<ui::mcIngresoCodigo_1695*>(Engine::ctx().rootChild("mcIngresoCodigo"));
}

// A save given up: logged, nothing stored, the old saved game kept.
std::optional<int> Abandon(const std::string& why) {
    game::WriteLog("WARNING: no se graba el juego: " + why);
    Engine::saves().LastSaveFailed = true;
    return 2;
}

}  // namespace

std::optional<int> Engine::SaveGame(const std::string&) {
    ClearSaveBuffer();
    StartDuration();
    using Step = std::optional<int> (*)();
    // The display trees first: they refuse a scene they cannot write before anything is kept.
    for (Step step : {&SaveMinigameStates, &SaveCustomData, &SaveScenesState, &SavePlayingMovies})
        if (Failed(step())) return Abandon("una escena o un clip no se puede grabar");
    SaveMasks();
    SaveScenesDynVars();
    SaveTerrains();
    if (ui::mcIngresoCodigo_1695* keypad = Keypad()) ui().TextoIngresoCodigo = keypad->Display();
    for (Step step :
         {&SaveEngineState, &SaveInventory, &SaveSceneGroups, &SaveItems, &SaveMovieCharacters,
          &SaveWalkingCharacters, &SaveScenes, &SaveFriends, &SaveVoices, &SaveSortRules,
          &SaveTasks, &SaveBlockAdmin, &SaveXFiles, &SaveBlocks, &SaveMinigames})
        if (Failed(step())) return Abandon("un registro no se puede grabar");
    // The names of what the records number, after them: the records keep today's layout.
    if (!save::WriteObjectNames()) return Abandon("un registro de nombres no se puede grabar");
    if (!CommitSaveBuffer()) {
        // An autosave stops trying until storage is tested again.
        if (saves().AutoSaving) saves().LocalStorageEnabled = false;
        return Abandon("el almacenamiento local no lo acepta");
    }
    // The version goes with a bundle that was stored, never before it: an older bundle must not
    // carry the new version.
    SaveGameVersion();
    saves().nSavedGames = 1;
    saves().SavedGameVersion = ctx().config ? ctx().config->GameVersion : saves().SavedGameVersion;
    saves().LastSaveFailed = false;
    LogDuration("Termina SaveGame");
    return std::nullopt;
}

std::optional<int> Engine::LoadGame(const std::string&) {
    game::WriteLog("LoadingGame=true!!!!!");
    state().LoadingGame = true;
    struct Done {
        ~Done() {
            Engine::state().LoadingGame = false;
            save::ForgetObjectNames();
        }
    } done;
    if (objTask* shown = tasks().ScreenTask; shown && shown->HideScreenAtEnd) {
        if (rt::Clip* screen = ui().curMovieScreen) screen->setVisible(false);
        game::hide(ctx().root, "mcFondo");
    }
    game::WriteLog("Entra a LoadGame!!!!!!!!!");
    SetSceneMouse(true);
    ResetMinigames();
    ReadSaveBuffer();
    if (saves().nSlotRecords < 2) {
        game::WriteLog("El juego grabado está vacío o no se puede leer");
        return 2;
    }
    // Before any record: the numbers the records hold are read through the saved names.
    save::ReadObjectNames();

    using Step = std::optional<int> (*)();
    for (Step step :
         {&LoadSceneGroups,   &LoadScenesState,     &LoadPlayingMovies,     &LoadMasks,
          &LoadScenesDynVars, &LoadEngineState,     &LoadInventory,         &LoadTerrains,
          &LoadItems,         &LoadMovieCharacters, &LoadWalkingCharacters, &LoadScenes,
          &LoadFriends,       &LoadVoices,          &LoadSortRules,         &LoadTasks,
          &LoadBlockAdmin,    &LoadBlocks,          &LoadMinigames,         &LoadMinigameStates,
          &LoadCustomData})
        if (Failed(step())) return 2;
    RunRoomContinues();

    // The game read is the one a save committed: it counts as saved from here.
    state().NewVersionSaved = state().NewVersion;
    for (const auto& character : world().MovieCharacters)
        if (character->swWalking) character->RestorePath();

    InventoryState& bar = ui().Inventario;
    const bool barShown = bar.Visible;
    ui::Refresh(0, 0);
    ui::ShowInventory(barShown);
    if (bar.BoxDragged != -1)
        if (rt::DisplayObject* border = ui::BoxPart(bar.BoxDragged, "mcBorde"))
            border->setVisible(true);

    RestorePopUps();
    RestoreSkipIntro();
    RestoreItemMouseEvents();
    RestoreDialogWindow();
    RestoreVerbMenus();
    RestoreTimers();
    if (Failed(LoadXFiles())) return 2;
    if (tasks().ScreenTask) ShowScreen(tasks().ScreenTask);
    if (ui::mcIngresoCodigo_1695* keypad = Keypad()) keypad->SetDisplay(ui().TextoIngresoCodigo);
    if (ui().DialogWindow && ui().BlockAdmin)
        ui().DialogWindow->setVisible(ui().BlockAdmin->DialogWindowVisible);
    // Paused, as after a pause: the resume that begins play gives the room its mouse back.
    SetSceneMouse(false);
    return std::nullopt;
}

// The saved game stays in storage: only the player's choice of a new game erases it.
void Engine::AbortLoadAndExit() {
    game::WriteLog("Entra a : AbortLoadAndExit!!!!!!");
    StopEngine();
    if (!Engine::ctx().root) return;
    Engine::ctx().root->fields.set("LoadAborted", rt::Value(true));
    Engine::ctx().root->gotoAndStop("BeginGame2");
    if (auto* title = dynamic_cast<rt::Clip*>(Engine::ctx().root->getChildByName("mcPresentation")))
        title->gotoAndStop("Incompatible");
}

void Engine::ShowSaveFailedNotice() {
    static const char* const kTexts[] = {
        "¡Vaya! No he podido grabar la partida. Seguimos donde estábamos.",
        "Oops! I couldn't save the game. We'll carry on from here.",
        "Ops! Não consegui gravar o jogo. Seguimos daqui mesmo.",
        "Oups ! Je n'ai pas pu sauvegarder la partie. On continue d'ici.",
        "Hoppla! Das Spiel ließ sich nicht speichern. Wir machen hier weiter.",
        "Ops! Non sono riuscito a salvare la partita. Andiamo avanti da qui.",
        "Ой! Не удалось сохранить игру. Продолжаем с этого места.",
    };
    const int language = state().LanguageIndex;
    const int index = language >= 1 && language <= 7 ? language - 1 : 1;
    ShowPanel(nullptr, kTexts[index]);
}

// The game is over: its saved game goes, and the title no longer offers it.
void Engine::GlobalSaveFinishGame() {
    if (saves().LocalStorageEnabled) DeleteSavedGame();
}
