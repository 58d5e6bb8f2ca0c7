// The engine: the state of the whole run and the operations every subsystem calls, kept as
// one class of static members. Its operations live in the files of the subsystem that owns
// them (the main loop here, storage and settings in save/, languages and utilities in shell/).
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/sound.h"
#include "runtime/value.h"

class objScene;
class objItem;
class objFriend;
class objTask;
class objBlockAdmin;

// One registered language.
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
};

// The answer of a storage test: 0 stored, -1 failed, -2 asking the player, -3 no storage;
// nothing for an answer the storage does not know.
using StorageAnswer = std::optional<int>;
using StorageCallback = std::function<void(int)>;

class Engine {
public:
    Engine() = delete;

    // ---- Game state ----
    static constexpr int STATE_LOADING = 100;
    static constexpr int STATE_PLAYING = 101;
    static constexpr int STATE_PAUSED = 102;
    static inline int GameState = STATE_LOADING;
    static inline bool GameOver = false;
    static inline bool Started = false;
    static inline bool ContinueSavedGame = false;
    static inline bool LoadingGame = false;
    static inline bool TerrainReady = false;

    // ---- Current objects (filled by the world and task subsystems) ----
    static inline objScene* curScene = nullptr;
    static inline objFriend* curFlowFriend = nullptr;
    static inline objFriend* FriendToLunch = nullptr;
    static inline int curFramesDelay = 0;
    static inline int TotalFramesDelay = 0;
    static inline std::string StartSceneName;
    static inline objTask* NullTask = nullptr;
    static inline objBlockAdmin* BlockAdmin = nullptr;
    static inline std::shared_ptr<rt::Clip> DialogWindow;
    static inline std::shared_ptr<rt::Clip> StartButtonMovie;
    static inline std::shared_ptr<rt::Clip> StageLoaderMovie;
    static inline double LoaderBarWidth = NAN;
    // Setting the start button hides it and wires its click; setting the loader empties its bar.
    static void SetStartButton(const std::shared_ptr<rt::Clip>& button);
    // The test panel's frame rate: the rate of play and the stage's.
    static void SetFrameRate(double rate);
    static void SetStageLoader(const std::shared_ptr<rt::Clip>& loader);
    static void OnStartButtonClick(rt::Event&);
    static inline int nScenes = 0;

    // ---- Languages ----
    static inline std::vector<std::shared_ptr<objLanguage>> Languages{nullptr};  // from 1
    static inline int nLanguages = 0;
    static inline int LanguageIndex = 0;
    static inline std::string curLanguageLetter;
    static void AddLanguage(const std::string& name, const std::string& letter, int number,
                            const std::string& code);
    static objLanguage* FindLanguage(const std::string& name);
    static void InitLanguages();
    static void SetCurrentLanguage();

    // ---- Dynamic variables and expressions ----
    static inline std::vector<std::string> DynamicVars{""};       // from 1
    static inline std::vector<std::string> DynamicVarsValue{""};  // from 1
    static inline int nDynamicVars = 0;
    static void SetDynamicVar(const rt::Value& name, const rt::Value& value);
    static std::optional<int> FindDynamicVar(const std::string& name);
    static std::optional<std::string> GetDynamicVar(const std::string& name,
                                                    objTask* task = nullptr, bool warn = true);
    static rt::Value EvalExpression(const rt::Value& value, objTask* task = nullptr);
    static std::string DotsToSlashes(const std::string& text);

    // ---- Utilities ----
    static inline std::vector<std::string> LabelFrameKeys{""};  // from 1
    static inline std::vector<double> LabelFrames{0};
    static inline int nLabelFrames = 0;
    // Nothing for an operator the comparison does not know.
    static std::optional<bool> CompareValues(const rt::Value& left, const std::string& op,
                                             const rt::Value& right);
    static std::string ReplaceAll(const std::string& text, const std::string& searched,
                                  const std::string& replacement);
    static void AddLabelFrame(const std::string& parent, const std::string& clip,
                              const std::string& label, const rt::Value& frame);
    static double GetLabelFrame(const std::string& parent, const std::string& clip,
                                const std::string& label);
    static bool HasFrameLabel(const rt::Clip* clip, const std::string& name);
    static std::string RandomDigits(int length, bool noRepeats, bool fromZero);
    static std::string ToCamelCase(const std::string& text);
    static std::string Capitalize(const std::string& word);
    static bool InList(const std::string& list, const std::string& value);

    // ---- Main loop and frame counting ----
    static inline bool CanProcessExitFrame = false;
    static inline bool CanProcessExitFrame3 = false;
    static inline bool ProcessingExitFrame = false;
    static inline bool CreateBlockAdminPending = true;
    static inline int NewVersion = 0;
    static inline int NewVersionSaved = 0;
    static inline int NewVersion2 = 0;
    static inline double GameFrameRate = NAN;  // none until SetupEngine
    static inline int DelayFramesFactor = 15;
    static inline double HiddenSceneY = -3000;
    static inline int TerrainSceneIndex = 1;
    static inline int LastMouseUpFrame = 0;
    static inline bool JustProcessMiniGames = false;
    static inline bool CheckVisibilityEnterFrame = false;
    static inline bool ProcessScoreTimer = true;
    static inline bool TimerRunning = false;
    static inline int nFreeFlows = 0;
    static inline objTask* DialogTask = nullptr;
    static inline objTask* PanelTask = nullptr;
    static inline objTask* PanelTaskFreeFlow = nullptr;
    static inline objTask* RequestAdTask = nullptr;
    static inline int curDelay = 0, curDelayTexto = 0;
    static inline int curDelayFreeFlow = 0, curDelayTextoFreeFlow = 0;
    static void OnEnterFrame(rt::Event&);
    static void OnExitFrame(rt::Event&);
    static void OnEnterFrame2(rt::Event&);
    static void OnExitFrame2(rt::Event&);
    static void StorageTestAnswer(int result);
    static void AutoSaveSetupCallBack(int result);
    static void stopAll(rt::DisplayObject* container);

    // ---- Loader (the staged loader fills these in) ----
    static inline int LoadSteps = 13;
    static inline int LoadStepIndex = 1;
    static inline bool ScriptError = false;
    static inline bool AnyItemAdded = false;

    // ---- Engine-wide switches ----
    static inline bool IsMobile = false;
    static inline bool SceneFadeEnabled = true;
    static inline bool UseStoredTerrain = true;
    static inline bool IgnoreTerrain = false;
    static inline bool FacebookShareEnabled = false;

    // ---- Storage, settings and the saved game ----
    static inline bool LocalStorageEnabled = false;
    static inline bool StorageTestPending = false;
    static inline std::optional<int> StorageTestResult;
    static inline StorageCallback StorageTestCallback;
    static inline bool AutoSave = true;
    static inline bool AutoSaveAvailable = true;
    static inline bool AutoSaving = false;
    static inline double LastSaveTime = NAN;  // not set before play
    static inline double SecondsSinceSave = NAN;
    static inline double SecondsAutoSave = 300;
    static inline double AutoSaveToleranciaSeconds = 60;
    static inline bool ForceAutoSaveAd = false;
    static inline int nSavedGames = 0;
    static inline double SavedGameVersion = NAN;  // unread; -1 when there is no version record
    static inline std::string SlotBuffer;
    static inline bool AmbientMusic = true;
    static inline bool SoundEffects = true;
    static inline int ReadingTime = 1;
    static inline double PrevVolume = NAN;  // the volume remembered by a pause
    static inline double DurationStart = NAN;
    static inline bool LogBackupPending = true;
    static inline std::string SaveFolder;
    static inline std::string PlayerSlotName = "Player1";
    // False when nothing could be written; true when stored or waiting for the player's answer.
    static bool WriteStorage(const std::string& record, const std::string& text);
    static std::string ReadStorage(const std::string& record);
    static StorageAnswer TestLocalStorage(StorageCallback callback);
    static StorageAnswer ClearTestStorage();
    static void InitStorage();
    static void GetSavedGames();
    static void DeleteSavedGame();
    static void SaveSettings();
    static void LoadSettings();
    static void SaveGameVersion();
    static void LoadGameVersion();
    static void SaveLog();
    static void StartDuration();
    static void LogDuration(const std::string& label);
    static double GetElapsedMs(double start);
    static void ResetShareAndSetup();

    // ---- Sound ----
    static inline bool AudioDetected = false;
    static inline std::shared_ptr<rt::SoundChannel> DetectAudioChannel;
    static inline std::shared_ptr<rt::SoundChannel> IntroMusicChannel;
    static inline bool IntroMusicPlaying = false;
    static inline std::shared_ptr<rt::SoundChannel> AmbientChannel;
    static inline bool PlayingSceneMusic = false;
    static inline std::string PrevAmbSound;
    // A negative loop count is "none given": once, from the start.
    static std::shared_ptr<rt::SoundChannel> PlaySound(const std::string& name, int loops = -1,
                                                       bool force = false, double startMs = 0,
                                                       bool effect = false);
    static void StopAllSounds();
    static void DetectAudio();
    static void PlayIntroMusic();
    static void StopIntroMusic();
    static void StopMusic();
    static void ResumeMusic();
    static void SetMasterVolume(double volume);

    // ---- Scene groups, timer buttons, skip-intro (their subsystems fill these in) ----
    static void AddSceneToGroup(const std::string& group, const std::string& scene,
                                const std::string& characterMovie);
    static inline objTask* TimerTask = nullptr;
    static void onSkipIntroClick(rt::Event&);

    // ---- Input blocks ----
    static inline bool MouseBlocked = false;
    static inline bool MouseDisabled = false;
    static inline bool WalkBlocked = false;
    static inline bool DialogsLocked = false;

    // ---- Input (the input Part fills these in) ----
    static void OnKeyDown(rt::Event&);
    static void OnSetupGameMouseDown(rt::Event&);

    // ---- Set-up, pause and stop (the loader, pause and end Parts fill these in) ----
    static void SetupEngine();
    static void LoadStep();
    static void StopEngine();
    static void PollBackPressed();
    static void ProcessBackPressed();
    // The pause controller: 0 the loop goes on, 1 it used the frame, 2 a save failed.
    static std::optional<int> ControlBackPressedMobile();
    static void HandleBackPressed();
    static void BeginPlay();

    // ---- Per-frame steps of play (each subsystem fills its own in) ----
    static void CreateBlockAdmin();
    static void QuitDialog();
    static void TimerTick();
    static void ProcessWalkingCharacters();
    static void ProcessInventory();
    static void ProcessTasks();
    static void ProcessDialogs();
    static void ProcessPanelDelay();
    static void ProcessHints();
    static void UpdateHeads();
    static void ProcessDisfraces(const std::string& label, bool force = false);
    static void ProcessVisibility();
    static void ProcessMinigames();
    static void RefreshSetupButton();
    static void ProcessRequestAdAfterSave(objTask* task);
    // One unit of the walk-grid build; true when it used up the frame.
    static bool BuildTerrainStep();
    // The saved game (single slot): nothing on success, 2 on failure.
    static std::optional<int> LoadGame(const std::string& slot);
    static void AbortLoadAndExit();

    // Back to the state of a fresh page: every field to its initial value.
    static void Reset();
};
