// CUARTO_MAPA: the world map on the teleporter's screen. Pressing the teleporter in the bar opens
// it from any room where the hero has his hands free; a region button sends him to the room of
// that region where he last was (its scene group's current room). The map has no hero and no way
// out but its buttons. Texts: cuarto_mapa.texts.tsv.
#include "rooms/texts/cuarto_mapa.h"
#include "rooms/families.h"
#include "rooms/prologue/prologue_rooms.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"

namespace {

namespace T = rooms::texts::cuarto_mapa;
using rooms::Steps;

constexpr const char* kDelayItem = "DELAY_CUARTO_MAPA";

// The map's named flows: its entry (nothing launches it), the trip to the chosen region's room
// and the map shown with the bar out of reach, so that the teleporter cannot be pressed on it.
void NamedFlows(const rooms::Room& room) {
    Steps(room.introFlow).Begin();

    Steps trip(room.delay->AddFriend("DELAY_TRASLADA", "", ""));
    trip.Luncher();
    trip.Together("LUNCHER");
    // The region's group names its room; the hero stands where he last stood there, facing
    // front.
    if (objTask* go = trip.Add("A_CUARTO_FAMILIA", "SCENE", "CHANGE_FAMILY", "")) {
        go->SceneGroup = "*FAMILIA_ESCENA";
        go->Position = "FRONT";
        go->FadeScene = true;
    }
    trip.ShowInventory("MUESTRA_INVENTARIO", true);
    // The teleporter's zap as the hero goes.
    trip.PlaySound("SUENA_TELETRANSPORTE", "laser_transforma_corto");

    Steps show(room.delay->AddFriend("DELAY_MUESTRA_MAPA", "", ""));
    show.Begin();
    show.Together("BEGIN");
    show.ShowInventory("OCULTA_INVENTARIO", false);
    show.ChangeScene("A_CUARTO_MAPA", "CUARTO_MAPA");
    // The map screen lights up with a beep.
    show.PlaySound("SUENA_MAPA", "laser_aviso_listo");
}

// The teleporter pressed in the bar: refused while play is busy or while the hero wears the
// moustache, else the map.
void OpenTheMap(objItem* teleporter) {
    teleporter->AddFriend("MOUSE", "", "");
    Steps s(teleporter->AddFriend("INVENTORY", "", ""), "START_INV");
    s.Decide("DECIDE_XX", {{"TIMER_RUNNING", "COMENTA_USAR"},
                           {"FREE_FLOW_RUNNING", "COMENTA_USAR"},
                           {"MOUSE_IS_BLOCKED", "COMENTA_USAR"},
                           {"IS_FROZEN@CURRENT_CHARACTER", "COMENTA_USAR"},
                           {"MENUSCENE_STATE@DISABLED", "COMENTA_USAR"},
                           {"HAVE@PUSO_DISFRAZ_BIGOTE", "TEXT"},
                           {"ELSE", "DELAY_MUESTRA_MAPA"}});
    s.Say("TEXT", T::QUITA_DISFRAZ);
    s.Manual();
    s.Say("COMENTA_USAR", T::NO_PUEDE_USAR);
    s.Manual();
    s.Launch("DELAY_MUESTRA_MAPA", kDelayItem, "DELAY_MUESTRA_MAPA");
}

struct RegionRow {
    const char* clip;
    const char* id;
    const char* group;  // the scene group the button travels to
    // Set while the region has no room to arrive in: the map says so, and the hero stays.
    std::optional<rooms::TextId> closed;
};

// A region button: the group's name in FAMILIA_ESCENA, then the trip, once this flow has ended.
// A closed region's button answers with its line, said over the button.
objItem* RegionButton(const RegionRow& row) {
    objItem* button = rooms::AddSilentItem(row.clip, row.id);
    if (!button) return nullptr;
    Steps s(button->AddFriend("MOUSE", "", ""));
    if (row.closed) {
        if (objTask* line = s.Say("TEXT", *row.closed)) line->ItemName = row.id;
        return button;
    }
    s.Luncher();
    s.Together("LUNCHER");
    if (objTask* set = s.Add("SET_FAMILIA_ESCENA", "VARIABLE", "SET", "FAMILIA_ESCENA"))
        set->Value = row.group;
    s.Launch("DELAY_TRASLADA", kDelayItem, "DELAY_TRASLADA");
    return button;
}

// A padlock over a region's button: while it shows and the button under it takes no clicks, a
// click on the spot says why.
void Padlock(const char* clip, const char* id, rooms::TextId why) {
    if (objItem* padlock = rooms::AddSilentItem(clip, id)) {
        Steps s(padlock->AddFriend("MOUSE", "", ""));
        if (objTask* line = s.Say("TEXT", why)) line->ItemName = id;
    }
}

}  // namespace

void ZQ_CuartoMapaTasks::InitTasks() {
    // The map keeps the walking defaults: bases near the walker and a blocked target freed.
    const rooms::Room room = rooms::BeginRoom("CUARTO_MAPA", "CuartoMapa",
                                              {rooms::Walking::Defaults, rooms::Entry::Own});
    if (!room.scene) return;
    // A game begun here opens the map with the teleporter in the bar.
    Steps start(room.startFlow, "BEGIN");
    start.Together("BEGIN");
    start.Gain("GANA_TELEPORTER", "TELEPORTER");
    start.Launch("DELAY_MUESTRA_MAPA", kDelayItem, "DELAY_MUESTRA_MAPA");
    NamedFlows(room);

    RegionButton({"mcBotonWashington", "BOTON_WASHINGTON", "WASHINGTON", std::nullopt});
    if (objItem* teleporter = rooms::AddItem("mcTeleporter", "TELEPORTER", T::TELEPORTER)) {
        teleporter->AlwaysFirstInInventory = true;
        OpenTheMap(teleporter);
    }
    // The jungle and the partner's grounds take the hero there from the start.
    RegionButton({"mcBotonSelva", "BOTON_SELVA", "SELVA", std::nullopt});
    // Area 51 takes no clicks until the partner finds where it is (a click goes through to its
    // padlock, which says so); his farewell opens it, and it takes the hero to the yard, and
    // locks his own grounds under theirs.
    if (objItem* area = RegionButton({"mcBotonArea", "BOTON_AREA", "AREA", std::nullopt}))
        area->DisableMouse(true);
    RegionButton({"mcBotonMurkel", "BOTON_MURKEL", "MURKEL", std::nullopt});
    Padlock("mcArea51Block", "AREA51_BLOCK", T::AREA_BLOQUEADA);
    Padlock("mcMurkelBlock", "MURKEL_BLOCK", T::MURKEL_BLOQUEADO);

    rooms::HideClips(room, {"mcMurkelBlock"});
}
