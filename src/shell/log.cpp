#include "shell/log.h"

#include "engine/engine.h"
#include "runtime/services.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "runtime/value.h"
#include "shell/as2.h"
#include "shell/main.h"

namespace {

constexpr int GameFrame = 7;

bool onGameFrame() {
    rt::Clip* root = As2::Root();
    return root && root->currentFrame() == GameFrame;
}

rt::TextField* logField() {
    rt::Clip* root = As2::Root();
    if (!root) return nullptr;
    auto obj = root->member("txtLog").clip();
    return dynamic_cast<rt::TextField*>(obj.get());
}

double nowMs() {
    return Main::ctx().nowMs();
}

// The frames the running main flow has lived. Only used when AddFrameInfo is switched off,
// which no build does; the flow record will supply its PassedFrames here.
std::string passedFramesText() {
    return "";
}

// Keeps the last `keep` characters (16-bit units, whole code points) of a UTF-8 text.
void keepLastChars(std::string& text, std::size_t keep) {
    std::size_t units = 0;
    std::size_t cut = text.size();
    while (cut > 0) {
        std::size_t start = cut - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const std::size_t cp = static_cast<unsigned char>(text[start]) >= 0xF0 ? 2 : 1;
        if (units + cp > keep) break;
        units += cp;
        cut = start;
    }
    text.erase(0, cut);
}

}  // namespace

void Log::WriteLog(const std::string& message, bool addDate, bool skipRepeat) {
    if (!Main::state().LogEnabled) return;
    if (skipRepeat && message == state().LastMessage) return;
    state().LastMessage = message;

    const bool gameFrame = onGameFrame();
    std::string line = message;
    if (gameFrame) {
        if (state().AddFrameInfo || !Engine::tasks().curFlowFriend) {
            line += "(";
            if (state().TimeMonitoring)
                line += rt::js::numberToText(nowMs() - state().MonitorStartTime);
            line += " ENTERFRAME=" + rt::js::numberToText(Engine::state().NewVersion) + ")";
        } else {
            line += "( PF=" + passedFramesText() + ")";
        }
    }
    if (addDate && Main::Host().clock) {
        const double now = Main::Host().clock->nowMs();
        line += rt::localTimeText(now, Main::Host().clock->utcOffsetMinutes(now));
    }
    // The runtime offers no call-stack text, so the location part stays empty.
    if (state().AddStackInfo) line += " ....";

    if (gameFrame) {
        state().GameLog += line + state().LogLineBreak;
        if (state().GameLog.size() > GameLogLimit &&
            rt::js::utf16Length(state().GameLog) > GameLogLimit)
            keepLastChars(state().GameLog, GameLogKeep);
    } else {
        state().StartLog += line + state().LogLineBreak;
    }
    if (state().LineSink) state().LineSink(line);

    if (rt::TextField* field = logField(); field && field->visible()) {
        field->setText(state().StartLog + state().LogLineBreak + state().GameLog);
        field->setScrollV(field->maxScrollV());
    }
}

void Log::ToggleLogView() {
    rt::TextField* field = logField();
    if (!field) return;
    if (!field->visible()) {
        field->setX(10);
        field->setY(30);
        field->setText(state().GameLog);
        field->setVisible(true);
        if (rt::Stage* stage = field->stage()) stage->setFocus(field);
        field->setSelection(0, static_cast<int>(field->length()));
        field->setScrollV(field->maxScrollV());
    } else {
        field->setText("");
        field->setVisible(false);
    }
}

void Log::SetTimeMonitoring(bool on) {
    state().TimeMonitoring = on;
    if (!on) return;
    state().MonitorStartTime = nowMs();
    WriteLog("Empieza monitoreo por tiempo");
    WriteLog("Se inicio el monitoreo de tiempo");
}
