/*
 * Runs the dialog window's three answer rows, from filling them to acting on the answer the player
 * picks. InitDialogSlots wires the pointer once; ShowOptions then filters a block's answers by
 * condition, writes them into the rows and stores each answer's number in its row's OptionNumber
 * field. A click goes through RowOf to that field and on to SelectOption, which ends the dialog,
 * moves to another block or speaks a reply. Engine::ui() holds the window, the block administrator
 * and the current task that these steps share, and HideDialogWindow is what clears the rows
 * between blocks.
 */
#include "ui/dialog_window.h"

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "world/scene.h"

namespace {

constexpr const char* kKey = "DialogOption";
constexpr int kUsedFrame = 5;
constexpr int kOverFrame = 3;

objBlockAdmin* Admin() {
    return Engine::ui().BlockAdmin.get();
}

// Options is indexed from 1 here, like the row numbers, so the range check keeps n to 1, 2 or 3.
// Returns nullptr while there is no administrator or the entry is empty, so callers test the
// result instead of the setup.
rt::Clip* Slot(int n) {
    objBlockAdmin* admin = Admin();
    if (!admin || n < 1 || n > 3) return nullptr;
    return admin->Options[static_cast<std::size_t>(n)]
               ? admin->Options[static_cast<std::size_t>(n)]->asClip()
               : nullptr;
}

rt::DisplayObject* Button(int n) {
    objBlockAdmin* admin = Admin();
    if (!admin || n < 1 || n > 3) return nullptr;
    return admin->OptionButtons[static_cast<std::size_t>(n)];
}

// The row a click or hover came from: the row itself, or the row a button lies over (the
// first nine letters of "mcOption1Button" name "mcOption1").
rt::Clip* RowOf(rt::DisplayObject* target) {
    if (!target) return nullptr;
    // A row is recognised by its txtOpcion child, not by its name. Anything else is taken for a
    // button, and its row is looked up among its siblings.
    if (auto* row = target->asClip(); row && row->getChildByName("txtOpcion")) return row;
    rt::Container* window = target->parent();
    rt::DisplayObject* row = window ? window->getChildByName(target->name().substr(0, 9)) : nullptr;
    return row ? row->asClip() : nullptr;
}

void OnOptionClick(rt::Event& e) {
    rt::Clip* row = RowOf(e.currentTarget);
    objBlockAdmin* admin = Admin();
    if (!row || !admin || !Engine::ui().DialogTask) return;
    const rt::Value number = row->fields.get("OptionNumber");
    // An empty OptionNumber marks a row with no answer to give: one not filled yet or one showing
    // a used answer. The click then ends here.
    if (!number.isNumber()) return;
    admin->SelectOption(static_cast<int>(number.toNumber()));
}

// The hover state of a row that offers an answer.
void OnOptionOver(rt::Event& e) {
    // The used frame carries the mark of a spent answer, so hovering must not replace it with the
    // hover frame. OnOptionOut makes the same test before going back to frame 1.
    if (rt::Clip* row = RowOf(e.currentTarget); row && row->currentFrame() != kUsedFrame)
        row->gotoAndStop(kOverFrame);
}

void OnOptionOut(rt::Event& e) {
    if (rt::Clip* row = RowOf(e.currentTarget); row && row->currentFrame() != kUsedFrame)
        row->gotoAndStop(1);
}

// In touch mode the button takes the pointer; otherwise the row itself.
rt::DisplayObject* Target(int n) {
    // Adding and removing listeners both go through this choice, so IsMobile must have the same
    // value at both calls for the removal to reach the object that was wired.
    return Engine::state().IsMobile ? Button(n) : Slot(n);
}

void AddOptionListeners(int n) {
    rt::DisplayObject* target = Target(n);
    if (!target) return;
    target->buttonMode = true;
    target->useHandCursor = true;
    target->mouseEnabled = true;
    // The shared key is what lets RemoveOptionListeners name these three handlers again.
    target->addEventListener(rt::event::CLICK, kKey, OnOptionClick);
    target->addEventListener(rt::event::MOUSE_OVER, kKey, OnOptionOver);
    target->addEventListener(rt::event::MOUSE_OUT, kKey, OnOptionOut);
}

void RemoveOptionListeners(int n) {
    rt::DisplayObject* target = Target(n);
    if (!target) return;
    target->useHandCursor = false;
    for (const char* type : {rt::event::CLICK, rt::event::MOUSE_OVER, rt::event::MOUSE_OUT})
        target->removeEventListener(type, kKey);
}

void SetRowText(rt::Clip* row, const std::string& text) {
    if (auto* field = game::find<rt::TextField>(row, "txtOpcion")) field->setText(text);
}

std::string CurrentLanguageName() {
    const int number = Engine::state().LanguageIndex;
    const objLanguage* language =
        Engine::state().Languages.find([&](const objLanguage& l) { return l.Number == number; });
    return language ? language->Name : "";
}

}  // namespace

namespace ui {

void InitDialogSlots() {
    rt::Clip* window = Engine::ui().DialogWindow.get();
    if (!window) return;
    for (int n = 1; n <= 3; ++n) {
        if (rt::Clip* row = Slot(n)) {
            row->fields.set("OverFrame", rt::Value(3));
            row->fields.set("OutFrame", rt::Value(4));
            // No answer belongs to the row until ShowOptions stores one, so an early click does
            // nothing.
            row->fields.set("OptionNumber", rt::Value());
            if (Engine::state().IsMobile) row->mouseChildren = false;
        }
        AddOptionListeners(n);
    }
    // Every language's quit button quits, not only the two the window always has.
    for (int i = 0; i < window->numChildren(); ++i) {
        rt::DisplayObject* child = window->getChildAt(i);
        // rfind with position 0 can match only at the start, which makes this a prefix test:
        // "btnQuitDialogEnglish" passes, and so does the same prefix with another language's name.
        if (!child || child->name().rfind("btnQuitDialog", 0) != 0) continue;
        child->buttonMode = true;
        child->useHandCursor = true;
        // The button's inner parts give up the pointer, so that the button acts as one target.
        if (rt::Container* box = child->asContainer()) box->mouseChildren = false;
        child->addEventListener(rt::event::CLICK, "QuitDialog",
                                [](rt::Event&) { Engine::QuitDialog(); });
    }
}

void HideDialogWindow() {
    InterfaceState& ui = Engine::ui();
    if (ui.DialogWindow) {
        ui.DialogWindow->setVisible(false);
        for (int n = 1; n <= 3; ++n) {
            if (rt::Clip* row = Slot(n)) row->setVisible(false);
            if (rt::DisplayObject* button = Button(n)) button->setVisible(false);
        }
        game::hide(ui.DialogWindow.get(), "mcArrowUp");
        game::hide(ui.DialogWindow.get(), "mcArrowDown");
    }
    // The flag exists both here and in the administrator. Both are cleared even without a window,
    // so that the two stay equal.
    ui.DialogWindowVisible = false;
    if (objBlockAdmin* admin = Admin()) admin->DialogWindowVisible = false;
}

bool DialogConditionHolds(const std::string& condition) {
    std::size_t start = 0;
    while (start <= condition.size()) {
        // A missing ";" gives npos, which min turns into the end of the string. For
        // "HAVE@a;DONTHAVE@b" the parts end at 6 and 17; start then becomes 18, past the size of
        // 17, and the loop stops.
        const std::size_t end = std::min(condition.find(';', start), condition.size());
        const std::string part = condition.substr(start, end - start);
        start = end + 1;
        // Empty parts are skipped, so an empty string or a trailing ";" adds no condition.
        if (part.empty()) continue;
        if (part.rfind("DONTHAVE@", 0) == 0) {
            // The 9 and the 5 below are the lengths of "DONTHAVE@" and "HAVE@". One failed part
            // decides the whole list, since the parts are joined by "and".
            if (Engine::HaveAction(part.substr(9))) return false;
        } else if (part.rfind("HAVE@", 0) == 0) {
            if (!Engine::HaveAction(part.substr(5))) return false;
        } else if (!Engine::HaveAction(part)) {
            return false;
        }
    }
    return true;
}

std::optional<rt::Point> AnswerRowPoint(int n) {
    InterfaceState& ui = Engine::ui();
    rt::Clip* row = Slot(n);
    rt::DisplayObject* target = Engine::state().IsMobile ? Button(n) : row;
    rt::Stage* stage = Engine::ctx().stage;
    // In touch mode the button is measured but the row must still be visible, because the row is
    // what shows the answer.
    if (!ui.DialogWindow || !ui.DialogWindow->visible() || !row || !row->visible() || !target ||
        !stage)
        return std::nullopt;
    // The rectangle is in stage coordinates; with x 100 and width 60 the point's x is 130.
    const rt::Rect r = target->getRect(stage);
    return rt::Point{r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace ui

// ---- The options block's window ----

void objBlock::ShowOptions() {
    objBlockAdmin* admin = Admin();
    if (!admin) return;
    InterfaceState& ui = Engine::ui();
    if (ui.DialogWindow) ui.DialogWindow->setVisible(true);
    // Rows are only turned on below, never off, so rows left without an answer stay hidden only if
    // HideDialogWindow ran before.
    admin->DialogWindowVisible = ui.DialogWindowVisible = true;
    admin->LastOptionBlock = this;
    const int first = 1 + 3 * (OptionPage - 1);
    int shown = 0;
    for (int i = first; i <= first + nOptions - 1 && i <= nOptions; ++i) {
        const objOption& answer = *Options[static_cast<std::size_t>(i - 1)];
        if (!ui::DialogConditionHolds(answer.ShowCondition)) continue;
        // Only answers whose condition holds are counted. Those past the third are logged one by
        // one and left out, since there is no row for them.
        if (++shown > 3) {
            game::WriteLog(
                "SE INTENTO COLOCAR MAS DE 3 OPCIONES EN EL PANEL DE DIALOGO, SOLO PUEDEN HABER 3 "
                ".. REVISE EL SHOWCONDITION");
            continue;
        }
        rt::Clip* row = Slot(shown);
        if (!row) continue;
        row->setVisible(true);
        if (rt::DisplayObject* button = Button(shown)) button->setVisible(true);
        if (answer.OnlyOnce && answer.Used) {
            RemoveOptionListeners(shown);
            row->gotoAndStop(kUsedFrame);
            // Clearing the number makes OnOptionClick refuse the row, in addition to the listeners
            // being gone.
            row->fields.set("OptionNumber", rt::Value());
        } else {
            // A row that showed a used answer before takes the pointer again.
            AddOptionListeners(shown);
            row->gotoAndStop(1);
            // The answer's number in the block is stored, not the row's. If answer 1 is filtered
            // out on the first page, answer 2 reads "1. " in row 1 but keeps 2 here.
            row->fields.set("OptionNumber", rt::Value(i));
        }
        SetRowText(row, std::to_string(shown) + ". " + answer.OptionText);
    }
    OptionsShowed = true;
}

void objBlock::HideOptions() {
    ui::HideDialogWindow();
    OptionsShowed = false;
}

void objBlockAdmin::SelectOption(int number) {
    objBlock* block = curBlock;
    if (!block || block->BlockType != "O") return;
    const int index = 3 * (block->OptionPage - 1) + number;
    // index counts from 1 while the block's Options vector counts from 0, hence the index - 1
    // below.
    if (index < 1 || index > block->nOptions) {
        game::WriteLog("WARNING: no existe la opcion " + std::to_string(index) + " del bloque " +
                       block->Name);
        return;
    }
    objOption& answer = *block->Options[static_cast<std::size_t>(index - 1)];
    block->MessageSelected = answer.OptionText;
    if (answer.OnlyOnce) answer.Used = true;
    // The action is added before the next block is worked out, so NextCondition is evaluated with
    // it already done.
    if (!answer.Action.empty()) Engine::AddAction(answer.Action);
    if (answer.EndsDialog || block->EndsDialog) {
        block->HideOptions();
        BlockName = "";
        block->curInitialDelay = block->curTalkDelay = block->curAditionalDelay = 0;
        if (objTask* task = Engine::ui().DialogTask) task->Finish();
        return;
    }
    std::string next = EvalCondition(answer.NextCondition, answer.NextConditionBlock);
    // NextBlock is the fallback when the condition names no block. With neither, the window stays
    // open and the answer may speak a reply.
    if (next.empty()) next = answer.NextBlock;
    if (!next.empty()) {
        // Hiding comes first; done after the move, it would also hide whatever the next block had
        // shown.
        block->HideOptions();
        GoToNextBlock(next);
        return;
    }
    const rt::DisplayObject* panel = Engine::ctx().rootChild("mcPanel");
    if (!panel || !panel->visible()) answer.SayNextReply();
}

void objOption::SayNextReply() {
    if (nReplies < 1) return;
    // CurReply runs from 1 to nReplies and 0 means none said yet. With three replies, repeated
    // calls give 1, 2, 3, 1.
    CurReply = CurReply == 0 || CurReply == nReplies ? 1 : CurReply + 1;
    objScene* scene = Engine::world().curScene;
    rt::DisplayObject* anchor =
        scene && scene->Personaje ? scene->Personaje->getChildByName("mcGraph") : nullptr;
    Engine::ShowPopUp(rt::Value(Replies[static_cast<std::size_t>(CurReply)]), anchor, "TEXT");
}

void LockDialogs(bool flag) {
    InterfaceState& ui = Engine::ui();
    ui.DialogsLocked = flag;
    rt::Clip* window = ui.DialogWindow.get();
    if (!window) return;
    // Both buttons are hidden in either case, so that unlocking leaves just the current language's
    // one showing after a language change.
    game::hide(window, "btnQuitDialogEnglish");
    game::hide(window, "btnQuitDialogSpanish");
    if (flag) {
        game::hide(window, "mcDialogHelp");
    } else {
        game::show(window, "mcDialogHelp");
        game::show(window, "btnQuitDialog" + CurrentLanguageName());
    }
}
