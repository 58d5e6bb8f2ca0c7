// The player's options, the version of the saved game, the log copy and the duration log.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "runtime/services.h"
#include "runtime/sound.h"
#include "runtime/value.h"
#include "shell/log.h"

namespace {

const char* const kSettingsRecord = "settings.txt";
const char* const kVersionRecord = "game_version.txt";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

// The record may have been edited by hand: only the exact "false" switches an option off.
bool OptionField(const std::vector<std::string>& fields, std::size_t index) {
    return !(index < fields.size() && fields[index] == "false");
}

// Short, normal or long; anything else would give texts that never expire, so it reads as normal.
int ReadingTimeField(const std::vector<std::string>& fields, std::size_t index) {
    if (index >= fields.size() || fields[index].empty()) return 1;
    const double value = std::trunc(rt::js::textToNumber(fields[index]));
    if (value == 0 || value == 1 || value == 2) return static_cast<int>(value);
    return 1;
}

// A whole decimal number, blanks around it allowed; nothing for anything else.
std::optional<int> ParseInteger(const std::string& text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(blanks);
    std::string digits = text.substr(first, last - first + 1);
    bool negative = false;
    if (digits[0] == '-' || digits[0] == '+') {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

double NowMs() {
    return Engine::ctx().host.clock ? Engine::ctx().host.clock->nowMs()
                                    : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void Engine::SaveSettings() {
    double volume = Engine::ctx().host.sound ? Engine::ctx().host.sound->globalVolume() : 1;
    // A pause mutes the game; the player's volume is the one remembered before it.
    if (state().GameState == STATE_PAUSED && !std::isnan(state().PrevVolume))
        volume = state().PrevVolume;
    const std::string language =
        Engine::ctx().config ? Engine::ctx().config->Language : std::string();
    const std::string text = language + ";" + rt::js::numberToText(volume) + ";" +
                             BoolText(saves().AmbientMusic) + ";" + BoolText(saves().SoundEffects) +
                             ";" + BoolText(saves().AutoSave) + ";" +
                             std::to_string(saves().ReadingTime);
    WriteStorage(kSettingsRecord, text);
}

void Engine::LoadSettings() {
    LoadGameVersion();
    const std::string text = ReadStorage(kSettingsRecord);
    if (!text.empty()) {
        // The language and the volume are not read back: both are chosen anew at every start.
        const std::vector<std::string> fields = Split(text, ';');
        saves().AmbientMusic = OptionField(fields, 2);
        saves().SoundEffects = OptionField(fields, 3);
        saves().AutoSave = OptionField(fields, 4) ? saves().AutoSaveAvailable : false;
        game::WriteLog(std::string("AutoSave=") + BoolText(saves().AutoSave));
        saves().ReadingTime = ReadingTimeField(fields, 5);
    } else {
        saves().AmbientMusic = true;
        saves().SoundEffects = true;
        saves().AutoSave = saves().AutoSaveAvailable;
        saves().ReadingTime = 1;
    }
    game::WriteLog(
        "Main.Root.DefaultLocalLanguage=" +
        (Engine::ctx().config ? Engine::ctx().config->DefaultLocalLanguage : std::string()));
}

void Engine::SaveGameVersion() {
    if (!Engine::ctx().config) {
        game::WriteLog("WARNING: no hay Main.Root, no se graba " + std::string(kVersionRecord));
        return;
    }
    WriteStorage(kVersionRecord, std::to_string(Engine::ctx().config->GameVersion));
}

void Engine::LoadGameVersion() {
    const std::string text = ReadStorage(kVersionRecord);
    if (text.empty()) {
        saves().SavedGameVersion = -1;
        return;
    }
    // An edited record counts as another version: the saved game is then never read.
    const std::optional<int> version = ParseInteger(text);
    if (!version) {
        game::WriteLog("WARNING: " + std::string(kVersionRecord) + " no tiene un numero: " + text);
        saves().SavedGameVersion = -1;
        return;
    }
    saves().SavedGameVersion = *version;
}

void Engine::SaveLog() {
    if (!Engine::ctx().shell->SaveLogToFile) return;
    if (saves().LogBackupPending) {
        saves().LogBackupPending = false;
        WriteStorage("log_2.txt", ReadStorage("log.txt"));
    }
    // Nothing in this game configures a log folder, so "log.txt" itself is never written.
    if (saves().SaveFolder.empty()) return;
    WriteStorage("log.txt", Log::state().StartLog + "\r\n" + Log::state().GameLog);
}

void Engine::StartDuration() {
    state().DurationStart = NowMs();
}

void Engine::LogDuration(const std::string& label) {
    const double now = NowMs();
    game::WriteLog("DURACION de " + label + " = " +
                   rt::js::numberToText((now - state().DurationStart) / 1000));
    state().DurationStart = now;
}

double Engine::GetElapsedMs(double start) {
    return NowMs() - start;
}

void Engine::ResetShareAndSetup() {
    if (!Engine::ctx().root) return;
    if (rt::DisplayObject* share = Engine::ctx().root->getChildByName("mcFacebookShare"))
        share->setVisible(false);
    if (rt::DisplayObject* setup = Engine::ctx().root->getChildByName("mcSetupGame"))
        setup->setVisible(true);
}
