#include "shell/log.h"

#include <algorithm>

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

// A code point's first byte: anything but a continuation byte.
bool startsCodePoint(unsigned char c) {
    return (c & 0xC0) != 0x80;
}
// 16-bit units of a code point by its first byte (four-byte ones are pairs).
std::size_t unitsOf(unsigned char first) {
    return first >= 0xF0 ? 2 : 1;
}

// 16-bit units `text` adds to a log; continuation bytes at its start belong to the log's last
// code point, unless the log is empty.
std::size_t addedUnits(const std::string& text, bool logEmpty) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (startsCodePoint(c) || (i == 0 && logEmpty)) units += unitsOf(c);
    }
    return units;
}

// Cuts whole code points from the front of a text `units` long until at most `keep` are left;
// returns the bytes cut. Only what is cut is read.
std::size_t cutFront(std::string& text, std::size_t& units, std::size_t keep) {
    std::size_t cut = 0;
    while (units > keep && cut < text.size()) {
        const std::size_t u = unitsOf(static_cast<unsigned char>(text[cut]));
        units -= std::min(units, u);
        ++cut;
        while (cut < text.size() && !startsCodePoint(static_cast<unsigned char>(text[cut]))) ++cut;
    }
    text.erase(0, cut);
    return cut;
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
        // The length is kept as lines come in, so a line past the limit reads only itself and
        // what it cuts.
        LogState& s = state();
        if (s.GameLogCountedBytes != s.GameLog.size()) s.GameLogUnits = addedUnits(s.GameLog, true);
        const std::string added = line + s.LogLineBreak;
        s.GameLogUnits += addedUnits(added, s.GameLog.empty());
        s.GameLog += added;
        if (s.GameLogUnits > GameLogLimit)
            s.GameLogCutBytes += cutFront(s.GameLog, s.GameLogUnits, GameLogKeep);
        s.GameLogCountedBytes = s.GameLog.size();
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
