// The builder's records and its content errors, the start table's rows and the end of the
// game, on a small world made in the test (scenes of bare clips).
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "game_fixture.h"
#include "rooms/room_kit.h"
#include "rooms/room_scripts.h"
#include "tasks/flow.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/world_data.h"

namespace {

// A bare clip has a name and no pictures, which is enough for the engine's look-ups by name.
std::shared_ptr<rt::Clip> Clip(const std::string& name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    return c;
}

// A scene clip holding a character clip of each name (a child mcBlock makes it one).
std::shared_ptr<rt::Clip> SceneWithCharacters(const std::string& name,
                                              std::vector<std::string> characters) {
    // A character without the mcBlock child would be taken as a plain item clip, and the start
    // table would find no character of that name.
    auto scene = Clip(name);
    for (const auto& c : characters) {
        auto character = Clip(c);
        character->addChild(Clip("mcBlock"));
        scene->addChild(character);
    }
    return scene;
}

struct Builder : GameTest {
    objScene* scene = nullptr;
    objItem* owner = nullptr;
    // AddItem is given no scene, so the scene must be added first; the error texts below name
    // CUARTO_PRUEBA as the owner's. The owner has no clip, which the disguise case relies on.
    void SetUp() override {
        GameTest::SetUp();
        scene = Engine::AddScene("CUARTO_PRUEBA", Clip("mcCuartoPrueba"), "");
        owner = Engine::AddItem(std::shared_ptr<rt::Clip>(), "DELAY_CUARTO_PRUEBA", "D");
    }
};

TEST_F(Builder, TaskAliasesAndValues) {
    objFriend* flow = owner->AddFriend("FLUJO");
    const struct {
        const char* type;
        const char* subtype;
        const char* type2;
        const char* subtype2;
    } cases[] = {
        {"INV", "SLOTS_VISIBLE", "INVENTORY", "VISIBLE"},
        {"MENU", "", "MENU_INV", ""},
        {"MOVIEITEM", "VISIBLE", "ITEM", "VISIBLE"},
        {"CHANGE_SCENE_SOUND", "X", "SCENE", "CHANGE_SOUND"},
        {"SCENE", "", "SCENE", "CHANGE"},
        {"DIALOG", "TALK", "TALK", ""},
        {"DIALOG", "OTHER", "DIALOG", "OTHER"},
        {"RESUME_SCENE_SOUND", "", "SCENE", "RESUME_SOUND"},
        {"RESUME_SCENE_SOUND", "X", "RESUME_SCENE_SOUND", "X"},
        {"CHAR_DIRECTION", "", "DIRECTION", ""},
        {"ITEM_OP", "ALPHA", "ITEM", "ALPHA"},
        {"EXIT", "", "FINISH_GAME", ""},
    };
    // Some aliases depend on the subtype: DIALOG becomes TALK with the subtype TALK and stays
    // DIALOG with OTHER, and RESUME_SCENE_SOUND is turned into a SCENE task when its subtype is
    // empty. The tasks share the name T and name a parent that this flow never gets, and neither
    // is a script error at this stage, since parents are looked up later.
    for (const auto& c : cases) {
        objTask* t = flow->AddTask("T", c.type, c.subtype, "", "BEGIN");
        EXPECT_EQ(t->Type, c.type2) << c.type << "/" << c.subtype;
        EXPECT_EQ(t->Subtype, c.subtype2) << c.type << "/" << c.subtype;
    }
    // An inventory task knows its operation from the value it is built with.
    EXPECT_EQ(flow->AddTask("I", "INV", "ITEM", "DELETE", "BEGIN")->InventoryOp, "DELETE");
    // The value is in seconds and the field in frames, 15 to the second: "2" gives 30. Zero stays
    // zero and is not raised to one frame.
    EXPECT_EQ(flow->AddTask("D", "DELAY", "", "2", "BEGIN")->DelayFrames, 30);
    EXPECT_EQ(flow->AddTask("D", "DELAY", "", "0", "BEGIN")->DelayFrames, 0);
    // Without a parent nothing in the flow would start the task, so it is MANUAL. A finish-parent
    // gives it one, and the mode changes at that moment.
    objTask* manual = flow->AddTask("M", "BEGIN", "", "", "");
    EXPECT_EQ(manual->LaunchMode, "MANUAL");
    manual->AddFinishParent("D");
    EXPECT_EQ(manual->LaunchMode, "NORMAL");
    // Texts: the value is the first language's; the current language's shows when there.
    Engine::state().LanguageIndex = 3;
    // With language 3, the value is text 1, "Hello" text 2 and "Olá" text 3. After the first
    // translation the current language has no text yet, so the panel keeps showing text 1.
    objTask* text = flow->AddTask("HOLA", "TEXT", "", "Hola", "BEGIN");
    text->AddTranslation("Hello");
    EXPECT_EQ(text->PanelText, "Hola");
    text->AddTranslation("Olá");
    EXPECT_EQ(text->PanelText, "Olá");
    EXPECT_TRUE(tasks::IsContentKeyword("LUNCHER"));
    // Keywords are matched in capitals as written, unlike flow names, which are put in capitals
    // when added.
    EXPECT_FALSE(tasks::IsContentKeyword("luncher"));
    EXPECT_FALSE(Engine::tasks().ScriptError);
}

TEST_F(Builder, ASecondStartTaskIsAScriptError) {
    objFriend* flow = owner->AddFriend("FLUJO");
    objTask* first = flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    // The first start task keeps its place; the second is made and counted, but StartTask does not
    // move to it. The error is recorded in ScriptError.
    flow->AddTask("OTRO", "BEGIN", "", "", "START");
    EXPECT_TRUE(
        Logged("FATAL ERROR: EL FLUJO: FLUJO perteneciente al Item: DELAY_CUARTO_PRUEBA "
               "de la escena: CUARTO_PRUEBA tiene mas de una tarea START"));
    EXPECT_EQ(flow->StartTask, first);
    EXPECT_EQ(flow->nTasks(), 2);  // made all the same
    EXPECT_TRUE(Engine::tasks().ScriptError);
    // START_INV is a start of its own kind with its own message, so one of it may stand beside a
    // START.
    flow->AddTask("INV1", "BEGIN", "", "", "START_INV");
    flow->AddTask("INV2", "BEGIN", "", "", "START_INV");
    EXPECT_TRUE(
        Logged("FATAL ERROR: EL FLUJO: FLUJO perteneciente al Item: DELAY_CUARTO_PRUEBA "
               "de la escena: CUARTO_PRUEBA tiene mas de una tarea START_INV"));
}

TEST_F(Builder, AParentThatCannotBeAParentStopsTheEngine) {
    objFriend* flow = owner->AddFriend("FLUJO");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    flow->AddTask("DECIDE", "CONDITIONAL", "", "", "BEGIN");
    // A conditional cannot be an ordinary parent, which is what this task asks of it. The task O
    // below names the same conditional as a finish-parent, which is accepted.
    flow->AddTask("DESPUES", "BEGIN", "", "", "DECIDE");
    objTask* orParent = flow->AddTask("O", "BEGIN", "", "", "");
    orParent->AddFinishParent("DECIDE");  // allowed as a finish-parent
    // A negative result marks the refused parent; the missing parent in the next test gives 0.
    EXPECT_EQ(owner->FinishItemsSetup(), -2);
    EXPECT_TRUE(
        Logged("CRITICAL ERROR!!!!! ESCENA: CUARTO_PRUEBA La tarea: DESPUES del flujo: "
               "FLUJO sobre: DELAY_CUARTO_PRUEBA tiene como padre a una tarea que no "
               "puede ser padre: DECIDE por ser de tipo : CONDITIONAL"));
    EXPECT_TRUE(Engine::state().GameOver);
}

TEST_F(Builder, AMissingParentIsLoggedAndLeftEmpty) {
    objFriend* flow = owner->AddFriend("FLUJO");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    // The parent is kept as a name until FinishItemsSetup, which is why the task can be made
    // without complaint.
    objTask* lost = flow->AddTask("PERDIDA", "BEGIN", "", "", "NINGUNA");
    objTask* found = flow->AddTask("HALLADA", "BEGIN", "", "", "BEGIN");
    // A missing parent does not fail the setup: the other tasks are still linked.
    EXPECT_EQ(owner->FinishItemsSetup(), 0);
    EXPECT_TRUE(
        Logged("No se encontró la tarea padre : NINGUNA para la tarea: PERDIDA del "
               "flujo: FLUJO sobre: DELAY_CUARTO_PRUEBA"));
    // The lost parent keeps its slot as a null pointer, so the list has one entry and is not
    // empty. Code that walks Parents must allow for null.
    EXPECT_EQ(lost->Parents, (std::vector<objTask*>{nullptr}));
    EXPECT_EQ(found->Parents, (std::vector<objTask*>{flow->GetTask("BEGIN")}));
    EXPECT_FALSE(Engine::state().GameOver);
}

// The other content errors of the build: each logged with its text; the fatal ones stop the
// engine, the others leave the build going.
TEST_F(Builder, ContentErrorsAreLoggedAndTheFatalOnesStopTheEngine) {
    // Each row builds one mistake on a fresh world, then names the lines it must log and whether
    // the engine stops. The scene and owner come in as arguments because they are made anew for
    // each row.
    const struct {
        const char* what;
        std::function<void(objScene*, objItem*)> build;
        std::vector<std::string> lines;
        bool stops;
    } cases[] = {
        {"a dialog block registered twice",
         [](objScene*, objItem*) {
             rooms::AddLine("HOLA", "PLAYER", "", "Normal", "Normal", {"", "", "", "", "", "", ""});
             objBlock* again = rooms::AddLine("HOLA", "PLAYER", "", "Normal", "Normal",
                                              {"", "", "", "", "", "", ""});
             again->EndsDialog = true;  // the refused block is still safe to write
             EXPECT_EQ(Engine::BlockAdmin()->nBlocks(), 1);
         },
         {"--------------------FATAL ERROR  ¡¡¡YA EXISTE UN ID DE BLOQUE DE DIALOGO DE NOMBRE: "
          "HOLA !!!!!",
          "--------------------PUEDEN PASAR 3 COSAS: 1.HAY OTRO BLOQUE CON EL MISMO NOMBRE, 2. SE "
          "LLAMA A LA FUNCION 2 VECES EN TASKS, 3. SE LLAMA 2 VECES A ADDBLOCK"},
         true},
        {"a danger zone the scene clip lacks",
         [](objScene*, objItem* owner) {
             // The zone is given a clip name that the bare scene clip does not hold.
             objTask* zone = owner->AddFriend("CHECKZONE_X")
                                 ->AddTask("CHECK_TASK", "CHECK_EVENT", "HIT_CHAR", "", "");
             zone->HitMovieName = "mcDangerZone";
             // Setup still returns 0 here, although the engine is stopped. The result alone does
             // not tell that a build is good; GameOver has to be looked at too.
             EXPECT_EQ(owner->FinishItemsSetup(), 0);
         },
         {"FATAL ERROR ... no se encontro el movie: mcDangerZone para el check event hitchar... "
          "CHECKZONE_X!!!!!!"},
         true},
        {"a click flow before the mouse item",
         [](objScene*, objItem* owner) { EXPECT_EQ(owner->AddFriend("MOUSE"), nullptr); },
         {"Se intentó agregar como amigo al item :DELAY_CUARTO_PRUEBA MOUSE ... y el item Mouse "
          "aun no está definido"},
         false},
        {"an item added twice",
         [](objScene* scene, objItem*) {
             // The clip is there, so the first call succeeds, and the second is refused for being
             // a repeat, with a null result.
             scene->Movie->addChild(Clip("mcBalde"));
             Engine::AddItem("mcBalde", "BALDE", "W");
             EXPECT_EQ(Engine::AddItem("mcBalde", "BALDE", "W"), nullptr);
         },
         {"!!! WARNING !!!!  El item : (mcBalde,BALDE) ya se agregó a la escena"},
         false},
        {"a world item whose clip the room lacks",
         [](objScene*, objItem*) {
             // The item is made all the same, with a null clip; the test reads its mc directly
             // from the returned pointer.
             EXPECT_EQ(Engine::AddItem("mcNada", "NADA", "W")->mc, nullptr);
         },
         {"WARNING: NO EXISTE EL MOVIE:mcNada en la escena = mcCuartoPrueba"},
         false},
        {"a disguise part on an item without a clip",
         [](objScene*, objItem* owner) {
             // A part is a piece of its owner's clip, so an owner without one gets no part and the
             // count stays at 0.
             owner->AddDisfraz("mcCara", "HAVE@X");
             EXPECT_EQ(owner->nDisfraces, 0);
         },
         {"FATAL ERROR: objItem.AddDisfraz El item: DELAY_CUARTO_PRUEBA de la escena: "
          "CUARTO_PRUEBA no tiene un movie asociado o seguramente ya se elimino el movie y quedó "
          "el código en vano!!!"},
         false},
        {"a sort-rule member of no item",
         [](objScene*, objItem*) { rooms::AddSortRule("CUARTO_PRUEBA", "RULE_X", {"NADIE"}); },
         {"SORTRULE WARNING!!!: EL ITEM: NADIE NO PERTENECE A LA ESCENA:CUARTO_PRUEBA"},
         false},
    };
    for (const auto& c : cases) {
        // The framework has already run SetUp once, so the old world is taken down before the new
        // one is made; its own TearDown then closes the last. Without this pair, log lines and a
        // GameOver from one row would pass into the next.
        TearDown();
        SetUp();
        c.build(scene, owner);
        for (const std::string& line : c.lines) EXPECT_TRUE(Logged(line)) << c.what << ": " << line;
        // Checked both ways: a warning that stopped the engine would fail as surely as a fatal
        // error that did not.
        EXPECT_EQ(Engine::state().GameOver, c.stops) << c.what;
    }
}

TEST_F(Builder, PartnersResolveAfterTheIndex) {
    // The mouse item must exist before a click flow is added; the error table above shows
    // AddFriend returning null without it.
    objItem* mouse = Engine::AddItem(std::shared_ptr<rt::Clip>(), "MousePrueba", "M");
    objFriend* click = owner->AddFriend("MOUSE");
    // The word MOUSE is replaced by the mouse item's own name in capitals, so a look for a flow
    // called MOUSE would miss it.
    EXPECT_EQ(click->Name, "MOUSEPRUEBA");
    objFriend* named = owner->AddFriend("por_nombre");
    EXPECT_EQ(named->Name, "POR_NOMBRE");
    EXPECT_EQ(Engine::FindItem("MOUSEPRUEBA"), nullptr);  // no index yet
    // Order matters: FindItem answers from the index, so the items are added first, then the index
    // is built, and then partners are resolved from names to pointers.
    Engine::BuildItemIndex();
    owner->PrepareItemsBatch();
    EXPECT_EQ(owner->MouseFriend, click);
    EXPECT_EQ(click->DragItem, mouse);
    // In a click flow the mouse is what is dragged and the owner is the target. The mouse in turn
    // counts the flow among its back friends.
    EXPECT_EQ(click->TargetItem, owner);
    EXPECT_EQ(mouse->nBackFriends, 1);
    // No item is called POR_NOMBRE, so this partner stays null without stopping the batch.
    EXPECT_EQ(named->DragItem, nullptr);
    EXPECT_EQ(Engine::FindItem("mousePrueba"), nullptr);  // ids are exact
}

TEST_F(Builder, RoomScriptNames) {
    // For a CUARTO_ id the words are joined with a capital each, and digits stay where they are.
    // MY_ROOM lacks that prefix: it keeps its underscore and gets a single capital, giving
    // My_room.
    EXPECT_EQ(rooms::RoomScriptClassName("CUARTO_AREA51"), "ZQ_CuartoArea51Tasks");
    EXPECT_EQ(rooms::RoomScriptClassName("CUARTO_RETURN_EARTH"), "ZQ_CuartoReturnEarthTasks");
    EXPECT_EQ(rooms::RoomScriptClassName("CUARTO_PARQUE2"), "ZQ_CuartoParque2Tasks");
    EXPECT_EQ(rooms::RoomScriptClassName("MY_ROOM"), "ZQ_My_roomTasks");
    EXPECT_NE(rooms::FindRoomScript("ZQ_CuartoMuelleTasks"), nullptr);
    // An unregistered name gives an empty result, which a caller must test before running the
    // script.
    EXPECT_EQ(rooms::FindRoomScript("ZQ_CuartoNingunoTasks"), nullptr);
}

TEST_F(GameTest, TheStartTableSetsTheCharactersItFinds) {
    Engine::AddScene("CUARTO_FORTACHON", SceneWithCharacters("mcCuartoFortachon", {"mcFortachon"}),
                     "");
    // Each item is added right after its scene, before the next scene is made, because AddItem
    // looks for the clip in the scene being built.
    Engine::AddItem("mcFortachon", "FORTACHON", "W");
    Engine::AddScene("CUARTO_FACHADA_BANCO",
                     SceneWithCharacters("mcCuartoFachadaBanco", {"mcGanador", "mcNadie"}), "");
    Engine::AddItem("mcGanador", "GANADOR", "W");
    Engine::AddItem("mcNadie", "NADIE", "W");
    // The table is applied to characters that exist, so it has to run after the items are added.
    world::InitCharacters();
    objMovieCharacter* strongman = Engine::FindMovieCharacter("mcFortachon");
    ASSERT_NE(strongman, nullptr);
    EXPECT_EQ(strongman->LateralSide, "LEFT");
    EXPECT_EQ(strongman->StartScene, "CUARTO_FORTACHON");
    objMovieCharacter* winner = Engine::FindMovieCharacter("mcGanador");
    EXPECT_EQ(winner->Expresion, "Triste");
    EXPECT_EQ(winner->LateralSide, "RIGHT");
    // The row also gives the winner a disguise part; the fixture adds none itself.
    EXPECT_EQ(winner->nDisfraces, 1);
    objMovieCharacter* nobody = Engine::FindMovieCharacter("mcNadie");
    EXPECT_EQ(nobody->StartScene, "");  // no row: untouched
    // No hero: the table's rows for him change nothing and log nothing.
    EXPECT_EQ(Engine::FindMovieCharacter("mcVantor"), nullptr);
    // Rows for characters that are not in this small world must pass in silence, or the log would
    // fill with false errors.
    EXPECT_TRUE(lines.empty());
    // A character first made in its start scene counts twice there.
    world::DetectStartScene();
    EXPECT_EQ(Engine::FindScene("CUARTO_FORTACHON")->nVisibleChars, 2);
    EXPECT_EQ(Engine::world().StartSceneName, "");  // no start character
}

TEST_F(GameTest, TheScoreOfTheEnd) {
    // The scores fit 120000 plus 300000000 divided by the counted frames, rounded: 90000 frames
    // add 3333 and give 123333, 45000 add 6667. The check is the sum of the score's digits, so
    // 123333 gives 15 and 126667 gives 28.
    const struct {
        int counted;   // NewVersion2
        int frames;    // NewVersion
        double score;  // Puntaje
        int check;     // pais
        int countedAfter;
    } cases[] = {
        {90000, 90000, 123333, 15, 90000},
        {45000, 45000, 126667, 28, 45000},
        {1, 1000, 420000, 6, 1000},  // one counted frame: all frames count, and stay so
        {0, 0, 300120000, 6, 0},     // nothing counted: one frame, a finite score
    };
    for (const auto& c : cases) {
        // The case before has ended the game and changed the counters, so each one starts from a
        // reset state.
        game::ResetGame();
        Engine::state().NewVersion2 = c.counted;
        Engine::state().NewVersion = c.frames;
        Engine::FinishGame();
        EXPECT_EQ(Engine::state().Puntaje, c.score) << c.counted;
        EXPECT_EQ(Engine::state().pais, c.check) << c.counted;
        // With 1 counted and 1000 in all, the total replaces the count and is stored. With 0 the
        // single frame is used for the division alone and the field stays 0.
        EXPECT_EQ(Engine::state().NewVersion2, c.countedAfter) << c.counted;
        EXPECT_TRUE(Engine::state().GameOver);
        EXPECT_TRUE(Engine::state().WalkBlocked && Engine::state().InventoryDragBlocked);
    }
}

TEST_F(GameTest, ResetInputBlocksLeavesTheMouseAlone) {
    Engine::state().MouseBlocked = true;
    Engine::state().DraggableItems = "A;B";
    // Called with false, the reset empties the list of draggable items but keeps a mouse block
    // that is already set.
    Engine::ResetInputBlocks(false);
    EXPECT_FALSE(Engine::state().WalkBlocked);
    EXPECT_EQ(Engine::state().DraggableItems, "");
    EXPECT_TRUE(Engine::state().MouseBlocked);
}

}  // namespace
