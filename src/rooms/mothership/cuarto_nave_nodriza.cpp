// CUARTO_NAVE_NODRIZA: the hangar of the aliens' mothership, where the heroes' small ship lands
// after the flight. The hero waits hidden in the ship while two guards walk in: within three
// seconds he throws out the joke box (the first guard opens it, the second climbs into the ship
// and holds him up), within three more he pulls the guard's gun away with the magnet. The guard
// fetches a cable, ten minutes pass on the caption card, the guard is tied, the hero keeps the
// gun and the way to the corridor opens. Climbing out too early, or either countdown running
// out, gets him caught: the game-over screen, the room put back, the landing again.
// Once the guard is tied the partner climbs out too, and the player steers either of them: a
// click on the one standing by hands him the controls (each with his own pockets: the bar shows
// what the steered one carries). Only the hero goes on into the corridor.
// Texts: cuarto_nave_nodriza.texts.tsv.
#include <string>

#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_nave_nodriza.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_nave_nodriza;
using rooms::Side;
using rooms::Steps;

constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kHeroItem = "VANTOR_CUARTO_NAVE_NODRIZA";
constexpr const char* kMurkel = "MURKEL_SALA_CUARTO_NAVE_NODRIZA";
constexpr const char* kDelay = "DELAY_CUARTO_NAVE_NODRIZA";
constexpr const char* kNave = "NAVE";
constexpr const char* kPuerta = "PUERTA_NAVE";
constexpr const char* kRegalo = "ALIEN_REGALO_CUARTO_NAVE_NODRIZA";
constexpr const char* kPistola = "ALIEN_PISTOLA_CUARTO_NAVE_NODRIZA";
constexpr const char* kRendido = "ALIEN_RENDIDO_CUARTO_NAVE_NODRIZA";
constexpr const char* kSale = "DIRECCION_SALE_NAVE";
constexpr const char* kAuxRegalo = "AUX_REGALO";
constexpr const char* kAuxPistola = "AUX_PISTOLA";
constexpr const char* kArrow = "FLECHA_DERECHA_CUARTO_NAVE_NODRIZA";
// Set while the partner is the one steered.
constexpr const char* kMurkelActive = "ACTIVO_MURKEL_NAVE_NODRIZA";

objTask* Move(Steps& s, const char* id, const char* item, const char* guide) {
    objTask* t = s.Add(id, "MOVE", "ITEM", "");
    if (t) {
        t->ItemName = item;
        t->TargetMovieName = guide;
        t->MoveMode = "DIRECT";
    }
    return t;
}

objTask* WalkOf(Steps& s, const char* id, const char* clip, const char* guide, Side side) {
    objTask* t = s.Walk(id, guide, side);
    if (t) t->CharacterMovieName = clip;
    return t;
}

objTask* TurnOf(Steps& s, const char* id, const char* item, Side side) {
    objTask* t = s.Face(id, side);
    if (t) t->CharacterName = item;
    return t;
}

objTask* Face(Steps& s, const char* id, const char* item, const char* subtype, const char* face) {
    objTask* t = s.Add(id, "EXPRESSION", subtype, face);
    if (t) {
        t->ItemName = item;
        t->CharacterName = item;
    }
    return t;
}

objTask* Backward(Steps& s, const char* id, const char* item, bool on) {
    objTask* t = s.Add(id, "ITEM", "ALWAYS_BACKWARD", on ? "true" : "false");
    if (t) t->ItemName = item;
    return t;
}

objTask* Line(Steps& s, const char* id, const char* speaker, rooms::TextId text, double dx = 0,
              double dy = 0, bool skippable = true) {
    objTask* t = s.Say(id, text, {.skippable = skippable, .framesAtEnd = 0});
    if (t) {
        if (speaker) t->ItemName = speaker;
        if (dx != 0) t->DeltaX = dx;
        if (dy != 0) t->DeltaY = dy;
    }
    return t;
}

objTask* Activate(Steps& s, const char* id, const char* clip) {
    objTask* t = s.Add(id, "CHARACTER", "ACTIVATE", clip);
    if (t) t->CharacterMovieName = clip;
    return t;
}

// The bar shows only what the steered one carries (on), or everything (off).
objTask* OwnPockets(Steps& s, const char* id, bool on) {
    return s.Add(id, "INVENTORY", "OWNER", on ? "true" : "false");
}

objTask* Launch(Steps& s, const char* id, const char* flow) {
    return s.Launch(id, kDelay, flow);
}

// A game begun here: the joke box and the magnet, as the rooms before hand them over (without
// the box a game begun here could only lose), then the landing.
void StartKit(const rooms::Room& room) {
    Steps s = rooms::StartKit(room, {"CAJA_LAZO_INV", "MAGNET"});
    s.Together("BEGIN");
    Launch(s, "DELAY_INTRO", "DELAY_CUARTO_NAVE_NODRIZA_INTRO");
}

// The landing: the hero hidden in the ship, the two guards come in through the door; the hatch
// opens and three seconds run.
void TheLanding(const rooms::Room& room) {
    Steps s(room.introFlow);
    s.Together("LUNCHER");
    s.Show("OCULTA_NAVE", kNave, false);
    s.ChangeScene("A_CUARTO_NAVE_NODRIZA", "CUARTO_NAVE_NODRIZA", Side::Left);
    Activate(s, "ACTIVA_VANTOR", "mcVantor");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    Move(s, "MUEVE_ALIEN_REGALO_INICIO", kRegalo, "mcGuiaInicioAlienRegalo");
    Move(s, "MUEVE_ALIEN_PISTOLA_INICIO", kPistola, "mcGuiaInicioAlienPistola");
    WalkOf(s, "CAMINA_ALIEN_REGALO_ENTRA", "mcAlienRegalo", "mcGuiaEntraAlienRegalo", Side::Left);
    WalkOf(s, "CAMINA_ALIEN_PISTOLA_ENTRA", "mcAlienPistola", "mcGuiaEntraAlienPistola",
           Side::Left);
    s.Together("MUEVE_ALIEN_REGALO_INICIO");
    Backward(s, "PUERTA_NAVE_ALWAYS_BACKWARD", kPuerta, true);
    s.Together("CAMINA_ALIEN_REGALO_ENTRA");
    s.Play("PUERTA_NAVE_GPLAY_ABRE", kPuerta, "Abre");
    s.Chain();
    s.Play("PUERTA_NAVE_GPLAY_CIERRA", kPuerta, "Cierra");
    s.Together("PUERTA_NAVE_GPLAY_CIERRA");
    s.Show("MUESTRA_NAVE", kNave, true);
    s.Stop("PUERTA_NAVE_GSTOP_NORMAL", kPuerta, "Normal");
    Backward(s, "PUERTA_NAVE_ALWAYS_BACKWARD_NO", kPuerta, false);
    s.Stop("ALIEN_REGALO_GSTOP_MIRA1", kRegalo, "Mira1");
    s.Stop("ALIEN_PISTOLA_GSTOP_MIRA1", kPistola, "Mira1", 15);
    s.Chain();
    s.Stop("NAVE_GSTOP_ABRE", kNave, "Abre");
    s.Together("NAVE_GSTOP_ABRE");
    s.Show("MUESTRA_DIRECCION_SALE_NAVE", kSale, true);
    s.BlockInput(kSale, kAuxRegalo);
    s.SetFlag("ADD_ACTIVA_TIMER_REGALO", "ACTIVA_TIMER_REGALO");
    s.SetFlag("ADD_ACTIVO_TIEMPO_NAVE_NODRIZA_1", "ACTIVO_TIEMPO_NAVE_NODRIZA_1");
    s.Show("MUESTRA_AUX_REGALO", kAuxRegalo, true);
}

// The joke box thrown out in time: the first guard opens it, the second climbs in and holds the
// hero up; three more seconds run.
void TheGift(objItem* spot) {
    Steps s(spot->AddFriend("CAJA_LAZO_INV", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_DESACTIVA_TIMER_REGALO", "DESACTIVA_TIMER_REGALO");
    s.SetFlag("ADD_PUSO_REGALO_NAVE_NODRIZA", "PUSO_REGALO_NAVE_NODRIZA");
    s.Lose("PIERDE_CAJA_LAZO_INV", "CAJA_LAZO_INV");
    s.Show("OCULTA_AUX_REGALO", kAuxRegalo, false);
    s.Show("OCULTA_DIRECCION_SALE_NAVE", kSale, false);
    s.Play("NAVE_GPLAY_TIRA_REGALO", kNave, "TiraRegalo");
    s.Together("NAVE_GPLAY_TIRA_REGALO");
    s.Stop("NAVE_GSTOP_ABRE", kNave, "Abre");
    s.Show("MUESTRA_CAJA_REGALO_NAVE", "CAJA_REGALO_NAVE", true);
    TurnOf(s, "ORIENTA_ALIEN_REGALO_LEFT", kRegalo, Side::Left);
    TurnOf(s, "ORIENTA_ALIEN_PISTOLA_LEFT", kPistola, Side::Left);
    s.Chain();
    s.Manual();
    if (objTask* t = Line(s, "TEXT_ALIEN_REGALO", kRegalo, T::ALIEN_REGALO_QUE_ES, -50))
        t->AddParent("ORIENTA_ALIEN_REGALO_LEFT");
    s.Chain();
    WalkOf(s, "CAMINA_ALIEN_REGALO_ABRE", "mcAlienRegalo", "mcGuiaAbreRegalo", Side::Left);
    s.Together("CAMINA_ALIEN_REGALO_ABRE");
    s.Show("OCULTA_CAJA_REGALO_NAVE", "CAJA_REGALO_NAVE", false);
    s.Play("ALIEN_REGALO_GPLAY_ABRE_REGALO", kRegalo, "AbreRegalo");
    s.Together("ALIEN_REGALO_GPLAY_ABRE_REGALO");
    Face(s, "ALIEN_PISTOLA_ASUSTADO", kPistola, "", "Asustado");
    s.Play("ALIEN_REGALO_GPLAY_ABRE_REGALO2", kRegalo, "AbreRegalo2");
    s.Together("ALIEN_REGALO_GPLAY_ABRE_REGALO2");
    Face(s, "ALIEN_PISTOLA_AMARGO", kPistola, "PERMANENT", "Amargo");
    Line(s, "TEXT_ALIEN_PISTOLA", kPistola, T::ALIEN_PISTOLA_RARO);
    s.Chain();
    WalkOf(s, "CAMINA_ALIEN_PISTOLA_SUBE", "mcAlienPistola", "mcGuiaSubeNave", Side::Right);
    s.Together("CAMINA_ALIEN_PISTOLA_SUBE");
    s.Show("OCULTA_ALIEN_PISTOLA", kPistola, false);
    s.Play("NAVE_GPLAY_ALIEN_SUBE", kNave, "AlienSube");
    s.Chain();
    Line(s, "TEXT_MANOS_ARRIBA", kNave, T::ALIEN_MANOS_ARRIBA, 200, -50);
    s.Together("TEXT_MANOS_ARRIBA");
    s.BlockInput("", kAuxPistola);
    s.Show("MUESTRA_AUX_PISTOLA", kAuxPistola, true);
    s.SetFlag("ADD_ACTIVA_TIMER_IMAN", "ACTIVA_TIMER_IMAN");
    s.SetFlag("ADD_ACTIVO_TIEMPO_NAVE_NODRIZA_2", "ACTIVO_TIEMPO_NAVE_NODRIZA_2");
}

// The magnet in time: the gun flies to the hero, the guard fetches the cable, ten minutes on
// the caption card, the guard tied; the hero keeps the gun, the partner climbs out, the way on
// opens.
void TheMagnet(objItem* spot) {
    Steps s(spot->AddFriend("MAGNET", "", ""));
    s.Luncher();
    s.Together("LUNCHER");
    s.SetFlag("ADD_GANO_PISTOLA_NAVE_NODRIZA", "GANO_PISTOLA_NAVE_NODRIZA");
    s.SetFlag("ADD_DESACTIVA_TIMER_IMAN", "DESACTIVA_TIMER_IMAN");
    s.Show("OCULTA_AUX_PISTOLA", kAuxPistola, false);
    s.Play("NAVE_GPLAY_SACA_IMAN", kNave, "SacaIman", 15);
    s.Chain();
    s.Play("NAVE_GPLAY_APUNTA", kNave, "Apunta");
    Line(s, "TEXT_BUSCA_CABLE", kNave, T::VANTOR_BUSCA_CABLE);
    s.Play("NAVE_GPLAY_BAJA_NAVE_ALIEN", kNave, "BajaNaveAlien");
    s.Together("NAVE_GPLAY_BAJA_NAVE_ALIEN");
    Move(s, "MUEVE_ALIEN_RENDIDO_BAJO_NAVE", kRendido, "mcGuiaBajoNaveManosArriba");
    s.Show("MUESTRA_ALIEN_RENDIDO", kRendido, true);
    TurnOf(s, "ORIENTA_ALIEN_RENDIDO_LEFT", kRendido, Side::Left);
    WalkOf(s, "CAMINA_ALIEN_RENDIDO_CABLE1", "mcAlienRendido", "mcGuiaCaminaCable1", Side::Left);
    s.Stop("NAVE_GSTOP_APUNTA1", kNave, "Apunta1");
    s.Together("CAMINA_ALIEN_RENDIDO_CABLE1");
    WalkOf(s, "CAMINA_ALIEN_RENDIDO_AGARRA", "mcAlienRendido", "mcGuiaAgarraCable", Side::Left);
    s.Stop("NAVE_GSTOP_APUNTA2", kNave, "Apunta2");
    s.Chain();
    s.Manual();
    if (objTask* t = s.Stop("ALIEN_RENDIDO_GSTOP_COGE_CABLE", kRendido, "CogeCable", 15))
        t->AddParent("CAMINA_ALIEN_RENDIDO_AGARRA");
    s.Together("ALIEN_RENDIDO_GSTOP_COGE_CABLE");
    TurnOf(s, "ORIENTA_ALIEN_RENDIDO_LEFT_2", kRendido, Side::Left);
    s.Gain("GANA_CABLE_INV", "CABLE_INV");
    s.Stop("CABLES_NAVE_GSTOP_SIN_CABLE", "CABLES_NAVE", "SinCable");
    s.Chain();
    s.Manual();
    if (objTask* t = WalkOf(s, "CAMINA_ALIEN_RENDIDO_CABLE1_2", "mcAlienRendido",
                            "mcGuiaCaminaCable1", Side::Right)) {
        t->AddParent("ORIENTA_ALIEN_RENDIDO_LEFT_2");
        t->FreeTargetPointIfBlocked = true;
    }
    s.Together("CAMINA_ALIEN_RENDIDO_CABLE1_2");
    WalkOf(s, "CAMINA_ALIEN_RENDIDO_AMARRADO", "mcAlienRendido", "mcGuiaAmarrado", Side::Right);
    s.Stop("NAVE_GSTOP_APUNTA1_2", kNave, "Apunta1");
    s.Chain();
    s.Manual();
    if (objTask* t = s.Play("NAVE_GPLAY_BAJA_NAVE_VANTOR", kNave, "BajaNaveVantor"))
        t->AddParent("CAMINA_ALIEN_RENDIDO_AMARRADO");
    Line(s, "TEXT_Y_AHORA", kRendido, T::ALIEN_Y_AHORA);
    Line(s, "TEXT_AMENAZA", kNave, T::VANTOR_AMENAZA, 80, 120);
    s.Together("TEXT_AMENAZA");
    s.ChangeScene("A_CUARTO_LEYENDA", "CUARTO_LEYENDA", Side::Left);
    s.ShowInventory("OCULTA_INVENTARIO", false);
    s.Stop("LEYENDA_TEXTO_GSTOP_10_MINUTOS", "LEYENDA_TEXTO", "10Minutos", 50);
    s.Together("LEYENDA_TEXTO_GSTOP_10_MINUTOS");
    s.ChangeScene("A_CUARTO_NAVE_NODRIZA", "CUARTO_NAVE_NODRIZA", Side::Left);
    s.ShowInventory("MUESTRA_INVENTARIO", true);
    s.Lose("PIERDE_CABLE_INV", "CABLE_INV");
    s.SetFlag("ADD_DERROTO_NAVE_NODRIZA", "DERROTO_NAVE_NODRIZA");
    Move(s, "MUEVE_CURRENT_CHARACTER_BAJO_NAVE", kHero, "mcGuiaBajoNaveManosArriba");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Stop("CHAR_GSTOP_CON_PISTOLA", kHero, "ConPistola");
    s.Stop("NAVE_GSTOP_NORMAL", kNave, "Normal");
    Move(s, "MUEVE_ALIEN_RENDIDO_AMARRADO", kRendido, "mcGuiaAmarrado");
    TurnOf(s, "ORIENTA_ALIEN_RENDIDO_LEFT_3", kRendido, Side::Left);
    s.Stop("ALIEN_RENDIDO_GSTOP_ATADO", kRendido, "Atado", 20);
    s.Together("ALIEN_RENDIDO_GSTOP_ATADO");
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Gain("GANA_PISTOLA_ALIENIGENA_INV", "PISTOLA_ALIENIGENA_INV");
    s.Chain();
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
    s.Show("MUESTRA_FLECHA_DERECHA", kArrow, true);
    // The partner comes out of the ship and stands by it, his walking record brought here.
    s.Together("MUESTRA_FLECHA_DERECHA");
    if (objTask* t = s.Add("MURKEL_A_NAVE_NODRIZA", "CHARACTER", "EXIT", "")) {
        t->CharacterMovieName = "mcMurkelSala";
        t->SceneName = "CUARTO_NAVE_NODRIZA";
    }
    s.Chain();
    Move(s, "MUEVE_MURKEL_SALE_NAVE", kMurkel, "mcGuiaMurkelSale");
    s.Show("MUESTRA_MURKEL", kMurkel, true);
    TurnOf(s, "ORIENTA_MURKEL_RIGHT", kMurkel, Side::Right);
    Line(s, "TEXT_MURKEL_SALE", kMurkel, T::MURKEL_SALE);
}

// Climbing out while the guards look: caught.
void ClimbOut(objItem* hotspot) {
    Steps s(hotspot->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_DIRECCION_SALE_NAVE", kSale, false);
    s.Show("OCULTA_AUX_REGALO", kAuxRegalo, false);
    s.SetFlag("ADD_PIERDE_NAVE_NODRIZA_1", "PIERDE_NAVE_NODRIZA_1");
    s.SetFlag("ADD_DESACTIVA_TIMER_REGALO", "DESACTIVA_TIMER_REGALO");
    s.BlockInput("", "", true);
    Launch(s, "DELAY_SALE_NAVE", "DELAY_CUARTO_NAVE_NODRIZA_SALE_NAVE");
}

// ---- The delay item's flows, in their order ----

void TheHeroGetsOut(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_CUARTO_NAVE_NODRIZA_SALE_NAVE"));
    s.Luncher();
    s.Play("NAVE_GPLAY_SALE_VANTOR", kNave, "SaleVantor");
    s.Together("NAVE_GPLAY_SALE_VANTOR");
    s.Play("NAVE_GPLAY_SALE_VANTOR2", kNave, "SaleVantor2");
    s.Play("ALIEN_REGALO_GPLAY_MIRA2", kRegalo, "Mira2");
    s.Play("ALIEN_PISTOLA_GPLAY_MIRA2", kPistola, "Mira2");
    s.Chain();
    Line(s, "TEXT_ALTO", kPistola, T::ALIEN_ALTO, 0, 0, false);
    Launch(s, "DELAY_PIERDE", "DELAY_CUARTO_NAVE_NODRIZA_PIERDE");
}

void GiftTimeIsUp(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_REGALO"));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_REGALO", kAuxRegalo, false);
    s.Show("OCULTA_DIRECCION_SALE_NAVE", kSale, false);
    s.BlockInput("", "", true);
    s.SetFlag("ADD_PIERDE_NAVE_NODRIZA_2", "PIERDE_NAVE_NODRIZA_2");
    Launch(s, "DELAY_SALE_NAVE", "DELAY_CUARTO_NAVE_NODRIZA_SALE_NAVE");
}

void MagnetTimeIsUp(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_IMAN"));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_PISTOLA", kAuxPistola, false);
    s.BlockInput("", "");
    s.SetFlag("ADD_PIERDE_NAVE_NODRIZA_3", "PIERDE_NAVE_NODRIZA_3");
    s.Play("NAVE_GPLAY_RENDIDO_VANTOR", kNave, "RendidoVantor", 20);
    s.Chain();
    Launch(s, "DELAY_PIERDE", "DELAY_CUARTO_NAVE_NODRIZA_PIERDE");
}

// A loss: its screen; behind it the guards back at the door, the ship hidden, the landing again
// once the screen is closed; after the hold-up the joke box is given back.
void TheLoss(const rooms::Room& room) {
    rooms::LoseFlow(
        room,
        {"DELAY_CUARTO_NAVE_NODRIZA_PIERDE",
         {{"PIERDE_NAVE_NODRIZA_1", "NaveNodriza1"},
          {"PIERDE_NAVE_NODRIZA_2", "NaveNodriza2"},
          {"PIERDE_NAVE_NODRIZA_3", "NaveNodriza3"}},
         30},
        [](Steps& s) {
            s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
            Face(s, "EXPRESION_NORMAL", kHero, "", "Normal");
            Face(s, "ALIEN_PISTOLA_LIBERA", kPistola, "CLEAR", "");
            Face(s, "ALIEN_PISTOLA_NORMAL", kPistola, "", "Normal");
            Face(s, "ALIEN_REGALO_NORMAL", kRegalo, "", "Normal");
            s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
            s.Stop("NAVE_GSTOP_NORMAL", kNave, "Normal");
            TurnOf(s, "ORIENTA_ALIEN_PISTOLA_LEFT", kPistola, Side::Left);
            TurnOf(s, "ORIENTA_ALIEN_REGALO_LEFT", kRegalo, Side::Left);
            Move(s, "MUEVE_ALIEN_PISTOLA_INICIO", kPistola, "mcGuiaInicioAlienPistola");
            Move(s, "MUEVE_ALIEN_REGALO_INICIO", kRegalo, "mcGuiaInicioAlienRegalo");
            s.Show("MUESTRA_ALIEN_PISTOLA", kPistola, true);
            s.Show("MUESTRA_ALIEN_REGALO", kRegalo, true);
            s.Show("OCULTA_NAVE", kNave, false);
            Launch(s, "DELAY_INTRO", "DELAY_CUARTO_NAVE_NODRIZA_INTRO");
            s.Together("REINICIA_JUEGO");
            s.Decide(
                "DECIDE_PIERDE_NAVE_NODRIZA_2",
                {{"HAVE@PIERDE_NAVE_NODRIZA_3", "GANA_CAJA_LAZO_INV"}, {"ELSE", rooms::kNada}});
            s.Manual();
            s.Gain("GANA_CAJA_LAZO_INV", "CAJA_LAZO_INV");
            s.Chain();
            s.ClearFlag("DROP_PUSO_REGALO_NAVE_NODRIZA", "PUSO_REGALO_NAVE_NODRIZA");
            s.Together("REINICIA_JUEGO");
            for (const char* flag :
                 {"ACTIVO_TIEMPO_NAVE_NODRIZA_1", "ACTIVO_TIEMPO_NAVE_NODRIZA_2",
                  "PIERDE_NAVE_NODRIZA_1", "PIERDE_NAVE_NODRIZA_2", "PIERDE_NAVE_NODRIZA_3"})
                s.ClearFlag((std::string("DROP_") + flag).c_str(), flag);
        });
}

// ---- The two heroes ----

// A click on the partner standing by: he takes the controls, with his own pockets.
void ThePartnerTakesOver(objItem* murkel) {
    Steps s(murkel->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    // Only the hangar's partner: the office's and the laboratory's stay as their rooms left them.
    if (objTask* t = Activate(s, "ACTIVA_MURKEL", "mcMurkelSala")) t->AllInstances = false;
    s.SetFlag("ADD_ACTIVO_MURKEL_NAVE_NODRIZA", kMurkelActive);
    OwnPockets(s, "INVENTARIO_DE_CADA_UNO", true);
    s.Chain();
    Line(s, "TEXT_MURKEL_TOMA", kHero, T::MURKEL_TOMA);
}

// A click on the hero while the partner is steered: the hero takes back, the bar shows all.
void TheHeroTakesBack(objItem* hero) {
    objFriend* flow = rooms::FindFlow(hero, "MOUSE");
    if (!flow) return;
    Steps s(flow);
    s.Begin();
    s.Together("BEGIN");
    Activate(s, "ACTIVA_VANTOR", "mcVantor");
    s.ClearFlag("DROP_ACTIVO_MURKEL_NAVE_NODRIZA", kMurkelActive);
    OwnPockets(s, "INVENTARIO_COMUN", false);
    s.Chain();
    Line(s, "TEXT_VANTOR_TOMA", kHero, T::VANTOR_TOMA);
}

// The way to the corridor: the hero goes; the partner, steered, stays and says so.
void TheWayOn(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.Decide("DECIDE_ACTIVO_MURKEL_NAVE_NODRIZA",
             {{"HAVE@ACTIVO_MURKEL_NAVE_NODRIZA", "TEXT"}, {"ELSE", "CAMINAR"}});
    s.Manual();
    Line(s, "TEXT", kHero, T::MURKEL_NO_SALE);
    s.Manual();
    s.WalkToTarget("CAMINAR", Side::Right);
    s.Chain();
    s.ChangeScene("A_CUARTO_PREVIO_FORTACHON", "CUARTO_PREVIO_FORTACHON", Side::Right,
                  "mcFlechaIzquierda.mcTarget");
}

void LaterAnswers();

}  // namespace

// The room's own items only: the rest is built in the later pass below, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoNaveNodrizaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_NAVE_NODRIZA", "CuartoNaveNodriza");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_NAVE_NODRIZA", "CuartoNaveNodriza");
    if (!room.scene || !room.delay || !room.startFlow || !room.introFlow) return;
    room.scene->ProximityPercent = 30;
    room.scene->MultiCharacter = true;
    StartKit(room);
    TheLanding(room);
    TheHeroGetsOut(room);
    GiftTimeIsUp(room);
    rooms::TimedThreat(room, {"REGALO", 3});
    MagnetTimeIsUp(room);
    rooms::TimedThreat(room, {"IMAN", 3});
    TheLoss(room);

    if (objItem* hero = rooms::AddHero(room)) TheHeroTakesBack(hero);
    for (const char* alien : {kRegalo, kRendido, kPistola}) {
        const std::string id = alien;
        const std::string clip = id == kRegalo    ? "mcAlienRegalo"
                                 : id == kRendido ? "mcAlienRendido"
                                                  : "mcAlienPistola";
        if (objItem* item = rooms::AddSilentItem(clip.c_str(), alien)) item->DisableMouse();
    }
    if (objItem* cable = rooms::AddSilentItem("mcCableInv", "CABLE_INV"))
        cable->AddFriend("MOUSE", "", "");
    if (objItem* gun = rooms::AddItem("mcPistolaAlienigenaInv", "PISTOLA_ALIENIGENA_INV",
                                      T::PISTOLA_ALIENIGENA_INV))
        gun->AddFriend("MOUSE", "", "");
    for (const auto& [clip, id] :
         {std::pair{"mcPuertaNave", kPuerta}, std::pair{"mcCablesNave", "CABLES_NAVE"},
          std::pair{"mcCajaRegaloNave", "CAJA_REGALO_NAVE"}, std::pair{"mcNave", kNave}})
        if (objItem* prop = rooms::AddSilentItem(clip, id)) prop->DisableMouse();
    if (objItem* hotspot = rooms::AddSilentItem("mcDireccionSaleNave", kSale)) ClimbOut(hotspot);
    if (objItem* spot = rooms::AddSilentItem("mcAuxRegalo", kAuxRegalo)) {
        spot->DisableMouse();
        TheGift(spot);
    }
    if (objItem* spot = rooms::AddSilentItem("mcAuxPistola", kAuxPistola)) {
        spot->DisableMouse();
        TheMagnet(spot);
    }
    if (objItem* arrow = rooms::AddSilentItem("mcFlechaDerecha", kArrow)) {
        TheWayOn(arrow);
        rooms::SetCaption(arrow, T::FLECHA_DERECHA);
    }
    if (objItem* murkel = rooms::AddItem("mcMurkelSala", kMurkel, T::MURKEL_CAPTION))
        ThePartnerTakesOver(murkel);
    if (objItem* hero = room.scene->FindItem(kHeroItem)) rooms::SetCaption(hero, T::VANTOR_CAPTION);

    rooms::HideClips(room, {"mcNave", "mcCajaRegaloNave", "mcAuxPistola", "mcDireccionSaleNave",
                            "mcAuxRegalo", "mcFlechaDerecha", "mcMurkelSala"});
    rooms::AddSortRule("CUARTO_NAVE_NODRIZA", "RULE_CAJA_REGALO_NAVE",
                       {kAuxPistola, kAuxRegalo, "CAJA_REGALO_NAVE", kArrow, "CABLES_NAVE", kNave,
                        kSale, kPuerta});
}

}  // namespace
