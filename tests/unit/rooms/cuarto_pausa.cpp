// CUARTO_MUELLE as the test room of the clip tasks, with a line of text and a sound that the
// flow waits on; each flow records HECHO_<flow> once its task finished.
#include "cuarto_pausa.h"

#include <string>

#include "cuarto_clips.h"
#include "engine/engine.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

void ZQ_CuartoPausaTasks::InitTasks() {
    ZQ_CuartoClipsTasks::InitTasks();
    objItem* delay = nullptr;
    if (const objScene* pier = Engine::FindScene("CUARTO_MUELLE"))
        for (objItem* item : pier->Items)
            if (item->ID == "DELAY_CUARTO_MUELLE") delay = item;
    if (!delay) return;
    objFriend* text = delay->AddFriend("TEXTO", "", "");
    text->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* line = text->AddTask("TEXTO", "TEXT", "0", "Una pausa no corta este texto", "BEGIN");
    for (int n = 0; n < 6; ++n) line->AddTranslation("Una pausa no corta este texto");
    text->AddTask("HECHO", "ACTION", "ADD", "HECHO_TEXTO", "TEXTO");

    objFriend* sound = delay->AddFriend("SONIDO", "", "");
    sound->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* play = sound->AddTask("SONIDO", "SOUND", "WAIT_END", "", "BEGIN");
    play->SoundName = "psicosis";
    sound->AddTask("HECHO", "ACTION", "ADD", "HECHO_SONIDO", "SONIDO");
}
