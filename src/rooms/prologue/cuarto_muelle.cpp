// CUARTO_MUELLE: the pier where a new game starts. The hero, the two rows of posts with the
// bucket between them, the water spot that takes the rod, the fish and the pig out in the lake,
// the three things the hero carries (the can, the worm, the rod) and the left arrow.
#include <utility>
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/room_kit.h"

#include "tasks/flow.h"
#include "world/item.h"

void ZQ_CuartoMuelleTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_MUELLE", "CuartoMuelle");
    rooms::AddHero(room);
    // The player starts with the fishing rod.
    if (objTask* rod =
            room.startFlow->AddTask("GANA_CANA_PESCAR_INV", "INVENTORY", "ITEM", "ADD", "BEGIN"))
        rod->ItemName = "CANA_PESCAR_INV";

    if (objItem* posts = rooms::AddSilentItem("mcPalosAdelante", "PALOS_ADELANTE"))
        posts->DisableMouse();
    // The bucket of worms: its name on hover, and the click flow that will take it.
    if (objItem* bucket = rooms::AddItem(
            "mcBaldeGusanosInv", "BALDE_GUSANOS_INV", "W",
            {"un balde con gusanos", "a bucket of worms", "um balde de minhocas", "un seau de vers",
             "ein Eimer voller Würmer", "un secchio di vermi", "ведро с червяками"}))
        bucket->AddFriend("MouseCuartoMuelle", "", "");
    if (objItem* posts = rooms::AddSilentItem("mcPalosAtras", "PALOS_ATRAS")) {
        posts->AlwaysBackward = true;
        posts->DisableMouse();
    }
    for (const auto& [clip, id] :
         {std::pair{"mcAuxCaña", "AUX_CAÑA"}, std::pair{"mcPezAgua", "PEZ_AGUA"},
          std::pair{"mcChanchoMuelle", "CHANCHO_MUELLE"}})
        if (objItem* item = rooms::AddSilentItem(clip, id)) item->DisableMouse();

    rooms::AddItem(
        "mcLataGusanosInv2", "LATA_GUSANOS_INV2", "W",
        {"una lata con gusanos", "a can of worms", "uma lata com minhocas", "une boîte de vers",
         "eine Dose voller Würmer", "una lattina di vermi", "банка с червяками"});
    rooms::AddItem("mcGusanoInv", "GUSANO_INV", "W",
                   {"un gusano", "a worm", "uma minhoca", "un ver de terre", "ein Wurm", "un verme",
                    "червяк"});
    rooms::AddItem("mcCanaPescarInv", "CANA_PESCAR_INV", "W",
                   {"una caña de pescar", "a fishing rod", "uma vara de pescar",
                    "une canne à pêche", "eine Angelrute", "una canna da pesca", "удочка"});
    rooms::AddSilentItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_MUELLE");

    rooms::HideClips(room, {"mcPezAgua", "mcChanchoMuelle", "mcZoom"});
    // The bucket stands between the two rows of posts.
    rooms::AddSortRule("CUARTO_MUELLE", "RULE_PALOS_ADELANTE",
                       {"PALOS_ADELANTE", "BALDE_GUSANOS_INV", "PALOS_ATRAS"});
}
