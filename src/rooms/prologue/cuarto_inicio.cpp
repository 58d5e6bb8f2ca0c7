// CUARTO_INICIO: Murkel's hideout, the prologue. The hero lands here frightened after the pier;
// Murkel shows up on the wall screen and greets him, and of the three answers only the third
// leads on; the screen then plays the recording of the main office (CUARTO_OVAL's opening), which
// comes back here for the plan, and the hero is teleported to the park with the teleporter.
// Nothing here is clickable: every visit is a cut-scene, and the way out is always the skip
// flow, which the skip-intro button also runs. Texts: cuarto_inicio.texts.tsv.
#include "rooms/texts/cuarto_inicio.h"
#include "engine/engine.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

namespace T = rooms::texts::cuarto_inicio;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kHero = rooms::kCurrentCharacter;

objTask* Function(Steps& s, const char* id, const char* what) {
    return s.Add(id, "FUNCTION", what, "");
}

objTask* LockFace(Steps& s, const char* id, const char* face) {
    objTask* t = s.Add(id, "EXPRESSION", "PERMANENT", face);
    if (t) t->CharacterName = kHero;
    return t;
}

objTask* MoveTo(Steps& s, const char* id, const char* item, const char* guide) {
    objTask* t = s.Add(id, "MOVE", "ITEM", "");
    if (t) {
        t->ItemName = item;
        t->MoveMode = "DIRECT";
        t->TargetMovieName = guide;
    }
    return t;
}

objTask* Fade(Steps& s, const char* id, double from, double to) {
    objTask* t = s.Add(id, "ITEM", "ALPHA", from > to ? "100" : "0");
    if (t) {
        t->ItemName = kHero;
        t->AlphaMode = "TWEEN";
        t->AlphaFrom = from;
        t->AlphaTo = to;
        t->TweenFrames = 10;
    }
    return t;
}

objTask* Zoom(Steps& s, const char* id, const char* mode) {
    objTask* t = s.Add(id, "ZOOM", mode, "");
    if (t) {
        t->MovieName = "mcZoom";
        t->ZoomFrames = 30;
    }
    return t;
}

objTask* Talk(Steps& s, const char* id, bool skippable) {
    objTask* t = s.Add(id, "TALK", "", id);
    if (t) {
        t->LockDialog = true;
        t->Skippable = skippable;
        t->PlayVoices = false;
        t->FramesAtEnd = 5;
    }
    return t;
}

// Into free play: the park's entry point, its music, the teleporter, the input and the hero's
// face given back. The office is left as its opening leaves it, whether the recording ran to its
// end or was skipped: the hero's item parked, the president and the recording frame hidden, the
// impostor at the desk with the president's face.
void SkipFlow(objItem* delay) {
    objFriend* flow = delay->AddFriend("DELAY_CUARTO_INICIO_SKIP", "", "");
    flow->SkipIntro = true;
    Steps s(flow);
    s.Luncher("BEGIN");
    s.Together("BEGIN");
    Function(s, "STOPALLSOUNDS", "STOPALLSOUNDS");
    s.ChangeScene("A_CUARTO_PARQUE", "CUARTO_PARQUE", Side::Front, "mcGuiaInicio");
    MoveTo(s, "MUEVE_VANTOR_CUARTO_OVAL_KALVEX", "VANTOR_CUARTO_OVAL", "mcGuiaKalvex");
    s.Add("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "");
    s.Gain("GANA_TELEPORTER", "TELEPORTER");
    s.Show("OCULTA_KALVEX_CUARTO_OVAL", "KALVEX_CUARTO_OVAL", false);
    s.Show("OCULTA_CUADRO_REC", "CUADRO_REC", false);
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
    if (objTask* t = s.Add("LIBERA_EXPRESION", "EXPRESSION", "CLEAR", "")) t->CharacterName = kHero;
    // A skip during the recording would leave the impostor half made: the office gets the end
    // of its opening all the same.
    s.ClearFlag("DEL_PUSO_MASCARA_HUMANO", "PUSO_MASCARA_HUMANO");
    s.SetFlag("ADD_PUSO_MASCARA_KALVEX", "PUSO_MASCARA_KALVEX");
    MoveTo(s, "MUEVE_KALVEX_CUARTO_OVAL", "KALVEX_CUARTO_OVAL", "mcGuiaKalvex");
    MoveTo(s, "MUEVE_ALIEN_ESCRITORIO", "ALIEN_CUARTO_OVAL", "mcGuiaSientaEscritorio");
    s.Show("OCULTA_ESCRITORIO_OVAL", "ESCRITORIO_OVAL", false);
    s.Show("MUESTRA_ALFOMBRA_OVAL", "ALFOMBRA_OVAL", true);
    s.Stop("ALFOMBRA_OVAL_GSTOP_NORMAL", "ALFOMBRA_OVAL", "Normal");
    if (objTask* t = s.Add("ALFOMBRA_OVAL_UNBLOCK_BASE", "ITEM", "UNBLOCK_BASE", ""))
        t->ItemName = "ALFOMBRA_OVAL";
    for (const char* id : {"KALVEX_CUARTO_OVAL", "ALIEN_CUARTO_OVAL"})
        if (objTask* t =
                s.Add(id[0] == 'K' ? "KALVEX_ALWAYS_FORWARD_FALSE" : "ALIEN_ALWAYS_FORWARD_FALSE",
                      "ITEM", "ALWAYS_FORWARD", "false"))
            t->ItemName = id;
    s.Stop("ALIEN_GSTOP_TIPEA", "ALIEN_CUARTO_OVAL", "Tipea");
    if (objTask* t = s.Add("EXPRESION_MALEVOLO_ALIEN", "EXPRESSION", "PERMANENT", "Malevolo"))
        t->CharacterName = "ALIEN_CUARTO_OVAL";
}

// The arrival, the greeting and its options, and the hand-over to the recording.
void IntroFlow(const rooms::Room& room) {
    // The flow's first step is the LUNCHER the room was first built with.
    Steps s(room.introFlow);
    s.Together("LUNCHER");
    s.ChangeScene("A_CUARTO_INICIO", "CUARTO_INICIO");
    Function(s, "SHOWSKIP", "SHOWSKIP");
    s.ShowInventory("MUESTRA_INVENTARIO", true);
    s.Lose("PIERDE_BALDE_GUSANOS_INV", "BALDE_GUSANOS_INV");
    s.Lose("PIERDE_LATA_GUSANOS_INV2", "LATA_GUSANOS_INV2");
    if (objTask* t = s.Add("REUBICA_VELMO", "CHARACTER", "EXIT", "")) {
        t->SceneName = "CUARTO_INICIO";
        t->CharacterMovieName = "mcVantor";
    }
    MoveTo(s, "MUEVE_CURRENT_CHARACTER_START", kHero, "mcGuiaStart");
    LockFace(s, "EXPRESION_ASUSTADO", "Asustado");
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Together("A_CUARTO_INICIO");
    s.Begin("DUMMY_2", 6);
    s.Together("DUMMY_2");
    if (objTask* t = s.Add("STOP_FONDO_CELDA", "SOUND", "STOP", "")) t->SoundName = "fondo_celda";
    s.Play("MURKEL_GPLAY_APARECE", "MURKEL", "Aparece");
    s.Together("MURKEL_GPLAY_APARECE");
    s.Stop("MURKEL_GSTOP_MURKEL", "MURKEL", "Murkel");
    if (objTask* t = s.Add("START_MURKEL_MUSIC", "SCENE", "CHANGE_SOUND", "")) {
        t->SoundName = "murkel_music";
        t->StartNewScene = true;
        t->SceneSoundLoop = true;
        t->FramesAtEnd = 8;
    }
    s.Chain();
    Talk(s, "SALUDO_MURKEL_1", true);
    s.Stop("MURKEL_GSTOP_OVAL", "MURKEL", "Oval", 20);
    Zoom(s, "ZOOM_TWEEN", "TWEEN");
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_OVAL", "DELAY_CUARTO_OVAL_INTRO");
}

// Back from the recording: the zoom back, the plan, and the teleport to the park.
void ReturnFlow(objItem* delay) {
    Steps s(delay->AddFriend("DELAY_CUARTO_INICIO_INTRO_2", "", ""));
    s.Luncher("BEGIN");
    s.Together("BEGIN");
    if (objTask* t = s.ChangeScene("A_CUARTO_INICIO", "CUARTO_INICIO")) t->FramesAtEnd = 20;
    s.Stop("MURKEL_GSTOP_ALIEN", "MURKEL", "Alien");
    LockFace(s, "EXPRESION_AMARGO", "Amargo");
    s.Together("A_CUARTO_INICIO");
    Zoom(s, "ZOOM_TWEEN_RESET", "TWEEN_RESET");
    s.Chain();
    s.Stop("MURKEL_GSTOP_MURKEL_2", "MURKEL", "Murkel");
    s.Together("MURKEL_GSTOP_MURKEL_2");
    Function(s, "HIDESKIP", "HIDESKIP");
    Talk(s, "EXPLICA_PLAN_1", true);
    s.Together("EXPLICA_PLAN_1");
    Fade(s, "APAGA_CURRENT_CHARACTER", 100, 0);
    if (objTask* t = s.PlaySound("START_LASER_TRANSFORMA", "laser_transforma"))
        t->StopAllSounds = false;
    s.Together("APAGA_CURRENT_CHARACTER");
    s.Luncher("LUNCHER");
    s.Together("LUNCHER");
    s.ChangeScene("A_CUARTO_PARQUE", "CUARTO_PARQUE", Side::Front);
    Fade(s, "ENCIENDE_CURRENT_CHARACTER", 0, 100);
    if (objTask* t = s.PlaySound("START_LASER_TRANSFORMA_2", "laser_transforma"))
        t->StopAllSounds = false;
    s.Together("ENCIENDE_CURRENT_CHARACTER");
    s.Launch("DELAY_SKIP", "DELAY_CUARTO_INICIO", "DELAY_CUARTO_INICIO_SKIP");
}

}  // namespace

// Built after every room's first tables (below).
namespace {
void LaterAnswers();
void InitBlocksInicio();
}  // namespace

void ZQ_CuartoInicioTasks::InitTasks() {
    // The prologue keeps the walking defaults: bases near the walker and a blocked target freed.
    const rooms::Room room =
        rooms::BeginRoom("CUARTO_INICIO", "CuartoInicio", {rooms::Walking::Defaults});
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

// The prologue's tables, built once every room's first tables are (rooms/room_scripts.h): the
// hideout had only its own items before, and a game saved then keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_INICIO", "CuartoInicio");
    if (!room.delay || !room.startFlow || !room.introFlow) return;

    // A game begun here starts with the return from the recording.
    Steps(room.startFlow, "BEGIN")
        .Launch("DELAY_INTRO", "DELAY_CUARTO_INICIO", "DELAY_CUARTO_INICIO_INTRO_2");
    SkipFlow(room.delay);
    IntroFlow(room);
    ReturnFlow(room.delay);

    rooms::AddHero(room);
    if (objItem* murkel = rooms::AddSilentItem("mcMurkel", "MURKEL")) {
        murkel->PanelAligment = "MID;LEFT";
        murkel->DisableMouse();
    }
    rooms::AddSortRule("CUARTO_INICIO", "RULE_CUARTO_INICIO", {"MURKEL"});
    rooms::HideClips(room, {"mcGuiaStart", "mcZoom"});
    InitBlocksInicio();
}

void InitBlocksInicio() {
    using rooms::DialogLine;
    const char* M = "MURKEL";
    const char* P = "PLAYER";
    if (objBlock* b = DialogLine(
            {"SALUDO_MURKEL_1", M, "DECISION_INTRO", "Asustado", "Asustado", T::SALUDO_MURKEL_1}))
        b->FontSize = 18;
    rooms::DialogOptions("DECISION_INTRO", {{T::RESPUESTA_ERROR, "ERROR_1"},
                                            {T::RESPUESTA_ESCASO, "ESCASO_1"},
                                            {T::RESPUESTA_MOTIVO, "MOTIVO_1"}});
    DialogLine({"ERROR_1", P, "ERROR_2", "Amargo", "Amargo"});
    DialogLine({"ERROR_2", M, "DECISION_INTRO", "Amargo", "Amargo", T::ERROR_2});
    DialogLine({"ESCASO_1", P, "ESCASO_2", "Malevolo", "Malevolo"});
    DialogLine({"ESCASO_2", M, "ESCASO_3", "Malevolo", "Malevolo", T::ESCASO_2});
    DialogLine({"ESCASO_3", M, "DECISION_INTRO", "Malevolo", "Malevolo", T::ESCASO_3});
    DialogLine({"MOTIVO_1", P, "MOTIVO_2", "Amargo", "Amargo"});
    DialogLine({"MOTIVO_2", M, "MOTIVO_3", "Asombrado", "Asombrado", T::MOTIVO_2});
    DialogLine({"MOTIVO_3", P, "MOTIVO_4", "Asombrado", "Asombrado", T::MOTIVO_3});
    DialogLine({"MOTIVO_4", M, "MOTIVO_5", "Asombrado", "Asombrado", T::MOTIVO_4});
    if (objBlock* b = DialogLine({"MOTIVO_5", M, "", "Asombrado", "Asombrado", T::MOTIVO_5}))
        b->EndsDialog = true;
    // The plan; its series has no third line.
    const struct {
        const char* name;
        const char* speaker;
        const char* next;
        rooms::TextId text;
    } plan[] = {
        {"EXPLICA_PLAN_1", P, "EXPLICA_PLAN_2", T::EXPLICA_PLAN_1},
        {"EXPLICA_PLAN_2", M, "EXPLICA_PLAN_4", T::EXPLICA_PLAN_2},
        {"EXPLICA_PLAN_4", P, "EXPLICA_PLAN_5", T::EXPLICA_PLAN_4},
        {"EXPLICA_PLAN_5", M, "EXPLICA_PLAN_6", T::EXPLICA_PLAN_5},
        {"EXPLICA_PLAN_6", P, "EXPLICA_PLAN_7", T::EXPLICA_PLAN_6},
        {"EXPLICA_PLAN_7", M, "EXPLICA_PLAN_8", T::EXPLICA_PLAN_7},
        {"EXPLICA_PLAN_8", M, "EXPLICA_PLAN_9", T::EXPLICA_PLAN_8},
        {"EXPLICA_PLAN_9", M, "EXPLICA_PLAN_10", T::EXPLICA_PLAN_9},
        {"EXPLICA_PLAN_10", M, "EXPLICA_PLAN_11", T::EXPLICA_PLAN_10},
        {"EXPLICA_PLAN_11", M, "EXPLICA_PLAN_12", T::EXPLICA_PLAN_11},
        {"EXPLICA_PLAN_12", M, "EXPLICA_PLAN_13", T::EXPLICA_PLAN_12},
        {"EXPLICA_PLAN_13", M, "EXPLICA_PLAN_14", T::EXPLICA_PLAN_13},
        {"EXPLICA_PLAN_14", P, "EXPLICA_PLAN_15", T::EXPLICA_PLAN_14},
        {"EXPLICA_PLAN_15", M, "", T::EXPLICA_PLAN_15},
    };
    for (const auto& line : plan) {
        const bool bitter = std::string(line.name) == "EXPLICA_PLAN_14";
        objBlock* b = DialogLine({line.name, line.speaker, line.next, bitter ? "Amargo" : "Normal",
                                  bitter ? "Amargo" : "Normal", line.text});
        if (!b) continue;
        if (bitter) {
            b->FontSize = 18;
            b->ExtraWidth = 150;
        }
        if (std::string(line.name) == "EXPLICA_PLAN_15") b->EndsDialog = true;
    }
}

}  // namespace
