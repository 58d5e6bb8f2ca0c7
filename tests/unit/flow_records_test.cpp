// The records of flows, tasks, dialogs and voices against the game's own pier: the entry flow
// caught halfway (a line on screen, the fish's jump playing) and a dialog back at its answers
// after a once-only answer, written, read into a fresh pier and compared field by field, then
// written again byte for byte; and broken records, which fail with a reason and leave nothing
// pointing at an object that is not there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/test_hooks.h"
#include "pier_fixture.h"
#include "rooms/cuarto_dialogos.h"
#include "save/flow_records.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/dialog_blocks.h"
#include "ui/dialog_window.h"
#include "ui/interface_state.h"
#include "ui/voices.h"
#include "world/item.h"

namespace {

// Matches objects of two separate games by serial number. WriteAll keeps each object's number, its
// record and a readable text of chosen fields; ReadAndCompare finds the same numbers in the new
// game, reads the records into the objects already there and compares both texts. Path, Id and Num
// turn clips, items and numbers into text, so that a state can still be compared when the game it
// came from is gone. A test therefore writes everything before FreshPier and looks its objects up
// again afterwards.
std::string Path(const rt::DisplayObject* d) {
    std::string path;
    for (; d && d->parent(); d = d->parent()) path = d->name() + (path.empty() ? "" : ".") + path;
    return path;
}
// A missing item becomes a dash, so a lost pointer shows up as a difference in the text and not as
// a crash.
std::string Id(const objItem* item) {
    return item ? item->ID : "-";
}
// Flags and states pass through double as well, so a state of 1 reads "1.000000". Differences
// beyond the sixth decimal do not show here; the comparison of the records has to catch those.
std::string Num(double n) {
    return std::to_string(n);
}

// What a fresh game must get back, field by field: a table per class.
template <class T>
using Fields = std::vector<std::pair<const char*, std::function<std::string(const T&)>>>;

// The tables are needed beside the byte comparison: a field that the sync function leaves out
// would give equal bytes before and after, and only its entry here would show that it was lost.
const Fields<objFriend> kFlowFields = {
    {"State", [](const objFriend& f) { return Num(f.State); }},
    {"PassedFrames", [](const objFriend& f) { return Num(f.PassedFrames); }},
    {"conFinalizado", [](const objFriend& f) { return Num(f.conFinalizado); }},
    {"FreeFlow", [](const objFriend& f) { return Num(f.FreeFlow); }},
    {"LastWalkTask", [](const objFriend& f) { return Num(f.LastWalkTask); }},
    {"TargetItem", [](const objFriend& f) { return Id(f.TargetItem); }},
    {"DragItem", [](const objFriend& f) { return Id(f.DragItem); }},
};

// Clips are compared by Path, since their addresses differ from game to game. A clip B inside a
// clip A on the root reads "A.B", and a null clip reads as an empty text.
const Fields<objTask> kTaskFields = {
    {"State", [](const objTask& t) { return Num(t.State); }},
    {"StartFrame", [](const objTask& t) { return Num(t.StartFrame); }},
    {"curWaitFramesAtEnd", [](const objTask& t) { return Num(t.curWaitFramesAtEnd); }},
    {"Subtype", [](const objTask& t) { return t.Subtype; }},
    {"CurrentMovie", [](const objTask& t) { return Path(t.CurrentMovie); }},
    {"mcTarget", [](const objTask& t) { return Path(t.mcTarget); }},
    {"AniMovieTarget", [](const objTask& t) { return Path(t.AniMovieTarget); }},
    {"Item", [](const objTask& t) { return Id(t.Item); }},
    {"ItemCharacter", [](const objTask& t) { return Id(t.ItemCharacter); }},
    {"Position", [](const objTask& t) { return t.Position; }},
    {"PanelText", [](const objTask& t) { return t.PanelText; }},
    {"TargetXY", [](const objTask& t) { return Num(t.TargetX) + "," + Num(t.TargetY); }},
    {"CurrentXY", [](const objTask& t) { return Num(t.CurrentX) + "," + Num(t.CurrentY); }},
    {"Waiting", [](const objTask& t) { return Num(t.Waiting); }},
};

// Blocks are compared by name, with a dash for none, because each game has block objects of its
// own.
const Fields<objBlockAdmin> kAdminFields = {
    {"BlockName", [](const objBlockAdmin& a) { return a.BlockName; }},
    {"curBlockIndex", [](const objBlockAdmin& a) { return Num(a.curBlockIndex); }},
    {"curBlock", [](const objBlockAdmin& a) { return a.curBlock ? a.curBlock->Name : "-"; }},
    {"LastOptionBlock",
     [](const objBlockAdmin& a) { return a.LastOptionBlock ? a.LastOptionBlock->Name : "-"; }},
    {"prevBlock", [](const objBlockAdmin& a) { return Num(a.prevBlock); }},
    {"Started", [](const objBlockAdmin& a) { return Num(a.Started); }},
    {"swNextBlock", [](const objBlockAdmin& a) { return Num(a.swNextBlock); }},
    {"DialogWindowVisible", [](const objBlockAdmin& a) { return Num(a.DialogWindowVisible); }},
    {"DialogTimerCurrentType",
     [](const objBlockAdmin& a) { return Num(a.DialogTimerCurrentType); }},
};

const Fields<objBlock> kBlockFields = {
    {"Used", [](const objBlock& b) { return Num(b.Used); }},
    {"OptionsShowed", [](const objBlock& b) { return Num(b.OptionsShowed); }},
    {"Message", [](const objBlock& b) { return b.Message; }},
    {"delays",
     [](const objBlock& b) {
         return Num(b.curInitialDelay) + "," + Num(b.curTalkDelay) + "," +
                Num(b.curAditionalDelay) + "/" + Num(b.TalkDelay);
     }},
    {"answers used",
     [](const objBlock& b) {
         // One mark per answer in their order, so three answers with only the second used read
         // ".x.".
         std::string used;
         for (const auto& o : b.Options) used += o->Used ? "x" : ".";
         return used;
     }},
};

// Joins the fields into one line of name=value pairs, so that a failed comparison prints the whole
// state and not just the first field that differs.
template <class T>
std::string Describe(const T& object, const Fields<T>& fields) {
    std::string text;
    for (const auto& [name, get] : fields) text += std::string(name) + "=" + get(object) + " ";
    return text;
}

// The records of some objects of a registry, by serial number, as a saved game keeps them.
struct Saved {
    int serial;
    std::string record;
    // The Describe text taken at the time of writing, since the object cannot be asked again once
    // its game has ended.
    std::string fields;
};

template <class T, class Sync>
std::vector<Saved> WriteAll(const std::vector<T*>& objects, Sync sync, const Fields<T>& fields) {
    std::vector<Saved> saved;
    for (T* object : objects) {
        std::string error;
        auto record = save::WriteRecord(*object, sync, &error);
        EXPECT_TRUE(record) << error;
        // A record that could not be written is reported above and kept as an empty text, so the
        // remaining objects are still written.
        saved.push_back({object->SerialIndex, record.value_or(""), Describe(*object, fields)});
    }
    return saved;
}

// Reads the records back into the objects of the same numbers, then checks the fields and that
// writing again gives the same bytes.
template <class T, class Sync>
void ReadAndCompare(const std::vector<Saved>& saved, const game::Registry<T>& registry, Sync sync,
                    const Fields<T>& fields) {
    // All the records are read before the first is compared, so the comparison also sees whatever
    // reading a later record did to an earlier object.
    for (const Saved& s : saved) {
        T* object = registry.at(s.serial);
        // A failure here leaves only this helper. The calling test goes on with its next line.
        ASSERT_NE(object, nullptr) << s.serial;
        std::string error;
        ASSERT_TRUE(save::ReadRecord(s.record, *object, sync, &error)) << error;
    }
    for (const Saved& s : saved) {
        T& object = *registry.at(s.serial);
        EXPECT_EQ(Describe(object, fields), s.fields) << "object " << s.serial;
        // A failed write becomes "?", while WriteAll keeps a failed one as an empty text, so two
        // failures cannot pass as equal.
        EXPECT_EQ(save::WriteRecord(object, sync).value_or("?"), s.record) << "object " << s.serial;
    }
}

struct FlowRecords : PlayingOnThePier {
    // A new game from scratch, as a saved game is loaded into.
    void FreshPier() {
        game::ResetGame();
        host.reset();
        log.clear();
        SetUp();
    }
    template <class Test>
    bool RunUntil(Test test, int max = 3000) {
        // The condition is tried before each frame and once more after the last. One that already
        // holds costs no frame, and one met by the final frame still counts.
        for (int n = 0; n < max; ++n) {
            if (test()) return true;
            host->tick();
        }
        return test();
    }
    static objTask* MainTask(const std::string& id) {
        // Gives null while no main flow runs, so the conditions that call it must allow for that.
        objFriend* flow = Engine::tasks().curFlowFriend;
        return flow ? flow->GetTask(id) : nullptr;
    }
};

TEST_F(FlowRecords, TheEntryFlowCaughtHalfwayComesBackIntoAFreshPier) {
    const struct {
        const char* moment;
        const char* task;  // the task at work then
        // Finds its task anew on each call, because it is asked frame by frame and the second
        // moment is awaited in another pier than the first.
        std::function<bool()> reached;
    } moments[] = {
        {"the first line on screen", "TEXT",
         [] {
             const objTask* text = MainTask("TEXT");
             return text && text->IsRunning() && Engine::ui().PanelTask == text;
         }},
        {"the fish's jump playing", "PEZ_AGUA_GPLAY_SALE",
         [] {
             const objTask* jump = MainTask("PEZ_AGUA_GPLAY_SALE");
             return jump && jump->State == 1 && jump->WaitMode == "WAIT";
         }},
    };
    bool first = true;
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        // The first moment uses the pier that the fixture made. By the second turn that pier has
        // had records read into it, so a new one is needed.
        if (!first) FreshPier();
        first = false;
        ASSERT_TRUE(RunUntil(m.reached));
        const objFriend* entry = Engine::tasks().curFlowFriend;
        // Numbers are noted down because entry and its tasks end with this pier; after FreshPier
        // below, entry must not be used.
        const int flowSerial = entry->SerialIndex;
        const int taskSerial = MainTask(m.task)->SerialIndex;
        const int state = MainTask(m.task)->State;
        const auto flows = WriteAll(save::SavedFlows(), save::SyncFriend, kFlowFields);
        const auto tasks = WriteAll(save::SavedTasks(), save::SyncTask, kTaskFields);
        ASSERT_FALSE(flows.empty());
        EXPECT_EQ(flows.front().serial, flowSerial) << "the main flow comes first";
        // The saved tasks include at least those of the main flow. Other flows may add more.
        EXPECT_GE(tasks.size(), entry->Tasks.size());

        FreshPier();
        // If the new game's task were in the saved state already, reading the record would show
        // nothing.
        ASSERT_NE(Engine::tasks().Tasks.at(taskSerial)->State, state) << "a fresh pier differs";
        ReadAndCompare(flows, Engine::tasks().Friends, save::SyncFriend, kFlowFields);
        ReadAndCompare(tasks, Engine::tasks().Tasks, save::SyncTask, kTaskFields);
        const objTask& task = *Engine::tasks().Tasks.at(taskSerial);
        EXPECT_EQ(task.State, state);
        // A task caught with "WAIT" needs its clip again, and the clip has to be found in the new
        // game, where a failed search would leave an empty path.
        if (task.WaitMode == "WAIT") {
            EXPECT_NE(Path(task.CurrentMovie), "") << "its clip";
        }
    }
}

// A task showing the inventory's verb menu holds the game's own menu clip, placed under the
// field's name: written "DESIGN", and reading it puts no clip of the saved game in its place.
TEST_F(FlowRecords, ATaskShowingAVerbMenuWritesItsMenuAsTheGamesOwn) {
    WaitForControl();
    ASSERT_TRUE(game::OpenInventoryMenuForTest("CANA_PESCAR_INV"));
    objTask& menu = *Engine::tasks().MenuInvTask;
    ASSERT_NE(menu.mcMenuInv, nullptr);
    const std::string record = save::WriteRecord(menu, save::SyncTask).value();
    std::vector<std::string> lines;
    // Splits at the line ends. Each line of a record, the last included, closes with one, so
    // nothing is left over when the search ends.
    for (std::size_t at = 0, end; (end = record.find("\r\n", at)) != std::string::npos;
         at = end + 2)
        lines.push_back(record.substr(at, end - at));
    // Makes sure that the indexes below exist. They count from 0, so lines[9] is the record's
    // tenth line, whereas the table of broken records further down counts from 1.
    ASSERT_GE(lines.size(), 67u);
    EXPECT_EQ(lines[9], "DESIGN");  // mcMenuInv
    EXPECT_EQ(lines[10], "U%");     // mcMenuScene
    EXPECT_EQ(lines[21], "U%");     // AsyncItem
    // Emptied first, so that a clip put in by the reader would be noticed. The field staying null
    // shows that "DESIGN" sets nothing.
    menu.mcMenuInv = nullptr;
    std::string error;
    ASSERT_TRUE(save::ReadRecord(record, menu, save::SyncTask, &error)) << error;
    EXPECT_EQ(menu.mcMenuInv, nullptr);
}

struct DialogRecords : FlowRecords {
    void BeforeStart() override {
        // Replaces the pier's room script before the game starts, so the fresh pier too has the
        // flows and dialog blocks that these tests look up, such as CHARLA.
        Engine::world().RoomScripts["CUARTO_MUELLE"] = ZQ_CuartoDialogosTasks::InitTasks;
    }
    static objFriend* Flow(const std::string& name) {
        // The test flows hang on this item. It is used without a null check, so the pier must have
        // been started.
        return Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend(name);
    }
    // Looks the object up on each call, so after FreshPier it gives the new game's. A reference
    // kept from before would not.
    static objBlockAdmin& Admin() { return *Engine::ui().BlockAdmin; }
    bool AnswersShown() {
        rt::Clip* window = Engine::ui().DialogWindow.get();
        auto* row = window ? window->getChildByName("mcOption1") : nullptr;
        // The window being visible is not enough: its first answer row must be visible too, so a
        // window without answers does not count.
        return window && window->visible() && row && row->visible();
    }
    void ClickRow(int n) {
        const std::optional<rt::Point> p = ui::AnswerRowPoint(n);
        // Leaves the helper before the empty point would be dereferenced.
        ASSERT_TRUE(p) << "row " << n << " is not shown";
        press(p->x, p->y);
    }
    static std::vector<objBlock*> AllBlocks() {
        std::vector<objBlock*> blocks;
        // Bare pointers in the form that WriteAll takes. The blocks stay owned by the BlockAdmin,
        // so the list is good only while that game lasts.
        for (const auto& b : Admin().Blocks) blocks.push_back(b.get());
        return blocks;
    }
};

TEST_F(DialogRecords, ADialogBackAtItsAnswersComesBackIntoAFreshPier) {
    // The entry flow has to be over first, so that CHARLA starts with no other main flow running.
    ASSERT_TRUE(RunUntil([] { return !Engine::tasks().curFlowFriend; }));
    tasks::InitTasks(Flow("CHARLA"), nullptr, nullptr, false);
    ASSERT_TRUE(RunUntil([&] { return AnswersShown(); }));
    ClickRow(2);  // "Solo una vez": said once, then the answers again without it
    // The answers must be seen to go away before waiting for them again. Otherwise the next wait
    // would be met at once by the answers still on screen from before the click.
    ASSERT_TRUE(RunUntil([&] { return !AnswersShown(); }));
    ASSERT_TRUE(RunUntil([&] { return AnswersShown(); }));
    const int talk = Flow("CHARLA")->GetTask("CHARLA")->SerialIndex;
    ASSERT_EQ(Engine::ui().DialogTask, Engine::tasks().Tasks.at(talk));

    std::string error;
    const std::string adminRecord = save::WriteRecord(Admin(), save::SyncBlockAdmin).value();
    const std::string adminFields = Describe(Admin(), kAdminFields);
    // Everything from here to the tasks is written from the same frame, as no tick comes between,
    // so the records agree with one another.
    const auto blocks = WriteAll(AllBlocks(), save::SyncBlock, kBlockFields);
    const auto flows = WriteAll(save::SavedFlows(), save::SyncFriend, kFlowFields);
    const auto tasks = WriteAll(save::SavedTasks(), save::SyncTask, kTaskFields);

    FreshPier();
    ASSERT_NE(Describe(Admin(), kAdminFields), adminFields) << "a fresh pier differs";
    ASSERT_TRUE(save::ReadRecord(adminRecord, Admin(), save::SyncBlockAdmin, &error)) << error;
    EXPECT_EQ(Describe(Admin(), kAdminFields), adminFields);
    EXPECT_EQ(save::WriteRecord(Admin(), save::SyncBlockAdmin).value_or("?"), adminRecord);
    // The BlockAdmin's record, which points at blocks, can be read before theirs: the blocks
    // already exist in the new game, and reading only fills them in.
    ReadAndCompare(blocks, Admin().Blocks, save::SyncBlock, kBlockFields);
    ReadAndCompare(flows, Engine::tasks().Friends, save::SyncFriend, kFlowFields);
    ReadAndCompare(tasks, Engine::tasks().Tasks, save::SyncTask, kTaskFields);
    const objBlock* options = Admin().LastOptionBlock;
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->OptionsShowed);
    int onceUsed = 0;
    // Adds 1 for each answer that is both once-only and used. The one clicked in row 2 should be
    // the only one.
    for (const auto& answer : options->Options) onceUsed += answer->OnlyOnce && answer->Used;
    EXPECT_EQ(onceUsed, 1) << "the once-only answer stays said";
}

// A voice, its lines and its gestures read back what they wrote, and a voice that has said
// nothing yet writes its sound position as a plain number.
TEST_F(DialogRecords, AVoiceItsLinesAndGesturesWriteWhatTheyRead) {
    ASSERT_GE(Engine::ui().Voices.count(), 1);
    objVoice& voice = *Engine::ui().Voices.at(1);
    voice.State = objVoice::STARTED;
    // The current line is taken from the voice's own list, where the reader can find it again by
    // its number.
    voice.CurDialog = voice.Dialogs.front();
    voice.CurBrazoCounter = 7;
    voice.GestoBDer->State = objGesture::RUNNING;
    voice.GestoBDer->WaitFrames = 33;
    voice.CurDialog->State = objDialog::ENDING;
    voice.CurDialog->PointIndex = 2;
    const std::string record = save::WriteRecord(voice, save::SyncVoice).value();
    // With the line ends on both sides this matches a whole line and not the beginning of a longer
    // number such as N%0.5.
    EXPECT_NE(record.find("\r\nN%0\r\n"), std::string::npos);
    const std::string line = save::WriteRecord(*voice.CurDialog, save::SyncDialog).value();
    const std::string gesture = save::WriteRecord(*voice.GestoBDer, save::SyncGesture).value();

    // Taken before CurDialog is emptied, because the line's record is read into this object
    // afterwards.
    objDialog& said = *voice.CurDialog;
    voice.State = objVoice::STOPPED;
    voice.CurDialog = nullptr;
    voice.CurBrazoCounter = 0;
    said.State = objDialog::FINISHED;
    voice.GestoBDer->WaitFrames = 0;
    std::string error;
    // The voice's record only says which line is the current one. What the line and the gesture
    // hold comes from records of their own, so three reads are needed.
    ASSERT_TRUE(save::ReadRecord(record, voice, save::SyncVoice, &error)) << error;
    ASSERT_TRUE(save::ReadRecord(line, said, save::SyncDialog, &error)) << error;
    ASSERT_TRUE(save::ReadRecord(gesture, *voice.GestoBDer, save::SyncGesture, &error)) << error;
    EXPECT_EQ(voice.CurDialog, &said);
    EXPECT_EQ(voice.CurBrazoCounter, 7);
    EXPECT_EQ(said.PointIndex, 2);
    EXPECT_EQ(voice.GestoBDer->WaitFrames, 33);
    EXPECT_EQ(save::WriteRecord(voice, save::SyncVoice).value_or("?"), record);
    EXPECT_EQ(save::WriteRecord(said, save::SyncDialog).value_or("?"), line);
    EXPECT_EQ(save::WriteRecord(*voice.GestoBDer, save::SyncGesture).value_or("?"), gesture);
}

// Lines of real records replaced by what a tampered saved game could hold.
TEST_F(DialogRecords, ABrokenRecordFailsWithItsReasonAndLeavesNoStrayPointer) {
    objFriend& flow = *Flow("CHARLA");
    objTask& task = *flow.GetTask("CHARLA");
    objBlock& block = *Admin().Blocks.at(1);
    objVoice& voice = *Engine::ui().Voices.at(1);
    // Each case: which record, the line replaced (1-based; 0 cuts the record after 5 lines),
    // the text put there and a piece of the reason given.
    enum Kind { Flow_, Task_, Admin_, Block_, Voice_ };
    const struct {
        Kind kind;
        int line;
        const char* text;
        const char* reason;
    } cases[] = {
        {Flow_, 0, "", "falta el campo"},
        {Flow_, 1, "I%99999", "no existe"},
        {Flow_, 1, "E%1", "no puede tener"},
        {Flow_, 3, "A%T&1", "no es el del juego"},
        {Flow_, 7, "A%S&solo uno", "un lugar por idioma"},
        {Flow_, 13, "N%5", "estado de flujo"},
        {Task_, 0, "", "falta el campo"},
        {Task_, 6, "S%1", "no puede tener"},
        {Task_, 6, "N%7", "estado de tarea"},
        {Task_, 6, "N%1.5", "no es un número entero"},
        {Task_, 12, "N%3", "no puede tener"},
        {Task_, 7, "S%SALUDO_FALSO", "no es el del juego"},
        {Task_, 21, "I%0", "no existe"},
        {Task_, 22, "S%x", "debe estar vacío"},
        {Task_, 43, "N%-9", "curCharXFiles"},
        {Task_, 34, "N%Infinity", "no son números"},
        {Task_, 46, "S%Z", "cuenta atrás"},
        {Task_, 68, "S%TALKMC", "subtipo"},
        {Admin_, 6, "K%99999", "no existe"},
        {Admin_, 12, "N%99999", "fuera de rango"},
        {Admin_, 13, "T%1", "no puede tener"},
        {Block_, 5, "N%-1", "negativos"},
        {Block_, 11, "V%99999", "no existe"},
        {Voice_, 3, "T%99999", "no existe"},
        {Voice_, 19, "D%99999", "no existe"},
        {Voice_, 27, "G%1", "no es el del juego"},
        {Voice_, 4, "N%0", "estado de voz"},
    };
    auto cut = [](const std::string& record, int line, const std::string& text) {
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = record.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            lines.push_back(record.substr(at, end - at));
        // Keeps the first five lines, so the record ends early and the reader finds its next field
        // missing.
        if (line == 0) lines.resize(5);
        if (line > 0) lines.at(static_cast<std::size_t>(line - 1)) = text;
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " line " + std::to_string(c.line) + " " + c.text);
        std::string error;
        // Starts as true, so a case that never reached a reader would fail the check at the end.
        bool read = true;
        // A generic lambda, because each kind has its own object type and sync function.
        auto check = [&](auto& object, auto sync) {
            // The good record is taken first: it is both the text to be broken and the means to
            // mend the object afterwards.
            const std::string record = save::WriteRecord(object, sync).value();
            read = save::ReadRecord(cut(record, c.line, c.text), object, sync, &error);
            // Whatever was read before the failure still names live objects: it writes again.
            EXPECT_TRUE(save::WriteRecord(object, sync).has_value());
            save::ReadRecord(record, object, sync);
        };
        switch (c.kind) {
            case Flow_:
                check(flow, save::SyncFriend);
                break;
            case Task_:
                check(task, save::SyncTask);
                break;
            case Admin_:
                check(Admin(), save::SyncBlockAdmin);
                break;
            case Block_:
                check(block, save::SyncBlock);
                break;
            case Voice_:
                check(voice, save::SyncVoice);
                break;
        }
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
