// The state of storage, the player's options and the saved game. One instance lives in the game
// session; its defaults are written here once.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/none.h"

// The answer of a storage test: 0 stored, -1 failed, -2 asking the player, -3 no storage;
// nothing for an answer the storage does not know.
using StorageAnswer = std::optional<int>;
using StorageCallback = std::function<void(int)>;

struct SaveState {
    // ---- Storage ----
    bool LocalStorageEnabled = false;
    bool StorageTestPending = false;
    std::optional<int> StorageTestResult;
    StorageCallback StorageTestCallback;
    std::string SaveFolder;
    bool LogBackupPending = true;

    // ---- Autosave ----
    bool AutoSave = true;
    bool AutoSaveAvailable = true;
    bool AutoSaving = false;
    double LastSaveTime = game::kNoNumber;  // set when play begins
    double SecondsSinceSave = game::kNoNumber;
    double SecondsAutoSave = 300;
    double AutoSaveToleranciaSeconds = 60;
    bool ForceAutoSaveAd = false;

    // ---- The saved game (one slot) ----
    int nSavedGames = 0;
    // Not read yet: kNoNumber; read and absent: -1.
    double SavedGameVersion = game::kNoNumber;
    std::string SlotBuffer;
    std::string PlayerSlotName = "Player1";
    // The bundle read back, cut in its records (position 0 is the empty piece before the first).
    std::vector<std::string> SlotNames;
    std::vector<std::string> SlotValues;
    int nSlotRecords = 0;
    // While a saved game is read: for each kind it names (save/saved_names.h), this game's number
    // of the object each saved number names (0: none); a kind it does not name is absent.
    std::map<char, std::vector<int>> SavedSerials;
    // A save that could not be written, for the player's notice.
    bool LastSaveFailed = false;

    // ---- The player's options ----
    bool AmbientMusic = true;
    bool SoundEffects = true;
    int ReadingTime = 1;
};
