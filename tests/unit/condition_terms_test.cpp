// Condition terms that read the room in play, on the pier of the test room of
// tests/unit/rooms/cuarto_cambios: where the pointer was let go or is now, what is walkable,
// the room left last, what the active character carries, the build and a cancelled flow.
#include <gtest/gtest.h>

#include <functional>

#include "room_tasks_fixture.h"
#include "shell/main.h"

namespace {

struct ConditionTerms : RoomTasks {
    // The CONDITIONAL with its first condition written so; true when it took that branch.
    bool Holds(const std::string& condition) {
        Task("CONDICION")->Conditions[0]->ConditionText = condition;
        Engine::RemoveAction("HECHO_SI");
        Engine::RemoveAction("HECHO_NO");
        Run("CONDICION");
        EXPECT_NE(Engine::HaveAction("HECHO_SI"), Engine::HaveAction("HECHO_NO"));
        return Engine::HaveAction("HECHO_SI");
    }
    objCondition& First() { return *Task("CONDICION")->Conditions[0]; }
    void ReleaseAt(rt::Point p) {
        Engine::world().ReleaseXMouse = p.x;
        Engine::world().ReleaseYMouse = p.y;
    }
    // A point of the boat's drawing, and one of the open sky.
    rt::Point Boat() {
        const rt::Rect r = Engine::GetVisibleBounds(Current()->Movie->getChildByName("mcBote"));
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    rt::Point Sky() { return {60, 40}; }
};

TEST_F(ConditionTerms, EachTermHoldsAndFails) {
    rt::DisplayObject* arrowTarget =
        Engine::FindItem("FLECHA_IZQUIERDA_CUARTO_MUELLE")->mc->getChildByName("mcTarget");
    ASSERT_NE(arrowTarget, nullptr);
    const double arrowY = arrowTarget->y();
    objItem* worm = Engine::FindItem("GUSANO_INV");
    ASSERT_NE(worm, nullptr);
    const struct {
        const char* condition;
        std::function<void()> setup;
        bool holds;
    } cases[] = {
        // The last release point, unless the condition asks for the live pointer.
        {"MOUSE_OVER_MOVIE@mcBote", [&] { ReleaseAt(Boat()); }, true},
        {"MOUSE_OVER_MOVIE@mcBote", [&] { ReleaseAt(Sky()); }, false},
        {"MOUSE_NOT_OVER_MOVIE@mcBote", [&] { ReleaseAt(Sky()); }, true},
        {"MOUSE_OVER_MOVIE@mcBote",
         [&] {
             ReleaseAt(Sky());
             host->stage().mouseMove(Boat().x, Boat().y);
             First().UseRealMouse = true;
         },
         true},
        {"MOUSE_OVER_MOVIE@mcBote",
         [&] {
             ReleaseAt(Boat());
             host->stage().mouseMove(Sky().x, Sky().y);
             First().UseRealMouse = true;
         },
         false},
        // Walkable: the walk grid and the bases.
        {"MOVIE_IS_WALKABLE@mcVantor", [] {}, true},
        {"MOVIE_IS_WALKABLE@mcBote", [] {}, false},
        {"MOVIE_ISNOT_WALKABLE@mcBote", [] {}, true},
        {"MOVIE_ISNOT_WALKABLE@mcQueNoExiste", [] {}, false},
        {"TARGETITEM_IS_WALKABLE@FLECHA_IZQUIERDA_CUARTO_MUELLE", [] {}, true},
        {"TARGETITEM_IS_WALKABLE@FLECHA_IZQUIERDA_CUARTO_MUELLE", [&] { arrowTarget->setY(100); },
         false},
        {"TARGETITEM_ISNOT_WALKABLE@FLECHA_IZQUIERDA_CUARTO_MUELLE",
         [&] { arrowTarget->setY(100); }, true},
        // The room left last.
        {"PREVIOUS_SCENE@CUARTO_OVAL",
         [&] {
             Run("A_OVAL");
             Run("A_MUELLE");
         },
         true},
        {"PREVIOUS_SCENE@CUARTO_INICIO", [] {}, false},
        // Carried by the hero, by the partner, or not at all.
        {"CURCHAR_HAS_ITEM@GUSANO_INV",
         [&] {
             worm->InInventory = true;
             worm->Used = false;
             worm->Owner = "mcVantor";
         },
         true},
        {"CURCHAR_HAS_ITEM@GUSANO_INV", [&] { worm->Owner = "mcMurkelSala"; }, false},
        {"CURCHAR_HAS_ITEM@GUSANO_INV",
         [&] {
             worm->Owner = "mcVantor";
             worm->Used = true;
         },
         false},
        {"CURCHAR_HAS_ITEM@ITEM_QUE_NO_EXISTE", [] {}, false},
        // The installed build, and a flow a fast-testing restart cancelled.
        {"HAVE_MOBILE_DEVICE", [] { Engine::ctx().shell->InstalledApp = true; }, true},
        {"HAVE_MOBILE_DEVICE", [] { Engine::ctx().shell->InstalledApp = false; }, false},
        {"CANCELED_DELAY_IS@WALK", [&] { Engine::tasks().FastTestingMainFlow = Flow("WALK"); },
         true},
        {"CANCELED_DELAY_IS@ITEM", [] {}, false},
        {"CANCELED_DELAY_IS@WALK", [] { Engine::tasks().FastTestingMainFlow = nullptr; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        First().UseRealMouse = false;
        arrowTarget->setY(arrowY);
        c.setup();
        EXPECT_EQ(Holds(c.condition), c.holds);
    }
}

}  // namespace
