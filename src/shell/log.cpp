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
    return Main::Host.clock ? Main::Host.clock->nowMs() : NAN;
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
    if (!Main::LogEnabled) return;
    if (skipRepeat && message == LastMessage) return;
    LastMessage = message;

    const bool gameFrame = onGameFrame();
    std::string line = message;
    if (gameFrame) {
        if (AddFrameInfo || !Engine::curFlowFriend) {
            line += "(";
            if (timeMonitoring_) line += rt::js::numberToText(nowMs() - MonitorStartTime);
            line += " ENTERFRAME=" + rt::js::numberToText(Engine::NewVersion) + ")";
        } else {
            line += "( PF=" + passedFramesText() + ")";
        }
    }
    if (addDate && Main::Host.clock) {
        const double now = Main::Host.clock->nowMs();
        line += rt::localTimeText(now, Main::Host.clock->utcOffsetMinutes(now));
    }
    // The runtime offers no call-stack text, so the location part stays empty.
    if (AddStackInfo) line += " ....";

    if (gameFrame) {
        GameLog += line + LogLineBreak;
        if (GameLog.size() > GameLogLimit && rt::js::utf16Length(GameLog) > GameLogLimit)
            keepLastChars(GameLog, GameLogKeep);
    } else {
        StartLog += line + LogLineBreak;
    }
    if (LineSink) LineSink(line);

    if (rt::TextField* field = logField(); field && field->visible()) {
        field->setText(StartLog + LogLineBreak + GameLog);
        field->setScrollV(field->maxScrollV());
    }
}

void Log::ToggleLogView() {
    rt::TextField* field = logField();
    if (!field) return;
    if (!field->visible()) {
        field->setX(10);
        field->setY(30);
        field->setText(GameLog);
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
    timeMonitoring_ = on;
    if (!on) return;
    MonitorStartTime = nowMs();
    WriteLog("Empieza monitoreo por tiempo");
    WriteLog("Se inicio el monitoreo de tiempo");
}

void Log::Reset() {
    StartLog.clear();
    GameLog.clear();
    LastMessage.clear();
    AddFrameInfo = true;
    AddStackInfo = false;
    MonitorStartTime = NAN;
    ReportErrors = true;
    LogLineBreak = "\r\n";
    LineSink = nullptr;
    timeMonitoring_ = false;
}
