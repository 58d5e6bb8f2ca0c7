// The engine's, the inventory's and the world's records on the real pier: what a few steps of
// play change comes back into a fresh pier, a second write gives the same text, and broken
// records are refused with a log line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/session.h"
#include "pier_fixture.h"
#include "save/record_lists.h"
#include "save/world_records.h"
#include "tasks/task.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/scene_group.h"
#include "world/sort_rule.h"

namespace {

using Reader = std::optional<int> (*)();

// The records in the order a load reads them.
const struct {
    const char* name;
    Reader write;
    Reader read;
} kRecords[] = {
    {"SceneGroups.txt", Engine::SaveSceneGroups, Engine::LoadSceneGroups},
    {"Engine.txt", Engine::SaveEngineState, Engine::LoadEngineState},
    {"Inventario.txt", Engine::SaveInventory, Engine::LoadInventory},
    {"Items.txt", Engine::SaveItems, Engine::LoadItems},
    {"MovieCharacters.txt", Engine::SaveMovieCharacters, Engine::LoadMovieCharacters},
    {"WalkingMovieCharacters.txt", Engine::SaveWalkingCharacters, Engine::LoadWalkingCharacters},
    {"Scenes.txt", Engine::SaveScenes, Engine::LoadScenes},
    {"SortRules.txt", Engine::SaveSortRules, Engine::LoadSortRules},
};

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find(separator, at);
        pieces.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) return pieces;
        at = end + separator.size();
    }
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
}

std::string Join(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string text;
    for (std::size_t k = 0; k < pieces.size(); ++k) text += (k ? separator : "") + pieces[k];
    return text;
}

struct SavedWorld : PlayingOnThePier {
    objMovieCharacter* hero = nullptr;

    void SetUp() override {
        PlayingOnThePier::SetUp();
        if (HasFatalFailure()) return;
        WaitForControl();
        hero = Engine::FindMovieCharacter("mcVantor");
        ASSERT_NE(hero, nullptr);
    }

    // A new game on the pier, as the load finds it.
    void FreshPier() {
        game::ResetGame();
        host.reset();
        log.clear();
        SetUp();
    }

    // The bucket and a worm taken, an action done, the hero halfway down a walk and the game
    // paused as a save finds it (the walk's path copied).
    void PlayAFewSteps() {
        ui::AddItem(Engine::FindItem("BALDE_GUSANOS_INV"));
        ui::AddItem(Engine::FindItem("GUSANO_INV"));
        Engine::state().Actions.push_back("TOMO_BALDE");
        if (!Engine::tasks().Families.empty()) {
            objFamily& family = *Engine::tasks().Families.at(1);
            family.nCollected = family.nItems;
        }
        press(600, 470);
        for (int n = 0; n < 6; ++n) host->tick();
        ASSERT_TRUE(hero->swWalking);
        for (objMovieCharacter* c : Engine::world().WalkingMovieCharacters) c->SavePath();
    }

    // Every record written into a fresh bundle; the bundle's text.
    std::string WriteAll() {
        Engine::ClearSaveBuffer();
        for (const auto& r : kRecords) EXPECT_EQ(r.write(), std::nullopt) << r.name;
        return Engine::saves().SlotBuffer;
    }

    // The bundle as a load reads it back.
    static void UseBundle(const std::string& bundle) {
        Engine::saves().SlotBuffer = bundle + std::string(save::SlotFileSeparator);
        Engine::ParseSaveBuffer();
    }

    std::string Record(const char* name) { return Engine::ReadSaveRecord(name).value_or("?"); }
};

// What the records must bring back, one line per class.
std::vector<std::pair<std::string, std::function<std::string()>>> Fields() {
    auto ids = [](const std::vector<objItem*>& items) {
        std::string s;
        for (const objItem* i : items) s += i->ID + ",";
        return s;
    };
    return {
        {"inventory",
         [=] {
             const auto& inv = Engine::ui().Inventario;
             return ids(inv.Items) + std::to_string(inv.nItems) + (inv.Visible ? "v" : "h");
         }},
        {"carried items",
         [] {
             std::string s;
             for (const auto& i : Engine::world().Items)
                 if (i->InInventory)
                     s += i->ID + ":" + std::to_string(i->BoxIndex) + i->Owner +
                          (i->Used ? "u" : "") + ";";
             return s;
         }},
        {"hero",
         [] {
             const objMovieCharacter* h = Engine::FindMovieCharacter("mcVantor");
             return std::to_string(h->swWalking) + " " + std::to_string(h->curWalking) + " " +
                    std::to_string(h->fPath1.size()) + " " + std::to_string(h->MouseX) + "," +
                    std::to_string(h->MouseY) + " " + h->curWalkMode + " " + h->WalkDirection +
                    " " + (h->WalkTask ? std::to_string(h->WalkTask->SerialIndex) : "-") + " " +
                    (h->CurrentScene ? h->CurrentScene->Name : "-") + " " +
                    (h->CurMovie ? h->CurMovie->name() : "-");
         }},
        {"walking",
         [] {
             std::string s;
             for (const auto* c : Engine::world().WalkingMovieCharacters) s += c->MovieName;
             return s;
         }},
        {"engine",
         [] {
             const auto& e = Engine::state();
             const auto& w = Engine::world();
             std::string s = std::to_string(e.NewVersion) + " " +
                             (w.curScene ? w.curScene->Name : "-") + " " + w.LastSceneGroupUsed +
                             " " + std::to_string(w.ReleaseXMouse) + " " +
                             std::to_string(e.nDynamicVars) + " ";
             for (const auto& a : e.Actions) s += a + ",";
             return s + (w.CurWalkingMovie ? w.CurWalkingMovie->name() : "-");
         }},
        {"scenes",
         [] {
             std::string s;
             for (const auto& sc : Engine::world().Scenes)
                 s += sc->CurCharacter + ":" + std::to_string(sc->nVisibleChars) + ":" +
                      std::to_string(sc->EventTasks.size()) + ":" +
                      (sc->Personaje ? sc->Personaje->name() : "-") + ";";
             return s;
         }},
        {"scene groups",
         [] {
             std::string s;
             for (const auto& g : Engine::world().SceneGroups)
                 s += g->CurrentScene + "<" + g->PreviousScene + ";";
             return s;
         }},
        {"families",
         [] {
             std::string s;
             for (const auto& f : Engine::tasks().Families) s += std::to_string(f->nCollected);
             return s;
         }},
        {"sort rules",
         [] {
             std::string s;
             for (const auto& r : Engine::world().SortRules)
                 s += std::to_string(r->Activated) + std::to_string(r->Enabled) +
                      std::to_string(r->Strict);
             return s;
         }},
        {"base caches",
         [] {
             std::string s;
             for (const auto& i : Engine::world().Items)
                 if (i->BaseCached) s += i->ID + "=" + i->ZipBaseCache() + ";";
             return s;
         }},
    };
}

std::vector<std::string> Snapshot() {
    std::vector<std::string> values;
    for (const auto& [name, value] : Fields()) values.push_back(value());
    return values;
}

TEST_F(SavedWorld, WhatPlayChangedComesBackIntoAFreshPier) {
    PlayAFewSteps();
    const std::vector<std::string> played = Snapshot();
    const std::string bundle = WriteAll();

    FreshPier();
    const std::vector<std::string> fresh = Snapshot();
    UseBundle(bundle);
    for (const auto& r : kRecords) ASSERT_EQ(r.read(), std::nullopt) << r.name;
    const std::vector<std::string> loaded = Snapshot();

    const auto fields = Fields();
    for (std::size_t k = 0; k < fields.size(); ++k)
        EXPECT_EQ(loaded[k], played[k]) << fields[k].first;
    // The steps did change what the table looks at.
    EXPECT_NE(fresh[0], played[0]);
    EXPECT_NE(fresh[2], played[2]);
    // And what was read writes the same text again, byte for byte.
    EXPECT_EQ(WriteAll(), bundle);
}

// A base cached with no cells (scanned again where its clip covers none) comes back empty: the
// cells the world was built with must not return in a continued game.
TEST_F(SavedWorld, ABaseCachedWithNoCellsComesBackEmpty) {
    PlayAFewSteps();
    objItem* cached = nullptr;
    for (const auto& i : Engine::world().Items)
        if (i->PerformBaseCache && i->BaseCached && !i->ZipBaseCache().empty()) cached = i.get();
    ASSERT_NE(cached, nullptr);
    const std::string id = cached->ID;
    cached->BaseCacheRows.clear();
    cached->BaseCacheCols.clear();
    const std::string bundle = WriteAll();

    FreshPier();
    ASSERT_FALSE(Engine::FindItem(id)->ZipBaseCache().empty());  // the built world's cells
    UseBundle(bundle);
    for (const auto& r : kRecords) ASSERT_EQ(r.read(), std::nullopt) << r.name;
    EXPECT_TRUE(Engine::FindItem(id)->BaseCached);
    EXPECT_TRUE(Engine::FindItem(id)->BaseCacheRows.empty());
    EXPECT_EQ(WriteAll(), bundle);
}

// The engine's record holds the frame count it is saved at, the one a continue of it counts as
// saved from; the game's own mark of the last save moves only once a bundle is stored.
TEST_F(SavedWorld, TheEngineRecordHoldsTheCountItIsSavedAt) {
    Engine::state().NewVersion = 120;
    Engine::state().NewVersionSaved = 40;
    const std::string bundle = WriteAll();
    EXPECT_EQ(Engine::state().NewVersionSaved, 40);
    FreshPier();
    UseBundle(bundle);
    const auto engine = Split(Record("Engine.txt"), "\r\n");
    ASSERT_GT(engine.size(), 21u);
    EXPECT_EQ(engine[21], "N%120");
    ASSERT_EQ(Engine::LoadEngineState(), std::nullopt);
    EXPECT_EQ(Engine::state().NewVersionSaved, 120);
}

TEST_F(SavedWorld, EachRecordHasOneLinePerField) {
    PlayAFewSteps();
    UseBundle(WriteAll());
    const struct {
        const char* record;
        std::size_t lines;
    } cases[] = {
        // The engine keeps the item restriction and the families beyond its 141 fields, a
        // character the side its walk ends facing beyond its 29.
        {"Engine.txt", 144},         {"Inventario.txt", 22}, {"Items.txt", 76},
        {"MovieCharacters.txt", 30}, {"Scenes.txt", 20},     {"SceneGroups.txt", 2},
        {"SortRules.txt", 5},
    };
    for (const auto& c : cases) {
        const std::string text = Record(c.record);
        const auto objects = save::SplitSaveList(text);
        ASSERT_FALSE(objects.empty()) << c.record;
        for (std::string_view one : objects) {
            const auto lines = Split(std::string(one), "\r\n");
            EXPECT_EQ(lines.size(), c.lines + 1) << c.record;  // the empty piece after the last
            EXPECT_EQ(lines.back(), "") << c.record;
        }
    }
    // A rule in its first state; the two scene fields never set.
    EXPECT_EQ(save::WriteRecord(*Engine::world().SortRules.at(1), save::SyncSortRule).value(),
              "B%f\r\nB%t\r\nB%f\r\nB%t\r\nB%f\r\n");
    const auto pier = Split(std::string(save::SplitSaveList(Record("Scenes.txt"))[0]), "\r\n");
    EXPECT_EQ(pier[4], "U%");
    EXPECT_EQ(pier[17], "U%");
    const auto engine = Split(Record("Engine.txt"), "\r\n");
    EXPECT_EQ(engine[0].substr(0, 5), "A%U&#");     // the walking list, numbered from 1
    EXPECT_EQ(engine[104].substr(0, 6), "A%S&TO");  // the done actions, from 0
    EXPECT_EQ(engine[98], "U%");                    // no screen shows
}

TEST_F(SavedWorld, BrokenRecordsAreRefusedWithALogLine) {
    PlayAFewSteps();
    const std::string bundle = WriteAll();
    int cachedItem = 0;
    for (const auto& i : Engine::world().Items)
        if (i->BaseCached && !i->ZipBaseCache().empty()) cachedItem = i->SerialIndex;
    ASSERT_GT(cachedItem, 0);
    const int heroSerial = hero->SerialIndex;

    const struct {
        const char* record;
        int object;  // 1-based piece of a list record; 0 for a single record
        int line;    // 1-based field line; 0 to drop lines from there on
        std::string text;
        const char* why;
    } cases[] = {
        {"Engine.txt", 0, 70, "N%9999", "nFriends"},
        {"Engine.txt", 0, 79, "E%999", "no existe"},
        {"Engine.txt", 0, 79, "I%1", "no puede tener"},
        {"Engine.txt", 0, 79, "U%", "no hay escena actual"},
        {"Engine.txt", 0, 1, "A%U&#U&", "hueco"},
        {"Engine.txt", 0, 69, "N%1000000", "nActions"},
        {"Engine.txt", 0, 102, "A%S&x#S&y", "posición 0"},
        {"Engine.txt", 0, 2, "N%NaN", "GameFrameRate"},
        {"Engine.txt", 0, 51, "N%-3", "negativo"},
        {"Engine.txt", 0, 50, "", "falta el campo"},
        {"Engine.txt", 0, 144, "A%N&1#N&2#N&3#N&4#N&5#N&6#N&7#N&8#N&9#N&10#N&11#N&12", "familias"},
        {"Inventario.txt", 0, 10, "N%26", "BoxDragged"},
        {"Inventario.txt", 0, 22, "A%I&1#U&", "hueco"},
        {"Inventario.txt", 0, 15, "N%7", "nItems"},
        {"Inventario.txt", 0, 16, "N%25", "nBoxes"},
        {"Items.txt", 1, 18, "E%2", "Scene"},
        {"Items.txt", 1, 21, "S%Z", "Tipo"},
        {"Items.txt", 1, 5, "N%40", "nMessages"},
        {"Items.txt", 1, 1, "A%I&100000", "no existe"},
        {"Items.txt", cachedItem, 47, "S%99;0;3", "grilla"},
        {"Items.txt", cachedItem, 47, "S%1;-2;3", "grilla"},
        {"Items.txt", cachedItem, 47, "S%1;2;0", "grilla"},
        {"MovieCharacters.txt", heroSerial, 12, "A%N&1", "fPath1"},
        {"MovieCharacters.txt", heroSerial, 12, "A%" + Repeat("N&1#", 100000) + "N&1", "fPath1"},
        {"MovieCharacters.txt", heroSerial, 13, "A%" + Repeat("#", 100000), "no puede tener"},
        {"MovieCharacters.txt", heroSerial, 5, "N%4000", "curWalking"},
        {"MovieCharacters.txt", heroSerial, 2, "T%1", "no puede tener"},
        {"Scenes.txt", 3, 15, "N%3", "nCols"},
        {"Scenes.txt", 3, 7, "A%T&1", "posición 0"},
        {"Scenes.txt", 3, 6, "N%12", "nEventTasks"},
        {"SceneGroups.txt", 1, 1, "S%CUARTO_NADA", "no tiene la escena"},
        {"SortRules.txt", 1, 1, "N%1", "no puede tener"},
        {"WalkingMovieCharacters.txt", 0, -1, "99#@&", "no hay personaje"},
        {"WalkingMovieCharacters.txt", 0, -1, "#@&", "no hay personaje"},
        {"WalkingMovieCharacters.txt", 0, -1, "", "no es la lista"},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.record) + " " + std::to_string(c.object) + ":" +
                                  std::to_string(c.line) + " " + c.text;
        UseBundle(bundle);
        std::string text = Record(c.record);
        if (c.line < 0) {
            text = c.text;  // the whole record
        } else {
            std::vector<std::string> objects =
                c.object ? Split(text, std::string(save::SaveSeparator)) : std::vector{text};
            std::string& one = objects[c.object ? c.object - 1 : 0];
            std::vector<std::string> lines = Split(one, "\r\n");
            if (c.text.empty())
                lines.resize(static_cast<std::size_t>(c.line));
            else
                lines[static_cast<std::size_t>(c.line - 1)] = c.text;
            one = Join(lines, "\r\n");
            text = c.object ? Join(objects, std::string(save::SaveSeparator)) : objects[0];
        }
        // The bundle with that record in place of the written one.
        const std::string head =
            std::string(save::SlotFileSeparator) + c.record + std::string(save::SlotNameSeparator);
        std::string broken = bundle;
        const std::size_t at = broken.find(head) + head.size();
        broken.replace(at, Record(c.record).size(), text);
        UseBundle(broken);

        log.clear();
        std::optional<int> result;
        for (const auto& r : kRecords)
            if (std::string(r.name) == c.record) result = r.read();
        EXPECT_EQ(result, 2) << label;
        ASSERT_FALSE(log.empty()) << label;
        EXPECT_NE(log.back().find(std::string("No se puede cargar ") + c.record), std::string::npos)
            << label << ": " << log.back();
        EXPECT_NE(log.back().find(c.why), std::string::npos) << label << ": " << log.back();
        // Lists read from the broken record hold only registered objects.
        for (const objItem* i : Engine::ui().Inventario.Items) ASSERT_NE(i, nullptr) << label;
        for (const auto* w : Engine::world().WalkingMovieCharacters) ASSERT_NE(w, nullptr);
    }
    // A record the bundle lacks.
    UseBundle("");
    for (const auto& r : kRecords) EXPECT_EQ(r.read(), 2) << r.name;
}

}  // namespace
