// The pier with one-task flows, and the hideout and the second park with the hero in them.
#include "cuarto_cambios.h"

#include "engine/engine.h"
#include "rooms/room_kit.h"
#include "rooms/room_scripts.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

objTask* ZQ_CuartoCambiosTasks::AddTaskFlow(const std::string& name, const std::string& type,
                                            const std::string& subtype, const std::string& value) {
    // The item index is built after every room has run: the pier's own items are looked up here.
    objItem* delay = nullptr;
    if (const objScene* pier = Engine::FindScene("CUARTO_MUELLE"))
        for (objItem* item : pier->Items)
            if (item->ID == "DELAY_CUARTO_MUELLE") delay = item;
    if (!delay) return nullptr;
    objFriend* flow = delay->AddFriend(name, "", "");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* task = flow->AddTask(name, type, subtype, value, "BEGIN");
    flow->AddTask("HECHO", "ACTION", "ADD", "HECHO_" + name, name);
    return task;
}

void ZQ_CuartoCambiosTasks::Install() {
    Engine::world().RoomScripts["CUARTO_MUELLE"] = InitPier;
    Engine::world().RoomScripts["CUARTO_INICIO"] = InitInicio;
    Engine::world().RoomScripts["CUARTO_PARQUE2"] = InitParque2;
    Engine::world().RoomScripts["CUARTO_OVAL"] = InitOval;
}

void ZQ_CuartoCambiosTasks::InitInicio() {
    const rooms::Room room =
        rooms::BeginRoom("CUARTO_INICIO", "CuartoInicio", {rooms::Walking::Defaults});
    rooms::AddHero(room);
    rooms::AddSilentItem("mcBrilloPad", "BRILLO_PAD");
    if (room.scene) room.scene->SetAmbientSound("murkel_music");
}

void ZQ_CuartoCambiosTasks::InitParque2() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_PARQUE2", "CuartoParque2");
    rooms::AddHero(room);
}

void ZQ_CuartoCambiosTasks::InitOval() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_OVAL", "CuartoOval");
    rooms::AddHero(room);
    rooms::AddSilentItem("mcMurkelSala", "MURKEL_SALA");
}

void ZQ_CuartoCambiosTasks::InitPier() {
    if (const rooms::RoomScript* pier = rooms::FindRoomScript("ZQ_CuartoMuelleTasks"))
        pier->InitTasks();
    // Into the hideout at the teleporter pad's glow, facing left; back at the pier's left
    // arrow, facing right.
    objTask* in = AddTaskFlow("A_INICIO", "SCENE", "", "CUARTO_INICIO");
    in->MovieName = "mcBrilloPad";
    in->Position = "LEFT";
    objTask* out = AddTaskFlow("A_MUELLE", "SCENE", "", "CUARTO_MUELLE");
    out->ItemName = "FLECHA_IZQUIERDA_CUARTO_MUELLE";
    out->Position = "RIGHT";
    AddTaskFlow("AL_PREVIO", "SCENE", "CHANGE_PREVIOUS", "");
    AddTaskFlow("AL_ACTIVADO", "SCENE", "CHANGE_ACTIVATED", "");
    AddTaskFlow("A_NINGUNA", "SCENE", "", "CUARTO_QUE_NO_EXISTE");
    // The landing, a scene played without the hero, has the hero's clip but no item for it.
    AddTaskFlow("A_LANDING", "SCENE", "", "CUARTO_LANDING");
    AddTaskFlow("A_PARQUE2", "SCENE", "", "CUARTO_PARQUE2");
    AddTaskFlow("A_OVAL", "SCENE", "", "CUARTO_OVAL");
    AddTaskFlow("A_GRUPO", "SCENE", "CHANGE_FAMILY", "")->SceneGroup = "*GRUPO_DESTINO";
    AddTaskFlow("SONIDO", "CHANGE_SCENE_SOUND", "", "")->SoundName = "murkel_music";
    AddTaskFlow("REANUDA", "RESUME_SCENE_SOUND", "", "");
    // One task of each character and item type; the tests set their fields case by case.
    for (const char* type : {"DIRECTION", "CHARACTER", "EXPRESSION", "ALIGN", "CHARACTER_POSITION",
                             "VISIBILITY", "PROXIMITY", "SORT_RULE", "DISABLE_ITEM", "DISABLE",
                             "ENABLE", "MASK", "ITEM", "WALK", "MAP"})
        AddTaskFlow(type, type, "", "");
    // A CONDITIONAL whose first condition the tests write: it marks HECHO_SI, its ELSE
    // HECHO_NO.
    const objScene* pier = Engine::FindScene("CUARTO_MUELLE");
    if (objItem* delay = pier ? pier->FindItem("DELAY_CUARTO_MUELLE") : nullptr) {
        objFriend* flow = delay->AddFriend("CONDICION", "", "");
        flow->AddTask("BEGIN", "BEGIN", "", "", "START");
        objTask* test = flow->AddTask("CONDICION", "CONDITIONAL", "", "", "BEGIN");
        test->AddCondition("HAVE@X", "SI");
        test->AddCondition("ELSE", "NO");
        flow->AddTask("SI", "ACTION", "ADD", "HECHO_SI", "");
        flow->AddTask("NO", "ACTION", "ADD", "HECHO_NO", "");
    }
    // The pier's two rows of posts as the members of one family.
    for (const char* id : {"PALOS_ADELANTE", "PALOS_ATRAS"})
        if (objItem* posts = pier ? pier->FindItem(id) : nullptr) posts->Family = "PALOS_PRUEBA";
    // A line of the hero with a face of its own.
    if (objTask* text = AddTaskFlow("TEXT", "TEXT", "0", "Hmm.")) text->Expresion = "Triste";
}
