// The player's options, the version of the saved game, the log copy and the duration log.
#include <cmath>
#include <limits>
#include <string>

#include "engine/engine.h"
#include "runtime/services.h"
#include "runtime/sound.h"
#include "runtime/value.h"
#include "save/serializer.h"
#include "shell/log.h"

namespace {

const char* const kSettingsRecord = "settings.txt";
const char* const kVersionRecord = "game_version.txt";

// The options record, "settings.txt", in the order of its values.
struct SettingsRecord {
    std::string Language;
    double Volume = 1;
    bool AmbientMusic = true;
    bool SoundEffects = true;
    bool AutoSave = true;
    double ReadingTime = 1;  // any number, cut to a whole one when read back
};

// The record may have been edited by hand: a value that is missing or does not read takes its
// default (so only the exact "false" switches an option off), and values after the last are
// ignored.
void SyncSettings(save::Serializer& s, SettingsRecord& r) {
    s.syncOr(r.Language, "");
    s.syncOr(r.Volume, 1.0);
    s.syncOr(r.AmbientMusic, true);
    s.syncOr(r.SoundEffects, true);
    s.syncOr(r.AutoSave, true);
    s.syncOr(r.ReadingTime, 1.0);
}

// The version of the saved game, "game_version.txt": one whole number.
struct GameVersionRecord {
    int Version = -1;
};

void SyncGameVersion(save::Serializer& s, GameVersionRecord& r) {
    s.sync(r.Version);
}

// Both records keep their values on one line, separated by ";".
const save::RecordFormat kSettingsFormat{";", false, true, 4096};
const save::RecordFormat kVersionFormat{";", false, false, 4096};

// Short, normal or long; anything else would give texts that never expire, so it reads as normal.
int ReadingTimeFrom(double stored) {
    const double value = std::trunc(stored);
    if (value == 0 || value == 1 || value == 2) return static_cast<int>(value);
    return 1;
}

double NowMs() {
    return Engine::ctx().nowMs();
}

}  // namespace

void Engine::SaveSettings() {
    double volume = Engine::ctx().host.sound ? Engine::ctx().host.sound->globalVolume() : 1;
    // A pause mutes the game; the player's volume is the one remembered before it.
    if (state().GameState == STATE_PAUSED && !std::isnan(state().PrevVolume))
        volume = state().PrevVolume;
    SettingsRecord record;
    record.Language = Engine::ctx().config ? Engine::ctx().config->Language : std::string();
    record.Volume = volume;
    record.AmbientMusic = saves().AmbientMusic;
    record.SoundEffects = saves().SoundEffects;
    record.AutoSave = saves().AutoSave;
    record.ReadingTime = saves().ReadingTime;
    std::string text, error;
    if (!save::writeRecord(record, SyncSettings, &text, kSettingsFormat, &error)) {
        game::WriteLog("WARNING: no se graba " + std::string(kSettingsRecord) + ": " + error);
        return;
    }
    WriteStorage(kSettingsRecord, text);
}

void Engine::LoadSettings() {
    LoadGameVersion();
    const std::string text = ReadStorage(kSettingsRecord);
    if (!text.empty()) {
        // The language and the volume are not read back: both are chosen anew at every start.
        SettingsRecord record;
        std::string error;
        if (!save::readRecord(text, record, SyncSettings, kSettingsFormat, &error))
            game::WriteLog("WARNING: " + std::string(kSettingsRecord) +
                           " no se puede leer: " + error);
        saves().AmbientMusic = record.AmbientMusic;
        saves().SoundEffects = record.SoundEffects;
        saves().AutoSave = record.AutoSave ? saves().AutoSaveAvailable : false;
        game::WriteLog(std::string("AutoSave=") + (saves().AutoSave ? "true" : "false"));
        saves().ReadingTime = ReadingTimeFrom(record.ReadingTime);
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
    std::string text, error;
    if (!save::writeRecord(GameVersionRecord{Engine::ctx().config->GameVersion}, SyncGameVersion,
                           &text, kVersionFormat, &error)) {
        game::WriteLog("WARNING: no se graba " + std::string(kVersionRecord) + ": " + error);
        return;
    }
    WriteStorage(kVersionRecord, text);
}

void Engine::LoadGameVersion() {
    const std::string text = ReadStorage(kVersionRecord);
    if (text.empty()) {
        saves().SavedGameVersion = -1;
        return;
    }
    // Compared by its value: "7.0" is version 7. A text that is no number counts as another
    // version, so such a saved game is never read.
    const double version = rt::js::textToNumber(text);
    if (!std::isfinite(version)) {
        game::WriteLog("WARNING: " + std::string(kVersionRecord) + " no tiene un numero: " + text);
        saves().SavedGameVersion = -1;
        return;
    }
    saves().SavedGameVersion = version;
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
