// CUARTO_HANGAR51: inside the Area 51 hangar, where the aliens' airship stands on its landing
// ring. The hero picks up the ladder lying on the floor (the sleeping draught and the magnet come
// with it), leans it against the airship and climbs aboard; the ship rises through the cracking
// roof and the story goes on in space (DELAY_CUARTO_ESPACIO_INTRO). The climb takes the
// teleporter, the book and the alley's paper away, so nothing leads back to Earth: the up arrow
// therefore refuses the climb while the kid's drone, which only can beat the aliens' leader up
// there, is not in the inventory, and the player keeps the map to go and fetch it. The yard's up
// arrow leads in (the hero at mcGuiaHangar), the arrow at the bottom leads back out. Texts:
// cuarto_hangar51.texts.tsv.
#include <string>

#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_hangar51.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_hangar51;
using rooms::Side;
using rooms::Steps;

constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kDelay = "DELAY_CUARTO_HANGAR51";
constexpr const char* kAirShip = "AIR_SHIP";
constexpr const char* kCracking = "CRACKING_HANGAR";
constexpr const char* kUp = "FLECHA_ARRIBA_CUARTO_HANGAR51";
constexpr const char* kDown = "FLECHA_ABAJO_CUARTO_HANGAR51";
constexpr const char* kExit = "FLECHA_ABAJO_SHIP";
// What the rest of the game cannot be won without, and the climb is the last chance to fetch:
// the drone beats the aliens' leader; the formula, the plunger and the joke box come with the
// rooms that lead here (the laboratory and the yard outside it), the rest with the ladder.
constexpr const char* kDrone = "CURCHAR_HAS_ITEM@DRONE";
constexpr const char* kNeededAboard =
    "CURCHAR_HAS_ITEM@DRONE;CURCHAR_HAS_ITEM@POISON;CURCHAR_HAS_ITEM@PLUNGER;"
    "CURCHAR_HAS_ITEM@CAJA_LAZO_INV";

objTask* OnHero(Steps& s, const char* id, const char* subtype, const char* value = "") {
    objTask* t = s.Add(id, "ITEM", subtype, value);
    if (t) t->ItemName = kHero;
    return t;
}

objTask* MapCover(Steps& s, const char* id, const char* clip, bool visible) {
    objTask* t = s.Add(id, "MOVIE", "VISIBLE", visible ? "true" : "false");
    if (t) t->MovieName = std::string("Main.Root.mcCuartoMapa.") + clip;
    return t;
}

// A game begun here has what the rooms before would have given: the map's teleporter, the
// government building's book and the alley's paper (the climb takes the three), the kid's drone,
// the laboratory's formula, the plunger and the joke box from the yard outside it; and the map as
// the partner's farewell leaves it, Area 51 open and his grounds locked, so that the hero can go
// and come back.
void StartKit(const rooms::Room& room) {
    Steps s = rooms::StartKit(room, {"TELEPORTER", "LIBRO_INV", "PAPEL_AREA", "DRONE", "POISON",
                                     "PLUNGER", "CAJA_LAZO_INV"});
    MapCover(s, "OCULTA_AREA51_BLOCK", "mcArea51Block", false);
    if (objTask* on = s.Add("ENABLE_EVENTS_BOTON_AREA", "ENABLE", "", ""))
        on->ItemName = "BOTON_AREA";
    MapCover(s, "MUESTRA_MURKEL_BLOCK", "mcMurkelBlock", true);
    if (objTask* off = s.Add("DISABLE_EVENTS_BOTON_MURKEL", "DISABLE", "", ""))
        off->ItemName = "BOTON_MURKEL";
}

// The ground click: on the floor a click inside the airship's area is ignored; once on deck the
// rule is reversed. The floor's walk was first built as the flow's start; it becomes the branch.
void ZoneWalk(const rooms::Room& room) {
    objFriend* walk = room.terrain ? rooms::FindFlow(room.terrain, "MOUSE") : nullptr;
    if (!walk || !walk->StartTask) return;
    objTask* caminar = walk->StartTask;
    walk->StartTask = nullptr;
    caminar->IsStartTask = false;
    caminar->LaunchMode = "MANUAL";
    Steps s(walk);
    s.Decide("DECIDE_ZONE", {{"MOUSE_OVER_MOVIE@mcAirshipAM;HAVE@ON_DECK", "CAMINAR"},
                             {"MOUSE_OVER_MOVIE@mcAirshipAM;DONTHAVE@ON_DECK", rooms::kNada},
                             {"MOUSE_NOT_OVER_MOVIE@mcAirshipAM;HAVE@ON_DECK", rooms::kNada},
                             {"MOUSE_NOT_OVER_MOVIE@mcAirshipAM;DONTHAVE@ON_DECK", "CAMINAR"},
                             {"ELSE", rooms::kNada}});
}

// Up the ladder, along the deck, up onto the ship: no input from the player from here on.
void Climb(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_CLIMB_AIRSHIP"));
    s.Begin();
    s.Together("BEGIN");
    s.Lose("PIERDE_TELEPORTER", "TELEPORTER");
    s.Lose("PIERDE_LIBRO_INV", "LIBRO_INV");
    s.Lose("PIERDE_PAPEL_AREA", "PAPEL_AREA");
    OnHero(s, "CURRENT_CHARACTER_ALWAYS_FORWARD_2", "ALWAYS_FORWARD", "true");
    s.Show("OCULTA_FLECHA_ARRIBA_CUARTO_HANGAR51", kUp, false);
    s.Walk("CAMINAR_LADDER", "mcGuiaLadder", Side::Back);
    s.Chain();
    s.Play("CHAR_GPLAY_CLIMB_AIRSHIP", kHero, "ClimbAirship");
    s.Together("CHAR_GPLAY_CLIMB_AIRSHIP");
    // The climb ends at the top of the ladder: the hero's clip is put there, on the deck.
    if (objTask* onDeck = s.Add("MUEVE_CURRENT_CHARACTER_DECK", "MOVE", "ITEM", "")) {
        onDeck->ItemName = kHero;
        onDeck->MoveMode = "DIRECT";
        onDeck->TargetMovieName = "mcGuiaDeck";
    }
    OnHero(s, "CURRENT_CHARACTER_ALWAYS_FORWARD", "ALWAYS_FORWARD", "true");
    OnHero(s, "BRING_FORWARD_CURRENT_CHARACTER", "BRING_TO_FRONT");
    s.SetFlag("ADD_ON_DECK", "ON_DECK");
    s.Chain();
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Walk("CAMINAR_JUMP_SHIP", "mcGuiaJumpShip", Side::Right);
    s.Play("CHAR_GPLAY_GO_UP_AIRSHIP", kHero, "GoUpAirship");
    s.Together("CHAR_GPLAY_GO_UP_AIRSHIP");
    s.Face("ORIENTA_RIGHT_2", Side::Right);
    s.Launch("DELAY_RISE", kDelay, "DELAY_RISE");
}

// Into the ship, the door shut, the rise through the roof; space once the roof has cracked and
// the ship is gone.
void Rise(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_RISE"));
    s.Begin();
    s.Show("OCULTA_FLECHA_ABAJO_SHIP", kExit, false);
    s.Walk("CAMINAR_AIR_SHIP", "mcGuiaAirShip", Side::Back);
    s.Play("CHAR_GPLAY_ENTER_AIRSHIP", kHero, "EnterAirship", 10);
    s.Together("CHAR_GPLAY_ENTER_AIRSHIP");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Play("AIR_SHIP_GPLAY_CLOSE_DOOR", kAirShip, "CloseDoor");
    s.Together("AIR_SHIP_GPLAY_CLOSE_DOOR");
    s.Play("AIR_SHIP_GPLAY_RISE", kAirShip, "Rise");
    s.Begin("DUMMY_RISE", 25);
    s.Chain();
    s.Play("CRACKING_HANGAR_GPLAY_CRASH", kCracking, "Crash", 10);
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_ESPACIO", "DELAY_CUARTO_ESPACIO_INTRO");
}

// One click on the ladder gives three objects: the ladder, the sleeping draught and the magnet
// that lay under it.
void TakeTheLadder(objItem* ladder) {
    rooms::PickUp(ladder, {.walk = "CAMINAR",
                           .guide = nullptr,
                           .side = Side::Left,
                           .reach = rooms::Reach::EstiraManoPerfil,
                           .flag = nullptr,
                           .hide = nullptr,
                           .gains = {"LADDER_INV", "SOMNIFERO_INV", "MAGNET"},
                           .captionOf = "LADDER_INV",
                           .caption = T::LADDER_INV});
}

// The ladder dropped at the airship: it leans on the ship (the ship's ladder part shows with the
// flag) and the arrow up shows once it has left the inventory.
void LeanTheLadder(objItem* spot) {
    Steps s(spot->AddFriend("LADDER_INV", "", ""));
    s.Walk("CAMINAR_HANGAR", "mcGuiaHangar", Side::Left);
    s.Stop("ESTIRA_MANO_PERFIL", kHero, "EstiraManoPerfil", 10);
    s.Together("ESTIRA_MANO_PERFIL");
    s.SetFlag("ADD_PUT_LADDER", "PUT_LADDER");
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Chain();
    s.Lose("PIERDE_LADDER_INV", "LADDER_INV");
    s.Show("MUESTRA_FLECHA_ARRIBA_CUARTO_HANGAR51", kUp, true);
}

// The arrow up at the leaning ladder: the climb runs as the next main flow, unless something the
// rest of the game needs is missing, in which case the hero says so (the drone by its name) and
// stays on the ground with his teleporter.
void UpArrow(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.Decide("DECIDE_LISTO_PARA_SUBIR",
             {{kNeededAboard, "BEGIN"}, {kDrone, "TEXT_2"}, {"ELSE", "TEXT"}});
    s.Manual();
    s.Say("TEXT", T::SIN_DRON);
    s.Manual();
    s.Say("TEXT_2", T::SIN_EQUIPAJE);
    s.Manual();
    s.Begin();
    s.Launch("DELAY_CLIMB_AIRSHIP", kDelay, "DELAY_CLIMB_AIRSHIP");
}

void LaterAnswers();

}  // namespace

// The room's own items only: the rest is built in the later pass below, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoHangar51Tasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_HANGAR51", "CuartoHangar51");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_HANGAR51", "CuartoHangar51");
    if (!room.scene || !room.delay || !room.startFlow) return;
    room.scene->MultiCharacter = true;
    rooms::Room floor = rooms::RoomOf(room.scene, "CuartoHangar51");
    StartKit(room);
    Climb(room);
    Rise(room);
    ZoneWalk(floor);

    rooms::AddHero(room);
    if (objItem* ship = rooms::AddProp("mcAirShip", kAirShip))
        rooms::Disguise(ship, {{"mcGraph.mcLadderPlane", "HAVE@PUT_LADDER"}});
    rooms::AddProp("mcFallenLadder", "FALLEN_LADDER");
    rooms::AddProp("mcCrackingHangar", kCracking);
    if (objItem* exit = rooms::AddItem("mcFlechaAbajoShip", kExit, T::FLECHA_ABAJO_SHIP_CAPTION))
        rooms::ExitArrow(exit, {Side::Front, "CUARTO_AREA51", "mcFlechaArriba.mcTarget", {}});
    // A click on the airship's flank starts nothing, not even a walk.
    if (objItem* flank = rooms::AddSilentItem("mcAuxClimb", "AUX_CLIMB"))
        Steps(flank->AddFriend("MOUSE", "", "")).Begin();
    if (objItem* spot = rooms::AddProp("mcAuxLadder", "AUX_LADDER")) LeanTheLadder(spot);
    if (objItem* ladder = rooms::AddItem("mcLadderInv", "LADDER_INV", T::LADDER_INV))
        TakeTheLadder(ladder);
    if (objItem* up = rooms::AddItem("mcFlechaArriba", kUp, T::FLECHA_ARRIBA_CAPTION)) UpArrow(up);
    rooms::AddSilentItem("mcFlechaAbajo", kDown);

    rooms::HideClips(room, {"mcAirshipAM", "mcFlechaAbajo", "mcFallenLadder", "mcFlechaArriba"});
    rooms::AddSortRule("CUARTO_HANGAR51", "RULE_LADDER",
                       {"FALLEN_LADDER", kUp, kDown, kExit, kAirShip, kCracking});
}

}  // namespace
