// What every room script builds first, and how a room writes its texts: by the id of its text
// table's row (rooms/text_table.h), or the seven languages side by side in one call (Spanish,
// English, Portuguese, French, German, Italian, Russian) where a test writes a room of its own.
// The families of flows the rooms share are in rooms/families.h, a flow's steps in
// rooms/steps.h.
#pragma once

#include <initializer_list>
#include <string>

#include "rooms/text_table.h"

class objScene;
class objItem;
class objFriend;
class objTask;
class objMenuItem;
class objBlock;
class objOption;
class objSortRule;

namespace rooms {

// The room's own items, made in this order: the start item STARTUP with its start flow, the
// delay item DELAY_<scene> with its entry flow DELAY_<scene>_INTRO, the inventory item
// Inventory<Room>, the mouse item Mouse<Room> and the floor Terreno<Room> on mcWalkRange with
// its walk to the clicked point.
struct Room {
    objScene* scene = nullptr;
    objItem* start = nullptr;
    objFriend* startFlow = nullptr;
    objItem* delay = nullptr;
    objFriend* introFlow = nullptr;
    objItem* inventory = nullptr;
    objItem* mouse = nullptr;
    objItem* terrain = nullptr;
};

// How a scene walks: the engine's defaults (bases near the walker released, a blocked target
// freed), or neither, as the rooms with walking puzzles have it.
enum class Walking { Puzzle, Defaults };
// The entry flow's start: a LUNCHER fan-out, or the room writes its own.
enum class Entry { Luncher, Own };
struct RoomOptions {
    Walking walking = Walking::Puzzle;
    Entry entry = Entry::Luncher;
};

// Makes the scene current and builds its own items, as the options say.
Room BeginRoom(const char* sceneId, const char* roomName, RoomOptions options = {});
// The room's own items as BeginRoom made them, found again in the scene (for a room that
// builds the rest of its tables after every room, in its InitAnswers); what the scene lacks
// stays null.
Room RoomOf(objScene* scene, const char* roomName);
// The room's start and delay items with their flows found again, its scene made current: for
// what a room builds in its later pass (InitAnswers, rooms/room_scripts.h), after every room's
// first tables. What is missing is left null, and so are the inventory, mouse and floor items.
Room ResumeRoom(const char* sceneId, const char* roomName);
// The start flow's last step: once the start flow has ended, the room's entry flow runs.
objTask* LaunchEntryFlow(const Room& room);
// The later pass of a cut-scene built wholly in it (the cockpit, the return to Earth): the room
// resumed and its entry flow hung from its start flow, so that a game begun there plays the same
// entry. Without its start or entry flow the room comes back with no scene, and builds nothing.
Room ResumeWithEntry(const char* sceneId, const char* roomName);
// What the room added after its first tables (look lines, a word after a pick-up): the loader
// runs the pass once every room's InitTasks has run, rooms in their table's order, so that those
// objects come after all others and a game saved before they existed reads back into the same
// positions. A room hands it over from its InitTasks; the pass finds its scene by its id.
void AnswerLater(const Room& room, void (*pass)());
// What the room brings in line once a continued game's records are read, before play: a game
// saved before the room held some of its objects finds them where the rooms that give them have
// put them since.
void OnContinue(const Room& room, void (*hook)());
// A DELAY step that launches the named flow of an item once this flow has ended.
objTask* AddLaunch(objFriend* flow, const char* id, const char* parent, const char* itemName,
                   const char* flowName);
// The hero's character item VANTOR_<scene> on mcVantor, with a click flow that does nothing.
objItem* AddHero(const Room& room);
// An item with its caption in the seven languages.
objItem* AddItem(const char* clip, const char* id, const char* kind, const Texts& caption);
objItem* AddItem(const char* clip, const char* id, TextId caption);  // a world item (W)
// An item nobody reads a caption of (a drop spot, a prop whose caption comes later): an empty
// caption and one empty translation.
objItem* AddSilentItem(const char* clip, const char* id);
// A prop: a silent item that takes no clicks (a guard at his post, a seat, a spot flows walk to).
objItem* AddProp(const char* clip, const char* id);
// Whether an item of that id is built already, by any room (no warning when it is not).
bool Defined(const char* id);
// A task's, an item's, a menu entry's, a dialog line's or an answer's text in the further six
// languages.
void Translate(objItem* item, const Texts& texts);
void Translate(objTask* task, const Texts& texts);
void Translate(objMenuItem* entry, const Texts& texts);
void Translate(objBlock* block, const Texts& texts);
void Translate(objOption* answer, const Texts& texts);

// ---- Tasks with texts ----
// A balloon said by the current character (or by the task's ItemName); subtype "0" keeps it up
// for the text's reading time.
objTask* AddText(objFriend* flow, const char* id, const char* parent, const Texts& texts,
                 const char* subtype = "0");
objTask* AddText(objFriend* flow, const char* id, const char* parent, TextId text);
// New captions of an item (ITEM INFO).
objTask* AddInfo(objFriend* flow, const char* id, const char* parent, const char* itemName,
                 const Texts& texts);
// An entry of an inventory menu (MENU_INV) that starts the task of that name.
objMenuItem* AddMenuItem(objTask* menu, const Texts& label, const char* taskName);
objMenuItem* AddMenuItem(objTask* menu, TextId label, const char* taskName);

// ---- Dialog blocks, registered with the block administrator ----
// A line of a speaker (an item id, PLAYER or CURRENT_CHARACTER), the hero's head labels at its
// start and end. A name already registered stops the engine; the block made is returned all
// the same, so that the room script can go on writing its fields.
objBlock* AddLine(const char* name, const char* speaker, const char* next, const char* faceStart,
                  const char* faceEnd, const Texts& texts);
// A line with no text of its own: it says the answer chosen before it.
objBlock* AddEcho(const char* name, const char* speaker, const char* next, const char* faceStart,
                  const char* faceEnd);
// An options window and one of its answers.
objBlock* AddOptions(const char* name);
objOption* AddAnswer(objBlock* options, const Texts& texts, const char* target);

// ---- The end of a room's build ----
// Children of the room's clip that tasks show later, hidden at load.
void HideClips(const Room& room, std::initializer_list<const char*> names);
// The room's sort rule with its members, front first.
objSortRule* AddSortRule(const char* sceneId, const char* name,
                         std::initializer_list<const char*> members,
                         bool overlapCorrection = false);

// ---- Event watchers on the room's delay item ----
// Flow TIMER_<name> with its countdown TIMER_TASK: armed by ACTIVA_TIMER_<name>, stopped by
// DESACTIVA_TIMER_<name>, paused by PAUSA_TIMER_<name>, shown in the root's mcTimer; at zero it
// runs DELAY_ATRAPA_<name>.
objTask* AddTimer(const Room& room, const char* name, int seconds);
// Flow CHECKZONE_<name> with its watcher CHECK_TASK on the room's mcDangerZone: armed by
// ACTIVA_CHECKZONE_<name>, disarmed by DESACTIVA_CHECKZONE_<name>; it runs
// DELAY_ATRAPA_<name>.
objTask* AddDangerZone(const Room& room, const char* name);

}  // namespace rooms
