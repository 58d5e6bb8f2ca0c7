// The loaded crossbow outside the laboratory, the jungle's object: the game starts from the
// yard's test start, whose kit gives it. From the ground it is refused; on the barrel without
// the jungle's loading it is not used up; loaded, it ties the rope to the pole and offers the
// bar's spot.
#include "pier_fixture.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class OutsideLabCrossbow : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_AFUERA_LABORATORIO"; }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        WaitForControl();
    }
    static objItem* Item(const char* id) { return Engine::FindItem(id); }
    static bool Has(const char* flag) { return Engine::HaveAction(flag); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) host->tick();
    }
    void Settle(int max = 4000) {
        Ticks(2);
        for (int n = 0; n < max && (Engine::tasks().curFlowFriend || Engine::world().FriendToLunch);
             ++n)
            host->tick();
    }
    rt::Point Centre(const rt::DisplayObject* clip) const {
        const rt::Rect r = clip->getRect(&host->stage());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    rt::Point BoxOf(const objItem* item) { return boxPoint(ui::FindBox(item)); }
    void Press(const char* id) {
        const rt::Point at = Centre(Item(id)->mc->getChildByName("mcGraph"));
        press(at.x, at.y);
        Settle();
    }
    // The carried object picked up from its box and put down on the item's picture.
    void Drop(const char* id, const char* target) {
        const rt::Point from = BoxOf(Item(id));
        press(from.x, from.y);
        Ticks(3);
        const rt::Point to = Centre(Item(target)->mc->getChildByName("mcGraph"));
        host->stage().mouseMove(to.x, to.y);
        Ticks(2);
        press(to.x, to.y);
        Settle();
    }
};

TEST_F(OutsideLabCrossbow, RefusedFromTheGroundAndUnloadedAndTiesTheRopeLoaded) {
    ASSERT_TRUE(Item("BALLESTA_CARGADA") && ui::Carries(Item("BALLESTA_CARGADA")));
    // From the ground: good idea, not from down here.
    Drop("BALLESTA_CARGADA", "AUX_BALLESTA");
    EXPECT_TRUE(logged("Empieza la tarea:  PANEL_2"));
    EXPECT_TRUE(ui::Carries(Item("BALLESTA_CARGADA")));
    EXPECT_FALSE(Has("ATO_SOGA_POSTE"));

    Drop("BARRIL_INV", "AUX_BARRIL");
    ASSERT_TRUE(Has("PUSO_BARRIL_AFUERA_LABORATORIO"));
    Press("DIRECCION_ARRIBA_BARRIL");
    ASSERT_TRUE(Has("SUBIO_BARRIL_AFUERA_LABORATORIO"));
    objItem* bar = Item("AUX_FIERRO_V");
    EXPECT_FALSE(bar->mc->visible());

    // On the barrel, not loaded: the line, and the crossbow stays.
    Engine::RemoveAction("CARGO_BALLESTA");
    log.clear();
    Drop("BALLESTA_CARGADA", "AUX_BALLESTA");
    EXPECT_TRUE(logged("Empieza la tarea:  TEXT"));
    EXPECT_TRUE(ui::Carries(Item("BALLESTA_CARGADA")));
    EXPECT_FALSE(Has("ATO_SOGA_POSTE"));

    // Loaded: the shot, the rope tied to the pole, the bar's spot offered.
    Engine::AddAction("CARGO_BALLESTA");
    Drop("BALLESTA_CARGADA", "AUX_BALLESTA");
    EXPECT_TRUE(Has("ATO_SOGA_POSTE"));
    EXPECT_FALSE(ui::Carries(Item("BALLESTA_CARGADA")));
    EXPECT_FALSE(Item("AUX_BALLESTA")->mc->visible());
    EXPECT_TRUE(bar->mc->visible());
    EXPECT_TRUE(Item("DIRECCION_BAJA_BARRIL")->mc->visible());
    auto* pole =
        dynamic_cast<rt::Clip*>(Item("POSTE_AFUERA_LABORATORIO")->mc->getChildByName("mcGraph"));
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->currentLabel(), "ConSoga");
    EXPECT_TRUE(logged("Termino el flujo: BALLESTA_CARGADA sobre AUX_BALLESTA"));
}

}  // namespace
