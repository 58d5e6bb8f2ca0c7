// The task screens on the real pier: a SCREEN task opens the keypad, the game over or a close-up
// over the room at its label, pauses the room and hides the bar, and the flow goes on when the
// player closes the screen; the keypad's digits by pointer and keyboard, its limits and its
// answers; the losing sound; a screen that closes after its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "pier_fixture.h"
#include "runtime/stage.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/interface_state.h"
#include "ui/screens.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

// Plays the task screens through a running game: a click on one item starts a flow whose SCREEN
// task opens a clip, and the checks read visibility, labels, variables and mixer events. SetUp
// keeps the flow of BALDE_GUSANOS_INV, Open refills that flow and clicks, and pressChild works the
// screen's named buttons. The flow reaches its second task only after the screen closes, which
// wentOn reads from the variable SIGUIO. A test that opens several screens lets the running flow
// end before it calls Open again.
struct Screens : PlayingOnThePier {
    objFriend* flow = nullptr;
    objTask* screen = nullptr;

    void SetUp() override {
        PlayingOnThePier::SetUp();
        // A failed ASSERT inside the base SetUp returns only from that function, so the failure is
        // looked up here before the engine is used.
        if (HasFatalFailure()) return;
        WaitForControl();
        if (HasFatalFailure()) return;
        objItem* balde = Engine::FindItem("BALDE_GUSANOS_INV");
        ASSERT_TRUE(balde && balde->MouseFriend);
        flow = balde->MouseFriend;
    }
    // The bucket's click opens the screen; a task after it records that the flow went on.
    void Open(const char* clip, const char* label, int frames = 0, int digits = 0) {
        // The same flow object is refilled at each call, so its list and its start are emptied
        // together; PrepareTasks comes once both tasks are in and before the click starts them.
        flow->Tasks.clear();
        flow->StartTask = nullptr;
        screen = flow->AddTask("PANTALLA", "SCREEN", "", "", "START");
        screen->MovieName = clip;
        screen->FrameLabel = label;
        // With 0 here the screen waits for the player instead of counting frames, and with 0
        // digits the keypad takes four.
        screen->ScreenFrames = frames;
        screen->CodeDigits = digits;
        flow->AddTask("DESPUES", "VARIABLE", "SAVE_CURRENT_SCENE", "SIGUIO", "PANTALLA");
        flow->PrepareTasks();
        press({262, 420}, 2);
    }
    // Walks a dotted path one name at a time: "mcCloseScreen.btnCerrarSpanish" finds
    // mcCloseScreen, then the button inside it. A step into something that is no container leaves
    // o null and ends the loop.
    void pressChild(rt::Clip* parent, const std::string& path) {
        rt::DisplayObject* o = parent;
        std::string rest = path;
        while (o && !rest.empty()) {
            const auto dot = rest.find('.');
            o = o->asContainer() ? o->asContainer()->getChildByName(rest.substr(0, dot)) : nullptr;
            rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        }
        ASSERT_NE(o, nullptr) << path;
        const rt::Rect r = o->getBounds(&host->stage());
        press({r.x + r.width / 2, r.y + r.height / 2}, 2);
    }
    rt::Clip* root(const char* name) {
        return dynamic_cast<rt::Clip*>(Engine::ctx().rootChild(name));
    }
    std::string var(const char* name) {
        return Engine::GetDynamicVar(name, nullptr, false).value_or("<none>");
    }
    bool wentOn() { return var("SIGUIO") != "<none>"; }
};

// With 0 digits the limit is four, so "12345a" loses the 5; with a limit of 5 it is kept. In
// "7c90a" the clear removes the 7 and leaves 90. Accepting at once answers an empty string, while
// closing with x leaves UNDEFINED, so no answer and an empty answer stay apart.
TEST_F(Screens, TheKeypadTypesUpToItsDigitsAndAnswersWithTheCode) {
    struct Case {
        int digits;
        const char* keys;  // digits pressed; 'c' clear, 'a' accept, 'x' close
        const char* answer;
    };
    const std::vector<Case> cases = {
        {0, "12345a", "1234"}, {5, "12345a", "12345"},  {0, "7c90a", "90"},
        {0, "a", ""},          {0, "12x", "UNDEFINED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Open("mcIngresoCodigo", "Teclado", 0, c.digits);
        auto* keypad = dynamic_cast<ui::mcIngresoCodigo_1695*>(root("mcIngresoCodigo"));
        ASSERT_NE(keypad, nullptr);
        ASSERT_TRUE(keypad->visible());
        EXPECT_TRUE(root("mcFondo")->visible());
        EXPECT_FALSE(root("mcFondoInventario")->visible());
        EXPECT_EQ(var("CLAVE_INGRESADA"), "UNDEFINED");
        for (const char* k = c.keys; *k; ++k) {
            const std::string button = *k == 'c'   ? "btnLimpiarTablero"
                                       : *k == 'a' ? "btnAceptarTablero"
                                       : *k == 'x' ? "mcCloseScreen.btnCerrarSpanish"
                                                   : std::string("btnNum") + *k;
            pressChild(keypad, button);
        }
        EXPECT_EQ(var("CLAVE_INGRESADA"), c.answer);
        EXPECT_FALSE(keypad->visible());
        EXPECT_FALSE(root("mcFondo")->visible());
        EXPECT_TRUE(root("mcFondoInventario")->visible());
        EXPECT_EQ(Engine::tasks().ScreenTask, nullptr);
        for (int i = 0; i < 3; ++i) host->tick();
        EXPECT_TRUE(wentOn());
        // Gives SIGUIO the very text that var returns for a missing variable; otherwise wentOn
        // would be true from the start of the next row. The loop below then lets the flow end
        // before Open refills it.
        Engine::SetDynamicVar(rt::Value("SIGUIO"), rt::Value("<none>"));
        for (int i = 0; i < 100 && Engine::tasks().curFlowFriend; ++i) host->tick();
    }
}

// The letter x is ignored, so 4, 2, x, 7 shows 427. Backspace empties the whole display instead of
// taking off just the 7, and Enter accepts as the accept button does.
TEST_F(Screens, TheKeypadTakesTheKeyboard) {
    Open("mcIngresoCodigo", "Teclado");
    auto* keypad = dynamic_cast<ui::mcIngresoCodigo_1695*>(root("mcIngresoCodigo"));
    ASSERT_TRUE(keypad && keypad->visible());
    for (const char* key : {"4", "2", "x", "7"}) host->stage().keyDown(key[0], key);
    EXPECT_EQ(keypad->Display(), "427");
    host->stage().keyDown(8, "Backspace");
    EXPECT_EQ(keypad->Display(), "");
    host->stage().keyDown('1', "1");
    host->stage().keyDown(13, "Enter");
    EXPECT_EQ(var("CLAVE_INGRESADA"), "1");
    EXPECT_FALSE(keypad->visible());
}

TEST_F(Screens, TheGameOverShowsTheLabelItIsGivenAndItsSoundStopsWhenThePlayerGoesBack) {
    Engine::SetDynamicVar(rt::Value("AREA51_GAME_OVER"), rt::Value("Area51Door"));
    host->mixer().clearEvents();
    // A label in angle brackets names a variable: <AREA51_GAME_OVER> becomes its value,
    // Area51Door, and that is the frame the clip must show.
    Open("mcPerdiste", "<AREA51_GAME_OVER>");
    rt::Clip* over = root("mcPerdiste");
    ASSERT_TRUE(over && over->visible());
    EXPECT_EQ(over->currentLabel(), "Area51Door");
    EXPECT_EQ(Engine::ui().GameOverLabel, "Area51Door");
    auto played = [&](const char* kind) {
        for (const auto& e : host->mixer().events())
            if (e.kind == kind && e.name == "Pierde") return true;
        return false;
    };
    EXPECT_TRUE(played("play"));
    EXPECT_FALSE(wentOn());
    pressChild(over, "mcVolverJuego.btnCerrarSpanish");
    EXPECT_TRUE(played("stop"));
    EXPECT_FALSE(over->visible());
    EXPECT_TRUE(wentOn());
}

TEST_F(Screens, ACloseUpClosesWithItsButtonAndATimedScreenByItself) {
    Open("mcScreen", "AliensCode1");
    rt::Clip* closeUp = root("mcScreen");
    ASSERT_TRUE(closeUp && closeUp->visible());
    EXPECT_EQ(closeUp->currentLabel(), "AliensCode1");
    EXPECT_NE(closeUp->getChildByName("mcVentilationSheet"), nullptr);
    pressChild(closeUp, "mcCloseScreen.btnCerrarSpanish");
    EXPECT_FALSE(closeUp->visible());
    EXPECT_TRUE(wentOn());

    for (int i = 0; i < 100 && Engine::tasks().curFlowFriend; ++i) host->tick();
    Open("mcScreen", "Screen51", 5);
    ASSERT_TRUE(closeUp->visible());
    // With ScreenFrames at 5 the screen is still up 3 ticks after Open and gone 4 ticks later; the
    // two checks leave room around the exact closing frame.
    for (int i = 0; i < 3; ++i) host->tick();
    EXPECT_TRUE(closeUp->visible());
    for (int i = 0; i < 4; ++i) host->tick();
    EXPECT_FALSE(closeUp->visible());
}

// AliensCode1 comes twice in a row, so the writing must change from Spanish to Ruso when the same
// close-up opens again. The close button is called btnCerrarSpanish in each language.
TEST_F(Screens, ACloseUpsWritingShowsThePlayersLanguage) {
    const struct {
        const char* label;
        const char* language;
    } cases[] = {
        {"WindowCode", "Spanish"},
        {"AliensCode1", "Spanish"},
        {"AliensCode1", "Ruso"},
        {"Screen51Gum", "Aleman"},
    };
    rt::Clip* closeUp = root("mcScreen");
    ASSERT_NE(closeUp, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " in " + c.language);
        Main::Root()->Language = c.language;
        Open("mcScreen", c.label);
        ASSERT_TRUE(closeUp->visible());
        for (int i = 0; i < 12; ++i) host->tick();
        auto* writing = dynamic_cast<rt::Clip*>(
            closeUp->getChildByName("mcPagina")->asContainer()->getChildByName("mcTexto"));
        ASSERT_NE(writing, nullptr);
        EXPECT_EQ(writing->currentLabel(), c.language);
        pressChild(closeUp, "mcCloseScreen.btnCerrarSpanish");
        for (int i = 0; i < 100 && Engine::tasks().curFlowFriend; ++i) host->tick();
    }
    Main::Root()->Language = "Spanish";
}

TEST_F(Screens, AMissingLabelIsLoggedAndTheScreenShowsAnyway) {
    Open("mcScreen", "NoExiste");
    EXPECT_TRUE(root("mcScreen")->visible());
    EXPECT_TRUE(logged("El Screen: mcScreen no tiene el label: NoExiste"));
}

}  // namespace

#include <cstdlib>

#include "host/native/png_renderer.h"
#include "runtime/draw_list.h"

namespace {

// Pictures of the open screens for a look: VANTOR_SCREENS_PNG=/tmp/screen (then -keypad.png,
// -gameover.png).
TEST_F(Screens, DISABLED_RenderTheScreens) {
    // GoogleTest skips a test with the DISABLED_ prefix unless disabled tests are asked for; this
    // one writes image files and checks only that the writing succeeded.
    const char* env = std::getenv("VANTOR_SCREENS_PNG");
    const std::string base = env ? env : "/tmp/screen";
    auto draw = [&](const std::string& name) {
        rt::DrawList list;
        rt::buildDrawList(host->stage(), list);
        std::string error;
        EXPECT_TRUE(rt::renderToPng(list, 800, 600, base + "-" + name + ".png", &error)) << error;
    };
    Open("mcIngresoCodigo", "Teclado");
    for (const char* key : {"1", "9", "7"}) host->stage().keyDown(key[0], key);
    host->tick();
    draw("keypad");
    // The keypad has to go first, so that its flow can end and Open can refill it for the game
    // over.
    host->stage().keyDown(27, "Escape");
    for (int i = 0; i < 100 && Engine::tasks().curFlowFriend; ++i) host->tick();
    Open("mcPerdiste", "Tv3");
    host->tick();
    draw("gameover");
}

}  // namespace
