// The families of flows that the rooms share, each built from one row of its member table: the
// room writes the row, the kit makes exactly the builder calls of the family, in the family's
// order (saved games find flows and tasks by position). Task names follow the rooms' patterns
// (ADD_<FLAG>, GANA_<ITEM>, OCULTA_<ITEM>, ORIENTA_<DIR>, A_<SCENE> ...).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "rooms/room_kit.h"
#include "rooms/steps.h"

namespace rooms {

// ---- Pick-up: a click on an object lying in the room puts something into the inventory ----
enum class Reach { AgachaPerfil, AgachaEspalda, EstiraManoPerfil };
struct PickUpRow {
    const char* walk = "CAMINAR";  // the walk's task name
    const char* guide = nullptr;   // a guide clip, or none: the owner's target mark
    Side side = Side::Left;        // the facing at the object, and back to it after
    Reach reach = Reach::AgachaPerfil;
    const char* flag = nullptr;       // added once the object is in hand
    const char* hide = nullptr;       // the scene item hidden (the picture of what is carried)
    std::vector<const char*> gains;   // the carried objects, in order
    const char* captionOf = nullptr;  // a carried object that gets a new caption ...
    std::optional<TextId> caption;    // ... this one
};
objFriend* PickUp(objItem* owner, const PickUpRow& row);

// ---- Object on object in the inventory: the dropped one is used up, the owner changes ----
struct CombineRow {
    const char* dropped;  // the partner: the object dropped on the owner
    const char* flag;
    const char* graphLabel;  // the owner's new picture
    TextId caption;          // the owner's new caption
};
objFriend* Combine(objItem* owner, const CombineRow& row);

// ---- A guard in front of a flow: DECIDE_<FLAG>, HAVE@<FLAG> to the steps, else a refusal ----
// The refusal line is the manual TEXT; the steps hang from the manual BEGIN that follows, which
// the returned Steps stand after.
Steps Refusal(objFriend* flow, const char* flag, TextId refusal, const char* start = "START");

// ---- Exit arrows: the hero is put on the arrow's mark, then the scene changes ----
struct ExitRow {
    Side travel;
    const char* destination;     // the scene; nullptr: a way that leads nowhere (no change)
    const char* entry;           // where the hero appears there ("mcFlechaDerecha.mcTarget")
    std::optional<TextId> line;  // a line said before leaving (a way that is not open)
};
objFriend* ExitArrow(objItem* arrow, const ExitRow& row);

// ---- A look line: an object that looks clickable answers a click with the hero's line ----
struct LookRow {
    const char* clip;
    const char* id;
    std::optional<TextId> caption;  // shown under the pointer; none: an empty caption
    TextId line;
};
// The item with its caption and its MOUSE flow (one TEXT, parent START); nullptr when the room
// lacks the clip.
objItem* LookLine(const LookRow& row);
// The same answer on an item already built (a flow of its own with partner MOUSE).
objFriend* AnswerWithLine(objItem* item, TextId line);

// A room's start kit, the objects a game begun there has as though the rooms before had given
// them: on the start flow's BEGIN, one GANA_<id> INVENTORY task an object. The steps go on after.
Steps StartKit(const Room& room, std::initializer_list<const char*> items);

// An item's caption, set anew in the seven languages (an item built with an empty one).
void SetCaption(objItem* item, TextId caption);
// The captions of the scene's items that were built with an empty one, a row each.
struct ItemCaption {
    const char* id;
    TextId caption;
};
void SetCaptions(objScene* scene, std::initializer_list<ItemCaption> rows);
// An item's flow with that partner (MOUSE and INVENTORY: the scene's M and I items), or nullptr.
objFriend* FindFlow(objItem* item, const std::string& partner);

// ---- Caption interlude: time passes on the caption card, then the story goes on ----
struct CaptionRow {
    const char* label;     // "30Minutos", "5Minutes", "2Horas", "10Minutos"
    int frames;            // how long the card stays
    const char* nextItem;  // the D item and flow launched once the card has shown
    const char* nextFlow;
};
// Appended to the steps: SCENE CHANGE, INVENTORY VISIBLE false and the card's label start
// together after the step before; the launch hangs from the card.
void CaptionInterlude(Steps& steps, const CaptionRow& row);

// ---- A loss: the game-over screen of the case, the room put back, the music again ----
struct LoseCase {
    const char* flag;   // PIERDE_<ROOM>_<n>
    const char* label;  // the game-over screen's label
};
struct LoseRow {
    const char* flow;  // DELAY_CUARTO_<ROOM>_PIERDE
    std::vector<LoseCase> cases;
    int pause = 30;  // frames after the failure before the screen
};
// The reset's steps are the room's: `reset` writes them, all after REINICIA_JUEGO.
template <class Reset>
objFriend* LoseFlow(const Room& room, const LoseRow& row, Reset reset);
objFriend* LoseFlowBegin(const Room& room, const LoseRow& row, Steps& steps);
void LoseFlowEnd(const LoseRow& row, Steps& steps);

template <class Reset>
objFriend* LoseFlow(const Room& room, const LoseRow& row, Reset reset) {
    Steps steps(nullptr);
    objFriend* flow = LoseFlowBegin(room, row, steps);
    if (!flow) return nullptr;
    steps.Together("REINICIA_JUEGO");
    reset(steps);
    LoseFlowEnd(row, steps);
    return flow;
}

// ---- Timed threat and danger zone (event watchers on the room's D item) ----
struct TimerRow {
    const char* name;  // <X> of TIMER_<X>
    int seconds;
};
objTask* TimedThreat(const Room& room, const TimerRow& row);
struct ZoneRow {
    const char* name;  // <X> of CHECKZONE_<X>
};
objTask* DangerZone(const Room& room, const ZoneRow& row);

// ---- Disguise: a part of an item's clip shown while its conditions hold ----
struct DisguiseRow {
    const char* path;        // "mcCabeza.mcDisfrazBigote"
    const char* conditions;  // "HAVE@PUSO_DISFRAZ_BIGOTE;DONTHAVE@..."
};
void Disguise(objItem* item, const std::vector<DisguiseRow>& rows);

// ---- Verb menu: a MENU_SCENE (a click) or MENU_INV (a press in the bar) of entries ----
enum class MenuKind { Scene, Inventory };
struct MenuEntry {
    TextId label;
    const char* task;  // the task it starts, or "DRAG_ACTION"
};
objTask* VerbMenu(Steps& steps, const char* id, MenuKind kind,
                  const std::vector<MenuEntry>& entries);

// ---- Dialog blocks by text id ----
struct LineRow {
    const char* name;
    const char* speaker;  // an item id, PLAYER or CURRENT_CHARACTER
    const char* next;
    const char* faceStart = nullptr;
    const char* faceEnd = nullptr;
    TextId text{-1};  // none: the line says the answer chosen before it
};
objBlock* DialogLine(const LineRow& row);
struct AnswerRow {
    TextId text;
    const char* target;
};
objBlock* DialogOptions(const char* name, const std::vector<AnswerRow>& answers);

}  // namespace rooms
