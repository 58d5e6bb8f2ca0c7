// CUARTO_LANDING: the mothership coming down over the desert, a cut-scene with nobody in it. The
// cockpit changes to this scene and launches the entry: the ship sinks to the sand, and the
// return to Earth takes over (its entry changes the scene itself). No hero stands here, so the
// entry's hiding of the current character finds nobody and the flow goes on; nothing takes
// clicks, and the bar stays hidden from the cockpit on.
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

using rooms::Steps;

constexpr const char* kScene = "CUARTO_LANDING";

// The entry: launched by the cockpit after its change to this scene, or by a game begun here.
void TheDescent(const rooms::Room& room) {
    Steps s(room.introFlow, "LUNCHER");
    s.Play("LANDING_AIRSHIP_GPLAY_GOING_DOWN", "LANDING_AIRSHIP", "GoingDown", 10);
    s.Show("OCULTA_CURRENT_CHARACTER", rooms::kCurrentCharacter, false);
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_RETURN_EARTH", "DELAY_CUARTO_RETURN_EARTH_INTRO");
}

void LaterAnswers();

}  // namespace

// The room's own items only: the rest is built in the later pass below, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoLandingTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_LANDING", "CuartoLanding");
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom(kScene, "CuartoLanding");
    if (!room.scene || !room.introFlow || !room.startFlow) return;
    // A game begun here comes down with the bar already hidden, as from the cockpit.
    {
        Steps s(room.startFlow, "BEGIN");
        s.Together("BEGIN");
        s.ShowInventory("OCULTA_INVENTARIO", false);
        s.Launch("DELAY_INTRO", "DELAY_CUARTO_LANDING", "DELAY_CUARTO_LANDING_INTRO");
    }
    TheDescent(room);
    if (objItem* ship = rooms::AddSilentItem("mcLandingAirship", "LANDING_AIRSHIP"))
        ship->DisableMouse();
    // The room's clip of the hero (no item: nobody stands here) stays out of sight.
    rooms::HideClips(room, {"mcVantor"});
}

}  // namespace
