// Dynamic variables, expression texts and clip paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "shell/as2.h"
#include "shell/log.h"
#include "shell/main.h"

namespace {

// Names the clip before hanging it under parent, since paths find a clip by its name, and returns
// it so a test can compare a result with this very clip.
std::shared_ptr<rt::Clip> addClip(rt::Container& parent, const std::string& name) {
    auto clip = std::make_shared<rt::Clip>();
    clip->setName(name);
    parent.addChild(clip);
    return clip;
}

// Builds a small tree for the lookups: the root, mcCuartoMapa with mcArea51Block inside it, and
// two more clips beside it. SetRoot is given a plain pointer, so main has to stay alive while
// paths are followed from the root.
class EngineExpressions : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        main = std::make_shared<Main>();
        Main::SetRoot(main.get());
        mapa = addClip(*main, "mcCuartoMapa");
        block = addClip(*mapa, "mcArea51Block");
        // The dot is part of the name, so a path cut at dots would look for "mc" and then
        // "dotted"; a path with slashes reaches it.
        dotted = addClip(*main, "mc.dotted");
        other = addClip(*main, "mcOtra");
        // A text among the root's fields, to check a path that ends on a field and not on a clip.
        main->fields.set("Scene", rt::Value("CUARTO_MAPA"));
    }

    std::shared_ptr<Main> main;
    std::shared_ptr<rt::Clip> mapa, block, dotted, other;
};

TEST_F(EngineExpressions, VariablesHoldTexts) {
    Engine::SetDynamicVar("N", 7);
    Engine::SetDynamicVar("F", true);
    Engine::SetDynamicVar("U", rt::Value());
    Engine::SetDynamicVar("HALF", 2.5);
    EXPECT_EQ(Engine::GetDynamicVar("N"), "7");
    EXPECT_EQ(Engine::GetDynamicVar("F"), "true");
    EXPECT_EQ(Engine::GetDynamicVar("U"), "undefined");
    EXPECT_EQ(Engine::GetDynamicVar("HALF"), "2.5");

    Engine::SetDynamicVar("NAME_B", "B");
    Engine::SetDynamicVar("<NAME_B>", "through a reference");  // the name is evaluated
    EXPECT_EQ(Engine::GetDynamicVar("B"), "through a reference");

    Engine::SetDynamicVar("N", "8");
    // N, F, U, HALF, NAME_B and B make six: storing N again replaced its value in place. Positions
    // count from 1, so N, stored first, is found at 1.
    EXPECT_EQ(Engine::state().nDynamicVars, 6);
    EXPECT_EQ(Engine::FindDynamicVar("N"), 1);
    EXPECT_EQ(Engine::GetDynamicVar("N"), "8");
    EXPECT_EQ(Engine::FindDynamicVar("n"), std::nullopt);  // names are case-sensitive
    EXPECT_TRUE(lines.empty());

    EXPECT_EQ(Engine::GetDynamicVar("MISSING"), std::nullopt);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{"WARNING!!!!!!!!!! La variable dinamica: MISSING no existe"}));
    // The third argument, false, holds the warning back: the log still has just the one line from
    // the call before.
    EXPECT_EQ(Engine::GetDynamicVar("MISSING", nullptr, false), std::nullopt);
    EXPECT_EQ(lines.size(), 1u);

    // Answered from the flows and the inventory, never from a stored variable.
    Engine::SetDynamicVar("DRAGGED_ITEM", "STORED");
    Engine::SetDynamicVar("TARGET", "STORED");
    // Nothing is dragged and no flow runs here, so the answer is an empty text even though STORED
    // was set.
    EXPECT_EQ(Engine::GetDynamicVar("DRAGGED_ITEM"), "");
    EXPECT_EQ(Engine::GetDynamicVar("TARGET"), "");
}

TEST_F(EngineExpressions, EvalExpressionTexts) {
    Engine::SetDynamicVar("AREA51_GAME_OVER", "Area51Door");
    Engine::SetDynamicVar("FAMILIA_ESCENA", "WASHINGTON");
    Engine::SetDynamicVar("A", "x");
    Engine::SetDynamicVar("NAME_B", "B");
    Engine::SetDynamicVar("VB", "inner");
    lines.clear();

    struct Case {
        std::string input;
        const char* expected;  // nullptr: nothing
        bool warned;
    };
    // A text that is one reference as a whole gives undefined for a missing variable, without a
    // warning; inside a longer text the same reference becomes the word "undefined". The "*" form
    // warns. "<V<NAME_B>>" first turns into "<VB>", then into "inner". "<A><A>" opens and closes
    // like one reference but holds two, so it gives "xx".
    const Case cases[] = {
        {"<AREA51_GAME_OVER>", "Area51Door", false},
        {"<MISSING>", nullptr, false},
        {"<>", nullptr, false},
        {"*FAMILIA_ESCENA", "WASHINGTON", false},
        {"*MISSING", nullptr, true},
        {"Door <A> open", "Door x open", false},
        {"<A><A>", "xx", false},
        {"<V<NAME_B>>", "inner", false},  // the inner value builds the outer name
        {"<MISSING> tail", "undefined tail", false},
        {"only < here", "only < here", false},
        {"only > here", "only > here", false},
        {"<", "<", false},
        {"<unclosed", "<unclosed", false},
        {"<open <A>", "<open x", false},  // a "<" never closed stays
        {"a>b<A>", "a>bx", false},        // a ">" closing nothing stays
        {"plain", "plain", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        lines.clear();
        const rt::Value v = Engine::EvalExpression(c.input);
        if (c.expected) {
            ASSERT_TRUE(v.isText());
            EXPECT_EQ(v.text(), c.expected);
        } else {
            EXPECT_TRUE(v.isUndefined());
        }
        EXPECT_EQ(lines.size(), c.warned ? 1u : 0u);
    }
    EXPECT_EQ(Engine::EvalExpression(5).number(), 5);  // not a text: unchanged
}

TEST_F(EngineExpressions, EvalExpressionReachesClipsBelowTheRoot) {
    Engine::SetDynamicVar("CLIP", "Main.Root.mcCuartoMapa");
    Engine::SetDynamicVar("PART", "Block");
    EXPECT_EQ(Engine::EvalExpression("Main.Root.mcCuartoMapa.mcArea51Block").clip(), block);
    EXPECT_EQ(Engine::EvalExpression("<CLIP>").clip(), mapa);  // the value names a clip
    EXPECT_EQ(Engine::EvalExpression("*CLIP").clip(), mapa);
    // The reference is filled in before the path is followed: mcArea51 and Block make
    // mcArea51Block.
    EXPECT_EQ(Engine::EvalExpression("Main.Root.mcCuartoMapa.mcArea51<PART>").clip(), block);
    // A path from Main.Root to a missing clip gives undefined, unlike "plain" above, which comes
    // back as it is.
    EXPECT_TRUE(Engine::EvalExpression("Main.Root.mcNada").isUndefined());
    EXPECT_EQ(Engine::DotsToSlashes("mcCuartoMapa.mcArea51Block"), "mcCuartoMapa/mcArea51Block");
    EXPECT_EQ(Engine::DotsToSlashes("mcCuartoMapa"), "mcCuartoMapa");
}

TEST_F(EngineExpressions, As2EvalFollowsPaths) {
    struct Case {
        rt::DisplayObject* scope;
        std::string path;
        rt::DisplayObject* expected;  // nullptr: nothing
    };
    // A path that starts at _root or Main.Root needs no scope. The others begin at the scope and,
    // if the first piece is missing there, at the root: mcOtra has no mcCuartoMapa, so the root's
    // is taken. A slash in the path makes slashes the cutting point, which keeps "mc.dotted"
    // whole.
    const Case cases[] = {
        {nullptr, "_root.mcCuartoMapa.mcArea51Block", block.get()},
        {nullptr, "Main.Root.mcCuartoMapa.mcArea51Block", block.get()},
        {nullptr, "Main/Root/mcCuartoMapa/mcArea51Block", block.get()},
        {nullptr, "_root", main.get()},
        {nullptr, "Main.Root", main.get()},
        {nullptr, "_root/mc.dotted", dotted.get()},  // cut at "/" only
        {mapa.get(), "mcArea51Block", block.get()},
        {other.get(), "mcCuartoMapa.mcArea51Block", block.get()},  // scope lacks it: from root
        {nullptr, "mcCuartoMapa", nullptr},                        // no scope
        {main.get(), "mcCuartoMapa.mcNada", nullptr},              // last piece missing
        {main.get(), "mcNada.mcArea51Block", nullptr},             // broken in the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const rt::Value v = As2::eval(c.scope, c.path);
        if (c.expected) {
            EXPECT_EQ(v.clip().get(), c.expected);
        } else {
            EXPECT_TRUE(v.isUndefined());
        }
    }
    // Fields are members too; a piece looked up on a text cannot be followed.
    EXPECT_EQ(As2::eval(nullptr, "_root.Scene").text(), "CUARTO_MAPA");
    EXPECT_TRUE(As2::eval(nullptr, "_root.Scene.length").isUndefined());
    // A path that is not a text is its own result.
    EXPECT_EQ(As2::eval(nullptr, rt::Value(std::shared_ptr<rt::DisplayObject>(mapa))).clip(), mapa);
    EXPECT_EQ(As2::eval(nullptr, 3).number(), 3);
}

}  // namespace
