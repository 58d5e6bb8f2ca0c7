// Balloons, captions and text panels on the pier, with the game's own art and the text flows of
// the test room (tests/unit/rooms/cuarto_globos): reading time per setting, cutting a line short,
// the protected task text, placement near the stage's edges and wrapping of long texts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"
#include "host/native/png_renderer.h"
#include "pier_fixture.h"
#include "rooms/cuarto_globos.h"
#include "runtime/draw_list.h"
#include "runtime/text_field.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "ui/captions.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// Fixture that swaps the pier's scripts for the test flows and waits for a quiet room. Each test
// then starts flows by name and steps the host frame by frame, reading the result from the
// engine's shared UI state and the balloon clip.
struct Balloons : PlayingOnThePier {
    void BeforeStart() override {
        Engine::world().RoomScripts["CUARTO_MUELLE"] = ZQ_CuartoGlobosTasks::InitTasks;
    }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        // Lets any flow already running finish, so it cannot take the balloon during a test. The
        // limit of 600 frames turns a flow that never ends into a failed assertion instead of a
        // hang.
        for (int n = 0; n < 600 && Engine::tasks().curFlowFriend; ++n) host->tick();
        ASSERT_EQ(Engine::tasks().curFlowFriend, nullptr);
    }
    objFriend* Flow(const std::string& name) {
        return Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend(name);
    }
    // A flow's spoken line is the task that bears the flow's own name.
    objTask* Line(const std::string& name) { return Flow(name)->GetTask(name); }
    rt::DisplayObject* Balloon() { return Engine::ctx().rootChild("mcPopUp"); }
    // Compares the text held in the UI state, not the text field's; the balloon must be visible as
    // well, so text left from a hidden one does not count.
    bool Shows(const std::string& text) {
        return Balloon()->visible() && Engine::ui().mcPopUp.texto == text;
    }
    // Starts the flow and runs frames until its line shows; false when it never does.
    bool StartAndShow(const std::string& name) {
        tasks::InitTasks(Flow(name), nullptr, nullptr);
        // Looks before each tick, so a line that shows as soon as the flow starts costs no frame
        // and the counts in FramesShown begin at its first frame.
        for (int n = 0; n < 5; ++n) {
            if (Engine::ui().PanelTask == Line(name) && Balloon()->visible()) return true;
            host->tick();
        }
        return false;
    }
    // Frames from the line's showing until its task has finished.
    int FramesShown(const std::string& name) {
        // -1 matches no expected count, so a line that never showed fails the caller's comparison.
        // The cap of 1000 lies well above the longest expected time, 270.
        if (!StartAndShow(name)) return -1;
        int frames = 0;
        while (Line(name)->State != 3 && frames < 1000) {
            host->tick();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Balloons, ALineStaysForTheReadingTimeOfItsLengthAtEachSetting) {
    // At setting 1 the hundred letters of CIEN stay 190 frames against 64 for DIEZ. FIJO takes 25
    // at both settings tried, so its time does not follow the setting.
    const struct {
        const char* flow;
        int readingTime;
        int frames;
    } cases[] = {
        {"DIEZ", 0, 59},  {"DIEZ", 1, 64},  {"DIEZ", 2, 72}, {"CIEN", 0, 140},
        {"CIEN", 1, 190}, {"CIEN", 2, 270}, {"FIJO", 0, 25}, {"FIJO", 2, 25},
        {"DIEZ", 7, 64},  {"DIEZ", -3, 64},  // an unknown setting reads as normal
    };
    for (const auto& c : cases) {
        Engine::saves().ReadingTime = c.readingTime;
        EXPECT_EQ(FramesShown(c.flow), c.frames) << c.flow << " at setting " << c.readingTime;
        EXPECT_FALSE(Balloon()->visible()) << c.flow;
        // A few idle frames separate the cases, because the same flow is often started again
        // straight away.
        for (int n = 0; n < 5; ++n) host->tick();
    }
}

TEST_F(Balloons, AnEmptyLineShowsNothingAndEndsAtOnce) {
    tasks::InitTasks(Flow("VACIO"), nullptr, nullptr);
    // The balloon is checked before every tick while the task is unfinished, so even a one-frame
    // flash would fail. The task has at most three frames to end.
    for (int n = 0; n < 3 && Line("VACIO")->State != 3; ++n) {
        EXPECT_FALSE(Balloon()->visible());
        host->tick();
    }
    EXPECT_EQ(Line("VACIO")->State, 3);
}

TEST_F(Balloons, APressCutsALineShortOnlyWhenItsTaskAllowsIt) {
    // SALTABLE appears twice to show that the same line refuses a press at frame 0 and accepts it
    // at frame 5. NO_SALTABLE differs only in the switch, and CIERRA_FLUJO is cut but must not run
    // its following task.
    const struct {
        const char* flow;
        int framesBefore;  // frames run after the line showed
        bool fastPanel;
        bool cut;
        bool flowGoesOn;
    } cases[] = {
        {"SALTABLE", 0, false, false, true},     // the flow's first frames
        {"SALTABLE", 5, false, true, true},      //
        {"NO_SALTABLE", 5, false, false, true},  //
        {"NO_SALTABLE", 5, true, true, true},    // the test switch
        {"NUNCA", 5, true, false, true},         // never, whatever the switch
        {"CIERRA_FLUJO", 5, false, true, false},
    };
    for (const auto& c : cases) {
        Engine::state().FastPanel = c.fastPanel;
        ASSERT_TRUE(StartAndShow(c.flow)) << c.flow;
        for (int n = 0; n < c.framesBefore; ++n) host->tick();
        // No tick comes between the press and the checks, so a cut has to finish the task and hide
        // the balloon within this call.
        Engine::OnMouseDown(nullptr);
        EXPECT_EQ(Line(c.flow)->State == 3, c.cut) << c.flow << " after " << c.framesBefore;
        EXPECT_EQ(!Balloon()->visible(), c.cut) << c.flow;
        // Run the rest out, and see whether the flow went on after its line.
        for (int n = 0; n < 400 && Engine::tasks().curFlowFriend; ++n) host->tick();
        // The follow-on task is seen through an action named after the flow, such as
        // SIGUE_SALTABLE. Flows without a SIGUE task have nothing to compare.
        const std::string after = std::string("SIGUE_") + c.flow;
        if (Flow(c.flow)->GetTask("SIGUE")) {
            EXPECT_EQ(Engine::HaveAction(after), c.flowGoesOn) << c.flow;
        }
        // SALTABLE and NO_SALTABLE each run twice; an action left from the first run would make
        // the second look as if it had gone on.
        Engine::RemoveAction(after);
    }
}

TEST_F(Balloons, ATaskTextIsNotReplacedOrHiddenByCaptions) {
    ASSERT_TRUE(StartAndShow("CIEN"));
    const std::string text(100, 'a');
    host->tick();
    // Taken after one tick with the line showing, as the base for the check that the refused calls
    // neither reset nor stop the count.
    const int counted = Engine::ui().curDelayTexto;
    rt::DisplayObject* bucket =
        Engine::FindItem("BALDE_GUSANOS_INV")->mc->getChildByName("mcGraph");
    // A refused call returns 0, while the accepted one at the end of this test returns no value,
    // so the two outcomes can be told apart.
    for (const char* source : {"DRAGGED", "INV", "TALK"})
        EXPECT_EQ(Engine::ShowPopUp(rt::Value("un balde"), bucket, source, "A"), 0) << source;
    for (const char* tag : {"CAPTION", "REFRESH_CAPTION", "ROLLOUT_BOX", "SHOWPOPUP", ""})
        EXPECT_EQ(Engine::HidePopUp(tag), 0) << tag;
    ui::ItemRollOut(nullptr, nullptr, nullptr);
    ui::ClearCaption();
    EXPECT_TRUE(Shows(text));
    EXPECT_EQ(Engine::ui().LastPopUpSource, "TEXT");
    host->tick();
    // Exactly one tick has run since the count was taken, hence one more and not merely a larger
    // number.
    EXPECT_EQ(Engine::ui().curDelayTexto, counted + 1) << "the text stopped counting";
    // Another text takes the balloon at once.
    EXPECT_EQ(Engine::ShowPopUp(rt::Value("otra linea"), bucket, "TEXT", "A", Line("CIEN")),
              std::nullopt);
    EXPECT_TRUE(Shows("otra linea"));
}

TEST_F(Balloons, HoveringTheBucketShowsItsCaptionAndLeavingItHidesIt) {
    rt::DisplayObject* graph = Engine::FindItem("BALDE_GUSANOS_INV")->mc->getChildByName("mcGraph");
    ASSERT_NE(graph, nullptr);
    // Bounds are taken in stage coordinates because the mouse position is given in them; the
    // pointer goes to the middle of the picture.
    const rt::Rect r = graph->getBounds(Engine::ctx().stage);
    host->stage().mouseMove(r.x + r.width / 2, r.y + r.height / 2);
    host->tick();
    EXPECT_TRUE(Shows("a bucket of worms"));  // the host's page language is English
    EXPECT_EQ(Engine::ui().LastPopUpSource, "DRAGGED");
    // Outlined, with no bubble.
    EXPECT_FALSE(Balloon()->filters.empty());
    host->stage().mouseMove(5, 5);
    host->tick();
    EXPECT_FALSE(Balloon()->visible());
}

TEST_F(Balloons, BalloonsBesideAnAnchorNearEachEdgeStayOnTheStage) {
    const std::string line =
        "Una linea bastante larga para que el globo ocupe varias filas de texto, y algo mas";
    // The anchor is a 10 by 10 square on an 800 by 600 stage, so at (795, 595) it sticks out by 5
    // both ways, and at (900, -50) it lies wholly outside. The balloon must still fit.
    const struct {
        const char* where;
        double x, y;
    } anchors[] = {{"left", 2, 300},           {"right", 790, 300}, {"top", 400, 2},
                   {"bottom", 400, 590},       {"top left", 0, 0},  {"bottom right", 795, 595},
                   {"off the stage", 900, -50}};
    auto anchor = std::make_shared<rt::Shape>();
    anchor->graphics.beginFill(0xFF0000);
    anchor->graphics.drawRect(0, 0, 10, 10);
    Engine::ctx().root->addChild(anchor);
    for (const auto& a : anchors)
        for (const char* source : {"TEXT", "DRAGGED"}) {
            anchor->setX(a.x);
            anchor->setY(a.y);
            // Needed between sources: a task's text still showing from the TEXT pass would refuse
            // the DRAGGED caption that follows.
            Engine::ClosePopUp();
            // Only the TEXT pass names a task as owner. Converting to std::string compares the
            // characters, not the pointers.
            Engine::ShowPopUp(rt::Value(line), anchor.get(), source, "A",
                              source == std::string("TEXT") ? Line("DIEZ") : nullptr);
            ASSERT_TRUE(Balloon()->visible()) << a.where;
            const rt::Rect b = Balloon()->getBounds(Engine::ctx().stage);
            EXPECT_GE(b.x, 0) << a.where << " " << source;
            EXPECT_GE(b.y, 0) << a.where << " " << source;
            EXPECT_LE(b.right(), 800) << a.where << " " << source;
            EXPECT_LE(b.bottom(), 600) << a.where << " " << source;
        }
}

// A line of the hero pushed down onto its anchor (here at the top edge) goes to the side the hero
// faces away from, as his last stand wrote it.
TEST_F(Balloons, AHerosLinePushedOntoItsAnchorStandsOnTheSideHeFacesAwayFrom) {
    auto anchor = std::make_shared<rt::Shape>();
    anchor->graphics.beginFill(0xFF0000);
    anchor->graphics.drawRect(0, 0, 10, 10);
    anchor->setX(400);
    anchor->setY(2);
    Engine::ctx().root->addChild(anchor);
    objScene* scene = Engine::world().curScene;
    // An optional value on the task: set here for both cases and reset at the end, which leaves it
    // unset rather than false.
    Line("DIEZ")->AdjustPanelPosition = true;  // the line asks for the side rules
    const struct {
        const char* facing;
        bool right;  // the balloon right of the anchor
    } cases[] = {{"LEFT", true}, {"RIGHT", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        scene->StandCharacter(c.facing, scene->CurCharacterItem, true);
        // Confirms that the stand really wrote the facing, since the expected side depends on it.
        ASSERT_EQ(scene->Personaje->fields.get("Facing").toText(), c.facing);
        Engine::ClosePopUp();
        Engine::ShowPopUp(rt::Value(std::string("Mira eso")), anchor.get(), "TEXT", "A",
                          Line("DIEZ"));
        ASSERT_TRUE(Balloon()->visible());
        const rt::Rect b = Balloon()->getBounds(Engine::ctx().stage);
        // The anchor spans x from 400 to 410. Facing left, the balloon starts at 409 or beyond;
        // facing right, it ends at 401 or before. One pixel of overlap is allowed.
        if (c.right)
            EXPECT_GE(b.x, 410 - 1);
        else
            EXPECT_LE(b.right(), 400 + 1);
    }
    // The balloon is closed before the anchor it was placed beside leaves the root.
    Engine::ClosePopUp();
    Engine::ctx().root->removeChild(anchor.get());
    Line("DIEZ")->AdjustPanelPosition.reset();
}

TEST_F(Balloons, LongRussianAndGermanTextsWrapInsideTheBubble) {
    const char* texts[] = {
        "Ich habe wirklich keine Ahnung, wie dieser merkwürdige Wurmeimer hierhergekommen ist, "
        "aber vielleicht beißen die Fische heute trotzdem an, wenn ich geduldig genug bin.",
        "Понятия не имею, как это странное ведро с червяками оказалось здесь, но, может быть, "
        "рыба сегодня всё-таки клюнет, если я буду достаточно терпеливым.",
    };
    // Both texts hold characters of more than one byte in UTF-8, and Russian almost throughout, so
    // wrapping is tried on more than plain ASCII.
    for (const char* text : texts) {
        Engine::ClosePopUp();
        Engine::ShowPopUp(rt::Value(text), Engine::FindItem("BALDE_GUSANOS_INV")->mc.get(), "TEXT",
                          "A", Line("DIEZ"));
        auto* field =
            dynamic_cast<rt::TextField*>(Balloon()->asContainer()->getChildByName("txtPopUp"));
        ASSERT_NE(field, nullptr);
        EXPECT_GT(field->numLines(), 2) << text;
        // Each row is measured on its own, so one overlong row fails even when the field as a
        // whole looks right.
        for (const auto& l : field->lines()) EXPECT_LE(l.width, field->boxWidth() - 4) << l.text;
        // Keeps the text wide rather than tall: a field 250 wide may be at most 100 high.
        EXPECT_GE(field->width() / field->height(), 2.5) << text;
        // The bubble holds the text.
        const rt::Rect bubble =
            Balloon()->asContainer()->getChildByName("mc_globe_mcx")->getBounds(Engine::ctx().root);
        // Text box and bubble are both measured in the root's coordinates, so their edges compare
        // directly; the stage check below needs stage coordinates instead.
        const rt::Rect box = field->getBounds(Engine::ctx().root);
        EXPECT_LE(bubble.x, box.x);
        EXPECT_LE(bubble.y, box.y);
        EXPECT_GE(bubble.right(), box.right());
        EXPECT_GE(bubble.bottom(), box.bottom());
        const rt::Rect b = Balloon()->getBounds(Engine::ctx().stage);
        EXPECT_TRUE(b.x >= 0 && b.right() <= 800 && b.y >= 0 && b.bottom() <= 600) << text;
    }
}

// A picture of the hero's line over his head, the pale-yellow round bubble, to look at
// (VANTOR_BALLOON_PNG names the file).
TEST_F(Balloons, DISABLED_RenderALine) {
    ASSERT_TRUE(StartAndShow("CIERRA_FLUJO"));
    // The flow's own line is showing by now; a second TEXT call replaces it with a longer one,
    // anchored to the hero and owned by the same task.
    Engine::ShowPopUp(rt::Value("Por fin tengo tiempo para relajarme. Cerca de la naturaleza y "
                                "sin preocupaciones, seguro que hoy pica algo."),
                      Engine::world().curScene->Personaje, "TEXT", "A", Line("CIERRA_FLUJO"));
    host->tick();
    const char* env = std::getenv("VANTOR_BALLOON_PNG");
    rt::DrawList list;
    rt::buildDrawList(host->stage(), list);
    std::string error;
    EXPECT_TRUE(rt::renderToPng(list, 800, 600, env ? env : "/tmp/balloon.png", &error)) << error;
}

}  // namespace
