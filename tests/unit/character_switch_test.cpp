// Switching a scene's active character: who gets the clicks, whose base blocks the walk grid,
// who hides when its character is elsewhere, and when the active character's own input blocks
// become the engine's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "game_fixture.h"
#include "world/item.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

// The rectangle is drawn in the shape's own coordinates while the shape stays at its origin, so x
// and y may be negative: -10, -5, 20, 10 gives a box from -10 to 10 across and from -5 to 5 down
// around the parent's origin.
std::shared_ptr<rt::Shape> Box(const char* name, double x, double y, double w, double h) {
    auto shape = std::make_shared<rt::Shape>();
    shape->setName(name);
    shape->graphics.beginFill(0x336699);
    shape->graphics.drawRect(x, y, w, h);
    shape->graphics.endFill();
    return shape;
}

// A room of 280 x 150 pixels, all floor, with two walkers standing on bases of 20 x 10 pixels.
struct Switching : GameTest {
    objScene* room = nullptr;
    objScene* elsewhere = nullptr;
    objItem* hero = nullptr;
    objItem* partner = nullptr;

    // Order matters here: the clip tree is complete before AddScene gets it, the items follow the
    // room that shows them, both scenes exist before the index is built, and the grids are filled
    // only after InitMap, because the fill keeps the row sizes it finds.
    void SetUp() override {
        GameTest::SetUp();
        auto clip = std::make_shared<rt::Clip>();
        clip->setName("mcCuartoPrueba");
        clip->addChild(Box("mcWalkRange", 0, 0, 280, 150));
        // Feet at (60, 80) and (200, 80) put the two bases at x 50 to 70 and x 190 to 210, so they
        // share no ground and each can be blocked and checked by itself.
        for (const auto& [name, x] :
             {std::pair{"mcVantor", 60.0}, std::pair{"mcMurkelSala", 200.0}}) {
            auto walker = std::make_shared<rt::Clip>();
            walker->setName(name);
            walker->setX(x);
            walker->setY(80);
            auto block = std::make_shared<rt::Clip>();
            block->setName("mcBlock");
            walker->addChild(block);
            // The base is centred on the walker's origin, so the point that CellUnder looks up
            // lies inside the walker's own base.
            walker->addChild(Box("mcBase", -10, -5, 20, 10));
            clip->addChild(walker);
        }
        room = Engine::AddScene("CUARTO_PRUEBA", clip, "");
        hero = Engine::AddItem("mcVantor", "VANTOR", "W");
        partner = Engine::AddItem("mcMurkelSala", "MURKEL", "W");
        auto otherClip = std::make_shared<rt::Clip>();
        otherClip->setName("mcCuartoOtro");
        elsewhere = Engine::AddScene("CUARTO_OTRO", otherClip, "");
        Engine::BuildItemIndex();
        room->InitMap();
        // Overwrites whatever InitMap worked out with 1, the value of a free cell; a 0 found later
        // under a walker therefore comes from a blocked base and not from the room's art.
        for (world::Grid* g : {&room->WalkMap, &room->TerrainMap})
            for (auto& row : *g) row.assign(row.size(), 1);
        world::PlaceCharacter("mcVantor", room);
        world::PlaceCharacter("mcMurkelSala", room);
        Engine::world().curScene = room;
    }

    // The walk-grid cell under a walker's feet.
    int CellUnder(const objItem* item) const {
        // y picks the row and x the column, so a cell height of 10 would put feet at y 80 in row
        // 8. The indices are used as computed: the walker has to stand inside the room.
        const int row = static_cast<int>(item->mc->y()) / room->CellHeight;
        const int col = static_cast<int>(item->mc->x()) / room->CellWidth;
        return room->WalkMap[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    }
};

// Each case makes the hero active, sets up his base and whereabouts, then hands over to the
// partner. The hero is hidden and his base freed only when he has moved on and the room is in the
// background; in the other cases he stays visible, and his base blocks the grid unless he is
// AlwaysWalkable.
TEST_F(Switching, TheCharacterReplacedKeepsItsBaseWhileItStaysInTheRoom) {
    const struct {
        const char* what;
        bool heroElsewhere;  // the hero's character has moved to another room
        bool roomCurrent;    // this room is the one played
        bool alwaysWalkable;
        bool heroBaseBefore;  // its base blocks the grid before the switch
        bool heroVisible;     // after the switch
        bool heroBase;
    } cases[] = {
        {"stays in the room", false, true, false, false, true, true},
        {"stays, a walker nobody bumps into", false, true, true, false, true, false},
        {"moved on, the room in the background", true, false, false, true, false, false},
        {"moved on while the room is played", true, true, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one room, so the marks of the previous one are undone first. With no
        // current character, the next call makes the hero active without replacing anybody.
        hero->mc->setVisible(true);
        hero->AlwaysWalkable = false;
        room->CurCharacter.clear();
        room->CurCharacterItem = nullptr;
        room->ChangeCharacter("VANTOR", true, false);
        // Both bases are set after the hero is made active, so the switch under test starts from
        // exactly these values. The partner's starts blocked, which makes its release visible
        // afterwards.
        world::BlockItemBase(room, hero, c.heroBaseBefore, true);
        world::BlockItemBase(room, partner, true, true);
        ASSERT_EQ(CellUnder(hero), c.heroBaseBefore ? 0 : 1);
        // Set only now, so that the preparation above runs with the same flag in every case.
        hero->AlwaysWalkable = c.alwaysWalkable;
        // Only the character's record moves to the other room; the clip stays a child of this one,
        // which is why it may have to be hidden.
        hero->MovieCharacter->CurrentScene = c.heroElsewhere ? elsewhere : room;
        Engine::world().curScene = c.roomCurrent ? room : elsewhere;

        // The third argument is left at its default, which frees the new character's base; the
        // next test passes false to keep it.
        room->ChangeCharacter("MURKEL", true);

        EXPECT_EQ(hero->mc->visible(), c.heroVisible);
        EXPECT_EQ(hero->BaseBlocked, c.heroBase);
        EXPECT_EQ(CellUnder(hero), c.heroBase ? 0 : 1);
        EXPECT_FALSE(partner->BaseBlocked);  // the new one walks freely
        EXPECT_EQ(CellUnder(partner), 1);
        // The clicks change hands the other way round from control: the replaced character can be
        // clicked again, the active one cannot.
        EXPECT_TRUE(hero->HasMouseEvents);
        EXPECT_FALSE(partner->HasMouseEvents);
        EXPECT_FALSE(hero->ActiveCharacter);
        EXPECT_TRUE(partner->ActiveCharacter);
        EXPECT_EQ(room->Personaje, partner->mc.get());
    }
}

TEST_F(Switching, TheNewCharactersBaseStaysWhenItIsNotToBeFreed) {
    world::BlockItemBase(room, partner, true, true);
    room->ChangeCharacter("MURKEL", true, false);
    EXPECT_TRUE(partner->BaseBlocked);
    EXPECT_EQ(CellUnder(partner), 0);
}

// The unknown name is logged and the switch given up before the hero is let go. ActivateCharacter
// differs: there an unknown name leaves the room with no active character.
TEST_F(Switching, AnUnknownItemChangesNothing) {
    room->ChangeCharacter("VANTOR", true, false);
    room->ChangeCharacter("NADIE", true);
    EXPECT_TRUE(Logged("CHANGECHARACTER .... NO EXISTE EL ITEM : NADIE"));
    EXPECT_EQ(room->CurCharacterItem, hero);
    EXPECT_TRUE(hero->ActiveCharacter);
}

// The copy needs three things at once: character mode, the room being the played one, and no
// request to skip it. Whether the partner was already active makes no difference, as the second
// and last cases show.
TEST_F(Switching, TheActiveCharactersInputBlocksAreCopiedOnlyInCharacterMode) {
    objMovieCharacter* m = partner->MovieCharacter;
    m->WalkBlocked = true;
    m->EnabledInventoryItems = "LLAVE";
    m->DisabledInventoryItems = "MAPA";
    m->EnabledSceneDragItems = "PUERTA";
    const struct {
        const char* what;
        bool characterMode;
        bool roomCurrent;
        bool skipState;
        bool alreadyActive;  // the partner was this room's active character before
        bool copied;
    } cases[] = {
        {"switch in the played room", true, true, false, false, true},
        {"same character again, kept", true, true, false, true, true},
        {"blocks are the engine's own", false, true, false, false, false},
        {"a room in the background", true, false, false, false, false},
        {"the copy is skipped", true, true, true, false, false},
        {"same character again, skipped", true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineState& e = Engine::state();
        room->CurCharacter.clear();
        room->CurCharacterItem = nullptr;
        // The starting character is set with the copy skipped and the engine's blocks are then
        // reset, so that any value found at the end was put there by the switch under test.
        room->ChangeCharacter(c.alreadyActive ? "MURKEL" : "VANTOR", true, false, true);
        Engine::ResetInputBlocks(false);
        e.MouseStateCharacterMode = c.characterMode;
        Engine::world().curScene = c.roomCurrent ? room : elsewhere;
        // Kept to show that taking control leaves the partner standing where it was.
        const double x = partner->mc->x();

        room->ChangeCharacter("MURKEL", true, false, c.skipState);

        EXPECT_EQ(room->CurCharacterItem, partner);
        EXPECT_EQ(partner->mc->x(), x);
        EXPECT_EQ(e.WalkBlocked, c.copied);
        EXPECT_EQ(e.DraggableItems, c.copied ? "LLAVE" : "");
        EXPECT_EQ(e.NotDraggableItems, c.copied ? "MAPA" : "");
        EXPECT_EQ(e.EnabledSceneDragItems, c.copied ? "PUERTA" : "");
    }
}

// Unlike ChangeCharacter, this moves only the control: the partner's base stays blocked, and the
// hero, though no longer active, does not get his clicks back.
TEST_F(Switching, ActivatingTouchesOnlyTheActiveCharacter) {
    room->ChangeCharacter("VANTOR", true, false);
    world::BlockItemBase(room, partner, true, true);
    // Compared with itself afterwards, since the test is about the flag not changing, whichever
    // value it has.
    const bool partnerClicks = partner->HasMouseEvents;
    room->ActivateCharacter("MURKEL");
    EXPECT_TRUE(Logged("-------------------------------Entra a ActivateCharacter para MURKEL"));
    EXPECT_EQ(room->CurCharacter, "MURKEL");
    EXPECT_EQ(room->Personaje, partner->mc.get());
    EXPECT_TRUE(partner->ActiveCharacter);
    EXPECT_FALSE(hero->ActiveCharacter);
    EXPECT_TRUE(partner->BaseBlocked);                  // bases,
    EXPECT_EQ(partner->HasMouseEvents, partnerClicks);  // clicks
    EXPECT_FALSE(hero->HasMouseEvents);                 // as they were
    EXPECT_TRUE(partner->mc->visible());

    room->ActivateCharacter("NADIE");
    EXPECT_EQ(room->CurCharacterItem, nullptr);
    EXPECT_EQ(room->Personaje, nullptr);
    EXPECT_FALSE(partner->ActiveCharacter);
}

TEST_F(Switching, DeactivatingHidesACharacterThatIsElsewhere) {
    for (const bool away : {false, true}) {
        hero->mc->setVisible(true);
        room->ChangeCharacter("VANTOR", true, false);
        // Set after ChangeCharacter, so that only the deactivation sees the hero as being
        // elsewhere. His clip is in this room in both passes; the record alone decides whether it
        // is hidden.
        hero->MovieCharacter->CurrentScene = away ? elsewhere : room;
        room->DeactivateCharacter();
        EXPECT_EQ(hero->mc->visible(), !away) << away;
        EXPECT_FALSE(hero->ActiveCharacter);
        EXPECT_TRUE(room->CurCharacter.empty());
        EXPECT_EQ(room->CurCharacterItem, nullptr);
        EXPECT_EQ(room->Personaje, nullptr);
    }
    room->DeactivateCharacter();  // none active: nothing to do
    EXPECT_EQ(room->CurCharacterItem, nullptr);
}

}  // namespace
