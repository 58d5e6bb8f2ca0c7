// CUARTO_MUELLE with text flows for the balloon tests: each flow says one line.
#include "cuarto_globos.h"

#include "engine/engine.h"
#include "rooms/room_kit.h"
#include "rooms/room_scripts.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

objTask* ZQ_CuartoGlobosTasks::AddTextFlow(const std::string& name, const std::string& text,
                                           const std::string& subtype) {
    // The item index is built after every room has run: the pier's own items are looked up here.
    objItem* delay = nullptr;
    if (const objScene* pier = Engine::FindScene("CUARTO_MUELLE"))
        for (objItem* item : pier->Items)
            if (item->ID == "DELAY_CUARTO_MUELLE") delay = item;
    if (!delay) return nullptr;
    objFriend* flow = delay->AddFriend(name, "", "");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* line = flow->AddTask(name, "TEXT", subtype, text, "BEGIN");
    for (int n = 0; n < 6; ++n) line->AddTranslation(text);
    return line;
}

void ZQ_CuartoGlobosTasks::InitTasks() {
    if (const rooms::RoomScript* pier = rooms::FindRoomScript("ZQ_CuartoMuelleTasks"))
        pier->InitTasks();
    AddTextFlow("DIEZ", "Hola mundo");
    AddTextFlow("CIEN", std::string(100, 'a'));
    AddTextFlow("FIJO", "Veinticinco frames", "25");
    AddTextFlow("VACIO", "");
    AddTextFlow("NO_SALTABLE", "No se puede saltar")->Skippable = false;
    AddTextFlow("NUNCA", "Nunca se salta")->NoSkip = true;
    // After these lines the flow records that it went on.
    objTask* skippable = AddTextFlow("SALTABLE", "Se puede saltar");
    objTask* closing = AddTextFlow("CIERRA_FLUJO", "Termina el flujo");
    closing->FinishFlowOnClose = true;
    for (objTask* line : {skippable, closing})
        line->Friend->AddTask("SIGUE", "ACTION", "ADD", "SIGUE_" + line->ID, line->ID);
}
