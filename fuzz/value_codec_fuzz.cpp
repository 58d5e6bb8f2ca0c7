// Fuzz target "value codec": arbitrary text through SaveUtil::DecodeValue, line by line, and
// through save::RecordSync into a record holding every kind of field the game's records use.
// Properties: nothing crashes; whatever reads is written back, and that text reads again and
// writes the very same text (a first read may tidy a text, e.g. "N%0250" into "N%250"; after
// that the text must stand still).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_game.h"
#include "runtime/clip.h"
#include "save/record_sync.h"
#include "save/value_codec.h"

namespace {

struct EveryField {
    bool Flag = false;
    int Count = 0;
    double Speed = 0;
    std::string Caption;
    rt::Value Loose;
    rt::Value LooseList;
    std::shared_ptr<rt::Clip> Movie;
    rt::Clip* Frame = nullptr;
    objItem* Item = nullptr;
    objScene* Scene = nullptr;
    objTask* Task = nullptr;
    objFriend* Friend = nullptr;
    objVoice* Voice = nullptr;
    objSortRule* SortRule = nullptr;
    objDialog* Dialog = nullptr;
    objGesture* Gesture = nullptr;
    objMovieCharacter* Character = nullptr;
    objSceneGroup* Group = nullptr;
    objBlock* Block = nullptr;
    std::vector<int> Counts;
    std::vector<double> Numbers;
    std::vector<std::string> Names;
    std::vector<rt::Value> Values;
    std::vector<std::shared_ptr<rt::Clip>> Movies;
    std::vector<objItem*> Items;
    std::vector<objScene*> Scenes;
    std::vector<objTask*> Tasks;
    std::vector<objFriend*> Friends;
    std::vector<objMovieCharacter*> Characters;
};

void SyncEveryField(save::RecordSync& s, EveryField& r) {
    s.sync("Flag", r.Flag);
    s.sync("Count", r.Count);
    s.sync("Speed", r.Speed);
    s.sync("Caption", r.Caption);
    s.sync("Loose", r.Loose);
    s.sync("LooseList", r.LooseList);
    s.sync("Movie", r.Movie);
    s.sync("Frame", r.Frame);
    s.sync("Item", r.Item);
    s.sync("Scene", r.Scene);
    s.sync("Task", r.Task);
    s.sync("Friend", r.Friend);
    s.sync("Voice", r.Voice);
    s.sync("SortRule", r.SortRule);
    s.sync("Dialog", r.Dialog);
    s.sync("Gesture", r.Gesture);
    s.sync("Character", r.Character);
    s.sync("Group", r.Group);
    s.sync("Block", r.Block);
    s.sync("Counts", r.Counts);
    s.sync("Numbers", r.Numbers);
    s.sync("Names", r.Names);
    s.sync("Values", r.Values);
    s.sync("Movies", r.Movies);
    s.sync("Items", r.Items);
    s.sync("Scenes", r.Scenes);
    s.sync("Tasks", r.Tasks);
    s.sync("Friends", r.Friends);
    s.sync("Characters", r.Characters);
}

// One value text: decoded, encoded, decoded and encoded again to the same text.
void CheckValue(std::string_view text, char separator, const std::string& input) {
    const rt::Value held(rt::ValueList{rt::Value(1)});
    const SaveUtil::DecodedValue first = SaveUtil::DecodeValue(text, separator, &held);
    if (!first.ok) return;
    const std::string written = SaveUtil::EncodeValue(first.value, {}, separator);
    if (written == "ERROR") return;  // a value the codec does not write (a list holding a list)
    const SaveUtil::DecodedValue again = SaveUtil::DecodeValue(written, separator);
    if (!again.ok)
        fuzzing::Broke("the codec cannot read its own text '" + written + "': " + again.error,
                       input);
    const std::string rewritten = SaveUtil::EncodeValue(again.value, {}, separator);
    if (rewritten != written)
        fuzzing::Broke("the codec wrote '" + written + "', then '" + rewritten + "'", input);
}

void CheckRecord(const std::string& input) {
    EveryField first;
    if (!save::ReadRecord(input, first, SyncEveryField)) return;
    const auto written = save::WriteRecord(first, SyncEveryField);
    // A text that holds a separator reads, but is never written back.
    if (!written) return;
    EveryField second;
    std::string error;
    if (!save::ReadRecord(*written, second, SyncEveryField, &error))
        fuzzing::Broke("a written record does not read back: " + error, input);
    const auto rewritten = save::WriteRecord(second, SyncEveryField, &error);
    if (!rewritten) fuzzing::Broke("a record read back does not write: " + error, input);
    if (*rewritten != *written)
        fuzzing::Broke("a record wrote\n" + *written + "\nthen\n" + *rewritten, input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzzing::StartPierOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string_view rest = input;
    for (;;) {
        const std::size_t end = rest.find(SaveUtil::SaveLineBreak);
        const std::string_view line = rest.substr(0, end);
        CheckValue(line, SaveUtil::ValueSeparator, input);
        CheckValue(line, SaveUtil::ArrayValueSeparator, input);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + SaveUtil::SaveLineBreak.size());
    }
    CheckRecord(input);
    fuzzing::TakeLog();
    return 0;
}
