// The engine's own state: the game's phase, the main loop's counters, the languages, dynamic
// variables, sound channels and input blocks. One instance lives in the game session; a fresh
// session starts from these defaults, written here once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/none.h"
#include "game/registry.h"
#include "runtime/clip.h"
#include "runtime/sound.h"

// One registered language.
class objCustomData;
class objMinigame;

class objLanguage {
public:
    objLanguage(std::string name, std::string letter, int number, std::string isoCode)
        : Name(std::move(name)),
          Letter(std::move(letter)),
          Number(number),
          IsoCode(std::move(isoCode)) {}
    std::string Name;
    std::string Letter;
    int Number = 0;
    std::string IsoCode;
    int SerialIndex = 0;
};

struct EngineState {
    static constexpr int STATE_LOADING = 100;
    static constexpr int STATE_PLAYING = 101;
    static constexpr int STATE_PAUSED = 102;

    // ---- Phase of the run ----
    int GameState = STATE_LOADING;
    bool GameOver = false;
    bool Started = false;
    bool ContinueSavedGame = false;
    bool LoadingGame = false;
    bool PauseAll = false;         // a continued game resumes from a full pause
    uint64_t PickUpSoundTick = 0;  // the stage tick of the inventory's last pop

    // ---- The game frame's start button and loader ----
    std::shared_ptr<rt::Clip> StartButtonMovie;
    std::shared_ptr<rt::Clip> StageLoaderMovie;
    double LoaderBarWidth = game::kNoNumber;
    int LoadSteps = 13;
    int LoadStepIndex = 1;
    int ScenesPerBatch = 5;
    int SceneBatchIndex = 0;
    int nSceneBatches = 0;
    int ItemsPerBatch = 80;
    int ItemBatchIndex = 0;
    int nItemBatches = 0;
    double LoaderStep = game::kNoNumber;
    // Frames since the game frame's set-up, for the measures of the loader.
    int LoaderFrames = 0;
    // The rooms' later passes (rooms::AnswerLater), by scene id, in the order the room scripts
    // handed them over; the loader runs them once every room is built.
    struct RoomPass {
        std::string scene;
        void (*run)() = nullptr;
    };
    std::vector<RoomPass> RoomAnswers;
    // What the rooms bring in line once a saved game's records are read (rooms::OnContinue), in
    // the order the room scripts handed them over.
    std::vector<RoomPass> RoomContinues;
    // The end frames of the labels the rooms' flows play, by clip class (clips::DeriveEndFrames).
    std::map<std::string, std::vector<int>> ClipEndFrames;

    // ---- End of the game ----
    std::string FinalLabel;
    std::string FinalScene;
    double Puntaje = 0;
    int pais = 0;

    // ---- Done actions (numbered from 0) ----
    std::vector<std::string> Actions;
    // The game frame waits for the page to fetch its files before the set-up runs.
    bool WaitingForGameFiles = false;
    // A task waits for the art of a room built without it (Engine::HoldForPendingRoom), and
    // once the page is asked to load anew with every room, it waits for that.
    bool HeldForPendingRoom = false;
    bool RebuildRequested = false;
    int RebuildRetryFrames = 0;  // after a save refused, frames until it is tried again

    // ---- Languages (numbered from 1; their count is Languages.count()) ----
    game::Registry<objLanguage> Languages;
    int LanguageIndex = 0;
    std::string curLanguageLetter;

    // ---- Dynamic variables and label frames: parallel lists from 1 ----
    std::vector<std::string> DynamicVars{""};
    std::vector<std::string> DynamicVarsValue{""};
    int nDynamicVars = 0;
    std::vector<std::string> LabelFrameKeys{""};
    std::vector<double> LabelFrames{0};
    int nLabelFrames = 0;

    // ---- Main loop and frame counting ----
    bool CanProcessExitFrame = false;
    bool CanProcessExitFrame3 = false;
    bool ProcessingExitFrame = false;
    int NewVersion = 0;
    int NewVersionSaved = 0;
    int NewVersion2 = 0;
    double GameFrameRate = game::kNoNumber;  // set by SetupEngine

    // ---- Room clips in the frames and the saved games (from 1 in the saved numbering) ----
    std::vector<std::shared_ptr<objCustomData>> CustomDataList;
    std::vector<std::shared_ptr<objMinigame>> Minigames;
    int DelayFramesFactor = 15;
    int LastMouseUpFrame = 0;
    bool JustProcessMiniGames = false;
    bool ProcessScoreTimer = true;
    double DurationStart = game::kNoNumber;

    // ---- Engine-wide switches ----
    bool IsMobile = false;
    bool FacebookShareEnabled = false;

    // ---- The test panel of a test build ----
    bool MapVisible = false;          // the walk-grid overlay shows over the current scene
    bool FastTestingStarted = false;  // fast testing was switched on from the panel
    bool AbortFlowRequested = false;  // the panel asks to end the running main flow

    // ---- Advertisement breaks (an installed build with advertisements on) ----
    double AdTimeoutSeconds = 15;
    int AdTimeoutTimer = 0;  // the waiting one-shot timer's id; 0 when none waits
    bool AdTimedOut = false;
    double SecondsBetweenAds = 30;
    bool AdShownOnce = false;
    double LastAdShowedMiliseconds = 0;
    bool AdShowing = false;

    // ---- Sound ----
    bool AudioDetected = false;
    std::shared_ptr<rt::SoundChannel> DetectAudioChannel;
    std::shared_ptr<rt::SoundChannel> IntroMusicChannel;
    bool IntroMusicPlaying = false;
    std::shared_ptr<rt::SoundChannel> AmbientChannel;
    bool PlayingSceneMusic = false;
    std::string PrevAmbSound;
    double PrevVolume = game::kNoNumber;  // the volume remembered by a pause
    // The main timeline's own sound setting: the game's sound effects play at this volume
    // (0 while loading, 1 in play when the player has the effects on).
    double RootVolume = 1;

    // ---- Input blocks ----
    bool MouseBlocked = false;
    bool MouseDisabled = false;
    bool WalkBlocked = false;
    bool MenuSceneBlocked = false;
    bool InventoryBlocked = false;
    bool SceneDragBlocked = false;
    bool InventoryDragBlocked = false;
    std::string EnabledMenuItems, DisabledMenuItems, DraggableItems, NotDraggableItems;
    std::string EnabledSceneDragItems, DisabledSceneDragItems;
    std::string EnabledInventoryDragItems, DisabledInventoryDragItems;
    bool MouseStateCharacterMode = false;
    // A test switch: every text can be cut short by a press.
    bool FastPanel = false;
    // The pointer is over an item.
    bool SobreItem = false;
    std::string curWalkMode;
    bool MouseListenersOn = false;

    // ---- Pause and the pause menu ----
    bool BackPending = false;   // a request to open or close the menu waits
    bool BackPausing = false;   // the request being carried out opens the menu
    bool BackResuming = false;  // ... or closes it
    int BackStep = 0;           // step of a request before play (0, 1)
    bool BackPressed = false;   // the back key (Escape) was pressed
    int PauseStep = 0;          // step of the paused state in play (0 to 3)
    bool PauseButtonClicked = false;
    bool SaveRequested = false;  // a save from the menu or an autosave is due
    int SaveStep = 0;
    // Frames of every clip in the scenes at the pause and two frames later, in visiting order
    // (from 1); the clips that still moved in between, with their frame of the pause.
    std::vector<int> PauseFrames{0};
    std::vector<int> ResumeFrames{0};
    int nRecordedMovies = 0;
    // A save failed: the player is told once play goes on.
    bool SaveFailedNotice = false;
    // The countdowns of the root (mcTimer, mcTimer2) as the last pause found them.
    bool mcTimerVisible = false, mcTimerVisible2 = false;
    std::string mcTimerText, mcTimerText2;
    std::vector<std::weak_ptr<rt::Clip>> ChangedMovies{{}};
    std::vector<int> ChangedMoviesFrame{0};
    int nChangedMovies = 0;
    // The stage's rate when the options form opened before play: closing it restores it.
    double RateBeforeOptions = game::kNoNumber;
};
