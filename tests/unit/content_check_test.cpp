// The content check: the whole game as the loader builds it passes, and each kind of fault the
// check is there for, planted in a small room, is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "clips/clip_contract.h"
#include "engine/engine.h"
#include "game/content_check.h"
#include "pier_fixture.h"
#include "rooms/room_kit.h"
#include "runtime/art_library.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

TEST_F(PlayingOnThePier, TheContentOfEveryRoomChecksClean) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> problems = game::CheckContent();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::cout << "content check: " << ms << " ms\n";
    for (const auto& p : problems) ADD_FAILURE() << p;
    for (const auto& w : game::UnexpectedWarnings(log)) ADD_FAILURE() << "logged: " << w;
    // The builders' records, for comparing two builds of the rooms.
    if (const char* path = std::getenv("VANTOR_WORLD_RECORDS")) {
        std::ofstream out(path);
        for (const auto& line : game::WorldRecords()) out << line << '\n';
    }
}

// What the pier's items and flows need of the art follows from them: the hero's animations played
// to their ends, the fish's stop, the guides, the carried objects' pictures for the bar.
TEST_F(PlayingOnThePier, TheRoomsArtNeedsFollowFromTheirFlows) {
    std::set<std::string> rows;
    for (const rt::ArtNeed& n : game::RoomArtNeeds())
        rows.insert(std::to_string(static_cast<int>(n.kind)) + " " + n.symbol + " " + n.name +
                    (n.onLabel.empty() ? "" : " @" + n.onLabel));
    const auto has = [&](rt::ArtNeed::Kind k, const std::string& rest) {
        return rows.count(std::to_string(static_cast<int>(k)) + " " + rest) == 1;
    };
    using K = rt::ArtNeed::Kind;
    EXPECT_TRUE(has(K::Played, "mcVantor_153 CaeMuelle2"));
    EXPECT_TRUE(has(K::Label, "mcVantor_153 AgachaPerfil"));
    EXPECT_TRUE(has(K::Played, "mcPezAgua_Graph_1651 SeMete"));
    EXPECT_TRUE(has(K::Label, "mcPezAgua_Graph_1651 Sale2"));
    EXPECT_TRUE(has(K::Label, "mcCanaPescarInv_Graph ConGusano"));
    EXPECT_TRUE(has(K::Child, "mcCuartoMuelle mcGuiaTiraCaña"));
    EXPECT_TRUE(has(K::Label, "mcLataGusanosInv2 Inventory"));
    EXPECT_TRUE(has(K::Child, "mcAuxCaña mcDrag @Escenary"));
    EXPECT_TRUE(has(K::Child, "mcLeyendaTexto_Graph 30Minutos") ||
                has(K::Label, "mcLeyendaTexto_Graph 30Minutos"));
}

// The clips' end frames follow from the labels the pier's flows play: each reports on its label's
// last frame, and the clips already made carry the report (the fish's leap, the pig's rise, the
// hero's cast to his fall), the label that follows none.
TEST_F(PlayingOnThePier, TheEndFramesFollowFromThePlayedLabels) {
    const auto& derived = Engine::state().ClipEndFrames;
    const auto framesOf = [&](const std::string& cls) {
        const auto it = derived.find(cls);
        return it == derived.end() ? std::vector<int>{} : it->second;
    };
    EXPECT_EQ(framesOf("mcChanchoMuelle_Graph_1658"), std::vector<int>{20});
    EXPECT_EQ(framesOf("mcPezAgua_Graph_1651"), (std::vector<int>{13, 33}));
    // The other rooms' flows play the hero too: his pier labels are among his end frames.
    const std::vector<int> hero = framesOf("mcVantor_153");
    for (int frame : {82, 145, 205, 256, 340, 358, 383})
        EXPECT_NE(std::find(hero.begin(), hero.end(), frame), hero.end()) << frame;
    rt::Clip* pig = Engine::FindItem("CHANCHO_MUELLE")->Graph();
    ASSERT_NE(pig, nullptr);
    EXPECT_EQ(clips::ReportingEndFrames(*pig), std::vector<int>{20});
    EXPECT_FALSE(pig->hasFrameScript(27)) << "the pig's bobbing is played by no flow";
    // A clip made after the world was built carries the reports of its class too.
    auto fish = host->library().createClip("mcPezAgua_Graph_1651");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(clips::ReportingEndFrames(*fish), (std::vector<int>{13, 33}));
}

// A contract row's own end frame: on its label's last frame it is kept only for a label no flow
// plays; inside a label it ends the play early (the adviser's mask taken off on 93 of a label
// held to 119 once ended the task there), and the check names it.
TEST(ContractEndFrames, AFrameInsideALabelOrOneAlreadyDerivedIsNamed) {
    rt::Library library;
    std::string error;
    // Act 1..9: the action 1..5, then held; Rest 10..12.
    ASSERT_TRUE(library.loadText("actor.json", R"({"symbols": [
      {"class": "mcActor", "frames": 12, "labels": {"Act": 1, "Rest": 10},
       "keyframes": [{"frame": 1, "place": []}]}]})",
                                 &error))
        << error;
    struct Case {
        int frame;
        std::vector<int> derived;
        const char* expected;  // a part of the one line, or "" for none
    };
    const Case cases[] = {
        {9, {}, ""},    // Act's last frame, a label no flow plays
        {12, {9}, ""},  // Rest's last frame, Act alone played
        {5, {}, "ends label 'Act' before its last frame 9"},
        {5, {9}, "ends label 'Act' before its last frame 9"},
        {9, {9}, "is the end of the played label 'Act' already"},
    };
    for (const Case& c : cases) {
        const std::vector<clips::ClipContract> rows = {
            {"mcActor", clips::StopKind::Stop, {}, {c.frame}}};
        std::map<std::string, std::vector<int>> derived;
        if (!c.derived.empty()) derived["mcActor"] = c.derived;
        const std::vector<std::string> lines = clips::CheckRowEndFrames(rows, library, derived);
        if (*c.expected == 0) {
            EXPECT_TRUE(lines.empty()) << c.frame << ": " << (lines.empty() ? "" : lines[0]);
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.frame;
            EXPECT_NE(lines[0].find(c.expected), std::string::npos) << lines[0];
        }
    }
}

// The game's rows write no end frame of their own: the labels the flows play give them all.
TEST_F(PlayingOnThePier, TheClipContractsEndFramesAreTheFlowsOwn) {
    for (const clips::ClipContract& row : clips::ClipContracts())
        EXPECT_TRUE(row.endFrames.empty()) << row.className;
    // The adviser takes his mask off in 56..93 and holds the picture on a label of its own.
    const auto& derived = Engine::state().ClipEndFrames;
    const auto alien = derived.find("mcAlien_1369");
    ASSERT_NE(alien, derived.end());
    for (int frame : {93, 142, 186, 223, 282, 367})
        EXPECT_NE(std::find(alien->second.begin(), alien->second.end(), frame), alien->second.end())
            << frame;
    EXPECT_EQ(std::find(alien->second.begin(), alien->second.end(), 119), alien->second.end());
}

TEST(ContentWarnings, OnlyTheAllowListPassesAWarning) {
    EXPECT_TRUE(game::UnexpectedWarnings({"Se inicia el flujo: X",
                                          "WARNING!!! La escena: CUARTO_PARQUE2 ya tiene su "
                                          "terreno: TerrenoCuartoParque no se agrega de nuevo"})
                    .empty());
    EXPECT_EQ(
        game::UnexpectedWarnings({"WARNING: NO EXISTE EL MOVIE:mcX en la escena = mcY"}).size(),
        1u);
    for (const auto& a : game::AllowedWarnings()) EXPECT_STRNE(a.reason, "");
}

std::shared_ptr<rt::Clip> Named(const std::string& name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    return c;
}

// A small room with a walk flow, a prop and a guide; each case plants one fault in it.
struct PlantedFault {
    const char* name;
    std::function<void(const rooms::Room&, objFriend*)> plant;
    const char* expected;  // a part of the one problem the check names
};

class ContentFaults : public GameTest, public ::testing::WithParamInterface<PlantedFault> {};

TEST_P(ContentFaults, AreNamed) {
    auto clip = Named("mcCuartoPrueba");
    auto prop = Named("mcBalde");
    prop->addChild(Named("mcGraph"));
    clip->addChild(prop);
    clip->addChild(Named("mcGuiaInicio"));
    Engine::AddScene("CUARTO_PRUEBA", clip, "");
    const rooms::Room room = rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    objItem* bucket = rooms::AddItem(
        "mcBalde", "BALDE", "W",
        {"un balde", "a bucket", "um balde", "un seau", "ein Eimer", "un secchio", "ведро"});
    objFriend* flow = bucket->AddFriend("MOUSE", "", "");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    const std::vector<std::string> clean = game::CheckContent();
    ASSERT_TRUE(clean.empty()) << clean.front();

    GetParam().plant(room, flow);
    const std::vector<std::string> problems = game::CheckContent();
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.front());
    EXPECT_NE(problems.front().find(GetParam().expected), std::string::npos) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Planted, ContentFaults,
    ::testing::Values(
        PlantedFault{"ParentNamesNoStep",
                     [](const rooms::Room&, objFriend* f) {
                         f->AddTask("TEXT", "BEGIN", "", "", "CAMINAR");
                     },
                     "parent CAMINAR names no task of the flow"},
        PlantedFault{"BranchToNoStep",
                     [](const rooms::Room&, objFriend* f) {
                         objTask* d = f->AddTask("DECIDE", "CONDITIONAL", "", "", "BEGIN");
                         d->AddCondition("HAVE@X", "NADA");
                         d->AddCondition("ELSE", "OTRO");
                     },
                     "leads to OTRO"},
        PlantedFault{"DelayOfNoFlow",
                     [](const rooms::Room& r, objFriend* f) {
                         rooms::AddLaunch(f, "DELAY_INTRO", "BEGIN", r.delay->ID.c_str(),
                                          "DELAY_NADIE");
                     },
                     "flow DELAY_NADIE, which does not exist"},
        PlantedFault{"GuideTheRoomLacks",
                     [](const rooms::Room&, objFriend* f) {
                         objTask* w = f->AddTask("CAMINAR", "WALK", "MOVIE", "", "BEGIN");
                         w->MovieName = "mcGuiaNinguna";
                     },
                     "guide mcGuiaNinguna is not in the room's clip"},
        PlantedFault{"UnknownItem",
                     [](const rooms::Room&, objFriend* f) {
                         f->AddTask("MUESTRA", "ITEM", "VISIBLE", "true", "BEGIN")->ItemName =
                             "PEZ";
                     },
                     "names item PEZ"},
        // An object that another room defines is no fault while that room is not built yet;
        // the one fault here is the unknown one beside it.
        PlantedFault{
            "UnknownItemBesideAnotherRoomsObject",
            [](const rooms::Room&, objFriend* f) {
                f->AddTask("GANA_ABRIGO_INV", "INVENTORY", "ITEM", "ADD", "BEGIN")->ItemName =
                    "ABRIGO_INV";
                f->AddTask("GANA_ABRIGOTE", "INVENTORY", "ITEM", "ADD", "BEGIN")->ItemName =
                    "ABRIGOTE_INV";
            },
            "names item ABRIGOTE_INV"},
        // A room nobody stands in may hide whoever a change of scene carried in (the task
        // finds nobody and ends); anything else asked of that nobody is named.
        PlantedFault{
            "PlayOnNobodyBesideHidingNobody",
            [](const rooms::Room&, objFriend* f) {
                f->AddTask("OCULTA_CURRENT_CHARACTER", "ITEM", "VISIBLE", "false", "BEGIN")
                    ->ItemName = "CURRENT_CHARACTER";
                f->AddTask("CHAR_GPLAY_SALTA", "ITEM", "GOTOANDPLAY", "", "BEGIN")->ItemName =
                    "CURRENT_CHARACTER";
            },
            "task CHAR_GPLAY_SALTA: names item CURRENT_CHARACTER"},
        PlantedFault{"MissingLanguage",
                     [](const rooms::Room&, objFriend* f) {
                         rooms::AddText(f, "TEXT", "BEGIN",
                                        {"hola", "hello", "olá", "", "hallo", "ciao", "привет"});
                     },
                     "has no text in Frances"}),
    [](const ::testing::TestParamInfo<PlantedFault>& info) { return info.param.name; });

// A flow may move an item of another room (the hideout parks the office's hero for free play):
// the guide is looked for beside that item, in its own room's clip, as the move finds it.
TEST_F(GameTest, AMoveOfAnotherRoomsItemFindsItsGuideInThatRoom) {
    auto here = Named("mcCuartoAqui");
    Engine::AddScene("CUARTO_AQUI", here, "");
    const rooms::Room room = rooms::BeginRoom("CUARTO_AQUI", "CuartoAqui");
    auto there = Named("mcCuartoAlla");
    auto chair = Named("mcSilla");
    chair->addChild(Named("mcGraph"));
    there->addChild(chair);
    there->addChild(Named("mcGuiaLejos"));
    Engine::AddScene("CUARTO_ALLA", there, "");
    rooms::BeginRoom("CUARTO_ALLA", "CuartoAlla");
    rooms::AddSilentItem("mcSilla", "SILLA");
    Engine::BuildItemIndex();
    objFriend* flow = room.delay->AddFriend("DELAY_MUEVE", "", "");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    objTask* move = flow->AddTask("MUEVE_SILLA", "MOVE", "ITEM", "", "BEGIN");
    move->ItemName = "SILLA";
    move->TargetMovieName = "mcGuiaLejos";
    std::vector<std::string> problems = game::CheckContent();
    EXPECT_TRUE(problems.empty()) << problems.front();
    move->TargetMovieName = "mcGuiaNinguna";
    problems = game::CheckContent();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.front().find("guide mcGuiaNinguna is not in the room's clip"),
              std::string::npos)
        << problems.front();
}

// Faults that need the game's art, walk grids and sounds, planted in the pier as loaded.
struct PlantedInThePier {
    const char* name;
    std::function<void(objFriend*)> plant;
    const char* expected;
};

class PierFaults : public PlayingOnThePier,
                   public ::testing::WithParamInterface<PlantedInThePier> {};

TEST_P(PierFaults, AreNamed) {
    objFriend* flow = Engine::FindItem("BALDE_GUSANOS_INV")->Friends.front();
    GetParam().plant(flow);
    const std::vector<std::string> problems = game::CheckContent();
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.front());
    EXPECT_NE(problems.front().find(GetParam().expected), std::string::npos) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Planted, PierFaults,
    ::testing::Values(
        PlantedInThePier{"LabelTheArtLacks",
                         [](objFriend* f) {
                             objTask* t = f->AddTask("PEZ_AGUA_GPLAY_VUELA", "ITEM", "GOTOANDPLAY",
                                                     "", "CAMINAR_RECOGE_BALDE");
                             t->ItemName = "PEZ_AGUA";
                             t->FrameLabel = "Vuela";
                             t->WaitMode = "WAIT";
                         },
                         "Vuela"},
        PlantedInThePier{"WaitedLabelWithoutAnEnd",
                         [](objFriend* f) {
                             // Sale2 is the fish's still head: played and waited for, it runs
                             // into SeMete before any frame reports an end.
                             objTask* t = f->AddTask("PEZ_AGUA_GPLAY_SALE2", "ITEM", "GOTOANDPLAY",
                                                     "", "CAMINAR_RECOGE_BALDE");
                             t->ItemName = "PEZ_AGUA";
                             t->FrameLabel = "Sale2";
                             t->WaitMode = "WAIT";
                         },
                         "Sale2"},
        PlantedInThePier{"ClipThatLostItsEndReport",
                         [](objFriend*) {
                             // The fish's leap, waited for by the entry flow, no longer reports.
                             Engine::FindItem("PEZ_AGUA")->Graph()->addFrameScript(13, nullptr);
                         },
                         "'Sale'"},
        PlantedInThePier{"GuideOffTheFloor",
                         [](objFriend* f) {
                             // The arrow's target stands on the deck; the fish's clip
                             // is on the water.
                             objTask* t = f->AddTask("CAMINAR_AGUA", "WALK", "MOVIE", "",
                                                     "CAMINAR_RECOGE_BALDE");
                             t->MovieName = "mcPezAgua";
                         },
                         "mcPezAgua does not stand on walkable floor"},
        // Where walks start: a change of scene's entry, and a guide the hero is put on before
        // he walks on (the fish's clip is out on the water, the deck's grid ends at the edge).
        PlantedInThePier{"EntryOffTheWalkGrid",
                         [](objFriend* f) {
                             f->AddTask("A_CUARTO_MUELLE", "SCENE", "CHANGE", "CUARTO_MUELLE",
                                        "CAMINAR_RECOGE_BALDE")
                                 ->MovieName = "mcPezAgua";
                         },
                         "entry mcPezAgua does not stand on CUARTO_MUELLE's walk grid"},
        PlantedInThePier{"EntryTheRoomLacks",
                         [](objFriend* f) {
                             f->AddTask("A_CUARTO_MUELLE", "SCENE", "CHANGE", "CUARTO_MUELLE",
                                        "CAMINAR_RECOGE_BALDE")
                                 ->MovieName = "mcFlechaNinguna.mcTarget";
                         },
                         "entry mcFlechaNinguna.mcTarget is not in CUARTO_MUELLE's clip"},
        PlantedInThePier{"WalkStartOffTheWalkGrid",
                         [](objFriend* f) {
                             objTask* put = f->AddTask("MUEVE_AL_AGUA", "MOVE", "ITEM", "",
                                                       "CAMINAR_RECOGE_BALDE");
                             put->ItemName = "CURRENT_CHARACTER";
                             put->TargetMovieName = "mcPezAgua";
                             f->AddTask("CAMINAR_DEL_AGUA", "WALK", "MOUSE", "", "MUEVE_AL_AGUA");
                         },
                         "walk start mcPezAgua does not stand on CUARTO_MUELLE's walk grid"},
        PlantedInThePier{
            "UnknownSound",
            [](objFriend* f) {
                f->AddTask("SONIDO", "SOUND", "PLAY", "", "CAMINAR_RECOGE_BALDE")->SoundName =
                    "chapuzon_inexistente";
            },
            "sound chapuzon_inexistente"}),
    [](const ::testing::TestParamInfo<PlantedInThePier>& info) { return info.param.name; });

}  // namespace
