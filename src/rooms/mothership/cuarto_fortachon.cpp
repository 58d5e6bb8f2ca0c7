// CUARTO_FORTACHON: the strong alien's gym on the mothership, between the corridor (left) and the
// statue room (right). The alien guards the floor in front of him (his danger zone, armed on
// every entry from the corridor): a step into it, or a word with him, and he turns and fires his
// ray. The hero lays the cage trap on its spot, freezes the alien with the freeze gun (eight
// seconds of ice), pushes the block onto the trap and, within five seconds, closes the cage with
// the trap's remote. The eight seconds never run out during the push (the push is the timer's
// excluded flow, and stops it first). Four losses, one flow for the three strangling ones: the
// flags of the attempt choose the screen. Texts: cuarto_fortachon.texts.tsv.
#include <string>

#include "engine/engine.h"
#include "game/context.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_fortachon.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_fortachon;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kScene = "CUARTO_FORTACHON";
constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kVantor = "VANTOR_CUARTO_FORTACHON";
constexpr const char* kAlien = "FORTACHON_CUARTO_FORTACHON";
constexpr const char* kCage = "JAULA_FORTACHON";
constexpr const char* kSpot = "AUX_TRAMPA";
constexpr const char* kLaidTrap = "TRAMPA_ESCENA_FORTACHON";
constexpr const char* kLeft = "FLECHA_IZQUIERDA_CUARTO_FORTACHON";
constexpr const char* kRight = "FLECHA_DERECHA_CUARTO_FORTACHON";
constexpr const char* kDelay = "DELAY_CUARTO_FORTACHON";

objTask* Move(Steps& s, const char* id, const char* item, const char* guide) {
    objTask* move = s.Add(id, "MOVE", "ITEM", "");
    if (move) {
        move->ItemName = item;
        move->TargetMovieName = guide;
        move->MoveMode = "DIRECT";
    }
    return move;
}

objTask* Expression(Steps& s, const char* id, const char* item, const char* expression) {
    objTask* face = s.Add(id, "EXPRESSION", "", expression);
    if (face) face->ItemName = item;
    return face;
}

objTask* ClearExpression(Steps& s, const char* id) {
    objTask* clear = s.Add(id, "EXPRESSION", "CLEAR", "");
    if (clear) clear->CharacterName = kHero;
    return clear;
}

objTask* FaceAlien(Steps& s, const char* id, Side side, int framesAtEnd = 0) {
    objTask* face = s.Face(id, side);
    if (face) {
        face->ItemName = kAlien;
        face->FramesAtEnd = framesAtEnd;
    }
    return face;
}

objTask* Activate(Steps& s, const char* id, const char* clip) {
    return s.Add(id, "CHARACTER", "ACTIVATE", clip);
}

// The alien walks up to the hero and stops at a guide of the hero's clip (none: its mcTarget).
objTask* WalkUpToHero(Steps& s, const char* id, const char* walker, const char* guide) {
    objTask* walk = s.Add(id, "WALK", "CHARACTER", "");
    if (walk) {
        walk->CharacterMovieName = walker;
        walk->TargetMovieCharacter = "mcVantor";
        walk->MovieName = guide;
        walk->FaceAfterWalk = true;
        walk->FramesAtEnd = 0;
    }
    return walk;
}

objTask* Screen(Steps& s, const char* id, const char* label) {
    objTask* screen = s.Add(id, "SCREEN", "", "");
    if (screen) {
        screen->MovieName = "mcPerdiste";
        screen->FrameLabel = label;
    }
    return screen;
}

objTask* Fade(Steps& s, const char* id, const char* item) {
    objTask* fade = s.Add(id, "ITEM", "ALPHA", "100");
    if (fade) {
        fade->ItemName = item;
        fade->AlphaMode = "TWEEN";
        fade->AlphaFrom = 100;
        fade->AlphaTo = 0;
        fade->TweenFrames = 10;
    }
    return fade;
}

objTask* Launch(Steps& s, const char* id, const char* flow) {
    return s.Launch(id, kDelay, flow);
}

// The trap laid in a strangling is given back with its flag dropped: one LUNCHER that does both.
// `n` tells the copies of the two branches of the flow apart.
void GiveTheTrapBack(Steps& s, const std::string& n) {
    const std::string luncher = "LUNCHER_DEVUELVE_TRAMPA" + n;
    s.Decide(("DECIDE_DEVUELVE_TRAMPA" + n).c_str(),
             {{"HAVE@PUSO_TRAMPA_FORTACHON", luncher.c_str()}, {"ELSE", rooms::kNada}});
    s.Manual();
    s.Luncher(luncher.c_str());
    s.Together(luncher.c_str());
    s.ClearFlag(("DROP_PUSO_TRAMPA_FORTACHON" + n).c_str(), "PUSO_TRAMPA_FORTACHON");
    s.Gain(("GANA_TRAMPA" + n).c_str(), "TRAMPA");
}

// The test start: the freeze gun of the hangar, the corridor's trap and its remote.
void StartKit(const rooms::Room& room) {
    rooms::StartKit(room, {"CONTROL_TRAMPA", "PISTOLA_ALIENIGENA_INV", "TRAMPA"});
    rooms::LaunchEntryFlow(room);
}

// ---- The delay item's flows ----

// The alien broke the ice: a push without the trap under the block, or a timer ran out. Pushed,
// the block lies on the trap spot and the cage clip draws him breaking out there; frozen in
// place, he breaks out where he stands. Either way he walks up and strangles the hero; behind
// the screen the room is put back, and the trap laid (if it was) returns to the bar.
void TheStrangling(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_FORTACHON_CONGELA"));
    s.Decide("DECIDE_EMPUJO_FORTACHON", {{"HAVE@EMPUJO_FORTACHON", "BEGIN"}, {"ELSE", "DUMMY_2"}});
    // Pushed.
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.Show("MUESTRA_JAULA_FORTACHON", kCage, true);
    s.Show("OCULTA_FORTACHON", kAlien, false);
    s.Play("JAULA_FORTACHON_GPLAY_ROMPE_HIELO_LIBRE", kCage, "RompeHieloLibre", 10);
    Expression(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    s.Together("JAULA_FORTACHON_GPLAY_ROMPE_HIELO_LIBRE");
    s.Show("MUESTRA_FORTACHON", kAlien, true);
    s.Show("OCULTA_JAULA_FORTACHON", kCage, false);
    Move(s, "MUEVE_FORTACHON_TRAMPA", kAlien, "mcGuiaMounstroTrampa");
    FaceAlien(s, "ORIENTA_FORTACHON_RIGHT", Side::Right);
    s.Chain();
    WalkUpToHero(s, "CAMINAR_FORTACHON", "mcFortachon", "");
    s.Play("FORTACHON_GPLAY_AHORCA", kAlien, "Ahorca");
    s.Together("FORTACHON_GPLAY_AHORCA");
    s.Show("OCULTA_VANTOR", kVantor, false);
    s.Play("FORTACHON_GPLAY_AHORCA2", kAlien, "Ahorca2", 10);
    s.Chain();
    s.Begin("REINICIA_JUEGO_2");
    s.Together("REINICIA_JUEGO_2");
    s.Decide("DECIDE_PUSO_TRAMPA_FORTACHON",
             {{"HAVE@PUSO_TRAMPA_FORTACHON", "SCREEN_PERDISTE_3"}, {"ELSE", "SCREEN_PERDISTE_2"}});
    s.Manual();
    Screen(s, "SCREEN_PERDISTE_3", "FortachonAhorca3");
    s.Manual();
    Screen(s, "SCREEN_PERDISTE_2", "FortachonAhorca2");
    s.Together("REINICIA_JUEGO_2");
    s.Show("MUESTRA_VANTOR", kVantor, true);
    s.Show("MUESTRA_FORTACHON_2", kAlien, true);
    Move(s, "MUEVE_FORTACHON_INICIO", kAlien, "mcGuiaRayoMounstro");
    Expression(s, "EXPRESION_NORMAL", kVantor, "Normal");
    Move(s, "MUEVE_VANTOR_INICIO", kHero, "mcGuiaStart");
    s.Face("ORIENTA_RIGHT", Side::Right);
    ClearExpression(s, "LIBERA_EXPRESION");
    s.ClearFlag("DROP_EMPUJO_FORTACHON", "EMPUJO_FORTACHON");
    s.Show("MUESTRA_FLECHA_IZQUIERDA", kLeft, true);
    GiveTheTrapBack(s, "");
    s.Together("REINICIA_JUEGO_2");
    s.Show("OCULTA_TRAMPA_ESCENA_FORTACHON", kLaidTrap, false);
    s.ClearFlag("DROP_CONGELO_FORTACHON", "CONGELO_FORTACHON");
    s.Face("ORIENTA_RIGHT_2", Side::Right);
    FaceAlien(s, "ORIENTA_FORTACHON_LEFT", Side::Left);
    s.Stop("FORTACHON_GSTOP_PARADA_INICIAL", kAlien, "ParadaInicial");
    s.Manual();
    if (objTask* again = s.Luncher("LUNCHER")) {
        again->AddFinishParent("SCREEN_PERDISTE_2");
        again->AddFinishParent("SCREEN_PERDISTE_3");
    }
    s.Together("LUNCHER");
    s.SetFlag("ADD_ACTIVA_CHECKZONE_FORTACHON", "ACTIVA_CHECKZONE_FORTACHON");
    s.Add("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "");

    // Frozen in place.
    s.Manual();
    s.Begin("DUMMY_2");
    s.Together("DUMMY_2");
    s.Play("FORTACHON_GPLAY_ROMPE_HIELO", kAlien, "RompeHielo", 10);
    Expression(s, "EXPRESION_ASUSTADO_2", kHero, "Asustado");
    s.Chain();
    s.Manual();
    if (objTask* turn = FaceAlien(s, "ORIENTA_FORTACHON_RIGHT_2", Side::Right, 10))
        turn->AddParent("FORTACHON_GPLAY_ROMPE_HIELO");
    WalkUpToHero(s, "CAMINAR_FORTACHON_2", "mcFortachon", "mcGuiaAhorca");
    s.Play("FORTACHON_GPLAY_AHORCA_3", kAlien, "Ahorca");
    s.Together("FORTACHON_GPLAY_AHORCA_3");
    s.Show("OCULTA_VANTOR_2", kVantor, false);
    s.Play("FORTACHON_GPLAY_AHORCA2_2", kAlien, "Ahorca2", 10);
    s.Chain();
    s.Begin("REINICIA_JUEGO");
    s.Together("REINICIA_JUEGO");
    Screen(s, "SCREEN_PERDISTE", "FortachonAhorca");
    Expression(s, "EXPRESION_NORMAL_2", kVantor, "Normal");
    Move(s, "MUEVE_FORTACHON_INICIO_2", kAlien, "mcGuiaRayoMounstro");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    FaceAlien(s, "ORIENTA_FORTACHON_LEFT_2", Side::Left);
    s.Stop("FORTACHON_GSTOP_PARADA_INICIAL_2", kAlien, "ParadaInicial");
    Move(s, "MUEVE_VANTOR_INICIO_2", kHero, "mcGuiaStart");
    ClearExpression(s, "LIBERA_EXPRESION_2");
    s.Face("ORIENTA_RIGHT_3", Side::Right);
    s.Show("MUESTRA_VANTOR_2", kVantor, true);
    s.Show("MUESTRA_FLECHA_IZQUIERDA_2", kLeft, true);
    s.Show("OCULTA_TRAMPA_ESCENA_FORTACHON_2", kLaidTrap, false);
    GiveTheTrapBack(s, "_2");
    s.Together("REINICIA_JUEGO");
    s.ClearFlag("DROP_CONGELO_FORTACHON_2", "CONGELO_FORTACHON");
    s.Manual();
    if (objTask* sound = s.Add("REACTIVA_SONIDO_2", "SCENE", "RESUME_SOUND", ""))
        sound->AddParent("SCREEN_PERDISTE");
    s.Manual();
    if (objTask* zone = s.SetFlag("ADD_ACTIVA_CHECKZONE_FORTACHON_2", "ACTIVA_CHECKZONE_FORTACHON"))
        zone->AddParent("SCREEN_PERDISTE");
}

// The push: the hero shoves the frozen alien across the floor onto the trap spot.
void ThePush(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_DESLIZA_FORTACHON"));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_DESACTIVA_TIMER_FORTACHON_CONGELA", "DESACTIVA_TIMER_FORTACHON_CONGELA");
    s.SetFlag("ADD_EMPUJO_FORTACHON", "EMPUJO_FORTACHON");
    s.Walk("CAMINAR_EMPUJA_HIELO", "mcGuiaEmpujaHielo", Side::Right);
    s.Together("CAMINAR_EMPUJA_HIELO");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Play("FORTACHON_GPLAY_EMPUJA1", kAlien, "Empuja1");
    s.Together("FORTACHON_GPLAY_EMPUJA1");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    Move(s, "MUEVE_CURRENT_CHARACTER_EMPUJA_HIELO2", kHero, "mcGuiaEmpujaHielo2");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Play("FORTACHON_GPLAY_EMPUJA2", kAlien, "Empuja2");
    s.Chain();
    s.Decide("DECIDE_PUSO_TRAMPA_FORTACHON",
             {{"HAVE@PUSO_TRAMPA_FORTACHON", "ADD_ACTIVA_TIMER"}, {"ELSE", "DELAY_ATRAPA"}});
    s.Manual();
    s.SetFlag("ADD_ACTIVA_TIMER", "ACTIVA_TIMER_TRAMPA_FORTACHON");
    s.Manual();
    Launch(s, "DELAY_ATRAPA", "DELAY_ATRAPA_FORTACHON_CONGELA");
}

// Caught in the zone or after a word with him: he turns, walks up to the hero and fires.
void TheRay(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_FORTACHON"));
    s.Begin();
    s.Together("BEGIN");
    // The zone goes quiet while he deals with the hero: walking up to him, the alien crosses
    // it himself (he is the one steered then), which would start this flow over. The reset arms
    // it again once the screen is closed.
    s.SetFlag("ADD_DESACTIVA_CHECKZONE_FORTACHON", "DESACTIVA_CHECKZONE_FORTACHON");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Show("OCULTA_FLECHA_IZQUIERDA", kLeft, false);
    if (objTask* sting = s.PlaySound("START_CARTOON_SORPRENDE", "cartoon_sorprende"))
        sting->StopAllSounds = false;
    s.Play("FORTACHON_GPLAY_VOLTEA", kAlien, "Voltea", 10);
    Expression(s, "EXPRESION_ASUSTADO", kHero, "Asustado");
    s.Chain();
    s.Manual();
    if (objTask* control = Activate(s, "ACTIVA_FORTACHON", "mcFortachon"))
        control->AddParent("FORTACHON_GPLAY_VOLTEA");
    WalkUpToHero(s, "CAMINAR_FORTACHON", "", "mcGuiaRayoMounstro");
    s.Play("FORTACHON_GPLAY_DISPARA_RAYO", kAlien, "DisparaRayo");
    s.Together("FORTACHON_GPLAY_DISPARA_RAYO");
    s.Stop("FORTACHON_GSTOP_DISPARA_RAYO2", kAlien, "DisparaRayo2", 20);
    s.Show("OCULTA_VANTOR", kVantor, false);
    s.Chain();
    s.Manual();
    if (objTask* reset = s.Begin("REINICIA_JUEGO"))
        reset->AddParent("FORTACHON_GSTOP_DISPARA_RAYO2");
    s.Together("REINICIA_JUEGO");
    Screen(s, "SCREEN_PERDISTE", "FortachonDispara");
    FaceAlien(s, "ORIENTA_FORTACHON_LEFT", Side::Left);
    s.Stop("FORTACHON_GSTOP_PARADA_INICIAL", kAlien, "ParadaInicial");
    s.Show("MUESTRA_VANTOR", kVantor, true);
    Move(s, "MUEVE_FORTACHON_INICIO", kAlien, "mcGuiaRayoMounstro");
    Activate(s, "ACTIVA_VANTOR", "mcVantor");
    Expression(s, "EXPRESION_NORMAL", kVantor, "Normal");
    Move(s, "MUEVE_VANTOR_INICIO", kHero, "mcGuiaStart");
    s.Face("ORIENTA_RIGHT_2", Side::Right);
    ClearExpression(s, "LIBERA_EXPRESION");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    s.Show("MUESTRA_FLECHA_IZQUIERDA", kLeft, true);
    s.Manual();
    if (objTask* sound = s.Add("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", ""))
        sound->AddParent("SCREEN_PERDISTE");
    s.Manual();
    if (objTask* zone = s.SetFlag("ADD_ACTIVA_CHECKZONE_FORTACHON", "ACTIVA_CHECKZONE_FORTACHON"))
        zone->AddParent("SCREEN_PERDISTE");
}

// Entering from the corridor: the zone armed and the alien on guard, facing the door; once he is
// caged, only the change of scene.
void TheEntry(const rooms::Room& room) {
    Steps s(room.introFlow, "LUNCHER");
    s.Decide("DECIDE_DERROTO_FORTACHON",
             {{"HAVE@DERROTO_FORTACHON", "A_CUARTO_FORTACHON"}, {"ELSE", "ADD_ACTIVA_CHECKZONE"}});
    s.Manual();
    s.ChangeScene("A_CUARTO_FORTACHON", kScene, Side::Right, "mcFlechaIzquierda.mcTarget");
    s.Manual();
    s.SetFlag("ADD_ACTIVA_CHECKZONE", "ACTIVA_CHECKZONE_FORTACHON");
    s.Together("ADD_ACTIVA_CHECKZONE");
    FaceAlien(s, "ORIENTA_FORTACHON_LEFT", Side::Left);
    s.Stop("FORTACHON_GSTOP_PARADA_INICIAL", kAlien, "ParadaInicial");
    Expression(s, "EXPRESION_NORMAL", kHero, "Normal");
    s.ChangeScene("A_CUARTO_FORTACHON_2", kScene, Side::Right, "mcFlechaIzquierda.mcTarget");
}

// ---- The room's items ----

// A click on the alien: frozen, the push; unfrozen, a greeting he takes badly; pushed, nothing.
void ClickTheAlien(objItem* alien) {
    Steps s(alien->AddFriend("MOUSE", "", ""));
    s.Decide("DECIDE_CONGELO_FORTACHON", {{"HAVE@EMPUJO_FORTACHON", rooms::kNada},
                                          {"HAVE@CONGELO_FORTACHON", "DELAY_DESLIZA"},
                                          {"ELSE", "TEXT"}});
    s.Manual();
    Launch(s, "DELAY_DESLIZA", "DELAY_DESLIZA_FORTACHON");
    s.Manual();
    s.Say("TEXT", T::SALUDO);
    Launch(s, "DELAY_ATRAPA", "DELAY_ATRAPA_FORTACHON");
}

// The freeze gun on the alien, fired from outside his zone.
void FreezeTheAlien(objItem* alien) {
    Steps s(alien->AddFriend("PISTOLA_ALIENIGENA_INV", "", ""));
    s.Decide("DECIDE_CONGELO_FORTACHON",
             {{"HAVE@CONGELO_FORTACHON", rooms::kNada}, {"ELSE", "BEGIN"}});
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_FLECHA_IZQUIERDA", kLeft, false);
    s.Walk("CAMINAR_DISPARA", "mcGuiaDisparaRayoCongela", Side::Right);
    s.Chain();
    s.Stop("CHAR_GSTOP_DISPARA_RAYO_FORTACHON", kHero, "DisparaRayoFortachon", 10);
    s.Play("FORTACHON_GPLAY_CONGELA", kAlien, "Congela", 10);
    s.Together("FORTACHON_GPLAY_CONGELA");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.SetFlag("ADD_ACTIVA_TIMER_FORTACHON_CONGELA", "ACTIVA_TIMER_FORTACHON_CONGELA");
    s.SetFlag("ADD_DESACTIVA_CHECKZONE_FORTACHON", "DESACTIVA_CHECKZONE_FORTACHON");
    s.SetFlag("ADD_CONGELO_FORTACHON", "CONGELO_FORTACHON");
}

// The trap laid on its spot, before or after the freeze, as long as the block has not moved.
void LayTheTrap(objItem* spot) {
    Steps s(spot->AddFriend("TRAMPA", "", ""));
    s.Decide("DECIDE_EMPUJO_FORTACHON",
             {{"HAVE@EMPUJO_FORTACHON", "TEXT"}, {"ELSE", "CAMINAR_TRAMPA"}});
    s.Manual();
    s.Say("TEXT", T::NO_LEVANTAR);
    s.Manual();
    if (objTask* walk = s.Add("CAMINAR_TRAMPA", "WALK", "ITEM", "")) {
        walk->ItemName = kLaidTrap;
        walk->Position = rooms::Word(Side::Right);
    }
    s.Stop("CHAR_GSTOP_AGACHA_PERFIL", kHero, "AgachaPerfil", 10);
    s.Together("CHAR_GSTOP_AGACHA_PERFIL");
    s.Show("MUESTRA_TRAMPA_ESCENA_FORTACHON", kLaidTrap, true);
    s.Lose("PIERDE_TRAMPA", "TRAMPA");
    s.SetFlag("ADD_PUSO_TRAMPA_FORTACHON", "PUSO_TRAMPA_FORTACHON");
    s.Face("ORIENTA_RIGHT", Side::Right);
}

// The remote on the laid trap once the block lies on it: the cage closes, he breaks the ice but
// stays caught, cage and trap fade away, and the way on opens. The freeze gun is spent.
void CloseTheCage(objItem* trap) {
    Steps s(trap->AddFriend("CONTROL_TRAMPA", "", ""));
    s.Decide("DECIDE_EMPUJO_FORTACHON", {{"HAVE@DERROTO_FORTACHON", rooms::kNada},
                                         {"HAVE@EMPUJO_FORTACHON", "BEGIN"},
                                         {"ELSE", "TEXT"}});
    s.Manual();
    if (objTask* line = s.Say("TEXT", T::ANTES_CONTROL)) line->Position = rooms::Word(Side::Front);
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_DESACTIVA_TIMER_TRAMPA_FORTACHON", "DESACTIVA_TIMER_TRAMPA_FORTACHON");
    s.Walk("CAMINAR_CONTROL", "mcGuiaEmpujaHielo2", Side::Right);
    s.Chain();
    s.Stop("CHAR_GSTOP_USA_CONTROL1", kHero, "UsaControl1", 10);
    s.Play("CHAR_GPLAY_USA_CONTROL2", kHero, "UsaControl2", 10);
    s.Together("CHAR_GPLAY_USA_CONTROL2");
    s.Show("OCULTA_FORTACHON", kAlien, false);
    s.Show("MUESTRA_JAULA_FORTACHON", kCage, true);
    s.Play("JAULA_FORTACHON_GPLAY_ATRAPA_JAULA", kCage, "AtrapaJaula", 10);
    s.Stop("CHAR_GSTOP_USA_CONTROL3", kHero, "UsaControl3");
    s.Chain();
    s.Manual();
    if (objTask* turn = s.Face("ORIENTA_RIGHT", Side::Right)) {
        turn->FramesAtEnd = 8;
        turn->AddParent("JAULA_FORTACHON_GPLAY_ATRAPA_JAULA");
    }
    s.Play("JAULA_FORTACHON_GPLAY_ROMPE_HIELO_ATRAPADO", kCage, "RompeHieloAtrapado", 10);
    s.Together("JAULA_FORTACHON_GPLAY_ROMPE_HIELO_ATRAPADO");
    Fade(s, "JAULA_FORTACHON_ALPHA", kCage);
    Fade(s, "TRAMPA_ESCENA_FORTACHON_ALPHA", kLaidTrap);
    s.Chain();
    s.Manual();
    if (objTask* hide = s.Show("OCULTA_JAULA_FORTACHON", kCage, false))
        hide->AddParent("JAULA_FORTACHON_ALPHA");
    s.Manual();
    if (objTask* hide = s.Show("OCULTA_TRAMPA_ESCENA_FORTACHON", kLaidTrap, false))
        hide->AddParent("TRAMPA_ESCENA_FORTACHON_ALPHA");
    s.Together("OCULTA_JAULA_FORTACHON");
    s.SetFlag("ADD_DERROTO_FORTACHON", "DERROTO_FORTACHON");
    s.Say("TEXT_TRIUNFO", T::TRIUNFO, {.skippable = false});
    s.Manual();
    if (objTask* line = s.Add("OCULTA_LINEA_FORTACHON", "MOVIE", "VISIBLE", "false")) {
        line->MovieName = "mcAlarma.mcLineaFortachon";
        line->AddParent("ADD_DERROTO_FORTACHON");
    }
    s.Together("TEXT_TRIUNFO");
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Show("OCULTA_AUX_TRAMPA", kSpot, false);
    s.Stop("CHAR_GSTOP_DISPARA_RAYO_FORTACHON", kHero, "DisparaRayoFortachon", 25);
    s.Chain();
    s.Say("TEXT_PISTOLA", T::PISTOLA_VACIA, {.skippable = false});
    s.Together("TEXT_PISTOLA");
    s.Face("ORIENTA_LEFT_2", Side::Left);
    s.Lose("PIERDE_PISTOLA_ALIENIGENA_INV", "PISTOLA_ALIENIGENA_INV");
    s.Lose("PIERDE_CONTROL_TRAMPA", "CONTROL_TRAMPA");
    s.Show("MUESTRA_FLECHA_IZQUIERDA", kLeft, true);
    s.Show("MUESTRA_FLECHA_DERECHA", kRight, true);
}

void LaterAnswers();

}  // namespace

// The room's own items only: the rest is built in the later pass below, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoFortachonTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom(kScene, "CuartoFortachon");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

void LaterAnswers() {
    // The entry flow was made with the room's first tables, as a LUNCHER fan-out: its own steps
    // hang from that LUNCHER.
    const rooms::Room room = rooms::ResumeRoom(kScene, "CuartoFortachon");
    if (!room.scene || !room.delay || !room.startFlow || !room.introFlow) return;
    StartKit(room);
    TheStrangling(room);
    ThePush(room);
    TheRay(room);
    if (objTask* timer = rooms::TimedThreat(room, {"FORTACHON_CONGELA", 8}))
        timer->SetExcludedFlows("DELAY_DESLIZA_FORTACHON");
    if (objTask* timer = rooms::TimedThreat(room, {"TRAMPA_FORTACHON", 5}))
        timer->FriendToLunch = "DELAY_ATRAPA_FORTACHON_CONGELA";
    // Art without the zone (a broken or stand-in room clip) would stop the engine when the
    // watcher is armed: the room then goes without it, and says so.
    if (room.scene->Movie && room.scene->Movie->getChildByName("mcDangerZone")) {
        if (objTask* zone = rooms::DangerZone(room, {"FORTACHON"}))
            zone->FriendToLunch = "DELAY_ATRAPA_FORTACHON";
    } else {
        game::WriteLog("WARNING: CUARTO_FORTACHON sin mcDangerZone: el fortachón no vigila");
    }
    TheEntry(room);

    rooms::AddHero(room);
    if (objItem* alien = rooms::AddItem("mcFortachon", kAlien, T::FORTACHON_CAPTION)) {
        ClickTheAlien(alien);
        FreezeTheAlien(alien);
    }
    if (objItem* cage = rooms::AddProp("mcJaulaFortachon", kCage))
        rooms::Disguise(cage, {{"mcGraph.mcTrampaFortachonAux", "HAVE@PUSO_TRAMPA_FORTACHON"}});
    if (objItem* spot = rooms::AddProp("mcAuxTrampa", kSpot)) LayTheTrap(spot);
    if (objItem* trap = rooms::AddItem("mcTrampaEscenaFortachon", kLaidTrap, T::TRAMPA_ESCENA)) {
        trap->DisableMouse();
        CloseTheCage(trap);
    }
    if (objItem* arrow = rooms::AddItem("mcFlechaIzquierda", kLeft, T::FLECHA_IZQUIERDA_CAPTION))
        rooms::ExitArrow(arrow, {Side::Left, "CUARTO_PREVIO_FORTACHON", "mcFlechaDerecha.mcTarget",
                                 std::nullopt});
    if (objItem* arrow = rooms::AddItem("mcFlechaDerecha", kRight, T::FLECHA_DERECHA_CAPTION))
        rooms::ExitArrow(
            arrow, {Side::Right, "CUARTO_ESTATUA", "mcFlechaIzquierda.mcTarget", std::nullopt});

    rooms::HideClips(room, {"mcJaulaFortachon", "mcTrampaEscenaFortachon", "mcGuiaMounstroTrampa",
                            "mcGuiaEmpujaHielo2", "mcGuiaEmpujaHielo", "mcGuiaDisparaRayoCongela",
                            "mcGuiaRayoMounstro", "mcFlechaDerecha"});
}

}  // namespace
