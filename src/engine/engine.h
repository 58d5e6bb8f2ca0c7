// The engine: the operations every subsystem calls, kept as one class of static members, and
// the way to the state of the running session, which each subsystem keeps in a struct of its
// own (engine, world, tasks, interface, saves). The operations live in the files of the
// subsystem that owns them (the main loop here, storage and settings in save/).
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "game/context.h"
#include "runtime/clip.h"
#include "runtime/sound.h"
#include "runtime/value.h"
#include "save/save_state.h"
#include "tasks/tasks_state.h"
#include "ui/interface_state.h"
#include "world/world_state.h"

namespace rt {
class Stage;
}

class objScene;
class objItem;
class objFriend;
class objTask;
class objBlockAdmin;
class objMovieCharacter;
class objFrasePool;
class objHint;
class objSceneGroup;
class objCustomData;
class objMinigame;

class Engine {
public:
    Engine() = delete;

    // ---- Game state ----
    static constexpr int STATE_LOADING = EngineState::STATE_LOADING;
    static constexpr int STATE_PLAYING = EngineState::STATE_PLAYING;
    static constexpr int STATE_PAUSED = EngineState::STATE_PAUSED;

    // ---- The state of the running session, by subsystem ----
    static EngineState& state();
    static WorldState& world();
    static TasksState& tasks();
    static InterfaceState& ui();
    static SaveState& saves();
    // The host, the stage, the main timeline and its configuration.
    static game::Context& ctx();

    // ---- The game frame's start button and loader ----
    // Setting the start button hides it and wires its click; setting the loader empties its bar.
    static void SetStartButton(const std::shared_ptr<rt::Clip>& button);
    // The test panel's frame rate: the rate of play and the stage's.
    static void SetFrameRate(double rate);
    static void SetStageLoader(const std::shared_ptr<rt::Clip>& loader);
    static void OnStartButtonClick(rt::Event&);

    // ---- Languages ----
    static void AddLanguage(const std::string& name, const std::string& letter, int number,
                            const std::string& code);
    static objLanguage* FindLanguage(const std::string& name);
    static void InitLanguages();
    static void SetCurrentLanguage();

    // ---- Dynamic variables and expressions ----
    static void SetDynamicVar(const rt::Value& name, const rt::Value& value);
    static std::optional<int> FindDynamicVar(const std::string& name);
    static std::optional<std::string> GetDynamicVar(const std::string& name,
                                                    objTask* task = nullptr, bool warn = true);
    static rt::Value EvalExpression(const rt::Value& value, objTask* task = nullptr);
    static std::string DotsToSlashes(const std::string& text);

    // ---- Utilities ----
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
    static void OnEnterFrame(rt::Event&);
    static void OnExitFrame(rt::Event&);
    static void OnEnterFrame2(rt::Event&);
    static void OnExitFrame2(rt::Event&);
    static void StorageTestAnswer(int result);
    static void AutoSaveSetupCallBack(int result);
    static void stopAll(rt::DisplayObject* container);

    // ---- Storage, settings and the saved game ----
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
    // A room's music, looped: no channel while its file is not in (the page fetches the
    // prologue's music after the files play needs), and it starts once the file came, if play
    // still wants it then.
    static std::shared_ptr<rt::SoundChannel> PlaySceneMusic(const std::string& name);
    static void SetMasterVolume(double volume);
    // Effects that no task plays (engine/sound_effects.cpp): a library sound once, as an
    // effect; the inventory's pop; the art's frame sounds and the click of a press on a button
    // of the interface, heard from the stage.
    static void PlayEffect(const std::string& name);
    static void PlayPickUpSound();
    static void HookStageSounds(rt::Stage& stage);

    // ---- Registries of the world ----
    // Registers a scene (nothing, with a log line, for a missing clip or a second id; a clip of
    // more than one frame also stops the engine).
    static objScene* AddScene(const std::string& id, const std::shared_ptr<rt::Clip>& clip,
                              const std::string& ambientSound);
    static objScene* FindScene(const std::string& id);
    static objScene* FindSceneByMovieName(const std::string& name);
    static std::string SceneMovieName(const std::string& id);
    // An item of the current scene, on a clip, on the current scene clip's child of that
    // name, or on none. Nothing when the scene already has an item of that clip or id.
    static objItem* AddItem(const std::shared_ptr<rt::Clip>& clip, const std::string& id,
                            const std::string& kind,
                            const std::optional<std::string>& caption = std::nullopt,
                            bool hideAllParts = false);
    static objItem* AddItem(const std::string& clipName, const std::string& id,
                            const std::string& kind,
                            const std::optional<std::string>& caption = std::nullopt,
                            bool hideAllParts = false);
    static objItem* FindItem(const std::string& id, objTask* task = nullptr);
    static void BuildItemIndex();
    static int FindItemIndex(const std::string& id);
    static void AddMovieCharacter(objItem* item);
    static objMovieCharacter* FindMovieCharacter(const std::string& movieName);
    static void SyncItemParts(rt::Clip* clip);
    static void SyncFrame(rt::DisplayObject* part, rt::Clip* graph);
    static void AddDisfrazItem(objItem* item);
    static void AddDisfrazCharacter(objMovieCharacter* character);
    static void AddTerrainMap(const std::string& id, const std::vector<int>& walk,
                              const std::vector<int>& terrain);

    // ---- Dialog blocks, phrase pools and hints (the room scripts' calls) ----
    // The dialog block administrator; made on demand when the main loop has not made it yet.
    static objBlockAdmin* BlockAdmin();
    // The pool of that name, made empty when there is none.
    static objFrasePool* GetFrasePool(const std::string& name);
    static objFrasePool* FindFrasePool(const std::string& name);
    // A hint; the first one makes the hint manager.
    static objHint* AddHint(const std::string& id, const std::string& textSpanish,
                            const std::string& textOther, const std::string& action,
                            const std::string& action2 = "");

    // ---- The staged loader's pieces ----
    static void InitDialogWindow(const std::shared_ptr<rt::Clip>& window);
    static void RunRoomScripts();
    static void RunRoomAnswers();
    static void RunRoomContinues();
    static void RecordInitialFrames();
    static void CollectEventScenes();
    static void InitSceneBatch();
    static void StartDisfraces();
    static void InitInventoryBoxes();
    static void PrepareItems();
    static void PrepareItemsBatch();
    static std::optional<int> FinishItemsSetup();
    static void InitPopUp(rt::Clip* balloon);
    static void InitDialogOptions();
    static void SetRootVolume(double volume);
    static void AddMouseListeners();
    static void RemoveMouseListeners();
    // Grows the loader bar by `units` steps, never past its full width.
    static void GrowLoaderBar(double units);

    // ---- Task screens (src/ui/screen_open.cpp) ----
    // Opens the screen the task names at its label over the room; a screen still shown is
    // closed first and its task finished.
    static void ShowScreen(objTask* task);
    // What finishing a screen task does: the screen and its backdrop hidden, the room resumed,
    // the bar and the cursor back.
    static void CloseScreenOfTask(objTask& task);

    // ---- Verb menus ----
    // The scene's verb menu (look, use, talk) and the inventory's menu of up to four entries,
    // opened at the pointer for the task that waits for the player's choice.
    static void ShowMenuScene(objItem* target, objTask* task);
    static void ShowMenuInv(objFriend* flow, objTask* task);
    static void InitVerbIcon(rt::DisplayObject* icon);
    static void InitInvMenuOption(rt::Clip* entry, int overFrame, int outFrame, int number);
    static void OnVerbClick(rt::Event& e);
    static void OnInvMenuOptionClick(rt::Event& e);
    // The way a character must face to look at the target: FRONT, BACK, LEFT or RIGHT.
    static std::string GetFacing(const rt::DisplayObject* character, const objItem* target);
    // The same towards a clip: its bounds are what the character looks at.
    static std::string GetFacing(const rt::DisplayObject* character, const rt::DisplayObject* box);
    // Keeps a menu 5 px inside the stage's left, right and bottom edges.
    static void ClampMenuToStage(rt::DisplayObject* menu);

    // ---- Done actions ----
    static void AddAction(const std::string& name);
    static void RemoveAction(const std::string& name);
    static bool HaveAction(const std::string& name);

    // ---- Start and end of play ----
    static void StartGame();
    static void FinishGame(bool stopSounds = true);
    static void ComputeScoreCheck();
    static void ResetInputBlocks(bool value);

    // ---- Scene groups (world/scene_group.cpp) ----
    static void AddSceneToGroup(const std::string& group, const std::string& scene,
                                const std::string& characterMovie);
    static objSceneGroup* FindSceneGroup(const std::string& id);
    static objSceneGroup* FindGroupOfCharacterScene(const std::string& character,
                                                    const std::string& scene);
    static objSceneGroup* FindGroupOfCharacter(const std::string& character);
    static objSceneGroup* FindGroupOfScene(const std::string& scene);
    // By the current scene's active character, or without one by the group last used.
    static objSceneGroup* FindGroupOfCurrentCharacter(const std::string& scene);
    // The group's current scene; nothing, with a log line, for a group that does not exist.
    static std::optional<std::string> GetGroupScene(const std::string& id);
    static void ApplySceneGroups();

    // ---- Text balloons, captions and text panels (src/ui/balloons.cpp, panels.cpp) ----
    // Shows a text beside an anchor in balloon 1, or balloon 2 for a free flow's text. 0 when
    // the balloon holds a task's text (source TEXT) and the source is another; nothing else.
    static std::optional<int> ShowPopUp(const rt::Value& text, rt::DisplayObject* anchor,
                                        const std::string& source, const std::string& kind = "",
                                        objTask* task = nullptr,
                                        std::optional<bool> rounded = std::nullopt,
                                        bool second = false, const std::string& alignment = "");
    // Hides a balloon unless it holds a task's text and the tag is not TEXT (then 0).
    static std::optional<int> HidePopUp(const std::string& tag = "", bool second = false);
    static void ClosePopUp(bool second = false);
    static void ClampPopUpToStage(rt::DisplayObject* balloon);
    // Left, top, right and bottom of the clip in the root's space.
    static rt::Rect GetVisibleBounds(const rt::DisplayObject* clip);
    // The caption of what is under the pointer: a box of the bar, else the topmost room item.
    static void RefreshCaption(bool skip = false, bool force = false);
    // Opens a text task's balloon (or, without a task, a plain text) and starts its reading time.
    static void ShowPanel(objTask* task, const std::string& text = "",
                          std::optional<bool> rounded = std::nullopt);
    // The frames a text stays: 50 + its length times 0.9, 1.4 or 2.2 by the reading time.
    static int GetTextDelay(const std::string& text);

    // ---- The test panel of a test build (src/engine/test_panel.cpp) ----
    // Draws the current scene's walk grid over it (cells only in test mode or with force).
    static void ShowMap(bool force = false);
    static void HideMap();
    // While the overlay shows, it follows the player into the new current scene.
    static void RefreshMapAfterSceneChange();
    // The engine set-up's share: the panel's buttons shown, hidden and wired.
    static void SetupTestButtons();
    static void AddTestButtonListeners();
    // The done actions as the panel lists them: "1.NAME" lines.
    static std::string ShownActionsList();
    static void OnShowMapClick(rt::Event&);
    static void OnShowVisClick(rt::Event&);
    static void OnShowAuxClick(rt::Event&);
    static void OnShowActionsClick(rt::Event&);
    static void OnFPS1Click(rt::Event&);
    static void OnAbortFlowClick(rt::Event&);
    static void OnFastTestingClick(rt::Event&);
    static void OnNormalTestingClick(rt::Event&);
    static void OnFastPanelClick(rt::Event&);
    static void OnNormalPanelClick(rt::Event&);
    static void OnPauseGameClick(rt::Event&);

    // ---- Timer buttons, skip-intro (their subsystems fill these in) ----
    static void onSkipIntroClick(rt::Event&);
    static void ShowSkipIntro();
    static void HideSkipIntro();

    // ---- Input (filled in with the mouse and keyboard) ----
    static void OnKeyDown(rt::Event&);
    // The press handler of the main timeline: cuts a text short, then lets the inventory drop
    // or close its menus. The inventory's box press calls it without an event.
    static void OnMouseDown(rt::Event* e);
    static void OnMouseUp(rt::Event& e);
    static void FinishPanelTask(bool finishFlow);
    static void FinishPanelTaskFreeFlow(bool finishFlow);
    static void OnSetupGameMouseDown(rt::Event&);

    // ---- Set-up, pause and stop ----
    static void SetupEngine();
    // The set-up once the "game" group of files is in (at once when it is); meanwhile the
    // stage loader's bar shows the fetch.
    static void SetupWhenGameFilesLoaded();
    // Starts fetching the game frame's files (a request already made is not made again).
    static void PrefetchGameFiles();
    // Whether the game frame's own interface art is in (asking for it when it is not), and
    // `enter` run once it is: at once, or at the first frame after it came.
    static bool GameFrameFilesLoaded();
    static void WhenGameFrameFilesLoaded(std::function<void()> enter);
    // Whether a room's files are in, so that it may be entered (asking for them when not);
    // the loading screen and the stage loader's bar over the stage while a change waits.
    static bool RoomFilesLoaded(const std::string& sceneId);
    static void ShowRoomFilesWait(bool on);
    // Whether the other regions' files are still on their way (never on a host without groups).
    static bool LaterFilesPending();
    // A room built before its art came stands as an empty clip: a task that would touch one
    // waits (true), the loading screen up, and once the files are in the game is built again
    // with every room and continued from where it stood (ContinueWithEveryRoom).
    static bool HoldForPendingRoom(objTask& task);
    static void WaitForRoomArt(const objScene& room, const std::string& taskId);
    static void ContinueWithEveryRoom();
    // Each frame while a task waits for a room's art: the bar, and the new build once it came.
    static void CheckPendingRooms();
    // The mark for the next load of the page to continue the saved game at once, and whether
    // this load found it (it is used up).
    static bool MarkContinueAtOnce();
    static bool TakeContinueAtOnce();
    static void LoadStep();
    static void StopEngine();
    static void PollBackPressed();
    static void ProcessBackPressed();
    // The pause controller: 0 the loop goes on, 1 it used the frame, 2 a save failed.
    static std::optional<int> ControlBackPressedMobile();
    static void HandleBackPressed();
    static void RestartGame();
    // Opens the pause menu's pause form and freezes the game (the pause controller's first
    // step; the test pause button also calls it).
    static void PauseGame();
    // Writes the saved game: nothing on success, 2 on failure.
    static std::optional<int> SaveGame(const std::string& slot);
    // -2 when refreshing the scenes' item rectangles failed.
    static std::optional<int> BeginPlay();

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
    // The given character's parts, else the given item's, else every disguised item and
    // character whose clip is animating (all of them when forced). The label names the
    // occasion only.
    static void ProcessDisfraces(const std::string& label, bool force = false,
                                 objMovieCharacter* character = nullptr, objItem* item = nullptr);
    static void RefreshSceneCharacterDisfraces();
    static void RefreshSceneDisfraces();
    // The dialogs' condition test on the done actions ("" holds).
    static bool CheckConditions(const std::string& text);
    static void ProcessVisibility();
    static void ProcessMinigames();
    // Custom data records and minigames of the room clips.
    static objCustomData* AddCustomData(const std::string& name);
    // The place (from 1) of the first record of that name; nothing, logged, when there is none.
    static std::optional<int> FindCustomData(const std::string& name);
    static objMinigame* AddMinigame(const std::string& name, const std::shared_ptr<rt::Clip>& clip);
    static objMinigame* FindMinigame(const std::string& name);
    static void PauseMinigames();
    static void RestartMinigames();
    static void ResetMinigames();
    static void RefreshSetupButton();
    // The request task's step after the save it asked for (src/engine/ads.cpp).
    static void ProcessRequestAdAfterSave(objTask* task);

    // ---- Advertisement breaks of an installed build (src/engine/ads.cpp) ----
    // Both switches on: the installed build with advertisements.
    static bool AdsOn();
    static double LastAdShowedPassedSeconds();
    // At least SecondsBetweenAds since the last one (twice that before the first one).
    static bool AdDue();
    static void RequestMidRollAd();
    static bool IsAdReady();
    static void DestroyAd();
    // False when there is no wrapper to show it.
    static bool ShowMidRollAd();
    // The end of every break: the waiting tasks finish and the game goes on.
    static void ResumeGameAfterAd();
    static void ShowAdBackground();
    static void HideAdBackground();
    static void StartAdTimeout();
    static void StopAdTimeout();
    static void TimerAdcompleteHandler();
    // One unit of the walk-grid build; true when it used up the frame.
    static bool BuildTerrainStep();
    // The saved game (single slot): nothing on success, 2 on failure.
    static std::optional<int> LoadGame(const std::string& slot);
    static void AbortLoadAndExit();
    static void GlobalSaveFinishGame();
    // Tells the player, in a balloon, that the game could not be saved.
    static void ShowSaveFailedNotice();

    // ---- The saved game's bundle (src/save/bundle.cpp) ----
    static void ClearSaveBuffer();
    // False when the record cannot be stored in the bundle (its name or text holds a separator).
    static bool WriteSaveRecord(const std::string& name, const std::string& text);
    // False when storage refused the bundle.
    static bool CommitSaveBuffer();
    static void ReadSaveBuffer();
    static void ParseSaveBuffer();
    static std::optional<std::string> GetSaveRecord(const std::string& name);
    static std::optional<std::string> ReadSaveRecord(const std::string& name);

    // ---- Display-tree, clip, mask, dynamic-property and walk-grid records (src/save/) ----
    static std::optional<int> SaveScenesState();
    static std::optional<int> SaveSceneState(objScene* scene, int n);
    static std::optional<int> SavePlayingMovies();
    static void SaveMasks();
    static void SaveScenesDynVars();
    static void SaveSceneDynVars(objScene* scene, int n);
    static void SaveTerrains();
    // Readers: nothing on success, 2 when the saved game does not fit this game (logged).
    static std::optional<int> LoadScenesState();
    static std::optional<int> LoadSceneState(objScene* scene, int n);
    static std::optional<int> LoadPlayingMovies();
    static std::optional<int> LoadMasks();
    static std::optional<int> LoadScenesDynVars();
    static std::optional<int> LoadSceneDynVars(objScene* scene, int n);
    static std::optional<int> LoadTerrains();
    static void ReloadMapTerrains();

    // ---- Clip paths (src/save/clip_paths.cpp) ----
    static std::string GetMoviePath(rt::DisplayObject* clip);
    static std::string GetMovieSignature(rt::DisplayObject* clip);
    static rt::DisplayObject* FindChildBySignature(rt::DisplayObject* parent,
                                                   const std::string& signature);
    static rt::DisplayObject* GetMovieByPath(rt::DisplayObject* start, const std::string& path);
    static rt::DisplayObject* GetMovieByDotPath(rt::DisplayObject* start, const std::string& path);
    // The dotted path from the root's child down; "U" for the root or a clip off the tree.
    static std::string GetMovieFullName(rt::DisplayObject* clip);

    // ---- Object records of the bundle (src/save/engine_records.cpp, world_records.cpp,
    //      flow_records.cpp): each reader returns nothing, or 2 with the reason logged ----
    static std::optional<int> SaveEngineState();
    static std::optional<int> LoadEngineState();
    static std::optional<int> SaveInventory();
    static std::optional<int> LoadInventory();
    static std::optional<int> SaveSceneGroups();
    static std::optional<int> LoadSceneGroups();
    static std::optional<int> SaveItems();
    static std::optional<int> LoadItems();
    static std::optional<int> SaveMovieCharacters();
    static std::optional<int> LoadMovieCharacters();
    static std::optional<int> SaveWalkingCharacters();
    static std::optional<int> LoadWalkingCharacters();
    static std::optional<int> SaveScenes();
    static std::optional<int> LoadScenes();
    static std::optional<int> SaveSortRules();
    static std::optional<int> LoadSortRules();
    static std::optional<int> SaveFriends();
    static std::optional<int> LoadFriends();
    static std::optional<int> SaveTasks();
    static std::optional<int> LoadTasks();
    static std::optional<int> SaveVoices();
    static std::optional<int> LoadVoices();
    static std::optional<int> SaveBlockAdmin();
    static std::optional<int> LoadBlockAdmin();
    static std::optional<int> SaveBlocks();
    static std::optional<int> LoadBlocks();
    static std::optional<int> SaveMinigames();
    static std::optional<int> LoadMinigames();
    static std::optional<int> SaveMinigameStates();
    static std::optional<int> LoadMinigameStates();
    static std::optional<int> SaveCustomData();
    static std::optional<int> LoadCustomData();
    static std::optional<int> SaveXFiles();
    static std::optional<int> LoadXFiles();

    // ---- Restoring the interface after the records ----
    static void RestorePopUps();
    // Redraws a balloon as its layout record says (text, size, style, place), without showing it.
    static void LoadPopup(bool second, const InterfaceState::PopUpLayout& layout);
    static void RestoreSkipIntro();
    static void RestoreItemMouseEvents();
    static void RestoreDialogWindow();
    static void RestoreVerbMenus();
    static void RestoreTimers();
};
