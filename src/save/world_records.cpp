// Items, sort rules, scenes, scene groups and walking characters in the saved game.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "save/record_fields.h"
#include "save/record_lists.h"
#include "save/world_records.h"
#include "ui/interface_state.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/scene_group.h"
#include "world/sort_rule.h"
#include "world/world_state.h"

namespace save {

namespace {

bool finite(double n) {
    return std::isfinite(n);
}

// A whole number of at most 9 digits, no sign.
bool readCount(std::string_view text, int* out) {
    // Nine digits reach 999999999 at most, so the sum below cannot overflow an int, nor can two
    // such numbers added together in BaseCacheFits. On failure *out keeps its old value.
    if (text.empty() || text.size() > 9) return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    *out = n;
    return true;
}

}  // namespace

// Checks a packed base cache before SyncItem unpacks it. The text is a series of runs
// "row;column;count" joined by "|", with rows and columns counted from 0. In a grid of 5 rows and
// 10 columns, "2;5;3|4;0;10" fits: 5 + 3 is 8, 0 + 10 is just 10, and row 4 is the last one.
// "5;0;1" does not fit, for row 5 is past the end. An empty text fits any grid, even one of 0 by
// 0.
bool BaseCacheFits(const std::string& text, int rows, int cols) {
    if (text.empty()) return true;
    std::string_view rest = text;
    for (;;) {
        const std::size_t bar = rest.find('|');
        // Without a further bar the position is npos, and substr then takes all that is left as
        // the last run.
        std::string_view run = rest.substr(0, bar);
        int parts[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            const std::size_t semi = run.find(';');
            // The first two parts must be followed by a semicolon and the third must not, which
            // forces exactly three parts: "1;2" fails at the second and "1;2;3;4" at the third.
            if ((k < 2) != (semi != std::string_view::npos)) return false;
            if (!readCount(run.substr(0, semi), &parts[k])) return false;
            if (k < 2) run.remove_prefix(semi + 1);
        }
        const int row = parts[0], col = parts[1], count = parts[2];
        if (row >= rows || count < 1 || col + count > cols) return false;
        if (bar == std::string_view::npos) return true;
        // After a bar there must be another run: "0;0;1|" leaves an empty rest, which fails on the
        // next pass for want of a semicolon.
        rest.remove_prefix(bar + 1);
    }
}

// The same function serves saving and loading: each sync call either writes the field or fills it,
// depending on the direction of `s`. The other Sync functions work the same way, and those with
// checks run them on loading only.
void SyncSortRule(RecordSync& s, objSortRule& r) {
    s.sync("Activated", r.Activated);
    s.sync("Enabled", r.Enabled);
    s.sync("HasFrontCompuesto", r.HasFrontCompuesto);
    s.sync("Strict", r.Strict);
    s.sync("ProcessAllItems", r.ProcessAllItems);
}

void SyncSceneGroup(RecordSync& s, objSceneGroup& g) {
    s.sync("CurrentScene", g.CurrentScene);
    s.sync("PreviousScene", g.PreviousScene);
    if (!s.isLoading() || !s.ok()) return;
    // Both names are already in the group when they are checked. An empty name passes, while any
    // other must be a scene of this group. The first bad one ends the check.
    for (const std::string* scene : {&g.CurrentScene, &g.PreviousScene})
        if (!scene->empty() && !g.HasScene(*scene))
            return s.fail("el grupo " + g.ID + " no tiene la escena " + *scene);
}

// Writes or reads all the fields first and checks them together afterwards, since the checks
// compare fields with each other. By then the loaded values are in the item, and this function
// does not put the earlier ones back when it fails. A new field whose value is used as an index or
// a count needs its check at the end too.
void SyncItem(RecordSync& s, objItem& item) {
    SyncObjects(s, "WalkItemBases", item.WalkItemBases);
    s.sync("CheckingWalkItemBases", item.CheckingWalkItemBases);
    s.sync("InvMultipleCount", item.InvMultipleCount);
    SyncTextsFromOne(s, "Messages", item.Messages);
    s.sync("nMessages", item.nMessages);
    s.sync("Voice", item.Voice);
    s.sync("AlwaysWalkable", item.AlwaysWalkable);
    s.sync("ActiveCharacter", item.ActiveCharacter);
    s.sync("MouseBlocked", item.MouseBlocked);
    // Our items have no drag block of their own: the engine's and the characters' lists say
    // which items may be dragged.
    SyncAbsent(s, "BlockedDrag", false);
    s.sync("Frozen", item.Frozen);
    s.sync("HitFrontVisibility", item.HitFrontVisibility);
    s.sync("PrevHasMouseEvents", item.PrevHasMouseEvents);
    s.sync("HasMouseEvents", item.HasMouseEvents);
    s.sync("RefreshPanel", item.RefreshPanel);
    s.sync("curGraphFrame", item.curGraphFrame);
    s.sync("BoxIndex", item.BoxIndex);
    SyncBuilt(s, "Scene", item.Scene);
    s.sync("InInventory", item.InInventory);
    s.sync("Used", item.Used);
    SyncBuilt(s, "Tipo", item.Tipo);
    s.sync("HaveRule", item.HaveRule);
    s.sync("RuleName", item.RuleName);
    s.sync("SortRule", item.SortRule);
    s.sync("StartX", item.StartX);
    s.sync("StartY", item.StartY);
    s.sync("StartWidth", item.StartWidth);
    s.sync("StartHeight", item.StartHeight);
    s.sync("StartXScale", item.StartXScale);
    s.sync("StartYScale", item.StartYScale);
    s.sync("StartAlpha", item.StartAlpha);
    SyncBuilt(s, "ExportMovieName", item.ExportMovieName);
    s.sync("nFrontBlocks", item.nFrontBlocks);
    SyncDisplaysFromOne(s, "FrontBlocks", item.FrontBlocks);
    s.sync("ItemTable", item.ItemTable);
    s.sync("ItemTableObject", item.ItemTableObject);
    s.sync("NormalExpresion", item.NormalExpresion);
    s.sync("LockedExpresion", item.LockedExpresion);
    s.sync("SortValidated", item.SortValidated);
    s.sync("SortType", item.SortType);
    s.sync("SincroSize", item.SincroSize);
    s.sync("SincroSizeFilter", item.SincroSizeFilter);
    s.sync("AlwaysBackward", item.AlwaysBackward);
    s.sync("AlwaysForward", item.AlwaysForward);
    // This flag and the next must be synced before the packed cache: on loading, the lines below
    // already see the restored flags, and so does the check at the end.
    s.sync("PerformBaseCache", item.PerformBaseCache);
    s.sync("BaseCached", item.BaseCached);
    // The base cache travels packed; it is unpacked below once the flags are read.
    std::string zipped = item.PerformBaseCache && item.BaseCached ? item.ZipBaseCache() : "";
    // On saving, an item without a cached base writes an empty text here. On loading, whatever was
    // packed from the item is replaced by the text of the record and waits in the local until it
    // has been checked.
    s.sync("ZipBaseCacheBuffer", zipped);
    s.sync("BlockWalkOnBase", item.BlockWalkOnBase);
    s.sync("ReScanBase", item.ReScanBase);
    s.sync("Owner", item.Owner);
    s.sync("ForceOwner", item.ForceOwner);
    SyncBuilt(s, "MovieCharacter", item.MovieCharacter);
    s.sync("BaseBlocked", item.BaseBlocked);
    s.sync("AlwaysFirstInInventory", item.AlwaysFirstInInventory);
    s.sync("AlwaysSecondInInventory", item.AlwaysSecondInInventory);
    s.sync("AlwaysThirdInInventory", item.AlwaysThirdInInventory);
    // Unset ("U%") means the text's own rule.
    rt::Value adjust =
        item.AdjustPanelPosition ? rt::Value(*item.AdjustPanelPosition) : rt::Value();
    // A loose value is used because the setting has three states: unset, true and false. On
    // loading, the result lands in this local, and the code after the field list moves it into the
    // item, refusing anything that is neither empty nor a mark.
    s.sync("AdjustPanelPosition", adjust);
    s.sync("AdjustPanelWidth", item.AdjustPanelWidth);
    // A front of several parts is the sort rule's mark here (objSortRule::HasFrontCompuesto).
    SyncAbsent(s, "HasFrontCompuesto", false);
    s.sync("HitGraph", item.HitGraph);
    s.sync("Front_xMin", item.Front_xMin);
    s.sync("Front_xMax", item.Front_xMax);
    s.sync("Front_yxMax", item.Front_yxMax);
    s.sync("Front_yxMin", item.Front_yxMin);
    s.sync("Front_yMax", item.Front_yMax);
    s.sync("Front_yMin", item.Front_yMin);
    s.sync("ComplexFront_Type", item.ComplexFront_Type);
    s.sync("Front_m", item.Front_m);
    s.sync("Front_b", item.Front_b);
    s.sync("UseComplexFrontLine", item.UseComplexFrontLine);
    s.sync("HitCharacterSortRule", item.HitCharacterSortRule);
    s.sync("HitCharacterSortRuleDirect", item.HitCharacterSortRuleDirect);
    s.sync("HitCharacterSortRuleIndirect", item.HitCharacterSortRuleIndirect);
    s.sync("SortAsCharacter", item.SortAsCharacter);
    s.sync("InitialFrame", item.InitialFrame);
    s.sync("FaceToFaceAction", item.FaceToFaceAction);
    if (!s.isLoading() || !s.ok()) return;

    const std::string of = " (" + item.ID + ")";
    if (adjust.isEmpty())
        item.AdjustPanelPosition.reset();
    else if (adjust.isBool())
        item.AdjustPanelPosition = adjust.toBool();
    else
        return s.fail("el campo AdjustPanelPosition no es una marca" + of);
    // Messages is filled from index 1, so its size is one more than the count: two texts make a
    // list of 3. The test for a negative count is needed because -1 would otherwise match a list
    // of size 0.
    if (item.nMessages < 0 || item.nMessages + 1 != static_cast<int>(item.Messages.size()))
        return s.fail("nMessages no cuenta los textos" + of);
    // FrontBlocks has no spare first place, unlike Messages, so its size is the count itself.
    if (item.nFrontBlocks != static_cast<int>(item.FrontBlocks.size()))
        return s.fail("nFrontBlocks no cuenta los bloques" + of);
    // With 8 boxes the values -1 to 7 pass. The bar's number of boxes must therefore be set before
    // the items are loaded.
    if (item.BoxIndex < -1 || item.BoxIndex >= Engine::ui().Inventario.nBoxes)
        return s.fail("BoxIndex fuera de la barra" + of);
    if (item.InvMultipleCount < 0) return s.fail("InvMultipleCount negativo" + of);
    // The grid's size comes from the item's scene. An item without a scene gets a grid of 0 by 0,
    // in which only an empty cache fits, so a cache with cells is refused there. When either flag
    // is off, the item's cells are left as they are.
    if (item.PerformBaseCache && item.BaseCached) {
        const int rows = item.Scene ? item.Scene->nRows : 0;
        const int cols = item.Scene ? item.Scene->nCols : 0;
        if (!BaseCacheFits(zipped, rows, cols))
            return s.fail("la base guardada no cabe en la grilla" + of);
        // A base cached with no cells stays empty: the world's stored cells of the item, read
        // when it was built, are not its cells any more.
        if (zipped.empty()) {
            item.BaseCacheRows.clear();
            item.BaseCacheCols.clear();
        } else {
            // Reached only with runs that BaseCacheFits has accepted for this scene's grid, so the
            // order of check and unpacking must stay.
            item.UnzipBaseCache(zipped);
        }
    }
}

// Carries a character's walk in progress as well as its settings. The path is two parallel lists
// with curWalking as the index into them, so the checks at the end make sure that a walk continued
// after loading starts on a real point.
void SyncMovieCharacter(RecordSync& s, objMovieCharacter& c) {
    s.sync("WalkAlias", c.WalkAlias);
    s.sync("CurrentScene", c.CurrentScene);
    s.sync("swWalking", c.swWalking);
    s.sync("WalkTask", c.WalkTask);
    s.sync("curWalking", c.curWalking);
    s.sync("LastWalkMode", c.LastWalkMode);
    s.sync("curWalkMode", c.curWalkMode);
    s.sync("VWalkCounter", c.VWalkCounter);
    s.sync("HWalkCounter", c.HWalkCounter);
    s.sync("MouseX", c.MouseX);
    s.sync("MouseY", c.MouseY);
    s.sync("fPath1", c.fPath1);
    s.sync("fPath2", c.fPath2);
    s.sync("CurItem", c.CurItem);
    s.sync("CurMovie", c.CurMovie);
    s.sync("WalkBlocked", c.WalkBlocked);
    s.sync("MenuSceneBlocked", c.MenuSceneBlocked);
    s.sync("InventoryBlocked", c.InventoryBlocked);
    s.sync("EnabledMenuItems", c.EnabledMenuItems);
    s.sync("EnabledInventoryItems", c.EnabledInventoryItems);
    s.sync("DisabledMenuItems", c.DisabledMenuItems);
    s.sync("DisabledInventoryItems", c.DisabledInventoryItems);
    s.sync("SceneDragBlocked", c.SceneDragBlocked);
    s.sync("EnabledSceneDragItems", c.EnabledSceneDragItems);
    s.sync("DisabledSceneDragItems", c.DisabledSceneDragItems);
    s.sync("InventoryDragBlocked", c.InventoryDragBlocked);
    s.sync("EnabledInventoryDragItems", c.EnabledInventoryDragItems);
    s.sync("DisabledInventoryDragItems", c.DisabledInventoryDragItems);
    s.sync("ProcessProximity", c.ProcessProximity);
    // Kept beyond the table: the side a walk ends facing, which a continued walk needs.
    s.sync("WalkDirection", c.WalkDirection);
    if (!s.isLoading() || !s.ok()) return;

    const std::string of = " (" + c.MovieName + ")";
    // Point i of the path is fPath1[i] with fPath2[i], so lists of different lengths would leave a
    // point with half its data.
    if (c.fPath1.size() != c.fPath2.size()) return s.fail("fPath1 y fPath2 no se aparean" + of);
    // NaN and infinity are valid doubles and would otherwise go on into the walk.
    for (const auto* list : {&c.fPath1, &c.fPath2})
        for (double n : *list)
            if (!finite(n)) return s.fail("un punto del camino no es un número" + of);
    // With 4 points, a walking character must be at 0 to 3, while one that stands may also have
    // -1. With an empty path only a standing character at -1 passes.
    const int points = static_cast<int>(c.fPath1.size());
    const bool onPath = c.curWalking >= 0 && c.curWalking < points;
    if (c.swWalking ? !onPath : !(onPath || c.curWalking == -1))
        return s.fail("curWalking fuera del camino" + of);
    if (!finite(c.MouseX) || !finite(c.MouseY)) return s.fail("el destino no es un número" + of);
}

// Restores a scene's changing state. The scene's identity is used in the last check, which
// compares pointers, so the items must already be tied to their scenes when this is loaded.
void SyncScene(RecordSync& s, objScene& scene) {
    SyncBuilt(s, "Mapped", scene.Mapped);
    s.sync("nVisibleChars", scene.nVisibleChars);
    s.sync("MaxDepth", scene.MaxDepth);
    s.sync("AmbientalSound", scene.AmbientalSound);
    // The walk-blocking clip is found on the scene clip by its name: never kept in a field.
    SyncAbsent(s, "mcBlockWalk", rt::Value());
    s.sync("nEventTasks", scene.nEventTasks);
    SyncFromOne(s, "EventTasks", scene.EventTasks);
    s.sync("CurrentY", scene.CurrentY);
    s.sync("CurrentX", scene.CurrentX);
    s.sync("CurrentXScale", scene.CurrentXScale);
    s.sync("CurrentYScale", scene.CurrentYScale);
    s.sync("InZoom", scene.InZoom);
    s.sync("CurCharacterItem", scene.CurCharacterItem);
    s.sync("Personaje", scene.Personaje);
    SyncBuilt(s, "nCols", scene.nCols);
    SyncBuilt(s, "nRows", scene.nRows);
    s.sync("CurCharacter", scene.CurCharacter);
    // Never set by any room.
    SyncAbsent(s, "PrevCharacter", rt::Value());
    s.sync("NewVersionSube", scene.NewVersionSube);
    // Our depth sort keeps no tuning mark.
    SyncAbsent(s, "TunedSorted", false);
    if (!s.isLoading() || !s.ok()) return;

    const std::string of = " (" + scene.Name + ")";
    // EventTasks is read from one but keeps no spare first place: three tasks mean a count of 3
    // and a size of 3.
    if (scene.nEventTasks != static_cast<int>(scene.EventTasks.size()))
        return s.fail("nEventTasks no cuenta las tareas" + of);
    // Only finiteness is checked: zero and negative positions or scales pass.
    for (double n : {scene.CurrentX, scene.CurrentY, scene.CurrentXScale, scene.CurrentYScale})
        if (!finite(n)) return s.fail("la posición de la escena no es un número" + of);
    // No active character is accepted. One that is set must belong to this very scene object, so a
    // reference to an item of another room is refused.
    if (scene.CurCharacterItem && scene.CurCharacterItem->Scene != &scene)
        return s.fail("el personaje activo es de otra escena" + of);
}

}  // namespace save

// As in the other save and load methods here, an empty result means done and a number means that
// the record was refused.
std::optional<int> Engine::SaveSceneGroups() {
    return save::WritePositionList("SceneGroups.txt", world().SceneGroups, save::SyncSceneGroup);
}
// A game saved before the ship's rooms had their group holds one group fewer: the last stays as
// built.
std::optional<int> Engine::LoadSceneGroups() {
    return save::ReadPositionList("SceneGroups.txt", world().SceneGroups, save::SyncSceneGroup,
                                  true);
}

// No items, no record; the base caches ride inside the items' records.
std::optional<int> Engine::SaveItems() {
    if (world().Items.empty()) return std::nullopt;
    return save::WritePositionList("Items.txt", world().Items, save::SyncItem);
}
std::optional<int> Engine::LoadItems() {
    // Mirrors SaveItems: with no items the record is not even looked for, so its absence is no
    // error.
    if (world().Items.empty()) return std::nullopt;
    return save::ReadPositionList("Items.txt", world().Items, save::SyncItem, true);
}

std::optional<int> Engine::SaveMovieCharacters() {
    return save::WritePositionList("MovieCharacters.txt", world().MovieCharacters,
                                   save::SyncMovieCharacter);
}
std::optional<int> Engine::LoadMovieCharacters() {
    return save::ReadPositionList("MovieCharacters.txt", world().MovieCharacters,
                                  save::SyncMovieCharacter, true);
}

std::optional<int> Engine::SaveScenes() {
    return save::WritePositionList("Scenes.txt", world().Scenes, save::SyncScene);
}
std::optional<int> Engine::LoadScenes() {
    // Scenes are read without the final `true` that the other position lists here pass, which is
    // what lets a shorter record through in LoadSceneGroups.
    return save::ReadPositionList("Scenes.txt", world().Scenes, save::SyncScene);
}

std::optional<int> Engine::SaveSortRules() {
    return save::WritePositionList("SortRules.txt", world().SortRules, save::SyncSortRule);
}
std::optional<int> Engine::LoadSortRules() {
    return save::ReadPositionList("SortRules.txt", world().SortRules, save::SyncSortRule, true);
}

// The serial numbers of the walking characters, each followed by "#@&".
std::optional<int> Engine::SaveWalkingCharacters() {
    // Serials 3 and 7 give "3#@&7#@&", with the separator after the last one too. When nobody
    // walks, the text is empty and the record is still written.
    std::string text;
    for (const objMovieCharacter* c : world().WalkingMovieCharacters) {
        text += std::to_string(c->SerialIndex);
        text += save::SaveSeparator;
    }
    if (!WriteSaveRecord("WalkingMovieCharacters.txt", text))
        return save::RefuseRecord("WalkingMovieCharacters.txt", "no cabe en el juego grabado");
    return std::nullopt;
}

// Read after Engine.txt, which brings the same list: the two must agree in length.
std::optional<int> Engine::LoadWalkingCharacters() {
    const std::string record = "WalkingMovieCharacters.txt";
    auto text = ReadSaveRecord(record);
    if (!text) return save::MissingRecord(record);
    // The list is gathered in a local, so a refusal at any piece leaves the world's list as it
    // was.
    std::vector<objMovieCharacter*> walking;
    for (std::string_view piece : save::SplitSaveList(*text)) {
        int serial = 0;
        // The saved number is first checked as plain digits, then translated to this game's
        // numbering, and only then looked up. A character that cannot be found refuses the whole
        // record, whereas an item reference without a counterpart in this game merely reads as
        // none in the value codec.
        objMovieCharacter* c = save::readCount(piece, &serial)
                                   ? world().MovieCharacters.at(save::CurrentSerial('O', serial))
                                   : nullptr;
        if (!c) return save::RefuseRecord(record, "no hay personaje " + std::string(piece));
        walking.push_back(c);
    }
    // Only the lengths are compared. The characters and their order are then taken from this
    // record, replacing those already in the world's list.
    if (walking.size() != world().WalkingMovieCharacters.size())
        return save::RefuseRecord(record, "no es la lista de Engine.txt");
    world().WalkingMovieCharacters = std::move(walking);
    return std::nullopt;
}
