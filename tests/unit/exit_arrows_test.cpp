// An exit arrow is never drawn over the hero where he arrives through it: up the alley from the
// bank front, and back down to the bank front, he stands on the arrow's target with the arrow
// clear of him or behind him.
#include <string>

#include "game/test_hooks.h"
#include "pier_fixture.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

class ExitArrows : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_FACHADA_BANCO"; }

    // Through the arrow into the next room, until the player has control there.
    void TakeArrow(const std::string& arrow, const std::string& room) {
        const auto at = game::ItemPressPoint(arrow);
        ASSERT_TRUE(at) << arrow;
        press(*at);
        for (int n = 0; n < 600 && Engine::world().curScene->Name != room; ++n) host->tick();
        ASSERT_EQ(Engine::world().curScene->Name, room);
        WaitForControl();
    }

    // The arrow's picture leaves the standing hero clear, or is drawn behind him.
    void ExpectClearOfTheHero(const std::string& arrowId) {
        objScene* scene = Engine::world().curScene;
        rt::Clip* hero = scene->Personaje;
        objItem* arrow = Engine::FindItem(arrowId);
        ASSERT_TRUE(hero && arrow && arrow->mc);
        const rt::Rect h = hero->getRect(&host->stage());
        const rt::DisplayObject* graph = arrow->mc->getChildByName("mcGraph");
        ASSERT_NE(graph, nullptr);
        const rt::Rect a = graph->getRect(&host->stage());
        const bool apart = a.right() <= h.left() || a.left() >= h.right() ||
                           a.bottom() <= h.top() || a.top() >= h.bottom();
        const rt::Container* parent = hero->parent();
        const bool behind = parent && arrow->mc->parent() == parent &&
                            parent->getChildIndex(arrow->mc.get()) < parent->getChildIndex(hero);
        EXPECT_TRUE(apart || behind) << arrowId << " at (" << a.x << ", " << a.y << ", " << a.width
                                     << " x " << a.height << ") over the hero at (" << h.x << ", "
                                     << h.y << ", " << h.width << " x " << h.height << ")";
    }
};

TEST_F(ExitArrows, TheWayUpTheAlleyAndBackLeavesTheHeroUncovered) {
    WaitForControl();
    TakeArrow("FLECHA_ARRIBA_CUARTO_FACHADA_BANCO", "CUARTO_CALLEJON");
    ExpectClearOfTheHero("FLECHA_ARRIBA_CUARTO_CALLEJON");
    TakeArrow("FLECHA_ARRIBA_CUARTO_CALLEJON", "CUARTO_FACHADA_BANCO");
    ExpectClearOfTheHero("FLECHA_ARRIBA_CUARTO_FACHADA_BANCO");
}

}  // namespace
