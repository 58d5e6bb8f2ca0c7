// CUARTO_PARQUE: the park, Washington's hub. Two small trades: the coat (from the bank front) for
// the freezing man's earmuffs, once he has been talked to, and the coin for a chewing gum at the
// kiosk, once the lady has told its price. Five loose objects to pick up, two of them completed
// in the bar (the arrow on the bow, the brush in the glue). The left way leads to the government
// building's front (its entry flow), the right one to the second park, the lower one to the bank
// front; the right and lower ones take the moustache off. The class also writes the dialog lines
// of both parks. Texts: cuarto_parque.texts.tsv.
#include "rooms/texts/cuarto_parque.h"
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

namespace T = rooms::texts::cuarto_parque;
using rooms::Side;
using rooms::Steps;

constexpr const char* kHero = rooms::kCurrentCharacter;

objTask* Talk(Steps& s, const char* id, const char* block, int framesAtEnd = 0) {
    objTask* t = s.Add(id, "TALK", "", block);
    if (t) {
        t->LockDialog = true;
        t->PlayVoices = false;
        t->FramesAtEnd = framesAtEnd;
    }
    return t;
}

objTask* SaidBy(objTask* t, const char* speaker, double extraWidth = 0) {
    if (!t) return t;
    t->ItemName = speaker;
    if (extraWidth != 0) t->ExtraWidth = extraWidth;
    return t;
}

// A first click talks, every later one only says the remark.
Steps TalkOnce(objFriend* flow, const char* flag, rooms::TextId remark) {
    Steps s(flow);
    const std::string have = std::string("HAVE@") + flag;
    s.Decide((std::string("DECIDE_") + flag).c_str(), {{have.c_str(), "TEXT"}, {"ELSE", "BEGIN"}});
    s.Say("TEXT", remark);
    s.Manual();
    s.Begin();
    return s;
}

// The cold man: talked to once; the coat then buys his earmuffs, and he keeps still for good.
void ColdMan(objItem* man) {
    const char* id = "FRIOLENTO_CUARTO_PARQUE";
    Steps talk =
        TalkOnce(man->AddFriend("MOUSE", "", ""), "HABLO_FRIOLENTO_PARQUE", T::FRIOLENTO_YA_HABLO);
    talk.Together("BEGIN");
    talk.SetFlag("ADD_HABLO_FRIOLENTO_PARQUE", "HABLO_FRIOLENTO_PARQUE");
    talk.Walk("CAMINAR", "mcGuiaDaSaco", Side::Right);
    talk.Chain();
    Talk(talk, "TALK", "OREJERAS_1", 5);

    Steps s = rooms::Refusal(man->AddFriend("ABRIGO_INV", "", ""), "HABLO_FRIOLENTO_PARQUE",
                             T::ABRIGO_SIN_HABLAR);
    s.Together("BEGIN");
    s.Lose("PIERDE_ABRIGO_INV", "ABRIGO_INV");
    s.SetFlag("ADD_DIO_ABRIGO_PARQUE", "DIO_ABRIGO_PARQUE");
    s.Walk("CAMINAR", "mcGuiaDaSaco", Side::Right);
    s.Chain();
    s.Stop("FRIOLENTO_GSTOP_SE_PARA", id, "SePara");
    if (objTask* offer = s.Say("PANEL_2", T::OFRECE_CHAQUETA)) offer->ExtraWidth = 150;
    s.Play("FRIOLENTO_GPLAY_DA_OREJERAS", id, "DaOrejeras");
    s.Together("FRIOLENTO_GPLAY_DA_OREJERAS");
    s.Stop("CHAR_GSTOP_DA_OREJERAS", kHero, "DaOrejeras", 15);
    s.Stop("FRIOLENTO_GSTOP_DA_OREJERAS2", id, "DaOrejeras2");
    s.Together("CHAR_GSTOP_DA_OREJERAS");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Gain("GANA_HEADPHONE", "HEADPHONE");
    s.Together("ORIENTA_RIGHT");
    s.Stop("CHAR_GSTOP_DA_SACO", kHero, "DaSaco", 15);
    s.Together("CHAR_GSTOP_DA_SACO");
    s.Stop("FRIOLENTO_GSTOP_RECIBE_SACO", id, "RecibeSaco");
    s.Face("ORIENTA_RIGHT_2", Side::Right);
    s.Together("FRIOLENTO_GSTOP_RECIBE_SACO");
    s.Play("FRIOLENTO_GPLAY_RECIBE_SACO2", id, "RecibeSaco2");
    s.Chain();
    SaidBy(s.Say("PANEL_3", T::FRIOLENTO_GRACIAS), id);
    s.Say("PANEL_4", T::DE_NADA);
    s.Stop("FRIOLENTO_GSTOP_RECIBE_SACO3", id, "RecibeSaco3");
    s.Add("DISABLE_FRIOLENTO", "DISABLE_ITEM", "", id);
}

// The kiosk: the lady tells the price once; the coin then buys the gum and the spot goes.
void Kiosk(objItem* spot) {
    const char* lady = "SENORA_KIOSKO_CUARTO_PARQUE";
    Steps talk =
        TalkOnce(spot->AddFriend("MOUSE", "", ""), "HABLO_SENORA_PARQUE", T::KIOSKO_YA_HABLO);
    talk.Together("BEGIN");
    talk.SetFlag("ADD_HABLO_SENORA_PARQUE", "HABLO_SENORA_PARQUE");
    talk.Walk("CAMINAR", "mcGuiaDaMoneda", Side::Left);
    talk.Chain();
    Talk(talk, "TALK", "CHICLE_1");

    Steps s = rooms::Refusal(spot->AddFriend("MONEDA_INV", "", ""), "HABLO_SENORA_PARQUE",
                             T::MONEDA_SIN_HABLAR);
    s.Together("BEGIN");
    s.Lose("PIERDE_MONEDA_INV", "MONEDA_INV");
    s.Show("OCULTA_AUX_SENORA_KIOSKO", "AUX_SENORA_KIOSKO", false);
    s.SetFlag("ADD_AGARRO_CHICLE_PARQUE", "AGARRO_CHICLE_PARQUE");
    s.Walk("CAMINAR", "mcGuiaDaMoneda", Side::Left);
    s.Together("CAMINAR");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Play("CHAR_GPLAY_DA_MONEDA", kHero, "DaMoneda");
    s.Chain();
    s.Say("PANEL_2", T::PIDE_CHICLE);
    s.Play("SENORA_GPLAY_RECIBE_MONEDA", lady, "RecibeMoneda");
    s.Together("SENORA_GPLAY_RECIBE_MONEDA");
    s.Play("SENORA_GPLAY_RECIBE_MONEDA2", lady, "RecibeMoneda2", 10);
    s.Play("CHAR_GPLAY_DA_MONEDA2", kHero, "DaMoneda2");
    s.Chain();
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Manual();
    s.Together("SENORA_GPLAY_RECIBE_MONEDA2");
    SaidBy(s.Say("PANEL_3", T::SENORA_ACEPTA), lady);
    s.Chain();
    s.Play("SENORA_GPLAY_DA_CHICLE", lady, "DaChicle");
    s.Together("SENORA_GPLAY_DA_CHICLE");
    s.Face("ORIENTA_RIGHT_2", Side::Right);
    s.Stop("CHAR_GSTOP_COGE_CHICLE", kHero, "CogeChicle", 10);
    s.Together("CHAR_GSTOP_COGE_CHICLE");
    s.Play("SENORA_GPLAY_DA_CHICLE2", lady, "DaChicle2");
    s.Play("CHAR_GPLAY_COGE_CHICLE2", kHero, "CogeChicle2");
    s.Chain();
    s.Say("PANEL_4", T::GRACIAS_CHICLE);
    s.Together("PANEL_4");
    s.Face("ORIENTA_LEFT_2", Side::Left);
    s.Gain("GANA_GUM", "GUM");
}

void PickUp(objItem* item, Side side, rooms::TextId caption) {
    if (!item) return;
    rooms::PickUp(item, {.walk = "CAMINAR",
                         .guide = nullptr,
                         .side = side,
                         .reach = rooms::Reach::AgachaPerfil,
                         .flag = nullptr,
                         .hide = nullptr,
                         .gains = {item->ID.c_str()},
                         .captionOf = item->ID.c_str(),
                         .caption = caption});
}

// The right and lower ways: the moustache comes off as the scene changes.
void ExitTakingOffDisguise(objItem* arrow, Side side, const char* scene, const char* entry,
                           Side arrival) {
    if (!arrow) return;
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.WalkToTarget("CAMINAR", side);
    s.Together("CAMINAR");
    s.ClearFlag("DROP_PUSO_DISFRAZ_BIGOTE", "PUSO_DISFRAZ_BIGOTE");
    s.ChangeScene((std::string("A_") + scene).c_str(), scene, arrival, entry);
}

// The dialog lines of both parks, in their order.
void InitBlocksParque() {
    const char* cold = "FRIOLENTO_CUARTO_PARQUE";
    const char* lady = "SENORA_KIOSKO_CUARTO_PARQUE";
    const char* kid = "NINO_DRON_CUARTO_PARQUE2";
    const char* guard = "GUARDIA_PARQUE_CUARTO_PARQUE2";
    struct Line {
        const char* name;
        const char* speaker;
        const char* next;
        const char* start;
        const char* end;
        rooms::TextId text;
        double extraWidth;
        const char* taskAtStart;
    };
    const Line lines[] = {
        {"OREJERAS_1", "PLAYER", "OREJERAS_2", "Normal", "Normal", T::OREJERAS_1, 0, nullptr},
        {"OREJERAS_2", cold, "OREJERAS_3", "Triste", "Triste", T::OREJERAS_2, 0, nullptr},
        {"OREJERAS_3", "PLAYER", "", "Triste", "Normal", T::OREJERAS_3, 0, nullptr},
        {"CHICLE_1", "PLAYER", "CHICLE_2", "Normal", "Normal", T::CHICLE_1, 0, nullptr},
        {"CHICLE_2", lady, "CHICLE_3", "Normal", "Normal", T::CHICLE_2, 0, nullptr},
        {"CHICLE_3", "PLAYER", "", "Normal", "Normal", T::CHICLE_3, 0, nullptr},
        {"NINO_1", "PLAYER", "NINO_2", "Normal", "Normal", T::NINO_1, 0, nullptr},
        {"NINO_2", kid, "NINO_3", "Normal", "Normal", T::NINO_2, 0, nullptr},
        {"NINO_3", "PLAYER", "NINO_4", "Normal", "Normal", T::NINO_3, 0, nullptr},
        {"NINO_4", kid, "", "Triste", "Normal", T::NINO_4, -30, nullptr},
        {"GUARDIA_1", "PLAYER", "GUARDIA_2", "Normal", "Normal", T::GUARDIA_1, 0, nullptr},
        {"GUARDIA_2", guard, "", "Normal", "Normal", T::GUARDIA_2, 0, nullptr},
        {"GUARDIA_BATERIA_1", "PLAYER", "GUARDIA_BATERIA_2", "Asustado", "Asustado",
         T::GUARDIA_BATERIA_1, 0, "EXPRESION_ASUSTADO"},
        {"GUARDIA_BATERIA_2", guard, "GUARDIA_BATERIA_3", "Asustado", "Asustado",
         T::GUARDIA_BATERIA_2, 0, nullptr},
        {"GUARDIA_BATERIA_3", "PLAYER", "GUARDIA_BATERIA_4", "Asustado", "Asustado",
         T::GUARDIA_BATERIA_3, 0, nullptr},
        {"GUARDIA_BATERIA_4", guard, "", "Asustado", "Normal", T::GUARDIA_BATERIA_4, 0, nullptr},
        {"GUARDIA_MONOCICLO_1", guard, "GUARDIA_MONOCICLO_2", "Asombrado", "Asombrado",
         T::GUARDIA_MONOCICLO_1, 0, nullptr},
        {"GUARDIA_MONOCICLO_2", "PLAYER", "GUARDIA_MONOCICLO_3", "Asombrado", "Asombrado",
         T::GUARDIA_MONOCICLO_2, 100, nullptr},
        {"GUARDIA_MONOCICLO_3", guard, "", "Normal", "Normal", T::GUARDIA_MONOCICLO_3, 0, nullptr},
    };
    for (const Line& l : lines) {
        objBlock* block = rooms::DialogLine({l.name, l.speaker, l.next, l.start, l.end, l.text});
        if (!block) continue;
        if (!*l.next) block->EndsDialog = true;
        if (l.extraWidth != 0) block->ExtraWidth = l.extraWidth;
        if (l.taskAtStart) block->TaskAtStart = l.taskAtStart;
    }
}

}  // namespace

// The scene's settings and its own first items. Games were saved while the park held only
// these, so everything else of the park is built by LaterAnswers, after every room: such a game
// reads back into the same positions, and the park's objects keep their built state.
// Built after every room's first tables (below).
namespace {
void LaterAnswers();
}  // namespace

void ZQ_CuartoParqueTasks::InitTasks() {
    objScene* scene = Engine::FindScene("CUARTO_PARQUE");
    if (scene) scene->ProximityPercent = 90;
    const rooms::Room room = rooms::BeginRoom("CUARTO_PARQUE", "CuartoParque");
    if (!room.scene) return;
    room.scene->MultiCharacter = true;
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

// The park's tables, in their order: the tester's kit and the entry it launches, the people,
// the objects, the ways out, the sort rule, the dialog lines of both parks.
void BuildPark(const rooms::Room& room) {
    // The tester's kit; the entry flow it launches ends at once.
    rooms::StartKit(room, {"ABRIGO_INV", "MONEDA_INV", "DISFRAZ_BIGOTE_LENTES", "CONTROL_INV",
                           "LIBRO_INV", "TELEPORTER"});
    rooms::LaunchEntryFlow(room);

    if (objItem* man = Engine::AddItem("mcFriolento", "FRIOLENTO_CUARTO_PARQUE", "W")) ColdMan(man);
    rooms::AddHero(room);
    if (objItem* lady = Engine::AddItem("mcSenoraKiosko", "SENORA_KIOSKO_CUARTO_PARQUE", "W"))
        lady->DisableMouse();
    if (objItem* spot = rooms::AddSilentItem("mcAuxMonociclo", "AUX_MONOCICLO"))
        spot->DisableMouse();
    // The bench answers a click with a word; the cold man, in front of it, keeps his own.
    if (objItem* bench = rooms::AddSilentItem("mcBancaParque", "BANCA_PARQUE"))
        rooms::AnswerWithLine(bench, T::BANCA_PARQUE_MIRA);
    if (objItem* kiosk = rooms::AddSilentItem("mcAuxSenoraKiosko", "AUX_SENORA_KIOSKO"))
        Kiosk(kiosk);
    if (objItem* muffs = rooms::AddItem("mcOrejerasInv", "OREJERAS_INV", T::OREJERAS_INV))
        muffs->AddFriend("MOUSE", "", "");
    PickUp(rooms::AddSilentItem("mcPeriodicosInv", "PERIODICOS_INV"), Side::Right,
           T::PERIODICOS_INV);
    PickUp(rooms::AddSilentItem("mcLapizInv", "LAPIZ_INV"), Side::Right, T::LAPIZ_INV);
    PickUp(rooms::AddSilentItem("mcPitaInv", "PITA_INV"), Side::Right, T::PITA_INV);
    if (objItem* bow = rooms::AddSilentItem("mcArcoInv", "ARCO_INV")) {
        PickUp(bow, Side::Right, T::ARCO_INV);
        rooms::Combine(
            bow, {"FLECHA_INV", "COMBINO_FLECHA_ARCO_ANACONDA", "ConFlecha", T::ARCO_CON_FLECHA});
    }
    if (objItem* glue = rooms::AddSilentItem("mcLataPegamentoInv", "LATA_PEGAMENTO_INV")) {
        PickUp(glue, Side::Left, T::LATA_PEGAMENTO_INV);
        rooms::Combine(glue, {"BROCHA_INV", "COMBINO_BROCHA_PEGAMENTO_ANACONDA", "ConBrocha",
                              T::PEGAMENTO_CON_BROCHA});
    }
    // The left way: closed once the impostor is bitten; else the government front's entry.
    if (objItem* left =
            rooms::AddSilentItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_PARQUE")) {
        Steps s(left->AddFriend("MOUSE", "", ""));
        s.Decide("DECIDE_PICO_MOSQUITO_KALVEX",
                 {{"HAVE@PICO_MOSQUITO_KALVEX", "TEXT"}, {"ELSE", "CAMINAR"}});
        s.Say("TEXT", T::YA_NO_HACE_FALTA);
        s.Manual();
        s.WalkToTarget("CAMINAR", Side::Left);
        s.Launch("DELAY_INTRO", "DELAY_CUARTO_FACHADA_OVAL", "DELAY_CUARTO_FACHADA_OVAL_INTRO");
    }
    ExitTakingOffDisguise(rooms::AddSilentItem("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_PARQUE"),
                          Side::Right, "CUARTO_PARQUE2", "mcFlechaIzquierda.mcTarget", Side::Right);
    ExitTakingOffDisguise(rooms::AddSilentItem("mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_PARQUE"),
                          Side::Front, "CUARTO_FACHADA_BANCO", "mcFlechaIzquierda.mcTarget",
                          Side::Right);

    rooms::AddSortRule(
        "CUARTO_PARQUE", "RULE_FLECHA_DERECHA_CUARTO_PARQUE",
        {"FLECHA_DERECHA_CUARTO_PARQUE", "FLECHA_IZQUIERDA_CUARTO_PARQUE", "BANCA_PARQUE"});
    InitBlocksParque();
}

}  // namespace

namespace {

// Built once every room is built: the park's tables, then captions for the people and the ways
// out.
void LaterAnswers() {
    objScene* park = Engine::FindScene("CUARTO_PARQUE");
    Engine::world().curScene = park;
    if (!park) return;
    const rooms::Room room = rooms::RoomOf(park, "CuartoParque");
    if (!room.startFlow) return;
    BuildPark(room);
    rooms::SetCaption(park->FindItem("FRIOLENTO_CUARTO_PARQUE"), T::FRIOLENTO);
    rooms::SetCaption(park->FindItem("AUX_SENORA_KIOSKO"), T::KIOSKO);
    rooms::SetCaption(park->FindItem("BANCA_PARQUE"), T::BANCA_PARQUE);
    rooms::SetCaption(park->FindItem("FLECHA_IZQUIERDA_CUARTO_PARQUE"),
                      T::FLECHA_IZQUIERDA_CAPTION);
    rooms::SetCaption(park->FindItem("FLECHA_DERECHA_CUARTO_PARQUE"), T::FLECHA_DERECHA_CAPTION);
    rooms::SetCaption(park->FindItem("FLECHA_ABAJO_CUARTO_PARQUE"), T::FLECHA_ABAJO_CAPTION);
}

}  // namespace
