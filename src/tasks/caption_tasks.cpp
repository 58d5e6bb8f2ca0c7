// XFILESTEXT types a caption letter by letter in the root's mcXFiles, holds it and fades it
// out; FRIEND_TEXT gives a flow of the flow's target item a new caption text.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/task.h"
#include "world/item.h"

namespace tasks {
namespace {

// The byte after the character that starts at byte i (UTF-8); 0 before the first one.
int NextChar(const std::string& text, int i) {
    if (i < 0) return 0;
    auto n = static_cast<std::size_t>(i) + 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return static_cast<int>(n);
}

}  // namespace

void PerformXFilesText(objTask& task) {
    if (auto* clip = Engine::ctx().rootChild("mcXFiles")) {
        clip->setAlpha(0);
        clip->setVisible(true);
    }
    if (rt::TextField* text = Main::XFilesText()) text->setText("");
    task.TextoXFilesCurDelay = 0;
    task.curCharXFiles = -1;
    task.CharXFileCurDelay = 0;
    task.State = 10;
}

// One step: the first makes the caption opaque and only moves to the first character; each
// step then adds a character (one every CharXFileDelay + 1 steps), the full caption holds for
// XFilesHoldFrames steps and fades by DeltaAlpha per cent a step; the step after it is gone
// finishes the task.
void ProcessXFilesText(objTask& task) {
    rt::DisplayObject* clip = Engine::ctx().rootChild("mcXFiles");
    rt::TextField* text = Main::XFilesText();
    const int length = static_cast<int>(task.XFilesCaption.size());
    if (task.curCharXFiles < 0 && task.CharXFileCurDelay == 0 && clip) clip->setAlpha(1);
    if (task.curCharXFiles < length) {
        if (task.CharXFileCurDelay >= task.CharXFileDelay) {
            const int next = NextChar(task.XFilesCaption, task.curCharXFiles);
            if (task.curCharXFiles >= 0 && text)
                text->setText(task.XFilesCaption.substr(0, static_cast<std::size_t>(next)));
            task.curCharXFiles = next;
            task.CharXFileCurDelay = 0;
            if (task.curCharXFiles >= length) task.TextoXFilesCurDelay = 0;
        } else {
            ++task.CharXFileCurDelay;
        }
        return;
    }
    if (task.TextoXFilesCurDelay < task.XFilesHoldFrames) {
        ++task.TextoXFilesCurDelay;
        return;
    }
    // In whole per cent, so that ten steps of 10 reach exactly nothing.
    const long percent = clip ? std::lround(clip->alpha() * 100) : 0;
    const int step = task.DeltaAlpha > 0 ? task.DeltaAlpha : 10;
    if (percent <= 0) {
        if (clip) clip->setAlpha(0);
        task.Finish();
        return;
    }
    clip->setAlpha(static_cast<double>(std::max(0L, percent - step)) / 100);
}

void PerformFriendText(objTask& task) {
    objItem* target = task.Friend ? task.Friend->TargetItem : nullptr;
    objFriend* flow = target ? target->FindFriend(task.FriendName) : nullptr;
    if (!flow) {
        game::WriteLog("FRIEND_TEXT: no se encontró el flujo: " + task.FriendName +
                       " en el item destino de la tarea: " + task.ID);
    } else if (task.Subtype == "SET_TEXT") {
        // The new caption is the task's own text, in the current language or else Spanish.
        const int language = Engine::state().LanguageIndex;
        const auto shown =
            static_cast<std::size_t>(language >= 1 && task.nMessages >= language ? language : 1);
        if (task.nMessages < 1 || shown >= task.Messages.size()) {
            game::WriteLog("FRIEND_TEXT: la tarea: " + task.ID + " no tiene texto");
        } else {
            const auto slot = static_cast<std::size_t>(
                language >= 1 && flow->nMessages >= language ? language : 1);
            if (flow->Messages.size() <= slot) flow->Messages.resize(slot + 1);
            flow->Messages[slot] = task.Messages[shown];
            Engine::RefreshCaption();
        }
    }
    task.Finish();
}

}  // namespace tasks
