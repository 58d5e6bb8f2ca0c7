// CUARTO_CALLEJON: the alley behind the bank. A thief digs here; talking to him earns a shovel on
// the head. The trap: a fake money bag (the bag of newspapers, tied with the string and marked
// with a dollar sign) dropped in the rubbish container while the hero says aloud he is hiding
// the bank's money; the thief jumps in, and the hero has five seconds to close the lid and five
// more to lock it with the spoon. Every loss puts the hero back at the bank front with the alley
// as it was. Texts: cuarto_callejon.texts.tsv.
#include "rooms/texts/cuarto_callejon.h"
#include "engine/engine.h"
#include "game/context.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

namespace T = rooms::texts::cuarto_callejon;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kBolsa = "BOLSA_DINERO_LLENA_INV";

objTask* MoveTo(Steps& s, const char* id, const char* item, const char* guide) {
    objTask* move = s.Add(id, "MOVE", "ITEM", "");
    if (move) {
        move->ItemName = item;
        move->TargetMovieName = guide;
        move->MoveMode = "DIRECT";
    }
    return move;
}

objTask* Face(Steps& s, const char* id, const char* item, const char* expression) {
    objTask* face = s.Add(id, "EXPRESSION", "", expression);
    if (face) face->ItemName = item;
    return face;
}

objTask* Mask(Steps& s, const char* id, bool on) {
    objTask* mask = s.Add(id, "MASK", on ? "START" : "END", "mcVantor");
    if (mask && on) mask->MovieName = "mcMaskContenedor";
    return mask;
}

objTask* Sting(Steps& s) {
    objTask* sound = s.PlaySound("SOUND", "cartoon_sorprende");
    if (sound) sound->StopAllSounds = false;
    return sound;
}

objTask* Launch(Steps& s, const char* id, const char* flow) {
    return s.Launch(id, "DELAY_CUARTO_CALLEJON", flow);
}

// The thief's frying pan, whatever got the hero caught; then the loss.
void ThePan(Steps& s) {
    s.Play("LADRON_GPLAY_GOLPEA_SARTEN", "LADRON", "GolpeaSarten");
    s.Together("LADRON_GPLAY_GOLPEA_SARTEN");
    s.Play("LADRON_GPLAY_GOLPEA_SARTEN2", "LADRON", "GolpeaSarten2");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Chain();
    s.Manual();
    objTask* loss = Launch(s, "DELAY_PIERDE", "DELAY_CUARTO_CALLEJON_PIERDE");
    if (loss) loss->AddParent("LADRON_GPLAY_GOLPEA_SARTEN2");
}

// Every entry before the thief is beaten: he is back at his spot, digs, sees the hero and
// whistles as if nothing were up.
void EntryFlow(const rooms::Room& room) {
    Steps s(room.introFlow, "LUNCHER");
    s.Together("LUNCHER");
    MoveTo(s, "MUEVE_LADRON_GUIA_INICIO_LADRON", "LADRON", "mcGuiaInicioLadron");
    s.ChangeScene("A_CUARTO_CALLEJON", "CUARTO_CALLEJON", Side::Front, "mcFlechaArriba.mcTarget");
    s.Play("LADRON_GPLAY_CAVA", "LADRON", "Cava");
    s.Chain();
    s.Stop("LADRON_GSTOP_CAVA2", "LADRON", "Cava2", 15);
    s.Play("LADRON_GPLAY_DISIMULA", "LADRON", "Disimula");
    s.Show("MUESTRA_AUX_LADRON", "AUX_LADRON", true);
}

// The first countdown ran out: the thief climbs out, finds newspaper and strikes.
void CaughtWithTheLidOpen(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_CONTENEDOR"));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_PIERDE_CALLEJON_2", "PIERDE_CALLEJON_2");
    s.Show("OCULTA_AUX_TAPA", "AUX_TAPA", false);
    s.Show("OCULTA_FLECHA_ARRIBA_CUARTO_CALLEJON", "FLECHA_ARRIBA_CUARTO_CALLEJON", false);
    s.Walk("CAMINAR_ESCONDE_VANTOR0", "mcGuiaEscondeVantor0", Side::Left);
    s.Together("CAMINAR_ESCONDE_VANTOR0");
    s.Walk("CAMINAR_TIRA_BOLSA", "mcGuiaTiraBolsa", Side::Right);
    Mask(s, "DESACTIVA_MASK_VANTOR", false);
    s.Together("CAMINAR_TIRA_BOLSA");
    Face(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    Sting(s);
    s.Play("LADRON_GPLAY_ABRE_CONTENEDOR2", "LADRON", "AbreContenedor2");
    s.Chain();
    if (objTask* line = s.Say("PANEL_PAPEL", T::LADRON_PERIODICOS)) {
        line->ItemName = "LADRON";
        line->DeltaX = -100;
        line->DeltaY = 150;
    }
    ThePan(s);
}

// The second countdown ran out: he bangs the lid open and strikes.
void CaughtWithTheHaspOpen(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_CUCHARA"));
    s.Begin();
    s.Together("BEGIN");
    Face(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    Sting(s);
    s.Show("OCULTA_AUX_CUCHARA", "AUX_CUCHARA", false);
    s.Show("OCULTA_FLECHA_ARRIBA_CUARTO_CALLEJON", "FLECHA_ARRIBA_CUARTO_CALLEJON", false);
    s.SetFlag("ADD_PIERDE_CALLEJON_3", "PIERDE_CALLEJON_3");
    s.Play("LADRON_GPLAY_GOLPEA_TAPA", "LADRON", "GolpeaTapa");
    s.Chain();
    s.Play("LADRON_GPLAY_ABRE_CONTENEDOR", "LADRON", "AbreContenedor");
    s.Play("LADRON_GPLAY_ABRE_CONTENEDOR2", "LADRON", "AbreContenedor2");
    if (objTask* line = s.Say("TEXT", T::LADRON_ATRAPARME)) {
        line->ItemName = "LADRON";
        line->DeltaX = -50;
        line->DeltaY = 150;
    }
    ThePan(s);
}

// A loss: its screen, the alley put back as it was before the attempt, the hero at the bank.
void TheLoss(const rooms::Room& room) {
    rooms::LoseFlow(
        room,
        {"DELAY_CUARTO_CALLEJON_PIERDE",
         {{"PIERDE_CALLEJON_1", "callejon1"},
          {"PIERDE_CALLEJON_2", "callejon2"},
          {"PIERDE_CALLEJON_3", "callejon3"}},
         30},
        [](Steps& s) {
            s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
            Face(s, "EXPRESION_NORMAL", kHero, "Normal");
            MoveTo(s, "MUEVE_LADRON_GUIA_INICIO_LADRON", "LADRON", "mcGuiaInicioLadron");
            s.Stop("LADRON_GSTOP_NORMAL", "LADRON", "Normal");
            s.Face("ORIENTA_FRONT", Side::Front);
            s.Stop("CONTENEDOR_GSTOP_NORMAL", "CONTENEDOR", "Normal");
            s.Show("MUESTRA_CONTENEDOR", "CONTENEDOR", true);
            s.Show("MUESTRA_LADRON", "LADRON", true);
            s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
            s.Show("MUESTRA_FLECHA_ARRIBA_CUARTO_CALLEJON", "FLECHA_ARRIBA_CUARTO_CALLEJON", true);
            s.Show("MUESTRA_AUX_CONTENEDOR", "AUX_CONTENEDOR", true);
            s.Show("OCULTA_PALA_LADRON", "PALA_LADRON", false);
            // Decided on the flags of the loss, before they are dropped below.
            s.Decide("DECIDE_PIERDE_CALLEJON_2",
                     {{"HAVE@PIERDE_CALLEJON_2", "GANA_BOLSA_DINERO_LLENA_INV"},
                      {"HAVE@PIERDE_CALLEJON_3", "GANA_BOLSA_DINERO_LLENA_INV"},
                      {"ELSE", rooms::kNada}});
            s.Together("REINICIA_JUEGO");
            s.ChangeScene("A_CUARTO_FACHADA_BANCO", "CUARTO_FACHADA_BANCO", Side::Left);
            MoveTo(s, "MUEVE_VANTOR_CUARTO_FACHADA_BANCO_GUIA_INICIO_VANTOR",
                   "VANTOR_CUARTO_FACHADA_BANCO", "mcGuiaInicioVantor");
            for (const char* flag :
                 {"CERRO_TAPA_CONTENEDOR", "ACTIVO_TIEMPO_CALLEJON_1", "ACTIVO_TIEMPO_CALLEJON_2",
                  "PIERDE_CALLEJON_1", "PIERDE_CALLEJON_2", "PIERDE_CALLEJON_3"})
                s.ClearFlag((std::string("DROP_") + flag).c_str(), flag);
            // Losses 2 and 3 give the prepared bag back as it was.
            s.Manual();
            s.Gain("GANA_BOLSA_DINERO_LLENA_INV", kBolsa);
        });
}

// Talking to the thief: he lends the shovel, on the hero's head.
void TalkToTheThief(objItem* spot) {
    Steps s(spot->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_LADRON", "AUX_LADRON", false);
    s.SetFlag("ADD_PIERDE_CALLEJON_1", "PIERDE_CALLEJON_1");
    s.Walk("CAMINAR_HABLA_LADRON", "mcGuiaHablaLadron", Side::Left);
    s.Chain();
    s.Say("TEXT", T::PIDE_PALA);
    if (objTask* yes = s.Say("PANEL_2", T::LADRON_PRESTA)) yes->ItemName = "LADRON";
    s.Together("PANEL_2");
    s.Play("LADRON_GPLAY_GOLPEA_PALA", "LADRON", "GolpeaPala");
    Face(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    Sting(s);
    s.Together("LADRON_GPLAY_GOLPEA_PALA");
    s.Play("LADRON_GPLAY_GOLPEA_PALA2", "LADRON", "GolpeaPala2");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Chain();
    s.Manual();
    objTask* loss = Launch(s, "DELAY_PIERDE", "DELAY_CUARTO_CALLEJON_PIERDE");
    if (loss) loss->AddParent("LADRON_GPLAY_GOLPEA_PALA2");
    Steps(spot->AddFriend(kBolsa, "", "")).Say("TEXT", T::BOLSA_AL_LADRON);
}

// The bag complete: its fake-money look and captions.
void BagReady(Steps& s) {
    s.Manual();
    s.Luncher("LUNCHER_BOLSA_LISTA");
    s.Together("LUNCHER_BOLSA_LISTA");
    s.GraphLabel("BOLSA_DINERO_LLENA_INV_GLABEL_CON_PITA_Y_DIBUJO", kBolsa, "ConPitaYDibujo");
    s.Info("CAMBIA_INFO", kBolsa, T::BOLSA_FALSA);
    s.SetFlag("ADD_PREPARO_BOLSA_DINERO_FALSA", "PREPARO_BOLSA_DINERO_FALSA");
}

// The pen and the string on the full bag in the bar, in either order, anywhere.
void PrepareTheBag(objItem* bag) {
    {
        Steps s(bag->AddFriend("LAPIZ_INV", "", ""), "START_INV");
        s.Begin();
        s.Together("BEGIN");
        s.Lose("PIERDE_LAPIZ_INV", "LAPIZ_INV");
        s.SetFlag("ADD_ESCRIBIO_SIMBOLO_BOLSA", "ESCRIBIO_SIMBOLO_BOLSA");
        s.Decide("DECIDE_PUSO_PITA_BOLSA_2", {{"HAVE@PUSO_PITA_BOLSA", "LUNCHER_BOLSA_LISTA"},
                                              {"ELSE", "LUNCHER_BOLSA_LLENA_LAPIZ"}});
        BagReady(s);
        s.Manual();
        s.Luncher("LUNCHER_BOLSA_LLENA_LAPIZ");
        s.Together("LUNCHER_BOLSA_LLENA_LAPIZ");
        s.GraphLabel("BOLSA_DINERO_LLENA_INV_GLABEL_CON_DIBUJO", kBolsa, "ConDibujo");
        s.Info("CAMBIA_INFO", kBolsa, T::BOLSA_CON_DIBUJO);
    }
    Steps s(bag->AddFriend("PITA_INV", "", ""), "START_INV");
    s.Begin();
    s.Together("BEGIN");
    s.Lose("PIERDE_PITA_INV", "PITA_INV");
    s.SetFlag("ADD_PUSO_PITA_BOLSA", "PUSO_PITA_BOLSA");
    s.GraphLabel("BOLSA_DINERO_LLENA_INV_GLABEL_CON_PITA", kBolsa, "ConPita");
    s.Info("CAMBIA_INFO", kBolsa, T::BOLSA_CON_PITA);
    s.Decide("DECIDE_ESCRIBIO_SIMBOLO_BOLSA",
             {{"HAVE@ESCRIBIO_SIMBOLO_BOLSA", "LUNCHER_BOLSA_LISTA"}, {"ELSE", rooms::kNada}});
    BagReady(s);
}

// The fake bag dropped in the container: the hero hides it aloud and hides himself; the thief
// jumps in after the money and the first countdown starts.
void TheTrap(objItem* container) {
    Steps s(container->AddFriend(kBolsa, "", ""));
    s.Decide("DECIDE_PREPARO_BOLSA_DINERO_FALSA", {{"DONTHAVE@PUSO_PITA_BOLSA", "PANEL_2"},
                                                   {"DONTHAVE@ESCRIBIO_SIMBOLO_BOLSA", "PANEL_3"},
                                                   {"ELSE", "BEGIN"}});
    s.Say("PANEL_2", T::TRAMPA_SIN_PITA);
    s.Manual();
    s.Say("PANEL_3", T::TRAMPA_SIN_SIGNO);
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_LADRON", "AUX_LADRON", false);
    s.BlockInput("AUX_TAPA", "");
    s.Show("OCULTA_AUX_CONTENEDOR", "AUX_CONTENEDOR", false);
    s.Lose("PIERDE_BOLSA_DINERO_LLENA_INV", kBolsa);
    s.Walk("CAMINAR_TIRA_BOLSA", "mcGuiaTiraBolsa", Side::Right);
    s.Chain();
    if (objTask* aloud = s.Say("TEXT", T::ESCONDE_DINERO)) {
        aloud->DeltaX = -150;
        aloud->ExtraWidth = 50;
    }
    s.Play("CHAR_GPLAY_TIRA_BOLSA", kHero, "TiraBolsa");
    s.Together("CHAR_GPLAY_TIRA_BOLSA");
    s.Play("CHAR_GPLAY_TIRA_BOLSA2", kHero, "TiraBolsa2");
    s.Play("CONTENEDOR_GPLAY_SACO_DINERO", "CONTENEDOR", "SacoDinero", 10);
    s.Manual();
    objTask* hide = s.Walk("CAMINAR_ESCONDE_VANTOR0", "mcGuiaEscondeVantor0", Side::Right);
    if (hide) hide->AddParent("CHAR_GPLAY_TIRA_BOLSA2");
    s.Together("CAMINAR_ESCONDE_VANTOR0");
    if (objTask* behind = s.Walk("CAMINAR_ESCONDE_VANTOR", "mcGuiaEscondeVantor", Side::Left))
        behind->FramesAtEnd = 15;
    Mask(s, "ACTIVA_VANTOR_MASK_CONTENEDOR", true);
    s.Together("CAMINAR_ESCONDE_VANTOR");
    s.Show("OCULTA_CONTENEDOR", "CONTENEDOR", false);
    s.Play("LADRON_GPLAY_SALTA_CONTENEDOR", "LADRON", "SaltaContenedor");
    s.Together("LADRON_GPLAY_SALTA_CONTENEDOR");
    s.Show("MUESTRA_AUX_TAPA", "AUX_TAPA", true);
    s.Stop("LADRON_GSTOP_SALTA_CONTENEDOR2", "LADRON", "SaltaContenedor2");
    s.SetFlag("ADD_ACTIVA_TIMER_CONTENEDOR", "ACTIVA_TIMER_CONTENEDOR");
    s.SetFlag("ADD_ACTIVO_TIEMPO_CALLEJON_1", "ACTIVO_TIEMPO_CALLEJON_1");
    s.Manual();
    objTask* shovel = s.Show("MUESTRA_PALA_LADRON", "PALA_LADRON", true);
    if (shovel) shovel->AddParent("LADRON_GSTOP_SALTA_CONTENEDOR2");
    Steps(container->AddFriend("BOLSA_DINERO_INV", "", "")).Say("TEXT", T::BOLSA_VACIA);
}

// The lid closed in time: the second countdown, for the spoon.
void TheLid(objItem* lid) {
    Steps s(lid->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    Mask(s, "DESACTIVA_MASK_VANTOR", false);
    s.SetFlag("ADD_CERRO_TAPA_CONTENEDOR", "CERRO_TAPA_CONTENEDOR");
    s.BlockInput("", "AUX_CUCHARA");
    s.Show("OCULTA_AUX_TAPA", "AUX_TAPA", false);
    s.Show("MUESTRA_AUX_CUCHARA", "AUX_CUCHARA", true);
    s.SetFlag("ADD_DESACTIVA_TIMER_CONTENEDOR", "DESACTIVA_TIMER_CONTENEDOR");
    s.Walk("CAMINAR_TIRA_BOLSA", "mcGuiaTiraBolsa", Side::Right);
    s.Chain();
    s.Play("CHAR_GPLAY_CIERRA_CONTENEDOR", kHero, "CierraContenedor");
    s.Together("CHAR_GPLAY_CIERRA_CONTENEDOR");
    s.Play("CHAR_GPLAY_CIERRA_CONTENEDOR2", kHero, "CierraContenedor2");
    s.Play("LADRON_GPLAY_CONTENEDOR_CERRADO", "LADRON", "ContenedorCerrado");
    s.Together("LADRON_GPLAY_CONTENEDOR_CERRADO");
    s.SetFlag("ADD_ACTIVA_TIMER_CUCHARA", "ACTIVA_TIMER_CUCHARA");
    s.SetFlag("ADD_ACTIVO_TIEMPO_CALLEJON_2", "ACTIVO_TIEMPO_CALLEJON_2");
}

// The spoon through the hasp: the thief is locked up for good.
void TheSpoon(objItem* hasp) {
    Steps s(hasp->AddFriend("CUCHARA_INV", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_DESACTIVA_TIMER_CUCHARA", "DESACTIVA_TIMER_CUCHARA");
    s.Lose("PIERDE_CUCHARA_INV", "CUCHARA_INV");
    s.SetFlag("ADD_DERROTO_LADRON_CALLEJON", "DERROTO_LADRON_CALLEJON");
    s.Show("OCULTA_AUX_CUCHARA", "AUX_CUCHARA", false);
    s.Walk("CAMINAR_PONE_CUCHARA", "mcGuiaPoneCuchara", Side::Right);
    s.Chain();
    s.Play("CHAR_GPLAY_PONE_GANCHO_CONTENEDOR", kHero, "PoneGanchoContenedor");
    s.Together("CHAR_GPLAY_PONE_GANCHO_CONTENEDOR");
    s.Play("CHAR_GPLAY_PONE_GANCHO_CONTENEDOR2", kHero, "PoneGanchoContenedor2");
    s.Show("OCULTA_LADRON", "LADRON", false);
    s.Show("MUESTRA_CONTENEDOR", "CONTENEDOR", true);
    s.Stop("CONTENEDOR_GSTOP_ASEGURADO", "CONTENEDOR", "Asegurado");
    s.Manual();
    objTask* locked = s.Play("CONTENEDOR_GPLAY_ASEGURADO2", "CONTENEDOR", "Asegurado2");
    if (locked) locked->AddParent("CHAR_GPLAY_PONE_GANCHO_CONTENEDOR2");
    s.Chain();
    s.Say("TEXT", T::ENCERRADO);
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
    Steps(hasp->AddFriend("FIERRO_VINV", "", "")).Say("TEXT", T::FIERRO_NO);
}

// The paper read in the bar, when nothing else is going on.
void ReadThePaper(objItem* paper) {
    Steps s(paper->AddFriend("INVENTORY", "", ""), "START_INV");
    s.Decide("DECIDE_XX", {{"TIMER_RUNNING", "TEXT"},
                           {"FREE_FLOW_RUNNING", "TEXT"},
                           {"MOUSE_IS_BLOCKED", "TEXT"},
                           {"IS_FROZEN@CURRENT_CHARACTER", "TEXT"},
                           {"MENUSCENE_STATE@DISABLED", "TEXT"},
                           {"ELSE", "SCREEN_CLAVE"}});
    s.Say("TEXT", T::PAPEL_AHORA_NO);
    s.Manual();
    if (objTask* screen = s.Add("SCREEN_CLAVE", "SCREEN", "", "")) {
        screen->MovieName = "mcScreen";
        screen->FrameLabel = "WindowCode";
    }
}

void LooseObject(const char* clip, const char* id, Side side, rooms::TextId caption) {
    objItem* item = rooms::AddSilentItem(clip, id);
    if (!item) return;
    rooms::PickUp(item, {.walk = "CAMINAR",
                         .guide = nullptr,
                         .side = side,
                         .reach = rooms::Reach::AgachaPerfil,
                         .flag = nullptr,
                         .hide = nullptr,
                         .gains = {id},
                         .captionOf = id,
                         .caption = caption});
    if (std::string(id) == "PAPEL_AREA") ReadThePaper(item);
}

}  // namespace

namespace {
void LaterAnswers();
}  // namespace

// The room's own items and its settings only: everything it plays is built in the later pass
// below, after every room's first tables, so that a game saved before this room was built (a
// pier) keeps the positions of what it saved and the room's objects come after all others.
void ZQ_CuartoCallejonTasks::InitTasks() {
    if (objScene* scene = Engine::FindScene("CUARTO_CALLEJON")) scene->ProximityPercent = 50;
    const rooms::Room room = rooms::BeginRoom("CUARTO_CALLEJON", "CuartoCallejon");
    rooms::AnswerLater(room, &LaterAnswers);
}

// The room, in the order of its tables: the delay item's flows (the entry, the two catches and
// their countdowns, the loss), the hero and the world items, the hidden clips, the sort rule;
// then the captions of what can be clicked once it shows.
namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_CALLEJON", "CuartoCallejon");
    if (!room.scene || !room.delay || !room.introFlow) return;
    EntryFlow(room);
    CaughtWithTheLidOpen(room);
    rooms::TimedThreat(room, {"CONTENEDOR", 5});
    CaughtWithTheHaspOpen(room);
    rooms::TimedThreat(room, {"CUCHARA", 5});
    TheLoss(room);

    rooms::AddHero(room);
    if (objItem* shovel = rooms::AddItem("mcPalaInv", "PALA_INV", T::PALA_INV))
        shovel->AddFriend("MOUSE", "", "");
    if (objItem* bag = rooms::AddItem("mcBolsaDineroLLenaInv", kBolsa, T::BOLSA_DINERO_LLENA_INV)) {
        bag->AddFriend("MOUSE", "", "");
        PrepareTheBag(bag);
    }
    rooms::AddProp("mcLadron", "LADRON");
    rooms::AddProp("mcContenedor", "CONTENEDOR");
    // The thief's shovel is the yard's (Area 51): while no room defines that object it stays
    // where it lies with a line, rather than vanishing for nothing.
    objItem* shovel = rooms::AddSilentItem("mcPalaLadron", "PALA_LADRON");
    const bool shoveDefined =
        Engine::world().Items.find([](const objItem& item) { return item.ID == "SHOVE"; });
    if (shovel && !shoveDefined) {
        game::WriteLog("Sin SHOVE en el juego: la pala del ladron se queda en el suelo");
        Steps s(shovel->AddFriend("MOUSE", "", ""));
        s.WalkToTarget("CAMINAR", Side::Left);
        s.Say("TEXT", T::PALA_LADRON_AUN_NO);
    } else if (shovel)
        rooms::PickUp(shovel, {.walk = "CAMINAR",
                               .guide = nullptr,
                               .side = Side::Left,
                               .reach = rooms::Reach::AgachaPerfil,
                               .flag = "AGARRO_PALA_CALLEJON",
                               .hide = "PALA_LADRON",
                               .gains = {"SHOVE"},
                               .captionOf = nullptr,
                               .caption = std::nullopt});
    // The container and the heap of earth look like things to click: each answers with a look.
    if (objItem* container = rooms::AddSilentItem("mcAuxContenedor", "AUX_CONTENEDOR")) {
        TheTrap(container);
        Steps(container->AddFriend("MOUSE", "", "")).Say("TEXT", T::CONTENEDOR_MIRA);
    }
    if (objItem* lid = rooms::AddSilentItem("mcAuxTapa", "AUX_TAPA")) TheLid(lid);
    if (objItem* hasp = rooms::AddProp("mcAuxCuchara", "AUX_CUCHARA")) TheSpoon(hasp);
    if (objItem* earth = rooms::AddSilentItem("mcTierra1", "TIERRA1"))
        Steps(earth->AddFriend("MOUSE", "", "")).Say("TEXT", T::TIERRA_MIRA);
    if (objItem* thief = rooms::AddSilentItem("mcAuxLadron", "AUX_LADRON")) TalkToTheThief(thief);
    LooseObject("mcPapelArea", "PAPEL_AREA", Side::Back, T::PAPEL_AREA);
    LooseObject("mcCucharaInv", "CUCHARA_INV", Side::Right, T::CUCHARA_INV);
    LooseObject("mcPaletaPinturasInv", "PALETA_PINTURAS_INV", Side::Left, T::PALETA_PINTURAS_INV);
    rooms::ExitArrow(
        rooms::AddSilentItem("mcFlechaArriba", "FLECHA_ARRIBA_CUARTO_CALLEJON"),
        {Side::Front, "CUARTO_FACHADA_BANCO", "mcFlechaArriba.mcTarget", std::nullopt});

    rooms::HideClips(
        room, {"mcPalaLadron", "mcAuxTapa", "mcAuxCuchara", "mcAuxLadron", "mcMaskContenedor"});
    rooms::AddSortRule("CUARTO_CALLEJON", "RULE_PALA_LADRON",
                       {"AUX_TAPA", "AUX_CONTENEDOR", "AUX_CUCHARA", "PALA_LADRON", "TIERRA1",
                        "LADRON", "CONTENEDOR", "FLECHA_ARRIBA_CUARTO_CALLEJON"});

    rooms::SetCaptions(room.scene, {
                                       {"AUX_LADRON", T::LADRON_CAPTION},
                                       {"AUX_CONTENEDOR", T::CONTENEDOR_CAPTION},
                                       {"TIERRA1", T::TIERRA_CAPTION},
                                       {"AUX_TAPA", T::TAPA_CAPTION},
                                       {"PALA_LADRON", T::PALA_LADRON_CAPTION},
                                       {"FLECHA_ARRIBA_CUARTO_CALLEJON", T::FLECHA_ARRIBA_CAPTION},
                                   });
}

}  // namespace
