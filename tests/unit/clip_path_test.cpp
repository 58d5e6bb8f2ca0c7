// The runtime's resolver of dotted clip paths, and the evaluator and driver built on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "game_fixture.h"
#include "host/native/script.h"
#include "runtime/clip.h"
#include "runtime/clip_path.h"
#include "runtime/stage.h"
#include "shell/as2.h"
#include "world/scene.h"

using namespace rt;

namespace {

// root ─ mcA ─ mcB ─ mcC
//      │     └ shape (a shape: no children)
//      ├ holder: field "held" → mcHeld (not in the tree), field "count" = 3
//      └ "" (a child code left unnamed)
struct ClipPathTest : SessionTest {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Clip> root = named<Clip>("root");
    std::shared_ptr<Clip> a = named<Clip>("mcA"), b = named<Clip>("mcB"), c = named<Clip>("mcC");
    std::shared_ptr<Shape> shape = named<Shape>("shape");
    std::shared_ptr<Clip> holder = named<Clip>("holder"), held = named<Clip>("mcHeld");
    std::shared_ptr<Clip> unnamed = named<Clip>("");

    template <class T>
    static std::shared_ptr<T> named(const std::string& name) {
        auto o = std::make_shared<T>();
        o->setName(name);
        return o;
    }

    void SetUp() override {
        stage->addChild(root);
        root->addChild(a);
        a->addChild(b);
        b->addChild(c);
        a->addChild(shape);
        root->addChild(holder);
        root->addChild(unnamed);
        holder->fields.set("held", Value(std::static_pointer_cast<DisplayObject>(held)));
        holder->fields.set("count", Value(3));
        held->addChild(named<Clip>("mcInside"));
    }
};

TEST_F(ClipPathTest, ResolvesATableOfPaths) {
    struct Case {
        const char* path;
        DisplayObject* members;   // fields, then children
        DisplayObject* children;  // children only
    };
    DisplayObject* none = nullptr;
    const Case cases[] = {
        {"mcA", a.get(), a.get()},
        {"mcA.mcB.mcC", c.get(), c.get()},
        {"mcA.shape", shape.get(), shape.get()},
        {"holder.held", held.get(), none},  // a field holding a clip
        {"holder.held.mcInside", held->getChildAt(0), none},
        {"holder.count", none, none},  // a field, but no display object
        {"holder.count.x", none, none},
        {"mcA.mcX", none, none},  // a missing piece
        {"mcA.mcX.mcC", none, none},
        {"mcA.shape.mcC", none, none},  // a non-container in the middle
        {"mcA..mcB", none, none},       // empty pieces never match the unnamed child
        {"", none, none},
        {".mcA", none, none},
        {"mcA.", none, none},
        {"mcA.mcB.", none, none},
        {"..", none, none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        EXPECT_EQ(resolvePath(root.get(), k.path), k.members);
        EXPECT_EQ(resolvePath(root.get(), k.path, '.', Lookup::Children), k.children);
    }
    EXPECT_EQ(resolvePath(root.get(), "mcA/mcB/mcC", '/'), c.get());
    EXPECT_EQ(resolvePath(root.get(), "mcA.mcB", '/'), nullptr);  // one piece, "mcA.mcB"
    EXPECT_EQ(resolvePath(nullptr, "mcA"), nullptr);
}

TEST_F(ClipPathTest, ValuesAndWhereAWalkStopped) {
    EXPECT_EQ(resolveValue(root.get(), "holder.count").toNumber(), 3);
    EXPECT_TRUE(resolveValue(root.get(), "holder.count", '.', Lookup::Children).isUndefined());

    const auto walk = [&](const char* path) {
        return walkPath(Value(std::static_pointer_cast<DisplayObject>(root)), splitPath(path));
    };
    // Only the last piece missing: followed to the end, with nothing found.
    EXPECT_TRUE(walk("mcA.mcX").followed);
    EXPECT_TRUE(walk("mcA.mcX").value.isUndefined());
    // A piece looked up on nothing or on a number could not be followed.
    EXPECT_FALSE(walk("mcA.mcX.mcC").followed);
    EXPECT_FALSE(walk("holder.count.x").followed);
    // No pieces left: the start itself.
    EXPECT_EQ(walkPath(Value(std::static_pointer_cast<DisplayObject>(a)), splitPath("_root.mcB"), 1)
                  .value.clip(),
              b);
}

TEST_F(ClipPathTest, TheEvaluatorAndTheDriverAddOnlyTheirStarts) {
    As2::state().StandInRoot = root.get();
    EXPECT_EQ(As2::eval(nullptr, Value("_root.mcA.mcB")).clip(), b);
    EXPECT_EQ(As2::eval(nullptr, Value("Main/Root/mcA/mcB")).clip(), b);
    EXPECT_EQ(As2::eval(a.get(), Value("mcB.mcC")).clip(), c);  // from the scope
    EXPECT_EQ(As2::eval(c.get(), Value("mcA.mcB")).clip(), b);  // else from the root
    EXPECT_EQ(As2::eval(nullptr, Value("_root")).clip(), root);
    EXPECT_TRUE(As2::eval(nullptr, Value("_root.")).isUndefined());
    EXPECT_TRUE(As2::eval(a.get(), Value("..")).isUndefined());
    EXPECT_EQ(As2::eval(nullptr, Value("_root.holder.count")).toNumber(), 3);
    As2::state().StandInRoot = nullptr;

    EXPECT_EQ(headless::findByPath(*stage, "mcA.mcB"), b.get());
    EXPECT_EQ(headless::findByPath(*stage, "root.mcA.mcB"), b.get());
    EXPECT_EQ(headless::findByPath(*stage, "root"), root.get());
    EXPECT_EQ(headless::findByPath(*stage, "holder.held"), held.get());
    EXPECT_EQ(headless::findByPath(*stage, "rootx.mcA"), nullptr);
    EXPECT_EQ(headless::findByPath(*stage, "root."), nullptr);
    EXPECT_EQ(headless::findByPath(*stage, "mcA..mcB"), nullptr);
}

}  // namespace

namespace {

TEST_F(ClipPathTest, APathNotFollowedIsTriedOnceMoreFromTheCurrentScenesClip) {
    As2::state().StandInRoot = root.get();
    std::shared_ptr<Clip> room = named<Clip>("mcCuartoPrueba");
    std::shared_ptr<Clip> inRoom = named<Clip>("mcEnElCuarto");
    std::shared_ptr<Clip> inside = named<Clip>("mcDentro");
    room->addChild(inRoom);
    inRoom->addChild(inside);
    // Followed to its end from the root, the last piece missing: no retry.
    EXPECT_TRUE(As2::eval(a.get(), Value("mcEnElCuarto")).isUndefined());
    // Not followed (a piece looked up on nothing): tried again from the room's clip.
    EXPECT_TRUE(As2::eval(a.get(), Value("mcEnElCuarto.mcDentro")).isUndefined());
    Engine::world().curScene = Engine::AddScene("CUARTO_PRUEBA", room, "");
    ASSERT_NE(Engine::world().curScene, nullptr);
    EXPECT_EQ(As2::eval(a.get(), Value("mcEnElCuarto.mcDentro")).clip(), inside);
    EXPECT_TRUE(As2::eval(a.get(), Value("mcEnNingunLado.mcDentro")).isUndefined());
    // From the room's own clip there is no second try.
    EXPECT_TRUE(As2::eval(room.get(), Value("mcNada.mcDentro")).isUndefined());
    As2::state().StandInRoot = nullptr;
}

}  // namespace
