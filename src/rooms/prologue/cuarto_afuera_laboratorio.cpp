// CUARTO_AFUERA_LABORATORIO: the yard in front of Murkel's laboratory, where two robot dogs lie
// before the gate. The hero may not set foot on the ground in front of them (their danger zone,
// watched during every walk). He stands a barrel in the yard, climbs it, shoots the plunger on
// its rope to the pole by the gate with the loaded crossbow, and slides along the rope hanging
// from the bent bar; from there fifteen seconds run while he presses the keypad with a twig and
// types the gate's code, which the yard chose for this game and shows on its notice board
// (clips/code_rooms.h). Three ways to lose: the dogs' zone, a wrong code (or the keypad closed)
// and the time. The first visit gives the alarm clock and the joke box. Texts:
// cuarto_afuera_laboratorio.texts.tsv.
#include <string>
#include <tuple>

#include "game/context.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_afuera_laboratorio.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_afuera_laboratorio;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kDelay = "DELAY_CUARTO_AFUERA_LABORATORIO";
constexpr const char* kPerro1 = "PERRO_LABORATORIO1";
constexpr const char* kPerro2 = "PERRO_LABORATORIO2";
constexpr const char* kPoste = "POSTE_AFUERA_LABORATORIO";
constexpr const char* kPuerta = "PUERTA_LABORATORIO";
constexpr const char* kBarril = "BARRIL_LABORATORIO";
constexpr const char* kArriba = "DIRECCION_ARRIBA_BARRIL";
constexpr const char* kAbajo = "DIRECCION_BAJA_BARRIL";

objTask* Expression(Steps& s, const char* id, const char* expression) {
    objTask* face = s.Add(id, "EXPRESSION", "", expression);
    if (face) face->ItemName = kHero;
    return face;
}

objTask* Backward(Steps& s, const char* id, const char* item, bool on) {
    objTask* task = s.Add(id, "ITEM", "ALWAYS_BACKWARD", on ? "true" : "false");
    if (task) task->ItemName = item;
    return task;
}

objTask* Base(Steps& s, const char* id, bool blocked) {
    objTask* task = s.Add(id, "ITEM", blocked ? "BLOCK_BASE" : "UNBLOCK_BASE", "");
    if (task) task->ItemName = kPoste;
    return task;
}

// The test start: what the jungle and the Washington rooms would have given. The crossbow comes
// loaded, as the jungle hands it over, so that a game begun here can finish the yard.
void StartKit(const rooms::Room& room) {
    Steps s = rooms::StartKit(room, {"DESATORADOR_INV", "FIERRO_VINV", "BARRIL_INV",
                                     "BALLESTA_CARGADA", "RAMA_ARBOL_INV", "SOGA_INV"});
    rooms::LaunchEntryFlow(room);
    for (const char* flag : {"PUSO_CLAVE_CORRECTA_LABORATORIO", "AGARRO_FLOR_ANACONDA",
                             "PICO_MOSQUITO_KALVEX", "CARGO_BALLESTA"})
        s.SetFlag((std::string("ADD_") + flag).c_str(), flag);
}

// ---- The delay item's flows ----

// The dogs woke up: the first one runs to the hero wherever he stands and jumps him.
void TheDogsCatch(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_PERROS"));
    s.Begin();
    s.Together("BEGIN");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.SetFlag("ADD_PIERDE_AFUERA_LABORATORIO_1", "PIERDE_AFUERA_LABORATORIO_1");
    s.SetFlag("ADD_DESACTIVA_CHECKZONE_PERROS", "DESACTIVA_CHECKZONE_PERROS");
    s.BlockInput("", "");
    Expression(s, "EXPRESION_ASUSTADO", "Asustado");
    if (objTask* sting = s.PlaySound("START_CARTOON_SORPRENDE", "cartoon_sorprende"))
        sting->StopAllSounds = false;
    s.Stop("PERRO_LABORATORIO1_GSTOP_DESPIERTA", kPerro1, "Despierta", 10);
    s.Stop("PERRO_LABORATORIO2_GSTOP_DESPIERTA", kPerro2, "Despierta");
    s.Chain();
    s.Manual();
    if (objTask* run = s.Stop("PERRO_LABORATORIO1_GSTOP_CORRE", kPerro1, "Corre"))
        run->AddParent("PERRO_LABORATORIO1_GSTOP_DESPIERTA");
    if (objTask* chase = s.Add("MUEVE_PERRO_LABORATORIO1_INICIO_VANTOR", "MOVE", "ITEM", "")) {
        chase->ItemName = kPerro1;
        chase->MoveMode = "TWEEN";
        chase->TweenFrames = 15;
        chase->TargetMovieName = "mcVantor.mcGuiaInternaPerro1";
    }
    s.Play("PERRO_LABORATORIO1_GPLAY_SALTA", kPerro1, "Salta");
    s.Together("PERRO_LABORATORIO1_GPLAY_SALTA");
    s.Play("PERRO_LABORATORIO1_GPLAY_SALTA2", kPerro1, "Salta2");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Chain();
    s.Manual();
    if (objTask* loss = s.Launch("DELAY_PIERDE", kDelay, "DELAY_CUARTO_AFUERA_LABORATORIO_PIERDE"))
        loss->AddParent("PERRO_LABORATORIO1_GPLAY_SALTA2");
}

// The fall from the rope, after a wrong code or the time: the hero drops by the gate and the
// second dog gets up and bites.
void TheFall(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_CUARTO_AFUERA_LABORATORIO_CAE_SOGA"));
    s.Begin();
    s.Together("BEGIN");
    s.BlockInput("", "");
    s.Play("CHAR_GPLAY_CAE_SOGA_POSTE", kHero, "CaeSogaPoste");
    s.Chain();
    s.Together("CHAR_GPLAY_CAE_SOGA_POSTE");
    s.Play("POSTE_AFUERA_LABORATORIO_GPLAY_CAE_SOGA_ATASCADOR2", kPoste, "CaeSogaAtascador2");
    s.Stop("CHAR_GSTOP_CAE_SOGA_POSTE2", kHero, "CaeSogaPoste2");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_CAE_SOGA", kHero, "mcGuiaCaeSoga");
    s.Together("CHAR_GSTOP_CAE_SOGA_POSTE2");
    s.Stop("PERRO_LABORATORIO2_GSTOP_SE_LEVANTA", kPerro2, "SeLevanta", 15);
    s.Stop("PERRO_LABORATORIO1_GSTOP_PARADO2", kPerro1, "Parado2");
    s.Together("PERRO_LABORATORIO2_GSTOP_SE_LEVANTA");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Play("PERRO_LABORATORIO2_GPLAY_ATACA", kPerro2, "Ataca");
    s.Together("PERRO_LABORATORIO2_GPLAY_ATACA");
    s.Stop("PERRO_LABORATORIO1_GSTOP_VOLTEA", kPerro1, "Voltea");
    s.Launch("DELAY_PIERDE", kDelay, "DELAY_CUARTO_AFUERA_LABORATORIO_PIERDE");
}

// The countdown ran out.
void TimeIsUp(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_FIERRO"));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_PIERDE_AFUERA_LABORATORIO_3", "PIERDE_AFUERA_LABORATORIO_3");
    s.Launch("DELAY_CAE_SOGA", kDelay, "DELAY_CUARTO_AFUERA_LABORATORIO_CAE_SOGA");
}

// A loss: its screen; behind it the hero and the dogs back at their places, the barrel and the
// rope kept, the bar given back after a fall (the hero climbs and slides again), the dogs' zone
// armed again, and every flag of the attempt dropped, the climb's among them.
void TheLoss(const rooms::Room& room) {
    rooms::LoseFlow(
        room,
        {"DELAY_CUARTO_AFUERA_LABORATORIO_PIERDE",
         {{"PIERDE_AFUERA_LABORATORIO_1", "AfueraLaboratorio1"},
          {"PIERDE_AFUERA_LABORATORIO_2", "AfueraLaboratorio2"},
          {"PIERDE_AFUERA_LABORATORIO_3", "AfueraLaboratorio3"}},
         30},
        [](Steps& s) {
            s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
            Backward(s, "BARRIL_LABORATORIO_ALWAYS_BACKWARD", kBarril, false);
            if (objTask* clear = s.Add("LIBERA_EXPRESION", "EXPRESSION", "CLEAR", ""))
                clear->CharacterName = kHero;
            Expression(s, "EXPRESION_NORMAL", "Normal");
            s.Face("ORIENTA_RIGHT", Side::Right);
            s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
            s.MoveDirect("MUEVE_CURRENT_CHARACTER_INICIO_VANTOR", kHero, "mcGuiaInicioVantor");
            s.Stop("PERRO_LABORATORIO1_GSTOP_NORMAL", kPerro1, "Normal");
            s.Stop("PERRO_LABORATORIO2_GSTOP_NORMAL", kPerro2, "Normal");
            s.MoveDirect("MUEVE_PERRO_LABORATORIO1_INICIO_PERRO1", kPerro1, "mcGuiaInicioPerro1");
            s.MoveDirect("MUEVE_PERRO_LABORATORIO2_INICIO_PERRO2", kPerro2, "mcGuiaInicioPerro2");
            s.SetFlag("ADD_ACTIVA_CHECKZONE_PERROS", "ACTIVA_CHECKZONE_PERROS");
            s.Decide("DECIDE_PUSO_BARRIL_AFUERA_LABORATORIO",
                     {{"HAVE@PUSO_BARRIL_AFUERA_LABORATORIO", "MUESTRA_DIRECCION_ARRIBA_BARRIL"},
                      {"ELSE", rooms::kNada}});
            s.Manual();
            s.Show("MUESTRA_DIRECCION_ARRIBA_BARRIL", kArriba, true);
            s.Together("REINICIA_JUEGO");
            s.Decide("DECIDE_ATO_SOGA_POSTE",
                     {{"HAVE@ATO_SOGA_POSTE", "POSTE_AFUERA_LABORATORIO_GSTOP_CON_SOGA"},
                      {"ELSE", "POSTE_AFUERA_LABORATORIO_GSTOP_NORMAL"}});
            s.Manual();
            s.Stop("POSTE_AFUERA_LABORATORIO_GSTOP_CON_SOGA", kPoste, "ConSoga");
            s.Manual();
            s.Stop("POSTE_AFUERA_LABORATORIO_GSTOP_NORMAL", kPoste, "Normal");
            s.Together("REINICIA_JUEGO");
            s.Decide("DECIDE_PIERDE_AFUERA_LABORATORIO_2",
                     {{"HAVE@PIERDE_AFUERA_LABORATORIO_2", "GANA_FIERRO_VINV"},
                      {"HAVE@PIERDE_AFUERA_LABORATORIO_3", "GANA_FIERRO_VINV"},
                      {"ELSE", rooms::kNada}});
            s.Manual();
            s.Gain("GANA_FIERRO_VINV", "FIERRO_VINV");
            s.Together("GANA_FIERRO_VINV");
            s.ClearFlag("DROP_DESLIZO_SOGA_FIERRO", "DESLIZO_SOGA_FIERRO");
            Backward(s, "PUERTA_LABORATORIO_ALWAYS_BACKWARD", kPuerta, false);
            Backward(s, "POSTE_AFUERA_LABORATORIO_ALWAYS_BACKWARD", kPoste, false);
            s.Together("REINICIA_JUEGO");
            for (const char* flag :
                 {"ACTIVO_TIEMPO_1_LABORATORIO", "PIERDE_AFUERA_LABORATORIO_1",
                  "PIERDE_AFUERA_LABORATORIO_2", "PIERDE_AFUERA_LABORATORIO_3",
                  // The hero is on the ground again: the climb's flag goes with the rest.
                  "SUBIO_BARRIL_AFUERA_LABORATORIO"})
                s.ClearFlag((std::string("DROP_") + flag).c_str(), flag);
        });
}

// ---- The yard's items ----

// The barrel stood up right of the hero's spot: its spot closes, the up arrow shows.
void PlaceTheBarrel(objItem* spot) {
    Steps s(spot->AddFriend("BARRIL_INV", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_BARRIL", "AUX_BARRIL", false);
    s.Lose("PIERDE_BARRIL_INV", "BARRIL_INV");
    s.SetFlag("ADD_PUSO_BARRIL_AFUERA_LABORATORIO", "PUSO_BARRIL_AFUERA_LABORATORIO");
    s.Walk("CAMINAR_SUBE_BARRIL", "mcGuiaSubeBarril", Side::Right);
    s.Chain();
    s.Stop("AGACHA_PERFIL", kHero, "AgachaPerfil", 10);
    s.Together("AGACHA_PERFIL");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Show("MUESTRA_BARRIL_LABORATORIO", kBarril, true);
    s.Show("MUESTRA_DIRECCION_ARRIBA_BARRIL", kArriba, true);
}

// Up on the barrel: no walking; only the down arrow takes clicks, and the crossbow's spot (or,
// once the rope is tied, the bar's) takes drops.
void ClimbUp(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_SUBIO_BARRIL_AFUERA_LABORATORIO", "SUBIO_BARRIL_AFUERA_LABORATORIO");
    s.Walk("CAMINAR_SUBE_BARRIL0", "mcGuiaAuxiliarBarril", Side::Back);
    Base(s, "FREE_BASE_POSTE_AFUERA_LABORATORIO", false);
    s.Show("OCULTA_DIRECCION_ARRIBA_BARRIL", kArriba, false);
    s.BlockInput(kAbajo, "AUX_BALLESTA;AUX_FIERRO_V");
    s.Chain();
    s.Manual();
    if (objTask* walk = s.Walk("CAMINAR_SUBE_BARRIL", "mcGuiaSubeBarril", Side::Right))
        walk->AddParent("CAMINAR_SUBE_BARRIL0");
    s.Play("CHAR_GPLAY_SUBE_BARRIL", kHero, "SubeBarril");
    s.Together("CHAR_GPLAY_SUBE_BARRIL");
    Backward(s, "BARRIL_LABORATORIO_ALWAYS_BACKWARD", kBarril, true);
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_SE_DESLIZA", kHero, "mcGuiaSeDesliza");
    s.Show("MUESTRA_DIRECCION_BAJA_BARRIL", kAbajo, true);
    s.Decide("DECIDE_ATO_SOGA_POSTE", {{"DONTHAVE@ATO_SOGA_POSTE", "MUESTRA_AUX_BALLESTA"},
                                       {"DONTHAVE@DESLIZO_SOGA_FIERRO", "MUESTRA_AUX_FIERRO_V"},
                                       {"ELSE", rooms::kNada}});
    s.Manual();
    if (objTask* block = Base(s, "BLOCK_BASE_POSTE_AFUERA_LABORATORIO", true))
        block->AddParent("MUEVE_CURRENT_CHARACTER_SE_DESLIZA");
    s.Manual();
    s.Show("MUESTRA_AUX_BALLESTA", "AUX_BALLESTA", true);
    s.Manual();
    s.Show("MUESTRA_AUX_FIERRO_V", "AUX_FIERRO_V", true);
}

void ClimbDown(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_SUBE_BARRIL_2", kHero, "mcGuiaSubeBarril");
    s.Show("OCULTA_AUX_FIERRO_V", "AUX_FIERRO_V", false);
    s.ClearFlag("DROP_SUBIO_BARRIL_AFUERA_LABORATORIO", "SUBIO_BARRIL_AFUERA_LABORATORIO");
    s.Show("OCULTA_DIRECCION_BAJA_BARRIL", kAbajo, false);
    s.Play("CHAR_GPLAY_BAJA_BARRIL", kHero, "BajaBarril");
    s.Together("CHAR_GPLAY_BAJA_BARRIL");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_SUBE_BARRIL", kHero, "mcGuiaSubeBarril");
    Backward(s, "BARRIL_LABORATORIO_ALWAYS_BACKWARD", kBarril, false);
    s.Together("ORIENTA_RIGHT");
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
    s.Show("MUESTRA_DIRECCION_ARRIBA_BARRIL", kArriba, true);
    s.Together("MUEVE_CURRENT_CHARACTER_SUBE_BARRIL");
    Base(s, "FREE_BASE_POSTE_AFUERA_LABORATORIO", false);
    if (objTask* walk = s.Walk("CAMINAR_BAJA_BARRIL", "mcGuiaAuxiliarBarril", Side::Right))
        walk->FreeTargetPointIfBlocked = true;
    s.Chain();
    Base(s, "BLOCK_BASE_POSTE_AFUERA_LABORATORIO", true);
}

// The loaded crossbow from the barrel: the plunger sticks to the pole and the rope is tied.
void ShootTheRope(objItem* spot) {
    Steps s(spot->AddFriend("BALLESTA_CARGADA", "", ""));
    s.Decide(
        "DECIDE_SUBIO_BARRIL_AFUERA_LABORATORIO",
        {{"HAVE@SUBIO_BARRIL_AFUERA_LABORATORIO", "DECIDE_CARGO_BALLESTA"}, {"ELSE", "PANEL_2"}});
    s.Manual();
    s.Say("PANEL_2", T::NO_DESDE_ABAJO);
    s.Manual();
    s.Decide("DECIDE_CARGO_BALLESTA", {{"HAVE@CARGO_BALLESTA", "BEGIN"}, {"ELSE", "TEXT"}});
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.Lose("PIERDE_BALLESTA_CARGADA", "BALLESTA_CARGADA");
    s.Show("OCULTA_DIRECCION_BAJA_BARRIL", kAbajo, false);
    s.Show("OCULTA_AUX_BALLESTA", "AUX_BALLESTA", false);
    s.Lose("PIERDE_SOGA_DESATORADOR", "SOGA_DESATORADOR");
    s.SetFlag("ADD_ATO_SOGA_POSTE", "ATO_SOGA_POSTE");
    s.Play("CHAR_GPLAY_DISPARA_BALLESTA", kHero, "DisparaBallesta");
    s.Together("CHAR_GPLAY_DISPARA_BALLESTA");
    Backward(s, "POSTE_AFUERA_LABORATORIO_ALWAYS_BACKWARD", kPoste, true);
    s.Play("CHAR_GPLAY_ATA_SOGA_POSTE", kHero, "AtaSogaPoste");
    s.Together("CHAR_GPLAY_ATA_SOGA_POSTE");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_SE_DESLIZA", kHero, "mcGuiaSeDesliza");
    s.Face("ORIENTA_RIGHT", Side::Right);
    Backward(s, "POSTE_AFUERA_LABORATORIO_ALWAYS_BACKWARD_2", kPoste, false);
    s.Stop("POSTE_AFUERA_LABORATORIO_GSTOP_CON_SOGA", kPoste, "ConSoga");
    s.Show("MUESTRA_DIRECCION_BAJA_BARRIL", kAbajo, true);
    s.Show("MUESTRA_AUX_FIERRO_V", "AUX_FIERRO_V", true);
    s.Manual();
    s.Say("TEXT", T::NO_CARGADA);
    Steps(spot->AddFriend("SOGA_INV", "", "")).Say("TEXT", T::SOGA_NO_FUNCIONA);
    Steps(spot->AddFriend("DESATORADOR_INV", "", "")).Say("TEXT", T::DESATORADOR_NO_FUNCIONA);
}

// The bent bar over the rope: the slide over the dogs to the gate, and the fifteen seconds.
void SlideOver(objItem* spot) {
    Steps s(spot->AddFriend("FIERRO_VINV", "", ""));
    s.Decide("DECIDE_AGARRO_FLOR_ANACONDA",
             {{"HAVE@AGARRO_FLOR_ANACONDA;HAVE@PICO_MOSQUITO_KALVEX", "BEGIN"},
              {"DONTHAVE@AGARRO_FLOR_ANACONDA", "PANEL_FLOR"},
              {"DONTHAVE@PICO_MOSQUITO_KALVEX", "PANEL_SANGRE"},
              {"ELSE", rooms::kNada}});
    s.Manual();
    s.Say("PANEL_FLOR", T::SIN_FLOR);
    s.Manual();
    s.Say("PANEL_SANGRE", T::SIN_SANGRE);
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    Backward(s, "PUERTA_LABORATORIO_ALWAYS_BACKWARD", kPuerta, true);
    Backward(s, "POSTE_AFUERA_LABORATORIO_ALWAYS_BACKWARD", kPoste, true);
    s.Show("OCULTA_DIRECCION_BAJA_BARRIL", kAbajo, false);
    s.SetFlag("ADD_DESLIZO_SOGA_FIERRO", "DESLIZO_SOGA_FIERRO");
    s.Show("OCULTA_AUX_FIERRO_V", "AUX_FIERRO_V", false);
    s.Lose("PIERDE_FIERRO_VINV", "FIERRO_VINV");
    s.Stop("POSTE_AFUERA_LABORATORIO_GSTOP_NORMAL", kPoste, "Normal");
    s.Play("CHAR_GPLAY_DESLIZA_SOGA_POSTE", kHero, "DeslizaSogaPoste");
    s.Together("CHAR_GPLAY_DESLIZA_SOGA_POSTE");
    s.SetFlag("ADD_ACTIVA_TIMER_FIERRO", "ACTIVA_TIMER_FIERRO");
    s.SetFlag("ADD_ACTIVO_TIEMPO_1_LABORATORIO", "ACTIVO_TIEMPO_1_LABORATORIO");
    s.BlockInput("AUX_TECLADO", "AUX_TECLADO");
}

// The keypad clicked: across the dogs the hero has no hand free; from the ground he walks to
// it, through the dogs' zone.
void PressTheKeypad(objItem* keypad) {
    Steps s(keypad->AddFriend("MOUSE", "", ""));
    s.Decide("DECIDE_ACTIVO_TIEMPO_1_LABORATORIO",
             {{"HAVE@ACTIVO_TIEMPO_1_LABORATORIO", "TEXT"}, {"ELSE", "CAMINAR_CAE_SOGA"}});
    s.Manual();
    if (objTask* foot = s.Say("TEXT", T::CON_EL_PIE)) foot->DeltaX = 500;
    s.Manual();
    s.Walk("CAMINAR_CAE_SOGA", "mcGuiaCaeSoga", Side::Back);
}

// The twig on the keypad from across the dogs: the code typed on the keypad screen. The right
// one opens the gate and the hero walks into the laboratory; anything else, or the screen
// closed, and he falls.
void TypeTheCode(objItem* keypad) {
    Steps s(keypad->AddFriend("RAMA_ARBOL_INV", "", ""));
    s.Decide("DECIDE_DESLIZO_SOGA_FIERRO",
             {{"HAVE@DESLIZO_SOGA_FIERRO", "BEGIN"}, {"ELSE", "CAMINAR_CAE_SOGA"}});
    s.Manual();
    s.Walk("CAMINAR_CAE_SOGA", "mcGuiaCaeSoga", Side::Right);
    s.Manual();
    s.Begin();
    s.Play("CHAR_GPLAY_MARCA_TABLERO", kHero, "MarcaTablero");
    if (objTask* screen = s.Add("SCREEN_TECLADO", "SCREEN", "", "")) {
        screen->MovieName = "mcIngresoCodigo";
        screen->FrameLabel = "Teclado";
    }
    s.Decide("DECIDE_CLAVE_INGRESADA",
             {{"DYNVAR@CLAVE_INGRESADA=Main.Root.mcCuartoAfueraLaboratorio.mcSolucionPerros2",
               "DUMMY_3"},
              {"ELSE", "DUMMY_2"}});
    s.Manual();
    s.Begin("DUMMY_2");
    s.Together("DUMMY_2");
    s.SetFlag("ADD_PIERDE_AFUERA_LABORATORIO_2", "PIERDE_AFUERA_LABORATORIO_2");
    s.SetFlag("ADD_DESACTIVA_TIMER_FIERRO", "DESACTIVA_TIMER_FIERRO");
    s.Launch("DELAY_CAE_SOGA", kDelay, "DELAY_CUARTO_AFUERA_LABORATORIO_CAE_SOGA");
    s.Manual();
    s.Begin("DUMMY_3");
    s.Together("DUMMY_3");
    s.SetFlag("ADD_DESACTIVA_TIMER_FIERRO_2", "DESACTIVA_TIMER_FIERRO");
    s.SetFlag("ADD_DERROTO_PERROS_LABORATORIO", "DERROTO_PERROS_LABORATORIO");
    s.Play("CHAR_GPLAY_ENTRA_LABORATORIO", kHero, "EntraLaboratorio");
    s.Gain("GANA_PLUNGER", "PLUNGER");
    s.Lose("PIERDE_DESATORADOR_INV", "DESATORADOR_INV");
    s.Lose("PIERDE_RAMA_ARBOL_INV", "RAMA_ARBOL_INV");
    s.Together("CHAR_GPLAY_ENTRA_LABORATORIO");
    s.Stop("POSTE_AFUERA_LABORATORIO_GSTOP_PALO_PISO", kPoste, "PaloPiso");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_ADENTRO_LABORATORIO", kHero, "mcGuiaAdentroLaboratorio");
    s.Stop("PUERTA_LABORATORIO_GSTOP_ABIERTA", kPuerta, "Abierta");
    if (objTask* mask = s.Add("ACTIVA_VANTOR_MASK_PUERTA_LABORATORIO", "MASK", "START", "mcVantor"))
        mask->MovieName = "mcMaskPuertaLaboratorio";
    s.Walk("CAMINAR_CAMINA_LABORATORIO", "mcGuiaCaminaLaboratorio", Side::Right);
    s.Chain();
    s.Add("DESACTIVA_MASK_VANTOR", "MASK", "END", "mcVantor");
    s.Together("DESACTIVA_MASK_VANTOR");
    Backward(s, "POSTE_AFUERA_LABORATORIO_ALWAYS_BACKWARD", kPoste, false);
    Backward(s, "PUERTA_LABORATORIO_ALWAYS_BACKWARD", kPuerta, false);
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_LABORATORIO", "DELAY_CUARTO_LABORATORIO_INTRO");
}

void LaterAnswers();

}  // namespace

// The room's own items only: the rest is built in the later pass below, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoAfueraLaboratorioTasks::InitTasks() {
    const rooms::Room room =
        rooms::BeginRoom("CUARTO_AFUERA_LABORATORIO", "CuartoAfueraLaboratorio");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

void LaterAnswers() {
    const rooms::Room room =
        rooms::ResumeRoom("CUARTO_AFUERA_LABORATORIO", "CuartoAfueraLaboratorio");
    if (!room.scene || !room.delay || !room.startFlow) return;
    StartKit(room);
    TheFall(room);
    TheDogsCatch(room);
    // Watched from the first frame in the yard, during walks too. Art without the zone (a broken
    // or stand-in room clip) would stop the engine when the watcher is armed: the yard then goes
    // without it, and says so.
    if (room.scene->Movie && room.scene->Movie->getChildByName("mcDangerZone")) {
        if (objTask* zone = rooms::DangerZone(room, {"PERROS"})) zone->AutoStart = true;
    } else {
        game::WriteLog(
            "WARNING: CUARTO_AFUERA_LABORATORIO sin mcDangerZone: los perros no vigilan");
    }
    TimeIsUp(room);
    rooms::TimedThreat(room, {"FIERRO", 15});
    TheLoss(room);

    rooms::AddHero(room);
    for (const auto& [clip, id, caption] :
         {std::tuple{"mcBarrilInv", "BARRIL_INV", T::BARRIL_INV},
          std::tuple{"mcSogaDesatorador", "SOGA_DESATORADOR", T::SOGA_DESATORADOR}})
        if (objItem* carried = rooms::AddItem(clip, id, caption))
            carried->AddFriend("MOUSE", "", "");
    if (objItem* spot = rooms::AddProp("mcAuxBarril", "AUX_BARRIL")) PlaceTheBarrel(spot);
    if (objItem* spot = rooms::AddProp("mcAuxFierroV", "AUX_FIERRO_V")) SlideOver(spot);
    if (objItem* bar = rooms::AddItem("mcFierroVInv", "FIERRO_VINV", T::FIERRO_VINV))
        bar->AddFriend("MOUSE", "", "");
    if (objItem* keypad = rooms::AddSilentItem("mcAuxTeclado", "AUX_TECLADO")) {
        PressTheKeypad(keypad);
        TypeTheCode(keypad);
    }
    rooms::AddProp("mcPuertaLaboratorio", kPuerta);
    rooms::AddProp("mcPerroLaboratorio1", kPerro1);
    rooms::AddProp("mcPerroLaboratorio2", kPerro2);
    rooms::AddProp("mcPosteAfueraLaboratorio", kPoste);
    if (objItem* twig = rooms::AddItem("mcRamaArbolInv", "RAMA_ARBOL_INV", T::RAMA_ARBOL_INV))
        twig->AddFriend("MOUSE", "", "");
    rooms::AddProp("mcBarrilLaboratorio", kBarril);
    if (objItem* up = rooms::AddSilentItem("mcDireccionArribaBarril", kArriba)) ClimbUp(up);
    if (objItem* down = rooms::AddSilentItem("mcDireccionBajaBarril", kAbajo)) ClimbDown(down);
    if (objItem* spot = rooms::AddProp("mcAuxBallesta", "AUX_BALLESTA")) ShootTheRope(spot);
    if (objItem* box = rooms::AddSilentItem("mcCajaLazoInv", "CAJA_LAZO_INV"))
        rooms::PickUp(box, {.walk = "CAMINAR",
                            .guide = nullptr,
                            .side = Side::Back,
                            .reach = rooms::Reach::AgachaEspalda,
                            .flag = nullptr,
                            .hide = nullptr,
                            .gains = {"CAJA_LAZO_INV", "FIERRO_VINV", "RAMA_ARBOL_INV"},
                            .captionOf = "CAJA_LAZO_INV",
                            .caption = T::CAJA_LAZO_INV});
    if (objItem* clock = rooms::AddSilentItem("mcReloj", "RELOJ"))
        rooms::PickUp(clock, {.walk = "CAMINAR",
                              .guide = nullptr,
                              .side = Side::Left,
                              .reach = rooms::Reach::AgachaPerfil,
                              .flag = nullptr,
                              .hide = nullptr,
                              .gains = {"RELOJ"},
                              .captionOf = "RELOJ",
                              .caption = T::RELOJ});
    // The way back leads to no room: the hero walks to the edge and says why he stays.
    if (objItem* arrow = rooms::AddSilentItem("mcFlechaIzquierda",
                                              "FLECHA_IZQUIERDA_CUARTO_AFUERA_LABORATORIO")) {
        Steps s(arrow->AddFriend("MOUSE", "", ""));
        s.WalkToTarget("CAMINAR", Side::Left);
        s.Say("TEXT", T::FLECHA_IZQUIERDA);
    }

    rooms::HideClips(room, {"mcAuxFierroV", "mcBarrilLaboratorio", "mcDireccionArribaBarril",
                            "mcDireccionBajaBarril", "mcMaskPuertaLaboratorio"});
    rooms::AddSortRule("CUARTO_AFUERA_LABORATORIO", "RULE_PERRO_LABORATORIO1",
                       {"AUX_BALLESTA", "AUX_TECLADO", "AUX_FIERRO_V", "AUX_BARRIL", kPerro1,
                        "FLECHA_IZQUIERDA_CUARTO_AFUERA_LABORATORIO", kAbajo, kPoste, kBarril,
                        kArriba, kPerro2, kPuerta});

    // What can be clicked says what it is under the pointer.
    rooms::SetCaptions(
        room.scene, {
                        {"AUX_TECLADO", T::TECLADO_CAPTION},
                        {kArriba, T::SUBE_BARRIL_CAPTION},
                        {kAbajo, T::BAJA_BARRIL_CAPTION},
                        {"FLECHA_IZQUIERDA_CUARTO_AFUERA_LABORATORIO", T::FLECHA_IZQUIERDA_CAPTION},
                        {"CAJA_LAZO_INV", T::CAJA_CAPTION},
                        {"RELOJ", T::RELOJ_CAPTION},
                    });
}

}  // namespace
