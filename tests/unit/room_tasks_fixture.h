// Play on the pier with the test room of tests/unit/rooms/cuarto_cambios: one-task flows on the
// pier's delay item, and the hero in the hideout, the second park and the oval office.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "pier_fixture.h"
#include "rooms/cuarto_cambios.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

struct RoomTasks : PlayingOnThePier {
    void BeforeStart() override { ZQ_CuartoCambiosTasks::Install(); }
    void SetUp() override {
        PlayingOnThePier::SetUp();
        for (int n = 0; n < 600 && Engine::tasks().curFlowFriend; ++n) host->tick();
        ASSERT_EQ(Engine::tasks().curFlowFriend, nullptr);
        log.clear();
    }
    objFriend* Flow(const std::string& name) {
        return Engine::FindItem("DELAY_CUARTO_MUELLE")->FindFriend(name);
    }
    objTask* Task(const std::string& name) { return Flow(name)->GetTask(name); }
    // Starts the flow as the main flow and runs frames until no main flow runs (at most 200).
    void Run(const std::string& name) {
        tasks::InitTasks(Flow(name), nullptr, nullptr);
        for (int n = 0; n < 200 && Engine::tasks().curFlowFriend; ++n) host->tick();
    }
    bool Went(const std::string& name) { return Engine::HaveAction("HECHO_" + name); }
    // A line written so (the log adds the frame after it).
    bool Logged(const std::string& text) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.rfind(text, 0) == 0; });
    }
    objScene* Current() { return Engine::world().curScene; }
    std::string CurrentName() { return Current() ? Current()->Name : ""; }
    objItem* Hero(const std::string& scene) { return Engine::FindItem("VANTOR_" + scene); }
    objMovieCharacter* HeroRecord() { return Engine::FindMovieCharacter("mcVantor"); }
    static std::string Facing(const rt::DisplayObject* clip) {
        return clip->fields.get("LastPosition").toText();
    }
};
