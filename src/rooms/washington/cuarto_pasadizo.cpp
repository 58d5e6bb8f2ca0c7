// CUARTO_PASADIZO: the walk along the government building's side, inside the fence, where the
// gate lets the hero in once the impostor wants the invasion tips. The side door of the office
// stays shut (the drone's remote on it only gets a word); the rose arch at the right leads into
// the office, where the hero hides while the impostor types. After the bite the office hides
// both, and the front's exit flow takes the hero out. Texts: cuarto_pasadizo.texts.tsv.
#include "rooms/texts/cuarto_pasadizo.h"
#include "engine/engine.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_pasadizo;
using rooms::Side;
using rooms::Steps;

// Into the office, hiding by the door: there only the way back and the drone's target answer.
void IntoTheOffice(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.WalkToTarget("CAMINAR", Side::Right);
    s.Together("CAMINAR");
    s.ChangeScene("A_CUARTO_OVAL", "CUARTO_OVAL", Side::Right, "mcFlechaIzquierda.mcTarget");
    s.Show("MUESTRA_AUX_TIRA_MOSQUITO", "AUX_TIRA_MOSQUITO", true);
    s.Show("MUESTRA_FLECHA_DERECHA_CUARTO_OVAL", "FLECHA_DERECHA_CUARTO_OVAL", true);
    if (objTask* lock = s.Add("MOUSE_DISABLED", "MOUSE_STATE", "DISABLED", "")) {
        lock->WalkBlocked = true;
        lock->MenuSceneBlocked = true;
        lock->EnabledMenuItems = "FLECHA_DERECHA_CUARTO_OVAL";
        lock->InventoryBlocked = false;
        lock->SceneDragBlocked = true;
        lock->EnabledSceneDragItems = "AUX_TIRA_MOSQUITO";
        lock->InventoryDragBlocked = false;
    }
    s.Stop("ALIEN_CUARTO_OVAL_GSTOP_TIPEA", "ALIEN_CUARTO_OVAL", "Tipea");
    if (objTask* move = s.Add("MUEVE_VANTOR_CUARTO_OVAL", "MOVE", "ITEM", "")) {
        move->ItemName = "VANTOR_CUARTO_OVAL";
        move->MoveMode = "DIRECT";
        move->TargetMovieName = "mcGuiaTiraMosquito";
    }
    s.Stop("VANTOR_CUARTO_OVAL_GSTOP_ESCONDIDO_OVAL", "VANTOR_CUARTO_OVAL", "EscondidoOval");
}

}  // namespace

namespace {
void LaterAnswers();
}  // namespace

// The room's settings only; what it plays comes in the later pass, after every room's first
// tables.
void ZQ_CuartoPasadizoTasks::InitTasks() {
    if (objScene* scene = Engine::FindScene("CUARTO_PASADIZO")) scene->ProximityPercent = 80;
    const rooms::Room room = rooms::BeginRoom("CUARTO_PASADIZO", "CuartoPasadizo");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_PASADIZO", "CuartoPasadizo");
    if (!room.scene || !room.startFlow) return;
    // The tester's kit: the drone's remote; and, as a game that came this far has them, the
    // moustache on and the office as its opening left it (the impostor in the president's face
    // at his desk, the president under the carpet, the recording's frame gone).
    Steps kit = rooms::StartKit(room, {"CONTROL_INV"});
    kit.SetFlag("ADD_PUSO_DISFRAZ_BIGOTE", "PUSO_DISFRAZ_BIGOTE");
    kit.SetFlag("ADD_PUSO_MASCARA_KALVEX", "PUSO_MASCARA_KALVEX");
    kit.Show("OCULTA_KALVEX_CUARTO_OVAL", "KALVEX_CUARTO_OVAL", false);
    kit.Show("OCULTA_CUADRO_REC", "CUADRO_REC", false);
    kit.Show("OCULTA_ESCRITORIO_OVAL", "ESCRITORIO_OVAL", false);
    if (objTask* seat = kit.Add("MUEVE_ALIEN_CUARTO_OVAL", "MOVE", "ITEM", "")) {
        seat->ItemName = "ALIEN_CUARTO_OVAL";
        seat->MoveMode = "DIRECT";
        seat->TargetMovieName = "mcGuiaSientaEscritorio";
    }

    rooms::AddHero(room);
    // The office's side door: shut. It looks like a door to knock on, so a click gets a word.
    if (objItem* door = rooms::AddSilentItem("mcAuxPuertaOval", "AUX_PUERTA_OVAL")) {
        Steps(door->AddFriend("CONTROL_INV", "", "")).Say("TEXT", T::FALTA_ALGO);
        rooms::AnswerWithLine(door, T::PUERTA_MIRA);
    }
    // Never shown: the passage's only way out is the arch.
    rooms::AddSilentItem("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_PASADIZO");
    if (objItem* arrow = rooms::AddSilentItem("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_PASADIZO"))
        IntoTheOffice(arrow);

    rooms::HideClips(room, {"mcFlechaAbajo"});
    rooms::AddSortRule("CUARTO_PASADIZO", "RULE_FLECHA_DERECHA_CUARTO_PASADIZO",
                       {"AUX_PUERTA_OVAL", "FLECHA_DERECHA_CUARTO_PASADIZO"});
    rooms::SetCaption(room.scene->FindItem("FLECHA_DERECHA_CUARTO_PASADIZO"),
                      T::FLECHA_DERECHA_CAPTION);
    rooms::SetCaption(room.scene->FindItem("AUX_PUERTA_OVAL"), T::PUERTA_CAPTION);
}

}  // namespace
