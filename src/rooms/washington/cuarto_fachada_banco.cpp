// CUARTO_FACHADA_BANCO: the street in front of the bank. A sad young man, the winner, is always
// late for university: after he has told so, the alarm watch dropped on him buys the mosquito
// drone and a book, and he walks off. Five loose objects lie about (the plunger, the coin, the
// coat, the moustache-and-glasses disguise, the rope); rope and plunger make a plunger with a
// rope, and the disguise has its own little menu in the bar. Up is the alley behind the bank
// (its entry plays until the thief is beaten), left the park. Texts:
// cuarto_fachada_banco.texts.tsv.
#include "rooms/texts/cuarto_fachada_banco.h"
#include "engine/engine.h"
#include "game/context.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

namespace T = rooms::texts::cuarto_fachada_banco;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kGanador = "GANADOR_CUARTO_FACHADA_BANCO";

// The entry nobody launches: the hero put back at his start.
void EntryFlow(const rooms::Room& room) {
    Steps s(room.introFlow);
    s.Begin();
    objTask* move =
        s.Add("MUEVE_VANTOR_CUARTO_FACHADA_BANCO_GUIA_INICIO_VANTOR", "MOVE", "ITEM", "");
    if (move) {
        move->ItemName = "VANTOR_CUARTO_FACHADA_BANCO";
        move->TargetMovieName = "mcGuiaInicioVantor";
        move->MoveMode = "DIRECT";
    }
}

// The start kit of a game begun here: what the park and the second park would have given, a
// flag no room reads, and the watch from outside the laboratory.
void StartKit(const rooms::Room& room) {
    Steps s =
        rooms::StartKit(room, {"PITA_INV", "BOLSA_DINERO_INV", "PERIODICOS_INV", "LAPIZ_INV"});
    s.SetFlag("ADD_PUSO_BARBA", "PUSO_BARBA");
    s.Gain("GANA_RELOJ", "RELOJ");
}

objTask* Talk(Steps& s, const char* block) {
    objTask* talk = s.Add(block, "TALK", "", block);
    if (talk) {
        talk->LockDialog = true;
        talk->PlayVoices = false;
    }
    return talk;
}

// A click on the winner: the nine-line talk once, then the hero's one-line remark.
void TalkToTheWinner(objItem* winner) {
    Steps s(winner->AddFriend("MOUSE", "", ""));
    s.Decide("DECIDE_CUENTA_UNIVERSIDAD",
             {{"HAVE@CUENTA_UNIVERSIDAD", "TEXT"}, {"ELSE", "CAMINAR_TARGET"}});
    s.Say("TEXT", T::GANADOR_YA_HABLO);
    s.Manual();
    s.WalkToTarget("CAMINAR_TARGET", Side::Left);
    Talk(s, "DIALOGO_GANADOR_1");
}

// The watch dropped on the winner once he has told his trouble: the exchange, and he leaves.
void TheWatch(objItem* winner) {
    Steps s(winner->AddFriend("RELOJ", "", ""));
    s.Decide("DECIDE_CUENTA_UNIVERSIDAD",
             {{"HAVE@CUENTA_UNIVERSIDAD", "CAMINAR_TARGET"}, {"ELSE", "TEXT"}});
    s.Manual();
    s.WalkToTarget("CAMINAR_TARGET", Side::Left);
    Talk(s, "DIALOGO_GANADOR2_1");
    s.Manual();
    s.Say("TEXT", T::RELOJ_SIN_MOTIVO);
    // Started by the dialog's lines.
    s.Manual();
    s.Stop("ESTIRA_MANO_PERFIL", rooms::kCurrentCharacter, "EstiraManoPerfil", 10);
    s.Together("ESTIRA_MANO_PERFIL");
    s.Lose("PIERDE_RELOJ", "RELOJ");
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Manual();
    s.Luncher("LUNCHER_3");
    s.Together("LUNCHER_3");
    s.SetFlag("ADD_PUSO_RELOJ", "PUSO_RELOJ");
    if (objTask* happy = s.Add("EXPRESION_ALEGRE", "EXPRESSION", "", "Alegre"))
        happy->ItemName = kGanador;
    s.Manual();
    if (objTask* normal = s.Add("EXPRESION_NORMAL", "EXPRESSION", "", "Normal"))
        normal->ItemName = kGanador;
    s.Manual();
    s.Luncher("LUNCHER_2");
    s.Together("LUNCHER_2");
    s.Gain("GANA_CONTROL_INV", "CONTROL_INV");
    s.Gain("GANA_LIBRO_INV", "LIBRO_INV");
    s.Play("GANADOR_CUARTO_FACHADA_BANCO_GPLAY_ESTIRA_MANO_PERFIL", kGanador, "EstiraManoPerfil",
           10);
    s.Chain();
    if (objTask* turn = s.Add("ORIENTA_GANADOR_CUARTO_FACHADA_BANCO", "DIRECTION", "", "RIGHT"))
        turn->ItemName = kGanador;
    // Off he goes once the talk has ended and he has turned.
    objTask* out = s.Walk("CAMINAR_GANADOR_GANADOR_FUERA", "mcGuiaGanadorFuera", Side::Right);
    if (out) {
        out->CharacterMovieName = "mcGanador";
        out->AddParent("DIALOGO_GANADOR2_1");
    }
    s.Show("OCULTA_GANADOR_CUARTO_FACHADA_BANCO", kGanador, false);
}

// The disguise pressed in the bar: put it on (in the park only), take it in hand, take it off.
void DisguiseMenu(objItem* disguise) {
    Steps s(disguise->AddFriend("INVENTORY", "", ""), "START_INV");
    s.Decide("DECIDE_MENU", {{"DONTHAVE@PUSO_DISFRAZ_BIGOTE", "MENU1"},
                             {"HAVE@PUSO_DISFRAZ_BIGOTE", "MENU2"},
                             {"ELSE", "DELIVER"}});
    rooms::VerbMenu(s, "MENU1", rooms::MenuKind::Inventory,
                    {{T::MENU_USAR, "DECIDE_CUARTO_PARQUE"}, {T::MENU_AGARRAR, "DELIVER"}});
    s.Decide("DECIDE_CUARTO_PARQUE", {{"HAVE@PICO_MOSQUITO_KALVEX", "PANEL_4"},
                                      {"IN_SCENE@CUARTO_PARQUE", "ADD_PUSO_DISFRAZ_BIGOTE"},
                                      {"IN_SCENE@CUARTO_FACHADA_OVAL", "PANEL_2"},
                                      {"ELSE", "PANEL_1"}});
    s.SetFlag("ADD_PUSO_DISFRAZ_BIGOTE", "PUSO_DISFRAZ_BIGOTE");
    s.Manual();
    // The alias the one-entry menu goes by.
    objTask* menu2 = s.Add("MENU2", "MENU", "", "");
    if (menu2) rooms::AddMenuItem(menu2, T::MENU_QUITAR, "DECIDE_CUARTO_PARQUE_2");
    s.Manual();
    s.Decide("DECIDE_CUARTO_PARQUE_2", {{"IN_SCENE@CUARTO_PARQUE", "DROP_PUSO_DISFRAZ_BIGOTE"},
                                        {"IN_SCENE@CUARTO_FACHADA_OVAL", "PANEL_3"},
                                        {"IN_SCENE@CUARTO_OVAL", "PANEL_3"},
                                        {"IN_SCENE@CUARTO_PASADIZO", "PANEL_3"},
                                        {"ELSE", rooms::kNada}});
    s.ClearFlag("DROP_PUSO_DISFRAZ_BIGOTE", "PUSO_DISFRAZ_BIGOTE");
    s.Manual();
    s.Add("DELIVER", "CLICK_INVENTORY", "", "");
    for (const auto& [id, line] :
         {std::pair{"PANEL_1", T::DISFRAZ_PANEL_1}, std::pair{"PANEL_2", T::DISFRAZ_PANEL_2},
          std::pair{"PANEL_3", T::DISFRAZ_PANEL_3}, std::pair{"PANEL_4", T::DISFRAZ_PANEL_4}}) {
        s.Manual();
        s.Say(id, line);
    }
}

// A loose object: it goes into the bar with its own caption.
void LooseObject(const char* clip, const char* id, Side side, rooms::Reach reach,
                 rooms::TextId caption) {
    objItem* item = rooms::AddSilentItem(clip, id);
    if (!item) return;
    rooms::PickUp(item, {.walk = "CAMINAR",
                         .guide = nullptr,
                         .side = side,
                         .reach = reach,
                         .flag = nullptr,
                         .hide = nullptr,
                         .gains = {id},
                         .captionOf = id,
                         .caption = caption});
    if (std::string(id) == "DISFRAZ_BIGOTE_LENTES") DisguiseMenu(item);
}

// The plunger dropped on the rope in the bar (or the rope on the plunger): the plunger with a
// rope, outside the laboratory's object. Either one still lying in the street takes nothing.
// While no room defines that object the two stay apart with a line, rather than both going
// for nothing.
void RopeAndPlunger(objItem* rope, objItem* plunger) {
    const bool combined = rooms::Defined("SOGA_DESATORADOR");
    if (!combined)
        game::WriteLog(
            "Sin SOGA_DESATORADOR en el juego: la soga y el desatascador quedan separados");
    for (const auto& [target, dropped] :
         {std::pair{rope, "DESATORADOR_INV"}, std::pair{plunger, "SOGA_INV"}}) {
        if (!target) continue;
        Steps s(target->AddFriend(dropped, "", ""), "START_INV");
        s.Begin();
        if (!combined) {
            s.Say("TEXT", T::SOGA_DESATORADOR_AUN_NO);
            continue;
        }
        s.Together("BEGIN");
        s.SetFlag("ADD_COMBINO_SOGA_DESATORADOR", "COMBINO_SOGA_DESATORADOR");
        s.Lose("PIERDE_SOGA_INV", "SOGA_INV");
        s.Lose("PIERDE_DESATORADOR_INV", "DESATORADOR_INV");
        s.Gain("GANA_SOGA_DESATORADOR", "SOGA_DESATORADOR");
    }
}

// Up to the alley: its entry until the thief is locked up, then a plain change of scene.
void UpArrow(objItem* arrow) {
    if (!arrow) return;
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.WalkToTarget("CAMINAR", Side::Back);
    s.Decide("DECIDE_DERROTO_LADRON_CALLEJON",
             {{"HAVE@DERROTO_LADRON_CALLEJON", "A_CUARTO_CALLEJON"}, {"ELSE", "DELAY_INTRO"}});
    s.ChangeScene("A_CUARTO_CALLEJON", "CUARTO_CALLEJON", Side::Front, "mcFlechaArriba.mcTarget");
    s.Manual();
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_CALLEJON", "DELAY_CUARTO_CALLEJON_INTRO");
}

objBlock* Line(const char* name, const char* speaker, const char* next, rooms::TextId text,
               const char* face = "Normal") {
    return rooms::DialogLine({name, speaker, next, face, face, text});
}

}  // namespace

namespace {
void InitBlocksFachadaBanco();
void LaterAnswers();
}  // namespace

// The two talks with the winner: the first ends with his trouble told, the second is the
// exchange, each of its lines starting a step of the watch's flow.
namespace {

void InitBlocksFachadaBanco() {
    const char* P = "PLAYER";
    const char* G = kGanador;
    Line("DIALOGO_GANADOR_1", P, "DIALOGO_GANADOR_2", T::DIALOGO_GANADOR_1);
    Line("DIALOGO_GANADOR_2", G, "DIALOGO_GANADOR_3", T::DIALOGO_GANADOR_2);
    Line("DIALOGO_GANADOR_3", P, "DIALOGO_GANADOR_4", T::DIALOGO_GANADOR_3);
    if (objBlock* b = Line("DIALOGO_GANADOR_4", G, "DIALOGO_GANADOR_5", T::DIALOGO_GANADOR_4))
        b->Skippable = false;
    Line("DIALOGO_GANADOR_5", P, "DIALOGO_GANADOR_6", T::DIALOGO_GANADOR_5);
    Line("DIALOGO_GANADOR_6", G, "DIALOGO_GANADOR_7", T::DIALOGO_GANADOR_6);
    Line("DIALOGO_GANADOR_7", P, "DIALOGO_GANADOR_8", T::DIALOGO_GANADOR_7);
    Line("DIALOGO_GANADOR_8", G, "DIALOGO_GANADOR_9", T::DIALOGO_GANADOR_8);
    if (objBlock* b = Line("DIALOGO_GANADOR_9", P, "", T::DIALOGO_GANADOR_9)) {
        b->EndsDialog = true;
        b->Action = "CUENTA_UNIVERSIDAD";
    }
    const struct {
        const char* name;
        const char* speaker;
        const char* next;
        rooms::TextId text;
        const char* face;
        const char* taskAtStart;
    } exchange[] = {
        {"DIALOGO_GANADOR2_1", P, "DIALOGO_GANADOR2_2", T::DIALOGO_GANADOR2_1, "Normal",
         "ESTIRA_MANO_PERFIL"},
        {"DIALOGO_GANADOR2_2", G, "DIALOGO_GANADOR2_3", T::DIALOGO_GANADOR2_2, "Normal",
         "LUNCHER_3"},
        {"DIALOGO_GANADOR2_3", G, "DIALOGO_GANADOR2_4", T::DIALOGO_GANADOR2_3, "Normal",
         "EXPRESION_NORMAL"},
        {"DIALOGO_GANADOR2_4", P, "DIALOGO_GANADOR2_5", T::DIALOGO_GANADOR2_4, "Normal", ""},
        {"DIALOGO_GANADOR2_5", G, "DIALOGO_GANADOR2_6", T::DIALOGO_GANADOR2_5, "Normal",
         "LUNCHER_2"},
        {"DIALOGO_GANADOR2_6", P, "DIALOGO_GANADOR2_7", T::DIALOGO_GANADOR2_6, "Alegre", ""},
        {"DIALOGO_GANADOR2_7", G, "DIALOGO_GANADOR2_8", T::DIALOGO_GANADOR2_7, "Normal", ""},
        {"DIALOGO_GANADOR2_8", P, "", T::DIALOGO_GANADOR2_8, "Normal", ""},
    };
    for (const auto& line : exchange) {
        objBlock* b = Line(line.name, line.speaker, line.next, line.text, line.face);
        if (!b) continue;
        b->TaskAtStart = line.taskAtStart;
        if (std::string(line.next).empty()) b->EndsDialog = true;
    }
}

}  // namespace

// The room's own items only: everything it plays is built in the later pass below, after every
// room's first tables, so that a game saved before this room was built (a pier) keeps the
// positions of what it saved and the room's objects come after all others.
void ZQ_CuartoFachadaBancoTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_FACHADA_BANCO", "CuartoFachadaBanco",
                                              {rooms::Walking::Puzzle, rooms::Entry::Own});
    rooms::AnswerLater(room, &LaterAnswers);
}

// The room, in the order of its tables: the start kit and the entry, the hero, the winner, the
// five loose objects, the two exits; then the two talks; then the exits' captions.
namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_FACHADA_BANCO", "CuartoFachadaBanco");
    if (!room.scene || !room.startFlow || !room.introFlow) return;
    StartKit(room);
    EntryFlow(room);

    rooms::AddHero(room);
    // The winner's caption is his name (in the Cyrillic alphabet for the Russian page).
    if (objItem* winner = rooms::AddItem("mcGanador", kGanador, T::GANADOR_NOMBRE)) {
        TalkToTheWinner(winner);
        TheWatch(winner);
    }
    using rooms::Reach;
    LooseObject("mcDesatoradorInv", "DESATORADOR_INV", Side::Right, Reach::AgachaPerfil,
                T::DESATORADOR_INV);
    LooseObject("mcMonedaInv", "MONEDA_INV", Side::Back, Reach::AgachaEspalda, T::MONEDA_INV);
    LooseObject("mcAbrigoInv", "ABRIGO_INV", Side::Right, Reach::AgachaPerfil, T::ABRIGO_INV);
    LooseObject("mcDisfrazBigoteLentes", "DISFRAZ_BIGOTE_LENTES", Side::Back, Reach::AgachaEspalda,
                T::DISFRAZ_BIGOTE_LENTES);
    LooseObject("mcSogaInv", "SOGA_INV", Side::Right, Reach::AgachaPerfil, T::SOGA_INV);
    RopeAndPlunger(room.scene->FindItem("SOGA_INV"), room.scene->FindItem("DESATORADOR_INV"));
    UpArrow(rooms::AddSilentItem("mcFlechaArriba", "FLECHA_ARRIBA_CUARTO_FACHADA_BANCO"));
    // Left to the park, arriving at its down arrow with the back to the player.
    if (objItem* left =
            rooms::AddSilentItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_FACHADA_BANCO")) {
        Steps s(left->AddFriend("MOUSE", "", ""));
        s.WalkToTarget("CAMINAR", Side::Left);
        s.ChangeScene("A_CUARTO_PARQUE", "CUARTO_PARQUE", Side::Back, "mcFlechaAbajo.mcTarget");
    }
    // The bank's golden door looks like a way in: it answers with a look.
    if (objItem* door = rooms::AddSilentItem("mcAuxPuertaBanco", "PUERTA_BANCO")) {
        Steps s(door->AddFriend("MOUSE", "", ""));
        s.WalkToTarget("CAMINAR", Side::Back);
        s.Say("TEXT", T::PUERTA_BANCO_MIRA);
        rooms::SetCaption(door, T::PUERTA_BANCO_CAPTION);
    }
    InitBlocksFachadaBanco();
    // The exits say where they lead.
    if (objItem* arrow = room.scene->FindItem("FLECHA_IZQUIERDA_CUARTO_FACHADA_BANCO"))
        rooms::SetCaption(arrow, T::FLECHA_IZQUIERDA_CAPTION);
    if (objItem* arrow = room.scene->FindItem("FLECHA_ARRIBA_CUARTO_FACHADA_BANCO"))
        rooms::SetCaption(arrow, T::FLECHA_ARRIBA_CAPTION);
}

}  // namespace
