// CUARTO_PARQUE2: the quiet end of the park, where the drone is won. The hero pulls the battery
// out of the guard's unicycle; with it in his pocket he reports a robbery, the guard mounts the
// dead unicycle, gets off and runs away on foot; the unicycle taken and its battery put back in
// the bar, the kid swaps his drone for it and rides off. Beside that chain: the money bag, which
// the pen marks with a dollar sign and the newspapers fill, and a brush for the park's glue. The
// dialog lines are the park's (cuarto_parque.cpp). Texts: cuarto_parque2.texts.tsv.
#include "rooms/texts/cuarto_parque2.h"
#include "engine/engine.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

namespace T = rooms::texts::cuarto_parque2;
using rooms::Side;
using rooms::Steps;

constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kGuard = "GUARDIA_PARQUE_CUARTO_PARQUE2";
constexpr const char* kKid = "NINO_DRON_CUARTO_PARQUE2";
constexpr const char* kUnicycle = "MONOCICLO_PARQUE";

objTask* Talk(Steps& s, const char* id, const char* block) {
    objTask* t = s.Add(id, "TALK", "", block);
    if (t) {
        t->LockDialog = true;
        t->PlayVoices = false;
    }
    return t;
}

objTask* MoveTo(Steps& s, const char* id, const char* item, const char* guide, const char* mode,
                int tweenFrames, int framesAtEnd = 0) {
    objTask* t = s.Add(id, "MOVE", "ITEM", "");
    if (t) {
        t->ItemName = item;
        t->TargetMovieName = guide;
        t->MoveMode = mode;
        t->TweenFrames = tweenFrames;
        t->FramesAtEnd = framesAtEnd;
    }
    return t;
}

// The guard: small talk until the battery is gone; then the robbery ruse, once (a later click
// only gets a word: the ruse never plays again, so the unicycle already taken stays taken).
void Guard(objItem* guard) {
    objFriend* flow = guard->AddFriend("MOUSE", "", "");
    // The frightened face, started by the first line of the robbery report.
    Steps face(flow);
    face.Manual();
    if (objTask* scared = face.Add("EXPRESION_ASUSTADO", "EXPRESSION", "", "Asustado"))
        scared->ItemName = kGuard;
    Steps s(flow);
    s.Decide("DECIDE_DERROTO_GUARDIA_PARQUE",
             {{"HAVE@DERROTO_GUARDIA_PARQUE", "TEXT"}, {"ELSE", "DECIDE_AGARRO_BATERIA_PARQUE"}});
    s.Say("TEXT", T::GUARDIA_MOLESTO);
    s.Manual();
    s.Decide("DECIDE_AGARRO_BATERIA_PARQUE",
             {{"HAVE@AGARRO_BATERIA_PARQUE", "BEGIN"}, {"ELSE", "CAMINAR_CHARLA"}});
    s.Walk("CAMINAR_CHARLA", "mcGuiaHablaGuardia", Side::Right);
    Talk(s, "TALK_CHARLA", "GUARDIA_1");
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_DERROTO_GUARDIA_PARQUE", "DERROTO_GUARDIA_PARQUE");
    s.Walk("CAMINAR", "mcGuiaHablaGuardia", Side::Right);
    s.Chain();
    Talk(s, "TALK", "GUARDIA_BATERIA_1");
    s.Together("TALK");
    if (objTask* walk = s.Walk("GUARDIA_CAMINAR_SUBE", "mcGuiaSubeMonociclo", Side::Right))
        walk->CharacterMovieName = "mcGuardiaParque";
    if (objTask* cross = s.Add("EXPRESION_MOLESTO", "EXPRESSION", "PERMANENT", "Molesto"))
        cross->CharacterName = kGuard;
    s.Together("GUARDIA_CAMINAR_SUBE");
    if (objTask* turn = s.Add("ORIENTA_GUARDIA", "DIRECTION", "", "LEFT")) turn->ItemName = kGuard;
    s.Play("GUARDIA_GPLAY_SUBE", kGuard, "Sube");
    s.Show("OCULTA_MONOCICLO_PARQUE", kUnicycle, false);
    s.Together("GUARDIA_GPLAY_SUBE");
    s.Stop("GUARDIA_GSTOP_RASCA", kGuard, "Rasca", 30);
    s.Chain();
    s.Play("GUARDIA_GPLAY_BAJA", kGuard, "Baja");
    Talk(s, "TALK_2", "GUARDIA_MONOCICLO_1");
    s.Together("TALK_2");
    s.Stop("GUARDIA_GSTOP_CORRE", kGuard, "Corre");
    s.Show("MUESTRA_MONOCICLO_PARQUE", kUnicycle, true);
    MoveTo(s, "MUEVE_GUARDIA_SALE", kGuard, "mcGuiaSaleGuardia", "TWEEN", 60);
}

// The battery, taken from the unicycle at any time, once.
void Battery(objItem* spot) {
    Steps s(spot->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_BATERIA", "AUX_BATERIA", false);
    s.SetFlag("ADD_AGARRO_BATERIA_PARQUE", "AGARRO_BATERIA_PARQUE");
    s.Walk("CAMINAR", "mcGuiaPoneBateria", Side::Right);
    s.Together("CAMINAR");
    if (objTask* back = s.Add("MONOCICLO_ATRAS", "ITEM", "ALWAYS_BACKWARD", "true"))
        back->ItemName = kUnicycle;
    s.Stop("CHAR_GSTOP_SACA_BATERIA", kHero, "SacaBateria");
    s.Together("CHAR_GSTOP_SACA_BATERIA");
    s.Play("CHAR_GPLAY_SACA_BATERIA2", kHero, "SacaBateria2");
    s.Stop("MONOCICLO_GSTOP_SIN_BATERIA", kUnicycle, "SinBateria");
    s.Together("CHAR_GPLAY_SACA_BATERIA2");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Gain("GANA_BATERIA_MONOCICLO_INV", "BATERIA_MONOCICLO_INV");
    s.Together("ORIENTA_RIGHT");
    if (objTask* front = s.Add("MONOCICLO_ADELANTE", "ITEM", "ALWAYS_BACKWARD", "false"))
        front->ItemName = kUnicycle;
}

// The unicycle: refused while the guard is on duty.
void Unicycle(objItem* unicycle) {
    Steps s = rooms::Refusal(unicycle->AddFriend("MOUSE", "", ""), "DERROTO_GUARDIA_PARQUE",
                             T::MONOCICLO_ARRESTO);
    s.Together("BEGIN");
    s.SetFlag("ADD_AGARRO_MONOCICLO_PARQUE", "AGARRO_MONOCICLO_PARQUE");
    s.Walk("CAMINAR", "mcGuiaPoneBateria", Side::Right);
    s.Chain();
    s.Stop("AGACHA_PERFIL", kHero, "AgachaPerfil", 10);
    s.Together("AGACHA_PERFIL");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Show("OCULTA_MONOCICLO_PARQUE", kUnicycle, false);
    s.Info("CAMBIA_INFO", kUnicycle, T::MONOCICLO_INV);
    s.Gain("GANA_MONOCICLO_INV", "MONOCICLO_INV");
}

// The kid: talked to once; the working unicycle then buys his drone, and he rides away.
void Kid(objItem* spot) {
    Steps talk(spot->AddFriend("MOUSE", "", ""));
    talk.Decide("DECIDE_HABLO_NINO_PARQUE",
                {{"HAVE@HABLO_NINO_PARQUE", "TEXT"}, {"ELSE", "BEGIN"}});
    talk.Say("TEXT", T::NINO_YA_HABLO);
    talk.Manual();
    talk.Begin();
    talk.Together("BEGIN");
    talk.SetFlag("ADD_HABLO_NINO_PARQUE", "HABLO_NINO_PARQUE");
    talk.Walk("CAMINAR", "mcGuiaHablaNino", Side::Left);
    talk.Chain();
    Talk(talk, "TALK", "NINO_1");

    Steps s = rooms::Refusal(spot->AddFriend("MONOCICLO_INV", "", ""), "HABLO_NINO_PARQUE",
                             T::MONOCICLO_SIN_HABLAR);
    // The unicycle must run: a second guard, on the battery.
    s.Decide("DECIDE_PUSO_BATERIA_MONOCICLO",
             {{"HAVE@PUSO_BATERIA_MONOCICLO", "BEGIN_2"}, {"ELSE", "TEXT_2"}});
    s.Say("TEXT_2", T::MONOCICLO_SIN_BATERIA);
    s.Manual();
    s.Begin("BEGIN_2");
    s.Together("BEGIN_2");
    s.Show("OCULTA_AUX_NINO_DRON", "AUX_NINO_DRON", false);
    s.SetFlag("ADD_AGARRO_DRON_PARQUE", "AGARRO_DRON_PARQUE");
    s.Show("OCULTA_FLECHA_IZQUIERDA", "FLECHA_IZQUIERDA_CUARTO_PARQUE2", false);
    s.Walk("CAMINAR", "mcGuiaPoneMonociclo", Side::Left);
    s.Chain();
    s.Stop("AGACHA_PERFIL", kHero, "AgachaPerfil", 10);
    s.Together("AGACHA_PERFIL");
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Lose("PIERDE_MONOCICLO_INV", "MONOCICLO_INV");
    s.Stop("NINO_GSTOP_VOLANDO_DRON_CON_MONOCICLO", kKid, "VolandoDronConMonociclo");
    s.Together("ORIENTA_LEFT");
    s.Walk("CAMINAR_AGARRA_DRON", "mcGuiaAgarraDron", Side::Left);
    s.Chain();
    if (objTask* offer = s.Say("PANEL_2", T::PROPONE_CAMBIO)) offer->DeltaX = 80;
    if (objTask* yes = s.Say("PANEL_3", T::NINO_ACEPTA)) {
        yes->ItemName = kKid;
        yes->ExtraWidth = -30;
    }
    s.Play("NINO_GPLAY_ACERCA_DRON", kKid, "AcercaDron");
    s.Stop("NINO_GSTOP_ENTREGA_CONTROL", kKid, "EntregaControl");
    s.Together("NINO_GSTOP_ENTREGA_CONTROL");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Stop("CHAR_GSTOP_RECIBE_CONTROL", kHero, "RecibeControl");
    s.Together("CHAR_GSTOP_RECIBE_CONTROL");
    s.Stop("CHAR_GSTOP_RECIBE_CONTROL2", kHero, "RecibeControl2");
    s.Play("NINO_GPLAY_ENTREGA_CONTROL2", kKid, "EntregaControl2");
    s.Chain();
    s.Play("CHAR_GPLAY_AGARRA_DRON", kHero, "AgarraDron");
    s.Together("CHAR_GPLAY_AGARRA_DRON");
    s.Stop("NINO_GSTOP_ENTREGA_CONTROL3", kKid, "EntregaControl3");
    if (objTask* given = s.SetFlag("ADD_DA_DRON_PARQUE", "DA_DRON_PARQUE")) given->FramesAtEnd = 15;
    s.Together("ADD_DA_DRON_PARQUE");
    if (objTask* turn = s.Face("ORIENTA_LEFT_2", Side::Left)) turn->FramesAtEnd = 15;
    s.Gain("GANA_DRONE", "DRONE");
    s.Together("ORIENTA_LEFT_2");
    s.Play("NINO_GPLAY_SUBE_MONOCICLO", kKid, "SubeMonociclo");
    s.Walk("CAMINAR_DA_SACO", "mcGuiaDaSaco", Side::Left);
    s.Together("NINO_GPLAY_SUBE_MONOCICLO");
    s.Play("NINO_GPLAY_ARRANCA", kKid, "Arranca");
    s.Together("NINO_GPLAY_ARRANCA");
    s.Stop("NINO_GSTOP_ARRANCA2", kKid, "Arranca2");
    MoveTo(s, "MUEVE_NINO_SALE", kKid, "mcGuiaSaleNino", "DIRECT", 0, 15);
    s.Chain();
    MoveTo(s, "MUEVE_NINO_SALE2", kKid, "mcGuiaSaleNino2", "TWEEN", 60);
    s.Show("MUESTRA_FLECHA_IZQUIERDA", "FLECHA_IZQUIERDA_CUARTO_PARQUE2", true);
}

// The money bag's flows in the bar: the newspapers fill it, the pen marks it, the string is
// refused while it is empty.
void Bag(objItem* bag) {
    Steps fill(bag->AddFriend("PERIODICOS_INV", "", ""), "START_INV");
    fill.Begin();
    fill.Together("BEGIN");
    fill.Lose("PIERDE_PERIODICOS_INV", "PERIODICOS_INV");
    fill.Lose("PIERDE_BOLSA_DINERO_INV", "BOLSA_DINERO_INV");
    fill.SetFlag("ADD_LLENO_BOLSA_DINERO", "LLENO_BOLSA_DINERO");
    fill.Gain("GANA_BOLSA_DINERO_LLENA_INV", "BOLSA_DINERO_LLENA_INV");
    fill.Decide(
        "DECIDE_ESCRIBIO_SIMBOLO_BOLSA",
        {{"HAVE@ESCRIBIO_SIMBOLO_BOLSA", "BOLSA_LLENA_CON_DIBUJO"}, {"ELSE", rooms::kNada}});
    fill.GraphLabel("BOLSA_LLENA_CON_DIBUJO", "BOLSA_DINERO_LLENA_INV", "ConDibujo");
    fill.Together("BOLSA_LLENA_CON_DIBUJO");
    fill.Info("CAMBIA_INFO_BOLSA_LLENA", "BOLSA_DINERO_LLENA_INV", T::BOLSA_LLENA_CON_SIMBOLO);

    Steps pen(bag->AddFriend("LAPIZ_INV", "", ""), "START_INV");
    pen.Begin();
    pen.Together("BEGIN");
    pen.Stop("BOLSA_GSTOP_CON_DIBUJO", "BOLSA_DINERO_INV", "ConDIbujo");
    pen.Lose("PIERDE_LAPIZ_INV", "LAPIZ_INV");
    pen.SetFlag("ADD_ESCRIBIO_SIMBOLO_BOLSA", "ESCRIBIO_SIMBOLO_BOLSA");
    pen.GraphLabel("BOLSA_DINERO_INV_CON_DIBUJO", "BOLSA_DINERO_INV", "ConDIbujo");
    pen.Info("CAMBIA_INFO_BOLSA_DINERO_INV", "BOLSA_DINERO_INV", T::BOLSA_CON_SIMBOLO);

    Steps(bag->AddFriend("PITA_INV", "", ""), "START_INV").Say("TEXT", T::BOLSA_VACIA_PITA);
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

}  // namespace

// The scene's settings and its own first items; the rest is built by LaterAnswers, after every
// room, for the games saved while the second park held only these (see the park).
// Built after every room's first tables (below).
namespace {
void LaterAnswers();
}  // namespace

void ZQ_CuartoParque2Tasks::InitTasks() {
    objScene* scene = Engine::FindScene("CUARTO_PARQUE2");
    if (scene) scene->ProximityPercent = 80;
    // The inventory, mouse and floor items carry the park's ids in this scene of their own.
    const rooms::Room room = rooms::BeginRoom("CUARTO_PARQUE2", "CuartoParque",
                                              {rooms::Walking::Puzzle, rooms::Entry::Own});
    if (!room.scene) return;
    room.scene->MultiCharacter = true;
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

// The second park's tables, in their order.
void BuildSecondPark(const rooms::Room& room) {
    // The tester's kit; no entry flow.
    rooms::StartKit(room, {"ABRIGO_INV", "MONEDA_INV", "DISFRAZ_BIGOTE_LENTES", "CONTROL_INV",
                           "LIBRO_INV", "TELEPORTER"});

    if (objItem* guard = Engine::AddItem("mcGuardiaParque", kGuard, "W")) Guard(guard);
    rooms::AddHero(room);
    if (objItem* kid = Engine::AddItem("mcNinoDron", kKid, "W")) kid->DisableMouse();
    if (objItem* spot = rooms::AddSilentItem("mcAuxMonociclo", "AUX_MONOCICLO"))
        spot->DisableMouse();
    if (objItem* unicycle = rooms::AddSilentItem("mcMonocicloParque", kUnicycle))
        Unicycle(unicycle);
    if (objItem* battery = rooms::AddSilentItem("mcAuxBateria", "AUX_BATERIA")) Battery(battery);
    if (objItem* kid = rooms::AddSilentItem("mcAuxNinoDron", "AUX_NINO_DRON")) Kid(kid);
    if (objItem* drone = rooms::AddItem("mcDrone", "DRONE", T::DRONE))
        drone->AddFriend("MOUSE", "", "");
    if (objItem* battery = rooms::AddItem("mcBateriaMonocicloInv", "BATERIA_MONOCICLO_INV",
                                          T::BATERIA_MONOCICLO_INV))
        battery->AddFriend("MOUSE", "", "");
    if (objItem* unicycle = rooms::AddItem("mcMonocicloInv", "MONOCICLO_INV", T::MONOCICLO_INV)) {
        unicycle->AddFriend("MOUSE", "", "");
        rooms::Combine(unicycle, {"BATERIA_MONOCICLO_INV", "PUSO_BATERIA_MONOCICLO", "ConBateria",
                                  T::MONOCICLO_CON_BATERIA});
    }
    if (objItem* bag = rooms::AddSilentItem("mcBolsaDineroInv", "BOLSA_DINERO_INV")) {
        PickUp(bag, Side::Right, T::BOLSA_DINERO_INV);
        Bag(bag);
    }
    PickUp(rooms::AddSilentItem("mcBrochaInv", "BROCHA_INV"), Side::Left, T::BROCHA_INV);
    rooms::ExitArrow(rooms::AddSilentItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_PARQUE2"),
                     {Side::Left, "CUARTO_PARQUE", "mcFlechaDerecha.mcTarget", std::nullopt});

    rooms::AddSortRule(
        "CUARTO_PARQUE2", "RULE_FLECHA_DERECHA_CUARTO_PARQUE2",
        {"AUX_NINO_DRON", "FLECHA_IZQUIERDA_CUARTO_PARQUE2", "AUX_BATERIA", kUnicycle});
}

}  // namespace

namespace {

// Built once every room is built: the second park's tables, then captions for the people, the
// unicycle and the way out.
void LaterAnswers() {
    objScene* park = Engine::FindScene("CUARTO_PARQUE2");
    Engine::world().curScene = park;
    if (!park) return;
    const rooms::Room room = rooms::RoomOf(park, "CuartoParque");
    if (!room.startFlow) return;
    BuildSecondPark(room);
    rooms::SetCaption(park->FindItem(kGuard), T::GUARDIA);
    rooms::SetCaption(park->FindItem("AUX_NINO_DRON"), T::NINO);
    rooms::SetCaption(park->FindItem(kUnicycle), T::MONOCICLO_PARQUE);
    rooms::SetCaption(park->FindItem("AUX_BATERIA"), T::BATERIA);
    rooms::SetCaption(park->FindItem("FLECHA_IZQUIERDA_CUARTO_PARQUE2"),
                      T::FLECHA_IZQUIERDA_CAPTION);
}

}  // namespace
