// The pier's table of texts, built on its own flow: the tasks in order, each a manual TEXT with
// all seven languages written, and every character drawable with the game's font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "rooms/prologue/cuarto_muelle_texts.h"
#include "runtime/clip.h"
#include "runtime/font.h"
#include "tasks/flow.h"
#include "world/item.h"

namespace {

// Only the session fixture is used, with no host and no game start: the scene, item and flow below
// are made by hand, and the table is then read back as plain data without running a frame.
TEST_F(SessionTest, PierTextTableHoldsEveryTextInSevenLanguages) {
    auto clip = std::make_shared<rt::Clip>();
    clip->setName("mcCuartoMuelle");
    Engine::AddScene("CUARTO_MUELLE", clip, "");
    // The item is given a null clip, since the test needs it only as the owner of the flow that
    // receives the tasks.
    objItem* delay = Engine::AddItem(std::shared_ptr<rt::Clip>(), "DELAY_CUARTO_MUELLE", "D");
    objFriend* flow = delay->AddFriend("DELAY_TRANSLATE");
    AddPierTextTable(flow);

    // Expected IDs by position. The first five are all TEXTO, so order alone tells them apart, and
    // the numbering has gaps (TV5 is followed by TV7).
    const std::vector<std::string> names = {
        "TEXTO",
        "TEXTO",
        "TEXTO",
        "TEXTO",
        "TEXTO",
        "GAME_OVER_ANACONDA1",
        "GAME_OVER_FACHADAOVAL1",
        "GAME_OVER_AFUERA_LABORATORIO1",
        "GAME_OVER_AFUERA_LABORATORIO2",
        "GAME_OVER_CALLEJON1",
        "GAME_OVER_CALLEJON2",
        "GAME_OVER_NAVE_NODRIZA1",
        "GAME_OVER_NAVE_NODRIZA3",
        "GAME_OVER_FORTACHON_AHORCA",
        "GAME_OVER_FORTACHON_DISPARA",
        "GAME_OVER_FORTACHON_AHORCA2",
        "GAME_OVER_FORTACHON_AHORCA3",
        "GAME_OVER_AREA51_CAMERA",
        "GAME_OVER_AREA51_DOOR",
        "GAME_OVER_ALIEN_LIDER",
        "GAME_OVER_ALIEN_LIDER2",
        "GAME_OVER_TV1",
        "GAME_OVER_TV2",
        "GAME_OVER_TV3",
        "GAME_OVER_TV4",
        "GAME_OVER_TV5",
        "GAME_OVER_TV7",
        "GAME_OVER_TV8",
        "GAME_OVER_TV9",
    };
    // Fatal on a mismatch, because the loop below indexes names by task number and a 30th task
    // would read past its end.
    ASSERT_EQ(flow->nTasks(), 29);
    // Nothing runs the table: no start task, every task waits for a manual launch.
    EXPECT_EQ(flow->StartTask, nullptr);

    std::string error;
    auto font = rt::Font::loadFile(VANTOR_ASSET_DIR "/GameFont.ttf", &error);
    ASSERT_TRUE(font) << error;
    for (int n = 0; n < flow->nTasks(); ++n) {
        const objTask* task = flow->Tasks[static_cast<std::size_t>(n)];
        SCOPED_TRACE(std::to_string(n) + " " + task->ID);
        EXPECT_EQ(task->ID, names[static_cast<std::size_t>(n)]);
        EXPECT_EQ(task->Type, "TEXT");
        EXPECT_EQ(task->Subtype, "0");
        EXPECT_EQ(task->LaunchMode, "MANUAL");
        // Also fatal: the next loop reads Messages up to index 7.
        ASSERT_EQ(task->nMessages, 7);
        // Languages count from 1, so slot 0 of Messages is not looked at.
        for (int language = 1; language <= 7; ++language) {
            const std::string& text = task->Messages[static_cast<std::size_t>(language)];
            EXPECT_FALSE(text.empty()) << "language " << language;
            // Glyphs are looked up by code point, not by byte: "ñ" is the two bytes C3 B1 but one
            // lookup, U+00F1.
            for (char32_t c : rt::decodeUtf8(text))
                EXPECT_TRUE(font->hasGlyph(c))
                    << "language " << language << " U+" << std::hex << static_cast<int>(c);
        }
    }
}

}  // namespace
