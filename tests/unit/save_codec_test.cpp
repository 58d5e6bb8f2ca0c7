// The saved game's value texts and the one-routine records built on them.
#include <gtest/gtest.h>

#include <cmath>

#include "pier_fixture.h"
#include "save/record_lists.h"
#include "save/record_sync.h"
#include "save/value_codec.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

using SaveUtil::DecodeValue;
using SaveUtil::EncodeValue;

class SavedValues : public PlayingOnThePier {};

// Shows how lenient the codec is on a single value: each text in the table decodes with ok set,
// even an unknown code, and what cannot be read becomes undefined. Refusing a bad value is left to
// the record layer, tested further down.
TEST_F(SavedValues, PlainValuesReadBackAsTheCodecGivesThem) {
    struct Case {
        const char* text;
        rt::Value::Type type;
        std::string asText;  // toText() of the value read
    };
    // The code ends at the first '%', so "S%50%" holds the text "50%". For a Bool, "f" reads as
    // false while an empty or odd rest reads as true. An item number that names nothing gives
    // undefined.
    const Case cases[] = {
        {"S%50%", rt::Value::Type::Text, "50%"},
        {"S%", rt::Value::Type::Text, ""},
        {"U%", rt::Value::Type::Undefined, "undefined"},
        {"B%", rt::Value::Type::Bool, "true"},
        {"B%x", rt::Value::Type::Bool, "true"},
        {"B%f", rt::Value::Type::Bool, "false"},
        {"N%", rt::Value::Type::Number, "0"},
        {"N%NaN", rt::Value::Type::Number, "NaN"},
        {"N%-0.25", rt::Value::Type::Number, "-0.25"},
        {"N%1e+21", rt::Value::Type::Number, "1e+21"},
        {"I%0", rt::Value::Type::Undefined, "undefined"},
        {"I%x", rt::Value::Type::Undefined, "undefined"},
        {"I%100000", rt::Value::Type::Undefined, "undefined"},
        {"DESIGN", rt::Value::Type::Undefined, "undefined"},
        {"FUNCTION", rt::Value::Type::Undefined, "undefined"},
        {"ERROR", rt::Value::Type::Undefined, "undefined"},
        {"", rt::Value::Type::Undefined, "undefined"},
        {"Q%1", rt::Value::Type::Undefined, "undefined"},
    };
    for (const Case& c : cases) {
        const auto d = DecodeValue(c.text);
        EXPECT_TRUE(d.ok) << c.text;
        EXPECT_EQ(d.value.type(), c.type) << c.text;
        EXPECT_EQ(d.value.toText(), c.asText) << c.text;
    }
    // The values cover whole, negative and fractional numbers, very large and very small ones, and
    // the three that are not finite. NaN is not equal to itself, so it needs its own check.
    for (double n :
         {250.0, -1.0, 0.5, 1e21, 1e-7, double(NAN), double(INFINITY), -double(INFINITY)}) {
        const auto d = DecodeValue(EncodeValue(rt::Value(n), "n"));
        EXPECT_TRUE(std::isnan(n) ? std::isnan(d.value.number()) : d.value.number() == n) << n;
    }
    EXPECT_EQ(EncodeValue(rt::Value(250), "x"), "N%250");
    EXPECT_EQ(EncodeValue(rt::Value(true), "x"), "B%t");
    // A function has no stored form: it is written as a bare word, which the table above reads
    // back as undefined.
    EXPECT_EQ(
        EncodeValue(rt::Value(rt::Function([](const rt::ValueList&) { return rt::Value(); })), "f"),
        "FUNCTION");
}

// Items are stored by number and clips by path, so reading back must lead to the same live
// objects, not to copies. That is why pointers are compared here.
TEST_F(SavedValues, ReferencesListsAndClipsKeepWhatTheyName) {
    objItem* bucket = Engine::world().Items.at(4);
    objItem* other = Engine::world().Items.at(9);
    ASSERT_TRUE(bucket && other);
    // A list numbered from 1 keeps its empty position 0.
    rt::Value list(rt::ValueList{rt::Value(), ItemValue(bucket), ItemValue(other)});
    // Elements are parted by '#', and inside an element '&' takes the place of '%'. So U& is the
    // empty position 0, and I&4 and I&9 are the two items.
    const std::string text = EncodeValue(list, "Items");
    EXPECT_EQ(text, "A%U&#I&4#I&9");
    // The third argument is the value the field holds now. Its list must be emptied and filled in
    // place, so that a pointer taken before the read still sees the new elements; the old single
    // element must be gone.
    rt::Value held(rt::ValueList{rt::Value(1)});
    rt::ValueList* same = held.list();
    const auto d = DecodeValue(text, '%', &held);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.value.list(), same) << "the field's own list is refilled";
    ASSERT_EQ(same->size(), 3u);
    EXPECT_TRUE((*same)[0].isUndefined());
    EXPECT_EQ(ItemOf((*same)[2]), other);
    // An empty list and a list holding one empty text are different things: "A%" has no element,
    // "A%S&" has one.
    EXPECT_EQ(DecodeValue("A%").value.list()->size(), 0u);
    ASSERT_EQ(DecodeValue("A%S&").value.list()->size(), 1u);
    EXPECT_EQ(DecodeValue("A%S&").value.list()->at(0).text(), "");
    EXPECT_FALSE(DecodeValue("A%A&x").ok) << "no lists of lists";

    // A scene's clip by its dotted path; a clip placed under the key's own name is the art's.
    objScene* scene = Engine::world().curScene;
    ASSERT_TRUE(scene && scene->Movie);
    const std::string path =
        EncodeValue(rt::Value(std::shared_ptr<rt::DisplayObject>(scene->Movie)), "mc");
    EXPECT_EQ(path, "M%" + scene->Movie->name());
    EXPECT_EQ(DecodeValue(path).value.clip(), scene->Movie);
    EXPECT_EQ(EncodeValue(rt::Value(std::shared_ptr<rt::DisplayObject>(scene->Movie)),
                          scene->Movie->name()),
              "DESIGN");
    // A path may fail to find its last name and still decode, but a name that fails earlier in the
    // path is an error.
    EXPECT_TRUE(DecodeValue("M%" + scene->Movie->name() + ".nothing").ok) << "a missing last name";
    EXPECT_FALSE(DecodeValue("M%nothing.mcAny").ok) << "a path that breaks before its end";
    // A clip with no parent cannot be reached by a path from the stage, so it is written as
    // undefined.
    auto loose = std::make_shared<rt::Clip>();
    EXPECT_EQ(EncodeValue(rt::Value(std::shared_ptr<rt::DisplayObject>(loose)), "mc"), "U%");
    // An object that is neither item, scene, clip nor list is written as "ERROR", which also reads
    // back as undefined.
    EXPECT_EQ(
        EncodeValue(rt::Value(std::shared_ptr<rt::GameObject>(std::make_shared<rt::GameObject>())),
                    "x"),
        "ERROR");
}

// One field for each kind of value the sync calls below take, with defaults that can be told apart
// from zero values. Names starts with an empty text, so that an empty list element is covered too.
struct Sample {
    int Count = 3;
    double Speed = 0.5;
    bool Shown = true;
    std::string Caption = "Un cubo";
    objItem* Item = nullptr;
    objScene* Scene = nullptr;
    std::vector<objItem*> Items;
    std::vector<std::string> Names{"", "uno", "dos"};
    rt::Value Loose;
};

void SyncSample(save::RecordSync& s, Sample& v) {
    s.sync("Count", v.Count);
    s.sync("Speed", v.Speed);
    s.sync("Shown", v.Shown);
    s.sync("Caption", v.Caption);
    s.sync("Item", v.Item);
    s.sync("Scene", v.Scene);
    s.sync("Items", v.Items);
    s.sync("Names", v.Names);
    s.sync("Loose", v.Loose);
}

TEST_F(SavedValues, OneRoutineWritesAndReadsARecord) {
    Sample before;
    before.Item = Engine::world().Items.at(4);
    before.Scene = Engine::world().curScene;
    // The null entries check that gaps in an item list keep their positions.
    before.Items = {nullptr, Engine::world().Items.at(2), nullptr, Engine::world().Items.at(3)};
    before.Loose = rt::Value("pez");
    const auto text = save::WriteRecord(before, SyncSample);
    ASSERT_TRUE(text);
    // The first four lines take 5 + 7 + 5 + 11 = 28 characters, line ends included.
    EXPECT_EQ(text->substr(0, 28), "N%3\r\nN%0.5\r\nB%t\r\nS%Un cubo\r\n");

    Sample after;
    // A new Sample already holds the defaults that were written, so Count and Names are moved away
    // from them first; otherwise their checks would pass without anything being read.
    after.Count = 0;
    after.Names.clear();
    std::string error;
    ASSERT_TRUE(save::ReadRecord(*text, after, SyncSample, &error)) << error;
    EXPECT_EQ(after.Count, 3);
    EXPECT_EQ(after.Caption, "Un cubo");
    EXPECT_EQ(after.Item, before.Item);
    EXPECT_EQ(after.Scene, before.Scene);
    EXPECT_EQ(after.Items, before.Items);
    EXPECT_EQ(after.Names, before.Names);
    EXPECT_EQ(after.Loose.text(), "pez");
    EXPECT_EQ(save::WriteRecord(after, SyncSample), text) << "write, read, write: the same text";
}

TEST_F(SavedValues, ABrokenRecordIsRefusedNamingItsField) {
    Sample good;
    good.Item = Engine::world().Items.at(4);
    const std::string text = *save::WriteRecord(good, SyncSample);
    const auto replaceLine = [&](int line, const std::string& with) {
        std::string t = text;
        std::size_t at = 0;
        for (int i = 0; i < line; ++i) at = t.find("\r\n", at) + 2;
        t.replace(at, t.find("\r\n", at) - at, with);
        return t;
    };
    struct Case {
        std::string record;
        const char* field;
    };
    // Each entry spoils one line and names the field the error must mention. Values the codec
    // alone lets through are refused here, because a field has a type: "I%99999" decodes to
    // undefined, but that is no item.
    const Case cases[] = {
        {text.substr(0, text.find("B%t")), "Shown"},   // cut short
        {replaceLine(0, "S%3"), "Count"},              // wrong type code
        {replaceLine(0, "N%2.5"), "Count"},            // not whole
        {replaceLine(0, "N%1e12"), "Count"},           // beyond an int
        {replaceLine(4, "I%99999"), "Item"},           // no such object
        {replaceLine(4, "E%1"), "Item"},               // a scene where an item goes
        {replaceLine(6, "A%I&1#S&x"), "Items"},        // a text among the items
        {replaceLine(6, "I%1"), "Items"},              // no list
        {replaceLine(7, "A%S&a#A&b"), "Names"},        // a list inside a list
        {replaceLine(8, "M%nothing.mcAny"), "Loose"},  // a broken clip path
        {"", "Count"},
    };
    for (const Case& c : cases) {
        // A new target for each case, so that nothing read from an earlier record carries over.
        Sample read;
        std::string error;
        EXPECT_FALSE(save::ReadRecord(c.record, read, SyncSample, &error)) << c.record;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    // Texts that would shift the lines or records after them are never written.
    for (const char* bad : {"a\r\nb", "a#@&b", "a%&%b", "a_$#|_b"}) {
        // Each of these holds a separator of some level: the line end between fields, "#@&"
        // between list pieces, "%&%" after a serial number and "_$#|_" between the records of a
        // saved game. Writing gives no text at all, not a cleaned one.
        Sample v;
        v.Caption = bad;
        EXPECT_FALSE(save::WriteRecord(v, SyncSample)) << bad;
    }
    // Since '#' parts the elements, "a#b" would come back as two of them.
    Sample hash;
    hash.Names = {"a#b"};
    EXPECT_FALSE(save::WriteRecord(hash, SyncSample)) << "a '#' inside a list element";
}

TEST(SavedLists, PiecesAndSerialNumbers) {
    // "#@&" ends a piece and does not merely part two: the text gives "a", an empty piece and "b",
    // with no fourth piece after the last mark. Empty text gives no pieces.
    EXPECT_EQ(save::SplitSaveList("a#@&#@&b#@&").size(), 3u);
    EXPECT_EQ(save::SplitSaveList("").size(), 0u);
    int serial = 0;
    std::string_view rest;
    // The number is what stands before "%&%"; the rest is passed on whole, with its line end.
    EXPECT_TRUE(save::SplitSerialPiece("12%&%N%1\r\n", &serial, &rest));
    EXPECT_EQ(serial, 12);
    EXPECT_EQ(rest, "N%1\r\n");
    // Refused are no digits, a letter, ten digits and no separator. The ten-digit number would
    // still fit in a 32-bit int, so the refusal is about its length, not its value.
    for (const char* bad : {"%&%x", "x%&%y", "1234567890%&%y", "12"})
        EXPECT_FALSE(save::SplitSerialPiece(bad, &serial, &rest)) << bad;
}

}  // namespace
