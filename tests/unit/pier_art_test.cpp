// The pier's art in play: the guides its flows walk the hero to, and the caption card that
// follows the cast.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clips/caption_card.h"
#include "engine/engine.h"
#include "pier_fixture.h"
#include "runtime/clip.h"
#include "shell/main.h"
#include "world/scene.h"

namespace {

using PierArt = PlayingOnThePier;

// The three guides are hidden once the pier shows, stand where the flows expect them and lie on
// the walkable deck, as does the left arrow's target.
TEST_F(PierArt, TheGuidesAreHiddenPointsOnTheDeck) {
    objScene* pier = Engine::world().curScene;
    ASSERT_NE(pier, nullptr);
    rt::Clip* room = pier->Movie.get();
    const struct {
        const char* name;
        double x, y;
    } guides[] = {{"mcGuiaInicioVantor", 420, 452},
                  {"mcGuiaRecogeBalde", 300, 448},
                  {"mcGuiaTiraCaña", 600, 452}};
    for (const auto& g : guides) {
        rt::DisplayObject* guide = room->getChildByName(g.name);
        ASSERT_NE(guide, nullptr) << g.name;
        EXPECT_FALSE(guide->visible()) << g.name;
        EXPECT_DOUBLE_EQ(guide->x(), g.x) << g.name;
        EXPECT_DOUBLE_EQ(guide->y(), g.y) << g.name;
        EXPECT_TRUE(pier->PointIsWalkable(g.x, g.y, true, false)) << g.name;
    }
    EXPECT_TRUE(pier->PointIsWalkable(24, 450, true, false));
}

// Each caption label of the card shows its words in the player's language and stays there,
// whichever language is chosen and however long the card shows.
TEST_F(PierArt, TheCaptionCardShowsItsWordsInThePlayersLanguage) {
    auto card = host->library().createClip("mcLeyendaTexto_Graph");
    ASSERT_NE(dynamic_cast<clips::mcLeyendaTexto_Graph*>(card.get()), nullptr);
    host->stage().addChild(card);
    for (const char* language : {"Spanish", "Ruso", "Aleman"}) {
        Main::Root()->Language = language;
        for (const char* label : {"30Minutos", "5Minutes", "2Horas", "10Minutos"}) {
            ASSERT_TRUE(card->gotoAndStop(label)) << label;
            for (int n = 0; n < 3; ++n) host->tick();
            EXPECT_EQ(card->currentLabel(), label);
            rt::DisplayObject* words = card->getChildByName("mcTexto");
            ASSERT_NE(words, nullptr) << label;
            ASSERT_NE(words->asClip(), nullptr) << label;
            EXPECT_EQ(words->asClip()->currentLabel(), language) << label;
        }
    }
    host->stage().removeChild(card.get());
}

}  // namespace
