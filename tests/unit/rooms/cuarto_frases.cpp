// CUARTO_MUELLE with phrase pools and hints for the interface-task tests.
#include "cuarto_frases.h"

#include "engine/engine.h"
#include "rooms/room_scripts.h"
#include "runtime/display_object.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/hints.h"
#include "ui/phrase_pool.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// Gives the pier phrase pools, hints and plain tip clips for the tests of the interface tasks.
// InitTasks runs the pier's own script first, because the flows need the delay item it makes.
// DelayItem finds that item and AddFlow hangs a flow on it; both return null when it is missing.
// Pools and hints are handed to Engine, where the tests can reach them.
objItem* DelayItem() {
    // Walks the scene's own list because the item index is built only after every room has run.
    if (const objScene* pier = Engine::FindScene("CUARTO_MUELLE"))
        for (objItem* item : pier->Items)
            if (item->ID == "DELAY_CUARTO_MUELLE") return item;
    return nullptr;
}

// The tips screen and the tip button the hints need, drawn plainly: a bar 200 px wide.
void AddTipClips() {
    rt::Clip* root = Engine::ctx().root;
    if (!root) return;
    auto tips = std::make_shared<rt::Clip>();
    tips->setName("mcTips");
    root->addChild(tips);
    auto button = std::make_shared<rt::Clip>();
    button->setName("mcTipButton");
    // All six parts are the same bar at the same place, told apart by name alone.
    for (const char* name :
         {"mcProgressTip", "mcProgressTipBorder", "mcShowTipDisabledSpanish",
          "mcShowTipDisabledEnglish", "btnShowTipSpanish", "btnShowTipEnglish"}) {
        auto part = std::make_shared<rt::Shape>();
        part->setName(name);
        part->graphics.beginFill(0x336699);
        part->graphics.drawRect(0, 0, 200, 10);
        button->addChild(part);
    }
    root->addChild(button);
}

}  // namespace

objTask* ZQ_CuartoFrasesTasks::AddFlow(const std::string& name, const std::string& type,
                                       const std::string& subtype, const std::string& value) {
    objItem* delay = DelayItem();
    if (!delay) return nullptr;
    objFriend* flow = delay->AddFriend(name, "", "");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* task = flow->AddTask(name, type, subtype, value, "BEGIN");
    // Its parent is the task, so SIGUE_DI_TRES, for one, appears only after DI_TRES has let go.
    flow->AddTask("SIGUE", "ACTION", "ADD", "SIGUE_" + name, name);
    return task;
}

void ZQ_CuartoFrasesTasks::InitTasks() {
    if (const rooms::RoomScript* pier = rooms::FindRoomScript("ZQ_CuartoMuelleTasks"))
        pier->InitTasks();

    objFrasePool* tres = Engine::GetFrasePool("TRES");
    // The three phrases carry less and less: face, side and translation, then no translation, then
    // the text alone.
    tres->AddFrase("Uno", "Feliz", "Left")->AddTranslation("One");
    tres->AddFrase("Dos", "Triste", "Right");
    tres->AddFrase("Tres");
    objFrasePool* respuestas = Engine::GetFrasePool("RESPUESTAS");
    respuestas->UseMonitor = true;
    // The other pool is given by name, so INSISTE can be filled further down.
    respuestas->AltPool = "INSISTE";
    respuestas->AddFrase("Eso no sirve");
    respuestas->AddFrase("Tampoco");
    objFrasePool* insiste = Engine::GetFrasePool("INSISTE");
    insiste->AddFrase("Otra vez lo mismo");
    insiste->AddFrase("Ya lo probaste");
    // The result is dropped: asking for the pool is enough to have it, here without phrases.
    Engine::GetFrasePool("VACIO");
    // An empty pool that names itself as its alternative, so following AltPool leads straight back
    // to it.
    Engine::GetFrasePool("ESPEJO")->AltPool = "ESPEJO";
    Engine::GetFrasePool("ESPEJO")->UseMonitor = true;
    AddFlow("DI_TRES", "TEXT", "5")->PhrasePool = "TRES";

    // Tips: a short wait of 0.1 minutes (150 frames) so that a test sees the button come.
    AddTipClips();
    // 0.1 minutes are 6 seconds, which makes 150 frames at 25 a second.
    Engine::ui().HintManager = std::make_shared<objHintManager>(3, 0.1);
    Engine::AddHint("PISTA_CANA", "Busca una caña", "Look for a rod", "TIENE_CANA");
    Engine::AddHint("PISTA_PEZ", "Pesca algo", "Catch something", "PESCO", "PESCO_BOTA");
}
