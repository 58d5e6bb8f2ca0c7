// CUARTO_MUELLE: the pier where a new game starts. The hero comes to fish: the player takes the
// bucket (a can of worms goes into the bar), takes a worm out of the can, baits the rod and casts
// it onto the water; what bites is no fish, the hero goes into the lake, a rubber pig comes up,
// and the caption card "thirty minutes later" leads into the prologue. Texts:
// cuarto_muelle.texts.tsv.
#include "rooms/texts/cuarto_muelle.h"
#include "engine/engine.h"
#include "rooms/families.h"
#include "rooms/prologue/cuarto_muelle_texts.h"
#include "rooms/room_classes.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

namespace T = rooms::texts::cuarto_muelle;
using rooms::Side;
using rooms::Steps;

// The hero comes to his spot, says how good a day for fishing it is, and a fish jumps; once.
void EntryFlow(const rooms::Room& room) {
    Steps s(room.introFlow);
    s.Decide("DECIDE_USO_CANA_PESCAR",
             {{"HAVE@USO_CANA_PESCAR", rooms::kNada}, {"ELSE", "LUNCHER"}});
    s.Luncher();
    s.Together("LUNCHER");
    s.ChangeScene("A_CUARTO_MUELLE", "CUARTO_MUELLE", Side::Right);
    s.Walk("CAMINAR_INICIO_VANTOR", "mcGuiaInicioVantor", Side::Right);
    s.Chain();
    s.Say("TEXT", T::ENTRADA_TEXT);
    s.Say("PANEL_2", T::ENTRADA_PANEL_2);
    s.Together("PANEL_2");
    s.Show("MUESTRA_PEZ_AGUA", "PEZ_AGUA", true);
    s.Play("PEZ_AGUA_GPLAY_SALE", "PEZ_AGUA", "Sale");
    s.Together("PEZ_AGUA_GPLAY_SALE");
    s.Stop("PEZ_AGUA_GSTOP_SALE2", "PEZ_AGUA", "Sale2");
    s.Say("PANEL_3", T::ENTRADA_PANEL_3);
}

// Pressing the can in the bar gives one worm, once.
void TakeOutAWorm(objItem* can) {
    can->AddFriend("MOUSE", "", "");
    Steps s(can->AddFriend("INVENTORY", "", ""), "START_INV");
    s.Decide("DECIDE_SACO_GUSANO_BALDE",
             {{"HAVE@SACO_GUSANO_BALDE", rooms::kNada}, {"ELSE", "BEGIN"}});
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_SACO_GUSANO_BALDE", "SACO_GUSANO_BALDE");
    s.Gain("GANA_GUSANO_INV", "GUSANO_INV");
}

// The rod dropped on the water: without bait a refusal; with it the cast, the catch that is no
// fish, the fall into the lake, the pig, and the caption card before the prologue.
void TheCast(objItem* water) {
    Steps s = rooms::Refusal(water->AddFriend("CANA_PESCAR_INV", "", ""), "PUSO_GUSANO_CANA",
                             T::LANZA_SIN_CARNADA);
    s.Together("BEGIN");
    s.Lose("PIERDE_CANA_PESCAR_INV", "CANA_PESCAR_INV");
    s.Show("OCULTA_AUX_CAÑA", "AUX_CAÑA", false);
    s.SetFlag("ADD_USO_CANA_PESCAR", "USO_CANA_PESCAR");
    s.Walk("CAMINAR_TIRA_CAÑA", "mcGuiaTiraCaña", Side::Right);
    s.Chain();
    const char* hero = rooms::kCurrentCharacter;
    s.Stop("CHAR_GSTOP_CON_CANA", hero, "ConCana");
    s.Play("PEZ_AGUA_GPLAY_SE_METE", "PEZ_AGUA", "SeMete", 15);
    s.Together("PEZ_AGUA_GPLAY_SE_METE");
    s.Show("OCULTA_PEZ_AGUA", "PEZ_AGUA", false, 15);
    s.Play("CHAR_GPLAY_LANZA_CANA", hero, "LanzaCana");
    s.Chain();
    s.Play("CHAR_GPLAY_LANZA_CANA2", hero, "LanzaCana2");
    s.Play("CHAR_GPLAY_ENRROLLA_CANA", hero, "EnrrollaCana");
    s.ZoomDirect("ZOOM_TWEEN", "mcZoom", 30);
    s.Play("CHAR_GPLAY_ENRROLLA_CANA2", hero, "EnrrollaCana2", 10);
    s.Say("PANEL_2", T::LANZA_PEZ_DE_GOMA, {.skippable = false, .framesAtEnd = 10});
    s.Play("CHAR_GPLAY_ENRROLLA_CANA3", hero, "EnrrollaCana3");
    s.Play("CHAR_GPLAY_CAE_MUELLE", hero, "CaeMuelle");
    s.Play("CHAR_GPLAY_CAE_MUELLE2", hero, "CaeMuelle2", 15);
    s.Together("CHAR_GPLAY_CAE_MUELLE2");
    s.ZoomReset("ZOOM_RESET");
    s.Show("MUESTRA_CHANCHO_MUELLE", "CHANCHO_MUELLE", true);
    s.Play("CHANCHO_MUELLE_GPLAY_SALE", "CHANCHO_MUELLE", "Sale", 20);
    // Thirty minutes later, the prologue.
    rooms::CaptionInterlude(s,
                            {"30Minutos", 50, "DELAY_CUARTO_INICIO", "DELAY_CUARTO_INICIO_INTRO"});
}

// What the pier added after its own tables (below).
void LaterAnswers();

}  // namespace

void ZQ_CuartoMuelleTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_MUELLE", "CuartoMuelle",
                                              {rooms::Walking::Puzzle, rooms::Entry::Own});
    if (!room.scene) return;
    // The player starts with the fishing rod; once the start flow has ended the hero comes in.
    Steps(room.startFlow, "BEGIN").Gain("GANA_CANA_PESCAR_INV", "CANA_PESCAR_INV");
    rooms::LaunchEntryFlow(room);
    EntryFlow(room);
    // The room's table of texts that no flow runs: the opening blurb, the map's regions and the
    // hints of the ways of losing.
    AddPierTextTable(room.delay->AddFriend("DELAY_TRANSLATE", "", ""));

    rooms::AddHero(room);
    if (objItem* posts = rooms::AddSilentItem("mcPalosAdelante", "PALOS_ADELANTE"))
        posts->DisableMouse();
    rooms::PickUp(rooms::AddItem("mcBaldeGusanosInv", "BALDE_GUSANOS_INV", T::BALDE_GUSANOS_INV),
                  {.walk = "CAMINAR_RECOGE_BALDE",
                   .guide = "mcGuiaRecogeBalde",
                   .side = Side::Left,
                   .reach = rooms::Reach::AgachaPerfil,
                   .flag = "AGARRO_BALDE_GUSANOS",
                   .hide = "BALDE_GUSANOS_INV",
                   .gains = {"LATA_GUSANOS_INV2"},
                   .captionOf = nullptr,
                   .caption = std::nullopt});
    if (objItem* posts = rooms::AddSilentItem("mcPalosAtras", "PALOS_ATRAS")) {
        posts->AlwaysBackward = true;
        posts->DisableMouse();
    }
    if (objItem* water = rooms::AddSilentItem("mcAuxCaña", "AUX_CAÑA")) {
        water->DisableMouse();
        TheCast(water);
    }
    for (const char* clip : {"mcPezAgua", "mcChanchoMuelle"})
        if (objItem* item =
                rooms::AddSilentItem(clip, clip[2] == 'P' ? "PEZ_AGUA" : "CHANCHO_MUELLE"))
            item->DisableMouse();
    if (objItem* can =
            rooms::AddItem("mcLataGusanosInv2", "LATA_GUSANOS_INV2", T::LATA_GUSANOS_INV2))
        TakeOutAWorm(can);
    if (objItem* worm = rooms::AddItem("mcGusanoInv", "GUSANO_INV", T::GUSANO_INV))
        worm->AddFriend("MOUSE", "", "");
    if (objItem* rod = rooms::AddItem("mcCanaPescarInv", "CANA_PESCAR_INV", T::CANA_PESCAR_INV)) {
        rod->AddFriend("MOUSE", "", "");
        rooms::Combine(rod, {"GUSANO_INV", "PUSO_GUSANO_CANA", "ConGusano", T::CANA_CON_GUSANO});
    }
    // The way out along the shore leads nowhere yet: the hero goes to the edge and says he
    // stays, and stays on the pier.
    rooms::ExitArrow(rooms::AddSilentItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_MUELLE"),
                     {Side::Left, nullptr, nullptr, T::FLECHA_IZQUIERDA});

    rooms::HideClips(room, {"mcPezAgua", "mcChanchoMuelle", "mcZoom"});
    // The bucket stands between the two rows of posts.
    rooms::AddSortRule("CUARTO_MUELLE", "RULE_PALOS_ADELANTE",
                       {"PALOS_ADELANTE", "BALDE_GUSANOS_INV", "PALOS_ATRAS"});
    // What came after these tables comes after every room's.
    rooms::AnswerLater(room, &LaterAnswers);
}

namespace {

// Added after the pier's own tables (the loader builds these once every room is built, so that a
// game saved before they existed keeps its positions): what looks clickable answers a click
// with the hero's look line (the hero himself takes no click: the engine switches the steered
// character's mouse off), the arrow shows where it leads, and taking the can, the worm and
// baiting the rod each get a word.
void LaterAnswers() {
    objScene* pier = Engine::FindScene("CUARTO_MUELLE");
    Engine::world().curScene = pier;
    if (!pier) return;
    // The engine's index of items is made after this pass: the pier's own are found in it.
    auto item = [pier](const char* id) { return pier->FindItem(id); };
    for (const rooms::LookRow& row : {
             rooms::LookRow{"mcAuxBote", "AUX_BOTE", T::BOTE, T::BOTE_LOOK},
             rooms::LookRow{"mcAuxSoga", "AUX_SOGA", T::SOGA, T::SOGA_LOOK},
         })
        rooms::LookLine(row);
    // The water answers where the rod goes, and the fish once it is in sight.
    if (objItem* water = item("AUX_CAÑA")) {
        water->EventsDisabled = false;
        rooms::SetCaption(water, T::LAGO);
        rooms::AnswerWithLine(water, T::LAGO_LOOK);
    }
    if (objItem* fish = item("PEZ_AGUA")) {
        fish->EventsDisabled = false;
        rooms::SetCaption(fish, T::PEZ);
        rooms::AnswerWithLine(fish, T::PEZ_LOOK);
    }
    if (objItem* arrow = item("FLECHA_IZQUIERDA_CUARTO_MUELLE"))
        rooms::SetCaption(arrow, T::FLECHA_IZQUIERDA_CAPTION);
    // A word after the bucket, the worm and the bait, said as the step is done.
    const struct {
        const char* item;
        const char* partner;
        const char* after;
        rooms::TextId line;
    } words[] = {
        {"BALDE_GUSANOS_INV", "MOUSE", "AGACHA_PERFIL", T::BALDE_TOMADO},
        {"LATA_GUSANOS_INV2", "INVENTORY", "BEGIN", T::GUSANO_SACADO},
        {"CANA_PESCAR_INV", "GUSANO_INV", "BEGIN", T::CANA_CEBADA},
    };
    for (const auto& w : words)
        if (objFriend* flow = rooms::FindFlow(item(w.item), w.partner))
            rooms::Steps(flow, w.after).Say("COMENTA", w.line);
    // The tin clanks as the hero lifts the bucket.
    if (objFriend* flow = rooms::FindFlow(item("BALDE_GUSANOS_INV"), "MOUSE"))
        rooms::Steps(flow, "AGACHA_PERFIL").PlaySound("SUENA_BALDE", "lata_clank");
}

}  // namespace
