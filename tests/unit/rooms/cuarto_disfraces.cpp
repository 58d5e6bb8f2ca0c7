// CUARTO_MUELLE with disguise parts: the bucket's picture shows while neither mask is worn, the
// fish's while a flag is done (the fish stays hidden and out of the inventory), the rod's on a
// bare lower-case flag, a part that resolves nowhere on the can, and the hero's shadow while he
// faces right.
#include "cuarto_disfraces.h"

#include "engine/engine.h"
#include "rooms/room_scripts.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// The item index is built after every room has run: the pier's own items are looked up here.
objItem* PierItem(const std::string& id) {
    if (const objScene* pier = Engine::FindScene("CUARTO_MUELLE"))
        for (objItem* item : pier->Items)
            if (item->ID == id) return item;
    return nullptr;
}

}  // namespace

objTask* ZQ_CuartoDisfracesTasks::AddTaskFlow(const std::string& name, const std::string& type,
                                              const std::string& subtype, const std::string& value,
                                              const std::string& item) {
    objItem* delay = PierItem("DELAY_CUARTO_MUELLE");
    if (!delay) return nullptr;
    objFriend* flow = delay->AddFriend(name, "", "");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* task = flow->AddTask(name, type, subtype, value, "BEGIN");
    task->ItemName = item;
    return task;
}

void ZQ_CuartoDisfracesTasks::InitTasks() {
    if (const rooms::RoomScript* pier = rooms::FindRoomScript("ZQ_CuartoMuelleTasks"))
        pier->InitTasks();
    const struct {
        const char* item;
        const char* path;
        const char* conditions;
    } parts[] = {
        {"BALDE_GUSANOS_INV", "mcGraph",
         "DONTHAVE@PUSO_MASCARA_HUMANO;DONTHAVE@PUSO_MASCARA_KALVEX"},
        {"PEZ_AGUA", "mcGraph", "HAVE@PEZ_A_LA_VISTA"},
        {"CANA_PESCAR_INV", "mcGraph", "puso_sedal"},
        {"LATA_GUSANOS_INV2", "mcNoExiste.mcGraph", "HAVE@NUNCA"},
    };
    for (const auto& p : parts)
        if (objItem* item = PierItem(p.item)) item->AddDisfraz(p.path, p.conditions);
    if (objMovieCharacter* hero = Engine::FindMovieCharacter("mcVantor"))
        hero->AddDisfraz("mcSombra", "ORIENTATION@POSITIVE");
    AddTaskFlow("DISFRAZ", "DISFRAZ");
    AddTaskFlow("MUESTRA_PEZ", "ITEM", "VISIBLE", "true", "PEZ_AGUA");
}
