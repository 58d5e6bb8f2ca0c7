// CUARTO_FACHADA_OVAL: the street before the government building's gate and its two guards. The
// hero never stands free here: every arrival from the park is stopped by the guards. Without the
// moustache he is recognised and held at gunpoint (the loss, back to the park). With it the guard
// asks what he wants, and the book must be shown within three seconds, or he is sent away; posing
// as a book seller, he gets the guard to phone the office, the scene cuts to the impostor at the
// desk and back, and the player picks the title to offer. Only the invasion tips open the gate,
// onto the back passage. After the mosquito's bite the office sends him out through here to the
// park. Texts: cuarto_fachada_oval.texts.tsv.
#include "rooms/texts/cuarto_fachada_oval.h"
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

namespace T = rooms::texts::cuarto_fachada_oval;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kHero = "VANTOR_CUARTO_FACHADA_OVAL";
constexpr const char* kGuard1 = "GUARDIA_OVAL1";
constexpr const char* kGuard2 = "GUARDIA_OVAL2";
constexpr const char* kImpostor = "ALIEN_CUARTO_OVAL";
constexpr const char* kPhone = "ESCRITORIO_OVAL";
constexpr const char* kDelay = "DELAY_CUARTO_FACHADA_OVAL";

objTask* MoveTo(Steps& s, const char* id, const char* item, const char* guide) {
    objTask* t = s.Add(id, "MOVE", "ITEM", "");
    if (t) {
        t->ItemName = item;
        t->MoveMode = "DIRECT";
        t->TargetMovieName = guide;
    }
    return t;
}

// A turn of a character that may not be the one the player steers.
objTask* Turn(Steps& s, const char* id, const char* character, Side side) {
    objTask* t = s.Face(id, side);
    if (t) t->CharacterName = character;
    return t;
}

objTask* Line(Steps& s, const char* id, const char* speaker, rooms::TextId text, double dx = 0,
              double dy = 0) {
    objTask* t = s.Say(id, text);
    if (t) {
        if (speaker) t->ItemName = speaker;
        if (dx != 0) t->DeltaX = dx;
        if (dy != 0) t->DeltaY = dy;
    }
    return t;
}

objTask* Enable(Steps& s, const char* id = "MOUSE_ENABLED") {
    return s.Add(id, "MOUSE_STATE", "ENABLED", "");
}

// While the guards wait for an answer: no walking, no scene menu, no drop but on the guards.
objTask* WaitForTheBook(Steps& s) {
    objTask* t = s.Add("MOUSE_DISABLED", "MOUSE_STATE", "DISABLED", "");
    if (t) {
        t->WalkBlocked = true;
        t->MenuSceneBlocked = true;
        t->InventoryBlocked = false;
        t->SceneDragBlocked = true;
        t->EnabledSceneDragItems = "AUX_GUARDIAS";
        t->InventoryDragBlocked = false;
    }
    return t;
}

// The hero's item of this room, turned to face the guards, holding up the book; the tasks'
// names end as the scene change's that they follow.
void HoldsUpTheBook(Steps& s, const std::string& suffix) {
    s.Face(("ORIENTA_RIGHT" + suffix).c_str(), Side::Right);
    s.Stop(("VANTOR_GSTOP_CON_LIBRO" + suffix).c_str(), kHero, "ConLibro");
}

// Arrival from the park's left way.
void EntryFlow(const rooms::Room& room) {
    Steps s(room.introFlow, "LUNCHER");
    s.Decide("DECIDE_PICO_MOSQUITO_KALVEX", {{"HAVE@PICO_MOSQUITO_KALVEX", "A_CUARTO_FACHADA_OVAL"},
                                             {"ELSE", "A_CUARTO_FACHADA_OVAL_2"}});
    s.ChangeScene("A_CUARTO_FACHADA_OVAL", "CUARTO_FACHADA_OVAL", Side::Left,
                  "mcFlechaDerecha.mcTarget");
    s.Manual();
    s.ChangeScene("A_CUARTO_FACHADA_OVAL_2", "CUARTO_FACHADA_OVAL", Side::Left,
                  "mcGuiaInicioVantor");
    s.Launch("DELAY_ATRAPA_GUARDIAS", kDelay, "DELAY_ATRAPA_GUARDIAS");
}

// After the bite: out through the gate, a word with the guards, back to the park.
void WayOut(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_CUARTO_FACHADA_OVAL_SALE"));
    s.Luncher();
    s.ChangeScene("A_CUARTO_FACHADA_OVAL", "CUARTO_FACHADA_OVAL", Side::Front);
    s.Show("OCULTA_FLECHA_DERECHA_CUARTO_FACHADA_OVAL", "FLECHA_DERECHA_CUARTO_FACHADA_OVAL",
           false);
    // The gate stands open behind him, as he left it; its base no longer in his way.
    s.Stop("PUERTA_REJA_GSTOP_ABIERTA", "PUERTA_REJA", "Abierta");
    if (objTask* open = s.Add("PUERTA_REJA_UNBLOCK_BASE", "ITEM", "UNBLOCK_BASE", ""))
        open->ItemName = "PUERTA_REJA";
    MoveTo(s, "MUEVE_VANTOR_GUIA_ENTRA_OVAL", kHero, "mcGuiaEntraOval");
    if (objTask* walk = s.Walk("CAMINAR_GUIA_INICIO_VANTOR", "mcGuiaInicioVantor", Side::Left))
        walk->CharacterMovieName = "mcVantor";
    s.Together("CAMINAR_GUIA_INICIO_VANTOR");
    s.Stop("GUARDIA_OVAL1_GSTOP_MIRA_VANTOR2", kGuard1, "MiraVantor2");
    s.Stop("GUARDIA_OVAL2_GSTOP_MIRA_VANTOR2", kGuard2, "MiraVantor2");
    Line(s, "TEXT", kGuard1, T::GUARDIA_COMPRO);
    s.Chain();
    Line(s, "PANEL_2", nullptr, T::YA_LO_TENIA);
    s.Together("PANEL_2");
    s.Stop("GUARDIA_OVAL1_GSTOP_SE_MUEVE2", kGuard1, "SeMueve2");
    s.Stop("GUARDIA_OVAL2_GSTOP_SE_MUEVE2", kGuard2, "SeMueve2");
    s.Walk("CAMINAR_GUIA_SALE_PARQUE", "mcGuiaSaleParque", Side::Right);
    s.Chain();
    s.ChangeScene("A_CUARTO_PARQUE", "CUARTO_PARQUE", Side::Right, "mcFlechaIzquierda.mcTarget");
    Line(s, "PANEL_3", nullptr, T::FUERA_DISFRAZ);
    s.Together("PANEL_3");
    s.ClearFlag("DROP_PUSO_DISFRAZ_BIGOTE", "PUSO_DISFRAZ_BIGOTE");
    Enable(s);
}

// Without the moustache the guards know him: weapons out, hands up, then the loss.
void AtGunpoint(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_CUARTO_FACHADA_OVAL_APUNTAN"));
    s.Begin();
    s.Together("BEGIN");
    if (objTask* sting = s.PlaySound("SOUND", "cartoon_sorprende")) sting->StopAllSounds = false;
    if (objTask* fear = s.Add("EXPRESION_ASUSTADO", "EXPRESSION", "PERMANENT", "Asustado"))
        fear->CharacterName = kHero;
    s.Play("GUARDIA_OVAL1_GPLAY_APUNTA", kGuard1, "Apunta");
    s.Play("GUARDIA_OVAL2_GPLAY_APUNTA", kGuard2, "Apunta");
    s.Together("GUARDIA_OVAL2_GPLAY_APUNTA");
    Turn(s, "ORIENTA_RIGHT", kHero, Side::Right);
    s.Play("VANTOR_GPLAY_LEVANTA_MANOS", kHero, "LevantaManos");
    s.Chain();
    Line(s, "PANEL_GUARDIA", kGuard1, T::GUARDIA_CAPTURA);
    s.Manual();
    if (objTask* loss = s.Launch("DELAY_PIERDE", kDelay, "DELAY_CUARTO_FACHADA_OVAL_PIERDE"))
        loss->AddFinishParent("PANEL_GUARDIA");
}

// The guards stop him at every arrival before the bite.
void TheGuards(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_GUARDIAS"));
    s.Begin();
    s.Together("BEGIN");
    s.Stop("GUARDIA_OVAL1_GSTOP_MIRA_VANTOR", kGuard1, "MiraVantor");
    s.Stop("GUARDIA_OVAL2_GSTOP_MIRA_VANTOR", kGuard2, "MiraVantor");
    s.Walk("CAMINAR_HABLA_GUARDIAS", "mcGuiaHablaGuardias", Side::Left);
    s.Chain();
    s.Decide("DECIDE_PUSO_DISFRAZ_BIGOTE",
             {{"HAVE@PUSO_DISFRAZ_BIGOTE", "PANEL_LIBRO"}, {"ELSE", "LUNCHER"}});
    // Recognised.
    s.Luncher();
    s.Together("LUNCHER");
    s.SetFlag("ADD_PIERDE_FACHADA_OVAL_1", "PIERDE_FACHADA_OVAL_1");
    Line(s, "TEXT", nullptr, T::SOY_EL_EXPRESIDENTE, 50);
    s.Chain();
    s.Launch("DELAY_APUNTAN", kDelay, "DELAY_CUARTO_FACHADA_OVAL_APUNTAN");
    // In disguise: three seconds to show something.
    s.Manual();
    Line(s, "PANEL_LIBRO", nullptr, T::SALUDO_DISFRAZADO);
    Line(s, "PANEL_LIBRO2", kGuard1, T::GUARDIA_QUE_QUIERE);
    s.Together("PANEL_LIBRO2");
    WaitForTheBook(s);
    s.SetFlag("ADD_ACTIVA_TIMER_LIBRO", "ACTIVA_TIMER_LIBRO");
    s.Show("MUESTRA_AUX_GUARDIAS", "AUX_GUARDIAS", true);
}

// Three seconds gone with nothing shown: sent away.
void SentAway(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_ATRAPA_LIBRO"));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_GUARDIAS", "AUX_GUARDIAS", false);
    Line(s, "PANEL_FUERA", kGuard1, T::GUARDIA_FUERA);
    s.Chain();
    s.Together("PANEL_FUERA");
    s.Stop("GUARDIA_OVAL1_GSTOP_NORMAL", kGuard1, "Normal");
    s.Stop("GUARDIA_OVAL2_GSTOP_NORMAL", kGuard2, "Normal");
    s.Walk("CAMINAR_FLECHA_DERECHA", "mcFlechaDerecha.mcTarget", Side::Right);
    s.Together("CAMINAR_FLECHA_DERECHA");
    s.ChangeScene("A_CUARTO_PARQUE", "CUARTO_PARQUE", Side::Right, "mcFlechaIzquierda.mcTarget");
    Enable(s);
}

// The loss: its screen over the park, the hero at the park's start, the music again.
void TheLoss(const rooms::Room& room) {
    rooms::LoseFlow(
        room, {"DELAY_CUARTO_FACHADA_OVAL_PIERDE", {{"PIERDE_FACHADA_OVAL_1", "fachadaoval1"}}, 30},
        [](Steps& s) {
            Enable(s);
            if (objTask* clear = s.Add("EXPRESION_CLEAR", "EXPRESSION", "CLEAR", ""))
                clear->CharacterName = kHero;
            if (objTask* normal = s.Add("EXPRESION_NORMAL", "EXPRESSION", "", "Normal"))
                normal->ItemName = rooms::kCurrentCharacter;
            s.Stop("GUARDIA_OVAL1_GSTOP_NORMAL", kGuard1, "Normal");
            s.Stop("GUARDIA_OVAL2_GSTOP_NORMAL", kGuard2, "Normal");
            s.Face("ORIENTA_LEFT", Side::Left);
            s.Luncher("LUNCHER_REINICIO");
            s.Together("LUNCHER_REINICIO");
            s.ChangeScene("A_CUARTO_PARQUE", "CUARTO_PARQUE", Side::Left);
            MoveTo(s, "MUEVE_VANTOR_CUARTO_PARQUE_GUIA_INICIO_VANTOR", "VANTOR_CUARTO_PARQUE",
                   "mcGuiaInicioVantor");
            s.ClearFlag("DROP_PIERDE_FACHADA_OVAL_1", "PIERDE_FACHADA_OVAL_1");
        });
}

// Back from a cut to the office, the hero holding up the book.
void BackAtTheGate(Steps& s, const char* id, const char* suffix) {
    s.ChangeScene(id, "CUARTO_FACHADA_OVAL", Side::Left);
    s.Together(id);
    HoldsUpTheBook(s, suffix);
    s.Chain();
}

// Over to the office, where the hero's item of that room stays out of sight.
void CutToTheOffice(Steps& s, const char* id) {
    s.ChangeScene(id, "CUARTO_OVAL", Side::Left);
    s.Together(id);
    s.Show("OCULTA_CURRENT_CHARACTER", rooms::kCurrentCharacter, false);
}

// The book shown in time: the seller's story, the telephone to the office, the title chosen,
// the impostor's answer; the gate opens only for the invasion tips.
void TheBook(objItem* spot) {
    Steps s(spot->AddFriend("LIBRO_INV", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_GUARDIAS", "AUX_GUARDIAS", false);
    s.SetFlag("ADD_DESACTIVA_TIMER_LIBRO", "DESACTIVA_TIMER_LIBRO");
    s.Face("ORIENTA_RIGHT_MUESTRA", Side::Right);
    s.Play("VANTOR_GPLAY_MUESTRA_LIBRO", kHero, "MuestraLibro");
    s.Chain();
    Line(s, "PANEL_VENDEDOR", nullptr, T::VENDEDOR_DE_LIBROS, 50);
    Line(s, "PANEL_PREGUNTA", kGuard1, T::GUARDIA_PREGUNTARA);
    s.Play("GUARDIA_OVAL1_GPLAY_HABLA_MICRO", kGuard1, "HablaMicro", 10);

    // The telephone rings in the office.
    s.ChangeScene("A_CUARTO_OVAL", "CUARTO_OVAL", Side::Left);
    s.Together("A_CUARTO_OVAL");
    s.Show("OCULTA_CURRENT_CHARACTER", rooms::kCurrentCharacter, false);
    if (objTask* front = s.Add("ALIEN_ALWAYS_FORWARD", "ITEM", "ALWAYS_FORWARD", "true"))
        front->ItemName = kImpostor;
    MoveTo(s, "MUEVE_ALIEN_ESCRITORIO", kImpostor, "mcGuiaSientaEscritorio");
    s.Stop("ALIEN_GSTOP_TIPEA", kImpostor, "Tipea", 15);
    s.Chain();
    s.Play("ALIEN_GPLAY_CONTESTA", kImpostor, "Contesta");
    Line(s, "PANEL_4", kImpostor, T::ALIEN_CONTESTA, 0, -40);
    Line(s, "PANEL_5", kPhone, T::TELEFONO_VENDEDOR, -60, 80);
    Line(s, "PANEL_6", kImpostor, T::ALIEN_QUE_LIBRO, 0, -40);

    // Back at the gate: which title?
    s.ChangeScene("A_CUARTO_FACHADA_OVAL", "CUARTO_FACHADA_OVAL", Side::Left);
    s.Together("A_CUARTO_FACHADA_OVAL");
    HoldsUpTheBook(s, "_1");
    s.Chain();
    s.Manual();
    if (objTask* talk = s.Add("DECISION_VANTOR_CUARTO_FACHADA_OVAL_1", "TALK", "",
                              "DECISION_VANTOR_CUARTO_FACHADA_OVAL_1")) {
        talk->AddParent("A_CUARTO_FACHADA_OVAL");
        talk->LockDialog = true;
        talk->PlayVoices = false;
    }

    // The guard reads the title down the line.
    CutToTheOffice(s, "A_CUARTO_OVAL_2");
    s.Decide("DECIDE_ACEPTO_LIBRO_ALIEN", {{"HAVE@ACEPTO_LIBRO_ALIEN", "PANEL_CONSEJOS"},
                                           {"HAVE@ACEPTO_LIBRO_PIENSE", "PANEL_PIENSE"},
                                           {"HAVE@ACEPTO_LIBRO_COCINA", "PANEL_COCINA"},
                                           {"ELSE", rooms::kNada}});
    s.Chain();

    // The invasion tips: let him in.
    s.Manual();
    Line(s, "PANEL_CONSEJOS", kPhone, T::TELEFONO_INVASION, -60, 80);
    Line(s, "PANEL_ACEPTA", kImpostor, T::ALIEN_ACEPTA, 0, -40);
    s.Together("PANEL_ACEPTA");
    s.ClearFlag("DROP_ACEPTO_LIBRO_ALIEN", "ACEPTO_LIBRO_ALIEN");
    BackAtTheGate(s, "A_CUARTO_FACHADA_OVAL_2", "_2");
    s.Manual();
    if (objTask* t = s.Play("GUARDIA_OVAL1_GPLAY_HABLA_MICRO2", kGuard1, "HablaMicro2"))
        t->AddParent("A_CUARTO_FACHADA_OVAL_2");
    s.Stop("GUARDIA_OVAL1_GSTOP_MIRA_VANTOR_1", kGuard1, "MiraVantor", 10);
    Line(s, "PANEL_9", kGuard1, T::GUARDIA_ADELANTE);
    s.Together("PANEL_9");
    Turn(s, "ORIENTA_LEFT_VANTOR", kHero, Side::Left);
    s.Play("GUARDIA_OVAL1_GPLAY_MARCA_TECLAS", kGuard1, "MarcaTeclas");
    s.Together("GUARDIA_OVAL1_GPLAY_MARCA_TECLAS");
    s.Play("GUARDIA_OVAL1_GPLAY_SE_MUEVE", kGuard1, "SeMueve");
    s.Play("GUARDIA_OVAL2_GPLAY_SE_MUEVE", kGuard2, "SeMueve");
    s.Chain();
    s.Play("PUERTA_REJA_GPLAY_ABRE", "PUERTA_REJA", "Abre");
    s.Together("PUERTA_REJA_GPLAY_ABRE");
    if (objTask* open = s.Add("PUERTA_REJA_UNBLOCK_BASE", "ITEM", "UNBLOCK_BASE", ""))
        open->ItemName = "PUERTA_REJA";
    s.Walk("CAMINAR_ENTRA_OVAL", "mcGuiaEntraOval", Side::Back);
    s.Together("CAMINAR_ENTRA_OVAL");
    s.ChangeScene("A_CUARTO_PASADIZO", "CUARTO_PASADIZO", Side::Back);
    Enable(s);
    MoveTo(s, "MUEVE_VANTOR_CUARTO_PASADIZO", "VANTOR_CUARTO_PASADIZO", "mcGuiaInicioVantor");
    Turn(s, "ORIENTA_BACK", "VANTOR_CUARTO_PASADIZO", Side::Back);

    // The cookbook or the get-rich book: not interested.
    s.Manual();
    Line(s, "PANEL_COCINA", kPhone, T::TELEFONO_COCINA, -60, 80);
    s.Manual();
    Line(s, "PANEL_PIENSE", kPhone, T::TELEFONO_RICO, -60, 80);
    s.Manual();
    if (objTask* no = Line(s, "PANEL_RECHAZA", kImpostor, T::ALIEN_RECHAZA, 0, -40)) {
        no->AddFinishParent("PANEL_PIENSE");
        no->AddFinishParent("PANEL_COCINA");
    }
    s.Together("PANEL_RECHAZA");
    s.ClearFlag("DROP_ACEPTO_LIBRO_COCINA", "ACEPTO_LIBRO_COCINA");
    s.ClearFlag("DROP_ACEPTO_LIBRO_PIENSE", "ACEPTO_LIBRO_PIENSE");
    BackAtTheGate(s, "A_CUARTO_FACHADA_OVAL_3", "_3");
    s.Manual();
    if (objTask* t = s.Play("GUARDIA_OVAL1_GPLAY_HABLA_MICRO2_2", kGuard1, "HablaMicro2"))
        t->AddParent("A_CUARTO_FACHADA_OVAL_3");
    s.Stop("GUARDIA_OVAL1_GSTOP_MIRA_VANTOR_2", kGuard1, "MiraVantor", 10);
    s.Together("GUARDIA_OVAL1_GSTOP_MIRA_VANTOR_2");
    Line(s, "PANEL_7", kGuard1, T::GUARDIA_NO_INTERESA);
    if (objTask* sad = s.Add("EXPRESION_TRISTE", "EXPRESSION", "", "Triste"))
        sad->ItemName = rooms::kCurrentCharacter;
    s.Chain();
    s.Manual();
    if (objTask* t = Line(s, "PANEL_8", nullptr, T::QUE_SE_LE_VA_A_HACER)) t->AddParent("PANEL_7");
    if (objTask* walk = s.Walk("CAMINAR_FLECHA_DERECHA", "mcFlechaDerecha.mcTarget", Side::Right))
        walk->CharacterMovieName = "mcVantor";
    s.Together("CAMINAR_FLECHA_DERECHA");
    s.ChangeScene("A_CUARTO_PARQUE", "CUARTO_PARQUE", Side::Right);
    s.Stop("GUARDIA_OVAL1_GSTOP_NORMAL", kGuard1, "Normal");
    s.Stop("GUARDIA_OVAL2_GSTOP_NORMAL", kGuard2, "Normal");
    Enable(s, "MOUSE_ENABLED_2");
}

objTask* Exit(objItem* arrow, Side side, const char* scene, Side arrival, const char* entry) {
    if (!arrow) return nullptr;
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.WalkToTarget("CAMINAR", side);
    return s.ChangeScene((std::string("A_") + scene).c_str(), scene, arrival, entry);
}

objItem* Figure(const char* clip, const char* id) {
    objItem* item = Engine::AddItem(clip, id, "W");
    if (item) item->DisableMouse();
    return item;
}

void InitBlocksFachadaOval() {
    rooms::DialogOptions("DECISION_VANTOR_CUARTO_FACHADA_OVAL_1",
                         {{T::TITULO_COCINA, "COCINAR_1"},
                          {T::TITULO_RICO, "PIENSE_1"},
                          {T::TITULO_INVASION, "PLANETA_1"}});
    const struct {
        const char* name;
        const char* flag;
    } answers[] = {{"COCINAR_1", "ACEPTO_LIBRO_COCINA"},
                   {"PIENSE_1", "ACEPTO_LIBRO_PIENSE"},
                   {"PLANETA_1", "ACEPTO_LIBRO_ALIEN"}};
    for (const auto& a : answers)
        if (objBlock* b =
                rooms::DialogLine({a.name, rooms::kCurrentCharacter, "", "Normal", "Normal"})) {
            b->Action = a.flag;
            b->EndsDialog = true;
        }
}

}  // namespace

namespace {
void LaterAnswers();
}  // namespace

// The room's settings only: what it plays is built in the later pass, after every room's first
// tables, so that a game saved before this room had them keeps the positions of what it saved.
void ZQ_CuartoFachadaOvalTasks::InitTasks() {
    if (objScene* scene = Engine::FindScene("CUARTO_FACHADA_OVAL")) scene->ProximityPercent = 140;
    const rooms::Room room = rooms::BeginRoom("CUARTO_FACHADA_OVAL", "CuartoFachadaOval");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_FACHADA_OVAL", "CuartoFachadaOval");
    if (!room.scene || !room.delay || !room.introFlow || !room.startFlow) return;
    // The tester's kit: the book, the drone and the disguise, not worn; and the office, where the
    // telephone rings, as its opening left it (the impostor in the president's face at his desk,
    // the president under the carpet, the recording's frame gone).
    Steps kit = rooms::StartKit(room, {"LIBRO_INV", "CONTROL_INV", "DISFRAZ_BIGOTE_LENTES"});
    kit.SetFlag("ADD_PUSO_MASCARA_KALVEX", "PUSO_MASCARA_KALVEX");
    kit.Show("OCULTA_KALVEX_CUARTO_OVAL", "KALVEX_CUARTO_OVAL", false);
    kit.Show("OCULTA_CUADRO_REC", "CUADRO_REC", false);
    kit.Show("OCULTA_ESCRITORIO_OVAL", "ESCRITORIO_OVAL", false);
    MoveTo(kit, "MUEVE_ALIEN_CUARTO_OVAL", kImpostor, "mcGuiaSientaEscritorio");
    rooms::LaunchEntryFlow(room);

    EntryFlow(room);
    WayOut(room);
    AtGunpoint(room);
    TheGuards(room);
    SentAway(room);
    rooms::TimedThreat(room, {"LIBRO", 3});
    TheLoss(room);

    rooms::AddHero(room);
    // The president's clip has a place here, though he never comes.
    if (objItem* president = Engine::AddItem("mcKalvex", "KALVEX_CUARTO_FACHADA_OVAL", "W"))
        president->AddFriend("MOUSE", "", "");
    if (objItem* book = rooms::AddItem("mcLibroInv", "LIBRO_INV", T::LIBRO_INV))
        book->AddFriend("MOUSE", "", "");
    Figure("mcGuardiaOval1", kGuard1);
    Figure("mcGuardiaOval2", kGuard2);
    rooms::AddProp("mcBanderaOval", "BANDERA_OVAL");
    rooms::AddProp("mcPuertaReja", "PUERTA_REJA");
    rooms::AddProp("mcPuertaCasa", "PUERTA_CASA");
    if (objItem* spot = rooms::AddProp("mcAuxGuardias", "AUX_GUARDIAS")) TheBook(spot);
    Exit(rooms::AddSilentItem("mcFlechaArriba", "FLECHA_ARRIBA_CUARTO_FACHADA_OVAL"), Side::Back,
         "CUARTO_OVAL", Side::Back, "mcFlechaAbajo.mcTarget");
    Exit(rooms::AddSilentItem("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_FACHADA_OVAL"), Side::Right,
         "CUARTO_PARQUE", Side::Right, "mcFlechaIzquierda.mcTarget");

    rooms::HideClips(room, {"mcAuxGuardias"});
    rooms::AddSortRule(
        "CUARTO_FACHADA_OVAL", "RULE_FLECHA_DERECHA_CUARTO_FACHADA_OVAL",
        {"FLECHA_DERECHA_CUARTO_FACHADA_OVAL", kGuard2, kGuard1, "PUERTA_REJA", "BANDERA_OVAL"});
    InitBlocksFachadaOval();

    rooms::SetCaption(room.scene->FindItem("FLECHA_DERECHA_CUARTO_FACHADA_OVAL"),
                      T::FLECHA_DERECHA_CAPTION);
    rooms::SetCaption(room.scene->FindItem("FLECHA_ARRIBA_CUARTO_FACHADA_OVAL"),
                      T::FLECHA_ARRIBA_CAPTION);
}

}  // namespace
