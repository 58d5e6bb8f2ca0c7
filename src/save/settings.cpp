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
#include "shell/main.h"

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
    return Main::Host.clock ? Main::Host.clock->nowMs() : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void Engine::SaveSettings() {
    double volume = Main::Host.sound ? Main::Host.sound->globalVolume() : 1;
    // A pause mutes the game; the player's volume is the one remembered before it.
    if (GameState == STATE_PAUSED && !std::isnan(PrevVolume)) volume = PrevVolume;
    SettingsRecord record;
    record.Language = Main::Root ? Main::Root->Language : std::string();
    record.Volume = volume;
    record.AmbientMusic = AmbientMusic;
    record.SoundEffects = SoundEffects;
    record.AutoSave = AutoSave;
    record.ReadingTime = ReadingTime;
    std::string text, error;
    if (!save::writeRecord(record, SyncSettings, &text, kSettingsFormat, &error)) {
        Main::WriteLog("WARNING: no se graba " + std::string(kSettingsRecord) + ": " + error);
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
            Main::WriteLog("WARNING: " + std::string(kSettingsRecord) +
                           " no se puede leer: " + error);
        AmbientMusic = record.AmbientMusic;
        SoundEffects = record.SoundEffects;
        AutoSave = record.AutoSave ? AutoSaveAvailable : false;
        Main::WriteLog(std::string("AutoSave=") + (AutoSave ? "true" : "false"));
        ReadingTime = ReadingTimeFrom(record.ReadingTime);
    } else {
        AmbientMusic = true;
        SoundEffects = true;
        AutoSave = AutoSaveAvailable;
        ReadingTime = 1;
    }
    Main::WriteLog("Main.Root.DefaultLocalLanguage=" +
                   (Main::Root ? Main::Root->DefaultLocalLanguage : std::string()));
}

void Engine::SaveGameVersion() {
    if (!Main::Root) {
        Main::WriteLog("WARNING: no hay Main.Root, no se graba " + std::string(kVersionRecord));
        return;
    }
    std::string text, error;
    if (!save::writeRecord(GameVersionRecord{Main::Root->GameVersion}, SyncGameVersion, &text,
                           kVersionFormat, &error)) {
        Main::WriteLog("WARNING: no se graba " + std::string(kVersionRecord) + ": " + error);
        return;
    }
    WriteStorage(kVersionRecord, text);
}

void Engine::LoadGameVersion() {
    const std::string text = ReadStorage(kVersionRecord);
    if (text.empty()) {
        SavedGameVersion = -1;
        return;
    }
    // An edited record counts as another version: the saved game is then never read.
    GameVersionRecord record;
    if (!save::readRecord(text, record, SyncGameVersion, kVersionFormat)) {
        Main::WriteLog("WARNING: " + std::string(kVersionRecord) + " no tiene un numero: " + text);
        SavedGameVersion = -1;
        return;
    }
    SavedGameVersion = record.Version;
}

void Engine::SaveLog() {
    if (!Main::SaveLogToFile) return;
    if (LogBackupPending) {
        LogBackupPending = false;
        WriteStorage("log_2.txt", ReadStorage("log.txt"));
    }
    // Nothing in this game configures a log folder, so "log.txt" itself is never written.
    if (SaveFolder.empty()) return;
    WriteStorage("log.txt", Log::StartLog + "\r\n" + Log::GameLog);
}

void Engine::StartDuration() {
    DurationStart = NowMs();
}

void Engine::LogDuration(const std::string& label) {
    const double now = NowMs();
    Main::WriteLog("DURACION de " + label + " = " +
                   rt::js::numberToText((now - DurationStart) / 1000));
    DurationStart = now;
}

double Engine::GetElapsedMs(double start) {
    return NowMs() - start;
}

void Engine::ResetShareAndSetup() {
    if (!Main::Root) return;
    if (rt::DisplayObject* share = Main::Root->getChildByName("mcFacebookShare"))
        share->setVisible(false);
    if (rt::DisplayObject* setup = Main::Root->getChildByName("mcSetupGame"))
        setup->setVisible(true);
}
