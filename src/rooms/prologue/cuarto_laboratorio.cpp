// CUARTO_LABORATORIO: the partner's laboratory, the end of the first half of the adventure. The
// hero comes in from the yard with the orchid and the mosquito drone that carries the impostor's
// DNA; Murkel brews the anti-evolution formula, hands it over, explains the second part of the
// plan and sends the hero back to the park five minutes later. From then on the world map
// offers Area 51 and no longer the laboratory. The whole visit is one cut-scene: the room outside
// launches it when its gate opens (DELAY_CUARTO_LABORATORIO_INTRO), and so does a game begun
// here. Texts: cuarto_laboratorio.texts.tsv.
#include "rooms/texts/cuarto_laboratorio.h"
#include "engine/engine.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_laboratorio;
using rooms::Side;
using rooms::Steps;

constexpr const char* kHero = "VANTOR_CUARTO_LABORATORIO";
constexpr const char* kMurkel = "MURKEL_SALA_CUARTO_LABORATORIO";
// The partner's lines and the hero's are drawn a little larger than the game's usual balloons.
constexpr double kFontSize = 20;

objTask* MoveTo(Steps& s, const char* id, const char* item, const char* guide) {
    objTask* t = s.Add(id, "MOVE", "ITEM", "");
    if (t) {
        t->ItemName = item;
        t->MoveMode = "DIRECT";
        t->TargetMovieName = guide;
    }
    return t;
}

objTask* Line(Steps& s, const char* id, const char* speaker, rooms::TextId text) {
    objTask* t = s.Say(id, text);
    if (t) {
        if (speaker) t->ItemName = speaker;
        t->FontSize = kFontSize;
    }
    return t;
}

objTask* Talk(Steps& s, const char* id) {
    objTask* t = s.Add(id, "TALK", "", id);
    if (t) {
        t->LockDialog = true;
        t->PlayVoices = false;
        t->FontSize = kFontSize;
    }
    return t;
}

objTask* Face(Steps& s, const char* id, const char* face) {
    objTask* t = s.Add(id, "EXPRESSION", "", face);
    if (t) t->ItemName = kMurkel;
    return t;
}

// A cover of the world map's region buttons, shown or hidden from here by its root path.
objTask* MapCover(Steps& s, const char* id, const char* clip, bool visible) {
    objTask* t = s.Add(id, "MOVIE", "VISIBLE", visible ? "true" : "false");
    if (t) t->MovieName = std::string("Main.Root.mcCuartoMapa.") + clip;
    return t;
}

objTask* Switch(Steps& s, const char* id, const char* type, const char* item) {
    objTask* t = s.Add(id, type, "", "");
    if (t) t->ItemName = item;
    return t;
}

// The formula: the hero arrives with the two ingredients, the partner brews and hands it over,
// the plan's second part, five minutes on the caption card, then the park with Area 51 open.
void FormulaFlow(const rooms::Room& room) {
    Steps s(room.introFlow);
    // Started by name from the dialog: the partner's wicked look while the hero asks about the
    // dogs, his usual one when the formula is ready.
    s.Manual();
    Face(s, "EXPRESION_MALEVOLO", "Malevolo");
    s.Manual();
    Face(s, "EXPRESION_NORMAL", "Normal");

    // The first step is the LUNCHER the room was first built with.
    s.Together("LUNCHER");
    s.ChangeScene("A_CUARTO_LABORATORIO", "CUARTO_LABORATORIO", Side::Right);
    s.Lose("PIERDE_FLOR_INV", "FLOR_INV");
    s.Lose("PIERDE_CONTROL_INV", "CONTROL_INV");
    s.ShowInventory("OCULTA_INVENTARIO", false);
    s.Show("MUESTRA_MURKEL_SALA_CUARTO_LABORATORIO", kMurkel, true);
    if (objTask* t = s.Add("MURKEL_SALA_CUARTO_LABORATORIO_ALWAYS_FORWARD", "ITEM",
                           "ALWAYS_FORWARD", "true"))
        t->ItemName = kMurkel;
    MoveTo(s, "MUEVE_MURKEL_SALA_CUARTO_LABORATORIO_MURKEL_FORMULA", kMurkel,
           "mcGuiaMurkelFormula");
    MoveTo(s, "MUEVE_VANTOR_CUARTO_LABORATORIO_HABLA_VANTOR", kHero, "mcGuiaHablaVantor");
    s.Stop("VANTOR_CUARTO_LABORATORIO_GSTOP_DENTRO_LABORATORIO", kHero, "DentroLaboratorio");
    s.Stop("MURKEL_SALA_CUARTO_LABORATORIO_GSTOP_PREPARA_FORMULA0", kMurkel, "PreparaFormula0");
    Line(s, "TEXT", kMurkel, T::BIENVENIDA);

    s.Chain();
    Line(s, "PANEL_2", nullptr, T::TARDE);
    Talk(s, "FORMULA_1");
    s.Play("MURKEL_SALA_CUARTO_LABORATORIO_GPLAY_PREPARA_FORMULA", kMurkel, "PreparaFormula");
    s.Play("VANTOR_CUARTO_LABORATORIO_GPLAY_RECIBE_FORMULA", kHero, "RecibeFormula");
    // The hand-over: both at once; the formula is in the bar once the partner lets go of it.
    s.Together("VANTOR_CUARTO_LABORATORIO_GPLAY_RECIBE_FORMULA");
    s.Play("VANTOR_CUARTO_LABORATORIO_GPLAY_RECIBE_FORMULA2", kHero, "RecibeFormula2");
    s.Play("MURKEL_SALA_CUARTO_LABORATORIO_GPLAY_PREPARA_FORMULA2", kMurkel, "PreparaFormula2");
    s.Chain();
    s.Gain("GANA_POISON", "POISON");
    s.Together("VANTOR_CUARTO_LABORATORIO_GPLAY_RECIBE_FORMULA2");
    Talk(s, "FINAL_1");

    // Five minutes later, in the park: the map now knows where Area 51 is, and the partner's
    // grounds are locked behind him.
    s.Together("FINAL_1");
    s.Luncher("LUNCHER_2");
    s.Together("LUNCHER_2");
    s.ChangeScene("A_CUARTO_LEYENDA", "CUARTO_LEYENDA", Side::Right);
    s.ShowInventory("OCULTA_INVENTARIO_2", false);
    s.Stop("LEYENDA_TEXTO_GSTOP_5_MINUTES", "LEYENDA_TEXTO", "5Minutes", 25);
    s.Together("LEYENDA_TEXTO_GSTOP_5_MINUTES");
    s.ChangeScene("A_CUARTO_PARQUE", "CUARTO_PARQUE", Side::Right, "mcFlechaIzquierda.mcTarget");
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
    s.ShowInventory("MUESTRA_INVENTARIO", true);
    MapCover(s, "OCULTA_AREA51_BLOCK", "mcArea51Block", false);
    Switch(s, "ENABLE_EVENTS_BOTON_AREA", "ENABLE", "BOTON_AREA");
    MapCover(s, "MUESTRA_MURKEL_BLOCK", "mcMurkelBlock", true);
    Switch(s, "DISABLE_EVENTS_BOTON_MURKEL", "DISABLE", "BOTON_MURKEL");
}

// The way back out to the yard, should play ever stand in the room outside the cut-scene.
void RightArrow(objItem* arrow) {
    if (!arrow) return;
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.WalkToTarget("CAMINAR", Side::Right);
    s.ChangeScene("A_AFUERA_LABORATORIO", "CUARTO_AFUERA_LABORATORIO", Side::Right,
                  "mcFlechaIzquierda.mcTarget");
}

void InitBlocksLaboratorio() {
    const struct {
        const char* name;
        const char* speaker;
        const char* next;
        rooms::TextId text;
    } lines[] = {
        {"FORMULA_1", "PLAYER", "FORMULA_2", T::FORMULA_1},
        {"FORMULA_2", kMurkel, "FORMULA_3", T::FORMULA_2},
        {"FORMULA_3", kMurkel, "", T::FORMULA_3},
        {"FINAL_1", kMurkel, "FINAL_2", T::FINAL_1},
        {"FINAL_2", "PLAYER", "FINAL_3", T::FINAL_2},
        {"FINAL_3", kMurkel, "", T::FINAL_3},
    };
    for (const auto& l : lines) {
        objBlock* b = rooms::DialogLine({l.name, l.speaker, l.next, "Normal", "Normal", l.text});
        if (!b) continue;
        b->FontSize = kFontSize;
        const std::string name = l.name;
        if (name == "FORMULA_1") {
            b->TaskAtStart = "EXPRESION_MALEVOLO";
            b->ExtraWidth = 100;
        }
        if (name == "FINAL_1") {
            b->Skippable = false;
            b->TaskAtStart = "EXPRESION_NORMAL";
        }
        if (name == "FORMULA_3" || name == "FINAL_3") b->EndsDialog = true;
    }
}

void LaterAnswers();

}  // namespace

void ZQ_CuartoLaboratorioTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_LABORATORIO", "CuartoLaboratorio");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

// The laboratory's tables, built once every room's first tables are (rooms/room_scripts.h): the
// room had only its own items before, and a game saved then keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_LABORATORIO", "CuartoLaboratorio");
    if (!room.startFlow || !room.introFlow) return;
    // A game begun here arrives as from the yard: with the teleporter, the orchid and the drone's
    // remote (the kit), and with the input blocked for the cut-scene, as the yard hands it over.
    {
        Steps s = rooms::StartKit(room, {"TELEPORTER", "FLOR_INV", "CONTROL_INV"});
        s.Add("BLOQUEA_MOUSE", "MOUSE_STATE", "DISABLED_TOTAL", "");
        s.Chain();
        s.Launch("DELAY_INTRO", "DELAY_CUARTO_LABORATORIO", "DELAY_CUARTO_LABORATORIO_INTRO");
    }
    FormulaFlow(room);

    rooms::AddHero(room);
    if (objItem* murkel = Engine::AddItem("mcMurkelSala", kMurkel, "W")) murkel->DisableMouse();
    if (objItem* arrow = Engine::AddItem("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_LABORATORIO",
                                         "W", std::string())) {
        RightArrow(arrow);
        rooms::SetCaption(arrow, T::FLECHA_DERECHA_CAPTION);
    }
    InitBlocksLaboratorio();
}

}  // namespace
