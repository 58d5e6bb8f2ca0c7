// CUARTO_OVAL: the president's office. Its opening is the recording Murkel shows in the prologue:
// an adviser in a human mask drugs President Kalvex with a chocolate, hides him under the carpet,
// reports to the alien leader by hologram from the desk and puts on the president's face; then
// the prologue takes the story back. In free play the hero comes in hiding from the back passage
// for the mosquito's bite, and the game ends here; the ending comes with the return to Earth.
// Texts: cuarto_oval.texts.tsv.
#include "rooms/texts/cuarto_oval.h"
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

namespace T = rooms::texts::cuarto_oval;
using rooms::Side;
using rooms::Steps;

constexpr const char* kKalvex = "KALVEX_CUARTO_OVAL";
constexpr const char* kAlien = "ALIEN_CUARTO_OVAL";
constexpr const char* kDesk = "ESCRITORIO_OVAL";
constexpr const char* kCarpet = "ALFOMBRA_OVAL";

objTask* MoveTo(Steps& s, const char* id, const char* item, const char* guide) {
    objTask* t = s.Add(id, "MOVE", "ITEM", "");
    if (t) {
        t->ItemName = item;
        t->MoveMode = "DIRECT";
        t->TargetMovieName = guide;
    }
    return t;
}

objTask* Forward(Steps& s, const char* id, const char* item, bool on) {
    objTask* t = s.Add(id, "ITEM", "ALWAYS_FORWARD", on ? "true" : "false");
    if (t) t->ItemName = item;
    return t;
}

objTask* Turn(Steps& s, const char* id, const char* character, Side side) {
    objTask* t = s.Face(id, side);
    if (t) t->CharacterName = character;
    return t;
}

// A walk of another character than the hero, to a guide of this room.
objTask* WalkOf(Steps& s, const char* id, const char* clip, const char* guide, Side side) {
    objTask* t = s.Walk(id, guide, side);
    if (t) t->CharacterMovieName = clip;
    return t;
}

objTask* Line(Steps& s, const char* id, const char* speaker, rooms::TextId text,
              double deltaY = 0) {
    objTask* t = s.Say(id, text);
    if (t) {
        t->ItemName = speaker;
        if (deltaY != 0) t->DeltaY = deltaY;
    }
    return t;
}

objTask* Talk(Steps& s, const char* id) {
    objTask* t = s.Add(id, "TALK", "", id);
    if (t) {
        t->LockDialog = true;
        t->PlayVoices = false;
    }
    return t;
}

// Seated at the desk the adviser's head is higher in his clip than his balloon's anchor allows
// for: his own lines rise so as not to cover his face.
constexpr double kSeatedBalloonY = -40;

// The player can neither walk, nor open the scene's menu, nor drag the scene's items; the
// inventory stays open.
objTask* CutSceneLock(Steps& s, const char* id) {
    objTask* t = s.Add(id, "MOUSE_STATE", "DISABLED", "");
    if (t) {
        t->WalkBlocked = true;
        t->MenuSceneBlocked = true;
        t->SceneDragBlocked = true;
        t->InventoryBlocked = false;
        t->InventoryDragBlocked = false;
    }
    return t;
}

// The opening, as the recording on Murkel's screen.
void IntroFlow(const rooms::Room& room) {
    Steps s(room.introFlow);
    // Block INICIO_9 starts it as the president's delighted question shows.
    s.Manual();
    if (objTask* t = s.Add("EXPRESION_ALEGRE", "EXPRESSION", "", "Alegre")) t->ItemName = kKalvex;

    // The first step is the LUNCHER the room was first built with.
    s.Together("LUNCHER");
    MoveTo(s, "MUEVE_VANTOR_CUARTO_OVAL_KALVEX", "VANTOR_CUARTO_OVAL", "mcGuiaKalvex");
    s.ChangeScene("A_CUARTO_OVAL", "CUARTO_OVAL");
    CutSceneLock(s, "BLOQUEA_MOUSE");
    s.SetFlag("ADD_PUSO_MASCARA_HUMANO", "PUSO_MASCARA_HUMANO");
    MoveTo(s, "MUEVE_KALVEX_INICIO", kKalvex, "mcGuiaInicioKalvex");
    MoveTo(s, "MUEVE_ALIEN_INICIO", kAlien, "mcGuiaInicioAlien");
    Forward(s, "KALVEX_ALWAYS_FORWARD", kKalvex, true);
    s.Stop("KALVEX_GSTOP_LEE_REVISTA", kKalvex, "LeeRevista");

    // The president's morning; the adviser comes in.
    s.Together("A_CUARTO_OVAL");
    s.Begin("DUMMY_1", 10);
    s.Chain();
    Line(s, "KALVEX_DIA", kKalvex, T::KALVEX_DIA);
    Line(s, "KALVEX_NOTICIAS", kKalvex, T::KALVEX_NOTICIAS);
    WalkOf(s, "CAMINAR_ALIEN_ENTRA", "mcAlien", "mcGuiaEntraAlien", Side::Left);
    Line(s, "ALIEN_SALUDA", kAlien, T::ALIEN_SALUDA);
    s.Play("KALVEX_GPLAY_VOLTEA_ALIEN", kKalvex, "VolteaAlien");
    Talk(s, "INICIO_3");

    // The chocolate.
    s.Play("ALIEN_GPLAY_DA_CHOCOLATE", kAlien, "DaChocolate");
    s.Play("KALVEX_GPLAY_RECIBE_CHOCOLATE", kKalvex, "RecibeChocolate");
    s.Together("KALVEX_GPLAY_RECIBE_CHOCOLATE");
    s.Play("ALIEN_GPLAY_DA_CHOCOLATE2", kAlien, "DaChocolate2");
    s.Play("KALVEX_GPLAY_RECIBE_CHOCOLATE2", kKalvex, "RecibeChocolate2");
    s.Chain();
    Line(s, "KALVEX_SABOR", kKalvex, T::KALVEX_SABOR);
    s.Play("ALIEN_GPLAY_SACA_MASCARA", kAlien, "SacaMascara");
    s.Together("ALIEN_GPLAY_SACA_MASCARA");
    s.ClearFlag("DEL_PUSO_MASCARA_HUMANO", "PUSO_MASCARA_HUMANO");
    Line(s, "ALIEN_INGREDIENTES", kAlien, T::ALIEN_INGREDIENTES);
    s.Chain();
    Line(s, "KALVEX_QUE_PASA", kKalvex, T::KALVEX_QUE_PASA, 30);

    // He falls asleep.
    s.Together("KALVEX_QUE_PASA");
    Forward(s, "KALVEX_ALWAYS_FORWARD_FALSE", kKalvex, false);
    Forward(s, "ALIEN_ALWAYS_FORWARD", kAlien, true);
    s.Play("KALVEX_GPLAY_CAE_DORMIDO", kKalvex, "CaeDormido");
    s.Together("KALVEX_GPLAY_CAE_DORMIDO");
    Forward(s, "ALIEN_ALWAYS_FORWARD_FALSE", kAlien, false);
    s.Stop("KALVEX_GSTOP_CAE_DORMIDO2", kKalvex, "CaeDormido2", 25);
    s.Together("KALVEX_GSTOP_CAE_DORMIDO2");
    if (objTask* t = s.Add("EXPRESION_MALEVOLO", "EXPRESSION", "PERMANENT", "Malevolo"))
        t->CharacterName = kAlien;
    Line(s, "ALIEN_TRAMPA", kAlien, T::ALIEN_TRAMPA);

    // Under the carpet with him.
    s.Chain();
    WalkOf(s, "CAMINAR_ALIEN_ALFOMBRA", "mcAlien", "mcGuiaAlfombra", Side::Left);
    s.Together("CAMINAR_ALIEN_ALFOMBRA");
    s.Show("OCULTA_ALFOMBRA", kCarpet, false);
    s.Play("ALIEN_GPLAY_LEVANTA_ALFOMBRA", kAlien, "LevantaAlfombra");
    s.Together("ALIEN_GPLAY_LEVANTA_ALFOMBRA");
    s.Play("ALIEN_GPLAY_JALA_KALVEX", kAlien, "JalaKalvex");
    s.Show("OCULTA_KALVEX", kKalvex, false);
    s.Chain();
    MoveTo(s, "MUEVE_KALVEX_GUIA", kKalvex, "mcGuiaKalvex");
    s.Together("ALIEN_GPLAY_JALA_KALVEX");
    Turn(s, "ALIEN_ORIENTA_LEFT", kAlien, Side::Left);
    s.Show("MUESTRA_ALFOMBRA_LEVANTADA", kCarpet, true);
    s.Stop("ALFOMBRA_GSTOP_LEVANTADA", kCarpet, "Levantada");
    s.Chain();
    WalkOf(s, "CAMINAR_ALIEN_BAJA_ALFOMBRA", "mcAlien", "mcGuiaBajaAlfombra", Side::Right);
    s.Together("CAMINAR_ALIEN_BAJA_ALFOMBRA");
    s.Show("OCULTA_ALFOMBRA_2", kCarpet, false);
    Turn(s, "ALIEN_ORIENTA_LEFT_2", kAlien, Side::Left);
    s.Play("ALIEN_GPLAY_BAJA_ALFOMBRA", kAlien, "BajaAlfombra");
    s.Together("ALIEN_GPLAY_BAJA_ALFOMBRA");
    s.Show("MUESTRA_ALFOMBRA", kCarpet, true);
    s.Stop("ALFOMBRA_GSTOP_NORMAL", kCarpet, "Normal");
    if (objTask* t = s.Add("ALFOMBRA_UNBLOCK_BASE", "ITEM", "UNBLOCK_BASE", ""))
        t->ItemName = kCarpet;
    Turn(s, "ALIEN_ORIENTA_RIGHT", kAlien, Side::Right);

    // To the desk, and the call to the leader.
    s.Chain();
    MoveTo(s, "MUEVE_KALVEX_GUIA_2", kKalvex, "mcGuiaKalvex");
    WalkOf(s, "CAMINAR_ALIEN_AUXILIAR", "mcAlien", "mcGuiaAuxiliar", Side::Right);
    if (objTask* t =
            WalkOf(s, "CAMINAR_ALIEN_ESCRITORIO", "mcAlien", "mcGuiaSientaEscritorio", Side::Left))
        t->FreeTargetPointIfBlocked = true;
    s.Together("CAMINAR_ALIEN_ESCRITORIO");
    MoveTo(s, "MUEVE_ALIEN_ESCRITORIO", kAlien, "mcGuiaSientaEscritorio");
    s.Show("OCULTA_ESCRITORIO", kDesk, false);
    s.Play("ALIEN_GPLAY_SIENTA_ESCRITORIO", kAlien, "SientaEscritorio");
    s.Chain();
    Line(s, "ALIEN_CONTACTA", kAlien, T::ALIEN_CONTACTA, kSeatedBalloonY);
    s.Play("ALIEN_GPLAY_SIENTA_ESCRITORIO2", kAlien, "SientaEscritorio2");
    Talk(s, "HOLOGRAMA_1");

    // The president's face.
    s.Play("ALIEN_GPLAY_CIERRA_LASER", kAlien, "CierraLaser");
    s.Play("ALIEN_GPLAY_GUARDA_DISCO", kAlien, "GuardaDisco");
    Line(s, "ALIEN_SE_DISFRAZA", kAlien, T::ALIEN_SE_DISFRAZA, kSeatedBalloonY);
    s.Play("ALIEN_GPLAY_PONE_MASCARA_KALVEX", kAlien, "PoneMascaraKalvex");
    s.SetFlag("ADD_PUSO_MASCARA_KALVEX", "PUSO_MASCARA_KALVEX");
    s.Launch("DELAY_INTRO_2", "DELAY_CUARTO_INICIO", "DELAY_CUARTO_INICIO_INTRO_2");
}

// The drone's remote dropped on the target while the hero hides: the drone flies off, bites the
// impostor for a drop of his blood and comes back; the hero slips out to the back passage, and
// the front's exit flow takes him out to the park.
void TheBite(objItem* target) {
    Steps s(target->AddFriend("CONTROL_INV", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_TIRA_MOSQUITO", "AUX_TIRA_MOSQUITO", false);
    s.SetFlag("ADD_SOLTO_MOSQUITO_OVAL", "SOLTO_MOSQUITO_OVAL");
    Forward(s, "VANTOR_ALWAYS_FORWARD", rooms::kCurrentCharacter, true);
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Play("VANTOR_GPLAY_SUELTA_MOSQUITO", rooms::kCurrentCharacter, "SueltaMosquito");
    s.GraphLabel("CONTROL_INV_GLABEL_BLOOD", "CONTROL_INV", "Blood");
    s.Info("CAMBIA_INFO", "CONTROL_INV", T::CONTROL_SANGRE);
    s.Together("VANTOR_GPLAY_SUELTA_MOSQUITO");
    s.SetFlag("ADD_PICO_MOSQUITO_KALVEX", "PICO_MOSQUITO_KALVEX");
    s.Play("VANTOR_GPLAY_SUELTA_MOSQUITO2", rooms::kCurrentCharacter, "SueltaMosquito2", 15);
    s.Together("VANTOR_GPLAY_SUELTA_MOSQUITO2");
    s.ClearFlag("DROP_SOLTO_MOSQUITO_OVAL", "SOLTO_MOSQUITO_OVAL");
    s.Show("OCULTA_AUX_PUERTA_OVAL", "AUX_PUERTA_OVAL", false);
    s.Show("OCULTA_FLECHA_DERECHA_CUARTO_PASADIZO", "FLECHA_DERECHA_CUARTO_PASADIZO", false);
    // The way back is of no more use: the office is not entered again until the ending.
    s.Show("OCULTA_FLECHA_DERECHA_CUARTO_OVAL", "FLECHA_DERECHA_CUARTO_OVAL", false);
    s.ChangeScene("A_CUARTO_PASADIZO", "CUARTO_PASADIZO", Side::Left, "mcFlechaDerecha.mcTarget");
    s.Chain();
    if (objTask* walk = s.Walk("CAMINAR_GUIA_INICIO_VANTOR", "mcGuiaInicioVantor", Side::Front))
        walk->CharacterMovieName = "mcVantor";
    s.Launch("DELAY_SALE", "DELAY_CUARTO_FACHADA_OVAL", "DELAY_CUARTO_FACHADA_OVAL_SALE");
}

// Leaving by the right arrow for the back passage, without a walk first.
void RightArrow(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.Luncher();
    s.Together("LUNCHER");
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
    s.ChangeScene("A_CUARTO_PASADIZO", "CUARTO_PASADIZO", Side::Left, "mcFlechaDerecha.mcTarget");
    s.Together("A_CUARTO_PASADIZO");
    s.Show("OCULTA_FLECHA_DERECHA_CUARTO_OVAL", "FLECHA_DERECHA_CUARTO_OVAL", false);
    s.Show("OCULTA_AUX_TIRA_MOSQUITO", "AUX_TIRA_MOSQUITO", false);
}

// ---- The ending ----

constexpr const char* kHero = "VANTOR_CUARTO_OVAL";
constexpr const char* kMurkel = "MURKEL_SALA_CUARTO_OVAL";

objTask* BaseOf(Steps& s, const char* id, const char* item, bool blocked) {
    objTask* t = s.Add(id, "ITEM", blocked ? "BLOCK_BASE" : "UNBLOCK_BASE", "");
    if (t) t->ItemName = item;
    return t;
}

// Two hours after the landing: the hero, in his moustache, hands the impostor the formula to
// smell as his "wife's perfume"; the real president comes out from under the carpet, Murkel
// walks in, and the two heroes thank the player. The flow's first task is the BEGIN it was first
// built with.
void TheEnding(objFriend* flow) {
    Steps s(flow);
    s.Begin();

    // The caption card, and back in the office.
    s.Together("BEGIN");
    s.ChangeScene("A_CUARTO_LEYENDA", "CUARTO_LEYENDA", Side::Back);
    s.ShowInventory("OCULTA_INVENTARIO", false);
    s.Stop("LEYENDA_TEXTO_GSTOP_2_HORAS", "LEYENDA_TEXTO", "2Horas", 50);
    s.Together("LEYENDA_TEXTO_GSTOP_2_HORAS");
    s.ChangeScene("A_CUARTO_OVAL", "CUARTO_OVAL", Side::Back);
    s.Show("MUESTRA_ESCRITORIO", kDesk, true);
    s.Show("OCULTA_KALVEX", kKalvex, false);
    s.ShowInventory("MUESTRA_INVENTARIO", true);
    // Murkel's walking record came along to the mothership's hangar: it comes home with him, or
    // his walk in would look for him up there.
    if (objTask* t = s.Add("MURKEL_A_CUARTO_OVAL", "CHARACTER", "EXIT", "")) {
        t->CharacterMovieName = "mcMurkelSala";
        t->SceneName = "CUARTO_OVAL";
    }
    // The move shows him; he keeps out of sight until he comes in at the door.
    s.Together("MURKEL_A_CUARTO_OVAL");
    s.Show("OCULTA_MURKEL", kMurkel, false);
    s.Together("LEYENDA_TEXTO_GSTOP_2_HORAS");
    s.Begin("BEGIN_OFICINA");

    // The impostor types at the desk; the hero comes in disguised.
    s.Together("BEGIN_OFICINA");
    CutSceneLock(s, "BLOQUEA_MOUSE_FINAL");
    Forward(s, "ALIEN_ALWAYS_FORWARD_FINAL", kAlien, true);
    // In front of the desk while the seated impostor's arms are drawn over it.
    Forward(s, "VANTOR_ALWAYS_FORWARD_FINAL", kHero, true);
    s.Stop("ESCRITORIO_GSTOP_CON_TELEFONO", kDesk, "ConTelefono");
    s.SetFlag("ADD_PUSO_DISFRAZ_BIGOTE", "PUSO_DISFRAZ_BIGOTE");
    MoveTo(s, "MUEVE_ALIEN_SIENTA_ESCRITORIO", kAlien, "mcGuiaSientaEscritorio");
    MoveTo(s, "MUEVE_VANTOR_INICIO", kHero, "mcGuiaInicioVantor");
    s.Show("MUESTRA_ALIEN", kAlien, true);
    s.Stop("ALIEN_GSTOP_TIPEA", kAlien, "Tipea", 15);
    s.Chain();
    s.Walk("CAMINAR_DA_FORMULA", "mcGuiaDaFormula", Side::Left);
    s.Together("CAMINAR_DA_FORMULA");
    s.Stop("ALIEN_GSTOP_MIRA_VANTOR", kAlien, "MiraVantor", 10);
    s.Say("VANTOR_ESPOSA", T::VANTOR_ESPOSA);
    s.Chain();
    Line(s, "ALIEN_QUE_QUIERE", kAlien, T::ALIEN_QUE_QUIERE, kSeatedBalloonY);
    s.Say("VANTOR_PERFUME", T::VANTOR_PERFUME);
    Line(s, "ALIEN_APURADO", kAlien, T::ALIEN_APURADO, kSeatedBalloonY);

    // He gets up and comes round the desk to smell it.
    s.Together("ALIEN_APURADO");
    s.SetFlag("ADD_PUSO_MASCARA_KALVEX_FINAL", "PUSO_MASCARA_KALVEX");
    BaseOf(s, "ESCRITORIO_UNBLOCK_BASE", kDesk, false);
    s.Stop("ESCRITORIO_GSTOP_CON_LAPTOP", kDesk, "ConLaptopAbierta");
    MoveTo(s, "MUEVE_ALIEN_AUXILIAR3", kAlien, "mcGuiaAuxiliar3");
    Turn(s, "ALIEN_ORIENTA_RIGHT_FINAL", kAlien, Side::Right);
    Forward(s, "ALIEN_ALWAYS_FORWARD_FINAL_FALSE", kAlien, false);
    Forward(s, "VANTOR_ALWAYS_FORWARD_FINAL_FALSE", kHero, false);
    s.Together("MUEVE_ALIEN_AUXILIAR3");
    BaseOf(s, "ESCRITORIO_BLOCK_BASE", kDesk, true);
    WalkOf(s, "CAMINAR_ALIEN_AUXILIAR2", "mcAlien", "mcGuiaAuxiliar2", Side::Right);
    s.Chain();
    if (objTask* t = WalkOf(s, "CAMINAR_ALIEN_HUELE_FORMULA", "mcAlien", "mcGuiaAlienHueleFormula",
                            Side::Right))
        t->FreeTargetPointIfBlocked = true;

    // One sniff, and the lizard is gone: his disguise lies empty on the floor.
    s.Together("CAMINAR_ALIEN_HUELE_FORMULA");
    s.Show("OCULTA_ALIEN", kAlien, false);
    s.Face("ORIENTA_RIGHT_FORMULA", Side::Right);
    s.Play("VANTOR_GPLAY_DA_FORMULA", kHero, "DaFormula", 25);
    s.Chain();
    s.Play("VANTOR_GPLAY_DA_FORMULA2", kHero, "DaFormula2");
    s.Together("VANTOR_GPLAY_DA_FORMULA2");
    s.Face("ORIENTA_LEFT_TRAJE", Side::Left);
    s.Show("MUESTRA_TRAJE_PISO", "TRAJE_PISO", true);
    s.Say("VANTOR_ULTIMO_LAGARTO", T::VANTOR_ULTIMO_LAGARTO);
    s.Together("VANTOR_ULTIMO_LAGARTO");
    s.ClearFlag("DEL_PUSO_DISFRAZ_BIGOTE", "PUSO_DISFRAZ_BIGOTE");
    s.Say("VANTOR_SIN_DISFRAZ", T::VANTOR_SIN_DISFRAZ);
    s.Chain();
    Line(s, "ALFOMBRA_AUXILIO", kCarpet, T::ALFOMBRA_AUXILIO);

    // The president pulled out of the hole.
    s.Walk("CAMINAR_SACA_KALVEX", "mcGuiaVantorSacaKalvex", Side::Left);
    s.Together("CAMINAR_SACA_KALVEX");
    s.Face("ORIENTA_RIGHT_SACA_KALVEX", Side::Right);
    s.Play("VANTOR_GPLAY_SACA_KALVEX", kHero, "SacaKalvex");
    s.Together("VANTOR_GPLAY_SACA_KALVEX");
    s.Show("OCULTA_ALFOMBRA_FINAL", kCarpet, false);
    s.Play("VANTOR_GPLAY_SACA_KALVEX2", kHero, "SacaKalvex2");
    s.Together("VANTOR_GPLAY_SACA_KALVEX2");
    s.Face("ORIENTA_LEFT_SE_ALEJA", Side::Left);
    MoveTo(s, "MUEVE_KALVEX_SALE_HUECO", kKalvex, "mcGuiaSaleHuecoKalvex");
    s.Show("MUESTRA_KALVEX", kKalvex, true);
    s.Play("KALVEX_GPLAY_SALE_HUECO", kKalvex, "SaleHueco");
    s.Together("ORIENTA_LEFT_SE_ALEJA");
    s.Walk("CAMINAR_SE_ALEJA", "mcGuiaVantorSeAleja", Side::Left);
    s.Together("KALVEX_GPLAY_SALE_HUECO");
    Turn(s, "KALVEX_ORIENTA_RIGHT", kKalvex, Side::Right);
    s.Show("MUESTRA_ALFOMBRA_FINAL", kCarpet, true);
    s.Stop("ALFOMBRA_GSTOP_SALE_HUECO", kCarpet, "SaleHueco");
    s.Chain();
    Line(s, "KALVEX_QUE_PASO", kKalvex, T::KALVEX_QUE_PASO);
    if (objTask* t = s.Say("VANTOR_EXPLICA", T::VANTOR_EXPLICA)) t->DeltaX = 70;
    Line(s, "KALVEX_NOSOTROS", kKalvex, T::KALVEX_NOSOTROS);

    // Murkel comes in.
    MoveTo(s, "MUEVE_MURKEL_INICIO", kMurkel, "mcGuiaInicioMurkel");
    s.Show("MUESTRA_MURKEL", kMurkel, true);
    WalkOf(s, "CAMINAR_MURKEL_ENTRA", "mcMurkelSala", "mcGuiaEntraMurkel", Side::Left);
    s.Face("ORIENTA_RIGHT_MURKEL", Side::Right);
    Line(s, "KALVEX_MURKEL", kKalvex, T::KALVEX_MURKEL);
    if (objTask* t = Line(s, "MURKEL_CHISTE", kMurkel, T::MURKEL_CHISTE)) {
        t->DeltaX = 50;
        t->ExtraWidth = -50;
    }

    // The heroes face the player and thank him.
    s.Together("MURKEL_CHISTE");
    if (objTask* t = s.Add("EXPRESION_ALEGRE_VANTOR", "EXPRESSION", "PERMANENT", "Alegre"))
        t->CharacterName = kHero;
    Turn(s, "MURKEL_ORIENTA_FRONT", kMurkel, Side::Front);
    Turn(s, "VANTOR_ORIENTA_FRONT", kHero, Side::Front);
    Turn(s, "KALVEX_ORIENTA_FRONT", kKalvex, Side::Front);
    s.Chain();
    s.Say("VANTOR_GRACIAS", T::VANTOR_GRACIAS);
    s.Say("VANTOR_MAS_JUEGOS", T::VANTOR_MAS_JUEGOS);
    s.Say("VANTOR_ADIOS", T::VANTOR_ADIOS);
    s.Add("FIN_JUEGO", "FINISH_GAME", "", "Ganaste");
}

// A game begun here (a test's start) is one where the return to Earth has just landed: the
// impostor wears the president's face, Murkel's walking record is still in the mothership's
// hangar, the bar hidden; the president is not at his desk; then the ending.
void EndingKit(const rooms::Room& room) {
    Steps s(room.startFlow, "BEGIN");
    s.Together("BEGIN");
    s.Show("OCULTA_KALVEX", kKalvex, false);
    s.Launch("DELAY_FINAL", "DELAY_CUARTO_OVAL", "DELAY_CUARTO_OVAL_FINAL");
    s.SetFlag("ADD_PUSO_MASCARA_KALVEX_KIT", "PUSO_MASCARA_KALVEX");
    s.ShowInventory("OCULTA_INVENTARIO_KIT", false);
    // The recording's frame went with the prologue.
    s.Show("OCULTA_CUADRO_REC_KIT", "CUADRO_REC", false);
    if (objTask* t = s.Add("MURKEL_A_NAVE_NODRIZA_KIT", "CHARACTER", "EXIT", "")) {
        t->CharacterMovieName = "mcMurkelSala";
        t->SceneName = "CUARTO_NAVE_NODRIZA";
    }
}

// A character of the office that takes no click and has no caption.
objItem* Figure(const char* clip, const char* id) {
    objItem* item = Engine::AddItem(clip, id, "W");
    if (item) item->DisableMouse();
    return item;
}

}  // namespace

// Built after every room's first tables (below).
namespace {
void LaterAnswers();
void InitBlocksOval();
}  // namespace

void ZQ_CuartoOvalTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_OVAL", "CuartoOval");
    if (room.scene) room.scene->MultiCharacter = true;
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

// The office's tables, built once every room's first tables are (rooms/room_scripts.h): the
// office had only its own items before, and a game saved then keeps its positions.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_OVAL", "CuartoOval");
    if (!room.delay || !room.startFlow || !room.introFlow) return;
    objScene* office = room.scene;

    IntroFlow(room);
    // The ending comes with the return to Earth: a game begun here goes to it, from the world as
    // the return leaves it.
    TheEnding(room.delay->AddFriend("DELAY_CUARTO_OVAL_FINAL", "", ""));
    EndingKit(room);

    rooms::AddHero(room);
    Figure("mcKalvex", kKalvex);
    Figure("mcAlien", kAlien);
    // Murkel comes in only in the ending: until then he waits out of sight at the door where
    // his walk in starts.
    if (objItem* murkel = Figure("mcMurkelSala", "MURKEL_SALA_CUARTO_OVAL"))
        if (const rt::DisplayObject* wait = office->FindSceneMovie("mcGuiaInicioMurkel")) {
            murkel->mc->setX(murkel->StartX = wait->x());
            murkel->mc->setY(murkel->StartY = wait->y());
        }
    rooms::AddProp("mcEscritorioOval", kDesk);
    rooms::AddProp("mcAlfombraOval", kCarpet);
    if (objItem* remote = rooms::AddItem("mcControlInv", "CONTROL_INV", T::CONTROL_INV))
        remote->AddFriend("MOUSE", "", "");
    if (objItem* target = rooms::AddProp("mcAuxTiraMosquito", "AUX_TIRA_MOSQUITO")) TheBite(target);
    rooms::AddProp("mcTrajePiso", "TRAJE_PISO");
    if (objItem* frame = Engine::AddItem("mcCuadroRec", "CUADRO_REC", "W", std::string())) {
        frame->DisableMouse();
        frame->AlwaysForward = true;
    }
    if (objItem* arrow =
            Engine::AddItem("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_OVAL", "W", std::string()))
        RightArrow(arrow);

    rooms::HideClips(room, {"mcFlechaDerecha", "mcTrajePiso", "mcAuxTiraMosquito", "mcMurkelSala"});
    rooms::AddSortRule("CUARTO_OVAL", "RULE_FLECHA_DERECHA_CUARTO_OVAL",
                       {"CUADRO_REC", "FLECHA_DERECHA_CUARTO_OVAL", "TRAJE_PISO", kCarpet, kDesk});
    InitBlocksOval();
}

void InitBlocksOval() {
    const struct {
        const char* name;
        const char* speaker;
        const char* next;
        const char* faceStart;
        const char* faceEnd;
        rooms::TextId text;
        double deltaX, deltaY, extraWidth;
    } lines[] = {
        {"INICIO_3", kKalvex, "INICIO_4", "Normal", "Normal", T::INICIO_3, 0, 20, 0},
        {"INICIO_4", kAlien, "INICIO_5", "Normal", "Asombrado", T::INICIO_4, 0, 0, 0},
        {"INICIO_5", kKalvex, "INICIO_6", "Asombrado", "Asombrado", T::INICIO_5, 0, 0, 0},
        {"INICIO_6", kAlien, "INICIO_7", "Normal", "Normal", T::INICIO_6, 0, 0, 0},
        {"INICIO_7", kKalvex, "INICIO_8", "Normal", "Normal", T::INICIO_7, 0, 20, 0},
        {"INICIO_8", kAlien, "INICIO_9", "Normal", "Alegre", T::INICIO_8, 0, 0, 0},
        {"INICIO_9", kKalvex, "INICIO_10", "Alegre", "Alegre", T::INICIO_9, 0, 30, 0},
        {"INICIO_10", kAlien, "INICIO_11", "Alegre", "Alegre", T::INICIO_10, 0, 0, 0},
        {"INICIO_11", kKalvex, "INICIO_12", "Alegre", "Alegre", T::INICIO_11, 0, 0, 50},
        {"INICIO_12", kAlien, "", "Alegre", "Alegre", T::INICIO_12, 0, 0, 0},
        {"HOLOGRAMA_1", kAlien, "HOLOGRAMA_2", "Normal", "Normal", T::HOLOGRAMA_1, 50, 0, 0},
        {"HOLOGRAMA_2", kDesk, "HOLOGRAMA_3", "Normal", "Normal", T::HOLOGRAMA_2, -30, 0, 30},
        {"HOLOGRAMA_3", kAlien, "HOLOGRAMA_4", "Alegre", "Alegre", T::HOLOGRAMA_3, 50, 0, 0},
        {"HOLOGRAMA_4", kDesk, "HOLOGRAMA_5", "Alegre", "Normal", T::HOLOGRAMA_4, 0, 0, 0},
        {"HOLOGRAMA_5", kAlien, "HOLOGRAMA_6", "Alegre", "Normal", T::HOLOGRAMA_5, 150, 0, 100},
        {"HOLOGRAMA_6", kDesk, "HOLOGRAMA_7", "Normal", "Normal", T::HOLOGRAMA_6, 0, 0, 0},
        {"HOLOGRAMA_7", kAlien, "HOLOGRAMA_8", "Normal", "Normal", T::HOLOGRAMA_7, 50, 0, 0},
        {"HOLOGRAMA_8", kDesk, "HOLOGRAMA_9", "Normal", "Normal", T::HOLOGRAMA_8, -30, 0, 0},
        {"HOLOGRAMA_9", kDesk, "", "Normal", "Normal", T::HOLOGRAMA_9, 0, 0, 0},
    };
    for (const auto& l : lines) {
        objBlock* b =
            rooms::DialogLine({l.name, l.speaker, l.next, l.faceStart, l.faceEnd, l.text});
        if (!b) continue;
        b->DeltaX = l.deltaX;
        b->DeltaY = l.deltaY;
        if (l.extraWidth != 0) b->ExtraWidth = l.extraWidth;
        const std::string name = l.name;
        if (name == "INICIO_9") b->TaskAtStart = "EXPRESION_ALEGRE";
        if (name == "HOLOGRAMA_8") b->Skippable = false;
        if (name == "INICIO_12" || name == "HOLOGRAMA_9") b->EndsDialog = true;
    }
}

}  // namespace
