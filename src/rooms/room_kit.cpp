#include "rooms/room_kit.h"

#include "engine/engine.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"

namespace rooms {

Room BeginRoom(const char* sceneId, const char* roomName, bool releaseNearBases,
               bool freeTargetPointIfBlocked) {
    Room room;
    room.scene = Engine::FindScene(sceneId);
    Engine::world().curScene = room.scene;
    if (!room.scene) return room;
    room.scene->ReleaseNearBases = releaseNearBases;
    room.scene->FreeTargetPointIfBlocked = freeTargetPointIfBlocked;
    const std::string name = roomName;
    const std::string id = sceneId;

    room.start = Engine::AddItem(std::shared_ptr<rt::Clip>(), "STARTUP", "S");
    room.startFlow = room.start->AddFriend("STARTUP", "", "");
    room.startFlow->AddTask("BEGIN", "BEGIN", "", "", "START");

    room.delay = Engine::AddItem(std::shared_ptr<rt::Clip>(), "DELAY_" + id, "D");
    room.introFlow = room.delay->AddFriend("DELAY_" + id + "_INTRO", "", "");
    room.introFlow->AddTask("LUNCHER", "LUNCHER", "", "", "START");

    room.inventory = Engine::AddItem(std::shared_ptr<rt::Clip>(), "Inventory" + name, "I");
    room.mouse = Engine::AddItem(std::shared_ptr<rt::Clip>(), "Mouse" + name, "M");
    room.terrain = Engine::AddItem("mcWalkRange", "Terreno" + name, "T");
    objFriend* walk = room.terrain->AddFriend("MOUSE", "", "");
    if (walk) walk->AddTask("CAMINAR", "WALK", "MOUSE", "", "START");
    return room;
}

objItem* AddHero(const Room& room) {
    if (!room.scene) return nullptr;
    objItem* hero = Engine::AddItem("mcVantor", "VANTOR_" + room.scene->Name, "W");
    if (hero) hero->AddFriend("MOUSE", "", "");
    return hero;
}

objItem* AddItem(const char* clip, const char* id, const char* kind, const Texts& caption) {
    objItem* item = Engine::AddItem(clip, id, kind, std::string(caption.es));
    Translate(item, caption);
    return item;
}

void Translate(objItem* item, const Texts& t) {
    if (!item) return;
    for (const char* text : {t.en, t.pt, t.fr, t.de, t.it, t.ru}) item->AddTranslation(text);
}

void Translate(objTask* task, const Texts& t) {
    if (!task) return;
    for (const char* text : {t.en, t.pt, t.fr, t.de, t.it, t.ru}) task->AddTranslation(text);
}

}  // namespace rooms
