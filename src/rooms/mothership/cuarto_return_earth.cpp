// CUARTO_RETURN_EARTH: the mothership landed in the desert, a cut-scene. The landing launches the
// entry while its own scene still shows; the entry changes to this scene itself: the hatch opens,
// the hero steps out onto the sand, the crew (lizards now) runs off, he slips in the sand, gets up
// and walks off to deal with the impostor, and the office's closing flow takes over
// (DELAY_CUARTO_OVAL_FINAL), which ends the game. Nothing takes clicks, and the bar stays hidden
// until that closing shows it again. Texts: cuarto_return_earth.texts.tsv.
#include "rooms/texts/cuarto_return_earth.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_return_earth;
using rooms::Side;
using rooms::Steps;

constexpr const char* kScene = "CUARTO_RETURN_EARTH";
constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kDoor = "DOOR_AIRSHIP";
constexpr const char* kMark = "DESERT_MARK";
constexpr const char* kLizards = "GROUP_LIZARDS";

objTask* Forward(Steps& s, const char* id, const char* item) {
    objTask* t = s.Add(id, "ITEM", "ALWAYS_FORWARD", "true");
    if (t) t->ItemName = item;
    return t;
}

objTask* LockFace(Steps& s, const char* id, const char* face, int framesAtEnd = 0) {
    objTask* t = s.Add(id, "EXPRESSION", "PERMANENT", face);
    if (t) {
        t->CharacterName = kHero;
        t->FramesAtEnd = framesAtEnd;
    }
    return t;
}

// The entry: launched by the landing once the ship has set down, or by a game begun here.
void HomeAgain(const rooms::Room& room) {
    Steps s(room.introFlow, "LUNCHER");
    Forward(s, "DOOR_AIRSHIP_ALWAYS_FORWARD", kDoor);
    s.ChangeScene("A_CUARTO_RETURN_EARTH", kScene, Side::Front, "mcGuiaNearEarth");
    s.ShowInventory("OCULTA_INVENTARIO", false);
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    // The hatch opens; twelve frames on, the hero stands in it, and twelve more before he moves.
    s.Together("OCULTA_CURRENT_CHARACTER");
    s.Play("DOOR_AIRSHIP_GPLAY_OPEN", kDoor, "Open");
    s.Begin("DUMMY_PUERTA", 12);
    s.Chain();
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true, 12);
    s.Walk("CAMINAR_EXIT_AIRSHIP", "mcGuiaExitAirship", Side::Front);
    Forward(s, "CURRENT_CHARACTER_ALWAYS_FORWARD", kHero);
    // The crew runs off while he watches, pleased.
    s.Together("CURRENT_CHARACTER_ALWAYS_FORWARD");
    s.Play("GROUP_LIZARDS_GPLAY_RUNNING", kLizards, "Running");
    s.Face("ORIENTA_FRONT", Side::Front);
    LockFace(s, "EXPRESION_ALEGRE", "Alegre");
    if (objTask* line = s.Say("TEXT", T::MAS_LAGARTIJAS, {.skippable = false})) line->DeltaX = -130;
    s.Together("TEXT");
    s.Face("ORIENTA_RIGHT", Side::Right);
    LockFace(s, "EXPRESION_NORMAL", "Normal", 80);
    // The slip: he lands where the sand keeps his print.
    s.Chain();
    s.Play("CHAR_GPLAY_SLIP_SAND", kHero, "SlipSand");
    s.Luncher("LUNCHER_2");
    s.Together("LUNCHER_2");
    s.Show("MUESTRA_DESERT_MARK", kMark, true);
    if (objTask* move = s.Add("MUEVE_CURRENT_CHARACTER_SAND", "MOVE", "ITEM", "")) {
        move->ItemName = kHero;
        move->MoveMode = "DIRECT";
        move->TargetMovieName = "mcGuiaSand";
    }
    s.Face("ORIENTA_RIGHT_2", Side::Right);
    s.Together("ORIENTA_RIGHT_2");
    if (objTask* front = s.Face("ORIENTA_FRONT_2", Side::Front)) front->FramesAtEnd = 10;
    LockFace(s, "EXPRESION_ALEGRE_2", "Alegre");
    s.Chain();
    s.Say("TEXT_2", T::UNA_ULTIMA_COSA);
    s.Face("ORIENTA_RIGHT_3", Side::Right);
    s.Walk("CAMINAR_WALK_SAND", "mcGuiaWalkSand", Side::Right);
    // The office's closing flow: the impostor's last scene and the end of the game.
    s.Launch("DELAY_FINAL", "DELAY_CUARTO_OVAL", "DELAY_CUARTO_OVAL_FINAL");
}

// A game begun here plays the same entry down to the ending.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeWithEntry(kScene, "CuartoReturnEarth");
    if (!room.scene) return;
    room.scene->ProximityPercent = 60;
    HomeAgain(room);
    rooms::AddHero(room);
    rooms::AddProp("mcDoorAirship", kDoor);
    rooms::AddProp("mcDesertMark", kMark);
    rooms::AddProp("mcGroupLizards", kLizards);
    rooms::HideClips(room, {"mcDesertMark", "mcVantor"});
    rooms::AddSortRule(kScene, "RULE_GROUP_LIZARDS", {kLizards, kDoor, kMark});
}

}  // namespace

// The room's own items only: the rest is built in the later pass above, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoReturnEarthTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom(kScene, "CuartoReturnEarth");
    rooms::AnswerLater(room, &LaterAnswers);
}
