// A dialog line's start and end: its balloon beside the speaker (the hero's own balloon style
// for PLAYER), the speaker's voice, the poses and head labels of the speaker and of the hero,
// the tasks and the action the line launches, and the hand-over to the next block.
#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "ui/voices.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

bool InFreeFlow(const objTask* task) {
    return task && task->Friend && task->Friend->FreeFlow;
}

rt::Clip* HeadOf(rt::DisplayObject* clip) {
    return game::find<rt::Clip>(clip, "mcCabeza");
}

// Refreshes the disguises of the one who speaks: a character's parts, or an item's own.
void RefreshSpeaker(objItem* item) {
    if (!item) return;
    if (item->MovieCharacter)
        Engine::ProcessDisfraces("TALK", false, item->MovieCharacter);
    else
        Engine::ProcessDisfraces("TALK", false, nullptr, item);
}

objItem* Hero() {
    const objScene* scene = Engine::world().curScene;
    return scene ? scene->CurCharacterItem : nullptr;
}

// A clip path inside the scene clip: parts joined by "." or "/", variable references allowed.
rt::DisplayObject* SceneClip(const std::string& path, objTask* task) {
    objScene* scene = Engine::world().curScene;
    if (!scene || !scene->Movie || path.empty()) return nullptr;
    // The path is evaluated before the slashes are replaced, so slashes that come from a variable
    // become dots too: "door/panel" is looked up as "door.panel".
    std::string dotted = Engine::EvalExpression(rt::Value(path), task).toText();
    for (char& c : dotted)
        if (c == '/') c = '.';
    return game::findChild(scene->Movie.get(), dotted);
}

// The speaker item's pose: a frame label of an object's clip, or a stand direction and a head
// label of a character.
void PoseSpeaker(objItem* item, const std::string& position, const std::string& expression) {
    // For an object only the position counts, and a label its clip lacks changes nothing. For a
    // character the head is set after StandCharacter, and a locked expression keeps the head as it
    // is.
    if (!item || !item->mc) return;
    if (!item->IsCharacter) {
        if (!position.empty() && item->mc->hasLabel(position)) item->mc->gotoAndStop(position);
        return;
    }
    objScene* scene = item->Scene ? item->Scene : Engine::world().curScene;
    if (!position.empty() && scene) scene->StandCharacter(position, item);
    if (rt::Clip* head = HeadOf(item->mc.get());
        head && !expression.empty() && item->LockedExpresion.empty() && head->hasLabel(expression))
        head->gotoAndStop(expression);
    RefreshSpeaker(item);
}

void StandHero(const std::optional<std::string>& position) {
    objScene* scene = Engine::world().curScene;
    if (!position || !scene || !scene->CurCharacterItem) return;
    scene->StandCharacter(*position, scene->CurCharacterItem);
    RefreshSpeaker(scene->CurCharacterItem);
}

// The hero's head label; a label the head lacks is logged unless `quiet`.
void HeroHead(rt::Clip* hero, const std::string& label, bool quiet) {
    objScene* scene = Engine::world().curScene;
    const objItem* item = scene ? scene->CurCharacterItem : nullptr;
    rt::Clip* head = HeadOf(hero);
    if (!head || (item && !item->LockedExpresion.empty())) return;
    if (head->hasLabel(label))
        head->gotoAndStop(label);
    else if (!quiet)
        game::WriteLog("El movie:" + hero->name() + " no tiene la expresion:" + label);
}

std::string NormalExpresion() {
    objScene* scene = Engine::world().curScene;
    return scene && scene->CurCharacterItem ? scene->CurCharacterItem->NormalExpresion : "Normal";
}

}  // namespace

// Runs when the block's initial delay is over: the task at start comes first, then the voice and
// the balloon, then the poses. Without a dialog task nothing happens.
void objBlockAdmin::StartLine(objBlock& b) {
    objTask* task = Engine::ui().DialogTask;
    if (!task) return;
    if (!b.TaskAtStart.empty()) {
        b.curTaskAtStart = b.TaskAtStart;
        task->LaunchTask(b.curTaskAtStart);
        task = Engine::ui().DialogTask;
        if (!task || curBlock != &b) return;  // the task it launched ended the dialog
    }
    const bool second = InFreeFlow(task);
    // The alignment comes from the first that has one: the block, then the dialog task, then,
    // further down, the item of the hero or of the speaker.
    std::optional<std::string> align = b.PanelAligment;
    if (!align && !task->PanelAligment.empty()) align = task->PanelAligment;
    objScene* scene = Engine::world().curScene;
    objItem* speaker = nullptr;

    if (b.Speaker == "PLAYER") {
        rt::Clip* hero = MainMovie;
        rt::DisplayObject* anchor = nullptr;
        // The balloon's anchor, in order: the task's own anchor clip, the hero's mcPanel when the
        // task uses panels, otherwise the hero's mcGraph. In the last case PopUpForcePanel is left
        // as it was if the task uses no panel anchor.
        if (task->UsePanelAnchor && !task->PanelAnchorMovie.empty()) {
            anchor = SceneClip(task->PanelAnchorMovie, task);
            task->PopUpForcePanel = true;
        } else if (task->UsePanelAnchor && task->UsePanel && hero &&
                   hero->getChildByName("mcPanel")) {
            anchor = hero->getChildByName("mcPanel");
            task->PopUpForcePanel = true;
        } else if (hero) {
            anchor = hero->getChildByName("mcGraph");
            if (task->UsePanelAnchor) task->PopUpForcePanel = false;
        }
        const objItem* heroItem = scene ? scene->CurCharacterItem : nullptr;
        if (!align && heroItem && !heroItem->PanelAligment.empty()) align = heroItem->PanelAligment;
        if (!b.Message.empty())
            Engine::ShowPopUp(rt::Value(b.Message), anchor, "TALK", "A", nullptr, std::nullopt,
                              second, align.value_or(""));
    } else {
        speaker = Engine::FindItem(b.Speaker);
        if (task->PlayVoices && speaker && speaker->Voice) {
            b.Voice = speaker->Voice;
            b.Voice->Start();
            b.Voice->Say(b.VoiceID.empty() ? b.Name : b.VoiceID, 0);
        }
        rt::DisplayObject* anchor = nullptr;
        if (!speaker) {
            // A speaker that is no item is read as a clip path in the scene.
            anchor = SceneClip(b.Speaker, task);
            b.UsePanel = true;
        } else {
            anchor = speaker->mc ? speaker->mc->getChildByName("mcPanel") : nullptr;
            if (!align && !speaker->PanelAligment.empty()) align = speaker->PanelAligment;
        }
        if (task->UsePanelAnchor) task->PopUpForcePanel = true;
        // Has to follow the line above: a speaker without an mcPanel, or a block that does not
        // want it, falls back to mcGraph, then to the whole clip, and clears the flag that may
        // just have been set.
        if (speaker && (!anchor || !b.UsePanel)) {
            anchor = speaker->mc ? speaker->mc->getChildByName("mcGraph") : nullptr;
            if (!anchor) anchor = speaker->mc.get();
            task->PopUpForcePanel = false;
        }
        if (!b.Message.empty())
            Engine::ShowPopUp(rt::Value(b.Message), anchor, "TALK", "", nullptr, std::nullopt,
                              second, align.value_or(""));
        PoseSpeaker(speaker, b.SpeakerPositionStart, b.SpeakerExpresionStart);
    }

    StandHero(b.MainPositionStart);
    if (MainMovie && HeadOf(MainMovie)) {
        // Unlike an unset position, an unset expression is not left alone: the hero's head goes
        // back to its normal expression.
        if (b.MainExpresionStart)
            HeroHead(MainMovie, *b.MainExpresionStart, true);
        else
            HeroHead(MainMovie, NormalExpresion(), false);
        RefreshSpeaker(Hero());
    }
}

// Called on each step once the talk delay has run out, not just once: the early calls set the end
// poses while the additional delay counts, and the last one hands over. With AditionalDelay 5 and
// no voice, the first call sees 0 and the sixth, after five ticks, is done.
void objBlockAdmin::EndLine(objBlock& b) {
    objTask* task = Engine::ui().DialogTask;
    if (!task) return;
    DialogTimerCurrentType = 2;
    const bool second = InFreeFlow(task);
    const bool voiced = task->PlayVoices && b.Voice;
    // With a voice the balloon stays up until the voice's dialog has ended, further down.
    if (!voiced) Engine::HidePopUp("TALK", second);
    if (b.Speaker != "PLAYER")
        PoseSpeaker(Engine::FindItem(b.Speaker), b.SpeakerPositionEnd, b.SpeakerExpresionEnd);
    StandHero(b.MainPositionEnd);
    if (b.MainExpresionEnd && MainMovie) {
        HeroHead(MainMovie, *b.MainExpresionEnd, false);
        MainMovie->fields.set("Expresion", rt::Value(*b.MainExpresionEnd));
        RefreshSpeaker(Hero());
    } else if (!b.MainExpresionEnd && HeadOf(MainMovie)) {
        HeroHead(MainMovie, NormalExpresion(), false);
        RefreshSpeaker(Hero());
    }

    bool done = b.curAditionalDelay >= b.AditionalDelay;
    if (voiced) {
        objVoice& voice = *b.Voice;
        if (done && voice.CurDialog) {
            if (!voice.SoundChannel) {
                voice.QuitDialog();
            } else {
                // A sound that stops advancing is given up after 25 frames.
                const double at = voice.SoundChannel->position();
                // A negative value means that no position has been read yet, so the first reading
                // only sets the base. The count grows while a reading equals the one before and
                // returns to 0 when the sound moves, so the 26th unchanged reading in a row ends
                // the voice's dialog.
                if (b.LastVoicePosition >= 0) {
                    if (at == b.LastVoicePosition) {
                        if (++b.VoiceStallCount > 25) voice.QuitDialog();
                    } else {
                        b.VoiceStallCount = 0;
                    }
                }
                b.LastVoicePosition = at;
            }
        }
        done = done && !voice.CurDialog;
        if (done) {
            Engine::HidePopUp("TALK", second);
            voice.Stop();
        }
    }
    if (!done) return;

    // From here BlockName names the next block while `b` is still the finished one, so the unlock,
    // task and action below belong to the old block. The task at end is therefore launched with
    // the dialog already pointing at the next block.
    GoToNextBlock();
    if (b.UnlockDialogsAtEnd) LockDialogs(false);
    if (!b.TaskAtEnd.empty()) {
        b.curTaskAtEnd = b.TaskAtEnd;
        task->LaunchTask(b.curTaskAtEnd);
    }
    if (b.Action) {
        b.CurActionName = b.Action;
        Engine::AddAction(*b.Action);
    }
    // CloseAfter and EndsDialog win even when a next block was found: EndDialog clears the name
    // that GoToNextBlock has set.
    if (b.CloseAfter || b.EndsDialog || BlockName.empty()) EndDialog();
}
