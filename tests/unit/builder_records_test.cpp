// What the room scripts build besides items, flows and tasks: dialog blocks and answers, sort
// rules, disguise parts, event watchers and countdowns, phrase pools and hints, written the way
// a room writes them (the room kit's seven-language calls), on a small world made in the test.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game_fixture.h"
#include "rooms/room_kit.h"
#include "tasks/flow.h"
#include "ui/dialog_blocks.h"
#include "ui/hints.h"
#include "ui/phrase_pool.h"
#include "world/disfraz.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/sort_rule.h"

namespace {

// The name matters as much as the clip: items, zones and disguise parts are tied to clips by these
// exact names.
std::shared_ptr<rt::Clip> Clip(const std::string& name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    return c;
}

// One text per language, in the order LanguageIndex counts from 1: index 2 is "Hello", index 3
// "Olá", index 7 "Привет". Index 8 lies past the end and falls back to the first text, the Spanish
// one. Reordering the list would break the expectations of the tests below.
const rooms::Texts kHello{"Hola", "Hello", "Olá", "Bonjour", "Hallo", "Ciao", "Привет"};
const rooms::Texts kBye{"Adiós", "Bye", "Tchau", "Salut", "Tschüss", "Addio", "Пока"};

// A room of the test: its scene clip holds a prop with a graph, a danger zone and a guide.
struct Room : GameTest {
    rooms::Room room;
    void SetUp() override {
        GameTest::SetUp();
        auto clip = Clip("mcCuartoPrueba");
        auto prop = Clip("mcBalde");
        prop->addChild(Clip("mcGraph"));
        clip->addChild(prop);
        clip->addChild(Clip("mcDangerZone"));
        clip->addChild(Clip("mcGuiaInicio"));
        // The scene goes into the world before BeginRoom, which is given the same id; the clip
        // already holds its children, so a later step can look them up by name.
        Engine::AddScene("CUARTO_PRUEBA", clip, "");
        room = rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    }
};

TEST_F(Room, DialogLinesKeepTheCurrentLanguagesText) {
    // Set before anything is built, because a line or an answer picks its shown text while it is
    // being made.
    Engine::state().LanguageIndex = 3;
    objBlock* line = rooms::AddLine("SALUDO_1", "PLAYER", "DECIDE", "Normal", "Alegre", kHello);
    EXPECT_EQ(line->Message, "Olá");
    // All seven texts are counted, though one is shown.
    EXPECT_EQ(line->nMessages, 7);
    EXPECT_EQ(line->BlockType, "B");
    EXPECT_EQ(line->NextBlock, "DECIDE");
    EXPECT_EQ(line->MainExpresionStart, "Normal");
    EXPECT_EQ(line->MainExpresionEnd, "Alegre");
    // No position was passed, and that stays an unset value, which a reader can tell apart from an
    // empty string.
    EXPECT_FALSE(line->MainPositionStart.has_value());
    EXPECT_EQ(line->AditionalDelay, 5);
    EXPECT_TRUE(line->Skippable);

    // The line above already names DECIDE as its next block, and the answer below names ECO before
    // that block is made, so a target may be named ahead of its registration.
    objBlock* options = rooms::AddOptions("DECIDE");
    objOption* first = rooms::AddAnswer(options, kHello, "ECO");
    // With the first answer this makes four, one more than the last page can take with all of them
    // on it: the window then needs two pages.
    for (int n = 0; n < 3; ++n) rooms::AddAnswer(options, kBye, "SALUDO_1");
    EXPECT_EQ(first->OptionText, "Olá");
    // Messages counts from 1, as LanguageIndex does, so entry 1 is Spanish and entry 7 Russian.
    EXPECT_EQ(first->Messages[1], "Hola");
    EXPECT_EQ(first->Messages[7], "Привет");
    EXPECT_EQ(first->padre, options);
    EXPECT_FALSE(first->OnlyOnce);
    EXPECT_EQ(options->nOptions, 4);
    EXPECT_EQ(options->nOptionPages, 2);
    EXPECT_EQ(options->Speaker, "");
    // A reply belongs to the answer added last, here the fourth, and not to the block as a whole.
    options->AddReply("¿Qué?");
    EXPECT_EQ(options->Options.back()->nReplies, 1);

    // A line without a text of its own says the answer; LAST_OPTION goes back to the window.
    objBlock* echo = rooms::AddEcho("ECO", "PLAYER", "LAST_OPTION", "Amargo", "Amargo");
    EXPECT_EQ(echo->Message, "");
    // LAST_OPTION is no block's name. It is kept apart in NextLastOption, and NextBlock stays
    // unset so that no block of that name is looked for.
    EXPECT_FALSE(echo->NextBlock.has_value());
    EXPECT_EQ(echo->NextLastOption, "LAST_OPTION");

    // Numbered in the order registered; a name is found by its number.
    EXPECT_EQ(Engine::BlockAdmin()->nBlocks(), 3);
    EXPECT_EQ(echo->SerialIndex, 3);
    EXPECT_EQ(Engine::BlockAdmin()->FindBlockIndex("DECIDE"), 2);
    // An unknown name gives no value instead of a number, so a caller must test the result before
    // using it as an index.
    EXPECT_FALSE(Engine::BlockAdmin()->FindBlockIndex("NINGUNO").has_value());
    EXPECT_EQ(Engine::BlockAdmin()->BlockNameList, "@SALUDO_1@DECIDE@ECO@");
}

TEST_F(Room, ChineseShowsTheSpanishTexts) {
    // One past the seven texts. Lines, answers, panel texts and menu entries must all fall back to
    // the first text instead of reading beyond the list.
    Engine::state().LanguageIndex = 8;
    EXPECT_EQ(rooms::AddLine("L", "PLAYER", "", "Normal", "Normal", kHello)->Message, "Hola");
    objBlock* options = rooms::AddOptions("O");
    EXPECT_EQ(rooms::AddAnswer(options, kHello, "L")->OptionText, "Hola");
    objTask* text = rooms::AddText(room.introFlow, "TEXT", "LUNCHER", kHello);
    EXPECT_EQ(text->PanelText, "Hola");
    EXPECT_EQ(text->TextFrames, "0");
    EXPECT_EQ(text->nMessages, 7);
    objMenuItem* entry = rooms::AddMenuItem(
        room.introFlow->AddTask("MENU", "MENU", "", "", "LUNCHER"), kBye, "DRAG_ACTION");
    EXPECT_EQ(entry->Text, "Adiós");
    EXPECT_EQ(entry->nMessages, 7);
    objTask* info = rooms::AddInfo(room.introFlow, "CAMBIA_INFO", "LUNCHER", "BALDE", kBye);
    // The operation comes from the kit call itself; the texts are stored from entry 1 on, as for
    // the dialog answers.
    EXPECT_EQ(info->ItemOp, "INFO");
    EXPECT_EQ(info->Messages[1], "Adiós");
    EXPECT_EQ(info->Messages[2], "Bye");
}

TEST_F(Room, SortRulesTakeTheScenesItemsFrontFirst) {
    objItem* bucket = rooms::AddSilentItem("mcBalde", "BALDE");
    // In the scene but without a clip, so there is nothing to put in front or behind. The rule has
    // to leave it out.
    objItem* clipless = Engine::AddItem(std::shared_ptr<rt::Clip>(), "SIN_CLIP", "W");
    EXPECT_EQ(bucket->nMessages, 2);
    EXPECT_EQ(bucket->Caption(), "");
    objSortRule* rule =
        rooms::AddSortRule("CUARTO_PRUEBA", "RULE_BALDE", {"BALDE", "NINGUNO", "SIN_CLIP"}, true);
    // The scene's own look-up says it first, then the rule.
    const auto missing = std::find(lines.begin(), lines.end(),
                                   "FATAL ERROR ... NO SE ENCONTRO EL ITEM: NINGUNO EN LA ESCENA: "
                                   "CUARTO_PRUEBA");
    // Both checks guard the look at the next line: without them a missing message would make the
    // test read past the end of the log.
    ASSERT_NE(missing, lines.end());
    ASSERT_NE(missing + 1, lines.end());
    EXPECT_EQ(*(missing + 1),
              "SORTRULE WARNING!!!: EL ITEM: NINGUNO NO PERTENECE A LA ESCENA:CUARTO_PRUEBA");
    EXPECT_TRUE(Logged(
        "SORTRULE WARNING!!!: EL ITEM: SIN_CLIP NO tiene un movie en la escena:CUARTO_PRUEBA"));
    // Of the three names one is kept: NINGUNO is no item and SIN_CLIP has no clip. The rejected
    // item must not be marked as ruled either, which HaveRule shows below.
    EXPECT_EQ(rule->Items, (std::vector<objItem*>{bucket}));
    EXPECT_EQ(rule->nItems, 1);
    EXPECT_EQ(rule->nSlots, 2);
    EXPECT_TRUE(rule->OverlapCorrection);
    EXPECT_TRUE(bucket->HaveRule);
    EXPECT_EQ(bucket->RuleName, "RULE_BALDE");
    EXPECT_FALSE(clipless->HaveRule);
    // The scene's first rule is its default; the engine numbers every rule.
    objSortRule* second = rooms::AddSortRule("CUARTO_PRUEBA", "RULE_BALDE", {});
    // A second rule of the same name is not refused. It gets number 2, but the look-up by name and
    // the scene's default still give the first.
    EXPECT_EQ(room.scene->DefaultSortRule, rule);
    EXPECT_EQ(room.scene->FindSortRule("RULE_BALDE"), rule);
    EXPECT_EQ(second->SerialIndex, 2);
    EXPECT_EQ(Engine::world().SortRules.count(), 2);
}

TEST(Disfraz, ConditionsAreParsedOnce) {
    const struct {
        const char* text;
        std::vector<std::pair<std::string, std::string>> conditions;
    } cases[] = {
        {"HAVE@puso_bigote", {{"HAVE", "PUSO_BIGOTE"}}},
        {"PUSO_PEGAMENTO", {{"HAVE", "PUSO_PEGAMENTO"}}},
        {"DONTHAVE@A;DONTHAVE@B", {{"DONTHAVE", "A"}, {"DONTHAVE", "B"}}},
        {"ORIENTATION@POSITIVE@ignored", {{"ORIENTATION", "POSITIVE"}}},
        {"have@x", {{"have", "X"}}},  // a kind is kept as written
        {"", {{"HAVE", ""}}},         // never holds: the part stays hidden
        {"A;", {{"HAVE", "A"}, {"HAVE", ""}}},
    };
    // The text is split at ";" into conditions and each of those at "@" into kind and name. A lone
    // name gets the kind HAVE, names are put in capitals, and a third piece is dropped. So "A;"
    // gives HAVE A and then HAVE with an empty name.
    for (const auto& c : cases) {
        objDisfraz part("mcCara", c.text);
        EXPECT_EQ(part.Conditions, c.conditions) << c.text;
        EXPECT_EQ(part.nConditions, static_cast<int>(c.conditions.size())) << c.text;
        // The text itself is kept unchanged beside the parsed list.
        EXPECT_EQ(part.Action, c.text);
    }
}

TEST_F(Room, DisguisePartsRegisterTheirOwnersOnce) {
    objItem* bucket = Engine::AddItem("mcBalde", "BALDE", "W");
    // A path may be written with dots or slashes and is stored with slashes. The second part must
    // not list its owner again, in the world or in the scene.
    bucket->AddDisfraz("mcGraph.mcPegamento", "HAVE@PUSO_PEGAMENTO");
    bucket->AddDisfraz("mcGraph/mcTrampa", "HAVE@PUSO_TRAMPA");
    EXPECT_EQ(bucket->nDisfraces, 2);
    EXPECT_EQ(bucket->Disfraces[0]->MoviePath, "mcGraph/mcPegamento");
    EXPECT_EQ(Engine::world().DisfrazItems, (std::vector<objItem*>{bucket}));
    EXPECT_EQ(room.scene->DisfrazItems, (std::vector<objItem*>{bucket}));
    objMovieCharacter* hero = Engine::world().MovieCharacters.emplace("mcVantor", nullptr);
    hero->AddDisfraz("mcCabeza.mcDisfrazBigote", "HAVE@PUSO_DISFRAZ_BIGOTE");
    hero->AddDisfraz("mcMosquito1.mcAlasVuelan", "HAVE@SOLTO_MOSQUITO_OVAL");
    EXPECT_EQ(hero->Disfraces[0]->MoviePath, "mcCabeza/mcDisfrazBigote");
    EXPECT_EQ(Engine::world().DisfrazCharacters, (std::vector<objMovieCharacter*>{hero}));
}

TEST_F(Room, WatchersArePreparedOnceEveryRoomIsBuilt) {
    auto timerClip = Clip("mcTimer");
    Engine::ctx().root = nullptr;  // no root: the timer's clip is given by hand
    objTask* timer = rooms::AddTimer(room, "GUARDIA", 8);
    timer->mcTimer = timerClip;
    // Calls for excluded flows add up: MOUSE, then two more from one text split at ";", make
    // three.
    timer->SetExcludedFlows("MOUSE");
    timer->SetExcludedFlows("DELAY_A;DELAY_B");
    timer->SetAllowedFlows("X;Y");
    // An empty text leaves no allowed flows, even after X and Y were given.
    timer->SetAllowedFlows("");
    objTask* zone = rooms::AddDangerZone(room, "PERRO");
    zone->AutoStart = true;
    zone->ExcludedItemsText = "BALDE;PERRO";  // a list written directly is split at preparation
    zone->ItemName = "CURRENT_DELAY";

    EXPECT_EQ(timer->Friend->Name, "TIMER_GUARDIA");
    EXPECT_EQ(timer->LaunchMode, "MANUAL");
    EXPECT_EQ(timer->TimerState, "S");
    EXPECT_FALSE(timer->Waiting);
    EXPECT_EQ(timer->ParentScene, room.scene);
    EXPECT_EQ(room.scene->EventTasks, (std::vector<objTask*>{timer, zone}));
    EXPECT_EQ(timer->ExcludedFlows, (std::vector<std::string>{"MOUSE", "DELAY_A", "DELAY_B"}));
    EXPECT_EQ(timer->ExcludedFlowsText, "MOUSE;DELAY_A;DELAY_B");
    EXPECT_TRUE(timer->AllowedFlows.empty());

    Engine::CollectEventScenes();
    // Preparation replaces the CURRENT_DELAY placeholder with the room's own delay item, splits
    // the zone's text list, and hides the zone's picture. Zero means that it went through.
    EXPECT_EQ(room.delay->FinishItemsSetup(), 0);
    EXPECT_EQ(timer->ItemName, "DELAY_CUARTO_PRUEBA");
    EXPECT_EQ(zone->ItemName, "DELAY_CUARTO_PRUEBA");
    // The clip carries the number of its task, which leads from the timer's picture back to the
    // timer.
    EXPECT_EQ(timerClip->fields.get("padre").toNumber(), timer->SerialIndex);
    EXPECT_EQ(zone->ExcludedItems, (std::vector<std::string>{"BALDE", "PERRO"}));
    EXPECT_FALSE(room.scene->Movie->getChildByName("mcDangerZone")->visible());
    // Only a watcher that starts armed raises its enable action.
    EXPECT_FALSE(Engine::HaveAction("ACTIVA_TIMER_GUARDIA"));
    EXPECT_FALSE(Engine::state().GameOver);
}

TEST_F(Room, PhrasePoolsAndHints) {
    objFrasePool* pool = Engine::GetFrasePool("FALLOS");
    // The first call makes the pool and later ones return the same object. FindFrasePool makes
    // nothing, which is why one pool is counted below.
    EXPECT_EQ(Engine::GetFrasePool("FALLOS"), pool);
    EXPECT_EQ(Engine::FindFrasePool("OTRO"), nullptr);
    Engine::state().LanguageIndex = 2;
    // The first text is the Spanish one and the added translation counts as language 2, the
    // current one, so it takes over the message.
    objFrase* phrase = pool->AddFrase("No funciona");
    phrase->AddTranslation("It does not work");
    EXPECT_EQ(phrase->Message, "It does not work");
    EXPECT_EQ(phrase->Expresion, "Normal");
    EXPECT_EQ(phrase->Position, "Front");
    EXPECT_EQ(pool->AddFrase("Otra", "Triste", "Back")->Expresion, "Triste");
    EXPECT_EQ(Engine::ui().FrasePools.size(), 1u);
    EXPECT_EQ(Engine::ui().CombinationMonitor.FailThreshold, 4);

    // Without the tips screen the manager logs and keeps its hints all the same.
    Engine::ctx().root = nullptr;
    objHint* hint = Engine::AddHint("H1", "Busca el balde", "Find the bucket", "AGARRO_BALDE");
    EXPECT_TRUE(Logged("NO SE HA ENCONTRADO EL MOVIE: mcTips"));
    // With a single action given, the second one takes the same value; H2 below passes its own.
    EXPECT_EQ(hint->Action2, "AGARRO_BALDE");
    Engine::AddHint("H2", "a", "b", "X", "Y");
    EXPECT_EQ(Engine::ui().HintManager->nHints(), 2);
    EXPECT_EQ(Engine::ui().HintManager->Hints[1]->Action2, "Y");
}

}  // namespace
