// The rooms' puzzle codes (clips/code_rooms.h) on the yard outside the laboratory, begun from its
// test start: the choice made once per run and shown on the notice board, the saved record's text
// and what a continued game's record does, a tampered one included. The keypad that compares
// the code is played in tests/scenarios/outside_lab_*.txt. Then the ventilation room's machine:
// its picture shows the run's choice and, after a continued game, the saved one; the close-up's
// alien sheet shows the same.
#include <gtest/gtest.h>

#include <map>

#include "clips/code_rooms.h"
#include "engine/engine.h"
#include "pier_fixture.h"
#include "save/minigame.h"

namespace {

struct DogsGate : PlayingOnThePier {
    DogsGate() { startScene = "CUARTO_AFUERA_LABORATORIO"; }

    rt::Clip& Room() {
        auto* room =
            dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcCuartoAfueraLaboratorio"));
        EXPECT_NE(room, nullptr);
        return *room;
    }
    int PictureFrame() {
        auto* picture = dynamic_cast<rt::Clip*>(Room().getChildByName("mcClavePerros"));
        return picture ? picture->currentFrame() : 0;
    }
    objCustomData* Record() {
        for (const auto& data : Engine::state().CustomDataList)
            if (data->Name == "CLAVE_PERROS") return data.get();
        return nullptr;
    }
};

TEST_F(DogsGate, TheYardChoosesOnceShowsItsChoiceAndRegistersOneRecord) {
    const int index = clips::CodeIndexOf(Room());
    ASSERT_GE(index, 1);
    ASSERT_LE(index, 4);
    EXPECT_EQ(clips::SolutionOf(Room(), clips::DogsGate()), clips::DogsGate().codes[index - 1]);
    EXPECT_EQ(PictureFrame(), index);
    EXPECT_TRUE(logged("rnd=" + std::to_string(index)));
    // The frame run again (the clip made anew) keeps the choice and the one record.
    clips::SetUpCodeRoom(Room(), clips::DogsGate());
    EXPECT_EQ(clips::CodeIndexOf(Room()), index);
    int records = 0;
    for (const auto& data : Engine::state().CustomDataList) records += data->Name == "CLAVE_PERROS";
    EXPECT_EQ(records, 1);
    ASSERT_NE(Record(), nullptr);
    EXPECT_EQ(Record()->Save(), std::to_string(index) + "#@&" + clips::DogsGate().codes[index - 1]);
}

TEST_F(DogsGate, EachSlotIsChosenAboutAsOftenAndNoOther) {
    std::map<int, int> seen;
    for (int n = 0; n < 400; ++n) {
        clips::ChooseCode(Room(), clips::DogsGate());
        ++seen[clips::CodeIndexOf(Room())];
        EXPECT_EQ(PictureFrame(), clips::CodeIndexOf(Room()));
    }
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [index, count] : seen) {
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 4);
        EXPECT_GT(count, 60) << index;
        EXPECT_LT(count, 140) << index;
    }
}

// A continued game's record, whatever the run chose: a slot gives its code and its picture; a
// text that names no slot is logged and leaves the run's choice; a code that is not its slot's is
// the slot's (the keypad asks for what the board shows).
TEST_F(DogsGate, AContinuedGamesRecordGivesBackItsSlot) {
    struct Case {
        const char* text;
        int index;  // 0: the run's own choice stays
        const char* logged;
    };
    const Case cases[] = {
        {"2#@&1958", 2, nullptr},        {"4#@&8213", 4, nullptr},
        {"1#@&4721", 1, nullptr},        {"3#@&0000", 3, "no guarda la clave de su numero"},
        {"9#@&1958", 0, "no es valido"}, {"", 0, "no es valido"},
        {"#@&", 0, "no es valido"},      {"12#@&1958", 0, "no es valido"},
    };
    for (const Case& c : cases) {
        Room().fields.set("CodeIndex", rt::Value(4));
        Room().fields.set("mcSolucionPerros2", rt::Value(std::string("8213")));
        log.clear();
        ASSERT_NE(Record(), nullptr);
        Record()->Load(c.text);
        const int expected = c.index ? c.index : 4;
        EXPECT_EQ(clips::CodeIndexOf(Room()), expected) << c.text;
        EXPECT_EQ(clips::SolutionOf(Room(), clips::DogsGate()),
                  clips::DogsGate().codes[expected - 1])
            << c.text;
        EXPECT_EQ(PictureFrame(), expected) << c.text;
        if (c.logged) {
            EXPECT_TRUE(logged(c.logged)) << c.text;
        } else {
            EXPECT_FALSE(logged("WARNING")) << c.text;
        }
    }
}

struct VentilationMachine : PlayingOnThePier {
    VentilationMachine() { startScene = "CUARTO_VENTILACION"; }

    rt::Clip& Room() {
        auto* room = dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcCuartoVentilacion"));
        EXPECT_NE(room, nullptr);
        return *room;
    }
    int MachineFrame() {
        auto* machine = dynamic_cast<rt::Clip*>(Room().getChildByName("mcAirPurifier"));
        auto* graph =
            machine ? dynamic_cast<rt::Clip*>(machine->getChildByName("mcGraph")) : nullptr;
        auto* picture =
            graph ? dynamic_cast<rt::Clip*>(graph->getChildByName("mcMachineCodeAliens")) : nullptr;
        return picture ? picture->currentFrame() : 0;
    }
    objCustomData* Record() {
        for (const auto& data : Engine::state().CustomDataList)
            if (data->Name == "CLAVE_VENTILACION") return data.get();
        return nullptr;
    }
};

TEST_F(VentilationMachine, TheMachineShowsTheRunsChoiceAndTheSavedOneOnceContinued) {
    const int chosen = clips::CodeIndexOf(Room());
    ASSERT_GE(chosen, 1);
    ASSERT_LE(chosen, 4);
    EXPECT_EQ(MachineFrame(), chosen);
    EXPECT_TRUE(logged("Solucion Ventilacion=" +
                       std::string(clips::VentilationMachine().codes[chosen - 1])));
    ASSERT_NE(Record(), nullptr);
    EXPECT_EQ(Record()->Save(),
              std::to_string(chosen) + "#@&" + clips::VentilationMachine().codes[chosen - 1]);
    // A continued game's record, each slot in turn and then a tampered one: the machine shows
    // what the record holds (or, for the tampered one, the slot before it), never a stale code.
    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {{"1#@&3719", 1}, {"3#@&1597", 3}, {"4#@&4830", 4},
                          {"2#@&8264", 2}, {"7#@&8264", 2}, {"garbage", 2}};
    for (const Case& c : cases) {
        Record()->Load(c.text);
        EXPECT_EQ(clips::CodeIndexOf(Room()), c.index) << c.text;
        EXPECT_EQ(MachineFrame(), c.index) << c.text;
        EXPECT_EQ(clips::SolutionOf(Room(), clips::VentilationMachine()),
                  clips::VentilationMachine().codes[c.index - 1])
            << c.text;
    }
    EXPECT_TRUE(logged("CLAVE_VENTILACION no es valido"));
}

TEST_F(VentilationMachine, TheAlienSheetShowsTheMachinesCode) {
    Record()->Load("3#@&1597");
    auto* closeUp = dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcScreen"));
    ASSERT_NE(closeUp, nullptr);
    closeUp->gotoAndStop("AliensCode1");
    auto* sheet = dynamic_cast<rt::Clip*>(closeUp->getChildByName("mcVentilationSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->currentFrame(), 3);
}

}  // namespace
