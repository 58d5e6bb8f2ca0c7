// CUARTO_TV: the guards' television room, between the statue room (left) and the ventilation
// room (right). Three guards watch their programme; the hero comes in bodily by the statue room's
// right door, or peeks in through the hole in the statue room's wall (that room's hole view,
// which shows this scene with the hero at the hole and lets only the hole's targets answer).
// From the hole: the drugged dart puts guard 3 to sleep, the remote switches the television off
// and sends guard 1 next door (where the statue room deals with him). Inside: the remote is
// taken off the wall, and the magnet knocks guard 2 off his chair once guard 1 is gone. The floor
// in front of the guards is watched (the danger zone) while any of them is up. Ten ways of being
// caught, here and in the statue room, end in this room's loss flow: the game-over screen the
// catch's flag chooses, and both rooms put back with the guards still up at the television.
// Texts: cuarto_tv.texts.tsv.
#include <string>

#include "engine/engine.h"
#include "game/context.h"
#include "rooms/families.h"
#include "rooms/mothership/guards_watch.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_tv.h"
#include "runtime/clip.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_tv;
using namespace guards_watch;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kScene = "CUARTO_TV";
constexpr const char* kVantor = "VANTOR_CUARTO_TV";
constexpr const char* kGuard1 = "GUARDIA1_CUARTO_TV";
constexpr const char* kGuard2 = "GUARDIA2";
constexpr const char* kGuard3 = "GUARDIA3";
constexpr const char* kGuard1Down = "GUARDIA1_EN_PISO";
constexpr const char* kGuard2Down = "GUARDIA2_EN_PISO";
constexpr const char* kBackFromHole = "DIRECCION_VOLVER_HUECO";
constexpr const char* kLeft = "FLECHA_IZQUIERDA_CUARTO_TV";
constexpr const char* kRight = "FLECHA_DERECHA_CUARTO_TV";

objTask* Launch(Steps& s, const char* id, const char* flow) {
    return s.Launch(id, kTvDelay, flow);
}

objTask* Enable(Steps& s, const char* id = "MOUSE_ENABLED") {
    return s.Add(id, "MOUSE_STATE", "ENABLED", "");
}

objTask* SaysAs(Steps& s, const char* id, const char* speaker, rooms::TextId text) {
    objTask* line = s.Say(id, text, {.skippable = false});
    if (line) line->ItemName = speaker;
    return line;
}

// A run of labels on one clip, each after the one before: stops (and their pauses), then plays.
struct Beat {
    const char* id;
    const char* label;
    int framesAtEnd = 0;
    bool play = false;
};
objTask* Beats(Steps& s, const char* item, std::initializer_list<Beat> beats) {
    objTask* last = nullptr;
    for (const Beat& b : beats) {
        last = b.play ? s.Play(b.id, item, b.label, b.framesAtEnd)
                      : s.Stop(b.id, item, b.label, b.framesAtEnd);
        s.Chain();
    }
    return last;
}

// A guard's shot: his first shot frames played, then what the catch does as he fires, in the
// catch's own order (each a task of its flow: saved games find tasks by position), and the loss
// once the shot's last frame is held. The line and the hidden hero hang from the shot, the line
// from the held frame where the catch says so.
enum class AsHeFires { Hold, Line, LineOnHold, Hide };
struct Shot {
    const char* guard;   // his item
    const char* who;     // his tasks' ids begin with it: GUARDIA1 ...
    bool atTheZone;      // his shot at the watched floor (DisparaDZ1, DisparaDZ2), else Dispara1, 2
    const char* lineId;  // his line as he fires, when the catch has one
    rooms::TextId line;
    const char* hideId;  // the hero hidden: the walker, or the one at the hole
    const char* hidden;
    std::initializer_list<AsHeFires> order;
};
void GuardShoots(Steps& s, const Shot& shot) {
    const std::string who = shot.who;
    const std::string fire = who + (shot.atTheZone ? "_GPLAY_DISPARA_DZ1" : "_GPLAY_DISPARA1");
    const std::string hold = who + (shot.atTheZone ? "_GSTOP_DISPARA_DZ2" : "_GSTOP_DISPARA2");
    s.Play(fire.c_str(), shot.guard, shot.atTheZone ? "DisparaDZ1" : "Dispara1");
    for (const AsHeFires part : shot.order) {
        s.Together(part == AsHeFires::LineOnHold ? hold.c_str() : fire.c_str());
        switch (part) {
            case AsHeFires::Hold:
                s.Stop(hold.c_str(), shot.guard, shot.atTheZone ? "DisparaDZ2" : "Dispara2");
                break;
            case AsHeFires::Line:
            case AsHeFires::LineOnHold:
                SaysAs(s, shot.lineId, shot.guard, shot.line);
                break;
            case AsHeFires::Hide:
                s.Show(shot.hideId, shot.hidden, false);
                break;
        }
    }
    s.Together(hold.c_str());
    Lose(s, "DELAY_PIERDE");
}

using enum AsHeFires;
constexpr const char* kHideHero = "OCULTA_CURRENT_CHARACTER";
constexpr const char* kHideAtHole = "OCULTA_VANTOR_CUARTO_TV";

// ---- Entering bodily ----

// From the statue room's right door. Guard 1 still up is put back at the television; the zone is
// armed while a guard is down but guard 2 is not; with all three up, guard 3 shoots at once.
void TheEntry(const rooms::Room& room) {
    Steps s(room.introFlow, "LUNCHER");
    s.Decide("DECIDE_DERROTO_GUARDIA_1",
             {{"DONTHAVE@DERROTO_GUARDIA_1", "LUNCHER_GUARDIA_1"}, {"ELSE", rooms::kNada}});
    s.Manual();
    if (objTask* zones = s.Add("DECIDE_DERROTO_GUARDIAS", "CONDITIONAL", "", "")) {
        zones->AddParent("LUNCHER");
        zones->AddCondition("HAVE@DERROTO_GUARDIA_2", "A_CUARTO_TV");
        zones->AddCondition("HAVE@DERROTO_GUARDIA_1", "LUNCHER_1");
        zones->AddCondition("HAVE@DERROTO_GUARDIA_3", "LUNCHER_2");
        zones->AddCondition("ELSE", "LUNCHER_3");
    }
    s.Manual();
    s.Luncher("LUNCHER_GUARDIA_1");
    s.Together("LUNCHER_GUARDIA_1");
    GuardInto(s, "GUARDIA1_A_CUARTO_TV", kScene);
    s.Stop("GUARDIA1_GSTOP_MIRA_TV", kGuard1, "MiraTV");

    s.Manual();
    s.ChangeScene("A_CUARTO_TV", kScene, Side::Right, "mcFlechaIzquierda.mcTarget");
    for (const char* n : {"1", "2"}) {
        const std::string luncher = std::string("LUNCHER_") + n;
        s.Manual();
        s.Luncher(luncher.c_str());
        s.Together(luncher.c_str());
        s.ChangeScene(("A_CUARTO_TV_" + std::string(n)).c_str(), kScene, Side::Right,
                      "mcFlechaIzquierda.mcTarget");
        s.SetFlag(("ADD_ACTIVA_CHECKZONE_CONTROL_" + std::string(n)).c_str(),
                  "ACTIVA_CHECKZONE_CONTROL");
    }

    // All three up: the first catch, 25 frames after the door.
    s.Manual();
    s.Luncher("LUNCHER_3");
    s.Together("LUNCHER_3");
    s.ChangeScene("A_CUARTO_TV_3", kScene, Side::Right, "mcFlechaIzquierda.mcTarget");
    s.Begin("BEGIN", 25);
    s.Together("BEGIN");
    s.SetFlag("ADD_PIERDE_TV_1", "PIERDE_TV_1");
    Expression(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    CaughtSound(s, "START_CARTOON_SORPRENDE");
    s.Stop("GUARDIA1_GSTOP_MIRA_VANTOR", kGuard1, "MiraVantor", 10);
    s.Stop("GUARDIA2_GSTOP_VOLTEA", kGuard2, "Voltea");
    s.Play("GUARDIA3_GPLAY_MIRA_VANTOR", kGuard3, "MiraVantor");
    s.Chain();
    GuardShoots(s, {kGuard3,
                    "GUARDIA3",
                    false,
                    "TEXT_CAPTURA",
                    T::GUARDIA3_CAPTURA,
                    kHideHero,
                    kHero,
                    {Line, Hold, Hide}});
}

// ---- From the hole ----

void LeaveTheHole(objItem* back) {
    Steps s(back->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_DIRECCION_VOLVER_HUECO", kBackFromHole, false);
    s.ClearFlag("DROP_MIRO_HUECO", "MIRO_HUECO");
    s.Play("CHAR_GPLAY_REGRESA_HUECO", kHero, "RegresaHueco");
    s.Together("CHAR_GPLAY_REGRESA_HUECO");
    s.ChangeScene("A_CUARTO_ESTATUA", "CUARTO_ESTATUA", Side::Right);
    s.Show("MUESTRA_DIRECCION_MIRAR_HUECO", "DIRECCION_MIRAR_HUECO", true);
    s.Show("MUESTRA_FLECHA_DERECHA_CUARTO_ESTATUA", "FLECHA_DERECHA_CUARTO_ESTATUA", true);
    s.Show("MUESTRA_FLECHA_IZQUIERDA", kLeft, true);
    s.Show("MUESTRA_FLECHA_DERECHA", kRight, true);
    Enable(s);
}

// The dart (and the blow-gun alone) refused until the dart sits in the blow-gun.
void NotReady(objItem* target) {
    Steps(target->AddFriend("SERVATANA_INV", "", "")).Say("TEXT", T::DARDO_NO_LISTO);
}

// The dart at guards 1 and 2: guard 2 takes it in the neck, guard 3 fires back at the hole.
void DartAtTheWrongGuards(objItem* target) {
    Steps s = rooms::Refusal(target->AddFriend("DARDO_INV", "", ""), "COMBINO_DARDO_SERVATANA",
                             T::DARDO_NO_LISTO);
    s.Together("BEGIN");
    s.Show("OCULTA_DIRECCION_VOLVER_HUECO", kBackFromHole, false);
    s.Show("OCULTA_AUX_GUARDIA3", "AUX_GUARDIA3", false);
    s.SetFlag("ADD_PIERDE_TV_2", "PIERDE_TV_2");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Play("GUARDIA2_GPLAY_RECIBE_DARDO2", kGuard2, "RecibeDardo2");
    s.Chain();
    s.Stop("GUARDIA2_GSTOP_RECIBE_DARDO3", kGuard2, "RecibeDardo3");
    s.Chain();
    Beats(s, kGuard3, {{"GUARDIA3_GPLAY_MIRA_VANTOR", "MiraVantor", 10, true}});
    Beats(s, kGuard2, {{"GUARDIA2_GPLAY_RECIBE_DARDO4", "RecibeDardo4", 0, true}});
    Beats(s, kGuard3,
          {{"GUARDIA3_GPLAY_DISPARA_VENTANA", "DisparaVentana", 0, true},
           {"GUARDIA3_GSTOP_DISPARA_VENTANA2", "DisparaVentana2", 20}});
    s.ChangeScene("A_CUARTO_ESTATUA", "CUARTO_ESTATUA", Side::Right);
    s.Chain();
    s.Stop("VANTOR_GSTOP_ATACADO_DESDE_VENTANA", "VANTOR_CUARTO_ESTATUA", "AtacadoDesdeVentana",
           30);
    s.Chain();
    Lose(s, "DELAY_PIERDE");
}

// The dart at guard 3: asleep for good; guard 1 shrugs, the hero is back at the hole's side.
void DartAtGuardThree(objItem* target) {
    Steps s = rooms::Refusal(target->AddFriend("DARDO_INV", "", ""), "COMBINO_DARDO_SERVATANA",
                             T::DARDO_NO_LISTO);
    s.Together("BEGIN");
    s.Lose("PIERDE_DARDO_INV", "DARDO_INV");
    s.Show("OCULTA_DIRECCION_VOLVER_HUECO", kBackFromHole, false);
    s.SetFlag("ADD_DERROTO_GUARDIA_3", "DERROTO_GUARDIA_3");
    s.Show("OCULTA_VANTOR_CUARTO_TV", kVantor, false);
    s.Play("GUARDIA3_GPLAY_RECIBE_DARDO2", kGuard3, "RecibeDardo2");
    s.Chain();
    s.Stop("GUARDIA3_GSTOP_RECIBE_DARDO3", kGuard3, "RecibeDardo3");
    s.Together("GUARDIA3_GSTOP_RECIBE_DARDO3");
    s.Stop("GUARDIA1_GSTOP_MIRA3", kGuard1, "Mira3");
    s.Stop("GUARDIA2_GSTOP_TV_APAGADO", kGuard2, "TvApagado");
    s.Show("MUESTRA_VANTOR_CUARTO_ESTATUA", "VANTOR_CUARTO_ESTATUA", true);
    Enable(s);
    s.Show("MUESTRA_FLECHA_DERECHA_CUARTO_ESTATUA", "FLECHA_DERECHA_CUARTO_ESTATUA", true);
    s.ClearFlag("DROP_MIRO_HUECO", "MIRO_HUECO");
    s.Show("MUESTRA_DIRECCION_MIRAR_HUECO", "DIRECCION_MIRAR_HUECO", true);
    s.Show("MUESTRA_FLECHA_IZQUIERDA", kLeft, true);
    s.Manual();
    if (objTask* line = SaysAs(s, "TEXT_DORMIDO", kGuard1, T::GUARDIA1_DORMIDO))
        line->AddParent("GUARDIA1_GSTOP_MIRA3");
    s.Together("TEXT_DORMIDO");
    s.Stop("GUARDIA2_GSTOP_NORMAL", kGuard2, "Normal");
    s.Stop("GUARDIA1_GSTOP_MIRA_TV", kGuard1, "MiraTV", 5);
    s.Chain();
    s.ChangeScene("A_CUARTO_ESTATUA", "CUARTO_ESTATUA", Side::Right);
    s.Show("MUESTRA_VANTOR_CUARTO_TV", kVantor, true);
}

// The remote on the television: from the hole guard 1 is lured next door; in the room he sees it.
void SwitchTheTelevisionOff(objItem* target) {
    Steps s(target->AddFriend("CONTROL_TV_INV", "", ""));
    s.Decide("DECIDE_MIRO_HUECO", {{"HAVE@MIRO_HUECO", "BEGIN"}, {"ELSE", "BEGIN_2"}});
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_DIRECCION_VOLVER_HUECO", kBackFromHole, false);
    PutAt(s, "MUEVE_VANTOR_DISPARA1", kVantor, "mcGuiaDispara1");
    s.Show("OCULTA_FLECHA_DERECHA_CUARTO_ESTATUA", "FLECHA_DERECHA_CUARTO_ESTATUA", false);
    s.Play("VANTOR_GPLAY_APAGA_TV_DESDE_VENTANA", kVantor, "ApagaTVDesdeVentana");
    s.Chain();
    s.Play("TV_GPLAY_APAGA", "TV", "Apaga", 5);
    s.Chain();
    SaysAs(s, "TEXT_TV", kGuard1, T::GUARDIA1_TV);
    s.Together("TEXT_TV");
    s.Stop("GUARDIA2_GSTOP_VOLTEA_NORMAL", kGuard2, "VolteaNormal", 10);
    s.Stop("GUARDIA1_GSTOP_VOLTEA_NORMAL", kGuard1, "VolteaNormal", 10);
    s.Together("GUARDIA1_GSTOP_VOLTEA_NORMAL");
    // Guard 2 back to the dark set: slumped, no light of the screen on his helmet.
    s.Stop("GUARDIA2_GSTOP_NORMAL", kGuard2, "TvApagado");
    s.Play("GUARDIA1_GPLAY_CUESTIONA_CONTROL", kGuard1, "CuestionaControl");
    s.Show("MUESTRA_GUARDIA1_EN_PISO", kGuard1Down, true);
    s.Stop("GUARDIA1_EN_PISO_GSTOP_SOLO_SILLA", kGuard1Down, "SoloSilla");
    s.Manual();
    if (objTask* line = SaysAs(s, "TEXT_SALE", kGuard1, T::GUARDIA1_SALE))
        line->AddParent("GUARDIA1_GPLAY_CUESTIONA_CONTROL");
    s.Together("TEXT_SALE");
    s.Show("OCULTA_DIRECCION_MIRAR_HUECO", "DIRECCION_MIRAR_HUECO", false);
    s.ClearFlag("DROP_MIRO_HUECO", "MIRO_HUECO");
    s.SetFlag("ADD_APAGO_TV_CONTROL", "APAGO_TV_CONTROL");
    s.Launch("DELAY_ENTRA_GUARDIA", kStatueDelay, "DELAY_CUARTO_ESTATUA_ENTRA_GUARDIA");

    // In the room: caught at the set (Tv4).
    s.Manual();
    s.Begin("BEGIN_2");
    s.Together("BEGIN_2");
    s.Show("OCULTA_FLECHA_IZQUIERDA", kLeft, false);
    s.Show("OCULTA_AUX_TV", "AUX_TV", false);
    s.SetFlag("ADD_PIERDE_TV_4", "PIERDE_TV_4");
    s.Walk("CAMINAR_DISPARA1", "mcGuiaDispara1", Side::Right);
    s.Chain();
    s.Play("VANTOR_GPLAY_APAGA_TV", kVantor, "ApagaTV");
    s.Together("VANTOR_GPLAY_APAGA_TV");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Play("TV_GPLAY_APAGA_2", "TV", "Apaga");
    s.Together("TV_GPLAY_APAGA_2");
    Expression(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    CaughtSound(s, "START_CARTOON_SORPRENDE");
    s.Stop("GUARDIA2_GSTOP_VOLTEA", kGuard2, "Voltea", 10);
    s.Chain();
    s.Play("GUARDIA2_GPLAY_SE_PARA", kGuard2, "SePara");
    s.Manual();
    if (objTask* look = s.Stop("GUARDIA1_GSTOP_MIRA_VANTOR", kGuard1, "MiraVantor", 10))
        look->AddParent("TV_GPLAY_APAGA_2");
    s.Chain();
    Beats(s, kGuard1,
          {{"GUARDIA1_GSTOP_SE_PARA", "SePara", 10},
           {"GUARDIA1_GPLAY_SE_PARA2", "SePara2", 0, true}});
    GuardShoots(s, {kGuard1,
                    "GUARDIA1",
                    false,
                    "TEXT_ALARMA",
                    T::GUARDIA1_ALARMA,
                    kHideAtHole,
                    kVantor,
                    {Hide, Hold, LineOnHold}});
}

// The remote off the wall (not from the hole: out of reach).
void TakeTheRemote(objItem* spot) {
    Steps s(spot->AddFriend("MOUSE", "", ""));
    s.Decide("DECIDE_MIRO_HUECO", {{"HAVE@MIRO_HUECO", "TEXT"}, {"ELSE", "BEGIN"}});
    s.Say("TEXT", T::CONTROL_LEJOS);
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_CONTROL_PARED", "AUX_CONTROL_PARED", false);
    s.Walk("CAMINAR_AGARRA_CONTROL", "mcGuiaAgarraControl", Side::Right);
    s.Chain();
    s.Stop("CHAR_GSTOP_ESTIRA_MANO_PERFIL", kHero, "EstiraManoPerfil", 10);
    s.Together("CHAR_GSTOP_ESTIRA_MANO_PERFIL");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Show("OCULTA_CONTROL_TV", "CONTROL_TV", false);
    s.Gain("GANA_CONTROL_TV_INV", "CONTROL_TV_INV");
}

// The magnet at guard 1: he falls off his chair, guard 2 sees it (Tv9).
void MagnetAtGuardOne(objItem* target) {
    Steps s(target->AddFriend("MAGNET", "", ""));
    s.Decide("DECIDE_MIRO_HUECO", {{"HAVE@MIRO_HUECO", "TEXT"}, {"ELSE", "BEGIN"}});
    s.Say("TEXT", T::IMAN_HUECO);
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_FLECHA_IZQUIERDA", kLeft, false);
    s.SetFlag("ADD_PIERDE_TV_9", "PIERDE_TV_9");
    s.Walk("CAMINAR_DISPARA1", "mcGuiaDispara1", Side::Right);
    s.Together("CAMINAR_DISPARA1");
    s.Show("OCULTA_GUARDIA1", kGuard1, false);
    s.Lose("PIERDE_MAGNET", "MAGNET");
    s.Play("CHAR_GPLAY_TIRA_CONTROL_GUARDIA1", kHero, "TiraControlGuardia1");
    s.Together("CHAR_GPLAY_TIRA_CONTROL_GUARDIA1");
    s.Show("MUESTRA_GUARDIA1_EN_PISO", kGuard1Down, true);
    s.Stop("GUARDIA1_EN_PISO_GSTOP_NORMAL", kGuard1Down, "Normal");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Chain();
    s.Stop("GUARDIA2_GSTOP_VOLTEA", kGuard2, "Voltea");
    s.Together("GUARDIA2_GSTOP_VOLTEA");
    Expression(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    CaughtSound(s, "START_CARTOON_SORPRENDE");
    s.Play("GUARDIA2_GPLAY_SE_PARA", kGuard2, "SePara");
    s.Chain();
    GuardShoots(s, {kGuard2,
                    "GUARDIA2",
                    false,
                    "TEXT_ALARMA",
                    T::GUARDIA2_ALARMA,
                    kHideHero,
                    kHero,
                    {Line, Hold, Hide}});
}

// The magnet at guard 2: down he goes; with guard 1 gone the room is clear, else guard 1 fires
// (Tv10).
void MagnetAtGuardTwo(objItem* target) {
    Steps s(target->AddFriend("MAGNET", "", ""));
    s.Decide("DECIDE_MIRO_HUECO", {{"HAVE@MIRO_HUECO", "TEXT"}, {"ELSE", "BEGIN"}});
    s.Say("TEXT", T::IMAN_HUECO);
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_FLECHA_IZQUIERDA", kLeft, false);
    s.Walk("CAMINAR_DISPARA1", "mcGuiaDispara1", Side::Right);
    s.Together("CAMINAR_DISPARA1");
    s.Show("OCULTA_GUARDIA2", kGuard2, false);
    s.Play("CHAR_GPLAY_TIRA_CONTROL_GUARDIA2", kHero, "TiraControlGuardia2");
    s.Lose("PIERDE_MAGNET", "MAGNET");
    s.Together("CHAR_GPLAY_TIRA_CONTROL_GUARDIA2");
    s.Show("MUESTRA_GUARDIA2_EN_PISO", kGuard2Down, true);
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Chain();
    s.Decide("DECIDE_DERROTO_GUARDIA_1",
             {{"HAVE@DERROTO_GUARDIA_1", "OCULTA_LINEA_DZ"}, {"ELSE", "ADD_PIERDE_TV_10"}});

    // Guard 1 gone: the room is clear.
    ShowClip(s, "OCULTA_LINEA_DZ", "mcLineaDZTV", false);
    s.Together("OCULTA_LINEA_DZ");
    s.SetFlag("ADD_DESACTIVA_CHECKZONE_CONTROL", "DESACTIVA_CHECKZONE_CONTROL");
    s.SetFlag("ADD_DERROTO_GUARDIA_2", "DERROTO_GUARDIA_2");
    s.Show("MUESTRA_FLECHA_DERECHA", kRight, true);
    s.Show("MUESTRA_FLECHA_IZQUIERDA", kLeft, true);
    s.Show("MUESTRA_IMAN_PISO", "IMAN_PISO", true);
    for (const char* guard : {kGuard2Down, kGuard3, kGuard1Down}) {
        const std::string fade = std::string(guard) + "_ALPHA";
        s.Together("OCULTA_LINEA_DZ");
        Fade(s, fade.c_str(), guard);
        s.Chain();
        s.Show(("OCULTA_" + std::string(guard)).c_str(), guard, false);
    }
    s.Together(("OCULTA_" + std::string(kGuard1Down)).c_str());
    for (const char* spot :
         {"AUX_GUARDIA1Y2", "AUX_GUARDIA1", "AUX_GUARDIA2", "AUX_TV", "AUX_GUARDIA3"})
        s.Show(("OCULTA_" + std::string(spot)).c_str(), spot, false);

    // Guard 1 still at the television: he fires.
    s.Manual();
    s.SetFlag("ADD_PIERDE_TV_10", "PIERDE_TV_10");
    s.Together("ADD_PIERDE_TV_10");
    Expression(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    CaughtSound(s, "START_CARTOON_SORPRENDE");
    s.Stop("GUARDIA1_GSTOP_MIRA_VANTOR", kGuard1, "MiraVantor", 10);
    s.Chain();
    Beats(s, kGuard1,
          {{"GUARDIA1_GSTOP_SE_PARA", "SePara"}, {"GUARDIA1_GPLAY_SE_PARA2", "SePara2", 0, true}});
    GuardShoots(s, {kGuard1,
                    "GUARDIA1",
                    false,
                    "TEXT_ALARMA",
                    T::GUARDIA1_ALARMA,
                    kHideHero,
                    kHero,
                    {Hide, Line, Hold}});
}

// ---- The danger zone ----

void TheZone(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_CONTROL"));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_DESACTIVA_CHECKZONE_CONTROL", "DESACTIVA_CHECKZONE_CONTROL");
    s.Decide("DECIDE_DERROTO_GUARDIA_1",
             {{"HAVE@DERROTO_GUARDIA_1", "ADD_PIERDE_TV_8"}, {"ELSE", "ADD_PIERDE_TV_3"}});

    // Guard 1 down: guard 2 fires (Tv8).
    s.SetFlag("ADD_PIERDE_TV_8", "PIERDE_TV_8");
    s.Together("ADD_PIERDE_TV_8");
    s.Walk("CAMINAR_DISPARA2", "mcGuiaDispara2", Side::Right);
    s.Stop("GUARDIA2_GSTOP_VOLTEA", kGuard2, "Voltea");
    Expression(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    CaughtSound(s, "START_CARTOON_SORPRENDE");
    s.Manual();
    if (objTask* stand = s.Play("GUARDIA2_GPLAY_SE_PARA", kGuard2, "SePara"))
        stand->AddParent("GUARDIA2_GSTOP_VOLTEA");
    s.Chain();
    GuardShoots(s, {kGuard2, "GUARDIA2", true, nullptr, {}, kHideHero, kHero, {Hold, Hide}});

    // Guard 1 at the television: his own catch (Tv3).
    s.Manual();
    s.SetFlag("ADD_PIERDE_TV_3", "PIERDE_TV_3");
    s.Together("ADD_PIERDE_TV_3");
    Launch(s, "DELAY_GUARDIA1_DISPARA", "DELAY_CUARTO_TV_GUARDIA1_DISPARA");

    Steps g(room.delay->AddFriend("DELAY_CUARTO_TV_GUARDIA1_DISPARA"));
    g.Begin();
    g.Walk("CAMINAR_CRUZA_DZ", "mcGuiaCruzaDZ", Side::Right);
    g.Together("CAMINAR_CRUZA_DZ");
    Expression(g, "EXPRESION_ASUSTADO", kHero, "Asustado");
    CaughtSound(g, "START_CARTOON_SORPRENDE");
    g.Together("EXPRESION_ASUSTADO");
    g.Stop("GUARDIA2_GSTOP_VOLTEA", kGuard2, "Voltea", 10);
    g.Chain();
    g.Play("GUARDIA2_GPLAY_SE_PARA", kGuard2, "SePara");
    g.Manual();
    if (objTask* look = g.Stop("GUARDIA1_GSTOP_MIRA_VANTOR", kGuard1, "MiraVantor", 10))
        look->AddParent("EXPRESION_ASUSTADO");
    g.Chain();
    Beats(g, kGuard1,
          {{"GUARDIA1_GSTOP_SE_PARA", "SePara", 10},
           {"GUARDIA1_GPLAY_SE_PARA2", "SePara2", 0, true}});
    GuardShoots(g, {kGuard1,
                    "GUARDIA1",
                    true,
                    "TEXT_ALARMA",
                    T::GUARDIA1_ALARMA,
                    kHideAtHole,
                    kVantor,
                    {Hold, Line, Hide}});
}

// ---- The loss and the reset of both rooms ----

// A CONDITIONAL of one condition (else nothing) whose LUNCHER does the steps `body` writes.
template <class Body>
void IfThen(Steps& s, const char* parent, const std::string& name, const char* condition,
            Body body) {
    const std::string luncher = "LUNCHER_" + name;
    s.Together(parent);
    s.Decide(("DECIDE_" + name).c_str(), {{condition, luncher.c_str()}, {"ELSE", rooms::kNada}});
    s.Luncher(luncher.c_str());
    s.Together(luncher.c_str());
    body(s);
    s.Together(parent);
}

void TheLoss(const rooms::Room& room) {
    rooms::LoseRow row{kLoseFlow, {}, 30};
    static const char* const kFlags[] = {"PIERDE_TV_1", "PIERDE_TV_2", "PIERDE_TV_3", "PIERDE_TV_4",
                                         "PIERDE_TV_5", "PIERDE_TV_6", "PIERDE_TV_7", "PIERDE_TV_8",
                                         "PIERDE_TV_9", "PIERDE_TV_10"};
    static const char* const kLabels[] = {"Tv1", "Tv2", "Tv3", "Tv4", "Tv5",
                                          "Tv6", "Tv7", "Tv8", "Tv9", "Tv10"};
    for (int n = 0; n < 10; ++n) row.cases.push_back({kFlags[n], kLabels[n]});
    constexpr const char* kReset = "REINICIA_JUEGO";
    rooms::LoseFlow(room, row, [&](Steps& s) {
        // The magnet thrown in a catch comes back.
        s.Add("DECIDE_DEVUELVE_IMAN", "CONDITIONAL", "", "");
        if (objTask* decide = s.last()) {
            decide->AddCondition("HAVE@PIERDE_TV_10", "GANA_MAGNET");
            decide->AddCondition("HAVE@PIERDE_TV_9", "GANA_MAGNET_2");
            decide->AddCondition("ELSE", rooms::kNada);
        }
        s.Gain("GANA_MAGNET", "MAGNET");
        s.Manual();
        s.Gain("GANA_MAGNET_2", "MAGNET");
        s.Together(kReset);
        Enable(s);
        s.Show("MUESTRA_FLECHA_DERECHA_CUARTO_ESTATUA", "FLECHA_DERECHA_CUARTO_ESTATUA", true);
        s.Show("MUESTRA_FLECHA_IZQUIERDA", kLeft, true);
        s.Show("MUESTRA_DIRECCION_MIRAR_HUECO", "DIRECCION_MIRAR_HUECO", true);
        IfThen(s, kReset, "GUARDIA1_TV", "DONTHAVE@DERROTO_GUARDIA_1", [](Steps& b) {
            b.Stop("GUARDIA1_GSTOP_MIRA_TV", kGuard1, "MiraTV");
            b.Show("MUESTRA_GUARDIA1", kGuard1, true);
            b.Stop("TV_GSTOP_PRENDIDO", "TV", "Prendido");
        });
        IfThen(s, kReset, "AUX_TV", "DONTHAVE@DERROTO_GUARDIA_1",
               [](Steps& b) { b.Show("MUESTRA_AUX_TV", "AUX_TV", true); });
        IfThen(s, kReset, "GUARDIA2", "DONTHAVE@DERROTO_GUARDIA_2", [](Steps& b) {
            b.Stop("GUARDIA2_GSTOP_NORMAL", kGuard2, "Normal");
            b.Show("MUESTRA_GUARDIA2", kGuard2, true);
        });
        s.ClearFlag("DROP_ESCONDIO_ESTATUA", "ESCONDIO_ESTATUA");
        s.ClearFlag("DROP_APAGO_TV_CONTROL", "APAGO_TV_CONTROL");
        IfThen(s, kReset, "ESCONDE", "DONTHAVE@DERROTO_GUARDIA_1", [](Steps& b) {
            b.Show("MUESTRA_DIRECCION_ESCONDE_ESTATUA", "DIRECCION_ESCONDE_ESTATUA", true);
        });
        s.Show("MUESTRA_FLECHA_IZQUIERDA_CUARTO_ESTATUA", "FLECHA_IZQUIERDA_CUARTO_ESTATUA", true);
        s.Face("ORIENTA_RIGHT", Side::Right);
        s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
        // The hero at the hole was hidden by a catch seen from the statue room (the dart at the
        // wrong guards): the next look through the hole shows him again.
        s.Show("MUESTRA_VANTOR_CUARTO_TV", kVantor, true);
        Expression(s, "EXPRESION_NORMAL", kHero, "Normal");
        ClearExpression(s, "LIBERA_EXPRESION");
        IfThen(s, kReset, "GUARDIA3", "DONTHAVE@DERROTO_GUARDIA_3",
               [](Steps& b) { b.Stop("GUARDIA3_GSTOP_NORMAL", kGuard3, "Normal"); });
        // Guard 2 back on his chair as the set is: watching it lit with guard 1 at his post;
        // with guard 1 down the set stays dark, and he sits slumped with no light on his helmet.
        IfThen(s, kReset, "GUARDIA2_TV_PRENDIDA", "DONTHAVE@DERROTO_GUARDIA_1",
               [](Steps& b) { b.Stop("GUARDIA2_GSTOP_NORMAL_2", kGuard2, "Normal"); });
        IfThen(s, kReset, "GUARDIA2_TV_APAGADA", "HAVE@DERROTO_GUARDIA_1",
               [](Steps& b) { b.Stop("GUARDIA2_GSTOP_TV_APAGADO_2", kGuard2, "TvApagado"); });
        s.ChangeScene("A_CUARTO_ESTATUA", "CUARTO_ESTATUA", Side::Right);
        PutAt(s, "MUEVE_VANTOR_INICIO", "VANTOR_CUARTO_ESTATUA", "mcGuiaInicioVantor");
        // Caught in the statue room: guard 1 goes back to his chair.
        s.Add("DECIDE_REGRESA_GUARDIA", "CONDITIONAL", "", "");
        if (objTask* decide = s.last()) {
            decide->AddCondition("HAVE@PIERDE_TV_5", "MUEVE_GUARDIA_SALE");
            decide->AddCondition("HAVE@PIERDE_TV_6", "MUEVE_GUARDIA_SALE");
            decide->AddCondition("HAVE@PIERDE_TV_7", "MUEVE_GUARDIA_SALE");
            decide->AddCondition("ELSE", rooms::kNada);
        }
        PutAt(s, "MUEVE_GUARDIA_SALE", "GUARDIA1_CUARTO_ESTATUA", "mcGuiaGuardiaSaleConControl");
        s.Together("MUEVE_GUARDIA_SALE");
        FaceItem(s, "ORIENTA_GUARDIA_LEFT", "GUARDIA1_CUARTO_ESTATUA", Side::Left);
        s.Show("OCULTA_GUARDIA1_EN_PISO", kGuard1Down, false);
        GuardInto(s, "GUARDIA1_A_CUARTO_TV", kScene);
        s.Stop("GUARDIA1_CUARTO_ESTATUA_GSTOP_MIRA_TV", "GUARDIA1_CUARTO_ESTATUA", "MiraTV");
        // The remote laid on the statue room's floor comes back, unless guard 1 is down.
        s.Together(kReset);
        s.Add("DECIDE_DEVUELVE_CONTROL", "CONDITIONAL", "", "");
        if (objTask* decide = s.last()) {
            decide->AddCondition("HAVE@PUSO_CONTROL_TV_PISO;HAVE@DERROTO_GUARDIA_1", rooms::kNada);
            decide->AddCondition("HAVE@PUSO_CONTROL_TV_PISO", "GANA_CONTROL_TV_INV");
            decide->AddCondition("ELSE", rooms::kNada);
        }
        s.Gain("GANA_CONTROL_TV_INV", "CONTROL_TV_INV");
        s.Together("GANA_CONTROL_TV_INV");
        s.ClearFlag("DROP_PUSO_CONTROL_TV_PISO", "PUSO_CONTROL_TV_PISO");
        s.Show("OCULTA_CONTROL_EN_PISO", "CONTROL_EN_PISO", false);
        IfThen(s, kReset, "GUARDIA1_PISO", "HAVE@PIERDE_TV_9",
               [](Steps& b) { b.Show("OCULTA_GUARDIA1_EN_PISO_2", kGuard1Down, false); });
        IfThen(s, kReset, "GUARDIA2_PISO", "HAVE@PIERDE_TV_10", [](Steps& b) {
            b.Show("OCULTA_GUARDIA2_EN_PISO", kGuard2Down, false);
            b.Chain();
            b.Show("MUESTRA_GUARDIA2_2", kGuard2, true);
        });
        s.ClearFlag("DROP_MIRO_HUECO", "MIRO_HUECO");
        for (int n = 0; n < 10; ++n)
            s.ClearFlag(("DROP_" + std::string(kFlags[n])).c_str(), kFlags[n]);
    });
}

// ---- The room's items ----

// The right door. Guard 2 still up, the hero walks the whole way (the zone may catch him); the
// room clear, he is at the door at once. While the ventilation room has no hero to take over (its
// room not built), the door answers with a line and the hero stays.
void TheWayOn(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    objScene* next = Engine::FindScene("CUARTO_VENTILACION");
    if (!next || !next->Movie || !next->Movie->getChildByName("mcVantor")) {
        game::WriteLog(
            "WARNING: CUARTO_VENTILACION sin mcVantor: la puerta de CUARTO_TV no se abre");
        s.WalkToTarget("CAMINAR", Side::Right);
        s.Say("TEXT", T::PUERTA_ATASCADA);
        return;
    }
    s.Decide("DECIDE_DERROTO_GUARDIA_2",
             {{"HAVE@DERROTO_GUARDIA_2", "CAMINAR"}, {"ELSE", "CAMINAR_2"}});
    s.WalkToTarget("CAMINAR", Side::Right);
    s.Manual();
    if (objTask* walk = s.WalkToTarget("CAMINAR_2", Side::Right)) walk->DirectWalk = false;
    s.Manual();
    if (objTask* change = s.ChangeScene("A_CUARTO_VENTILACION", "CUARTO_VENTILACION", Side::Right,
                                        "mcFlechaIzquierda.mcTarget")) {
        change->AddFinishParent("CAMINAR");
        change->AddFinishParent("CAMINAR_2");
    }
}

// Built after every room's first tables, so that a game saved before keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom(kScene, "CuartoTv");
    if (!room.scene || !room.delay || !room.introFlow) return;
    room.scene->MultiCharacter = true;
    TheEntry(room);
    TheZone(room);
    // Art without the zone would stop the engine when the watcher is armed: the room then goes
    // without it, and says so.
    if (room.scene->Movie && room.scene->Movie->getChildByName("mcDangerZone"))
        rooms::DangerZone(room, {"CONTROL"});
    else
        game::WriteLog("WARNING: CUARTO_TV sin mcDangerZone: los guardias no vigilan el suelo");
    TheLoss(room);

    rooms::AddHero(room);
    rooms::AddProp("mcGuardia1", kGuard1);
    rooms::AddProp("mcControlTv", "CONTROL_TV");
    if (objItem* remote = rooms::AddItem("mcControlTvInv", "CONTROL_TV_INV", T::CONTROL_TV_INV))
        remote->AddFriend("MOUSE", "", "");
    // The set shows its programme from the start: its picture stands on "Prendido" (left to
    // run, it would switch itself off, with its sound, while the title shows).
    if (objItem* set = rooms::AddProp("mcTV", "TV"))
        if (rt::Clip* graph = set->Graph()) graph->gotoAndStop("Prendido");
    rooms::AddProp("mcGuardia3", kGuard3);
    rooms::AddProp("mcGuardia2", kGuard2);
    rooms::AddProp("mcGuardia1EnPiso", kGuard1Down);
    rooms::AddProp("mcGuardia2EnPiso", kGuard2Down);
    if (objItem* back = rooms::AddItem("mcDireccionVolverHueco", kBackFromHole, T::VOLVER_HUECO))
        LeaveTheHole(back);
    if (objItem* both = rooms::AddProp("mcAuxGuardia1y2", "AUX_GUARDIA1Y2")) {
        DartAtTheWrongGuards(both);
        NotReady(both);
    }
    if (objItem* three = rooms::AddProp("mcAuxGuardia3", "AUX_GUARDIA3")) {
        NotReady(three);
        DartAtGuardThree(three);
    }
    if (objItem* set = rooms::AddProp("mcAuxTV", "AUX_TV")) SwitchTheTelevisionOff(set);
    if (objItem* one = rooms::AddProp("mcAuxGuardia1", "AUX_GUARDIA1")) MagnetAtGuardOne(one);
    if (objItem* two = rooms::AddProp("mcAuxGuardia2", "AUX_GUARDIA2")) MagnetAtGuardTwo(two);
    if (objItem* wall = rooms::AddItem("mcAuxControlPared", "AUX_CONTROL_PARED", T::CONTROL_PARED))
        TakeTheRemote(wall);
    if (objItem* magnet = rooms::AddItem("mcImanPiso", "IMAN_PISO", T::IMAN_PISO))
        rooms::PickUp(magnet, {.side = Side::Right,
                               .hide = "IMAN_PISO",
                               .gains = {"MAGNET"},
                               .captionOf = nullptr,
                               .caption = std::nullopt});
    if (objItem* arrow = rooms::AddItem("mcFlechaIzquierda", kLeft, T::FLECHA_IZQUIERDA))
        rooms::ExitArrow(arrow,
                         {Side::Left, "CUARTO_ESTATUA", "mcFlechaDerecha.mcTarget", std::nullopt});
    if (objItem* arrow = rooms::AddItem("mcFlechaDerecha", kRight, T::FLECHA_DERECHA))
        TheWayOn(arrow);

    rooms::HideClips(room, {"mcFlechaIzquierda", "mcGuardia2EnPiso", "mcGuardia1EnPiso",
                            "mcDireccionVolverHueco", "mcAuxGuardia1y2", "mcDangerZone",
                            "mcFlechaDerecha", "mcImanPiso"});
    rooms::AddSortRule(kScene, "RULE_GUARDIA3",
                       {"AUX_TV", "AUX_GUARDIA3", "AUX_GUARDIA1Y2", "AUX_GUARDIA1", "AUX_GUARDIA2",
                        kGuard3, kGuard2Down, kGuard2, kLeft, kGuard1Down, kRight, kGuard1, "TV",
                        "CONTROL_TV", kBackFromHole});
}

}  // namespace

void ZQ_CuartoTvTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom(kScene, "CuartoTv");
    rooms::AnswerLater(room, &LaterAnswers);
}
