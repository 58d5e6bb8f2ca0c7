// CUARTO_PRUEBA, a test room: each flow shows one way the scheduler runs tasks. Tasks that
// finish at once record a done action named after themselves, so a test can see when each ran.
#include "cuarto_prueba.h"

#include "engine/engine.h"
#include "tasks/flow.h"
#include "world/item.h"

rooms::Room ZQ_CuartoPruebaTasks::room;

namespace {

objTask* Mark(objFriend* flow, const char* id, const char* parent) {
    return flow->AddTask(id, "ACTION", "ADD", id, parent);
}

}  // namespace

void ZQ_CuartoPruebaTasks::InitTasks() {
    room = rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    objItem* d = room.delay;

    // Each child after its parent: the chain runs in one frame.
    objFriend* chain = d->AddFriend("CADENA");
    chain->AddTask("BEGIN", "BEGIN", "", "", "START");
    Mark(chain, "CADENA_A", "BEGIN");
    Mark(chain, "CADENA_B", "CADENA_A");
    Mark(chain, "CADENA_C", "CADENA_B");

    // A child written before its parent starts one frame later.
    objFriend* back = d->AddFriend("CADENA_INVERSA");
    back->AddTask("BEGIN", "BEGIN", "", "", "START");
    Mark(back, "INVERSA_B", "INVERSA_A");
    Mark(back, "INVERSA_A", "BEGIN");

    // AND-parents wait for all; a finish-parent (OR) for any one; end frames hold children.
    objFriend* join = d->AddFriend("UNION");
    join->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* slow = Mark(join, "UNION_LENTA", "BEGIN");
    slow->FramesAtEnd = 3;
    Mark(join, "UNION_RAPIDA", "BEGIN");
    Mark(join, "UNION_Y", "UNION_LENTA")->AddParent("UNION_RAPIDA");
    objTask* either = Mark(join, "UNION_O", "");
    either->AddFinishParent("UNION_LENTA");
    either->AddFinishParent("UNION_RAPIDA");

    // One CONDITIONAL whose condition the tests write: SI when it holds, NO on ELSE.
    objFriend* cond = d->AddFriend("CONDICION");
    cond->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* test = cond->AddTask("PRUEBA", "CONDITIONAL", "", "", "BEGIN");
    test->AddCondition("HAVE@X", "SI");
    test->AddCondition("ELSE", "NO");
    Mark(cond, "SI", "");
    Mark(cond, "NO", "");

    // A long main flow (a task that waits 40 frames at its end), one that names the next flow
    // to run after it (DELAY "0"), and the follow-up itself.
    objFriend* wait = d->AddFriend("ESPERA");
    wait->AddTask("BEGIN", "BEGIN", "", "", "START");
    Mark(wait, "ESPERA_LARGA", "BEGIN")->FramesAtEnd = 40;
    objFriend* delayed = d->AddFriend("DEMORA");
    delayed->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* next = delayed->AddTask("SIGUE", "DELAY", "", "0", "BEGIN");
    next->ItemName = "DELAY_CUARTO_PRUEBA";
    next->FriendToLunch = "SIGUIENTE";
    Mark(delayed, "DEMORA_FIN", "SIGUE");
    objFriend* after = d->AddFriend("SIGUIENTE");
    after->AddTask("BEGIN", "BEGIN", "", "", "START");
    Mark(after, "SIGUIENTE_HECHO", "BEGIN");

    // A free flow that starts another free flow and stops it.
    objFriend* side = d->AddFriend("LATERAL");
    side->AddTask("BEGIN", "BEGIN", "", "", "START");
    Mark(side, "LATERAL_HECHO", "BEGIN")->FramesAtEnd = 5;
    objFriend* starter = d->AddFriend("ARRANCA_LATERAL");
    starter->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* launch = starter->AddTask("LANZA", "FREE_FLOW", "START", "", "BEGIN");
    launch->ItemName = "DELAY_CUARTO_PRUEBA";
    launch->FriendToLunch = "LATERAL";

    // A flow without its START task.
    objFriend* headless = d->AddFriend("SIN_INICIO");
    Mark(headless, "SIN_INICIO_A", "");

    // Content faults at run time: a type no table names, a condition on a variable that does
    // not exist.
    objFriend* broken = d->AddFriend("ROTO");
    broken->AddTask("BEGIN", "BEGIN", "", "", "START");
    broken->AddTask("RARO", "TIPO_INEXISTENTE", "", "", "BEGIN");
    objTask* ask = broken->AddTask("PREGUNTA", "CONDITIONAL", "", "", "RARO");
    ask->AddCondition("DYNVAR@NO_EXISTE=3", "SI");
    ask->AddCondition("ELSE", "ROTO_FIN");
    Mark(broken, "SI", "");
    Mark(broken, "ROTO_FIN", "");

    // Watchers: an alarm armed by ARMA_ALARMA that fires while ALARMA is done, running
    // ATRAPADO; a countdown of 2 seconds running ATRAPADO too; a watcher on clips that do not
    // exist.
    objFriend* alarmFlow = d->AddFriend("ALARMA");
    objTask* alarm = alarmFlow->AddTask("VIGILA", "CHECK_EVENT", "HAVE_ACTION", "", "");
    alarm->EnableAction = "ARMA_ALARMA";
    alarm->DisableAction = "DESARMA_ALARMA";
    alarm->RequireAction = "ALARMA";
    alarm->FriendToLunch = "ATRAPADO";
    alarm->ActionsOnFire = "SONO_ALARMA";
    objFriend* caught = d->AddFriend("ATRAPADO");
    caught->AddTask("BEGIN", "BEGIN", "", "", "START");
    Mark(caught, "ATRAPADO_HECHO", "BEGIN");
    rooms::AddTimer(room, "PRUEBA", 2)->FriendToLunch = "ATRAPADO";
    objFriend* ghostFlow = d->AddFriend("FANTASMA");
    objTask* ghost = ghostFlow->AddTask("VIGILA", "CHECK_EVENT", "HIT_MOVIE", "", "");
    ghost->EnableAction = "ARMA_FANTASMA";
    ghost->HitSourceMovie = "mcNoHay";
    ghost->HitTargetMovie = "mcTampoco";
    ghost->FriendToLunch = "ATRAPADO";
}
