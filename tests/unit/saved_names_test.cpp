// A saved game finds its objects by name: a game updated since the save (an item, a flow and a
// task added in a room before the pier, which moves every later number) continues where the
// player left it; a name the game no longer has, or one tampered with, is logged and skipped; a
// game saved before the names is read by position as before.
#include <gtest/gtest.h>

#include <string>

#include "rooms/room_kit.h"
#include "rooms/room_scripts.h"
#include "saved_pier_fixture.h"
#include "tasks/flow.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/world_state.h"

namespace {

bool gAddedInTheHideout = false;

// The hideout as the game builds it, and, in an update, one more item with a flow of two tasks
// at the end of its first tables: every item, flow and task of the pier and after moves by one.
void Hideout() {
    rooms::FindRoomScript("ZQ_CuartoInicioTasks")->InitTasks();
    if (!gAddedInTheHideout) return;
    objItem* added = rooms::AddSilentItem("mcNadaDeNada", "REGALO_ACTUALIZACION");
    ASSERT_NE(added, nullptr);
    objFriend* flow = added->AddFriend("", "", "");
    flow->AddTask("BEGIN", "BEGIN", "", "", "START");
    flow->AddTask("ESPERA", "DELAY", "", "2", "BEGIN");
}

// The names records of a bundle cut out: a game as the saver wrote it before the names.
std::string WithoutNames(std::string bundle) {
    for (std::size_t at; (at = bundle.find("Names.txt_$|#_")) != std::string::npos;) {
        const std::size_t begin = bundle.rfind("_$#|_", at);
        const std::size_t end = bundle.find("_$#|_", at);
        bundle.erase(begin, end - begin);
    }
    return bundle;
}

// The bundle with the saved name `from` (a whole entry of a names record) written `to`.
std::string Renamed(std::string bundle, const std::string& from, const std::string& to) {
    const std::size_t at = bundle.find("#@&" + from + "#@&");
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bundle.replace(at + 3, from.size(), to);
    return bundle;
}

class SavedNames : public SavingOnThePier {
protected:
    void BeforeStart() override {
        SavingOnThePier::BeforeStart();
        Engine::world().RoomScripts["CUARTO_INICIO"] = Hideout;
    }
    void TearDown() override {
        SavingOnThePier::TearDown();
        gAddedInTheHideout = false;
    }

    // The pier played a little: the bucket taken (its flag, the bucket spent), the can in the
    // bar.
    void PlayOnThePier() {
        WaitForControl();
        Engine::AddAction("AGARRO_BALDE_GUSANOS");
        Engine::FindItem("BALDE_GUSANOS_INV")->Used = true;
        ui::AddItem(Engine::FindItem("LATA_GUSANOS_INV2"));
        ASSERT_TRUE(Engine::FindItem("LATA_GUSANOS_INV2")->InInventory);
    }

    // Continues `bundle` in a fresh game, the hideout updated or not; false when refused.
    bool Continue(const std::string& bundle, bool updated) {
        log.clear();
        mustPlay = false;
        TearDown();
        gAddedInTheHideout = updated;
        storedBundle = bundle;
        storedVersion = "7";
        continuing = true;
        SetUp();
        continuing = false;
        return !Engine::state().GameOver && Engine::state().GameState == Engine::STATE_PLAYING;
    }

    static nlohmann::json SeenButTheCount() {
        nlohmann::json j = Seen();
        for (const char* moving : {"nItems", "sound"}) j.erase(moving);
        return j;
    }
};

TEST_F(SavedNames, AGameSavedBeforeAnUpdateThatMovesThePiersObjectsContinuesWhereItWas) {
    PlayOnThePier();
    const nlohmann::json before = SeenButTheCount();
    ASSERT_TRUE(SaveFromMenu());
    const std::string saved = Stored(kSlot).value_or("");
    ASSERT_NE(saved.find("ItemNames.txt"), std::string::npos);

    ASSERT_TRUE(Continue(saved, true)) << "refused by the updated game";
    const objItem* added = Engine::FindItem("REGALO_ACTUALIZACION");
    ASSERT_NE(added, nullptr);
    ASSERT_LT(added->SerialIndex, Engine::FindItem("BALDE_GUSANOS_INV")->SerialIndex)
        << "the update must move the pier's items";
    EXPECT_EQ(SeenButTheCount().dump(1), before.dump(1));
    EXPECT_TRUE(Engine::FindItem("LATA_GUSANOS_INV2")->InInventory);
    EXPECT_TRUE(Engine::FindItem("BALDE_GUSANOS_INV")->Used);
    EXPECT_FALSE(added->Used) << "the item the saved game did not know stays as built";
    EXPECT_FALSE(logged("se salta")) << "every saved name is in the updated game";

    // The same saved game without its names shows the fault the names mend: read by position,
    // the updated game refuses it.
    EXPECT_FALSE(Continue(WithoutNames(saved), true));
    EXPECT_TRUE(logged("No se puede cargar"));
}

TEST_F(SavedNames, AGameSavedBeforeTheNamesIsReadByPositionAsBefore) {
    PlayOnThePier();
    const nlohmann::json before = SeenButTheCount();
    ASSERT_TRUE(SaveFromMenu());
    const std::string older = WithoutNames(Stored(kSlot).value_or(""));
    ASSERT_EQ(older.find("Names.txt"), std::string::npos);

    ASSERT_TRUE(Continue(older, false));
    EXPECT_EQ(SeenButTheCount().dump(1), before.dump(1));
    EXPECT_TRUE(Engine::FindItem("BALDE_GUSANOS_INV")->Used);
    // Saved again, it carries the names, and the records before them are the older ones.
    ASSERT_TRUE(SaveFromMenu());
    const std::string again = Stored(kSlot).value_or("");
    EXPECT_NE(again.find("ItemNames.txt"), std::string::npos);
}

// Names tampered with in the saved game: each is logged with why, its object skipped (its
// record not read: the bucket kept as built), and the game goes on.
TEST_F(SavedNames, ANameTheGameDoesNotHaveOrATamperedOneIsLoggedAndSkipped) {
    PlayOnThePier();
    ASSERT_TRUE(SaveFromMenu());
    const std::string saved = Stored(kSlot).value_or("");
    // The pier's bucket: the pier is scene 3.
    const std::string bucket = "3/BALDE_GUSANOS_INV";
    const struct {
        const char* what;
        std::string name;
        const char* why;
    } cases[] = {
        {"a name the game no longer has", "3/BALDE_DE_OTRA_VERSION", "ya no está en el juego"},
        {"an empty name", "", "un nombre vacío"},
        {"a very long name", std::string(5000, 'X'), "un nombre demasiado largo"},
        {"an owner the game does not have", "999/BALDE_GUSANOS_INV", "su dueño se salta"},
        {"a name without its owner", "BALDE_GUSANOS_INV", "un nombre sin dueño"},
        {"a name met twice", "4/FRIOLENTO_CUARTO_PARQUE", "un nombre repetido"},
        {"the item's own name", bucket, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Continue(Renamed(saved, bucket, c.name), false)) << "the load was refused";
        if (c.why) {
            EXPECT_TRUE(logged("se salta")) << c.why;
            EXPECT_TRUE(logged(c.why));
        } else {
            EXPECT_FALSE(logged("se salta"));
        }
        EXPECT_EQ(Engine::FindItem("BALDE_GUSANOS_INV")->Used, c.why == nullptr);
        EXPECT_TRUE(Engine::FindItem("LATA_GUSANOS_INV2")->InInventory);
    }
}

}  // namespace
