// The engine's and the inventory's records in the saved game (Engine.txt, Inventario.txt). The
// engine's fields live in the session's state structs; the record keeps them in one order.
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "game/session.h"
#include "save/record_fields.h"
#include "save/record_lists.h"
#include "save/world_records.h"
#include "world/scene.h"

namespace save {

namespace {

// The prefix makes the keys of the balloon, so "mcPopUp2" and "_x" give "mcPopUp2_x". roundedFirst
// changes the order alone: exactly one of the two tests on it is true, so the rounded mark goes
// through the record once.
void SyncPopUp(RecordSync& s, InterfaceState::PopUpLayout& p, const std::string& prefix,
               bool roundedFirst) {
    // The string returned is a temporary that lives until the end of the sync statement; the
    // pointer from c_str must not be kept beyond that call.
    auto key = [&](const char* field) { return prefix + field; };
    s.sync(key("_visible").c_str(), p.visible);
    s.sync(key("_x").c_str(), p.x);
    s.sync(key("_y").c_str(), p.y);
    s.sync(key("_height").c_str(), p.height);
    s.sync(key("_width").c_str(), p.width);
    // The second balloon's record has the rounded mark before the background kind.
    if (roundedFirst) s.sync(key("_rounded").c_str(), p.rounded);
    s.sync(key("_fondo").c_str(), p.fondo);
    if (!roundedFirst) s.sync(key("_rounded").c_str(), p.rounded);
    s.sync(key("_texto").c_str(), p.texto);
    s.sync(key("_font_size").c_str(), p.font_size);
    s.sync(key("_shadow").c_str(), p.shadow);
}

bool finite(double n) {
    return std::isfinite(n);
}

}  // namespace

// Saving and loading share this one pass over five state structs of the session. Some counts, such
// as nActions and nWalkingMovieCharacters, are taken into locals from the list itself, so a save
// writes the true size and a load can compare the number read with the list it came with. The
// comparisons wait until after the last field, since a count and its list may lie far apart in the
// record: nActions comes well before Actions.
void SyncEngine(RecordSync& s, game::Session& g) {
    EngineState& e = g.engine;
    WorldState& w = g.world;
    TasksState& t = g.tasks;
    InterfaceState& ui = g.ui;
    SaveState& sv = g.saves;

    SyncFromOne(s, "WalkingMovieCharacters", w.WalkingMovieCharacters);
    s.sync("GameFrameRate", e.GameFrameRate);
    s.sync("SecondsAutoSave", sv.SecondsAutoSave);
    s.sync("AutoSaveToleranciaSeconds", sv.AutoSaveToleranciaSeconds);
    s.sync("LastSceneGroupUsed", w.LastSceneGroupUsed);
    s.sync("MouseStateCharacterMode", e.MouseStateCharacterMode);
    s.sync("JustProcessMiniGames", e.JustProcessMiniGames);
    s.sync("DisabledMenuItems", e.DisabledMenuItems);
    s.sync("NotDraggableItems", e.NotDraggableItems);
    s.sync("SceneDragBlocked", e.SceneDragBlocked);
    s.sync("EnabledSceneDragItems", e.EnabledSceneDragItems);
    s.sync("DisabledSceneDragItems", e.DisabledSceneDragItems);
    s.sync("InventoryDragBlocked", e.InventoryDragBlocked);
    s.sync("EnabledInventoryDragItems", e.EnabledInventoryDragItems);
    s.sync("DisabledInventoryDragItems", e.DisabledInventoryDragItems);
    s.sync("PlayingSceneMusic", e.PlayingSceneMusic);
    s.sync("CanProcessExitFrame", e.CanProcessExitFrame);
    s.sync("CanProcessExitFrame3", e.CanProcessExitFrame3);
    s.sync("ProcessingExitFrame", e.ProcessingExitFrame);
    s.sync("Puntaje", e.Puntaje);
    s.sync("NewVersion", e.NewVersion);
    // A bundle holds the count it is saved at, the one a continue of it counts as saved from
    // (the field itself moves only once the bundle is stored).
    int saved = s.isSaving() ? e.NewVersion : e.NewVersionSaved;
    // Saving with NewVersion 7 and NewVersionSaved 6 writes 7 and leaves the field at 6; loading
    // that record sets NewVersionSaved to 7. Passing the field itself to sync would write the 6.
    s.sync("NewVersionSaved", saved);
    if (s.isLoading()) e.NewVersionSaved = saved;
    s.sync("NewVersion2", e.NewVersion2);
    s.sync("pais", e.pais);
    s.sync("AnyItemAdded", w.AnyItemAdded);
    // The current scene's number; checked against curScene below.
    int sceneIndex = w.curScene ? w.curScene->SerialIndex : 0;
    // Saving without a current scene writes 0; such a record is turned down on loading by the
    // curScene check near the end.
    s.sync("curSceneIndex", sceneIndex);
    s.sync("PrevAmbSound", e.PrevAmbSound);
    // swDrag belongs to the inventory's state but is kept in this record; SyncInventory does not
    // carry it.
    s.sync("swDrag", ui.Inventario.swDrag);
    s.sync("DialogsLocked", ui.DialogsLocked);
    // The walk state that the engine kept for a single walker lives in each movie character
    // here: these lines keep their place in the record with idle values.
    SyncAbsent(s, "VWalkCounter", 0);
    SyncAbsent(s, "HWalkCounter", 0);
    s.sync("SobreItem", e.SobreItem);
    s.sync("DeltaX", w.DeltaX);
    s.sync("DeltaY", w.DeltaY);
    SyncAbsent(s, "i", 0);
    SyncAbsent(s, "j", 0);
    SyncAbsent(s, "swWalking", false);
    SyncAbsent(s, "curWalking", -1);
    s.sync("StartRow", w.StartRow);
    s.sync("StartCol", w.StartCol);
    s.sync("EndRow", w.EndRow);
    s.sync("EndCol", w.EndCol);
    s.sync("curWalkMode", e.curWalkMode);
    SyncAbsent(s, "MouseX", -1.0);
    SyncAbsent(s, "MouseY", -1.0);
    s.sync("nDynamicVars", e.nDynamicVars);
    s.sync("TimerRunning", t.TimerRunning);
    s.sync("ReleaseXMouse", w.ReleaseXMouse);
    s.sync("ReleaseYMouse", w.ReleaseYMouse);
    s.sync("VisibilityDisabled", w.VisibilityDisabled);
    s.sync("curFramesDelay", t.curFramesDelay);
    s.sync("TotalFramesDelay", t.TotalFramesDelay);
    s.sync("nFreeFlows", t.nFreeFlows);
    s.sync("LastCheckEventDelayFrame", t.LastCheckEventDelayFrame);
    s.sync("curDelay", ui.curDelay);
    s.sync("curDelayTexto", ui.curDelayTexto);
    s.sync("curDelayFreeFlow", ui.curDelayFreeFlow);
    s.sync("curDelayTextoFreeFlow", ui.curDelayTextoFreeFlow);
    s.sync("ProcessScoreTimer", e.ProcessScoreTimer);
    s.sync("LastPopUpSource", ui.LastPopUpSource);
    s.sync("LastPopUpSourceFreeFlow", ui.LastPopUpSourceFreeFlow);
    s.sync("MouseBlocked", e.MouseBlocked);
    s.sync("MouseDisabled", e.MouseDisabled);
    s.sync("WalkBlocked", e.WalkBlocked);
    s.sync("MenuSceneBlocked", e.MenuSceneBlocked);
    s.sync("EnabledMenuItems", e.EnabledMenuItems);
    s.sync("InventoryBlocked", e.InventoryBlocked);
    s.sync("DraggableItems", e.DraggableItems);
    int nActions = static_cast<int>(e.Actions.size());
    s.sync("nActions", nActions);
    // The letter names the kind of object counted, as 'Y' does for families and 'E' for scenes in
    // the checks below. Friends, tasks, characters and sort rules go through SyncGrownCount, while
    // voices, voice dialogs and gestures go through SyncCount, which is given no letter.
    SyncGrownCount(s, "nFriends", t.Friends.count(), 'F');
    SyncGrownCount(s, "nTasks", t.Tasks.count(), 'T');
    // Characters of rooms built after the game was saved come after the ones it knew.
    SyncGrownCount(s, "nMovieCharacters", w.MovieCharacters.count(), 'O');
    s.sync("CheckProximity", w.CheckProximity);
    s.sync("MultiCharacterMode", w.MultiCharacterMode);
    s.sync("CharacterAlwaysForward", w.CharacterAlwaysForward);
    s.sync("CharacterAlwaysBackward", w.CharacterAlwaysBackward);
    s.sync("CheckVisibilityEnterFrame", w.CheckVisibilityEnterFrame);
    s.sync("GameOver", e.GameOver);
    s.sync("curScene", w.curScene);
    s.sync("NewScene", w.NewScene);
    s.sync("PrevScene", w.PrevScene);
    s.sync("SoundTask", t.SoundTask);
    s.sync("DelayTask", t.DelayTask);
    s.sync("curFlowFriend", t.curFlowFriend);
    s.sync("FriendToLunch", w.FriendToLunch);
    // Each movie character keeps its own walk task.
    SyncAbsent(s, "WalkTask", static_cast<objTask*>(nullptr));
    s.sync("DialogTask", ui.DialogTask);
    s.sync("ScreenTask", t.ScreenTask);
    s.sync("MenuSceneTask", t.MenuSceneTask);
    s.sync("MenuInvTask", t.MenuInvTask);
    s.sync("SceneChangeTask", t.SceneChangeTask);
    s.sync("PanelTask", ui.PanelTask);
    s.sync("RequestAdTask", t.RequestAdTask);
    s.sync("ForceAutoSaveAd", sv.ForceAutoSaveAd);
    s.sync("PanelTaskFreeFlow", ui.PanelTaskFreeFlow);
    s.sync("NoFriendHandle", t.NoFriendHandle);
    s.sync("ActivatedScene", w.ActivatedScene);
    s.sync("TimerTask", t.TimerTask);
    s.sync("curMovieScreen", ui.curMovieScreen);
    s.sync("LastMovieScreen", ui.LastMovieScreen);
    s.sync("CurWalkingMovie", w.CurWalkingMovie);
    // Names and values are two parallel lists with slot 0 unused; the check on nDynamicVars below
    // holds them to the same length.
    SyncTextsFromOne(s, "DynamicVars", e.DynamicVars);
    SyncTextsFromOne(s, "DynamicVarsValue", e.DynamicVarsValue);
    SyncFromOne(s, "FreeFlows", t.FreeFlows);
    s.sync("Actions", e.Actions);
    SyncCount(s, "nVoices", ui.Voices.count());
    SyncGrownCount(s, "nSortRules", w.SortRules.count(), 'L');
    SyncCount(s, "nDialogs", ui.VoiceDialogs.count());
    SyncCount(s, "nGestures", ui.Gestures.count());
    s.sync("SkipIntroVisible", ui.SkipIntroVisible);
    SyncPopUp(s, ui.mcPopUp, "mcPopUp", false);
    SyncPopUp(s, ui.mcPopUp2, "mcPopUp2", true);
    s.sync("mcTimerVisible", e.mcTimerVisible);
    s.sync("mcTimerVisible2", e.mcTimerVisible2);
    s.sync("mcTimerText", e.mcTimerText);
    s.sync("mcTimerText2", e.mcTimerText2);
    // The countdowns' test buttons show only in a local run, which this game never is.
    SyncAbsent(s, "btnAlcanzarVisible", false);
    SyncAbsent(s, "btnPausarVisible", false);
    SyncAbsent(s, "btnContinuarVisible", false);
    s.sync("TextoIngresoCodigo", ui.TextoIngresoCodigo);
    s.sync("CodigoIngresado", ui.CodigoIngresado);
    s.sync("LastActiveMovieChar", w.LastActiveMovieChar);
    int nWalking = static_cast<int>(w.WalkingMovieCharacters.size());
    s.sync("nWalkingMovieCharacters", nWalking);
    // Kept beyond the table: the running item restriction (the task that set it and the items
    // it still allows), which a continued game must keep.
    s.sync("RestrictionTask", t.RestrictionTask);
    s.sync("AllowedItems", t.AllowedItems);
    // ... and how many members of each item family are collected, in registry order.
    std::vector<int> collected;
    // Entry 0 is family 1: the list has no unused slot, hence the k - 1 further down. On a load
    // these present counts only fill the list until sync replaces them.
    for (const auto& family : t.Families) collected.push_back(family->nCollected);
    s.sync("FamiliesCollected", collected);
    // What follows changes families and judges the whole record, so it is for a load that has read
    // its fields without failure; a save ends here.
    if (!s.isLoading() || !s.ok()) return;

    // By name when the saved game names the families: a family it did not know keeps its count.
    const bool named = Named('Y');
    // The expected length depends on the record. Say it was saved with 5 families and the game now
    // has 6: if the record names its families, 5 entries are right and the sixth family keeps its
    // count; if it does not, 6 entries are required.
    if (static_cast<int>(collected.size()) != (named ? SavedCount('Y') : t.Families.count()))
        return s.fail("FamiliesCollected no cuenta las familias");
    for (int k = 1; k <= static_cast<int>(collected.size()); ++k) {
        // k is the family's number in the saved game, and CurrentSerial turns it into the number
        // it has now; the two can differ when families were added or removed in between.
        objFamily* family = t.Families.at(CurrentSerial('Y', k));
        if (!family) continue;  // a family this game no longer has (logged)
        const int n = collected[static_cast<std::size_t>(k - 1)];
        if (n < 0 || n > family->nItems) return s.fail("la familia " + family->Name + " no cuadra");
        family->nCollected = n;
    }

    // This has to come before the next check, which reads curScene's SerialIndex.
    if (!w.curScene) return s.fail("no hay escena actual");
    // sceneIndex is the number the scene had in the saved game. It is translated first, so a scene
    // that was merely renumbered passes, while a number and a curScene that name different scenes
    // do not.
    if (CurrentSerial('E', sceneIndex) != w.curScene->SerialIndex)
        return s.fail("curSceneIndex no es curScene");
    if (nActions != static_cast<int>(e.Actions.size()))
        return s.fail("nActions no cuenta las acciones");
    // The + 1 is for slot 0: 3 variables need lists of 4. The second test keeps every name paired
    // with a value.
    if (e.nDynamicVars + 1 != static_cast<int>(e.DynamicVars.size()) ||
        e.DynamicVarsValue.size() != e.DynamicVars.size())
        return s.fail("nDynamicVars no cuenta las variables");
    // No + 1 here: the size of FreeFlows already counts just the flows.
    if (t.nFreeFlows != static_cast<int>(t.FreeFlows.size()))
        return s.fail("nFreeFlows no cuenta los flujos libres");
    if (nWalking != static_cast<int>(w.WalkingMovieCharacters.size()))
        return s.fail("nWalkingMovieCharacters no cuenta los personajes");
    // Finite comes first because NaN <= 0 is false, and infinity also passes a test for being
    // positive.
    if (!finite(e.GameFrameRate) || e.GameFrameRate <= 0)
        return s.fail("GameFrameRate no es una velocidad");
    // These times must be real numbers but may be zero or negative.
    if (!finite(sv.SecondsAutoSave) || !finite(sv.AutoSaveToleranciaSeconds) ||
        !finite(t.TotalFramesDelay))
        return s.fail("un tiempo no es un número");
    for (int n : {t.curFramesDelay, ui.curDelay, ui.curDelayTexto, ui.curDelayFreeFlow,
                  ui.curDelayTextoFreeFlow})
        if (n < 0) return s.fail("un contador de espera es negativo");
}

// nItems and Items are read separately, as are the bar's sizes, so the checks at the end compare
// them with one another once everything is in.
void SyncInventory(RecordSync& s, InventoryState& inv) {
    s.sync("nBoxesVisible", inv.nBoxesVisible);
    s.sync("ConMsgInvBorde", inv.ConMsgInvBorde);
    s.sync("LabelFromDragHit", inv.LabelFromDragHit);
    s.sync("AnulaBoxOnPress", inv.AnulaBoxOnPress);
    s.sync("AnularDragBoxOnPress", inv.AnularDragBoxOnPress);
    SyncDisplay(s, "LastBoxPressed", inv.LastBoxPressed);
    s.sync("AuxRelease", inv.AuxRelease);
    s.sync("swAuxDrag", inv.swAuxDrag);
    s.sync("Dragging", inv.Dragging);
    s.sync("BoxDragged", inv.BoxDragged);
    s.sync("ItemDragged", inv.ItemDragged);
    s.sync("LastItemDragged", inv.LastItemDragged);
    s.sync("LastItemTargeted", inv.LastItemTargeted);
    SyncBuilt(s, "FirstIndex", inv.FirstIndex);
    s.sync("nItems", inv.nItems);
    SyncBuilt(s, "nBoxes", inv.nBoxes);
    s.sync("DisplayOwner", inv.DisplayOwner);
    s.sync("CurTargetItem", inv.CurTargetItem);
    s.sync("CurFriend", inv.CurFriend);
    s.sync("ItemRolled", inv.ItemRolled);
    s.sync("Visible", inv.Visible);
    SyncObjects(s, "Items", inv.Items);
    if (!s.isLoading() || !s.ok()) return;

    if (inv.nItems != static_cast<int>(inv.Items.size()))
        return s.fail("nItems no cuenta los objetos");
    // BoxDragged is an index and -1 is allowed as well: with 8 boxes, -1 to 7 fit. nBoxesVisible
    // below is a count, so 0 to 8 fit.
    if (inv.BoxDragged < -1 || inv.BoxDragged >= inv.nBoxes)
        return s.fail("BoxDragged fuera de la barra");
    if (inv.nBoxesVisible < 0 || inv.nBoxesVisible > inv.nBoxes)
        return s.fail("nBoxesVisible fuera de la barra");
}

}  // namespace save

std::optional<int> Engine::SaveEngineState() {
    std::string error;
    // The whole session is handed over because SyncEngine needs five of its parts; the inventory's
    // record below takes the Inventario state alone.
    auto text = save::WriteRecord(game::CurrentSession(), save::SyncEngine, &error);
    if (!text) return save::RefuseRecord("Engine.txt", error);
    if (!WriteSaveRecord("Engine.txt", *text))
        return save::RefuseRecord("Engine.txt", "no cabe en el juego grabado");
    return std::nullopt;
}

std::optional<int> Engine::LoadEngineState() {
    auto text = ReadSaveRecord("Engine.txt");
    // An absent record is reported apart from one that was found but does not fit, which goes
    // through RefuseRecord with the reason from ReadRecord.
    if (!text) return save::MissingRecord("Engine.txt");
    std::string error;
    // SyncEngine looks up families and the current scene in the session as it stands, so scenes
    // and families must be built before this step.
    if (!save::ReadRecord(*text, game::CurrentSession(), save::SyncEngine, &error))
        return save::RefuseRecord("Engine.txt", error);
    return std::nullopt;
}

std::optional<int> Engine::SaveInventory() {
    std::string error;
    auto text = save::WriteRecord(ui().Inventario, save::SyncInventory, &error);
    if (!text) return save::RefuseRecord("Inventario.txt", error);
    // The text exists by now, so a failure at this point is in storing it and gets its own reason.
    if (!WriteSaveRecord("Inventario.txt", *text))
        return save::RefuseRecord("Inventario.txt", "no cabe en el juego grabado");
    return std::nullopt;
}

std::optional<int> Engine::LoadInventory() {
    auto text = ReadSaveRecord("Inventario.txt");
    if (!text) return save::MissingRecord("Inventario.txt");
    std::string error;
    if (!save::ReadRecord(*text, ui().Inventario, save::SyncInventory, &error))
        return save::RefuseRecord("Inventario.txt", error);
    return std::nullopt;
}
