// Tasks: one step of a flow, with its type, subtype and value keywords, the parents that must
// finish before it starts, its texts per language and the option fields of every task type,
// with their defaults written once here. The room scripts write the option fields directly and
// call the builder calls below; everything is made while loading and lives for the whole run.
// What each field does when the task runs is the business of its type's handler.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/sound.h"

class objItem;
class objScene;
class objFriend;

// One branch of a CONDITIONAL task.
class objCondition {
public:
    objCondition(std::string text, std::string taskName)
        : ConditionText(std::move(text)), TaskName(std::move(taskName)) {}
    std::string ConditionText;
    std::string TaskName;
    std::string ItemName, MovieName, MovieA, MovieB, CharacterName;
    double DeltaX = 20, DeltaY = 20;
    bool UseRealMouse = false;
};

// One entry of a MENU_INV task's menu; its label per language from 1.
class objMenuItem {
public:
    objMenuItem(const std::string& text, std::string taskName);
    std::string Text;
    std::string TaskName;
    std::vector<std::string> Messages{"", ""};
    int nMessages = 1;
    void AddTranslation(const std::string& text);
};

// The task types the scheduler and the finish treat apart, read once from Type when the task
// is made (the type never changes after).
enum class TaskKind : unsigned char {
    Other,
    Action,
    Scene,
    FacebookShare,
    XFilesText,
    Direction,
    Item,
    MenuScene,
    Walk,
    MenuInv,
    Screen,
    Talk,
    Movie,
    Text,
    CheckEvent,
    Sound,
    Watch,
    Null
};

class objTask {
public:
    objTask(std::string id, std::string type, std::string subtype, std::string value,
            objFriend* flow, const std::string& parent);

    // ---- Identity and structure ----
    std::string ID;
    std::string Type;
    std::string Subtype;
    std::string val;
    TaskKind Kind = TaskKind::Other;
    objFriend* Friend = nullptr;
    int SerialIndex = 0;
    std::vector<std::string> ParentNames;
    std::vector<objTask*> Parents;
    std::vector<std::string> FinishParentNames;
    std::vector<objTask*> FinishParents;
    int nParents() const { return static_cast<int>(ParentNames.size()); }
    int nFinishParents() const { return static_cast<int>(FinishParentNames.size()); }
    bool IsStartTask = false;
    std::string LaunchMode = "NORMAL";

    // ---- Run state ----
    int State = 0;
    int StartFrame = 0;
    int FramesAtEnd = 0;
    int WaitFramesAtEnd = 0;
    int curWaitFramesAtEnd = 0;
    bool pRefreshTerrain = false;
    int RefreshTerrainState = 1;  // 2 once a script set RefreshTerrain
    bool WaitTerrainUntilFinish = false;
    bool pCanStop = false;
    int CanStopState = 1;  // 2 once a script set CanStop
    bool RefreshTerrain() const { return pRefreshTerrain; }
    void SetRefreshTerrain(bool value) {
        pRefreshTerrain = value;
        RefreshTerrainState = 2;
    }
    bool CanStop() const { return pCanStop; }
    void SetCanStop(bool value) {
        pCanStop = value;
        CanStopState = 2;
    }

    // ---- Common targets, texts and options ----
    std::string ItemName;
    objItem* Item = nullptr;  // the item ItemName resolved to
    std::string CharacterName;
    std::string Position;
    std::string SceneName;
    std::string Expresion;
    std::string Orientation;
    std::vector<std::string> Messages{""};  // language n at n, from 1
    int nMessages = 0;
    std::string PanelText;
    std::vector<std::shared_ptr<objCondition>> Conditions;  // from 0
    std::vector<std::shared_ptr<objMenuItem>> MenuItems;    // from 1 in the saved numbering
    int nConditions() const { return static_cast<int>(Conditions.size()); }
    int nMenuItems() const { return static_cast<int>(MenuItems.size()); }
    bool UnblockMouseAtStart = false;
    bool BlockMouseAtStart = false;
    bool UnblockMouseAtEnd = false;
    bool BlockMouseAtEnd = false;
    bool UnlockInputAtStart = false;
    std::string ResetTaskAtStart, ResetTaskAtEnd;
    bool ProcessVisibility = true;
    bool KeepX = false, KeepY = false;
    bool LockX = false, LockY = false;

    // ---- Values the constructor copies from the value argument ----
    std::string CurActionName, InventoryOp, VisibleValue, FriendName;

    // ---- Sound ----
    std::string SoundName;
    int SoundLoops = 1;
    bool StopAllSounds = false;
    int SilentExtraFrames = 0;
    bool PlayingSound = false;
    std::string PlayingSoundID;
    double PlayingSoundPosition = 0;
    int StallCounter = 0;
    double LastSoundPosition = -1;

    // ---- Event watchers and countdowns (CHECK_EVENT) ----
    std::string EnableAction, DisableAction, PauseAction;
    bool AutoStart = false;
    bool OnlyInOwnScene = true;
    bool RestrictDuringFlows = false;
    std::string AllowedFlowsText, ExcludedFlowsText, ExcludedItemsText;
    std::vector<std::string> AllowedFlows, ExcludedFlows, ExcludedItems;
    std::string RequireAction, ForbidAction;
    std::string OrientMovie, OrientSign;
    std::string HitMovieName, HitSourceMovie, HitTargetMovie;
    bool HitByPoint = false;
    std::string FrameMovieName;
    int FirstFrame = 0, LastFrame = 0;
    std::string Family;
    std::string XValueMovieName;
    double XValue = 0;
    int TimerSeconds = 0;
    std::shared_ptr<rt::Clip> mcTimer;
    std::string OnTimerEnd;  // what the countdown does when it runs out
    std::string ActionsOnFire, ActionsOnFire2;
    bool LaunchAsFreeFlow = false;
    bool StopMainFlowOnly = false;
    objScene* ParentScene = nullptr;
    // Run state, saved with the game.
    bool Waiting = false;
    bool HasEnableAction = false, HasDisableAction = false;
    int CheckCode = 0;
    std::string TimerState;  // "S" stopped, "E" counting, "P" paused
    int TimerCounter = 0;
    int TimerFrameCounter = 0;

    // ---- State and input (VARIABLE, MOUSE_STATE) ----
    std::string VarName, Value;
    std::string StateValue;
    bool WalkBlocked = false, MenuSceneBlocked = false, InventoryBlocked = false;
    bool SceneDragBlocked = false, InventoryDragBlocked = false;
    std::string EnabledMenuItems, DisabledMenuItems, EnabledInventoryItems, DisabledInventoryItems;
    std::string EnabledSceneDragItems, DisabledSceneDragItems;
    std::string EnabledInventoryDragItems, DisabledInventoryDragItems;
    std::string DraggableItems;

    // ---- Characters and items (INVENTORY, CHARACTER, ITEM) ----
    std::string InvMultipleCount;  // units; may hold a variable reference
    std::string Owner, InsertBefore;
    bool ResetStock = false, RefreshInventoryOnOwner = true;
    std::optional<bool> MoveToFront;
    std::string CharacterMovieName;
    bool AllInstances = true, MoveCharFlag = true;
    std::string PositionType, SortRuleName;
    std::string ItemOp, ItemOpValue;
    std::string GraphMode = "STOP";

    // ---- Interface (TEXT, TALK, SCREEN, XFILESTEXT, ZOOM, FUNCTION, FINISH_GAME) ----
    std::string TextFrames;
    std::string PhrasePool;
    std::string PopUpStyle;
    std::string PanelAligment;
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    std::optional<double> ExtraWidth;
    std::optional<double> FontSize;
    bool PopUpSingleLine = false;
    bool UsePanel = true;
    bool PopUpForcePanel = false;
    bool RoundedPanel = true;
    std::string PopUpSide = "AUTO";
    std::string TalkPanelSide = "none";
    bool UsePanelAnchor = true;
    std::string PanelAnchorMovie;
    bool Skippable = true;
    bool NoSkip = false;
    bool FinishFlowOnClose = true;
    bool LockDialog = false;
    bool PlayVoices = true;
    std::string BlockName;
    bool FaceTargetOnMenu = true;
    std::string EyeTask, HandTask, MouthTask;
    rt::Clip* mcMenuScene = nullptr;  // the verb menu a MENU_SCENE task shows
    rt::Clip* mcMenuInv = nullptr;    // the inventory menu a MENU_INV task shows
    bool PauseScene = true, HideInventory = true;
    int ScreenFrames = 0;
    int CurScreenDelay = 0;
    bool ShowScreenBackground = true, HideScreenAtEnd = true, StopWithAll = true;
    int CodeDigits = 0;
    std::string XFilesCaption;
    int XFilesHoldFrames = 0;
    int TextoXFilesCurDelay = 0;
    int CharXFileDelay = 0;
    int CharXFileCurDelay = 0;
    int curCharXFiles = -1;  // the caption's next character (-1 before the first step)
    std::string FunctionName, DepthMovieA, DepthMovieB;
    std::string FinalLabel, FinalScene;
    int TimeoutFrames = 0;
    int CurWaitForActionFrames = 0;
    int ZoomFrames = 0;
    int CurZoomFrame = 0;
    objScene* Scene = nullptr;  // the scene a zoom works on
    double TargetWidth = 0, TargetHeight = 0;
    double TargetXScale = 1, TargetYScale = 1;
    rt::Clip* ZoomClip = nullptr;  // the scene clip a zoom scales and moves
    // A tweened zoom's steps per frame, and the clip's running values between them.
    double ZoomStepX = 0, ZoomStepY = 0, ZoomStepXScale = 0, ZoomStepYScale = 0;
    double ZoomX = 0, ZoomY = 0, ZoomXScale = 1, ZoomYScale = 1;
    std::string TargetCharacterMovieName;
    double DeltaX = 0, DeltaY = 0;

    // ---- Flow control (DELAY, FREE_FLOW, JUMP_FLOW) ----
    std::string FriendToLunch;
    double DelayFrames = 0;  // frames, not necessarily whole
    std::string StartTaskName;
    std::string TargetFlowName;

    // ---- Walking ----
    std::optional<bool> ReleaseNearBases;
    std::optional<bool> FreeTargetPointIfBlocked;
    std::optional<bool> DirectWalk;
    bool StopFlowIfUnreachable = true;
    std::string WalkPathMode = "NORMAL";
    std::string WalkDirection;
    bool BringWalkerToScene = true;
    bool TryLateral = true, TryVertical = false, CheckFarSide = true;
    bool FaceAfterWalk = true, TurnTargetToo = true;
    bool UseTargetClip = true;
    std::string TargetMovieCharacter;
    rt::Clip* TargetCharMovie = nullptr;  // that character's clip, found at the start
    std::string ValidateFunction;         // a check of the target point; none in this game

    // ---- Clips (ITEM, MOVIE) ----
    std::string FrameLabel;
    std::string WaitMode = "NOWAIT";
    std::string MovieName;
    std::string AlphaMode = "DIRECT";
    double AlphaFrom = 0, AlphaTo = 100;
    double DeltaAlpha = 0;  // per frame, a fraction (a MOVIE also takes a percentage above 1)
    int TweenFrames = 0;    // 0: none given
    double NewWidth = 10, NewHeight = 10, WidthFactor = 0, HeightFactor = 0;
    double DeltaWidth = 0, DeltaHeight = 0;
    bool SyncShadow = false;
    double TargetX = 0, TargetY = 0;  // where a clip or a move ends
    std::optional<bool> ProcessProximity;
    // Working clips, found when the task starts: the clip operated on, the clip an item's
    // animation runs on (its mcGraph, or the item clip itself), the clip a resize or a move
    // changes and the clip a move aims at. Clips live for the whole run.
    rt::DisplayObject* CurrentMovie = nullptr;
    rt::Clip* mcTarget = nullptr;
    rt::DisplayObject* MovingClip = nullptr;
    rt::DisplayObject* TargetMovie = nullptr;
    double CurrentX = 0, CurrentY = 0;  // a tween's running position (a resize's size)

    // ---- Moves ----
    std::string TargetMovieName;
    std::string MoveMode = "DIRECT";
    double OffsetX = 0, OffsetY = 0, DistanceX = 0, DistanceY = 0;
    std::string TargetKind;

    // ---- Scene change ----
    bool FadeScene = false;
    std::string FadeSpeed = "NORMAL";
    std::string SceneGroup, SceneNameVar;
    bool CarryCharacter = true, CopyCharacterAlpha = true, ShowCharacter = true;
    bool StartNewScene = true, StartArg = true;
    bool SceneSoundLoop = true, KeepAsPrevAmbient = false;
    // The room a change holds for until its files are in ("" when it holds for none). Not
    // saved: a continued game has every file in before play.
    std::string WaitingForRoom;
    // A change into a room built before its art came: the task goes back to unstarted at the
    // end of its start, to start in the game built again with every room.
    bool HeldForRoomArt = false;

    // ---- Running (perform.cpp, finish.cpp) ----
    // Starts the task through its type's handler; a stopped engine starts nothing. The
    // tick-only flag lets a countdown watcher count without testing.
    void Perform(bool tickOnly = false);
    // Ends the task: what its type left open is closed, the end wait and the walk-grid rescan
    // are handed to the scheduler, and it counts as finished so that its children start.
    // Interrupted (a stopped walk) skips the final facing.
    void Finish(bool interrupted = false);
    // Performs the first task of the same flow with that ID; an unknown ID does nothing.
    void LaunchTask(const std::string& id);
    void ApplyMouseRulesAtEnd();
    // Puts a head expression on the task's character or talking item (the current character
    // by default): a locked face wins; without an expression given, the task's own, else the
    // face shown before, else the item's usual one.
    void ApplyExpression(const std::optional<std::string>& expression = std::nullopt,
                         bool store = false, objItem* item = nullptr);
    // One frame of a task that works over several frames (State 10).
    void Process();
    void ResolveSceneVar();
    // A running task in the sense of the scheduler: State 1, 2, 4 or 10.
    bool IsRunning() const { return State == 1 || State == 2 || State == 4 || State == 10; }
    // The end frames of this run: the stored wait plus the silent frames of a sound that
    // could not play (not stored, so that they do not add up over runs).
    int EndFrames() const { return WaitFramesAtEnd + RunExtraFrames; }
    int RunExtraFrames = 0;
    objItem* ItemCharacter = nullptr;
    rt::Clip* AniMovieTarget = nullptr;
    std::shared_ptr<rt::SoundChannel> SoundChannel;

    // ---- Event watchers (watchers.cpp) ----
    void PerformCheck(bool checkOnly = false);
    void EnableCheck();
    void DisableCheck();
    void StopFlowsAfterCheck();
    bool CheckActionRules() const;
    bool IsExcludedFlowRunning() const;
    bool IsExcludedItemRunning() const;
    bool IsInAllowedFlows() const;
    void ResetTimer();
    void StartTimer();
    void PauseTimer();
    void ResumeTimer();
    void StopTimer();
    void TickTimer();
    std::string GetTimerText() const;

    // ---- Builder calls ----
    void AddTranslation(const std::string& text);
    objCondition* AddCondition(const std::string& text, const std::string& taskName);
    objMenuItem* AddMenuItem(const std::string& label, const std::string& taskName);
    void AddParent(const std::string& name);
    void AddParentTask(const std::string& name) { AddParent(name); }
    void AddFinishParent(const std::string& name);
    void AddFinishParentTask(const std::string& name) { AddFinishParent(name); }
    // Event watchers: the names of a ";" list join the excluded main flows or items; the
    // allowed flows are replaced (an empty text leaves none).
    void SetExcludedFlows(const std::string& list);
    void SetExcludedItems(const std::string& list);
    void SetAllowedFlows(const std::string& list);
};
