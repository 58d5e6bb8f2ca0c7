// The room kit's families: each member row makes exactly its builder records, and a field
// changed in a row changes exactly the record it stands for (nothing moves: saved games find
// tasks by position).
#include <gtest/gtest.h>

#include <functional>

#include "engine/engine.h"
#include "game/content_check.h"
#include "game/session.h"
#include "game_fixture.h"
#include "rooms/families.h"
#include "rooms/texts/cuarto_muelle.h"
#include "tasks/flow.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"

namespace {

namespace T = rooms::texts::cuarto_muelle;
using rooms::Side;
using Records = std::vector<std::string>;

std::shared_ptr<rt::Clip> Named(const std::string& name) {
    auto c = std::make_shared<rt::Clip>();
    c->setName(name);
    return c;
}

// A fresh world with a room of a prop, a water spot and an arrow; `build` writes one flow.
Records Build(const std::function<objFriend*(const rooms::Room&)>& build) {
    // Several builds run within one test and reuse the same scene and item ids, so each starts
    // from a reset world. What Build hands back is text, which is why a base can still be compared
    // with a later build.
    game::ResetGame();
    auto clip = Named("mcCuartoPrueba");
    for (const char* name : {"mcBalde", "mcAgua", "mcFlechaIzquierda", "mcPez"}) {
        auto prop = Named(name);
        prop->addChild(Named("mcGraph"));
        clip->addChild(prop);
    }
    Engine::AddScene("CUARTO_PRUEBA", clip, "");
    const rooms::Room room = rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    objFriend* flow = build(room);
    // A null flow gives one record reading "no flow", so a builder that returned nothing shows up
    // as a mismatch. That record still passes a check for size 1, so such tests must look at the
    // text as well.
    return flow ? game::FlowRecords(*flow) : Records{"no flow"};
}

// The base row's records, then each change with the one record it must change.
struct Change {
    const char* what;
    std::function<objFriend*(const rooms::Room&)> build;
    std::size_t record;
};

// Rebuilds the flow once per change and checks both directions: the named record must differ from
// the base and the others must be identical, parents included. A change that renames a step other
// steps hang from touches more than one record and doesn't fit here.
void ExpectOnlyChanges(const Records& base, const std::vector<Change>& changes) {
    for (const Change& c : changes) {
        const Records changed = Build(c.build);
        // The loop reads changed by the base's positions, so the sizes have to agree before it
        // starts. A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(changed.size(), base.size()) << c.what;
        for (std::size_t n = 0; n < base.size(); ++n)
            if (n == c.record)
                EXPECT_NE(changed[n], base[n]) << c.what << ": record " << n;
            else
                EXPECT_EQ(changed[n], base[n]) << c.what << ": record " << n;
    }
}

class RoomKit : public GameTest {};

// The base row, returned by value so that a test changes its own copy. With captionOf null and no
// caption it makes six records; setting both adds a seventh at the end.
rooms::PickUpRow Bucket() {
    return {.walk = "CAMINAR_RECOGE_BALDE",
            .guide = "mcGuiaRecogeBalde",
            .side = Side::Left,
            .reach = rooms::Reach::AgachaPerfil,
            .flag = "AGARRO_BALDE",
            .hide = "BALDE",
            .gains = {"LATA_INV"},
            .captionOf = nullptr,
            .caption = std::nullopt};
}

// Has to run inside a Build callback, where the room with the mcBalde prop has just been made. The
// item's id and the row's hide value are both BALDE here but are set separately.
objFriend* PickUpWith(const rooms::PickUpRow& row) {
    return rooms::PickUp(Engine::AddItem("mcBalde", "BALDE", "W"), row);
}

TEST_F(RoomKit, ARoomsOwnItemsAreFoundAgainInItsScene) {
    game::ResetGame();
    Engine::AddScene("CUARTO_PRUEBA", Named("mcCuartoPrueba"), "");
    const rooms::Room built = rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    const rooms::Room found = rooms::RoomOf(Engine::FindScene("CUARTO_PRUEBA"), "CuartoPrueba");
    EXPECT_EQ(found.scene, built.scene);
    EXPECT_EQ(found.start, built.start);
    EXPECT_EQ(found.startFlow, built.startFlow);
    EXPECT_EQ(found.delay, built.delay);
    EXPECT_EQ(found.introFlow, built.introFlow);
    EXPECT_EQ(found.inventory, built.inventory);
    EXPECT_EQ(found.mouse, built.mouse);
    // Two null pointers would also compare equal above, so these checks make sure that the flows
    // were really found.
    ASSERT_NE(found.startFlow, nullptr);
    ASSERT_NE(found.introFlow, nullptr);
    // Another room's name finds none of the named items; no scene, nothing at all.
    const rooms::Room other = rooms::RoomOf(Engine::FindScene("CUARTO_PRUEBA"), "CuartoOtro");
    EXPECT_EQ(other.inventory, nullptr);
    EXPECT_EQ(other.mouse, nullptr);
    // The start flow depends on the scene and not on the name, so a wrong room name gives a partly
    // filled Room and not an empty one.
    EXPECT_EQ(other.startFlow, built.startFlow);
    EXPECT_EQ(rooms::RoomOf(nullptr, "CuartoPrueba").start, nullptr);
}

TEST_F(RoomKit, PickUpMakesThePickUpFamilysSteps) {
    const Records base = Build([](const rooms::Room&) { return PickUpWith(Bucket()); });
    // Record positions matter below: 0 is the walk, 1 the pose, 2 the flag, 3 the facing, 4 the
    // hiding, 5 the gain. The name in angle brackets is the parent step: the walk hangs from
    // START, the pose from the walk and the other four from the pose.
    EXPECT_EQ(base,
              (Records{
                  "CAMINAR_RECOGE_BALDE WALK MOVIE <START> position=LEFT movie=mcGuiaRecogeBalde",
                  "AGACHA_PERFIL ITEM GOTOANDSTOP \"AgachaPerfil\" <CAMINAR_RECOGE_BALDE> "
                  "item=CURRENT_CHARACTER label=AgachaPerfil frames=10",
                  "ADD_AGARRO_BALDE ACTION ADD \"AGARRO_BALDE\" <AGACHA_PERFIL>",
                  "ORIENTA_LEFT DIRECTION \"LEFT\" <AGACHA_PERFIL> position=LEFT",
                  "OCULTA_BALDE ITEM VISIBLE \"false\" <AGACHA_PERFIL> item=BALDE",
                  "GANA_LATA_INV INVENTORY ITEM \"ADD\" <AGACHA_PERFIL> item=LATA_INV",
              }));
    // Turns a change of the row into a callback for Build. The inner lambda holds the change by
    // value because it is called after with has returned, when its parameter no longer exists.
    // Each call starts again from Bucket(), so changes don't add up.
    auto with = [](std::function<void(rooms::PickUpRow&)> change) {
        return [change](const rooms::Room&) {
            rooms::PickUpRow row = Bucket();
            change(row);
            return PickUpWith(row);
        };
    };
    // The walk's name names the next step's parent too: it is the one change of two records.
    ExpectOnlyChanges(base, {
                                {"guide", with([](auto& r) { r.guide = "mcGuiaOtra"; }), 0},
                                {"flag", with([](auto& r) { r.flag = "AGARRO_OTRO"; }), 2},
                                {"hidden", with([](auto& r) { r.hide = "PEZ"; }), 4},
                                {"gain", with([](auto& r) { r.gains = {"PEZ_INV"}; }), 5},
                            });
    // The reach pose names the step the others hang from: all of them follow it.
    const Records back = Build(with([](auto& r) { r.reach = rooms::Reach::AgachaEspalda; }));
    // The pose gives this record its step name, value and label, and the four records after it
    // name the step as parent. Five of the six records therefore differ from the base, too many
    // for ExpectOnlyChanges.
    EXPECT_EQ(back[1],
              "AGACHA_ESPALDA ITEM GOTOANDSTOP \"AgachaEspalda\" <CAMINAR_RECOGE_BALDE> "
              "item=CURRENT_CHARACTER label=AgachaEspalda frames=10");
    EXPECT_EQ(back[2], "ADD_AGARRO_BALDE ACTION ADD \"AGARRO_BALDE\" <AGACHA_ESPALDA>");
    // The owner's mark instead of a guide; a new caption for the carried object at the end.
    const Records target = Build(with([](auto& r) {
        r.guide = nullptr;
        r.walk = "CAMINAR";
        r.captionOf = "LATA_INV";
        r.caption = T::GUSANO_INV;
    }));
    EXPECT_EQ(target.front(), "CAMINAR WALK TARGET <START> position=LEFT");
    ASSERT_EQ(target.size(), 7u);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // test fixes the record up to text2 and leaves what follows open.
    EXPECT_EQ(target.back().rfind("CAMBIA_INFO_LATA_INV ITEM INFO \"un gusano\" <AGACHA_PERFIL> "
                                  "item=LATA_INV text2=\"a worm\"",
                                  0),
              0u)
        << target.back();
}

TEST_F(RoomKit, CombineRefusalAndExitArrowMakeTheirFamilysSteps) {
    const Records combine = Build([](const rooms::Room&) {
        return rooms::Combine(Engine::AddItem("mcBalde", "CANA_INV", "W"),
                              {"GUSANO_INV", "PUSO_GUSANO", "ConGusano", T::CANA_CON_GUSANO});
    });
    ASSERT_EQ(combine.size(), 5u);
    EXPECT_EQ(combine[0], "BEGIN BEGIN <START_INV>");
    EXPECT_EQ(combine[1], "ADD_PUSO_GUSANO ACTION ADD \"PUSO_GUSANO\" <BEGIN>");
    EXPECT_EQ(combine[2], "PIERDE_GUSANO_INV INVENTORY ITEM \"DELETE\" <BEGIN> item=GUSANO_INV");
    // The row doesn't mention CANA_INV: it comes from the item handed in. The step name joins that
    // id with the label in capitals, so CANA_INV and ConGusano give CANA_INV_CON_GUSANO.
    EXPECT_EQ(combine[3],
              "CANA_INV_CON_GUSANO ITEM GRAPH_LABEL \"ConGusano\" <BEGIN> item=CANA_INV");
    EXPECT_EQ(combine[4].rfind("CAMBIA_INFO_CANA_INV ITEM INFO \"una caña de pescar con gusano\" "
                               "<BEGIN> item=CANA_INV",
                               0),
              0u);

    const Records refusal = Build([](const rooms::Room&) {
        objFriend* flow = Engine::AddItem("mcAgua", "AUX_AGUA", "W")->AddFriend("CANA_INV");
        // Refusal adds the decision, the spoken line and a BEGIN, and returns the steps standing
        // at BEGIN. The flag added next therefore lies on the branch taken with PUSO_GUSANO; the
        // ELSE branch goes to TEXT instead.
        rooms::Steps s = rooms::Refusal(flow, "PUSO_GUSANO", T::LANZA_SIN_CARNADA);
        s.SetFlag("ADD_USO_CANA", "USO_CANA");
        return flow;
    });
    ASSERT_EQ(refusal.size(), 4u);
    EXPECT_EQ(refusal[0],
              "DECIDE_PUSO_GUSANO CONDITIONAL <START> if[HAVE@PUSO_GUSANO->BEGIN] if[ELSE->TEXT]");
    EXPECT_EQ(refusal[1].rfind("TEXT TEXT 0 \"¿Pescar sin carnada?", 0), 0u) << refusal[1];
    // An empty parent: the decision names TEXT as a target, so the step is reached by that jump
    // and hangs from nothing. BEGIN below is the same.
    EXPECT_NE(refusal[1].find(" <> "), std::string::npos) << refusal[1];
    EXPECT_EQ(refusal[2], "BEGIN BEGIN <>");
    EXPECT_EQ(refusal[3], "ADD_USO_CANA ACTION ADD \"USO_CANA\" <BEGIN>");

    const Records arrow = Build([](const rooms::Room&) {
        return rooms::ExitArrow(
            Engine::AddItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_X", "W"),
            {Side::Left, "CUARTO_OTRO", "mcFlechaDerecha.mcTarget", std::nullopt});
    });
    EXPECT_EQ(arrow, (Records{"CAMINAR WALK TARGET <START> position=LEFT",
                              "A_CUARTO_OTRO SCENE CHANGE \"CUARTO_OTRO\" <CAMINAR> position=LEFT "
                              "movie=mcFlechaDerecha.mcTarget"}));
    // A line before leaving goes between the two, and the change hangs from it.
    const Records said = Build([](const rooms::Room&) {
        return rooms::ExitArrow(Engine::AddItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_X", "W"),
                                {Side::Right, "CUARTO_OTRO", "mcGuiaEntrada", T::FLECHA_IZQUIERDA});
    });
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], "CAMINAR WALK TARGET <START> position=RIGHT");
    EXPECT_EQ(said[1].rfind("TEXT TEXT 0 ", 0), 0u);
    EXPECT_EQ(said[2],
              "A_CUARTO_OTRO SCENE CHANGE \"CUARTO_OTRO\" <TEXT> position=RIGHT "
              "movie=mcGuiaEntrada");
}

TEST_F(RoomKit, LookLineCaptionInterludeAndLossMakeTheirFamilysSteps) {
    const Records look = Build([](const rooms::Room&) {
        // LookLine makes the item itself, so the flow to read is the first one on it. A null item
        // is passed on as a null flow, which Build records as "no flow".
        objItem* fish = rooms::LookLine({"mcPez", "PEZ", T::GUSANO_INV, T::ENTRADA_PANEL_3});
        return fish ? fish->Friends.front() : nullptr;
    });
    ASSERT_EQ(look.size(), 1u);
    EXPECT_EQ(look[0].rfind("TEXT TEXT 0 \"¡Ajá!", 0), 0u) << look[0];
    EXPECT_NE(look[0].find(" <START> "), std::string::npos);

    const Records card = Build([](const rooms::Room& room) {
        rooms::Steps s(room.introFlow, "LUNCHER");
        s.Play("CHANCHO_GPLAY_SALE", "CHANCHO", "Sale", 20);
        // The interlude continues the chain it is given: its first three steps hang from the step
        // current at the call, CHANCHO_GPLAY_SALE, and only the delay hangs from the caption step
        // with the 50 frames. The label 30Minutos becomes 30_MINUTOS in that step's name.
        rooms::CaptionInterlude(s, {"30Minutos", 50, "DELAY_CUARTO_INICIO", "DELAY_X_INTRO"});
        return room.introFlow;
    });
    EXPECT_EQ(card, (Records{
                        "LUNCHER LUNCHER <START>",
                        "CHANCHO_GPLAY_SALE ITEM GOTOANDPLAY \"Sale\" <LUNCHER> item=CHANCHO "
                        "label=Sale wait=WAIT frames=20",
                        "A_CUARTO_LEYENDA SCENE CHANGE \"CUARTO_LEYENDA\" <CHANCHO_GPLAY_SALE> "
                        "position=BACK",
                        "OCULTA_INVENTARIO INVENTORY VISIBLE \"false\" <CHANCHO_GPLAY_SALE>",
                        "LEYENDA_TEXTO_GSTOP_30_MINUTOS ITEM GOTOANDSTOP \"30Minutos\" "
                        "<CHANCHO_GPLAY_SALE> item=LEYENDA_TEXTO label=30Minutos frames=50",
                        "DELAY_INTRO DELAY \"0\" <LEYENDA_TEXTO_GSTOP_30_MINUTOS> "
                        "item=DELAY_CUARTO_INICIO launch=DELAY_X_INTRO",
                    }));

    const Records loss = Build([](const rooms::Room& room) {
        // Each pair of flag and screen label gives a condition, a SCREEN record and a name in the
        // last record's finish list. With two pairs that makes seven records: the restart, the
        // decision, two screens, the callback's two steps and the sound.
        return rooms::LoseFlow(room,
                               {"DELAY_CUARTO_PRUEBA_PIERDE",
                                {{"PIERDE_PRUEBA_1", "prueba1"}, {"PIERDE_PRUEBA_2", "prueba2"}},
                                30},
                               [](rooms::Steps& s) {
                                   // The callback's steps come after the screens and before
                                   // REACTIVA_SONIDO, yet hang from REINICIA_JUEGO and so from
                                   // neither screen.
                                   s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
                                   s.ClearFlag("DROP_PIERDE_PRUEBA_1", "PIERDE_PRUEBA_1");
                               });
    });
    EXPECT_EQ(loss, (Records{
                        "REINICIA_JUEGO BEGIN <START> frames=30",
                        "DECIDE_PIERDE_PRUEBA CONDITIONAL <REINICIA_JUEGO> "
                        "if[HAVE@PIERDE_PRUEBA_1->SCREEN_PERDISTE_1] "
                        "if[HAVE@PIERDE_PRUEBA_2->SCREEN_PERDISTE_2] if[ELSE->NADA]",
                        "SCREEN_PERDISTE_1 SCREEN <> label=prueba1 movie=mcPerdiste",
                        "SCREEN_PERDISTE_2 SCREEN <> label=prueba2 movie=mcPerdiste",
                        "MOUSE_ENABLED MOUSE_STATE ENABLED <REINICIA_JUEGO>",
                        "DROP_PIERDE_PRUEBA_1 ACTION DELETE \"PIERDE_PRUEBA_1\" <REINICIA_JUEGO>",
                        "REACTIVA_SONIDO SCENE RESUME_SOUND <> "
                        "finish<SCREEN_PERDISTE_1,SCREEN_PERDISTE_2>",
                    }));
}

TEST_F(RoomKit, WatchersDisguisesMenusAndDialogsAreBuiltFromTheirRows) {
    const Records timer = Build([](const rooms::Room& room) {
        // The watcher is added to the room's delay item, and back() takes the flow put there last.
        // The result is checked first, so a failed call gives "no flow" and not some older flow.
        return rooms::TimedThreat(room, {"GUARDIA", 12}) ? room.delay->Friends.back() : nullptr;
    });
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(timer[0].rfind("TIMER_TASK CHECK_EVENT TIMER <> launch=DELAY_ATRAPA_GUARDIA", 0), 0u)
        << timer[0];
    EXPECT_NE(timer[0].find("seconds=12"), std::string::npos);
    EXPECT_NE(timer[0].find("enable=ACTIVA_TIMER_GUARDIA"), std::string::npos);

    const Records zone = Build([](const rooms::Room& room) {
        return rooms::DangerZone(room, {"PERRO"}) ? room.delay->Friends.back() : nullptr;
    });
    ASSERT_EQ(zone.size(), 1u);
    EXPECT_NE(zone[0].find("hit=mcDangerZone"), std::string::npos) << zone[0];
    EXPECT_NE(zone[0].find("disable=DESACTIVA_CHECKZONE_PERRO"), std::string::npos);

    const Records menu = Build([](const rooms::Room&) {
        objFriend* flow = Engine::AddItem("mcBalde", "BALDE", "W")->AddFriend("INVENTORY");
        // Given START_INV, Steps only takes it as the first parent and writes no record for it,
        // unlike LUNCHER: the flow ends up with two records, the menu and the text.
        rooms::Steps s(flow, "START_INV");
        rooms::VerbMenu(s, "MENU", rooms::MenuKind::Inventory,
                        {{T::GUSANO_INV, "DRAG_ACTION"}, {T::BALDE_GUSANOS_INV, "TEXT"}});
        s.Say("TEXT", T::ENTRADA_TEXT);
        return flow;
    });
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0],
              "MENU MENU_INV <START_INV> menu[un gusano->DRAG_ACTION] "
              "menu[un balde con gusanos->TEXT]");
    EXPECT_NE(menu[1].find(" <> "), std::string::npos) << "a menu is no parent: " << menu[1];

    game::ResetGame();
    auto clip = Named("mcCuartoPrueba");
    Engine::AddScene("CUARTO_PRUEBA", clip, "");
    rooms::BeginRoom("CUARTO_PRUEBA", "CuartoPrueba");
    objBlock* line =
        rooms::DialogLine({"SALUDO", "PLAYER", "OPCIONES", "Normal", "Alegre", T::ENTRADA_TEXT});
    objBlock* echo = rooms::DialogLine({"ECO", "PLAYER", "LAST_OPTION", nullptr, nullptr});
    objBlock* options = rooms::DialogOptions(
        "OPCIONES", {{T::GUSANO_INV, "ECO"}, {T::BALDE_GUSANOS_INV, "SALUDO"}});
    // One text counts as seven messages, as many as a row of the rooms' text table holds; Message
    // is the one that begins "Por fin".
    EXPECT_EQ(line->nMessages, 7);
    EXPECT_EQ(line->Message.rfind("Por fin", 0), 0u);
    EXPECT_EQ(echo->Message, "");
    EXPECT_EQ(options->nOptions, 2);
    EXPECT_EQ(Engine::BlockAdmin()->nBlocks(), 3);
}

TEST_F(RoomKit, StepsHangFromTheStepBeforeUnlessToldOtherwise) {
    const Records steps = Build([](const rooms::Room& room) {
        rooms::Steps s(room.introFlow, "LUNCHER");
        s.Walk("CAMINAR", "mcGuia", Side::Front);
        // Fixes the parent: Face and Show both hang from CAMINAR, where chaining would hang Show
        // from ORIENTA_BACK.
        s.Together("CAMINAR");
        s.Face("ORIENTA_BACK", Side::Back);
        s.Show("MUESTRA_PEZ", "PEZ", true);
        // Goes back to chaining from the step added last, so DECIDE_X hangs from MUESTRA_PEZ and
        // not from CAMINAR.
        s.Chain();
        s.Decide("DECIDE_X", {{"HAVE@X", rooms::kNada}, {"ELSE", "BEGIN"}});
        // After a decision the next step gets no parent, since it is reached through a target,
        // here the one of ELSE.
        s.Begin();
        // With 0 frames and NoWait the record has neither wait= nor frames=; the Play with 20
        // frames in the interlude test has both.
        s.Play("PEZ_GPLAY_SALTA", "PEZ", "Salta", 0, rooms::Wait::NoWait);
        s.PlaySound("SONIDO", "splash");
        return room.introFlow;
    });
    EXPECT_EQ(steps, (Records{
                         "LUNCHER LUNCHER <START>",
                         "CAMINAR WALK MOVIE <LUNCHER> position=FRONT movie=mcGuia",
                         "ORIENTA_BACK DIRECTION \"BACK\" <CAMINAR> position=BACK",
                         "MUESTRA_PEZ ITEM VISIBLE \"true\" <CAMINAR> item=PEZ",
                         "DECIDE_X CONDITIONAL <MUESTRA_PEZ> if[HAVE@X->NADA] if[ELSE->BEGIN]",
                         "BEGIN BEGIN <>",
                         "PEZ_GPLAY_SALTA ITEM GOTOANDPLAY \"Salta\" <BEGIN> item=PEZ label=Salta",
                         "SONIDO SOUND ASYNC <PEZ_GPLAY_SALTA> sound=splash",
                     }));
}

// A room's later pass finds its own items again: the start and delay items with their flows,
// the scene current; a scene without them gives a room with nothing in it.
TEST_F(RoomKit, ResumeRoomFindsTheRoomsOwnItemsAgain) {
    // Called for the world it leaves behind; the null flow is intended, and the "no flow" record
    // is dropped.
    Build([](const rooms::Room&) { return nullptr; });
    const rooms::Room built = rooms::ResumeRoom("CUARTO_PRUEBA", "CuartoPrueba");
    ASSERT_NE(built.scene, nullptr);
    EXPECT_EQ(Engine::world().curScene, built.scene);
    ASSERT_NE(built.start, nullptr);
    EXPECT_EQ(built.start->ID, "STARTUP");
    ASSERT_NE(built.startFlow, nullptr);
    EXPECT_EQ(built.startFlow->Name, "STARTUP");
    ASSERT_NE(built.delay, nullptr);
    EXPECT_EQ(built.delay->ID, "DELAY_CUARTO_PRUEBA");
    ASSERT_NE(built.introFlow, nullptr);
    EXPECT_EQ(built.introFlow->Name, "DELAY_CUARTO_PRUEBA_INTRO");
    // What the later pass adds goes after what the first one built.
    rooms::Steps(built.introFlow, "LUNCHER").Begin("DUMMY_1");
    EXPECT_EQ(game::FlowRecords(*built.introFlow).back(), "DUMMY_1 BEGIN <LUNCHER>");
    const rooms::Room none = rooms::ResumeRoom("CUARTO_NINGUNO", "CuartoNinguno");
    EXPECT_EQ(none.scene, nullptr);
    EXPECT_EQ(none.start, nullptr);
    EXPECT_EQ(none.introFlow, nullptr);
}

}  // namespace
