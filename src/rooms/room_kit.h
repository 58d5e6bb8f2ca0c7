// What every room script builds first, and how a room writes its texts: the seven languages
// side by side in one call (Spanish, English, Portuguese, French, German, Italian, Russian).
#pragma once

#include <string>

class objScene;
class objItem;
class objFriend;
class objTask;

namespace rooms {

struct Texts {
    const char* es;
    const char* en;
    const char* pt;
    const char* fr;
    const char* de;
    const char* it;
    const char* ru;
};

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

// Makes the scene current and builds its own items; the walking defaults as the room asks.
Room BeginRoom(const char* sceneId, const char* roomName, bool releaseNearBases = false,
               bool freeTargetPointIfBlocked = false);
// The hero's character item VANTOR_<scene> on mcVantor, with a click flow that does nothing.
objItem* AddHero(const Room& room);
// An item with its caption in the seven languages.
objItem* AddItem(const char* clip, const char* id, const char* kind, const Texts& caption);
// A task's or an item's text in the further six languages.
void Translate(objItem* item, const Texts& texts);
void Translate(objTask* task, const Texts& texts);

}  // namespace rooms
