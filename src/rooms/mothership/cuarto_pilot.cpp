// CUARTO_PILOT: the mothership's cockpit, a cut-scene. The ventilation room ends with the toxin
// cloud stopped at its full picture here, changes to this scene and launches the entry: the hero
// says the ship must go home, the lizard that was the pilot sinks out of sight, the hero walks to
// the controls and takes them, the caption card says "ten minutes later" and the landing takes
// over. Nothing takes clicks: the entry is the main flow from its start to its end. The card
// hands back to the cockpit and on to the landing in one frame, two changes of scene in a row:
// the landing is the one shown, the cockpit and the card stay put away behind it, and the hero is
// not carried into the landing, where nobody stands. Texts: cuarto_pilot.texts.tsv.
#include "rooms/texts/cuarto_pilot.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_pilot;
using rooms::Side;
using rooms::Steps;

constexpr const char* kScene = "CUARTO_PILOT";
constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kLizard = "PILOT_LIZARD";
constexpr const char* kCloud = "PURPLE_AIR_PILOT";

// The entry: launched by the ventilation room once the toxin has filled the ship, or by a game
// begun here.
void TheFlightHome(const rooms::Room& room) {
    Steps s(room.introFlow, "LUNCHER");
    if (objTask* front = s.Add("PURPLE_AIR_PILOT_ALWAYS_FORWARD", "ITEM", "ALWAYS_FORWARD", "true"))
        front->ItemName = kCloud;
    s.Face("ORIENTA_LEFT", Side::Left);
    if (objTask* line = s.Say("TEXT", T::RUMBO_A_LA_TIERRA)) line->DeltaX = -100;
    s.PlaySound("SOUND_CARTOON_SORPRENDE", "cartoon_sorprende");
    s.Play("PILOT_LIZARD_GPLAY_GO_DOWN", kLizard, "GoDown", 10);
    // A real walk to the seat, also where the walk would otherwise jump.
    if (objTask* walk = s.Walk("CAMINAR_SEAT_AIRSHIP", "mcGuiaSeatAirship", Side::Left))
        walk->DirectWalk = false;
    s.Play("CHAR_GPLAY_PILOT", kHero, "Pilot", 20);
    // Ten minutes on the caption card; the bar stays hidden down to the closing in the office.
    s.Together("CHAR_GPLAY_PILOT");
    s.ChangeScene("A_CUARTO_LEYENDA", "CUARTO_LEYENDA", Side::Back);
    s.ShowInventory("OCULTA_INVENTARIO", false);
    s.Stop("LEYENDA_TEXTO_GSTOP_10_MINUTOS", "LEYENDA_TEXTO", "10Minutos", 40);
    // Back to the cockpit and on to the landing in the same frame, in this order.
    s.Together("LEYENDA_TEXTO_GSTOP_10_MINUTOS");
    s.ChangeScene("A_CUARTO_PILOT", kScene, Side::Left);
    if (objTask* down = s.ChangeScene("A_CUARTO_LANDING", "CUARTO_LANDING", Side::Front))
        down->CarryCharacter = false;
    s.Chain();
    s.Launch("DELAY_INTRO", "DELAY_CUARTO_LANDING", "DELAY_CUARTO_LANDING_INTRO");
}

// A game begun here plays the same entry; the cloud then shows its first, thin picture, as only
// the ventilation room fills it. The scenery is moved by the entry only: no captions, no clicks.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeWithEntry(kScene, "CuartoPilot");
    if (!room.scene) return;
    TheFlightHome(room);
    rooms::AddHero(room);
    rooms::AddProp("mcPilotLizard", kLizard);
    rooms::AddProp("mcSeatPilot", "SEAT_PILOT");
    rooms::AddProp("mcSeatVantor", "SEAT_VANTOR");
    rooms::AddProp("mcPurpleAirPilot", kCloud);
}

}  // namespace

// The room's own items only: the rest is built in the later pass above, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoPilotTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom(kScene, "CuartoPilot");
    rooms::AnswerLater(room, &LaterAnswers);
}
