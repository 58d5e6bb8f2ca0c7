// The partner's laboratory in a game begun there: the partner's face follows the talk (his wicked
// look while the hero asks about the dogs, his usual one from the line that says the formula is
// ready), and the two stand on their marks, close enough for the flask to pass from hand to hand.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/world_state.h"

namespace {

class PlayingInTheLaboratory : public PlayingOnThePier {
protected:
    void BeforeStart() override { startScene = "CUARTO_LABORATORIO"; }

    objScene* lab() { return Engine::FindScene("CUARTO_LABORATORIO"); }

    // Ticks until the dialog says the block of that name; false when it never does.
    bool UntilBlock(const std::string& name, int maxFrames = 4000) {
        for (int n = 0; n < maxFrames; ++n) {
            objBlockAdmin* admin = Engine::BlockAdmin();
            if (admin && admin->curBlock && admin->curBlock->Name == name) return true;
            host->tick();
        }
        return false;
    }

    // The label the partner's head shows.
    std::string PartnersFace() {
        objItem* murkel = lab()->FindItem("MURKEL_SALA_CUARTO_LABORATORIO");
        if (!murkel || !murkel->mc) return "";
        auto* head = dynamic_cast<rt::Clip*>(murkel->mc->getChildByName("mcCabeza"));
        return head ? head->currentLabel() : "";
    }

    rt::Point At(const char* item) {
        objItem* it = lab()->FindItem(item);
        return it && it->mc ? it->mc->localToGlobal({0, 0}) : rt::Point{-1, -1};
    }
    rt::Point Mark(const char* guide) {
        rt::DisplayObject* mark = lab()->Movie->getChildByName(guide);
        return mark ? mark->localToGlobal({0, 0}) : rt::Point{-1, -1};
    }
};

TEST_F(PlayingInTheLaboratory, ThePartnersFaceFollowsTheTalk) {
    const struct {
        const char* block;
        const char* face;
    } moments[] = {
        {"FORMULA_1", "Malevolo"},
        {"FORMULA_3", "Malevolo"},
        {"FINAL_1", "Normal"},
        {"FINAL_3", "Normal"},
    };
    for (const auto& m : moments) {
        ASSERT_TRUE(UntilBlock(m.block)) << m.block << " never said";
        host->tick();
        EXPECT_EQ(PartnersFace(), m.face) << "while " << m.block << " shows";
    }
}

TEST_F(PlayingInTheLaboratory, TheTwoStandOnTheirMarksForTheHandOver) {
    ASSERT_TRUE(UntilBlock("FORMULA_1"));
    objItem* murkel = lab()->FindItem("MURKEL_SALA_CUARTO_LABORATORIO");
    ASSERT_NE(murkel, nullptr);
    EXPECT_TRUE(murkel->mc->visible());
    const struct {
        const char* item;
        const char* guide;
    } marks[] = {{"MURKEL_SALA_CUARTO_LABORATORIO", "mcGuiaMurkelFormula"},
                 {"VANTOR_CUARTO_LABORATORIO", "mcGuiaHablaVantor"}};
    for (const auto& m : marks) {
        EXPECT_NEAR(At(m.item).x, Mark(m.guide).x, 0.5) << m.item;
        EXPECT_NEAR(At(m.item).y, Mark(m.guide).y, 0.5) << m.item;
    }
    // The partner is drawn in front of the hero.
    EXPECT_TRUE(murkel->AlwaysForward);
}

}  // namespace
