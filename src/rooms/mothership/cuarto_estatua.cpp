// CUARTO_ESTATUA: the aliens' gallery of trophies, between the strong alien's room (left) and the
// television room (right). A hole in the right wall looks into the television room, where three
// guards watch their programme: from the hole the hero acts at a distance (the hole view, a visit
// of the television scene, whose flows are that room's). The dart is made ready here (the
// sleeping draught on it, then the blow-gun). Once the television has been switched off from the
// hole, guard 1 comes over to see what is wrong: ten seconds to lay the remote on the floor and
// hide behind the statue; he stoops for the remote, and four seconds later he turns round unless
// the magnet has knocked him out. Being seen ends in the television room's loss flow, which puts
// both rooms back. Once guard 1 is down the statue can be taken. Texts: cuarto_estatua.texts.tsv.
#include <string>

#include "engine/engine.h"
#include "rooms/families.h"
#include "rooms/mothership/guards_watch.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_estatua.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_estatua;
using namespace guards_watch;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kScene = "CUARTO_ESTATUA";
constexpr const char* kVantor = "VANTOR_CUARTO_ESTATUA";
constexpr const char* kGuard = "GUARDIA1_CUARTO_ESTATUA";
constexpr const char* kHole = "DIRECCION_MIRAR_HUECO";
constexpr const char* kHide = "DIRECCION_ESCONDE_ESTATUA";
constexpr const char* kComeOut = "DIRECCION_SALIR_ESTATUA";
constexpr const char* kRemoteSpot = "AUX_CONTROL";
constexpr const char* kLaidRemote = "CONTROL_EN_PISO";
constexpr const char* kStrikeSpot = "AUX_GOLPEA_GUARDIA";
constexpr const char* kKnockedOut = "GUARDIA1_GOLPEADO";
constexpr const char* kLeft = "FLECHA_IZQUIERDA_CUARTO_ESTATUA";
constexpr const char* kRight = "FLECHA_DERECHA_CUARTO_ESTATUA";

objTask* Launch(Steps& s, const char* id, const char* flow) {
    return s.Launch(id, kStatueDelay, flow);
}

objTask* Enable(Steps& s, const char* id = "MOUSE_ENABLED") {
    return s.Add(id, "MOUSE_STATE", "ENABLED", "");
}

// Walking and the scene's clicks blocked but for `menuItems`; the bar and every drop stay free.
objTask* OnlyClicks(Steps& s, const char* menuItems) {
    objTask* block = s.BlockInput(menuItems, "");
    if (block) block->SceneDragBlocked = false;
    return block;
}

objTask* Masked(Steps& s, const char* id) {
    objTask* mask = s.Add(id, "MASK", "START", "mcGuardia1");
    if (mask) mask->MovieName = "mcMaskEstatua";
    return mask;
}

objTask* Unmasked(Steps& s, const char* id) {
    return s.Add(id, "MASK", "END", "mcGuardia1");
}

objTask* GuardSays(Steps& s, const char* id, rooms::TextId text) {
    objTask* line = s.Say(id, text, {.skippable = false});
    if (line) line->ItemName = kGuard;
    return line;
}

// The start of a test game here: what the rooms before would have given.
void StartKit(const rooms::Room& room) {
    rooms::StartKit(room, {"MAGNET", "SERVATANA_INV", "DARDO_INV", "HONDA_INV", "SOMNIFERO_INV"});
}

// ---- The hole ----

// A look through the hole: the television scene with the hero peeking in, only the hole's
// targets answering. Guard 3 awake, guard 1 is put at the television and the two dart targets
// shown; asleep, guard 3 is drawn asleep.
void LookThroughTheHole(objItem* hole) {
    Steps s(hole->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_FLECHA_IZQUIERDA_CUARTO_TV", "FLECHA_IZQUIERDA_CUARTO_TV", false);
    s.SetFlag("ADD_MIRO_HUECO", "MIRO_HUECO");
    s.Decide("DECIDE_DERROTO_GUARDIA_1",
             {{"DONTHAVE@DERROTO_GUARDIA_1", "LUNCHER_TV"}, {"ELSE", rooms::kNada}});
    s.Together("BEGIN");
    s.Walk("CAMINAR_HUECO", "mcGuiaAtacadoHueco", Side::Right);
    s.BlockInput("DIRECCION_VOLVER_HUECO;CONTROL_TV;AUX_CONTROL_PARED",
                 "AUX_GUARDIA1Y2;AUX_GUARDIA3;AUX_TV;AUX_GUARDIA1;AUX_GUARDIA2");
    s.Manual();
    s.Luncher("LUNCHER_TV");
    s.Together("LUNCHER_TV");
    s.Stop("TV_GSTOP_PRENDIDO", "TV", "Prendido");
    s.Stop("GUARDIA1_CUARTO_TV_GSTOP_MIRA_TV", "GUARDIA1_CUARTO_TV", "MiraTV");

    s.Together("CAMINAR_HUECO");
    s.ChangeScene("A_CUARTO_TV", "CUARTO_TV", Side::Right);
    s.Decide("DECIDE_DERROTO_GUARDIA_3",
             {{"HAVE@DERROTO_GUARDIA_3", "LUNCHER_GUARDIA3"}, {"ELSE", "DUMMY_2"}});
    s.Together("CAMINAR_HUECO");
    PutAt(s, "MUEVE_VANTOR_CUARTO_TV_HUECO", "VANTOR_CUARTO_TV", "mcGuiaDispara1");
    s.Play("VANTOR_CUARTO_TV_GPLAY_SALE_HUECO", "VANTOR_CUARTO_TV", "SaleHueco");
    s.Chain();
    s.Show("MUESTRA_DIRECCION_VOLVER_HUECO", "DIRECCION_VOLVER_HUECO", true);
    s.Manual();
    s.Luncher("LUNCHER_GUARDIA3");
    s.Stop("GUARDIA3_GSTOP_RECIBE_DARDO3", "GUARDIA3", "RecibeDardo3");
    s.Manual();
    s.Begin("DUMMY_2");
    s.Together("DUMMY_2");
    s.Show("MUESTRA_AUX_GUARDIA1Y2", "AUX_GUARDIA1Y2", true);
    s.Show("MUESTRA_AUX_GUARDIA3", "AUX_GUARDIA3", true);
    GuardInto(s, "GUARDIA1_A_CUARTO_TV", "CUARTO_TV");
    s.Show("MUESTRA_GUARDIA1_CUARTO_TV", "GUARDIA1_CUARTO_TV", true);
}

// ---- Guard 1's visit ----

// Launched from the hole once the television is off: back here, guard 1 on his way in, ten
// seconds on the clock.
void TheGuardComes(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_CUARTO_ESTATUA_ENTRA_GUARDIA"));
    s.Luncher();
    s.Together("LUNCHER");
    Enable(s);
    s.Show("OCULTA_FLECHA_IZQUIERDA", kLeft, false);
    s.ChangeScene("A_CUARTO_ESTATUA", kScene, Side::Right);
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.SetFlag("ADD_ACTIVA_TIMER_GUARDIA", "ACTIVA_TIMER_GUARDIA");
    PutAt(s, "MUEVE_GUARDIA_SALE", kGuard, "mcGuiaGuardiaSaleConControl");
    s.Show("MUESTRA_DIRECCION_ESCONDE_ESTATUA", kHide, true);
}

// The remote laid on its floor spot, once the television was switched off from the hole.
void LayTheRemote(const rooms::Room& room, objItem* spot) {
    Steps s(spot->AddFriend("CONTROL_TV_INV", "", ""));
    s.Decide("DECIDE_APAGO_TV_CONTROL", {{"HAVE@ESCONDIO_ESTATUA", rooms::kNada},
                                         {"HAVE@APAGO_TV_CONTROL", "DELAY_PONE_CONTROL"},
                                         {"ELSE", "TEXT"}});
    Launch(s, "DELAY_PONE_CONTROL", "DELAY_CUARTO_ESTATUA_PONE_CONTROL");
    s.Manual();
    s.Say("TEXT", T::NO_ES_MOMENTO_CONTROL);

    Steps p(room.delay->AddFriend("DELAY_CUARTO_ESTATUA_PONE_CONTROL"));
    p.Begin();
    p.Together("BEGIN");
    p.SetFlag("ADD_PUSO_CONTROL_TV_PISO", "PUSO_CONTROL_TV_PISO");
    p.Walk("CAMINAR_PONE_CONTROL", "mcGuiaPoneControl", Side::Left);
    p.Chain();
    p.Stop("CHAR_GSTOP_AGACHA_PERFIL", kHero, "AgachaPerfil", 10);
    p.Together("CHAR_GSTOP_AGACHA_PERFIL");
    FaceItem(p, "ORIENTA_LEFT", kVantor, Side::Left);
    p.Show("MUESTRA_CONTROL_EN_PISO", kLaidRemote, true);
    p.Lose("PIERDE_CONTROL_TV_INV", "CONTROL_TV_INV");
}

// Behind the statue, and out again. Hidden with the remote on the floor, the guard comes in at
// once (the ten seconds stop).
void HideAndComeOut(const rooms::Room& room, objItem* hide, objItem* comeOut) {
    Steps(hide->AddFriend("MOUSE", "", ""))
        .Launch("DELAY_ESCONDE", kStatueDelay, "DELAY_CUARTO_ESTATUA_ESCONDE_ESTATUA");
    Steps(comeOut->AddFriend("MOUSE", "", ""))
        .Launch("DELAY_SALE", kStatueDelay, "DELAY_CUARTO_ESTATUA_SALE_ESTATUA");

    Steps s(room.delay->AddFriend("DELAY_CUARTO_ESTATUA_ESCONDE_ESTATUA"));
    s.Begin();
    s.Together("BEGIN");
    OnlyClicks(s, kComeOut);
    s.Show("OCULTA_DIRECCION_ESCONDE_ESTATUA", kHide, false);
    s.SetFlag("ADD_ESCONDIO_ESTATUA", "ESCONDIO_ESTATUA");
    s.Walk("CAMINAR_ESCONDE", "mcGuiaEscondeEstatua", Side::Left);
    s.Together("CAMINAR_ESCONDE");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Play("VANTOR_GPLAY_ESCONDE_ESTATUA", kVantor, "EscondeEstatua");
    s.Together("VANTOR_GPLAY_ESCONDE_ESTATUA");
    s.Face("ORIENTA_RIGHT_2", Side::Right);
    PutAt(s, "MUEVE_VANTOR_DETRAS", kVantor, "mcGuiaDetrasEstatua");
    s.Chain();
    s.Decide("DECIDE_PUSO_CONTROL_TV_PISO", {{"HAVE@PUSO_CONTROL_TV_PISO", "LUNCHER_ENTRA"},
                                             {"ELSE", "MUESTRA_DIRECCION_SALIR_ESTATUA"}});
    s.Luncher("LUNCHER_ENTRA");
    s.Together("LUNCHER_ENTRA");
    s.SetFlag("ADD_DESACTIVA_TIMER_GUARDIA", "DESACTIVA_TIMER_GUARDIA");
    Launch(s, "DELAY_ATRAPA_GUARDIA", "DELAY_ATRAPA_GUARDIA");
    s.Manual();
    s.Show("MUESTRA_DIRECCION_SALIR_ESTATUA", kComeOut, true);

    Steps o(room.delay->AddFriend("DELAY_CUARTO_ESTATUA_SALE_ESTATUA"));
    o.Begin();
    o.Together("BEGIN");
    o.ClearFlag("DROP_ESCONDIO_ESTATUA", "ESCONDIO_ESTATUA");
    o.Show("OCULTA_DIRECCION_SALIR_ESTATUA", kComeOut, false);
    o.Play("CHAR_GPLAY_SALE_ESTATUA", kHero, "SaleEstatua");
    o.Together("CHAR_GPLAY_SALE_ESTATUA");
    o.Face("ORIENTA_RIGHT", Side::Right);
    PutAt(o, "MUEVE_CURRENT_CHARACTER_ESCONDE", kHero, "mcGuiaEscondeEstatua");
    o.Manual();
    if (objTask* show = o.Show("MUESTRA_DIRECCION_ESCONDE_ESTATUA", kHide, true))
        show->AddParent("ORIENTA_RIGHT");
    o.Together("ORIENTA_RIGHT");
    Enable(o);
}

// The guard looks round behind the statue and finds the hero there: the shot, the loss.
// `n` tells the two copies (a hiding place without the bait, the four seconds gone) apart; the
// first step hangs from `after`.
void ShotBehindTheStatue(Steps& s, const std::string& n, const char* after) {
    const std::string look = "GUARDIA_GSTOP_MIRA_DETRAS_ESTATUA" + n;
    const std::string shoot = "GUARDIA_GPLAY_DISPARA_ESTATUA" + n;
    const std::string shoot2 = "GUARDIA_GPLAY_DISPARA_ESTATUA2" + n;
    s.Manual();
    if (objTask* first = s.Stop(("GUARDIA_GSTOP_SOSPECHA" + n).c_str(), kGuard, "Sospecha", 10))
        first->AddParent(after);
    s.Stop(look.c_str(), kGuard, "MiraDetrasEstatua", 10);
    s.Together(look.c_str());
    GuardSays(s, ("TEXT_INTRUSO" + n).c_str(), T::GUARDIA_INTRUSO);
    Expression(s, ("EXPRESION_ASUSTADO" + n).c_str(), kHero, "Asustado");
    CaughtSound(s, ("START_CARTOON_SORPRENDE" + n).c_str());
    s.Play(shoot.c_str(), kGuard, "DisparaEstatua");
    s.Together(shoot.c_str());
    s.Play(shoot2.c_str(), kGuard, "DisparaEstatua2");
    s.Show(("OCULTA_VANTOR" + n).c_str(), kVantor, false);
    s.Manual();
    if (objTask* last =
            s.Stop(("GUARDIA_GSTOP_DISPARA_ESTATUA3" + n).c_str(), kGuard, "DisparaEstatua3"))
        last->AddParent(shoot2);
    Lose(s, ("DELAY_PIERDE" + n).c_str());
}

// Guard 1 comes in: by the ten seconds, or at once when the hero hides with the bait laid.
void TheGuardLooksRound(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_GUARDIA"));
    s.Begin("DUMMY_2");
    s.Together("DUMMY_2");
    PutAt(s, "MUEVE_GUARDIA_SALE", kGuard, "mcGuiaGuardiaSaleConControl");
    s.Decide("DECIDE_ESCONDIO_ESTATUA", {{"HAVE@ESCONDIO_ESTATUA", "BEGIN"}, {"ELSE", "DUMMY_3"}});
    s.Begin();
    s.Decide("DECIDE_PUSO_CONTROL_TV_PISO",
             {{"HAVE@PUSO_CONTROL_TV_PISO", "DUMMY_5"}, {"ELSE", "DUMMY_4"}});

    // The bait: he stoops for the remote; four seconds for the magnet.
    s.Begin("DUMMY_5");
    s.Together("DUMMY_5");
    s.Show("OCULTA_DIRECCION_SALIR_ESTATUA", kComeOut, false);
    Masked(s, "ACTIVA_MASK_GUARDIA");
    GuardWalk(s, "CAMINAR_GUARDIA_CONTROL", "mcGuiaGuardiaRecogeControl", Side::Left);
    s.Together("CAMINAR_GUARDIA_CONTROL");
    Unmasked(s, "DESACTIVA_MASK_GUARDIA");
    s.Show("OCULTA_CONTROL_EN_PISO", kLaidRemote, false);
    s.Play("GUARDIA_GPLAY_RECOGE_CONTROL", kGuard, "RecogeControl");
    s.Together("GUARDIA_GPLAY_RECOGE_CONTROL");
    s.SetFlag("ADD_ACTIVA_TIMER_ESTATUA", "ACTIVA_TIMER_ESTATUA");
    s.Show("MUESTRA_AUX_GOLPEA_GUARDIA", kStrikeSpot, true);
    OnlyClicks(s, kStrikeSpot);

    // Hidden without the bait: he looks behind the statue.
    s.Manual();
    s.Begin("DUMMY_4");
    s.Together("DUMMY_4");
    s.Show("OCULTA_DIRECCION_SALIR_ESTATUA_2", kComeOut, false);
    s.SetFlag("ADD_PIERDE_TV_6", "PIERDE_TV_6");
    Masked(s, "ACTIVA_MASK_GUARDIA_2");
    GuardWalk(s, "CAMINAR_GUARDIA_DISPARA", "mcGuiaDisparaVantor", Side::Left);
    s.Together("CAMINAR_GUARDIA_DISPARA");
    Unmasked(s, "DESACTIVA_MASK_GUARDIA_2");
    GuardSays(s, "TEXT_RARO", T::GUARDIA_RARO);
    s.Chain();
    GuardWalk(s, "CAMINAR_GUARDIA_MIRA_ESTATUA", "mcGuiaGuardiaMiraEstatua", Side::Left);
    ShotBehindTheStatue(s, "", "CAMINAR_GUARDIA_MIRA_ESTATUA");

    // In the open: he sees the hero from the door.
    s.Manual();
    s.Begin("DUMMY_3");
    s.Together("DUMMY_3");
    s.Show("OCULTA_DIRECCION_ESCONDE_ESTATUA", kHide, false);
    s.SetFlag("ADD_PIERDE_TV_5", "PIERDE_TV_5");
    s.Walk("CAMINAR_RECIBE_DISPARO", "mcGuiaVantorRecibeDisparo", Side::Right);
    s.Together("CAMINAR_RECIBE_DISPARO");
    Expression(s, "EXPRESION_ASUSTADO_PUERTA", kHero, "Asustado");
    CaughtSound(s, "START_CARTOON_SORPRENDE_PUERTA");
    Masked(s, "ACTIVA_MASK_GUARDIA_3");
    GuardWalk(s, "CAMINAR_GUARDIA_DISPARA_PUERTA", "mcGuiaDisparaVantor", Side::Left);
    s.Together("CAMINAR_GUARDIA_DISPARA_PUERTA");
    GuardSays(s, "TEXT_INTRUSO_PUERTA", T::GUARDIA_INTRUSO);
    Unmasked(s, "DESACTIVA_MASK_GUARDIA_3");
    s.Manual();
    if (objTask* shot =
            s.Play("GUARDIA_GPLAY_DISPARA_VANTOR_PUERTA", kGuard, "DisparaVantorPuerta"))
        shot->AddParent("TEXT_INTRUSO_PUERTA");
    s.Together("GUARDIA_GPLAY_DISPARA_VANTOR_PUERTA");
    s.Stop("GUARDIA_GSTOP_DISPARA_VANTOR_PUERTA2", kGuard, "DisparaVantorPuerta2");
    s.Show("OCULTA_VANTOR_PUERTA", kVantor, false);
    s.Chain();
    Lose(s, "DELAY_PIERDE_PUERTA");
}

// The magnet on the guard stooping for the remote: knocked out for good.
void KnockHimOut(objItem* spot) {
    Steps s(spot->AddFriend("MAGNET", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_DESACTIVA_TIMER_ESTATUA", "DESACTIVA_TIMER_ESTATUA");
    s.Show("OCULTA_AUX_GOLPEA_GUARDIA", kStrikeSpot, false);
    s.SetFlag("ADD_DERROTO_GUARDIA_1", "DERROTO_GUARDIA_1");
    s.Show("OCULTA_DIRECCION_ESCONDE_ESTATUA", kHide, false);
    s.Show("MUESTRA_FLECHA_DERECHA_CUARTO_TV", "FLECHA_DERECHA_CUARTO_TV", true);
    s.Play("VANTOR_GPLAY_GOLPEA_CON_PUNO", kVantor, "GolpeaConPuno");
    s.Together("VANTOR_GPLAY_GOLPEA_CON_PUNO");
    s.Play("VANTOR_GPLAY_GOLPEA_CON_PUNO2", kVantor, "GolpeaConPuno2");
    s.Show("OCULTA_GUARDIA", kGuard, false);
    s.Together("VANTOR_GPLAY_GOLPEA_CON_PUNO2");
    s.Show("MUESTRA_GUARDIA1_GOLPEADO", kKnockedOut, true);
    if (objTask* sync = s.Add("SYNC_VANTOR", "ITEM", "SYNC", "")) sync->ItemName = kVantor;
    FaceItem(s, "ORIENTA_RIGHT", kHero, Side::Right, 10);
    s.Chain();
    s.Walk("CAMINAR_RECIBE_DISPARO", "mcGuiaVantorRecibeDisparo", Side::Right);
    s.Together("CAMINAR_RECIBE_DISPARO");
    Enable(s);
    s.Show("MUESTRA_FLECHA_DERECHA", kRight, true);
    s.Show("MUESTRA_FLECHA_IZQUIERDA", kLeft, true);
    Fade(s, "GUARDIA1_GOLPEADO_ALPHA", kKnockedOut);
    ShowClip(s, "OCULTA_MARCA_CONTROL", "mcMarcaControl", false);
    s.Manual();
    if (objTask* hide = s.Show("OCULTA_GUARDIA1_GOLPEADO", kKnockedOut, false))
        hide->AddParent("GUARDIA1_GOLPEADO_ALPHA");
    s.Together("OCULTA_GUARDIA1_GOLPEADO");
    s.Show("OCULTA_AUX_TV", "AUX_TV", false);
    s.Show("OCULTA_AUX_CONTROL", kRemoteSpot, false);
    s.Show("OCULTA_AUX_GUARDIA1", "AUX_GUARDIA1", false);
    s.Show("MUESTRA_DIRECCION_MIRAR_HUECO", kHole, true);
    s.Show("MUESTRA_FLECHA_IZQUIERDA_CUARTO_TV", "FLECHA_IZQUIERDA_CUARTO_TV", true);
    s.Show("MUESTRA_FLECHA_DERECHA_2", kRight, true);
    s.Show("OCULTA_DIRECCION_ESCONDE_ESTATUA_2", kHide, false);
    s.Show("OCULTA_DIRECCION_SALIR_ESTATUA", kComeOut, false);
}

// The four seconds ran out: he straightens up with the remote and looks behind the statue.
void TooSlow(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_ESTATUA"));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_PIERDE_TV_7", "PIERDE_TV_7");
    s.Show("OCULTA_AUX_GOLPEA_GUARDIA", kStrikeSpot, false);
    s.Stop("GUARDIA_GSTOP_RECOGE_CONTROL2", kGuard, "RecogeControl2");
    s.Chain();
    GuardSays(s, "TEXT_RARO", T::GUARDIA_RARO);
    s.Together("TEXT_RARO");
    if (objTask* move = s.Add("MUEVE_GUARDIA_MIRA_ESTATUA", "MOVE", "ITEM", "")) {
        move->ItemName = kGuard;
        move->TargetMovieName = "mcGuiaGuardiaMiraEstatua";
        move->MoveMode = "TWEEN";
        move->TweenFrames = 20;
    }
    s.Stop("GUARDIA_GSTOP_CAMINA_CON_CONTROL", kGuard, "CaminaConControl");
    ShotBehindTheStatue(s, "_2", "MUEVE_GUARDIA_MIRA_ESTATUA");
}

// ---- The statue, the dart, the slingshot ----

void TakeTheStatue(objItem* statue) {
    Steps s = rooms::Refusal(statue->AddFriend("MOUSE", "", ""), "DERROTO_GUARDIA_1",
                             T::NO_ES_MOMENTO_ESTATUA);
    s.Walk("CAMINAR_AGARRA_ESTATUA", "mcGuiaAgarraEstatua", Side::Left);
    s.Stop("CHAR_GSTOP_ESTIRA_MANO_PERFIL", kHero, "EstiraManoPerfil", 10);
    s.Together("CHAR_GSTOP_ESTIRA_MANO_PERFIL");
    s.Show("OCULTA_ESTATUA", "ESTATUA", false);
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Gain("GANA_ESTATUA_INV", "ESTATUA_INV");
}

// The blow-gun on the dart: only once the draught is on its tip.
void LoadTheBlowGun(objItem* dart) {
    Steps s = rooms::Refusal(dart->AddFriend("SERVATANA_INV", "", ""), "COMBINO_DARDO_SOMNIFERO",
                             T::PRIMERO_SOMNIFERO, "START_INV");
    s.Together("BEGIN");
    s.Lose("PIERDE_SERVATANA_INV", "SERVATANA_INV");
    s.GraphLabel("DARDO_INV_CON_SERVATANA", "DARDO_INV", "ConServatana");
    s.Info("CAMBIA_INFO_DARDO_INV", "DARDO_INV", T::DARDO_SERVATANA);
    s.SetFlag("ADD_COMBINO_DARDO_SERVATANA", "COMBINO_DARDO_SERVATANA");
}

// The blow-gun is the corridor's; while the corridor does not define it, a stand-in is made here
// (its picture in this room's art), so that the dart can be made ready.
void TheBlowGun() {
    if (rooms::Defined("SERVATANA_INV")) return;
    if (objItem* tube = rooms::AddItem("mcServatanaInvEstatua", "SERVATANA_INV", T::SERVATANA_INV))
        tube->AddFriend("MOUSE", "", "");
}

// Built after every room's first tables, so that a game saved before keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom(kScene, "CuartoEstatua");
    if (!room.scene) return;
    if (objItem* draught = rooms::AddItem("mcSomniferoInv", "SOMNIFERO_INV", T::SOMNIFERO_INV))
        draught->AddFriend("MOUSE", "", "");
    if (!room.delay || !room.startFlow) return;
    room.scene->MultiCharacter = true;
    StartKit(room);
    TheGuardComes(room);
    TheGuardLooksRound(room);
    TooSlow(room);
    if (objTask* timer = rooms::TimedThreat(room, {"GUARDIA", 10}))
        timer->SetExcludedFlows(
            "DELAY_CUARTO_ESTATUA_PONE_CONTROL;DELAY_CUARTO_ESTATUA_ESCONDE_ESTATUA;"
            "DELAY_CUARTO_ESTATUA_SALE_ESTATUA");
    rooms::TimedThreat(room, {"ESTATUA", 4});

    rooms::AddHero(room);
    rooms::AddProp("mcGuardia1", kGuard);
    if (objItem* hole = rooms::AddItem("mcDireccionMirarHueco", kHole, T::HUECO))
        LookThroughTheHole(hole);
    objItem* remoteSpot = rooms::AddProp("mcAuxControl", kRemoteSpot);
    objItem* hide = rooms::AddItem("mcDireccionEscondeEstatua", kHide, T::ESCONDE);
    if (objItem* statue = rooms::AddItem("mcEstatua", "ESTATUA", T::ESTATUA)) TakeTheStatue(statue);
    rooms::AddProp("mcParedEstatua", "PARED_ESTATUA");
    rooms::AddProp("mcControlEnPiso", kLaidRemote);
    if (objItem* spot = rooms::AddProp("mcAuxGolpeaGuardia", kStrikeSpot)) KnockHimOut(spot);
    rooms::AddProp("mcGuardia1Golpeado", kKnockedOut);
    objItem* comeOut = rooms::AddItem("mcDireccionSalirEstatua", kComeOut, T::SALE);
    if (remoteSpot) LayTheRemote(room, remoteSpot);
    if (hide && comeOut) HideAndComeOut(room, hide, comeOut);
    if (objItem* statue = rooms::AddItem("mcEstatuaInv", "ESTATUA_INV", T::ESTATUA_INV))
        statue->AddFriend("MOUSE", "", "");
    if (objItem* dart = rooms::AddItem("mcDardoInv", "DARDO_INV", T::DARDO_PISO)) {
        rooms::PickUp(dart, {.side = Side::Right,
                             .gains = {"DARDO_INV"},
                             .captionOf = "DARDO_INV",
                             .caption = T::DARDO});
        rooms::Combine(
            dart, {"SOMNIFERO_INV", "COMBINO_DARDO_SOMNIFERO", "ConSomnifero", T::DARDO_SOMNIFERO});
        LoadTheBlowGun(dart);
    }
    if (objItem* slingshot = rooms::AddItem("mcHondaInv", "HONDA_INV", T::HONDA_PISO))
        rooms::PickUp(slingshot, {.side = Side::Left,
                                  .gains = {"HONDA_INV"},
                                  .captionOf = "HONDA_INV",
                                  .caption = T::HONDA});
    if (objItem* arrow = rooms::AddItem("mcFlechaIzquierda", kLeft, T::FLECHA_IZQUIERDA))
        rooms::ExitArrow(
            arrow, {Side::Left, "CUARTO_FORTACHON", "mcFlechaDerecha.mcTarget", std::nullopt});
    if (objItem* arrow = rooms::AddItem("mcFlechaDerecha", kRight, T::FLECHA_DERECHA)) {
        Steps s(arrow->AddFriend("MOUSE", "", ""));
        s.WalkToTarget("CAMINAR", Side::Right);
        s.Launch("DELAY_INTRO_TV", kTvDelay, "DELAY_CUARTO_TV_INTRO");
    }
    TheBlowGun();

    rooms::HideClips(room, {"mcGuardia1", "mcControlEnPiso", "mcGuardia1Golpeado",
                            "mcAuxGolpeaGuardia", "mcMaskEstatua", "mcDireccionSalirEstatua"});
    rooms::AddSortRule(kScene, "RULE_FLECHA_DERECHA_CUARTO_ESTATUA",
                       {kRight, kLeft, "ESTATUA", "PARED_ESTATUA", kKnockedOut, kLaidRemote, kGuard,
                        kHole, kHide, kComeOut, kStrikeSpot, kRemoteSpot});
}

}  // namespace

void ZQ_CuartoEstatuaTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom(kScene, "CuartoEstatua");
    rooms::AnswerLater(room, &LaterAnswers);
}
