// Dialog blocks: the conversations the room scripts build while loading, and the administrator
// that owns every block of the game with the dialog window and its three answer slots. A block
// is one spoken line ("B"), an options window of up to three answers ("O") or a silent block
// ("A"); it keeps only the text of the current language (the Spanish one when no other is given
// for it). Block names are unique in the whole game: a second block of a name is logged and
// stops the engine. Blocks are numbered in the administrator, which saved games name them by.
// How a dialog runs, frame by frame, is the dialog engine's business.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/registry.h"
#include "runtime/clip.h"

class objBlock;
class objVoice;

// One answer of an options block; its texts per language from 1.
class objOption {
public:
    objOption(const std::string& text, std::string nextBlock, bool onlyOnce);
    std::string OptionText;
    std::vector<std::string> Messages{"", ""};
    int nMessages = 1;
    std::string NextBlock;
    std::string NextCondition, NextConditionBlock;
    std::string ShowCondition;
    std::string Action;
    bool EndsDialog = false;
    bool OnlyOnce = false;
    bool Used = false;
    std::vector<std::string> Replies{""};  // from 1
    int nReplies = 0;
    int CurReply = 0;
    objBlock* padre = nullptr;
    void AddTranslation(const std::string& text);
    // The next reply in turn, said by the active character (an answer that leads nowhere).
    void SayNextReply();
};

class objBlock {
public:
    // The next block "LAST_OPTION" leaves NextBlock unset: the dialog goes back to the options
    // window shown last. Unset head labels mean the active character's normal expression,
    // unset stand directions no change.
    objBlock(std::string name, std::string speaker, const std::string& nextBlock,
             std::string blockType, std::optional<std::string> mainExpresionStart = std::nullopt,
             std::optional<std::string> mainExpresionEnd = std::nullopt,
             std::optional<std::string> mainPositionStart = std::nullopt,
             std::optional<std::string> mainPositionEnd = std::nullopt);

    // ---- Identity and flow ----
    std::string Name;
    int SerialIndex = 0;
    std::string BlockType;
    std::string Speaker;
    std::optional<std::string> NextBlock;
    std::optional<std::string> NextLastOption;
    std::string NextCondition, NextConditionBlock;
    std::string RedirectCondition, RedirectBlock;
    bool EndsDialog = false;
    bool CloseAfter = false;
    bool Used = false;

    // ---- Text ----
    std::string Message;
    int nMessages = 1;
    bool EmptyMessage = false;
    std::string MessageSelected;
    // The text of the next language (Spanish is Message); it becomes Message when it is the
    // current language's.
    void AddTranslation(const std::string& text);

    // ---- Timing, in frames ----
    int InitialDelay = 0, curInitialDelay = 0;
    int TalkDelay = 0, curTalkDelay = 0;
    int AditionalDelay = 5, curAditionalDelay = 0;

    // ---- Balloon ----
    std::optional<std::string> PanelAligment;
    bool UsePanel = true;
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    std::optional<double> ExtraWidth;
    double DeltaX = 0, DeltaY = 0;
    std::optional<double> FontSize;
    std::string PopUpSide = "AUTO";
    bool Skippable = true;
    bool NoSkip = false;

    // ---- Poses ----
    std::optional<std::string> MainExpresionStart, MainExpresionEnd;
    std::optional<std::string> MainPositionStart, MainPositionEnd;
    std::string SpeakerPositionStart, SpeakerPositionEnd;
    std::string SpeakerExpresionStart, SpeakerExpresionEnd;

    // ---- Tasks, flags and locks ----
    std::string TaskAtStart, TaskAtEnd;
    std::optional<std::string> Action;
    std::string curTaskAtStart, curTaskAtEnd;
    std::optional<std::string> CurActionName;
    bool LockDialogsAtStart = false;
    bool UnlockDialogsAtEnd = false;
    bool FinishFlowOnClose = false;

    // ---- Voice ----
    objVoice* Voice = nullptr;  // the speaker's voice, taken when the line starts
    std::string VoiceID;
    int VoiceStallCount = 0;
    double LastVoicePosition = -1;

    // ---- Options (from 1 in the saved numbering; here from 0) ----
    std::vector<std::shared_ptr<objOption>> Options;
    int nOptions = 0;
    int nOptionPages = 0;
    int OptionPage = 1;
    bool OptionsShowed = false;
    // An answer of an options block, and a reply to the last answer.
    objOption* AddAnswer(const std::string& text, const std::string& nextBlock,
                         bool onlyOnce = false);
    void AddReply(const std::string& text);

    // ---- Running (dialog_engine.cpp, dialog_window.cpp) ----
    // The reading time of the line's text; an empty text keeps the one it had.
    void ComputeTalkDelay();
    // The block's answers whose show conditions hold, numbered by slot, in the window.
    void ShowOptions();
    void HideOptions();
};

class objBlockAdmin {
public:
    // Takes the window's answer slots and buttons and hides the slots, their check marks and
    // the speakers' names; a window that is missing gives an administrator without slots.
    explicit objBlockAdmin(const std::shared_ptr<rt::Clip>& window);

    std::shared_ptr<rt::Clip> DialogWindow;
    rt::Clip* mcOption1 = nullptr;
    rt::Clip* mcOption2 = nullptr;
    rt::Clip* mcOption3 = nullptr;
    std::vector<rt::DisplayObject*> Options{nullptr, nullptr, nullptr, nullptr};        // 1..3
    std::vector<rt::DisplayObject*> OptionButtons{nullptr, nullptr, nullptr, nullptr};  // 1..3

    game::Registry<objBlock> Blocks;
    // Blocks refused as duplicates, kept alive for the builder that holds one; never run.
    std::vector<std::shared_ptr<objBlock>> RefusedBlocks;
    int nBlocks() const { return Blocks.count(); }
    std::string BlockNameList = "@";
    std::string BlockName;
    int curBlockIndex = 0;
    objBlock* curBlock = nullptr;
    int prevBlock = 0;
    bool Started = false;
    bool swNextBlock = false;
    int DialogTimerCurrentType = 0;
    bool DialogWindowVisible = false;
    rt::Clip* MainMovie = nullptr;
    objBlock* LastOptionBlock = nullptr;
    int OptionFrame1 = 1, OptionFrame2 = 2;
    std::string State = "D";
    std::optional<bool> AdjustPanelPosition;

    // Registers a block; a name already registered is logged, the engine stopped and the
    // block refused (nullptr).
    objBlock* AddBlock(const std::shared_ptr<objBlock>& block);
    // The number of the first block of that name.
    std::optional<int> FindBlockIndex(const std::string& name) const;
    void InitDialogOptionFrames();

    // ---- The running dialog (dialog_engine.cpp) ----
    // The counter step, before flows and tasks run: the current counter of the block resolved
    // last counts one frame, up to its limit.
    void TimerTick();
    // The block step, after flows and tasks run: resolves the block to run and starts, ends or
    // hands over its line, or shows its answers.
    void Perform();
    // Leaves the current block; `name` is the answer's block when it is an options block.
    void GoToNextBlock(const std::string& name = "");
    // Cancels the running dialog: the action DIALOG_CANCELED, the dialog task finished.
    void QuitDialog();
    // The answer of a slot chosen (its number in the block).
    void SelectOption(int number);
    // A condition and its block: "" without a condition, or when it does not hold.
    static std::string EvalCondition(const std::string& condition, const std::string& block);

private:
    void StartLine(objBlock& block);
    void EndLine(objBlock& block);
    void EndDialog();
};

// Locks or unlocks quitting the dialog: the quit buttons and the help tab follow.
void LockDialogs(bool flag);
