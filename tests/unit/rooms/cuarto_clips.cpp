// CUARTO_MUELLE as the test room of the clip and move tasks. Each flow is BEGIN, the task under
// test (named after the flow) and an ACTION that records HECHO_<flow> once the task finished.
#include "cuarto_clips.h"

#include <string>

#include "rooms/room_kit.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"

namespace {

// Fills the pier scene with small flows, one per case, that the tests can start by name. InitTasks
// opens the room, keeps its delay item in gDelay and adds the hero and the items. Case then hangs
// flow after flow on that item, and Movie does the same for tasks that act on a clip. Both helpers
// read gDelay, so it has to be set before the first of them runs. They return the task still open,
// and the lines after each call fill in the fields that set the case apart.
objItem* gDelay = nullptr;

// The last argument of AddTask names the parent, which chains START, BEGIN, the task and HECHO.
// HECHO hangs on the task itself, so Case("CIERRA", ...) leaves the record HECHO_CIERRA only once
// CIERRA has let the flow go on.
objTask* Case(const std::string& name, const char* type, const char* subtype, const char* value,
              const char* item) {
    objFriend* flow = gDelay->AddFriend(name);
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* task = flow->AddTask(name, type, subtype, value, "BEGIN");
    // With a null item ItemName keeps its default; those cases name a clip in MovieName instead.
    if (item) task->ItemName = item;
    flow->AddTask("HECHO", "ACTION", "ADD", "HECHO_" + name, name);
    return task;
}

objTask* Movie(const std::string& name, const char* subtype, const char* value, const char* clip) {
    objTask* task = Case(name, "MOVIE", subtype, value, nullptr);
    task->MovieName = clip;
    return task;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The last list of a row holds the end frames: mcTestCaja_Graph_1 has two, 6 and 10,
// the others one each. They have to change together with the art.
const std::vector<clips::ClipContract>& ZQ_CuartoClipsTasks::Contracts() {
    static const std::vector<clips::ClipContract> rows = {
        {"mcTestCaja_Graph_1", clips::StopKind::Stop, {}, {6, 10}},
        {"mcTestFarol", clips::StopKind::Stop, {}, {4}},
        {"mcTestBandera", clips::StopKind::Stop, {}, {5}},
        {"mcTestClipHero", clips::StopKind::Stop, {}, {10}},
    };
    return rows;
}

void ZQ_CuartoClipsTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_MUELLE", "CuartoMuelle");
    gDelay = room.delay;
    rooms::AddHero(room);
    rooms::AddItem(
        "mcCaja", "CAJA", "W",
        {"una caja", "a box", "uma caixa", "une boîte", "eine Kiste", "una scatola", "ящик"});
    // Kept in a local because one of the MOVE flows below belongs to this item and not to the
    // delay item.
    objItem* small =
        rooms::AddItem("mcCajaChica", "CAJA_CHICA_IZQUIERDA", "W",
                       {"una cajita", "a small box", "uma caixinha", "une petite boîte",
                        "ein Kistchen", "una scatolina", "ящичек"});
    rooms::AddItem("mcFarol", "FAROL", "W",
                   {"un farol", "a lamp post", "um poste de luz", "un réverbère", "eine Laterne",
                    "un lampione", "фонарь"});

    // ---- ITEM plays and stops ----
    objTask* t = Case("ABRE_ESPERA", "ITEM", "GOTOANDPLAY", "", "CAJA");
    t->FrameLabel = "Abrir";
    t->WaitMode = "WAIT";
    // The same play as ABRE_ESPERA with WaitMode left at its default, so the two flows differ in
    // nothing but the wait.
    t = Case("ABRE_SIGUE", "ITEM", "GOTOANDPLAY", "", "CAJA");
    t->FrameLabel = "Abrir";
    t = Case("ABRE_Y_ESPERA_3", "ITEM", "GOTOANDPLAY", "", "CAJA");
    t->FrameLabel = "Abrir";
    t->WaitMode = "WAIT";
    // The only difference from ABRE_ESPERA, so a later HECHO can come from nothing else.
    t->FramesAtEnd = 3;
    t = Case("CIERRA", "ITEM", "GOTOANDSTOP", "", "CAJA");
    t->FrameLabel = "Cerrado";
    t = Case("SIN_LABEL", "ITEM", "GOTOANDPLAY", "", "CAJA");
    t->FrameLabel = "NoExiste";
    // The wait is set although the label does not exist: the case shows whether a play that finds
    // no frame holds up its flow. SIN_ITEM asks the same with an unknown item.
    t->WaitMode = "WAIT";
    t = Case("SIN_ITEM", "ITEM", "GOTOANDPLAY", "", "NO_EXISTE");
    t->FrameLabel = "Abrir";
    t->WaitMode = "WAIT";
    t = Case("ENCIENDE", "ITEM", "GOTOANDPLAY", "", "FAROL");
    t->FrameLabel = "Enciende";
    t->WaitMode = "WAIT";
    t = Case("SALUDA", "ITEM", "GOTOANDPLAY", "", "CURRENT_CHARACTER");
    t->FrameLabel = "Saluda";
    t->WaitMode = "WAIT";
    t->Expresion = "Triste";
    Case("DETIENE", "ITEM", "STOP", "", "CAJA");
    t = Case("CIERRA_ESPERA", "ITEM", "GOTOANDSTOP", "", "CAJA");
    t->FrameLabel = "Cerrado";
    t->WaitMode = "WAIT";  // a stop has no end to wait for

    // ---- ITEM visibility, fades, sizes, order and flags ----
    Case("OCULTA", "ITEM", "VISIBLE", "false", "CAJA");
    Case("MUESTRA", "ITEM", "VISIBLE", "true", "CAJA");
    t = Case("DESVANECE", "ITEM", "ALPHA", "", "CAJA");
    t->AlphaMode = "TWEEN";
    t->AlphaFrom = 100;
    t->AlphaTo = 0;
    t->TweenFrames = 10;
    t = Case("DESVANECE_5", "ITEM", "ALPHA", "", "CAJA");
    t->AlphaMode = "TWEEN";
    t->AlphaFrom = 0;
    t->AlphaTo = 100;
    // The fade is given by its step instead of TweenFrames: from 0 to 100 by 5 makes 20 steps,
    // where DESVANECE names its 10 frames outright.
    t->DeltaAlpha = 5;
    Case("ALFA_40", "ITEM", "ALPHA", "40", "CAJA");
    t = Case("ENCOGE", "ITEM", "RESIZE", "", "CAJA");
    t->WidthFactor = 0.5;
    t->HeightFactor = 0.5;
    t->TweenFrames = 4;
    t = Case("ORIGINAL", "ITEM", "RESIZE", "", "CAJA");
    // ORIGINAL stands where a clip's name would and no factors are set, so the case tells
    // something only after ENCOGE or DOBLE has changed the box.
    t->TargetMovieName = "ORIGINAL";
    t->TweenFrames = 4;
    t = Case("DOBLE", "ITEM", "RESIZE_DIRECT", "", "CAJA");
    t->WidthFactor = 2;
    t->HeightFactor = 2;
    Case("RESTAURA", "ITEM", "RESTORE_VISUAL_PROPERTIES", "", "CAJA");
    Case("AL_FONDO", "ITEM", "SEND_BACKWARD", "", "CAJA");
    Case("AL_FRENTE", "ITEM", "BRING_TO_FRONT", "", "CAJA");
    Case("ORIENTA", "ITEM", "ORIENTATION", "NEGATIVE", "CAJA");
    Case("SINCRONIZA", "ITEM", "SYNC", "", "CAJA");
    Case("CAMINABLE", "ITEM", "ALWAYS_WALKABLE", "true", "CAJA");
    Case("ADELANTE", "ITEM", "ALWAYS_FORWARD", "true", "CAJA");
    Case("ATRAS", "ITEM", "ALWAYS_BACKWARD", "true", "CAJA");
    Case("DUENO", "ITEM", "FORCE_OWNER", "true", "CAJA");
    Case("SIN_MOUSE", "ITEM", "MOUSE_DISABLED", "", "CAJA");
    // No other case uses this subtype; HECHO shows whether the flow gets past it.
    Case("SUBTIPO_RARO", "ITEM", "GIRA", "", "CAJA");
    // AddInfo makes the task itself, so Case cannot build this flow. BEGIN is added afterwards and
    // joined with AddParent, which gives the same chain put together in another order.
    t = rooms::AddInfo(gDelay->AddFriend("INFO"), "INFO", "", "CAJA",
                       {"una caja vacía", "an empty box", "uma caixa vazia", "une boîte vide",
                        "eine leere Kiste", "una scatola vuota", "пустой ящик"});
    t->Friend->AddTask("BEGIN", "BEGIN", "", "", "START");
    t->AddParent("BEGIN");
    t->Friend->AddTask("HECHO", "ACTION", "ADD", "HECHO_INFO", "INFO");
    Case("GRAFICO", "ITEM", "GRAPH_LABEL", "Cerrado", "CAJA");
    t = Case("GRAFICO_SACUDE", "ITEM", "GRAPH_LABEL", "Sacude", "CAJA");
    t->GraphMode = "PLAY";
    t->WaitMode = "WAIT";
    Case("NUEVO_DUENO", "ITEM", "CHANGE_OWNER", "mcMurkel", "CAJA");

    // ---- MOVIE ----
    t = Movie("ONDEA_ESPERA", "GOTOANDPLAY", "", "mcBandera");
    t->FrameLabel = "Ondea";
    t->WaitMode = "WAIT";
    t = Movie("ONDEA_SIGUE", "GOTOANDPLAY", "", "mcBandera");
    t->FrameLabel = "Ondea";
    t = Movie("QUIETA", "GOTOANDSTOP", "", "mcBandera");
    t->FrameLabel = "Quieta";
    t = Movie("BANDERA_SIN_LABEL", "GOTOANDSTOP", "", "mcBandera");
    t->FrameLabel = "NoExiste";
    // No clip mcNada is set up here, and the wait is on, as in SIN_ITEM.
    t = Movie("SIN_MOVIE", "GOTOANDPLAY", "", "mcNada");
    t->FrameLabel = "Ondea";
    t->WaitMode = "WAIT";
    Movie("BANDERA_OCULTA", "VISIBLE", "false", "mcBandera");
    t = Movie("BANDERA_APARECE", "ALPHA", "", "mcBandera");
    t->AlphaMode = "TWEEN";
    t->AlphaFrom = 0;
    t->AlphaTo = 100;
    t->DeltaAlpha = 5;
    Movie("BANDERA_ALFA", "ALPHA_DIRECT", "30", "mcBandera");
    Movie("AYUDANTES", "HIDE_HELPERS", "", "mcCaja");

    // ---- MOVE ----
    t = Case("A_GUIA", "MOVE", "ITEM", "", "CAJA");
    t->TargetMovieName = "mcGuiaA";
    t = Case("A_GUIA_CON_X", "MOVE", "ITEM", "", "CAJA");
    t->TargetMovieName = "mcGuiaB";
    t->KeepX = true;
    t = Case("DESLIZA", "MOVE", "ITEM", "", "CAJA");
    t->MoveMode = "TWEEN";
    // A distance without a target clip: 100 over 10 frames is 10 a frame on average.
    t->DistanceX = 100;
    t->TweenFrames = 10;
    t = Case("DESLIZA_A_GUIA", "MOVE", "ITEM", "", "CAJA");
    t->MoveMode = "TWEEN";
    // The guide gives the end point and DeltaX the step, so TweenFrames stays unset.
    t->TargetMovieName = "mcGuiaB";
    t->DeltaX = 40;  // the wrong way: the guide lies to the left
    t = Case("EMPUJA", "MOVE", "MOVIE", "", nullptr);
    t->MovieName = "mcBandera";
    t->DistanceX = 30;
    t->DistanceY = -10;
    // A flow of the small box, whose id says the hero faces left when he stands at it.
    objFriend* toBox = small->AddFriend("HEROE_AL_OBJETIVO");
    // Written out by hand because Case always uses gDelay, while this flow has to belong to the
    // small box for its TARGET.
    toBox->AddTask("BEGIN", "BEGIN", "", "", "START");
    toBox->AddTask("HEROE_AL_OBJETIVO", "MOVE", "CHARACTER", "", "BEGIN")->TargetKind = "TARGET";
    toBox->AddTask("HECHO", "ACTION", "ADD", "HECHO_HEROE_AL_OBJETIVO", "HEROE_AL_OBJETIVO");
    // The last three cases each lack one thing: the item, the clip to move, or the guide to move
    // to. In the third the box itself exists.
    t = Case("MUEVE_SIN_ITEM", "MOVE", "ITEM", "", "NO_EXISTE");
    t = Case("MUEVE_SIN_MOVIE", "MOVE", "MOVIE", "", nullptr);
    t->MovieName = "mcNada";
    t = Case("MUEVE_SIN_GUIA", "MOVE", "ITEM", "", "CAJA");
    t->TargetMovieName = "mcGuiaNinguna";
}
