// The bundle records of flows, tasks, dialogs, voices, minigames, custom data and the caption
// panel: written by their steps and read back by theirs, byte for byte; a test-only minigame and
// custom data records through their clips' hooks; and broken records, each refused with one log
// line and 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "pier_fixture.h"
#include "runtime/text_field.h"
#include "save/flow_records.h"
#include "save/minigame.h"
#include "save/record_sync.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/dialog_blocks.h"

namespace {

using Step = std::optional<int> (*)();

// The steps of this file's records, writers and readers in the saved game's order.
const std::vector<std::pair<Step, Step>> kSteps = {
    {Engine::SaveFriends, Engine::LoadFriends},
    {Engine::SaveVoices, Engine::LoadVoices},
    {Engine::SaveTasks, Engine::LoadTasks},
    {Engine::SaveBlockAdmin, Engine::LoadBlockAdmin},
    {Engine::SaveXFiles, Engine::LoadXFiles},
    {Engine::SaveBlocks, Engine::LoadBlocks},
    {Engine::SaveMinigames, Engine::LoadMinigames},
    {Engine::SaveMinigameStates, Engine::LoadMinigameStates},
    {Engine::SaveCustomData, Engine::LoadCustomData},
};

// Writes every record of this file after `first` (records written first win a look-up) and
// makes the bundle readable, as a committed and read-back saved game is.
std::string WriteBundle(const std::vector<std::pair<std::string, std::string>>& first = {}) {
    Engine::ClearSaveBuffer();
    for (const auto& [name, text] : first) EXPECT_TRUE(Engine::WriteSaveRecord(name, text));
    for (const auto& [save, load] : kSteps) EXPECT_EQ(save(), std::nullopt);
    // The result is a copy with the separator added at its end. SlotBuffer itself stays without it
    // until UseBundle puts a finished bundle in its place.
    return Engine::saves().SlotBuffer + std::string(save::SlotFileSeparator);
}

// Has to run before a reader or ReadSaveRecord is called on a bundle, since both take their text
// from the engine's shared save state and not from an argument.
void UseBundle(const std::string& bundle) {
    Engine::saves().SlotBuffer = bundle;
    Engine::ParseSaveBuffer();
}

// Runs the readers in the order of kSteps and stops at the first that refuses, handing on its
// code, so the records after it stay unread. An empty result means that all of them were read.
std::optional<int> ReadAll() {
    for (const auto& [save, load] : kSteps)
        if (auto failed = load()) return failed;
    return std::nullopt;
}

struct BundleOnThePier : PlayingOnThePier {
    // Starts the game again from nothing. Pointers taken before this call must not be used after
    // it, so the tests carry serial numbers and record texts across instead. The log is emptied
    // too, so that Refusals counts only lines of the new game.
    void FreshPier() {
        game::ResetGame();
        host.reset();
        log.clear();
        SetUp();
    }
    int Refusals() const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& l) {
            // rfind with position 0 can match only at the start of the line, which makes this a
            // test of the line's beginning.
            return l.rfind("No se puede cargar", 0) == 0;
        }));
    }
};

TEST_F(BundleOnThePier, TheRecordsReadIntoAFreshPierWriteTheSameBundle) {
    for (int n = 0; n < 400 && !Engine::tasks().curFlowFriend; ++n) host->tick();
    // Sixty frames more, so that the bundle is taken from a flow already under way and not from
    // its first frame.
    for (int n = 0; n < 60; ++n) host->tick();
    ASSERT_NE(Engine::tasks().curFlowFriend, nullptr) << "the entry flow runs";
    const std::string bundle = WriteBundle();
    for (const char* record : {"Friends.txt", "Tasks.txt", "BlockAdmin.txt", "Blocks.txt",
                               "Voices.txt", "Minigames.txt", "xFiles.txt"}) {
        UseBundle(bundle);
        EXPECT_TRUE(Engine::ReadSaveRecord(record)) << record;
    }
    UseBundle(bundle);
    // An empty record is not a missing one: this gives an empty text, while a name that the bundle
    // lacks gives no value, as DARDOS_mg.txt does further down.
    EXPECT_EQ(Engine::ReadSaveRecord("Voices.txt"), "") << "the game has no voices";

    // Which flows run travels in the engine's record: put back by hand here.
    const int mainFlow = Engine::tasks().curFlowFriend->SerialIndex;
    // Serial numbers rather than pointers, because these flows belong to the game that FreshPier
    // is about to end.
    std::vector<int> freeFlows;
    for (const objFriend* flow : Engine::tasks().FreeFlows) freeFlows.push_back(flow->SerialIndex);

    FreshPier();
    UseBundle(bundle);
    ASSERT_EQ(ReadAll(), std::nullopt);
    EXPECT_EQ(Refusals(), 0);
    TasksState& tasks = Engine::tasks();
    // The same serial number finds the new game's own flow. nFreeFlows is a separate count and has
    // to be set along with the list, or the two would disagree.
    tasks.curFlowFriend = tasks.Friends.at(mainFlow);
    tasks.FreeFlows.clear();
    for (int serial : freeFlows) tasks.FreeFlows.push_back(tasks.Friends.at(serial));
    tasks.nFreeFlows = static_cast<int>(freeFlows.size());
    // A field that a reader dropped would keep its fresh value, be written with it and show up
    // here as a difference.
    EXPECT_EQ(WriteBundle(), bundle);
}

TEST_F(BundleOnThePier, TheCaptionPanelComesBackShownWithItsTextOrStaysHidden) {
    rt::DisplayObject* panel = Engine::ctx().rootChild("mcXFiles");
    rt::TextField* field = Main::XFilesText();
    ASSERT_TRUE(panel && field);
    const struct {
        bool shown;
        // The caption's text, then the mark #@&, then 1 for a shown panel or 0 for a hidden one.
        const char* record;
        const char* after;  // the field's text after loading over "otra cosa"
    } cases[] = {
        {true, "Año 1962#@&1", "Año 1962"},
        {false, "Año 1962#@&0", "otra cosa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        panel->setVisible(c.shown);
        field->setText("Año 1962");
        UseBundle(WriteBundle());
        EXPECT_EQ(Engine::ReadSaveRecord("xFiles.txt"), c.record);
        // Both the visibility and the text are changed before loading, so a reader that did
        // nothing would fail. When the record says hidden, the saved text is not put back and the
        // field keeps "otra cosa".
        panel->setVisible(!c.shown);
        field->setText("otra cosa");
        EXPECT_EQ(Engine::LoadXFiles(), std::nullopt);
        EXPECT_EQ(panel->visible(), c.shown);
        EXPECT_EQ(field->text(), c.after);
    }
}

TEST_F(BundleOnThePier, ABrokenRecordIsRefusedWithOneLineAndTwo) {
    objTask* task = Engine::tasks().Tasks.at(2);
    const std::string taskSerial = std::to_string(task->SerialIndex);
    // The task's own record with one line replaced, as a serial list.
    auto WithLine = [](objTask* t, int line, const std::string& text) {
        std::string record = save::WriteRecord(*t, save::SyncTask).value();
        std::size_t at = 0;
        for (int n = 1; n < line; ++n) at = record.find("\r\n", at) + 2;
        record.replace(at, record.find("\r\n", at) - at, text);
        // One entry of a serial list: the object's number, %&%, its record, and #@& to close the
        // entry.
        return std::to_string(t->SerialIndex) + "%&%" + record + "#@&";
    };
    const int blocks = Engine::ui().BlockAdmin ? Engine::ui().BlockAdmin->nBlocks() : 0;
    std::string oneBlockTooMany;
    // The loop includes n == blocks, so it writes one empty entry more than there are blocks: with
    // 3 blocks, 4 entries. With no BlockAdmin the count is 0 and a single entry is already too
    // many.
    for (int n = 0; n <= blocks; ++n) oneBlockTooMany += "#@&";
    const struct {
        const char* record;
        std::string text;
        Step load;
        const char* reason;
    } cases[] = {
        {"Friends.txt", "99999%&%U%\r\n#@&", Engine::LoadFriends, "no hay objeto 99999"},
        {"Friends.txt", "0%&%U%\r\n#@&", Engine::LoadFriends, "no hay objeto 0"},
        {"Friends.txt", "uno%&%U%\r\n#@&", Engine::LoadFriends, "sin número de serie"},
        {"Tasks.txt", taskSerial + "%&%B%t\r\n#@&", Engine::LoadTasks, "falta el campo"},
        {"Tasks.txt", WithLine(task, 6, "N%8"), Engine::LoadTasks, "estado de tarea"},
        {"Voices.txt", "B%t\r\n#@&", Engine::LoadVoices, "1 registros para 0"},
        {"Blocks.txt", oneBlockTooMany, Engine::LoadBlocks, "registros para"},
        {"BlockAdmin.txt", "S%x\r\n", Engine::LoadBlockAdmin, "no puede tener"},
        {"Minigames.txt", "N%101\r\n#@&", Engine::LoadMinigames, "1 registros para 0"},
        {"xFiles.txt", "hola", Engine::LoadXFiles, "falta la visibilidad"},
        {"xFiles.txt", "hola#@&7", Engine::LoadXFiles, "visibilidad desconocida"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " " + c.text);
        // The broken record stands ahead of the good one of the same name and is the one found,
        // while the rest of the bundle stays whole.
        UseBundle(WriteBundle({{c.record, c.text}}));
        log.clear();
        EXPECT_EQ(c.load(), 2);
        // This has to stop the test on failure: without a refusal line the search below would
        // return the end of the log, which must not be dereferenced.
        ASSERT_EQ(Refusals(), 1);
        const auto line = std::find_if(log.begin(), log.end(), [](const std::string& l) {
            return l.rfind("No se puede cargar", 0) == 0;
        });
        EXPECT_NE(line->find(c.reason), std::string::npos) << *line;
    }
    // A record the saved game lacks.
    Engine::ClearSaveBuffer();
    // A bundle that holds the separator and no record at all.
    UseBundle(Engine::saves().SlotBuffer + std::string(save::SlotFileSeparator));
    for (auto [save, load] : kSteps) {
        log.clear();
        // These two do not refuse an empty bundle. Custom data without a record only logs a
        // warning, and a minigame's text is asked for only while the minigame is at play, and
        // there are no minigames here.
        if (load == Engine::LoadCustomData || load == Engine::LoadMinigameStates) continue;
        EXPECT_EQ(load(), 2);
        EXPECT_EQ(Refusals(), 1);
    }
}

// A clip that offers a minigame's hooks and keeps what they are given.
struct Hooks {
    std::shared_ptr<rt::Clip> clip = std::make_shared<rt::Clip>();
    std::map<std::string, int> calls;
    std::vector<std::string> loaded;
    // The hooks capture this, so a Hooks must stay in place and outlive every call made through
    // its clip. A copy would share the clip, whose hooks would still write into the first object.
    // kept is held as a pointer and must live as long.
    explicit Hooks(const char* kept) {
        for (const char* name : {"Reset", "Save", "Load"})
            clip->fields.set(name,
                             rt::Value(rt::Function([this, name, kept](const rt::ValueList& args) {
                                 ++calls[name];
                                 // name is a character pointer, so it is wrapped in a string to
                                 // compare the text and not the address.
                                 if (std::string(name) == "Load")
                                     loaded.push_back(args.at(0).text());
                                 return std::string(name) == "Save" ? rt::Value(kept) : rt::Value();
                             })));
    }
};

using MinigameRecords = GameTest;

TEST_F(MinigameRecords, OnlyAMinigameAtPlayKeepsItsClipsTextAndCustomDataGoesBackToItsOwner) {
    Hooks running("nivel 3"), reset("nunca"), paused("");
    objMinigame* a = Engine::AddMinigame("PESCA", running.clip);
    objMinigame* b = Engine::AddMinigame("DARDOS", reset.clip);
    objMinigame* c = Engine::AddMinigame("NAIPES", paused.clip);
    a->State = objMinigame::MINIGAME_RUNNING;
    c->State = objMinigame::MINIGAME_PAUSED;
    std::map<std::string, std::vector<std::string>> given;
    for (const char* name : {"CLAVE_PERROS", "CLAVE_AREA51"}) {
        objCustomData* data = Engine::AddCustomData(name);
        // name is captured by value because it changes with each turn of the loop. given is
        // captured by reference and must outlive the hooks.
        data->Load = [&given, name](const std::string& text) { given[name].push_back(text); };
    }
    // Only CLAVE_PERROS gets a Save hook. CLAVE_AREA51 has none, so its record is written empty,
    // and its Load is still called with that empty text, unlike a minigame's.
    Engine::state().CustomDataList[0]->Save = [] { return std::string("4-1-7"); };
    UseBundle(WriteBundle());
    // Registered after the save: its record is missing, so it is given nothing.
    Engine::AddCustomData("CLAVE_VENTILACION")->Load = [&given](const std::string& text) {
        given["CLAVE_VENTILACION"].push_back(text);
    };

    // The minigames stand in the order they were added: PESCA running (102), DARDOS reset (101),
    // NAIPES paused (103). DARDOS is not at play and gets no text record; NAIPES is, so its record
    // exists although its text is empty.
    const struct {
        const char* record;
        std::optional<std::string> text;
    } records[] = {
        {"Minigames.txt", "N%102\r\n#@&N%101\r\n#@&N%103\r\n#@&"},
        {"PESCA_mg.txt", "nivel 3"},
        {"DARDOS_mg.txt", std::nullopt},
        {"NAIPES_mg.txt", ""},
        {"CLAVE_PERROS_cd.txt", "4-1-7"},
        {"CLAVE_AREA51_cd.txt", ""},
    };
    for (const auto& r : records) EXPECT_EQ(Engine::ReadSaveRecord(r.record), r.text) << r.record;

    Engine::ResetMinigames();  // as a load begins
    ASSERT_EQ(ReadAll(), std::nullopt);
    EXPECT_EQ(a->State, objMinigame::MINIGAME_RUNNING);
    EXPECT_EQ(b->State, objMinigame::MINIGAME_RESET);
    EXPECT_EQ(c->State, objMinigame::MINIGAME_PAUSED);
    EXPECT_EQ(running.loaded, std::vector<std::string>{"nivel 3"});
    EXPECT_TRUE(reset.loaded.empty());
    EXPECT_TRUE(paused.loaded.empty()) << "an empty text is not handed over";
    EXPECT_EQ(given["CLAVE_PERROS"], std::vector<std::string>{"4-1-7"});
    EXPECT_EQ(given["CLAVE_AREA51"], std::vector<std::string>{""});
    EXPECT_TRUE(given["CLAVE_VENTILACION"].empty());
    EXPECT_TRUE(Logged("WARNING: el juego grabado no tiene CLAVE_VENTILACION_cd.txt"));

    // A state no minigame has, and a minigame at play whose text is missing.
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"Minigames.txt", "N%150\r\n#@&#@&#@&"}, {"PESCA_mg.txt", "x"}}) {
        SCOPED_TRACE(name);
        Engine::ClearSaveBuffer();
        if (name == "Minigames.txt") {
            // Three entries for three minigames, so the count is right and it is the state 150
            // that gets refused.
            ASSERT_TRUE(Engine::WriteSaveRecord(name, text));
            UseBundle(Engine::saves().SlotBuffer + std::string(save::SlotFileSeparator));
            EXPECT_EQ(Engine::LoadMinigames(), 2);
        } else {
            // Nothing was written after the clearing, so the minigames still at play from the load
            // above find no text record.
            UseBundle(Engine::saves().SlotBuffer + std::string(save::SlotFileSeparator));
            EXPECT_EQ(Engine::LoadMinigameStates(), 2);
        }
    }
}

}  // namespace
