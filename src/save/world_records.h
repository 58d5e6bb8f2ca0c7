// The records of the world and of the engine's static classes: one routine per class writes and
// reads each record (save/record_sync.h), in the field order of the saved game.
//   Engine.txt, Inventario.txt      one record each
//   SceneGroups.txt, Items.txt, MovieCharacters.txt, Scenes.txt, SortRules.txt
//                                   one record per registered object, in registry order
//   WalkingMovieCharacters.txt      the serial numbers of the walking characters
// Reading is strict: besides the record routine's own checks, a field that nothing changes after
// the world is built (an item's kind, scene and clip class, a grid's size, a registry's count)
// must read back as built, counts must match their lists, and numbers used as indices must lie
// in range; anything else refuses the record.
// Lines kept beyond the saved game's tables, at the end of their records: the engine's item
// restriction (RestrictionTask, AllowedItems) and family counts (FamiliesCollected), and a
// character's WalkDirection. Lines of the tables that our classes do not keep are written with
// idle values and dropped on reading (see SyncAbsent in the routines).
#pragma once

#include "save/record_sync.h"

namespace game {
struct Session;
}
struct InventoryState;
class objItem;
class objScene;
class objSceneGroup;
class objMovieCharacter;
class objSortRule;

namespace save {

void SyncEngine(RecordSync& s, game::Session& g);
void SyncInventory(RecordSync& s, InventoryState& inv);
void SyncSceneGroup(RecordSync& s, objSceneGroup& group);
void SyncItem(RecordSync& s, objItem& item);
void SyncMovieCharacter(RecordSync& s, objMovieCharacter& character);
void SyncScene(RecordSync& s, objScene& scene);
void SyncSortRule(RecordSync& s, objSortRule& rule);

// True when the packed base cache "row;col;count|..." lies inside a grid of that size.
bool BaseCacheFits(const std::string& text, int rows, int cols);

}  // namespace save
