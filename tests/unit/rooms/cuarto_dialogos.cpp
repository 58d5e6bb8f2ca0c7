// CUARTO_MUELLE with dialogs for the dialog tests. The bucket answers the hero:
//
//   SALUDO (bucket) -> PREGUNTA: 1 QUIEN, 2 SECRETO (only with the action LLAVE),
//                                3 UNA_VEZ (once only), 4 ADIOS (ends the dialog)
//   QUIEN (the hero says the answer) -> RESPUESTA (bucket) -> back to the answers
//   SECRETO (bucket), UNA_VEZ (the hero, action DIJO_UNA_VEZ) -> back to the answers
//
// and three one-line dialogs: FIRME (a line no press cuts short), LIBRE (for a free flow) and
// CABEZA_HOLA (the talking head CABEZA_PRUEBA says its voice line test_voz_hola).
#include "cuarto_dialogos.h"

#include "engine/engine.h"
#include "rooms/room_kit.h"
#include "rooms/room_scripts.h"
#include "runtime/art_library.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "ui/voices.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

rooms::Texts Same(const char* text) {
    return {text, text, text, text, text, text, text};
}

objItem* PierItem(const char* id) {
    if (const objScene* pier = Engine::FindScene("CUARTO_MUELLE"))
        for (objItem* item : pier->Items)
            if (item->ID == id) return item;
    return nullptr;
}

// A flow of the delay item that runs one dialog and then records that it went on.
void AddTalkFlow(const char* name, const char* block, bool locked) {
    objItem* delay = PierItem("DELAY_CUARTO_MUELLE");
    if (!delay) return;
    objFriend* flow = delay->AddFriend(name, "", "");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* talk = flow->AddTask(name, "TALK", "", block, "BEGIN");
    talk->LockDialog = locked;
    flow->AddTask("SIGUE", "ACTION", "ADD", std::string("SIGUE_") + name, name);
}

void AddTalkingHead() {
    objScene* pier = Engine::FindScene("CUARTO_MUELLE");
    const rt::Library* library = Engine::ctx().host.library;
    std::shared_ptr<rt::Clip> head =
        library ? library->createClip("mcTestCabezaParlante") : nullptr;
    if (!pier || !pier->Movie || !head) return;
    head->setName("mcCabezaPrueba");
    head->setX(620);
    head->setY(470);
    pier->Movie->addChild(head);
    objItem* item = rooms::AddSilentItem("mcCabezaPrueba", "CABEZA_PRUEBA");
    if (!item) return;
    if (auto* eyes = head->getChildByName("mcOjos")) eyes->asClip()->gotoAndStop(1);
    objVoice* voice = item->AddVoice();
    const std::string at = "mcCuartoMuelle.mcCabezaPrueba.";
    voice->SetMovies(at + "mcOjos", at + "mcBoca", at + "mcBrazoDer", at + "mcBrazoIzq",
                     at + "mcAux");
    // The line's three syllables: the mouth shuts between them and after the last.
    voice->AddDialog("test_voz_hola", {260, 450, 720, 900, 1140});
}

}  // namespace

void ZQ_CuartoDialogosTasks::InitTasks() {
    if (const rooms::RoomScript* pier = rooms::FindRoomScript("ZQ_CuartoMuelleTasks"))
        pier->InitTasks();
    AddTalkingHead();

    rooms::AddLine("SALUDO", "BALDE_GUSANOS_INV", "PREGUNTA", "Alegre", "Triste",
                   Same("Hola, soy un balde"));
    objBlock* options = rooms::AddOptions("PREGUNTA");
    rooms::AddAnswer(options, Same("¿Quién eres?"), "QUIEN");
    if (objOption* secret = rooms::AddAnswer(options, Same("Cuéntame un secreto"), "SECRETO"))
        secret->ShowCondition = "HAVE@LLAVE";
    if (objOption* once = options ? options->AddAnswer("Solo una vez", "UNA_VEZ", true) : nullptr)
        rooms::Translate(once, Same("Solo una vez"));
    rooms::AddAnswer(options, Same("Adiós"), "ADIOS");

    rooms::AddEcho("QUIEN", "PLAYER", "RESPUESTA", "Asombrado", "Asombrado");
    rooms::AddLine("RESPUESTA", "BALDE_GUSANOS_INV", "LAST_OPTION", "Amargo", nullptr,
                   Same("Un balde con gusanos"));
    rooms::AddLine("SECRETO", "BALDE_GUSANOS_INV", "PREGUNTA", nullptr, nullptr,
                   Same("Los gusanos no saben nadar"));
    if (objBlock* once = rooms::AddLine("UNA_VEZ", "PLAYER", "PREGUNTA", nullptr, nullptr,
                                        Same("Esto lo digo una sola vez")))
        once->Action = "DIJO_UNA_VEZ";
    if (objBlock* bye =
            rooms::AddLine("ADIOS", "PLAYER", "", "Alegre", "Alegre", Same("Adiós, balde")))
        bye->EndsDialog = true;
    if (objBlock* firm =
            rooms::AddLine("FIRME", "PLAYER", "", nullptr, nullptr, Same("Esto no se corta")))
        firm->NoSkip = firm->EndsDialog = true;
    if (objBlock* free = rooms::AddLine("LIBRE", "PLAYER", "", nullptr, nullptr,
                                        Same("Hablo en un flujo libre")))
        free->EndsDialog = true;
    if (objBlock* head = rooms::AddLine("CABEZA_HOLA", "CABEZA_PRUEBA", "", nullptr, nullptr,
                                        Same("Hola, hola"))) {
        head->VoiceID = "test_voz_hola";
        head->EndsDialog = true;
    }

    AddTalkFlow("CHARLA", "SALUDO", false);
    AddTalkFlow("FIRME", "FIRME", true);
    AddTalkFlow("LIBRE", "LIBRE", true);
    AddTalkFlow("VOZ", "CABEZA_HOLA", true);
    AddTalkFlow("PERDIDO", "NO_EXISTE", true);
}
