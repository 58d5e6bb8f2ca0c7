// The park's two trades played on the game's own art in a game begun in the park. The coat and
// the coin are objects of the bank front, so each trade is launched here as its drop would launch
// it; what is checked is the room's side of it: the refusal before the talk, then the whole
// animation run to its end (every label the flow plays reaching an end frame), the flags, the
// earmuffs and the gum (Area 51's objects) in the bar, the cold man switched off and the kiosk
// spot gone.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "tasks/flow.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class PlayingInThePark : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_PARQUE"; }

    // Launches the flow of the park's item with that partner as a drop would, and runs frames
    // until it has ended.
    void Drop(const char* item, const char* partner) {
        objScene* park = Engine::FindScene("CUARTO_PARQUE");
        ASSERT_NE(park, nullptr);
        objItem* target = park->FindItem(item);
        ASSERT_NE(target, nullptr) << item;
        objFriend* flow = target->FindFriend(partner);
        ASSERT_NE(flow, nullptr) << item << " has no flow " << partner;
        Engine::world().FriendToLunch = flow;
        WaitForControl(4000);
    }
};

TEST_F(PlayingInThePark, TheColdManTakesTheCoatOnlyOnceTalkedTo) {
    WaitForControl();
    ASSERT_EQ(Engine::world().curScene, Engine::FindScene("CUARTO_PARQUE"));
    Drop("FRIOLENTO_CUARTO_PARQUE", "ABRIGO_INV");
    EXPECT_TRUE(logged("Empieza la tarea:  TEXT de Tipo: TEXT"));
    EXPECT_FALSE(Engine::HaveAction("DIO_ABRIGO_PARQUE"));

    Engine::AddAction("HABLO_FRIOLENTO_PARQUE");
    Drop("FRIOLENTO_CUARTO_PARQUE", "ABRIGO_INV");
    EXPECT_TRUE(Engine::HaveAction("DIO_ABRIGO_PARQUE"));
    // The last steps ran: he keeps his warm picture and takes no click any more.
    EXPECT_TRUE(logged("Finaliza la Tarea : FRIOLENTO_GSTOP_RECIBE_SACO3"));
    EXPECT_TRUE(logged("Finaliza la Tarea : DISABLE_FRIOLENTO"));
    objItem* man = Engine::FindScene("CUARTO_PARQUE")->FindItem("FRIOLENTO_CUARTO_PARQUE");
    EXPECT_TRUE(man->EventsDisabled || !man->mc->mouseEnabled);
    const objItem* muffs = Engine::FindItem("HEADPHONE");
    ASSERT_NE(muffs, nullptr);
    EXPECT_TRUE(muffs->InInventory);
}

TEST_F(PlayingInThePark, TheKioskSellsTheGumOnlyOnceThePriceIsKnown) {
    WaitForControl();
    Drop("AUX_SENORA_KIOSKO", "MONEDA_INV");
    EXPECT_FALSE(Engine::HaveAction("AGARRO_CHICLE_PARQUE"));

    Engine::AddAction("HABLO_SENORA_PARQUE");
    Drop("AUX_SENORA_KIOSKO", "MONEDA_INV");
    EXPECT_TRUE(Engine::HaveAction("AGARRO_CHICLE_PARQUE"));
    EXPECT_TRUE(logged("Finaliza la Tarea : SENORA_GPLAY_DA_CHICLE2"));
    EXPECT_TRUE(logged("Finaliza la Tarea : CHAR_GPLAY_COGE_CHICLE2"));
    EXPECT_TRUE(logged("Finaliza la Tarea : GANA_GUM"));
    const objItem* gum = Engine::FindItem("GUM");
    ASSERT_NE(gum, nullptr);
    EXPECT_TRUE(gum->InInventory);
    objItem* spot = Engine::FindScene("CUARTO_PARQUE")->FindItem("AUX_SENORA_KIOSKO");
    ASSERT_NE(spot->mc, nullptr);
    EXPECT_FALSE(spot->mc->visible());
}

TEST_F(PlayingInThePark, TheLeftWayIsRefusedOnceTheImpostorIsBitten) {
    WaitForControl();
    Engine::AddAction("PICO_MOSQUITO_KALVEX");
    Drop("FLECHA_IZQUIERDA_CUARTO_PARQUE", "MOUSECUARTOPARQUE");
    EXPECT_TRUE(logged("Empieza la tarea:  TEXT de Tipo: TEXT"));
    EXPECT_FALSE(logged("Empieza la tarea:  CAMINAR de Tipo: WALK"));
    EXPECT_FALSE(logged("Se inicia el flujo: DELAY_CUARTO_FACHADA_OVAL_INTRO"));
}

}  // namespace
